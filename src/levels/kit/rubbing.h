#pragma once
// Rubbing a target with a dragged tool (hair dye and jelly mask in level 2; mask, towel and
// comb in level 5). While the finger is down the tool follows it; every move on which the
// tool's box overlaps its drop zone is counted: the hint hides, the rub sound plays on every
// 30th counted move of the level's shared counter, and the rub's gauge counts one step of
// opacity. When the gauge passes its threshold the rub is complete; what is drawn follows the
// count (levels/kit/rubbed_look.h), so the new look is whole exactly then.
#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "toolkit/music.h"

namespace kit {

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
  enum class Until { Above, AtMost } until = Until::Above;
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

  // Moves the tool to the world point `touch`. A move that overlaps the drop zone counts:
  // `rubCount` + 1 (the sound on every 30th), then the effect. On completion the nodes get their
  // final opacity, `rubCount` goes back to 0 and the hint hides; the caller clears its flags and
  // runs its completion script after `returnToRest()`.
  Move follow(engine::Point touch, int& rubCount, Music& sounds);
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
  // The count: moves counted since the effect's first, and the opacities the nodes had then.
  int counted_ = 0;
  bool started_ = false;
  int gaugeFrom_ = 0;
  std::vector<int> growingFrom_, fadingFrom_;

  void start();
  bool underTheNewLook(const engine::Node& fading) const;
  // The gauge's opacity by the count.
  int gaugeCount() const;
  // Counted moves from the first to completion.
  int needed() const;
};

}  // namespace kit
