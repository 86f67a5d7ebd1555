// What the game sequence and the end of a part use of the debug windows
// (debug/ defines these): showing the live log window with "-DEBUG".
// Nothing of level/ calls them yet; declare each call here when it comes,
// grouped like core/debug_services.h.
#pragma once
