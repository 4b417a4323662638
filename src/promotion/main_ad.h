#pragma once
// The main menu's panel: the privacy notice and its own exit panel.
#include "engine/menu.h"
#include "toolkit/load_ad.h"

class mainAd : public loadAd {
 public:
  static engine::Ref<mainAd> createmainAd(engine::Menu* menu, engine::Layer* host);

 private:
  bool setUpPanel(engine::Menu* menu, engine::Layer* host);

  engine::WeakRef<engine::Layer> host_;
  engine::WeakRef<engine::Menu> menu_;
};
