/*
 * Turns moves of a dragged tool over its zone into a count, and the count into the opacities of
 * the layers being rubbed. RubCount does the arithmetic for both drivers: RubbingTool, which
 * HeldTools steers by the level's flags, and RubRows, which works from table rows. Starting
 * opacities are read on the first counted move. Completion clears the held flag before the closing
 * scripts start, so lifting the finger afterwards does not let the tool go a second time.
 */
#include "levels/kit/rubbing.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "levels/kit/drag.h"
#include "levels/kit/rubbed_look.h"

using namespace engine;

namespace kit {

// --- The count ------------------------------------------------------------------------------------

void RubCount::setRule(Until until, int threshold) {
  until_ = until;
  threshold_ = threshold;
}

void RubCount::start(int gaugeFrom) {
  started_ = true;
  counted_ = 0;
  from_ = gaugeFrom;
}

void RubCount::restart() {
  started_ = false;
  counted_ = 0;
}

bool RubCount::passes(int opacity) const {
  return until_ == Until::Above ? opacity > threshold_ : opacity <= threshold_;
}

int RubCount::needed() const {
  // From 0 with Above and 250 this is 251 moves; from 255 with AtMost and 5 it is 250. A gauge
  // already past its threshold gives 0 or less, raised to 1: the first counted move completes.
  return std::max(1, until_ == Until::Above ? threshold_ + 1 - from_ : from_ - threshold_);
}

// With 250 moves needed, 125 counted on the way from 0 to 255 give a share of 0.5 × 0.5 = 0.25,
// drawn as opacity 64.
uint8_t RubCount::opacity(int from, int to) const { return rubbedOpacity(from, to, counted_, needed()); }

// --- The rubbing tool -----------------------------------------------------------------------------

RubbingTool::RubbingTool(Node* tool, Node* dropZone, Node* hint, Point rest, RubEffect effect, std::string rubSound)
    : tool_(tool), dropZone_(dropZone), hint_(hint), rest_(rest), effect_(std::move(effect)),
      rubSound_(std::move(rubSound)), count_(effect_.until, effect_.threshold) {}

void RubbingTool::setEffect(RubEffect effect) {
  // The list sizes must match too, because the opacities kept from the first counted move are
  // looked up by position in these lists; a restart has them read anew. A gone gauge matches
  // nothing.
  const bool same = effect.gauge.get() && effect.gauge.get() == effect_.gauge.get() &&
                    effect.growing.size() == effect_.growing.size() && effect.fading.size() == effect_.fading.size();
  effect_ = std::move(effect);
  count_.setRule(effect_.until, effect_.threshold);
  if (!same) count_.restart();
}

void RubbingTool::start() {
  const Node* gauge = effect_.gauge.get();
  count_.start(gauge ? gauge->opacity() : 0);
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
    // Z-order and arrival only rank siblings; on equal z-order the later arrival is drawn on top.
    if (!growing || growing->parent() != fading.parent()) continue;
    if (growing->zOrder() > fading.zOrder() ||
        (growing->zOrder() == fading.zOrder() && growing->arrival() > fading.arrival()))
      return true;
  }
  return false;
}

bool RubbingTool::complete() const {
  const Node* gauge = effect_.gauge.get();
  if (!gauge) return false;
  // Once started the count decides, since the opacity drawn does not follow it one for one; before
  // that the gauge's own opacity is tested, so a look already whole reads as complete.
  return count_.started() ? count_.complete() : count_.passes(gauge->opacity());
}

RubbingTool::Move RubbingTool::follow(Point worldPoint, int& rubCount, Music& sounds) {
  if (!kit::follow(tool_.get(), worldPoint, dropZone_.get())) return Move::Followed;

  if (Node* hint = hint_.get()) hint->setVisible(false);
  rubCount += 1;
  if (rubCount % kSoundEvery == 0) sounds.playEffect(rubSound_);
  // Must come before the opacities are written below: it records where the nodes stood and fills
  // the two lists indexed there.
  if (!count_.started()) start();
  count_.count();
  for (std::size_t i = 0; i < effect_.growing.size(); ++i)
    if (Node* node = effect_.growing[i].get()) node->setOpacity(count_.opacity(growingFrom_[i], 255));
  for (std::size_t i = 0; i < effect_.fading.size(); ++i)
    if (Node* node = effect_.fading[i].get(); node && !underTheNewLook(*node))
      node->setOpacity(count_.opacity(fadingFrom_[i], 0));
  if (!complete()) return Move::Counted;

  // The tool's own count is kept, so a further counted move would report Completed again; the
  // caller's cleared flags prevent that.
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

// --- Held tools ------------------------------------------------------------------------------------

void HeldTools::pickUp(const RubbingTool& tool, int dragging, const char* click, levels::Cues now) {
  if (click) level_.playEffect(click);
  // Stopped before `now` runs, so that actions its cues start on the tool survive. A glide home
  // cut short here does not reach its callback, and the earlier release's `back` is dropped.
  if (Node* held = tool.tool()) held->stopAllActions();
  level_.performNow(now);
  level_.setFlag(dragging, true);
}

void HeldTools::rub(Point worldPoint) {
  for (const HeldTool& held : tools_) {
    if (!level_.flag(held.dragging)) continue;
    if (held.tool->follow(worldPoint, rubCount_, level_) != RubbingTool::Move::Completed) continue;
    level_.setFlag(held.gate, false);
    level_.setFlag(held.dragging, false);
    level_.performNow(held.doneNow);
    if (Node* tool = held.tool->tool())
      level_.runScript(tool, held.done, held.glideHome ? held.tool->returnToRest() : nullptr);
  }
}

void HeldTools::letGo() {
  for (const HeldTool& held : tools_) {
    if (!level_.flag(held.dragging)) continue;
    level_.setFlag(held.dragging, false);
    if (Node* hint = held.tool->hint()) hint->setVisible(false);
    level_.performNow(held.droppedNow);
    // `back` is captured by value, as `held` refers into tools_, which hold() can replace during
    // the glide. The callback also keeps `this`, so the HeldTools must outlive it.
    if (held.glideHome)
      held.tool->release([this, back = held.back] { level_.performNow(back); });
    else if (Node* tool = held.tool->tool())
      level_.runScript(tool, held.back);
  }
}

// --- Rubs as rows -----------------------------------------------------------------------------------

RubRows::RubRows(levels::LevelBase& level, const RubSet& set, Rubbing rubbing)
    : level_(level), set_(set), rubbing_(std::move(rubbing)), emitters_(set_.rows.size()),
      lookedUp_(set_.rows.size(), false) {
  for (const RubRow& row : set_.rows) counts_.emplace_back(row.until, row.threshold);
}

// Once: a node of another kind is reported a single time, not on every counted move.
ParticleEmitter* RubRows::emitter(std::size_t i) {
  if (!lookedUp_[i]) {
    lookedUp_[i] = true;
    const char* name = set_.rows[i].emitter;
    if (name && *name) emitters_[i] = level_.node<ParticleEmitter>(name);
  }
  return emitters_[i].get();
}

void RubRows::pickUp(Point layerPoint) {
  for (std::size_t i = 0; i < set_.rows.size(); ++i) {
    const RubRow& row = set_.rows[i];
    Node* tool = level_.node(row.tool);
    if (!level_.flag(row.enabled) || !inside(level_, tool, layerPoint)) continue;
    level_.playEffect(levels::kSelectSound, false);
    // Grabbed again on its way home: the flight and what follows it must not take it from the finger.
    tool->stopAllActions();
    level_.performNow(row.pickedUp);
    // Done after `pickedUp`, so those cues cannot leave another tool enabled, and later rows of
    // this loop then fail their test. Each row needs its own `enabled` flag here: a shared one
    // would be cleared for the tool just taken.
    if (set_.oneAtATime)
      for (const RubRow& other : set_.rows)
        if (&other != &row) level_.setFlag(other.enabled, false);
    level_.setFlag(row.held, true);
    if (row.heldScale > 0) tool->setScale(row.heldScale);
  }
}

bool RubRows::rub(Point worldPoint) {
  bool followed = false;
  for (std::size_t i = 0; i < set_.rows.size(); ++i) {
    const RubRow& row = set_.rows[i];
    if (!level_.flag(row.enabled) || !level_.flag(row.held)) continue;
    Node* tool = level_.node(row.tool);
    if (!tool) continue;
    followed = true;
    if (!follow(tool, worldPoint, level_.node(row.zone))) continue;
    if (!level_.flag(row.soundOn)) {
      level_.setFlag(row.soundOn, true);
      level_.playEffect(row.loopSound, true);
    }
    // Told before the count, because completing calls stop(), whose call with false has to come
    // last.
    if (rubbing_) rubbing_(row, emitter(i), true);
    if (count(i)) complete(i);
  }
  return followed;
}

bool RubRows::count(std::size_t i) {
  const RubRow& row = set_.rows[i];
  Node* layer = level_.node(row.layer);
  if (!layer) {
    // Nothing to rub off or on: the rub is done rather than stuck for good.
    logLine(std::string("rub: no layer \"") + row.layer + "\" for " + row.tool + "; complete at once");
    return true;
  }
  RubCount& count = counts_[i];
  if (!count.started()) count.start(layer->opacity());
  count.count();
  if (count.complete()) return true;
  layer->setOpacity(count.opacity(count.from(), row.to));
  // With `to` 0 and 200 moves needed from 255, 20 moves give a share of 0.01: the layer is drawn
  // at 252 and the followers, starting at 254, at 251.
  for (const char* follower : row.followers)
    if (Node* n = level_.node(follower)) n->setOpacity(count.opacity(std::max(0, count.from() - 1), row.to));
  return false;
}

void RubRows::complete(std::size_t i) {
  const RubRow& row = set_.rows[i];
  const auto whole = static_cast<uint8_t>(row.to);
  if (Node* layer = level_.node(row.layer)) layer->setOpacity(whole);
  for (const char* follower : row.followers)
    if (Node* n = level_.node(follower)) n->setOpacity(whole);
  if (set_.oneAtATime)
    for (std::size_t k = 0; k < set_.rows.size(); ++k) {
      if (k == i) continue;
      // Without the restart the old count would carry on and undo the wipe at the next counted
      // move. The wipe goes to the opposite end: 0 for a row going to 255, 255 for one going to 0.
      counts_[k].restart();
      if (Node* layer = level_.node(set_.rows[k].layer)) layer->setOpacity(static_cast<uint8_t>(255 - set_.rows[k].to));
    }
  // Comes before the `done` cues, since stop() would cut off a sound they start. `enabled` is
  // cleared ahead of them too, so a cue can set it again.
  stop(i);
  level_.setFlag(row.enabled, false);
  level_.performNow(row.done);
  Node* tool = level_.node(row.tool);
  if (!tool) return;
  if (set_.homeFirst)
    flyHome(*tool, row, row.doneThen);
  else
    level_.runScript(tool, row.doneThen);
}

void RubRows::letGo() {
  for (std::size_t i = 0; i < set_.rows.size(); ++i) {
    const RubRow& row = set_.rows[i];
    if (!level_.flag(row.held)) continue;
    // The count is kept, so picking the tool up again carries on from the same step.
    stop(i);
    Node* tool = level_.node(row.tool);
    if (!tool) continue;
    if (set_.homeFirst) {
      flyHome(*tool, row, row.letGoThen);
    } else {
      level_.runScript(tool, row.letGoThen);
      tool->run(actions::moveTo(row.homeSeconds, row.home));
    }
  }
}

void RubRows::stop(std::size_t i) {
  const RubRow& row = set_.rows[i];
  // Silences the level's other effects along with this row's loop; clearing soundOn lets the next
  // counted move start the loop again.
  level_.stopAllEffect();
  level_.setFlag(row.soundOn, false);
  level_.setFlag(row.held, false);
  if (rubbing_) rubbing_(row, emitter(i), false);
}

void RubRows::flyHome(Node& tool, const RubRow& row, levels::Cues then) {
  Node* held = &tool;
  const float scale = row.homeScale;
  // One sequence on the tool: if pickUp() stops its actions in flight, the scale is not reset and
  // `then` does not run.
  tool.run(actions::sequence({actions::moveTo(row.homeSeconds, row.home), actions::callback([held, scale] {
                                if (scale > 0) held->setScale(scale);
                              }),
                              level_.scriptAction(then)}));
}

}  // namespace kit
