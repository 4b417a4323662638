/*
 * Plays keyframed tracks on the nodes below an attached node. attachTo turns track paths into weak
 * bindings; play and goToFrameAndPlay then go through start, which writes the full pose and puts a
 * repeating timer on the node. The timer calls advance, which turns seconds into a frame position
 * and hands changed frames to applyPose, where the active keyframe's value, eased or held, is
 * written. Timer ends come back through scheduleDropped, and generation_ tells the current timer
 * from earlier ones.
 */
#include "engine/timeline.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/scene_document.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/timeline_data.h"
#include "engine/trace.h"

namespace engine {

// Lives in the attached node's timer closure; when the scheduler drops that timer (the node's
// clean-up, unscheduleAll, the node's end) it tells the timeline it no longer advances.
struct TimelineSchedule {
  TimelineSchedule(Timeline* owner, unsigned long current) : timeline(owner), generation(current) {}
  TimelineSchedule(const TimelineSchedule&) = delete;
  TimelineSchedule& operator=(const TimelineSchedule&) = delete;
  // Weak because the closure's captures go in no promised order: the timeline may be gone first,
  // and get() then gives null.
  WeakRef<Timeline> timeline;
  unsigned long generation;
  ~TimelineSchedule() {
    if (Timeline* t = timeline.get()) t->scheduleDropped(generation);
  }
};

namespace {
unsigned long nextTimelineSerial = 1;

// Frame counts carry float error (1/30 s * 60 is not exactly 2); this much is still "on" a frame.
constexpr double kFrameSlack = 1e-6;

// Rounds down, but 1.9999999 counts as frame 2 while 1.5 is still frame 1.
int wholeFrame(double position) { return static_cast<int>(std::floor(position + kFrameSlack)); }

// The index of the last keyframe at or before `frame`, or -1 before the first.
int activeKey(const Track& track, int frame) {
  // Needs keys sorted by frame. With keys at 0, 10 and 20, frame 10 gives index 1; of two keys on
  // one frame the later in the list wins.
  auto after = std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                                [](int f, const Keyframe& key) { return f < key.frame; });
  return static_cast<int>(after - track.keys.begin()) - 1;
}

void write(Node& node, TrackProperty property, const float* v, const std::string& image) {
  switch (property) {
    case TrackProperty::Position: node.setPosition(v[0], v[1]); break;
    case TrackProperty::Scale: node.setScale(v[0], v[1]); break;
    case TrackProperty::Rotation: node.setRotation(v[0]); break;
    // Clamped before the cast: curves such as backOut run past their end value, and 260 would wrap
    // to 4 in a byte.
    case TrackProperty::Opacity: node.setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v[0], 0.0f, 255.0f)))); break;
    case TrackProperty::Visible: node.setVisible(v[0] != 0); break;
    case TrackProperty::Z: node.setZOrder(static_cast<int>(v[0])); break;
    case TrackProperty::Anchor: node.setAnchor({v[0], v[1]}); break;
    case TrackProperty::Color: {
      auto channel = [](float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f))); };
      node.setColor({channel(v[0]), channel(v[1]), channel(v[2])});
      break;
    }
    case TrackProperty::Image:
      if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (sprite->imageName() != image) sprite->setImage(image);
      } else if (auto* button = dynamic_cast<Button*>(&node)) {
        if (button->normalImageName() != image) button->setNormalImage(image);
      }
      break;
  }
}

// Writes the track's value at `frame`, `key` being activeKey(track, frame).
void writeAt(Node& node, const Track& track, int key, int frame) {
  // The first key exists because readTrack drops tracks without keys.
  if (key < 0) {
    write(node, track.property, track.keys.front().values, track.keys.front().image);
    return;
  }
  const Keyframe& from = track.keys[key];
  // False on the keyframe's own frame and after the last one, so those frames get the stored value
  // with no curve applied.
  const bool between = key + 1 < static_cast<int>(track.keys.size()) && frame > from.frame;
  if (!between || from.hold || holdsBetweenKeys(track.property)) {
    write(node, track.property, from.values, from.image);
    return;
  }
  const Keyframe& to = track.keys[key + 1];
  // From 10 to 20, frame 15 gives 0.5. The divisor cannot be zero: activeKey chose the last key
  // not after this frame, so the next lies beyond it.
  const double t = static_cast<double>(frame - from.frame) / (to.frame - from.frame);
  const double eased = easeValue(from.ease, t);
  float values[3];
  for (int i = 0; i < 3; ++i) values[i] = static_cast<float>(from.values[i] + (to.values[i] - from.values[i]) * eased);
  write(node, track.property, values, from.image);
}

}  // namespace

Timeline::Timeline() : key_("timeline:" + std::to_string(nextTimelineSerial++)) {}

// Not scheduled any more by the time it goes: the node's timer holds a reference.
Timeline::~Timeline() = default;

Ref<Timeline> Timeline::load(const std::string& file) {
  SceneDocumentError error;
  JsonDocument document = readSceneDocument(file, error);
  if (!document) {
    reportMissing("timeline " + file);
    return nullptr;
  }
  Ref<Timeline> timeline = make<Timeline>();
  if (!timeline) return nullptr;
  timeline->file_ = file;
  timeline->data_ = parseTimeline(file, json_object_get(document.get(), "timeline"));
  return timeline;
}

bool Timeline::attachTo(Node* node) {
  if (!node) {
    logLine("timeline " + file_ + ": attached to no node; ignored");
    return false;
  }
  // Must come before attached_ changes, since the timer is looked up on the node still attached.
  unschedule();
  playing_ = false;
  paused_ = false;
  animation_.clear();
  attached_ = WeakRef<Node>(node);
  bindings_.clear();
  std::set<std::string> reported;
  for (std::size_t i = 0; i < data_->tracks.size(); ++i) {
    const std::string& path = data_->tracks[i].node;
    Node* target = node->findPath(path);
    if (!target) {
      if (reported.insert(path).second)
        logLine("timeline " + file_ + ": no node \"" + path + "\" under \"" + node->name() + "\"; its tracks are skipped");
      continue;
    }
    bindings_.push_back({i, WeakRef<Node>(target), -2});
  }
  return true;
}

bool Timeline::has(const std::string& animation) const { return data_->find(animation) != nullptr; }

double Timeline::duration(const std::string& animation) const {
  const TimelineAnimation* found = data_->find(animation);
  // A single-frame animation also gives 0; has() tells it from an absent one.
  return found ? static_cast<double>(found->to - found->from) / kFramesPerSecond : 0.0;
}

std::vector<std::string> Timeline::animationNames() const {
  std::vector<std::string> names;
  for (const auto& animation : data_->animations) names.push_back(animation.name);
  return names;
}

int Timeline::lastFrame() const { return data_->lastFrame; }

bool Timeline::play(const std::string& animation, bool loop) {
  const TimelineAnimation* found = data_->find(animation);
  if (!found) {
    reportMissing("animation " + file_ + ":" + animation);
    return false;
  }
  Node* node = attached_.get();
  if (!node) {
    logLine("timeline " + file_ + ": \"" + animation + "\" played before it was attached to a node (or after the node went)");
    return false;
  }
  Trace::record("anim", node->name() + " " + animation);
  return start(found->from, found->to, loop, found->from, animation);
}

bool Timeline::goToFrameAndPlay(int frame, bool loop) {
  // The empty name keeps this run from reaching the finished callback. The max keeps the clamp's
  // bounds in order, which std::clamp requires.
  return start(0, data_->lastFrame, loop, std::clamp(frame, 0, std::max(0, data_->lastFrame)), "");
}

bool Timeline::start(int from, int to, bool loop, int frame, const std::string& animation) {
  if (!attached_.get()) {
    logLine("timeline " + file_ + ": played before it was attached to a node (or after the node went)");
    return false;
  }
  animation_ = animation;
  from_ = from;
  to_ = to;
  loop_ = loop;
  position_ = frame;
  frame_ = frame;
  paused_ = false;
  playing_ = true;
  applyPose(frame, true);
  schedule();
  return true;
}

void Timeline::goToFrameAndPause(int frame) {
  if (!attached_.get()) {
    logLine("timeline " + file_ + ": went to a frame before it was attached to a node (or after the node went)");
    return;
  }
  unschedule();
  playing_ = false;
  paused_ = false;  // nothing to resume
  animation_.clear();
  // No upper bound is needed: past its last keyframe a track holds that keyframe's value.
  frame_ = std::max(0, frame);
  position_ = frame_;
  applyPose(frame_, true);
}

void Timeline::pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  // Without the timer the node no longer keeps the timeline alive, so a caller that means to
  // resume must hold a reference.
  unschedule();
}

void Timeline::resume() {
  if (!paused_ || !attached_.get()) return;
  paused_ = false;
  playing_ = true;
  schedule();
}

void Timeline::advance(double seconds) {
  if (!playing_) return;
  if (!attached_.get()) {
    playing_ = false;
    return;
  }
  position_ += seconds * kFramesPerSecond;
  int frame = wholeFrame(position_);
  bool wrapped = false;
  if (frame > to_) {
    if (loop_) {
      // With from_ 10 and to_ 19 the span is 10, so position 21.25 becomes 11.25. The remainder
      // covers ticks that pass several rounds; keeping the fraction prevents drift.
      const int span = to_ - from_ + 1;
      const double fraction = position_ - frame;
      frame = from_ + (frame - from_) % span;
      position_ = frame + fraction;
      wrapped = true;
    } else {
      frame = to_;
      position_ = to_;
    }
  }
  // A tick shorter than a frame may change nothing; wrapped catches a round that lands on the
  // frame already shown, as in a one-frame loop.
  if (frame != frame_ || wrapped) {
    frame_ = frame;
    applyPose(frame, wrapped);  // each round of a loop starts from the whole pose again
  }
  if (!loop_ && frame_ >= to_) {
    // Both steps come before the callback: if it starts another animation, doing them afterwards
    // would stop that one.
    playing_ = false;
    unschedule();
    if (finished_ && !animation_.empty()) {
      auto callback = finished_;  // it may replace itself or play the next animation
      callback(animation_);
    }
  }
}

void Timeline::applyPose(int frame, bool whole) {
  for (Binding& binding : bindings_) {
    Node* node = binding.node.get();
    if (!node) continue;
    const Track& track = data_->tracks[binding.track];
    const int key = activeKey(track, frame);
    const bool easing = key >= 0 && key + 1 < static_cast<int>(track.keys.size()) && frame > track.keys[key].frame &&
                        !track.keys[key].hold && !holdsBetweenKeys(track.property);
    // With a held key at 0 and the next at 30, frames 1 to 29 leave the node alone and frame 30
    // writes, because the key changes.
    if (!whole && key == binding.lastKey && !easing) continue;
    binding.lastKey = key;
    writeAt(*node, track, key, frame);
  }
}

void Timeline::schedule() {
  Node* node = attached_.get();
  if (!node) return;
  // Copies of the closure share one guard, which reports once, when the last copy goes. Raising
  // the generation first makes an older timer's end no longer match.
  auto guard = std::make_shared<TimelineSchedule>(this, ++generation_);
  Ref<Timeline> self(this);
  node->scheduleRepeating(key_, 0, [self, guard](double seconds) { self->advance(seconds); });
}

void Timeline::unschedule() {
  ++generation_;  // the dropped timer's end is not news
  if (Node* node = attached_.get()) node->unschedule(key_);
}

void Timeline::scheduleDropped(unsigned long generation) {
  // Matches when the node dropped the running timer by itself; unschedule has already raised the
  // number. paused_ stays false, so resume() does not restart it.
  if (generation == generation_) playing_ = false;
}

}  // namespace engine
