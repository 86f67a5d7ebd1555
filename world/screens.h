// The scene of the game window shows one screen at a time: a screen, in
// which the player walks, or a view screen, a close-up in which the player
// is hidden. The shown screen's background is the picture of picScreen;
// its objects are painted into the scene's persistent image with raster
// operations (their mask ANDed, their frame ORed); erasing an object
// paints the background back over its slot and redraws the objects placed
// near it.
//
// Every procedure here but ExitViewScreen returns at once while no level
// runs (worldRunning). ShowScreen, ShowViewScreen, ExitViewScreen and
// LoadScreen handle no errors: theirs reach the caller. DrawObject and
// UndrawObject are fatal unless "-NOERRHANDLE" is given.
#pragma once

#include <cstdint>

#include "level/screen_record.h"

namespace qf {

// Makes `Scr` the shown screen: with EndScript true a running conversation
// ends first; the leave triggers (RaiseAction 10) of the screen shown until
// now run, the frame pictures of every object not carried are released,
// the walk-behind mask, the background and the two step sounds are loaded,
// the visible objects are drawn (and stepped to their next frame), the
// walk barrier slot is noted, and the enter triggers (RaiseAction 9) run.
// `Scr` is copied first, so CurrentScreen itself may be passed.
void ShowScreen(const ScreenRecord& Scr, std::int16_t EndScript);

// Opens a close-up over the shown screen: RootScreen keeps the screen
// under it, CurrentScreen takes the view's background and slots.
void ShowViewScreen(const ViewScreenRecord& ViewScr);

// Closes the open view screen: RootScreen is shown again and the player
// stands there, its first standing frame drawn at once.
void ExitViewScreen();

// Loads the pictures of the objects of `Scr` without drawing anything.
void LoadScreen(const ScreenRecord& Scr);

// Paints the object of slot `Slot` (0 to 49) of CurrentScreen with its
// frame `Frame` (0 to 19), stretched to the slot's rectangle: masked, or as
// a plain copy when the object has NoTransparency 1.
void DrawObject(std::int32_t Slot, std::int32_t Frame);

// Erases the object of slot `Slot` (unless it is a hot spot) and redraws
// the visible objects whose slot's top-left corner lies within one erased
// width and height of the erased slot's corner.
void UndrawObject(std::int32_t Slot);

}  // namespace qf
