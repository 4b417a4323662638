#include "promotion/exit_menu.h"

using namespace engine;

Ref<exitMenu> exitMenu::createExitMenu(Menu* menu, Layer* host) {
  Ref<exitMenu> panel = make<exitMenu>();
  if (!panel || !panel->setUpPanel(menu, host)) return nullptr;
  return panel;
}

// The panel itself comes with the promotion work; until then it is an empty layer.
bool exitMenu::setUpPanel(Menu* menu, Layer* host) {
  if (!Layer::setUp()) return false;
  host_ = host;
  menu_ = menu;
  return true;
}
