#pragma once
// A level played on as a player plays it, stage by stage: wait until the stage opens (on the
// frame its tool becomes live), then close it as the player would.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness/game_driver.h"
#include "support/level_test.h"
#include "support/story.h"

namespace tovarin::testing {

// How the player sees a stage open: an event (its hint animation, a reaction), or, when `shows`
// names one, a node shown (a pointing hand).
struct Opening {
  Opening(Expected seen) : event(std::move(seen)) {}  // an event is the usual opening
  Opening(Expected seen, std::string shown) : event(std::move(seen)), shows(std::move(shown)) {}
  Expected event;
  std::string shows;
};

struct PathStep {
  std::string stage;
  Opening opened;
  std::function<void(harness::GameDriver&)> close;
};

// A fixture for a level whose tests follow the player along `path` (which outlives it).
class PlayerPathTest : public LevelTest {
 protected:
  PlayerPathTest(unsigned level, const std::vector<PathStep>& path) : LevelTest(level), path_(path) {}

  // Whether an event matching `expected` happened since `mark`.
  bool sawSince(std::size_t mark, const Expected& expected) const;
  bool opened(const Opening& opening, std::size_t since) const;
  // Waits until the stage the player is at has opened.
  bool waitForOpen(double seconds = 15);
  // The player closed the stage they are at themselves, after `mark`.
  void closedAfter(std::size_t mark);
  // Plays on as the player would, from the stage the player is at, until `stage` opens.
  void reach(const std::string& stage);

 private:
  const std::vector<PathStep>& path_;
  std::size_t at_ = 0;     // the player's stage in the path
  std::size_t since_ = 0;  // its opening is awaited from this mark on
};

}  // namespace tovarin::testing
