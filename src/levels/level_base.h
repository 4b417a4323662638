#pragma once
// What every level scene has, whichever family it is of: the scene's physics world (nothing in a
// level has a body, but the world's edge box is kept), home and next, the sound of leaving, the
// level-complete popup that shrinks home and next away, and the one way its touches are taken.
// Where a level goes is the scene exits' (toolkit/scene_exits.h); how it leaves is the one rule of
// toolkit::leaveScene. And the stage machinery of every level: its stage flags, its registry
// of named nodes and timelines, and the one interpreter of the cue tables its stages are written
// in (cues.h).
#include <array>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "levels/cues.h"
#include "levels/node_registry.h"
#include "toolkit/load_ad.h"

namespace levels {

class LevelBase : public loadAd {
 public:
  // Handed the scene's world before set-up (toolkit::buildSceneWithWorld).
  void setPhyWorld(engine::PhysicsWorld* world) { world_ = world; }

 protected:
  explicit LevelBase(const char* leaveSound) : leaveSound_(leaveSound) {}

  engine::PhysicsWorld* physicsWorld() const { return world_; }
  // The world's edge box of the visible size, `extraHeight` points taller, on a centred node
  // "edgeBox" at z-order 0.
  void addEdgeBox(float extraHeight = 0);
  // Home and next, for the touches (next leads to level `nextLevel`) and for the popup to
  // shrink away; either may be null.
  void setControls(engine::Node* home, engine::Node* next, unsigned nextLevel);

  // Leaves for level `level` (1..10), or home to the level map, with the level's leave sound.
  void leaveToLevel(unsigned level);
  void leaveHome();
  // The level-complete popup for `level` at z-order 20; after `showAfter` seconds it shows its
  // stars and home and next shrink to nothing. False when the popup could not be made.
  bool openLevelUp(unsigned level, double showAfter);

  // --- Touches -----------------------------------------------------------------------------------
  // Every level's touches take one way. Began: nothing while the touch gate is closed or the
  // level takes no touch; then fingerDown, the controls (touchControls) and, unless they spent
  // the touch, the level's stage tests. Moved, ended and cancelled go to the stage hooks.
 public:
  bool touchBegan(const engine::Touch& touch) final;
  void touchMoved(const engine::Touch& touch) final;
  void touchEnded(const engine::Touch& touch) final;
  void touchCancelled(const engine::Touch& touch) final;

 protected:
  // A touch where the host reports it (`world`, what toolkit::boxHolds takes) and in the layer's
  // own space (`at`, where the layer's children stand); they differ while a banner squashes the
  // layer.
  struct TouchPoint {
    engine::Point world;
    engine::Point at;
  };

  // False while the level takes no touch at all, gate or not.
  virtual bool takesTouches() const { return true; }
  // Every touch the gate lets through, before the controls see it: the finger sparkle, say.
  virtual void fingerDown(TouchPoint) {}
  // The controls' part of a touch; true when it spent the touch (the level is leaving, say):
  // touch began answers false and the stage tests are not made. By default leavesByControls.
  virtual bool touchControls(TouchPoint touch);
  // Home under the touch leaves for the level map, else next for the next level; true when one
  // did. A control scaled to nothing is not there (toolkit::boxHolds).
  bool leavesByControls(engine::Point world);
  // The level's stage tests, in its own fixed order. Began answers whether the touch stays the
  // level's (false: no moved or ended follow); a cancelled touch ends like a lifted finger.
  virtual bool stageTouchBegan(TouchPoint) { return true; }
  virtual void stageTouchMoved(TouchPoint) {}
  virtual void stageTouchEnded(TouchPoint) {}
  virtual void stageTouchCancelled(TouchPoint touch) { stageTouchEnded(touch); }
  // --- end of touches ----------------------------------------------------------------------------

  // ---- Stage scripts, the node registry and the stage flags (level_cues.cpp) ----
 public:
  static constexpr int kMaxFlags = 64;

  // Stage flags by the level's own index (0..kMaxFlags-1); all false when the layer is made.
  bool flag(int which) const;
  void setFlag(int which, bool on);
  // A node registered by name, or null (also once it is gone).
  engine::Node* node(std::string_view name) const { return nodes_.node(name); }
  // The same as a sprite, an emitter... (NodeRegistry's typed look-ups): null, and a `missing`
  // event, when the node is of another kind.
  template <class T>
  T* node(std::string_view name) const {
    return nodes_.node<T>(name);
  }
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
  unsigned nextLevel_ = 0;
};

}  // namespace levels
