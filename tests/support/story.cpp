#include "support/story.h"

#include "app/level_up.h"

namespace tovarin::testing {

namespace {
bool detailMatches(const std::string& expected, const std::string& detail) {
  if (!expected.empty() && expected.back() == '*') return detail.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
  return expected == detail;
}
}  // namespace

bool matches(const Expected& expected, const engine::TraceEvent& event) {
  return expected.kind == event.kind && detailMatches(expected.detail, event.detail);
}

bool matches(const engine::TraceEvent& event, const std::string& pattern) {
  return detailMatches(pattern, event.kind + " " + event.detail);
}

::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<Expected>& expected) {
  std::size_t at = 0;
  for (const Expected& one : expected) {
    while (at < events.size() && !matches(one, events[at])) ++at;
    if (at == events.size())
      return ::testing::AssertionFailure() << "missing, or out of order: " << one.kind << " " << one.detail;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult inOrder(const std::vector<engine::TraceEvent>& events,
                                   const std::vector<std::string>& patterns) {
  std::vector<Expected> all;
  all.reserve(patterns.size());
  for (const std::string& pattern : patterns) {
    const std::size_t space = pattern.find(' ');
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
  for (const auto& child : layer->children())
    if (auto* found = dynamic_cast<LevelUp*>(child.get())) popup = found;
  return popup;
}

}  // namespace tovarin::testing
