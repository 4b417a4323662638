#include "promotion/main_ad.h"

using namespace engine;

Ref<mainAd> mainAd::createmainAd(Menu* menu, Layer* host) {
  Ref<mainAd> panel = make<mainAd>();
  if (!panel || !panel->setUpPanel(menu, host)) return nullptr;
  return panel;
}

// The panel itself comes with the promotion work; until then it is an empty layer.
bool mainAd::setUpPanel(Menu* menu, Layer* host) {
  if (!Layer::setUp()) return false;
  host_ = host;
  menu_ = menu;
  return true;
}
