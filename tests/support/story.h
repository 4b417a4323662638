#pragma once
// What level tests read a level's story with: trace events matched against expectations, the
// in-order check, and the level-complete popup. Walkthrough steps are in walkthrough_steps.h.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "harness/game_driver.h"

class LevelUp;

namespace tovarin::testing {

// The message a level sends the platform to save a photo.
inline constexpr const char* kSavePhotoMessage = "{\"calling_method_name\":\"savePhoto\"}";

// One expected trace event; a detail ending in '*' matches any ending (a random pick).
struct Expected {
  std::string kind;
  std::string detail;
};
bool matches(const Expected& expected, const engine::TraceEvent& event);
// The same for a "kind detail" pattern.
bool matches(const engine::TraceEvent& event, const std::string& pattern);

// Whether `expected` occur in `events` in this order (other events may come between); a failure
// names the first one that is missing or out of order.
::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<Expected>& expected);
::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<std::string>& patterns);
::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<std::pair<std::string, std::string>>& expected);

// What the player notices from the mark `since` up to the mark `until`: every effect, capture and
// scene change, the "savePhoto" calls, and the animations but for the loops named in `idle`
// (such as "fanoos move").
std::vector<engine::TraceEvent> storySince(const harness::GameDriver& driver, std::size_t since,
                                           const std::vector<std::string>& idle,
                                           std::size_t until = static_cast<std::size_t>(-1));

// Whether `seen` is `expected`, one for one and in order (no event between); a failure names
// every place where they differ.
::testing::AssertionResult sameStory(const std::vector<engine::TraceEvent>& seen,
                                     const std::vector<Expected>& expected);

// The level-complete popup among the children of `layer` (the last one when there are more),
// or null.
LevelUp* popupOf(const engine::Node* layer);
LevelUp* popupOf(const harness::GameDriver& driver);

// What the player sees of nodes that have no name of their own, found in the running scene:
// the first sprite drawing `image` (the photo frame, "frame.png"), the particle emitter of
// `file` (a level's finger sparkle), the sound button and its menu.
engine::Sprite* spriteShowing(const harness::GameDriver& driver, const std::string& image);
engine::ParticleEmitter* emitterOf(const harness::GameDriver& driver, const std::string& file);
engine::ImageMenuItem* soundButton(const harness::GameDriver& driver);
engine::Menu* soundMenu(const harness::GameDriver& driver);

// How many events of `kind` with `detail` happened since `mark` ('*' ending as for matches).
int countSince(const harness::GameDriver& driver, std::size_t mark, const std::string& kind,
               const std::string& detail);
// How many times dress-up switched its characters (the swap, either way) since `mark`.
int dressUpSwitches(const harness::GameDriver& driver, std::size_t mark);
// Whether a node at `path` exists and is visible, itself and every parent.
bool shown(const harness::GameDriver& driver, const std::string& path);

}  // namespace tovarin::testing
