#pragma once
// The blank first scene: writes the launch settings, then moves on to the splash.
#include "toolkit/load_ad.h"

class Policy : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene();
  bool setUp() override;
  void enterTransitionFinished() override;
};
