#pragma once
// The parsed "timeline" of a scene file: animations and keyframed tracks. Internal to
// timeline.cpp (and its tests); game code uses Timeline.
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/scene_document.h"

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Image, Z, Anchor, Color };

// Properties that jump from keyframe to keyframe, whatever the keyframe's curve.
inline bool holdsBetweenKeys(TrackProperty property) {
  return property == TrackProperty::Visible || property == TrackProperty::Image || property == TrackProperty::Z;
}

struct Keyframe {
  int frame = 0;
  Ease ease = Ease::Linear;  // the curve from this keyframe to the next
  bool hold = false;         // "step": keep this value until the next keyframe
  float values[3] = {0, 0, 0};  // x, y / one number / r, g, b; visible is 0 or 1
  std::string image;
};

struct Track {
  std::string node;  // path below the attached node
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // sorted by frame, never empty
};

struct TimelineAnimation {
  std::string name;
  int from = 0;
  int to = 0;
};

struct TimelineData {
  std::vector<TimelineAnimation> animations;  // sorted by name
  std::vector<Track> tracks;
  int lastFrame = 0;
  const TimelineAnimation* find(const std::string& name) const;
};

// Frames beyond this are refused (an hour and a half at 60 a second).
constexpr int kMaxTimelineFrame = 324000;

// Reads a file's "timeline" member (null: no timeline, an empty one). Bad animations, tracks
// and keyframes are logged and left out.
std::shared_ptr<const TimelineData> parseTimeline(const std::string& file, const json_t* timeline);

}  // namespace engine
