#pragma once
// The splash: the publisher's animation and jingle, the promotion fetch, then the main menu.
#include "toolkit/load_ad.h"

namespace engine {
class Timeline;
class ParticleEmitter;
}  // namespace engine

class Splash : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene();
  bool setUp() override;
  void enterTransitionFinished() override;
  // Moves to the main menu once, 1 s after the first call; later calls do nothing.
  void loadNextScene();

 private:
  engine::Ref<engine::Node> root_;
  engine::Ref<engine::Timeline> timeline_;
  engine::Ref<engine::ParticleEmitter> particle_;
  bool leaving_ = false;
};
