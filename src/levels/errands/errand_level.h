#pragma once
// What the errand levels (car repair, cinema snacks, room cleaning, shopping, the music stage)
// share: a node tree from one scene file, the success burst and the finger sparkle, the pointing
// hand, the drag sets every touch carries, and the entry of the levels whose home and next are
// nodes of their tree. Stage scripts, flags and the node registry are
// the level base's (levels/cues.h, levels/node_registry.h).
//
// A level derives from it, keeps its flags as an enum of indexes, and writes its stages as
// tables of cues. Scripts capture the level, which is safe because leaving the scene stops every
// action of the layer's tree.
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
#include "levels/cues.h"
#include "levels/level_base.h"
#include "toolkit/scene_entry.h"

namespace kit {
class DragPieces;
class RubRows;
}  // namespace kit

namespace errands {

using levels::Cue;
using levels::Cues;
using levels::kSelectSound;
using levels::TapStage;

class ErrandLevel : public levels::LevelBase {
 public:
  ErrandLevel() : LevelBase(kSelectSound) {}

  // The hit test of the kit (kit/drag.h): `at` is a point of the layer's space.
  bool inside(const engine::Node* node, engine::Point at) const;

  // The finger sparkle follows and restarts under the finger; the burst marks a stage done.
  void restartSparkle(engine::Point at);
  void moveSparkle(engine::Point at);
  void stopSparkle();
  void burst() override;

 protected:
  engine::Node* root() const { return root_.get(); }
  engine::ParticleEmitter* successBurst() const { return burst_.get(); }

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
  // The registry's look-ups (levels::NodeRegistry), from the level's tree: a missing node is
  // reported, and its name then gives null. lookUpAs is for a name used twice in the tree
  // ("code"'s keys and the root's taps, "pic/pic"); keep for a node the level made itself.
  void lookUp(std::initializer_list<const char*> names, const char* parent = "") { registry().lookUp(names, parent); }
  void lookUpNumbered(const std::string& prefix, int first, int last, const char* parent = "") {
    registry().lookUpNumbered(prefix, first, last, parent);
  }
  void lookUpAs(const char* key, const std::string& path, const char* parent = "") {
    registry().lookUpAs(key, path, parent);
  }
  void keep(const char* name, engine::Node* node) { registry().keep(name, node); }
  // A timeline of `file` under `key`, attached to `node` when placeTimelines runs.
  void loadTimeline(const std::string& key, const std::string& file, engine::Node* node) {
    registry().loadTimeline(key, file, node);
  }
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
  void placeTimelines() { registry().attachTimelines(); }
  // The hand bobs by (0, -5) every 0.5 s for the rest of the level, hidden, at `z`.
  void placeHand(int z);

  // Taps are in the layer's space (inside).
  bool stageHit(const engine::Node* node, engine::Point at) const override { return inside(node, at); }

  // Touches (LevelBase). The level's drag sets, then its rub sets, in the order every touch
  // moves and lets them go.
  void carry(std::initializer_list<kit::DragPieces*> sets, std::initializer_list<kit::RubRows*> rubs = {});
  // Moved: the finger sparkle follows, and so does every carried piece or tool that is held (the
  // sparkle stops under a held tool, and under a piece whose set wants it off); a tool over its
  // zone rubs. Ended: the sparkle stops and every carried piece or tool still held is let go. A
  // level with more to do calls these first.
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

 private:
  engine::Ref<engine::Node> root_;
  engine::Ref<engine::ParticleEmitter> burst_;
  engine::Ref<engine::ParticleEmitter> sparkle_;
  engine::Ref<engine::Node> hand_;
  engine::Ref<engine::Sprite> handPicture_;
  std::vector<kit::DragPieces*> carried_;  // members of the level
  std::vector<kit::RubRows*> rubbed_;       // likewise
};

}  // namespace errands
