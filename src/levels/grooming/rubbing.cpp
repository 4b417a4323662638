/*
 * Moves a dragged tool with the finger and turns each overlap with its drop zone into one small
 * opacity step, until the gauge node reaches its limit. The caller owns the move counter and
 * passes it in, while progress itself lives in the nodes' opacities and so survives a release.
 */
#include "levels/grooming/rubbing.h"

#include "levels/grooming/item_grid.h"

using namespace engine;

namespace grooming {

RubbingTool::RubbingTool(Node* tool, Node* dropZone, Node* hint, Point rest, RubEffect effect, std::string rubSound)
    : tool_(tool), dropZone_(dropZone), hint_(hint), rest_(rest), effect_(std::move(effect)),
      rubSound_(std::move(rubSound)) {}

// Above is strict and AtMost includes the limit: with a threshold of 250, Above completes at 251
// and AtMost already at 250.
bool RubbingTool::complete() const {
  const Node* gauge = effect_.gauge.get();
  if (!gauge) return false;
  const int opacity = gauge->opacity();
  return effect_.until == RubEffect::Until::Above ? opacity > effect_.threshold : opacity <= effect_.threshold;
}

RubbingTool::Move RubbingTool::follow(Point touch, int& rubCount, Music& sounds) {
  Node* tool = tool_.get();
  if (!tool) return Move::Followed;
  tool->setPosition(inParentSpace(tool, touch));
  const Node* dropZone = dropZone_.get();
  if (!dropZone || !tool->worldBoundingBox().intersects(dropZone->worldBoundingBox())) return Move::Followed;

  if (Node* hint = hint_.get()) hint->setVisible(false);
  rubCount += 1;
  if (rubCount % kSoundEvery == 0) sounds.playEffect(rubSound_);
  for (const WeakRef<Node>& weak : effect_.growing) {
    Node* node = weak.get();
    // The limit of 255 matters because one more step would wrap the 8-bit value round to 0.
    if (node && node->opacity() < 255) node->setOpacity(static_cast<uint8_t>(node->opacity() + 1));
  }
  for (const WeakRef<Node>& weak : effect_.fading) {
    Node* node = weak.get();
    if (node && node->opacity() > 0) node->setOpacity(static_cast<uint8_t>(node->opacity() - 1));
  }
  if (!complete()) return Move::Counted;

  rubCount = 0;
  // Completion can come before the ends of the range, for example at 251, so the nodes jump the
  // remaining distance here.
  for (const WeakRef<Node>& weak : effect_.growing)
    if (Node* node = weak.get()) node->setOpacity(255);
  for (const WeakRef<Node>& weak : effect_.fading)
    if (Node* node = weak.get()) node->setOpacity(0);
  if (Node* hint = hint_.get()) hint->setVisible(false);
  return Move::Completed;
}

Ref<Action> RubbingTool::returnToRest() const { return actions::moveTo(kReturnSeconds, rest_); }

void RubbingTool::release(std::function<void()> then) {
  Node* tool = tool_.get();
  if (!tool) return;
  tool->run(actions::sequence({returnToRest(), actions::callback(std::move(then))}));
}

}  // namespace grooming
