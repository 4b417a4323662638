#include "levels/grooming/rubbing.h"

#include "levels/grooming/item_grid.h"

using namespace engine;

namespace grooming {

RubbingTool::RubbingTool(Node* tool, Node* dropZone, Node* hint, Point rest, RubEffect effect, std::string rubSound)
    : tool_(tool), dropZone_(dropZone), hint_(hint), rest_(rest), effect_(std::move(effect)),
      rubSound_(std::move(rubSound)) {}

bool RubbingTool::complete() const {
  if (!effect_.gauge) return false;
  const int opacity = effect_.gauge->opacity();
  return effect_.until == RubEffect::Until::Above ? opacity > effect_.threshold : opacity <= effect_.threshold;
}

RubbingTool::Move RubbingTool::follow(Point touch, int& rubCount, Music& sounds) {
  if (!tool_) return Move::Followed;
  tool_->setPosition(inParentSpace(tool_, touch));
  if (!dropZone_ || !tool_->worldBoundingBox().intersects(dropZone_->worldBoundingBox())) return Move::Followed;

  if (hint_) hint_->setVisible(false);
  rubCount += 1;
  if (rubCount % kSoundEvery == 0) sounds.playEffect(rubSound_);
  for (Node* node : effect_.growing)
    if (node && node->opacity() < 255) node->setOpacity(static_cast<uint8_t>(node->opacity() + 1));
  for (Node* node : effect_.fading)
    if (node && node->opacity() > 0) node->setOpacity(static_cast<uint8_t>(node->opacity() - 1));
  if (!complete()) return Move::Counted;

  rubCount = 0;
  for (Node* node : effect_.growing)
    if (node) node->setOpacity(255);
  for (Node* node : effect_.fading)
    if (node) node->setOpacity(0);
  if (hint_) hint_->setVisible(false);
  return Move::Completed;
}

Ref<Action> RubbingTool::returnToRest() const { return actions::moveTo(kReturnSeconds, rest_); }

void RubbingTool::release(std::function<void()> then) {
  if (!tool_) return;
  tool_->run(actions::sequence({returnToRest(), actions::callback(std::move(then))}));
}

}  // namespace grooming
