#pragma once
// The level map (placeholder until the map is built).
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneSelection : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<GamePlaySceneSelection>(false); }
};
