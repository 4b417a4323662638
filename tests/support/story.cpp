#include "support/story.h"

#include <algorithm>
#include <functional>

#include "app/level_up.h"
#include "toolkit/music.h"

namespace tovarin::testing {

namespace {
bool detailMatches(const std::string& expected, const std::string& detail) {
  // Drops the star and compares the start only: "photo*" accepts "photo" and "photo3", and "*"
  // accepts anything. A star elsewhere is an ordinary character.
  if (!expected.empty() && expected.back() == '*') return detail.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
  return expected == detail;
}
}  // namespace

bool matches(const Expected& expected, const engine::TraceEvent& event) {
  return expected.kind == event.kind && detailMatches(expected.detail, event.detail);
}

bool matches(const engine::TraceEvent& event, const std::string& pattern) {
  // Joined into one string, so a star may end the kind as well: "ta*" accepts any event whose kind
  // starts with "ta". The space is present even when the detail is empty.
  return detailMatches(pattern, event.kind + " " + event.detail);
}

::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<Expected>& expected) {
  std::size_t at = 0;
  // Takes the earliest match each time, which leaves the most events for the rest. Expecting A, A
  // in the events A, B, A matches the first and third.
  for (const Expected& one : expected) {
    while (at < events.size() && !matches(one, events[at])) ++at;
    if (at == events.size())
      return ::testing::AssertionFailure() << "missing, or out of order: " << one.kind << " " << one.detail;
    // Steps past the matched event, so one event cannot satisfy two expectations.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

std::vector<engine::TraceEvent> storySince(const harness::GameDriver& driver, std::size_t since,
                                           const std::vector<std::string>& idle, std::size_t until) {
  std::vector<engine::TraceEvent> kept;
  const auto events = driver.eventsSince(since);
  for (std::size_t i = 0; i < events.size() && since + i < until; ++i) {
    const engine::TraceEvent& e = events[i];
    const bool loop = e.kind == "anim" && std::find(idle.begin(), idle.end(), e.detail) != idle.end();
    const bool ours = e.kind == "effect" || e.kind == "capture" || e.kind == "scene" || (e.kind == "anim" && !loop) ||
                      (e.kind == "message" && e.detail == kSavePhotoMessage);
    if (ours) kept.push_back(e);
  }
  return kept;
}

::testing::AssertionResult sameStory(const std::vector<engine::TraceEvent>& seen,
                                     const std::vector<Expected>& expected) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool same = true;
  for (std::size_t i = 0; i < std::max(seen.size(), expected.size()); ++i) {
    if (i < seen.size() && i < expected.size() && matches(expected[i], seen[i])) continue;
    if (same) result = ::testing::AssertionFailure();
    same = false;
    result << "\n" << i << ": expected ";
    if (i < expected.size()) {
      result << expected[i].kind << " " << expected[i].detail;
    } else {
      result << "the end";
    }
    result << ", saw ";
    if (i < seen.size()) {
      result << seen[i].kind << " " << seen[i].detail;
    } else {
      result << "nothing";
    }
  }
  return result;
}

::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<std::string>& patterns) {
  std::vector<Expected> all;
  all.reserve(patterns.size());
  for (const std::string& pattern : patterns) {
    const std::size_t space = pattern.find(' ');
    // Splits at the first space only: "play a b" becomes kind "play" and detail "a b". Without a
    // space the whole pattern is the kind and the detail must be empty.
    all.push_back({pattern.substr(0, space), space == std::string::npos ? "" : pattern.substr(space + 1)});
  }
  return inOrder(events, all);
}

::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<std::pair<std::string, std::string>>& expected) {
  std::vector<Expected> all;
  all.reserve(expected.size());
  for (const auto& [kind, detail] : expected) all.push_back({kind, detail});
  return inOrder(events, all);
}

LevelUp* popupOf(const engine::Node* layer) {
  LevelUp* popup = nullptr;
  if (!layer) return nullptr;
  // Looks at direct children only and does not stop at a match, so a later popup replaces an
  // earlier one.
  for (const auto& child : layer->children())
    if (auto* found = dynamic_cast<LevelUp*>(child.get())) popup = found;
  return popup;
}

LevelUp* popupOf(const harness::GameDriver& driver) { return popupOf(driver.layer()); }

namespace {
// Depth first, testing a node before its children and the children in order. The starting node
// itself can be the result.
engine::Node* firstBelow(engine::Node* node, const std::function<bool(engine::Node&)>& wanted) {
  if (!node) return nullptr;
  if (wanted(*node)) return node;
  for (const auto& child : node->children())
    if (engine::Node* found = firstBelow(child.get(), wanted)) return found;
  return nullptr;
}
}  // namespace

engine::Sprite* spriteShowing(const harness::GameDriver& driver, const std::string& image) {
  // The static_cast relies on the predicate accepting nothing but sprites; a null result stays
  // null.
  return static_cast<engine::Sprite*>(firstBelow(driver.scene(), [&](engine::Node& node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    return sprite && sprite->imageName() == image;
  }));
}

engine::ParticleEmitter* emitterOf(const harness::GameDriver& driver, const std::string& file) {
  return static_cast<engine::ParticleEmitter*>(firstBelow(driver.scene(), [&](engine::Node& node) {
    auto* emitter = dynamic_cast<engine::ParticleEmitter*>(&node);
    return emitter && emitter->file() == file;
  }));
}

// The sound button is the scene's own (Music), which the scene's layer keeps.
engine::ImageMenuItem* soundButton(const harness::GameDriver& driver) {
  // The cast also gives null when there is no layer or it is not a Music, so both cases end in a
  // null result.
  auto* music = dynamic_cast<Music*>(driver.layer());
  return music ? music->soundItem() : nullptr;
}

engine::Menu* soundMenu(const harness::GameDriver& driver) {
  auto* music = dynamic_cast<Music*>(driver.layer());
  return music ? music->soundMenu() : nullptr;
}

int countSince(const harness::GameDriver& driver, std::size_t mark, const std::string& kind,
               const std::string& detail) {
  int count = 0;
  for (const auto& e : driver.eventsSince(mark, kind)) count += matches({kind, detail}, e) ? 1 : 0;
  return count;
}

int dressUpSwitches(const harness::GameDriver& driver, std::size_t mark) {
  return countSince(driver, mark, "anim", "dressUp_chars Gout_Bin") +
         countSince(driver, mark, "anim", "dressUp_chars Bout_Gin");
}

bool shown(const harness::GameDriver& driver, const std::string& path) {
  engine::Node* node = driver.find(path);
  if (!node) return false;
  // Climbs from the node to the root, since one hidden ancestor is enough to hide it.
  for (engine::Node* at = node; at; at = at->parent())
    if (!at->visible()) return false;
  return true;
}

}  // namespace tovarin::testing
