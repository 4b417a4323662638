#pragma once
// The title screen (placeholder until the menu is built).
#include "toolkit/load_ad.h"

class MainMenu : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene();
};
