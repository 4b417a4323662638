/*
 * Turns the JSON of a scene file's timeline into the data that Timeline plays. parseTimeline reads
 * the animations first, then hands the track entries to readTrack, which looks up property and
 * ease names in two tables and checks keyframe values by property. A malformed part is logged and
 * left out while the rest is kept. Animations end up sorted by name and keys by frame, as the
 * later searches require.
 */
#include "engine/timeline_data.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

const std::pair<const char*, TrackProperty> kProperties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},     {"rotation", TrackProperty::Rotation},
    {"opacity", TrackProperty::Opacity},   {"visible", TrackProperty::Visible}, {"image", TrackProperty::Image},
    {"z", TrackProperty::Z},               {"anchor", TrackProperty::Anchor},   {"color", TrackProperty::Color},
};

// "step" is not here: readTrack turns it into the hold flag instead of a curve.
const std::pair<const char*, Ease> kEases[] = {
    {"linear", Ease::Linear},
    {"sineIn", Ease::SineIn},        {"sineOut", Ease::SineOut},        {"sineInOut", Ease::SineInOut},
    {"quadIn", Ease::QuadIn},        {"quadOut", Ease::QuadOut},        {"quadInOut", Ease::QuadInOut},
    {"cubicIn", Ease::CubicIn},      {"cubicOut", Ease::CubicOut},      {"cubicInOut", Ease::CubicInOut},
    {"exponentialIn", Ease::ExponentialIn}, {"exponentialOut", Ease::ExponentialOut},
    {"exponentialInOut", Ease::ExponentialInOut},
    {"backIn", Ease::BackIn},        {"backOut", Ease::BackOut},        {"backInOut", Ease::BackInOut},
    {"elasticIn", Ease::ElasticIn},  {"elasticOut", Ease::ElasticOut},  {"elasticInOut", Ease::ElasticInOut},
    {"bounceIn", Ease::BounceIn},    {"bounceOut", Ease::BounceOut},    {"bounceInOut", Ease::BounceInOut},
};

bool readFrame(const json_t* value, int& frame) {
  int number = 0;
  // The limits also keep the difference of two frames from overflowing an int. On failure `frame`
  // is left untouched.
  if (!readInteger(value, number) || number < 0 || number > kMaxTimelineFrame) return false;
  frame = number;
  return true;
}

// The keyframe's value for `property`; false when it has the wrong shape.
bool readValue(TrackProperty property, const json_t* value, Keyframe& key) {
  // The slots match what write() in the player reads: x and y in 0 and 1, single numbers in 0,
  // colour channels in 0 to 2; an image name goes to key.image.
  switch (property) {
    case TrackProperty::Position:
    case TrackProperty::Anchor: {
      Point p;
      if (!readPoint(value, p)) return false;
      key.values[0] = p.x;
      key.values[1] = p.y;
      return true;
    }
    case TrackProperty::Scale: {
      Point s;
      if (!readScale(value, s)) return false;
      key.values[0] = s.x;
      key.values[1] = s.y;
      return true;
    }
    case TrackProperty::Rotation:
      return readNumber(value, key.values[0]);
    case TrackProperty::Opacity: {
      uint8_t opacity = 0;
      if (!readOpacity(value, opacity)) return false;
      key.values[0] = opacity;
      return true;
    }
    case TrackProperty::Visible:
      if (!json_is_boolean(value)) return false;
      key.values[0] = json_is_true(value) ? 1.0f : 0.0f;
      return true;
    case TrackProperty::Image:
      if (!json_is_string(value) || json_string_length(value) == 0) return false;
      key.image = json_string_value(value);
      return true;
    case TrackProperty::Z: {
      int z = 0;
      if (!readInteger(value, z)) return false;
      // Held as a float and cast back to int when written to the node; whole numbers up to
      // 16777216 come through exact.
      key.values[0] = static_cast<float>(z);
      return true;
    }
    case TrackProperty::Color: {
      Color c;
      if (!readColor(value, c)) return false;
      key.values[0] = c.r;
      key.values[1] = c.g;
      key.values[2] = c.b;
      return true;
    }
  }
  return false;
}

void readAnimations(const std::string& file, const json_t* animations, TimelineData& data) {
  if (!animations) return;
  if (!json_is_object(animations)) {
    logLine("timeline " + file + ": \"animations\" should be an object of name: {\"from\", \"to\"}; ignored");
    return;
  }
  const char* name;
  json_t* range;
  json_object_foreach(const_cast<json_t*>(animations), name, range) {
    TimelineAnimation animation{name, 0, 0};
    // Equal ends make a one-frame animation. A reversed range is refused because Timeline::advance
    // divides by to - from + 1, which for 10 to 9 would be 0.
    if (!json_is_object(range) || !readFrame(json_object_get(range, "from"), animation.from) ||
        !readFrame(json_object_get(range, "to"), animation.to) || animation.from > animation.to) {
      logLine("timeline " + file + ": animation \"" + animation.name +
              "\" needs whole frames 0 <= \"from\" <= \"to\"; left out");
      continue;
    }
    data.animations.push_back(std::move(animation));
  }
  // TimelineData::find searches by halves and needs this order.
  std::sort(data.animations.begin(), data.animations.end(),
            [](const TimelineAnimation& a, const TimelineAnimation& b) { return a.name < b.name; });
}

void readTrack(const std::string& file, std::size_t index, const json_t* entry, TimelineData& data) {
  const std::string where = "timeline " + file + ": track " + std::to_string(index);
  if (!json_is_object(entry)) {
    logLine(where + " is not an object; left out");
    return;
  }
  Track track;
  // Without a "node" the path stays empty, which means the attached node itself.
  if (const json_t* node = json_object_get(entry, "node")) {
    if (!json_is_string(node)) {
      logLine(where + ": \"node\" should be a path such as \"girl/arm\"; left out");
      return;
    }
    track.node = json_string_value(node);
  }
  const json_t* property = json_object_get(entry, "property");
  // A missing or non-string property becomes "", which no table entry matches, so the search below
  // rejects it.
  const std::string propertyName = json_is_string(property) ? json_string_value(property) : "";
  auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                            [&](const auto& p) { return propertyName == p.first; });
  if (known == std::end(kProperties)) {
    logLine(where + " (node \"" + track.node + "\"): unknown property \"" + propertyName + "\"; left out");
    return;
  }
  track.property = known->second;
  const json_t* keys = json_object_get(entry, "keys");
  if (!json_is_array(keys)) {
    logLine(where + " (node \"" + track.node + "\"): \"keys\" should be a list; left out");
    return;
  }
  std::size_t k;
  json_t* item;
  json_array_foreach(keys, k, item) {
    Keyframe key;
    // A bad keyframe is dropped alone; the rest of the track stays.
    if (!json_is_object(item) || !readFrame(json_object_get(item, "frame"), key.frame) ||
        !readValue(track.property, json_object_get(item, "value"), key)) {
      logLine(where + " (node \"" + track.node + "\", " + propertyName + "): keyframe " + std::to_string(k) +
              " needs a whole \"frame\" and a \"value\" of the property's shape; left out");
      continue;
    }
    if (const json_t* ease = json_object_get(item, "ease")) {
      const std::string easeName = json_is_string(ease) ? json_string_value(ease) : "";
      auto curve = std::find_if(std::begin(kEases), std::end(kEases), [&](const auto& e) { return easeName == e.first; });
      if (easeName == "step") {
        key.hold = true;
      } else if (curve != std::end(kEases)) {
        key.ease = curve->second;
      } else {
        // The keyframe itself is kept; an ease that is not a string ends up here too, with an
        // empty name.
        logLine(where + ": unknown ease \"" + easeName + "\"; linear used");
      }
    }
    // Counts keyframes beyond the last animation too, so goToFrameAndPlay runs through them.
    data.lastFrame = std::max(data.lastFrame, key.frame);
    track.keys.push_back(std::move(key));
  }
  // The player reads keys.front() without checking, so an empty track must not get in.
  if (track.keys.empty()) return;
  // activeKey needs this order. A stable sort leaves two keys on frame 10 in file order, and the
  // later one is then used.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  data.tracks.push_back(std::move(track));
}

}  // namespace

const TimelineAnimation* TimelineData::find(const std::string& name) const {
  // Finds the first name not less than the one asked for: "run" among "jump" and "walk" lands on
  // "walk", hence the equality check below.
  auto it = std::lower_bound(animations.begin(), animations.end(), name,
                             [](const TimelineAnimation& a, const std::string& n) { return a.name < n; });
  return it != animations.end() && it->name == name ? &*it : nullptr;
}

std::shared_ptr<const TimelineData> parseTimeline(const std::string& file, const json_t* timeline) {
  // Created first so that each way out returns an object; Timeline reads it without a null check.
  auto data = std::make_shared<TimelineData>();
  if (!timeline) return data;
  if (!json_is_object(timeline)) {
    logLine("timeline " + file + ": \"timeline\" should be an object; the timeline is empty");
    return data;
  }
  readAnimations(file, json_object_get(timeline, "animations"), *data);
  for (const auto& animation : data->animations) data->lastFrame = std::max(data->lastFrame, animation.to);
  if (const json_t* tracks = json_object_get(timeline, "tracks")) {
    if (!json_is_array(tracks)) {
      logLine("timeline " + file + ": \"tracks\" should be a list; ignored");
    } else {
      std::size_t index;
      json_t* entry;
      // The index counts left-out entries as well, so a log line gives the entry's place in the
      // file.
      json_array_foreach(tracks, index, entry) readTrack(file, index, entry, *data);
    }
  }
  return data;
}

}  // namespace engine
