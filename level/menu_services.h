// What the game sequence, the level loaders, the saved-game writer and the
// end of a part use of the menus and presentation (menus/ defines these):
// the strip player, the saving window, the trailer and the credits. Nothing
// of level/ calls them yet; declare each call here when it comes, grouped
// like core/menu_services.h.
#pragma once
