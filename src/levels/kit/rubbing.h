#pragma once
// Rubbing a target with a dragged tool (hair dye and jelly mask in level 2; mask, towel and
// comb in level 5; the cloth of the music stage; the car's paint brushes; the floor brush of the
// cinema). While the finger is down the tool follows it (kit/drag.h); every move on which the
// tool's box overlaps its drop zone is counted, and the rub's gauge counts one step of opacity
// a counted move. When the gauge passes its threshold the rub is complete; what is drawn follows
// the count (levels/kit/rubbed_look.h), so the new look is whole exactly then.
//
// RubbingTool is the rub of the grooming levels and the music stage: the hint hides on counted
// moves and the rub sound plays on every 30th counted move of the level's shared counter.
// HeldTools drives a level's RubbingTools: the pick-up, the rub on every move, the let-go.
// RubRows is the rub written as rows of a level's stages table (the car's colours, the floor):
// picked up by a tap, its sound loops from the first counted move until the rub stops, and its
// tool flies home when it is let go.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "levels/cues.h"
#include "levels/level_base.h"
#include "toolkit/music.h"

namespace kit {

// The count of one rub, the one bookkeeping of every rub: the moves counted since the first, the
// gauge's opacity then, and whether the rub is complete.
class RubCount {
 public:
  enum class Until { Above, AtMost };

  RubCount() = default;
  RubCount(Until until, int threshold) : until_(until), threshold_(threshold) {}

  // Complete when the gauge by the count is above `threshold` (Above) or at most it (AtMost).
  void setRule(Until until, int threshold);
  bool started() const { return started_; }
  // The first counted move: the gauge stood at `gaugeFrom`.
  void start(int gaugeFrom);
  // Not started: the next counted move reads the gauge again.
  void restart();
  // One more counted move.
  void count() { counted_ += 1; }
  int from() const { return from_; }
  // Whether the gauge standing at `opacity` has passed the threshold.
  bool passes(int opacity) const;
  // Whether the count has reached the end (the gauge by the count, unclamped, passes).
  bool complete() const { return started_ && passes(by()); }
  // Counted moves from the first to completion.
  int needed() const;
  // The opacity of a layer going from `from` to `to` by the count (kit::rubbedOpacity).
  uint8_t opacity(int from, int to) const;

 private:
  int by() const { return until_ == Until::Above ? from_ + counted_ : from_ - counted_; }

  Until until_ = Until::Above;
  int threshold_ = 250;
  bool started_ = false;
  int counted_ = 0;
  int from_ = 0;
};

// What one counted move changes, and when the rub is complete. Opacities stay within 0..255.
// The nodes are held weakly: one that has gone is left out (a gone gauge never completes).
struct RubEffect {
  std::vector<engine::WeakRef<engine::Node>> growing;  // towards opacity 255, reached on completion
  // Towards opacity 0, reached on completion; one drawn under a growing sibling stays whole
  // until then.
  std::vector<engine::WeakRef<engine::Node>> fading;
  // The node whose opacity, one step a counted move from where it stood at the first, decides
  // completion; one of `growing` (Above) or `fading` (AtMost).
  engine::WeakRef<engine::Node> gauge;
  using Until = RubCount::Until;
  Until until = Until::Above;
  int threshold = 250;  // complete when the gauge is above it (Above) or at most it (AtMost)
};

class RubbingTool {
 public:
  enum class Move { Followed, Counted, Completed };
  static constexpr int kSoundEvery = 30;
  static constexpr double kReturnSeconds = 0.2;

  RubbingTool() = default;
  // `tool` is dragged over `dropZone`; `hint` (may be null) hides on counted moves; `rest` is
  // where the tool sits, in its parent's space.
  RubbingTool(engine::Node* tool, engine::Node* dropZone, engine::Node* hint, engine::Point rest, RubEffect effect,
              std::string rubSound = "sounds/KZQ/boy-spa/brush-rub.mp3");

  // Moves the tool to `worldPoint`, a world point (TouchPoint::world). A move that overlaps the
  // drop zone counts: `rubCount` + 1 (the sound on every 30th), then the effect. On completion the nodes get their
  // final opacity, `rubCount` goes back to 0 and the hint hides; the caller clears its flags and
  // runs its completion script after `returnToRest()`.
  Move follow(engine::Point worldPoint, int& rubCount, Music& sounds);
  // Whether the gauge has reached the end.
  bool complete() const;
  // The glide back to the rest position, to start a sequence run on the tool.
  engine::Ref<engine::Action> returnToRest() const;
  // Glides back to rest, then calls `then` (may be null); the progress stays.
  void release(std::function<void()> then);

  // Null when missing or gone.
  engine::Node* tool() const { return tool_.get(); }
  engine::Node* dropZone() const { return dropZone_.get(); }
  engine::Node* hint() const { return hint_.get(); }
  engine::Point rest() const { return rest_; }
  // Changes what the rub does (level 5's comb fades in the chosen hairstyle). The same gauge
  // again keeps the moves counted so far.
  void setEffect(RubEffect effect);

 private:
  // Nodes of the level's tree.
  engine::WeakRef<engine::Node> tool_;
  engine::WeakRef<engine::Node> dropZone_;
  engine::WeakRef<engine::Node> hint_;
  engine::Point rest_;
  RubEffect effect_;
  std::string rubSound_;
  // The count, and the opacities the nodes had at the effect's first counted move.
  RubCount count_;
  std::vector<int> growingFrom_, fadingFrom_;

  void start();
  bool underTheNewLook(const engine::Node& fading) const;
};

// A rubbing tool a level holds in the finger, while flag `dragging` is set. When its rub
// completes, `gate` and `dragging` clear, `doneNow` runs and then `done` on the tool; let go
// before that, `dragging` clears, its hint hides, `droppedNow` runs and then `back`.
struct HeldTool {
  RubbingTool* tool = nullptr;
  int gate = 0, dragging = 0;
  levels::Cues doneNow{}, done{}, droppedNow{}, back{};
  // The tool glides back to rest before `done` and `back` run (the grooming tools); otherwise
  // they are a script run on the tool that takes it home itself (the music stage's cloth).
  bool glideHome = true;
};

// The one driver of the held tools of a level (levels 2, 5 and the music stage's cloth): the
// pick-up, every move, and the finger lifting. The tools share one count of rubbed moves, so the
// rub sound keeps its beat from tool to tool.
class HeldTools {
 public:
  explicit HeldTools(levels::LevelBase& level) : level_(level) {}

  // The level's tools, in the order every move tests them.
  void hold(std::vector<HeldTool> tools) { tools_ = std::move(tools); }
  // Takes `tool` into the finger: `click` plays (null: none), the tool's own actions stop (a glide
  // back from an earlier release, a hint's shake: it stays in the finger), `now` runs and flag
  // `dragging` is set. Whether the touch was on it is the level's test.
  void pickUp(const RubbingTool& tool, int dragging, const char* click, levels::Cues now = {});
  // The finger moved to `worldPoint`, a world point (TouchPoint::world): every held tool
  // follows it and rubs.
  void rub(engine::Point worldPoint);
  // The finger lifted (or the touch was cancelled): a held tool is let go.
  void letGo();

 private:
  levels::LevelBase& level_;
  std::vector<HeldTool> tools_;
  int rubCount_ = 0;
};

// One rub of a level's stages table. The tool is picked up by a touch on it while flag `enabled`
// is set (flag `held` then); over `zone` every move is counted: `layer` is the gauge, rubbed from
// its opacity at the first counted move towards `to` (255: a colour goes on, 0: dust comes off).
// A scene without `layer` is logged, and the first counted move completes the rub.
struct RubRow {
  const char* tool;
  const char* zone;
  const char* layer;
  int to;
  RubCount::Until until;
  int threshold;
  std::span<const char* const> followers;  // drawn with the layer, from one step below where it stood
  const char* emitter;    // the level's, running while the tool rubs; "" for none
  const char* loopSound;  // loops from the first counted move until the rub stops
  int soundOn;            // flag: the loop plays
  int enabled;
  int held;
  levels::Cues pickedUp;   // at once, after the click and the tool's actions stopped
  levels::Cues done;       // at once on completion: the look is final, the sound stopped
  levels::Cues doneThen;   // then on the tool (after its flight home, RubSet::homeFirst)
  levels::Cues letGoThen;  // on the tool when the finger lifts off an unfinished rub
  engine::Point home;      // where the tool flies when let go, in its parent's space
  double homeSeconds;
  float heldScale = 0;  // while held; 0: the scale stays
  float homeScale = 0;  // back home; 0: the scale stays
};

struct RubSet {
  std::span<const RubRow> rows;
  // One tool at a time: picking one up takes the others out of reach, and a finished rub wipes
  // the others' layers back (their counts start again), so only its look stays (the car).
  bool oneAtATime;
  // The tool flies home first, then its script runs (done or let go); otherwise a tool let go
  // glides home beside its script and a finished one only runs its script (which takes it away).
  bool homeFirst;
};

class RubRows {
 public:
  // `rubbing` (may be empty) is the level's own part: called with true on each counted move,
  // before it counts (a spray starts, say), and with false when the rub stops. It gets the row's
  // emitter (null: none, gone, or not an emitter), looked up once, the first time it is needed.
  using Rubbing = std::function<void(const RubRow&, engine::ParticleEmitter* emitter, bool rubbing)>;
  RubRows(levels::LevelBase& level, const RubSet& set, Rubbing rubbing = {});
  // The set is held, not copied: a temporary would dangle.
  RubRows(levels::LevelBase&, RubSet&&, Rubbing = {}) = delete;

  // Touch began at `layerPoint`, a point of the level's layer (TouchPoint::at, not a world
  // point): picks up the tool under it whose row is enabled.
  void pickUp(engine::Point layerPoint);
  // Touch moved to `worldPoint`, a world point (TouchPoint::world): a held tool follows; over
  // its zone the move counts. True when a tool followed (the level stops its finger sparkle).
  bool rub(engine::Point worldPoint);
  // Touch ended or cancelled: a tool still held goes home; its layer keeps what the count reached.
  void letGo();

 private:
  // The counted move of row `i`: true when it completes the rub.
  bool count(std::size_t i);
  void complete(std::size_t i);
  void stop(std::size_t i);
  // The flight home of a tool, then `then`.
  void flyHome(engine::Node& tool, const RubRow& row, levels::Cues then);

  levels::LevelBase& level_;
  const RubSet& set_;
  Rubbing rubbing_;
  std::vector<RubCount> counts_;
  // Row i's emitter, once looked up (lookedUp_[i]).
  std::vector<engine::WeakRef<engine::ParticleEmitter>> emitters_;
  std::vector<bool> lookedUp_;
  engine::ParticleEmitter* emitter(std::size_t i);
};

}  // namespace kit
