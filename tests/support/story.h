#pragma once
// What level tests read a level's story with: trace events matched against expectations, the
// in-order check, and the level-complete popup. Walkthrough steps are in walkthrough_steps.h.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine/trace.h"

class LevelUp;

namespace tovarin::testing {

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

// The level-complete popup among the children of `layer` (the last one when there are more),
// or null.
LevelUp* popupOf(const engine::Node* layer);

}  // namespace tovarin::testing
