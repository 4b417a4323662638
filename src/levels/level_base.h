#pragma once
// What every level scene has, whichever family it is of: the scene's physics world (nothing in a
// level has a body, but the world's edge box is kept), home and next, the sound of leaving, and
// the level-complete popup that shrinks home and next away. Where a level goes is the scene
// order's (app/scene_order.h); how it leaves is the one rule of toolkit::prepareToLeave. And the
// stage machinery of every level: its stage flags, its registry of named nodes and timelines,
// and the one interpreter of the cue tables its stages are written in (cues.h).
#include <array>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "levels/cues.h"
#include "levels/node_registry.h"
#include "toolkit/load_ad.h"

namespace levels {

class LevelBase : public loadAd {
 public:
  // Handed the scene's world before set-up (toolkit::buildSceneWithWorld).
  void setPhysicsWorld(engine::PhysicsWorld* world) { world_ = world; }

 protected:
  explicit LevelBase(const char* leaveSound) : leaveSound_(leaveSound) {}

  engine::PhysicsWorld* physicsWorld() const { return world_; }
  // The world's edge box of the visible size, `extraHeight` points taller, on a centred node
  // "edgeBox" at z-order 0.
  void addEdgeBox(float extraHeight = 0);
  // Home and next, for the popup to shrink away; either may be null.
  void setControls(engine::Node* home, engine::Node* next);

  // Leaves for level `level` (1..10), or home to the level map, with the level's leave sound.
  void leaveToLevel(unsigned level);
  void leaveHome();
  // The level-complete popup for `level` at z-order 20; after `showAfter` seconds it shows its
  // stars and home and next shrink to nothing. False when the popup could not be made.
  bool openLevelUp(unsigned level, double showAfter);

  // ---- Stage scripts, the node registry and the stage flags (level_cues.cpp) ----
 public:
  static constexpr int kMaxFlags = 64;

  // Stage flags by the level's own index (0..kMaxFlags-1); all false when the layer is made.
  bool flag(int which) const;
  void setFlag(int which, bool on);
  // A node registered by name, or null (also once it is gone).
  engine::Node* node(std::string_view name) const { return nodes_.node(name); }
  // A timeline registered under `key`, or null.
  engine::Timeline* timeline(std::string_view key) const { return nodes_.timeline(key); }

  // Scripts (cues.h). performNow runs instant cues in order; runScript runs them as one
  // sequence on `runner` (null: the layer), after `first` when there is one; runForever
  // repeats them until the scene goes.
  void perform(const Cue& cue);
  void performNow(Cues cues);
  engine::Ref<engine::Action> scriptAction(Cues cues);
  void runScript(engine::Node* runner, Cues cues, engine::Ref<engine::Action> first = nullptr);
  void runForever(engine::Node* runner, Cues cues);
  // The tap stage fires when its gate is set and the touch `at` hits its target (stageHit).
  bool tapStage(const TapStage& stage, engine::Point at);

 protected:
  NodeRegistry& registry() { return nodes_; }
  const NodeRegistry& registry() const { return nodes_; }
  // Whether the touch `at`, as the level's touch handlers hold it, hits `node`.
  virtual bool stageHit(const engine::Node* node, engine::Point at) const;
  // What the cues that belong to a level family do; each says so in the log where it has none.
  virtual void levelStep(int step);                 // Cue::call
  virtual void burst();                             // Cue::burst
  virtual void stageReward();                       // Cue::reward
  virtual void characterReacts(const char* sound);  // Cue::reacts
  virtual void levelUpByCue(unsigned level, double showAfter) { openLevelUp(level, showAfter); }

 private:
  void appendSteps(Cues cues, std::vector<engine::Ref<engine::Action>>& out);

  NodeRegistry nodes_;
  std::array<bool, kMaxFlags> flags_{};
  // ---- end of stage scripts ----

 private:
  engine::PhysicsWorld* world_ = nullptr;
  const char* leaveSound_;
  engine::WeakRef<engine::Node> homeControl_, nextControl_;
};

}  // namespace levels
