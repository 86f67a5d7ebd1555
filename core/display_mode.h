// The display mode: the engine's 800 x 600 screen on the display driver
// that the setup program stored.
//
// The drivers are the machine's video displays (ui::Application::displays);
// "Display" names one by its description (empty: the first), "BitsPerPixel"
// gives the colour depth (default 16). InitDirectDraw puts the virtual
// screen full screen on that display; TerminateDirectDraw gives the plain
// window back. With "-NODIRECTDRAW" the mode is left alone.
#pragma once

#include <cstdint>

#include "platform/ui/form.h"

namespace qf {

// The small window that holds the display mode (and whose handle the sound
// library gets). It has no code of its own.
class FrmDDraw : public ui::Form {
public:
    FrmDDraw();

protected:
    void design() override;
};
extern FrmDDraw frmDDraw;

// The screen's twips per pixel, horizontally and vertically.
extern std::int32_t PixelTwipsX;
extern std::int32_t PixelTwipsY;
void ReadPixelTwips();

// Error 356 (no driver's description equals the setting "Display") is
// reported here; other failures travel to the caller.
void InitDirectDraw();
// Every failure is ignored unless "-NOERRHANDLE" is given.
void TerminateDirectDraw();

// Forgets the display mode and the driver list, as a fresh program has
// neither (the engine's entry calls it before a run).
void ForgetDisplayMode();

// frmDDraw's window handle; asking for it loads the window, hidden.
std::uintptr_t DirectDrawWindowHandle();

}  // namespace qf
