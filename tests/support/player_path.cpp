#include "support/player_path.h"

namespace tovarin::testing {

bool PlayerPathTest::sawSince(std::size_t mark, const Expected& expected) const {
  for (const auto& e : driver.eventsSince(mark))
    if (matches(expected, e)) return true;
  return false;
}

bool PlayerPathTest::opened(const Opening& opening, std::size_t since) const {
  if (!opening.shows.empty()) return node(opening.shows) && node(opening.shows)->visible();
  return sawSince(since, opening.event);
}

bool PlayerPathTest::waitForOpen(double seconds) {
  if (at_ >= path_.size()) {
    ADD_FAILURE() << "the player is past the last stage";
    return false;
  }
  return driver.advanceUntil([&] { return opened(path_[at_].opened, since_); }, seconds);
}

void PlayerPathTest::closedAfter(std::size_t mark) {
  since_ = mark;
  ++at_;
}

void PlayerPathTest::reach(const std::string& stage) {
  for (; at_ < path_.size(); ++at_) {
    ASSERT_TRUE(waitForOpen()) << path_[at_].stage << " never opened";
    if (path_[at_].stage == stage) return;
    since_ = driver.mark();
    path_[at_].close(driver);
  }
  FAIL() << "the stage never opened";
}

}  // namespace tovarin::testing
