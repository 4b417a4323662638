#include "levels/kit/rubbing.h"

#include <algorithm>

#include "levels/kit/drag.h"
#include "levels/kit/rubbed_look.h"

using namespace engine;

namespace kit {

RubbingTool::RubbingTool(Node* tool, Node* dropZone, Node* hint, Point rest, RubEffect effect, std::string rubSound)
    : tool_(tool), dropZone_(dropZone), hint_(hint), rest_(rest), effect_(std::move(effect)),
      rubSound_(std::move(rubSound)) {}

void RubbingTool::setEffect(RubEffect effect) {
  const bool same = effect.gauge.get() && effect.gauge.get() == effect_.gauge.get() &&
                    effect.growing.size() == effect_.growing.size() && effect.fading.size() == effect_.fading.size();
  effect_ = std::move(effect);
  if (!same) {
    started_ = false;
    counted_ = 0;
  }
}

void RubbingTool::start() {
  started_ = true;
  counted_ = 0;
  const Node* gauge = effect_.gauge.get();
  gaugeFrom_ = gauge ? gauge->opacity() : 0;
  auto opacities = [](const std::vector<WeakRef<Node>>& nodes) {
    std::vector<int> from;
    for (const WeakRef<Node>& weak : nodes) from.push_back(weak.get() ? weak.get()->opacity() : 0);
    return from;
  };
  growingFrom_ = opacities(effect_.growing);
  fadingFrom_ = opacities(effect_.fading);
}

// An old look drawn under a new one stays whole until the new one is (then it goes): were both
// half there, the picture would be half see-through.
bool RubbingTool::underTheNewLook(const Node& fading) const {
  for (const WeakRef<Node>& weak : effect_.growing) {
    const Node* growing = weak.get();
    if (!growing || growing->parent() != fading.parent()) continue;
    if (growing->zOrder() > fading.zOrder() ||
        (growing->zOrder() == fading.zOrder() && growing->arrival() > fading.arrival()))
      return true;
  }
  return false;
}

int RubbingTool::gaugeCount() const {
  const bool up = effect_.until == RubEffect::Until::Above;
  return std::clamp(up ? gaugeFrom_ + counted_ : gaugeFrom_ - counted_, 0, 255);
}

int RubbingTool::needed() const {
  const bool up = effect_.until == RubEffect::Until::Above;
  return std::max(1, up ? effect_.threshold + 1 - gaugeFrom_ : gaugeFrom_ - effect_.threshold);
}

bool RubbingTool::complete() const {
  const Node* gauge = effect_.gauge.get();
  if (!gauge) return false;
  const int count = started_ ? gaugeCount() : gauge->opacity();
  return effect_.until == RubEffect::Until::Above ? count > effect_.threshold : count <= effect_.threshold;
}

RubbingTool::Move RubbingTool::follow(Point touch, int& rubCount, Music& sounds) {
  if (!kit::follow(tool_.get(), touch, dropZone_.get())) return Move::Followed;

  if (Node* hint = hint_.get()) hint->setVisible(false);
  rubCount += 1;
  if (rubCount % kSoundEvery == 0) sounds.playEffect(rubSound_);
  if (!started_) start();
  counted_ += 1;
  for (std::size_t i = 0; i < effect_.growing.size(); ++i)
    if (Node* node = effect_.growing[i].get())
      node->setOpacity(kit::rubbedOpacity(growingFrom_[i], 255, counted_, needed()));
  for (std::size_t i = 0; i < effect_.fading.size(); ++i)
    if (Node* node = effect_.fading[i].get(); node && !underTheNewLook(*node))
      node->setOpacity(kit::rubbedOpacity(fadingFrom_[i], 0, counted_, needed()));
  if (!complete()) return Move::Counted;

  rubCount = 0;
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

}  // namespace kit
