#pragma once
// A level scene that is not built yet: a friendly "coming soon" card and a home button back to
// the level map, so a player who reaches it is never stuck.
#include "engine/sprite.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

class UnbuiltLevel : public loadAd {
 public:
  bool setUp() override;
  bool touchBegan(const engine::Touch& touch) override;

 private:
  engine::WeakRef<engine::Sprite> home_;
  bool leaving_ = false;
};

template <class Self>
class PlaceholderLevel : public UnbuiltLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<Self>(true); }
};
