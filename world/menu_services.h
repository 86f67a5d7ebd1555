// What the world calls of the menus (menus/ defines these): the in-game
// menu and the pause window that the game window's buttons open, loaded by
// start-up for the whole run, and the strip player that object action 10
// shows modeless.
#pragma once

namespace qf::ui {
class Form;
}  // namespace qf::ui

namespace qf {

ui::Form& gameMenuWindow();  // frmGameMenu
ui::Form& pauseWindow();     // frmPauze
ui::Form& stripWindow();     // frmStrip

}  // namespace qf
