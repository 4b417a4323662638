#pragma once
// The level-complete popup: the level's number, a cheer, one or two stars, and home, refresh and
// next, which go on through the scene exits (toolkit/scene_exits.h).
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/timeline.h"
#include "toolkit/animations.h"
#include "toolkit/music.h"

class LevelUp : public Animations, public Music {
 public:
  // A new popup over `layer` for `level` (1..10); `menu` (may be null) is disabled and hidden.
  // The caller adds it (level scenes at z-order 20). Null if it cannot be set up.
  static engine::Ref<LevelUp> createLevelUp(engine::Menu* menu, engine::Layer* layer, unsigned level);
  // Builds level `level`'s scene (1..10) and moves to it; any other number does nothing.
  static void runSceneNumber(unsigned level);

  // Starts the show: cheer and "enter", then (next frame) the stars; the buttons answer from then on.
  void showLevel();
  bool touchBegan(const engine::Touch& touch) override;

  unsigned level() const { return level_; }
  bool touchEnabled() const { return touchEnabled_; }
  int starCount() const { return stars_; }

 private:
  bool setUpPopup(engine::Menu* menu, engine::Layer* layer, unsigned level);

  unsigned level_ = 0;
  engine::WeakRef<engine::Layer> host_;
  engine::Ref<engine::TouchListener> listener_;
  bool touchEnabled_ = false;
  int stars_ = 0;
  engine::Ref<engine::Node> root_;
  engine::Ref<engine::Timeline> timeline_;
  engine::Node* panel_ = nullptr;  // all children of root_, which this layer owns
  engine::Node* home_ = nullptr;
  engine::Node* next_ = nullptr;
  engine::Node* refresh_ = nullptr;
  engine::ParticleEmitter* sparkles_[3] = {nullptr, nullptr, nullptr};
};
