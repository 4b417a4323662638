/*
 * Runs timed changes on nodes: the runner keeps an entry per action and node, and the frame tick
 * starts the action, advances it with step() and drops it once that returns true. Simple actions
 * turn elapsed seconds into progress from 0 to 1 and apply it in update(); composites pass seconds
 * down to inner actions and hand unused time on through leftover(). Easing bends the progress and
 * drives its inner action through update() alone, so finite composites support both ways.
 * Call-backs may stop, add or release actions midway, so composites recheck stopped_, and entries
 * are marked first and deleted in a sweep.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/loop_state.h"
#include "engine/node.h"

namespace engine {

// Progress past which a finite action counts as done, so that 15 frames of 1/30 s end a 0.5 s
// delay despite rounding.
constexpr double kTimeEpsilon = 1e-7;

// Rewinds everything except stopped_: an action stopped once stays stopped, and a later run of it
// ends at its first step.
void Action::start(Node* target) {
  target_ = target;
  elapsed_ = 0;
  leftover_ = 0;
  finished_ = false;
  started_ = true;
}

// A 0.1 s action stepped by 0.25 s finishes with 0.15 s left over. With no duration the whole step
// is left over, so instant steps cost their sequence nothing.
bool Action::step(double seconds) {
  if (stopped_ || finished_) return true;
  elapsed_ += seconds;
  if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
    leftover_ = duration_ <= 0 ? elapsed_ : std::max(0.0, elapsed_ - duration_);
    // Exactly 1, whatever the overshoot, so the end value is reached without rounding drift.
    update(1.0);
    finished_ = true;
    return true;
  }
  update(elapsed_ / duration_);
  // update() may have run a call-back that stopped this action; the caller then has to drop it.
  return stopped_;
}

void Action::update(double) {}

// Curves may leave 0..1 on the way: BackIn at 0.5 gives 0.25 * (2.70158 * 0.5 - 1.70158), about
// -0.088. Whatever receives the result has to cope with values below 0 or above 1.
double easeValue(Ease ease, double t) {
  using std::numbers::pi;
  // Four parabolas that meet at height 1, with low points at 0.75, 0.9375 and 0.984375 after the
  // first arc. At x = 1/2.75 both the first and the second give 1, so the curve has no jump.
  auto bounceOut = [](double x) {
    if (x < 1 / 2.75) return 7.5625 * x * x;
    if (x < 2 / 2.75) { x -= 1.5 / 2.75; return 7.5625 * x * x + 0.75; }
    if (x < 2.5 / 2.75) { x -= 2.25 / 2.75; return 7.5625 * x * x + 0.9375; }
    x -= 2.625 / 2.75;
    return 7.5625 * x * x + 0.984375;
  };
  // A sine of period 0.3 around 1, whose swing halves with every 0.1 of x.
  auto elasticOut = [](double x) {
    if (x <= 0 || x >= 1) return x;
    return std::pow(2, -10 * x) * std::sin((x - 0.075) * 2 * pi / 0.3) + 1;
  };
  constexpr double back = 1.70158;
  // The ends are fixed here because some formulas miss them: ExponentialIn would give 0.999 at 1,
  // and ExponentialOut about 0.999.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::SineIn: return 1 - std::cos(t * pi / 2);
    case Ease::SineOut: return std::sin(t * pi / 2);
    case Ease::SineInOut: return -0.5 * (std::cos(pi * t) - 1);
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return -t * (t - 2);
    case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: { const double u = t - 1; return u * u * u + 1; }
    case Ease::CubicInOut: {
      if (t < 0.5) return 4 * t * t * t;
      const double u = 2 * t - 2;
      return 0.5 * u * u * u + 1;
    }
    case Ease::ExponentialIn: return std::pow(2, 10 * (t - 1)) - 0.001;
    case Ease::ExponentialOut: return 1 - std::pow(2, -10 * t);
    case Ease::ExponentialInOut:
      return t < 0.5 ? 0.5 * std::pow(2, 10 * (2 * t - 1)) : 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
    case Ease::BackIn: return t * t * ((back + 1) * t - back);
    case Ease::BackOut: { const double u = t - 1; return u * u * ((back + 1) * u + back) + 1; }
    // Each half covers u over a length of 1, and the pull-back is enlarged by 1.525 because
    // halving the curve would otherwise shrink it.
    case Ease::BackInOut: {
      const double s = back * 1.525;
      double u = t * 2;
      if (u < 1) return 0.5 * u * u * ((s + 1) * u - s);
      u -= 2;
      return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    }
    // An "in" curve is the "out" curve turned round: time runs backwards and the result is taken
    // from 1.
    case Ease::ElasticIn: return 1 - elasticOut(1 - t);
    case Ease::ElasticOut: return elasticOut(t);
    case Ease::ElasticInOut: return t < 0.5 ? 0.5 * (1 - elasticOut(1 - 2 * t)) : 0.5 * elasticOut(2 * t - 1) + 0.5;
    case Ease::BounceIn: return 1 - bounceOut(1 - t);
    case Ease::BounceOut: return bounceOut(t);
    case Ease::BounceInOut: return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) * 0.5 : bounceOut(2 * t - 1) * 0.5 + 0.5;
  }
  return t;
}

namespace {

// A change from a start value captured at start() towards an end value.
template <class Apply>
class Tween : public Action {
 public:
  Tween(double seconds, Apply apply) : Action(seconds), apply_(std::move(apply)) {}
  // Start values are read here and not at construction, so a tween late in a sequence begins where
  // the earlier steps left the node.
  void start(Node* target) override {
    Action::start(target);
    if (target) apply_.begin(*target);
  }
  // Without a target the tween still uses up its time but changes nothing.
  void update(double t) override {
    if (target_ && !stopped_) apply_.at(*target_, t);
  }
  // Start values captured so far are copied too, but the copy's own start() overwrites them before
  // use.
  Ref<Action> copy() const override { return make<Tween>(duration_, apply_); }

 private:
  Apply apply_;
};

template <class Apply>
Ref<Action> tween(double seconds, Apply apply) { return make<Tween<Apply>>(seconds, std::move(apply)); }

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

// The end point is fixed once at the start, and every update sets an absolute position. Position
// changes made by others during the move are therefore overwritten. Repeating a relative move adds
// up, since each round begins from the new position: 10 by 5 ends at 15, then at 20.
struct Move {
  Point value;
  bool relative;
  Point from{}, to{};
  void begin(Node& n) {
    from = n.position();
    to = relative ? from + value : value;
  }
  void at(Node& n, double t) { n.setPosition(lerp(from.x, to.x, t), lerp(from.y, to.y, t)); }
};

// Relative here means multiplied: a factor of 2 on a node scaled 1.5 ends at 3.
struct Scale {
  float x, y;
  bool relative;
  float fromX = 1, fromY = 1, toX = 1, toY = 1;
  void begin(Node& n) {
    fromX = n.scaleX();
    fromY = n.scaleY();
    toX = relative ? fromX * x : x;
    toY = relative ? fromY * y : y;
  }
  void at(Node& n, double t) { n.setScale(lerp(fromX, toX, t), lerp(fromY, toY, t)); }
};

// Interpolates the plain numbers and does not look for the shorter way round: from 350 to 10
// passes through 180 halfway.
struct Rotate {
  float value;
  bool relative;
  float from = 0, to = 0;
  void begin(Node& n) {
    from = n.rotation();
    to = relative ? from + value : value;
  }
  void at(Node& n, double t) { n.setRotation(lerp(from, to, t)); }
};

// Starts from the current opacity, so a fade-in of a node at 128 runs from 128 to 255 and does not
// jump to 0 first. Halfway it sets 191.5 rounded, 192.
struct Fade {
  int to;
  int from = 0;
  void begin(Node& n) { from = n.opacity(); }
  void at(Node& n, double t) { n.setOpacity(static_cast<uint8_t>(std::lround(from + (to - from) * t))); }
};

// The parts are ints so that a relative tint can be negative.
struct Tint {
  int r, g, b;
  bool relative;
  Color from{}, to{};
  void begin(Node& n) {
    from = n.color();
    auto clamp = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    // Clamping loses what goes past the limit: 200 plus 100 becomes 255, and a later change by
    // -100 ends at 155, not back at 200.
    to = relative ? Color{clamp(from.r + r), clamp(from.g + g), clamp(from.b + b)}
                  : Color{clamp(r), clamp(g), clamp(b)};
  }
  void at(Node& n, double t) {
    auto mix = [t](uint8_t start, uint8_t end) { return static_cast<uint8_t>(std::lround(start + (end - start) * t)); };
    n.setColor({mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)});
  }
};

// A delay is duration alone; Action::step() does the counting.
struct Nothing {
  void begin(Node&) {}
  void at(Node&, double) {}
};

// An effect applied at full progress, once per start(). As its duration is 0, step() reaches
// update(1.0) on the first call.
class Instant : public Action {
 public:
  explicit Instant(std::function<void(Node&)> effect) : Action(0), effect_(std::move(effect)) {}
  void update(double t) override {
    // done_ matters under easing: Spawn::update() passes 1.0 to its zero-length steps on every
    // call, which would otherwise repeat the effect each frame.
    if (t >= 1 && !done_ && !stopped_ && target_ && effect_) {
      done_ = true;
      auto effect = effect_;  // the effect may stop or drop this action
      effect(*target_);
    }
  }
  void start(Node* target) override {
    Action::start(target);
    // A new round of a repeat starts the action again, and the effect has to run again with it.
    done_ = false;
  }
  // Stopped for good: let go of the closure now, so nothing it holds outlives the stop.
  void stop() override {
    Action::stop();
    // effect_ is emptied before the closure is destroyed at the end of the function, so code run
    // by that destruction finds no effect left here.
    auto dropped = std::move(effect_);
    effect_ = nullptr;
  }
  Ref<Action> copy() const override { return make<Instant>(effect_); }

 private:
  std::function<void(Node&)> effect_;
  bool done_ = false;
};

// Steps run together (a sequence, a spawn): stopping the group stops every step, and a copy
// copies every step.
template <class Self>
class StepGroup : public Action {
 public:
  explicit StepGroup(std::vector<Ref<Action>> steps) : Action(0), steps_(std::move(steps)) {}
  void stop() override {
    Action::stop();
    for (auto& s : steps_) s->stop();
  }
  Ref<Action> copy() const override {
    std::vector<Ref<Action>> steps;
    for (auto& s : steps_) steps.push_back(s->copy());
    // Self is the derived class, so a copied sequence is again a sequence and not a bare group.
    return make<Self>(std::move(steps));
  }

 protected:
  std::vector<Ref<Action>> steps_;
};

// Runs one step at a time. index_ and indexBegin_ move forward together in both step() and
// update().
class Sequence : public StepGroup<Sequence> {
 public:
  explicit Sequence(std::vector<Ref<Action>> steps) : StepGroup(std::move(steps)) {
    // Reads steps_, as the parameter has been moved from. One endless step makes the whole sum
    // infinite.
    for (auto& s : steps_) duration_ += s->duration();
  }
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    indexBegin_ = 0;
    // Later steps are started when their turn comes, so that they capture the values left by those
    // before them.
    if (!steps_.empty()) steps_[0]->start(target);
  }
  // Goes through as many steps as the time covers. With a 0.1 s delay, a call-back and a 0.2 s
  // delay, step(0.25) ends the first with 0.15 s left, runs the call-back, and gives the last
  // delay 0.15 s. An empty sequence finishes at once and passes on all its time.
  bool step(double seconds) override {
    if (stopped_ || finished_) return true;
    double time = seconds;
    while (index_ < steps_.size()) {
      Ref<Action> current = steps_[index_];
      if (!current->step(time)) return stopped_;
      if (stopped_) return true;  // a call-back stopped us
      time = current->leftover();
      indexBegin_ += current->duration();
      if (++index_ < steps_.size()) steps_[index_]->start(target_);
    }
    finished_ = true;
    leftover_ = time;
    return true;
  }
  // Eased sequences are driven by progress: finish the steps before the point, place the one at it.
  void update(double t) override {
    // With steps of 1 s and 3 s, progress 0.5 is second 2: the first step is finished, and the
    // second is placed at (2 - 1) / 3.
    const double at = t * duration_;
    // index_ does not go back. If the easing curve falls back, finished steps stay finished, and
    // the clamp below holds the current one at its beginning.
    while (index_ < steps_.size()) {
      Ref<Action> current = steps_[index_];  // a call-back may drop the sequence
      Action& s = *current;
      const double end = indexBegin_ + s.duration();
      // The second condition keeps a timed step open until its real end while t is below 1; the
      // tolerance alone would close it slightly early.
      if (at + kTimeEpsilon < end || (t < 1 && s.duration() > 0 && at < end)) {
        s.update(s.duration() > 0 ? std::clamp((at - indexBegin_) / s.duration(), 0.0, 1.0) : 1.0);
        return;
      }
      s.update(1.0);
      if (stopped_) return;
      indexBegin_ = end;
      if (++index_ < steps_.size()) steps_[index_]->start(target_);
    }
  }

 private:
  std::size_t index_ = 0;
  double indexBegin_ = 0;  // when steps_[index_] begins, in seconds from the sequence's start
};

// Starts its steps together and lasts until the last has finished.
class Spawn : public StepGroup<Spawn> {
 public:
  explicit Spawn(std::vector<Ref<Action>> steps) : StepGroup(std::move(steps)) {
    for (auto& s : steps_) duration_ = std::max(duration_, s->duration());
  }
  void start(Node* target) override {
    Action::start(target);
    for (auto& s : steps_) s->start(target);
  }
  // The unused time is the smallest left by the steps that end in this call: steps of 1 s and 2 s
  // given 2.5 s leave 1.5 and 0.5, so 0.5 is passed on. Steps that ended in earlier frames are
  // skipped and do not count.
  bool step(double seconds) override {
    if (stopped_ || finished_) return true;
    bool all = true;
    double least = seconds;
    for (auto& s : steps_) {
      if (!s->finished()) {
        if (s->step(seconds)) least = std::min(least, s->leftover());
        else all = false;
      }
      // A call-back inside the step may have stopped the whole group; the remaining steps must not
      // run then.
      if (stopped_) return true;
    }
    if (!all) return false;
    finished_ = true;
    leftover_ = least;
    return true;
  }
  void update(double t) override {
    const double at = t * duration_;
    for (auto& s : steps_) {
      if (stopped_) return;
      // Each step gets progress on its own scale: for 1 s and 2 s at t = 0.75, second 1.5, the
      // first gets 1 and the second 0.75.
      s->update(s->duration() > 0 ? std::min(1.0, at / s->duration()) : 1.0);
    }
  }
};

class Repeat : public Action {
 public:
  // Zero rounds are tested first because infinity times 0 is not a number. The base is initialised
  // before inner_, so the duration is read before the reference is moved away.
  Repeat(Ref<Action> inner, unsigned times)
      : Action(times == 0 ? 0 : (std::isinf(inner->duration()) ? kForever : inner->duration() * times)),
        inner_(std::move(inner)), times_(times) {}
  void start(Node* target) override {
    Action::start(target);
    done_ = 0;
    if (times_ > 0) inner_->start(target);
  }
  // An inner action of 0.1 s given 0.25 s completes two rounds and puts the last 0.05 s into the
  // third. An instant inner action uses no time, so its rounds all run within one call.
  bool step(double seconds) override {
    if (stopped_ || finished_) return true;
    double time = seconds;
    while (done_ < times_) {
      if (!inner_->step(time)) return stopped_;
      if (stopped_) return true;
      const double rest = inner_->leftover();
      ++done_;
      // Restarted at once, so a relative change captures the end of the last round as its new
      // start.
      if (done_ < times_) inner_->start(target_);
      // An inner action that takes no time would spin forever; let the next frame go on.
      if (inner_->duration() <= 0 && rest >= time && done_ < times_ && forever()) return false;
      time = rest;
    }
    finished_ = true;
    leftover_ = time;
    return true;
  }
  // Progress is counted in rounds: 4 rounds at t = 0.6 is 2.4, so two are completed and the third
  // is placed at 0.4.
  void update(double t) override {
    if (times_ == 0) return;
    const double at = t * times_;
    while (done_ < times_ && (done_ + 1 <= at + kTimeEpsilon)) {
      inner_->update(1.0);
      if (stopped_) return;
      ++done_;
      if (done_ < times_) inner_->start(target_);
    }
    if (done_ < times_) inner_->update(at - done_);
  }
  void stop() override {
    Action::stop();
    inner_->stop();
  }
  Ref<Action> copy() const override { return make<Repeat>(inner_->copy(), times_); }

 protected:
  virtual bool forever() const { return false; }
  Ref<Action> inner_;
  unsigned times_;
  unsigned done_ = 0;
};

// Restarts its inner action without end; step() returns true only after a stop.
class Forever : public Action {
 public:
  explicit Forever(Ref<Action> inner) : Action(kForever), inner_(std::move(inner)) {}
  void start(Node* target) override {
    Action::start(target);
    inner_->start(target);
  }
  bool step(double seconds) override {
    if (stopped_) return true;
    double time = seconds;
    // Limits the rounds in one frame. An inner action that is very short compared with the frame
    // gets at most 1000, and the time still left is dropped.
    for (int guard = 0; guard < 1000; ++guard) {
      if (!inner_->step(time)) return stopped_;
      if (stopped_) return true;
      const double rest = inner_->leftover();
      // Restarted before the time check, so the next frame finds a fresh round even when this one
      // used up the time exactly.
      inner_->start(target_);
      if (rest <= 0 || rest >= time) return false;  // no time left, or a step that takes none
      time = rest;
    }
    return false;
  }
  void stop() override {
    Action::stop();
    inner_->stop();
  }
  Ref<Action> copy() const override { return make<Forever>(inner_->copy()); }

 private:
  Ref<Action> inner_;
};

// Keeps the inherited step(), which does the timing; the inner action receives progress through
// update() and is not stepped itself.
class Eased : public Action {
 public:
  Eased(Ease ease, Ref<Action> inner) : Action(inner->duration()), ease_(ease), inner_(std::move(inner)) {}
  void start(Node* target) override {
    Action::start(target);
    inner_->start(target);
  }
  void update(double t) override {
    if (!stopped_) inner_->update(easeValue(ease_, t));
  }
  void stop() override {
    Action::stop();
    inner_->stop();
  }
  Ref<Action> copy() const override { return make<Eased>(ease_, inner_->copy()); }

 private:
  Ease ease_;
  Ref<Action> inner_;
};

// The groups call their steps without a null check, so nulls have to go here. A list of nothing
// but nulls gives an empty group, which finishes at once.
std::vector<Ref<Action>> nonNull(std::vector<Ref<Action>> steps) {
  std::erase_if(steps, [](const Ref<Action>& a) { return !a; });
  return steps;
}

}  // namespace

namespace actions {
Ref<Action> moveTo(double s, Point to) { return tween(s, Move{to, false}); }
Ref<Action> moveBy(double s, Point by) { return tween(s, Move{by, true}); }
Ref<Action> scaleTo(double s, float scale) { return tween(s, Scale{scale, scale, false}); }
Ref<Action> scaleTo(double s, float sx, float sy) { return tween(s, Scale{sx, sy, false}); }
Ref<Action> scaleBy(double s, float f) { return tween(s, Scale{f, f, true}); }
Ref<Action> scaleBy(double s, float fx, float fy) { return tween(s, Scale{fx, fy, true}); }
Ref<Action> rotateTo(double s, float degrees) { return tween(s, Rotate{degrees, false}); }
Ref<Action> rotateBy(double s, float degrees) { return tween(s, Rotate{degrees, true}); }
Ref<Action> fadeIn(double s) { return tween(s, Fade{255}); }
Ref<Action> fadeOut(double s) { return tween(s, Fade{0}); }
Ref<Action> fadeTo(double s, uint8_t opacity) { return tween(s, Fade{opacity}); }
Ref<Action> tintTo(double s, Color c) { return tween(s, Tint{c.r, c.g, c.b, false}); }
Ref<Action> tintBy(double s, int dr, int dg, int db) { return tween(s, Tint{dr, dg, db, true}); }
Ref<Action> delay(double s) { return tween(s, Nothing{}); }
Ref<Action> sequence(std::initializer_list<Ref<Action>> steps) { return sequence(std::vector<Ref<Action>>(steps)); }
// The steps are taken as they are, not copied, so one action object placed in two groups would
// share its progress between them.
Ref<Action> sequence(std::vector<Ref<Action>> steps) { return make<Sequence>(nonNull(std::move(steps))); }
Ref<Action> spawn(std::initializer_list<Ref<Action>> steps) { return spawn(std::vector<Ref<Action>>(steps)); }
Ref<Action> spawn(std::vector<Ref<Action>> steps) { return make<Spawn>(nonNull(std::move(steps))); }
// Works on a copy, so the caller's action keeps its own state. Null in gives null out, which
// sequence(), spawn() and Node::run() all ignore.
Ref<Action> repeat(const Ref<Action>& action, unsigned times) {
  return action ? Ref<Action>(make<Repeat>(action->copy(), times)) : nullptr;
}
Ref<Action> forever(const Ref<Action>& action) { return action ? Ref<Action>(make<Forever>(action->copy())) : nullptr; }
Ref<Action> callback(std::function<void()> fn) {
  return make<Instant>([fn = std::move(fn)](Node&) {
    // An empty function is allowed and does nothing; calling it would throw.
    if (fn) fn();
  });
}
Ref<Action> eased(Ease ease, const Ref<Action>& action) {
  return action ? Ref<Action>(make<Eased>(ease, action->copy())) : nullptr;
}
Ref<Action> show() { return make<Instant>([](Node& n) { n.setVisible(true); }); }
Ref<Action> hide() { return make<Instant>([](Node& n) { n.setVisible(false); }); }
Ref<Action> place(Point at) { return make<Instant>([at](Node& n) { n.setPosition(at); }); }
// The clean-up stops the node's actions, including the one running this effect. Instant::update()
// therefore calls a local copy of the closure, and the tick holds both node and action.
Ref<Action> removeSelf() { return make<Instant>([](Node& n) { n.removeFromParent(true); }); }
}  // namespace actions

// ---- runner ----

struct ActionRunner::Entry {
  // Compared as an address and never followed, so entries can be found while their node is being
  // destroyed; alive is the one to follow.
  const Node* target;
  WeakRef<Node> alive;
  Ref<Action> action;
  uint64_t frame;        // the frame it was run in; it is first advanced in the next one
  bool started = false;  // started (start values captured) at its first advance
  bool removed = false;
};

// Marks a sweep or a tick in progress: entries are then only marked, never deleted.
struct ActionRunner::Busy {
  explicit Busy(ActionRunner& r) : runner(r) { ++runner.busy_; }
  ~Busy() { --runner.busy_; }
  ActionRunner& runner;
};

ActionRunner& ActionRunner::instance() {
  // Never destroyed: nodes still alive at exit reach it from their destructors.
  static ActionRunner* runner = [] {
    // Set on first use of the runner, hence before an entry can exist that a node would need
    // dropped.
    Node::setDropper(Node::Keeper::Actions, [](Node* node) { instance().removeAll(node); });
    return new ActionRunner();
  }();
  return *runner;
}

// Safe during a tick: the vector holds pointers, so growing it does not move the entries
// themselves. The same action may be added twice and then has two entries.
void ActionRunner::add(Node* target, const Ref<Action>& action) {
  if (!target || !action) return;
  entries_.push_back(new Entry{target, WeakRef<Node>(target), action, LoopState::frame()});
}

void ActionRunner::stop(Entry* e) {
  // Marked before stopping, so a removal triggered by a released closure passes over this entry.
  // Such a nested removal may also sweep and delete it, so e is not touched after stop().
  e->removed = true;
  Ref<Action> keep = e->action;  // stopping releases closures, which may release more
  keep->stop();
}

void ActionRunner::removeAll(Node* target) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->target == target && !entries_[i]->removed) stop(entries_[i]);
  sweep();
}

void ActionRunner::remove(Node* target, Action* action) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->target == target && entries_[i]->action.get() == action && !entries_[i]->removed)
      stop(entries_[i]);
  sweep();
}

// Tags start at -1, so removing by -1 stops the node's untagged actions.
void ActionRunner::removeByTag(Node* target, int tag) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->target == target && entries_[i]->action->tag() == tag && !entries_[i]->removed)
      stop(entries_[i]);
  sweep();
}

// Includes actions still waiting for their first advance, but not those marked and awaiting a
// sweep.
std::size_t ActionRunner::count(const Node* target) const {
  return std::count_if(entries_.begin(), entries_.end(), [&](Entry* e) { return e->target == target && !e->removed; });
}

void ActionRunner::tick(double seconds) {
  {
    // While this lives, sweep() returns at once, so e stays valid even if a call-back removes its
    // entry.
    Busy busy(*this);
    const uint64_t frame = LoopState::frame();
    // Indexed, because call-backs may append to the vector and move its storage.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Entry* e = entries_[i];
      // An action run in frame 7 is passed over by frame 7's tick, even if a call-back of that
      // tick added it, and first advances in frame 8.
      if (e->removed || e->frame >= frame) continue;
      Node* target = e->alive.get();
      if (!target) {
        e->removed = true;
        continue;
      }
      // The entry stays, unstarted or paused, until the node runs again.
      if (!target->running()) continue;
      // A call-back may release the last other reference to the node or the action while step() is
      // still using them.
      Ref<Node> keepTarget(target);
      Ref<Action> keepAction = e->action;
      if (!e->started) {
        e->started = true;
        keepAction->start(target);
      }
      // A natural end does not call stop(), so the caller may run the same action object again.
      if (keepAction->step(seconds)) e->removed = true;
    }
  }
  // Outside the block above, since the sweep does nothing while the tick still counts as busy.
  sweep();
}

// Deletes marked entries unless a tick or another sweep is in progress; that one then picks them
// up.
void ActionRunner::sweep() {
  if (busy_ > 0) return;
  Busy busy(*this);
  // Deleting an entry may release nodes whose destructors remove more; go until none is left.
  for (;;) {
    // Stable, because the tick promises to advance actions in the order they were run.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](Entry* e) { return !e->removed; });
    if (dead == entries_.end()) return;
    // Taken out of the list before deletion, so destructors that search or extend entries_ do not
    // meet a deleted entry.
    std::vector<Entry*> gone(dead, entries_.end());
    entries_.erase(dead, entries_.end());
    for (Entry* e : gone) delete e;
  }
}

// The size is read again on each pass, so actions added by a closure's release are stopped as
// well.
void ActionRunner::clear() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->removed) stop(entries_[i]);
  sweep();  // during a tick, the tick's own sweep deletes them
}

// ---- a node's actions ----

void Node::run(const Ref<Action>& action) {
  if (action) ActionRunner::instance().add(this, action);
}
void Node::stopAllActions() { ActionRunner::instance().removeAll(this); }
void Node::stopActionsOfTree() {
  stopAllActions();
  // A copy: a stopped action's release may change the children.
  auto copy = children_;
  for (auto& c : copy) c->stopActionsOfTree();
}
void Node::stopAction(Action* action) { ActionRunner::instance().remove(this, action); }
void Node::stopActionsByTag(int tag) { ActionRunner::instance().removeByTag(this, tag); }
std::size_t Node::runningActionCount() const { return ActionRunner::instance().count(this); }

}  // namespace engine
