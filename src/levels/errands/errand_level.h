#pragma once
// What the errand levels (car repair, cinema snacks, room cleaning) share: a node tree from one
// scene file with its nodes looked up once by name, a few named timelines, plain stage flags,
// the success burst and the finger sparkle, the pointing hand, the physics world nobody uses,
// home and next, the level-complete popup, and the runner of their stage scripts (cues.h).
//
// A level derives from it, keeps its flags as an enum of indexes, and writes its stages as
// tables of cues. Nodes are raw pointers into the tree the level owns; scripts capture the level,
// which is safe because leaving the scene stops every action of the layer's tree.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/timeline.h"
#include "levels/errands/cues.h"
#include "levels/level_base.h"
#include "toolkit/scene_entry.h"

namespace errands {

class DragPieces;

class ErrandLevel : public levels::LevelBase {
 public:
  static constexpr int kMaxFlags = 64;

  ErrandLevel() : LevelBase(kSelectSound) {}

  // Stage flags by the level's own index (0..kMaxFlags-1); all false when the layer is made.
  bool flag(int which) const;
  void setFlag(int which, bool on);

  // A node registered by name (lookUp, or the hand as "hand"), or null (also once it is gone).
  engine::Node* node(std::string_view name) const;
  // A timeline loaded under `key`, or null.
  engine::Timeline* timeline(std::string_view key) const;
  engine::Node* root() const { return root_.get(); }
  engine::Node* hand() const { return hand_.get(); }
  engine::ParticleEmitter* successBurst() const { return burst_.get(); }
  engine::ParticleEmitter* fingerSparkle() const { return sparkle_.get(); }

  // Scripts (cues.h). performNow runs instant cues in order; runScript runs them as one
  // sequence on `runner` (null: the layer); runForever repeats them until the scene goes.
  void perform(const Cue& cue);
  void performNow(Cues cues);
  engine::Ref<engine::Action> scriptAction(Cues cues);
  void runScript(engine::Node* runner, Cues cues);
  void runForever(engine::Node* runner, Cues cues);
  // The tap stage fires when its gate is set and the touch (layer space) is inside its target.
  bool tapStage(const TapStage& stage, engine::Point at);

  // Hit tests. `at` is a point of the layer's space; a node's bounding box is in its parent's.
  // A box without an area holds nothing (toolkit::rectHolds).
  bool inside(const engine::Node* node, engine::Point at) const;
  // Bounding boxes intersect.
  bool overlaps(const engine::Node* a, const engine::Node* b) const;
  // The layer point `at` in the space of `node`'s parent (where its position lives).
  engine::Point inParentOf(const engine::Node* node, engine::Point at) const;

  // The finger sparkle follows and restarts under the finger; the burst marks a stage done.
  void restartSparkle(engine::Point at);
  void moveSparkle(engine::Point at);
  void stopSparkle();
  void burst();

 protected:
  // Set-up pieces, in the order the levels call them.
  // Contact and tilt listeners that do nothing (the levels register them and use neither).
  void listenForContactsAndTilt();
  // The start of every errand level's set-up: the engine layer, an emptied texture cache, the
  // edge box, the quiet listeners and the scene's touch listener. False if the layer failed.
  bool setUpErrandLevel();
  // The success burst and the finger sparkle, made now and added by placeEffects.
  void makeEffects(const std::string& burstFile, const std::string& sparkleFile);
  // The level's tree; false (and a missing event) when the file cannot be loaded.
  bool loadRoot(const std::string& file);
  // Registers the children named in `names` of the registered node `parent` ("" : the root); a
  // missing one is reported, and its name then gives null.
  void lookUp(std::initializer_list<const char*> names, const char* parent = "");
  // Registers prefix + first ... prefix + last ("tool1" ... "tool4") likewise.
  void lookUpNumbered(const std::string& prefix, int first, int last, const char* parent = "");
  // Registers the node at `path` ("a/b/c") below the registered node `parent` ("" : the root)
  // under `key`: for a name that is used twice in the tree ("code"'s keys and the root's taps,
  // "pic/pic"). A missing one is reported, and `key` then gives null.
  void lookUpAs(const char* key, const std::string& path, const char* parent = "");
  // Registers a node the level made itself (its own home and next buttons) under `name`.
  void keep(const char* name, engine::Node* node);
  // A timeline of `file` under `key`, attached to `node` when placeTimelines runs.
  void loadTimeline(const std::string& key, const std::string& file, engine::Node* node);
  // The pointing hand, registered as "hand": a holder node with the picture "hand-XS.png" in it.
  // The picture bobs and the holder is placed, shown and turned, so putting the hand somewhere
  // new never fights the bob (a move-by here writes positions from where it began).
  void makeHand();

  // Entry pieces.
  // The entry of a level whose home and next are nodes of its tree (car repair, cleaning,
  // shopping): the interstitial; the tree at z-order 0 with home and next 10 points further out
  // than the file has them; the effects at z-orders 5 and 6; the timelines attached; the hand
  // at z-order 7; the banner cover and the exit panel at z-order 30 (global 10).
  void enterTreeLevel();
  void placeEffects(int burstZ, int sparkleZ);
  void placeTimelines();
  // The hand bobs by (0, -5) every 0.5 s for the rest of the level, hidden, at `z`.
  void placeHand(int z);

  // The level's own cue steps (Cue::call).
  virtual void levelStep(int step);

  // Touches (LevelBase). The level's drag sets, in the order every touch moves and lets them go.
  void carry(std::initializer_list<DragPieces*> sets);
  // Moved: the finger sparkle follows and so does every carried piece that is held. Ended: the
  // sparkle stops and every carried piece still held is let go. A level with more to do calls
  // these first.
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

 private:
  struct NamedTimeline {
    std::string key;
    engine::Ref<engine::Timeline> timeline;
    engine::Node* node;
  };

  std::array<bool, kMaxFlags> flags_{};
  engine::Ref<engine::Node> root_;
  std::string rootFile_;
  // Weak: a registered node that has gone reads as null, never as a dangling pointer.
  std::vector<std::pair<std::string, engine::WeakRef<engine::Node>>> nodes_;
  std::vector<NamedTimeline> timelines_;
  engine::Ref<engine::ParticleEmitter> burst_;
  engine::Ref<engine::ParticleEmitter> sparkle_;
  engine::Ref<engine::Node> hand_;
  engine::Ref<engine::Sprite> handPicture_;
  std::vector<DragPieces*> carried_;  // members of the level
};

}  // namespace errands
