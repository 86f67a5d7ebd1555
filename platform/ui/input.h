// Input as the window system receives it: pointer and keyboard events at
// screen coordinates of the 800 x 600 virtual screen. The SDL backend
// translates SDL's events into these; tests post them directly. Both take
// the same path through the window manager.
#pragma once

#include <cstdint>

namespace qf::ui {

// Mouse buttons (a single button in MouseDown/MouseUp, a mask of the held
// buttons in MouseMove).
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// The shift mask of mouse and key events.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Key codes (the classic virtual-key numbers). Letters and digits are
// their upper-case character codes ('A' = 65, '0' = 48).
namespace key {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;  // Alt
inline constexpr int kPause = 19;
inline constexpr int kCapital = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kNumpad0 = 96;
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;
}  // namespace key

struct InputEvent {
    enum class Type {
        MouseMove,   // x, y
        MouseDown,   // x, y, button
        MouseUp,     // x, y, button
        MouseWheel,  // x, y (pointer), delta (+1 away from the user)
        KeyDown,     // keyCode
        KeyUp,       // keyCode
        Char,        // ch: a typed character (Windows-1252)
        Quit,        // the desktop asks the program to end: its window closed, or
                     // a quit signal (platform/system/quit_signals.h)
        Exposed,     // the window lost its picture (resized): the whole screen is shown again
    };
    Type type = Type::MouseMove;
    int x = 0;
    int y = 0;
    int button = 0;
    int delta = 0;
    int keyCode = 0;
    std::uint8_t ch = 0;
};

}  // namespace qf::ui
