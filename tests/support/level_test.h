#pragma once
// What the tests of one level share: a driver, the level's nodes by path and where they stand,
// its walkthrough played up to a named step, and what the level itself did.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "harness/game_driver.h"

namespace tovarin::testing {

// The centre of the node at `path` on the screen; a point off the screen, and a test failure,
// when there is none.
engine::Point centre(const harness::GameDriver& driver, const std::string& path);

// The effects and animations since `since`, each as "kind detail", but for the animations of
// the nodes named in `idle` (loops that play all the time and say nothing, such as "boy").
std::vector<std::string> levelEvents(const harness::GameDriver& driver, std::size_t since,
                                     const std::vector<std::string>& idle = {});

// How many "savePhoto" calls went to the platform since `since`.
int savePhotos(const harness::GameDriver& driver, std::size_t since);

// Taps the node at `path`; a test failure when there is none.
void tapNode(harness::GameDriver& driver, const std::string& path);

// A fixture for the tests of `level`; it enters no scene itself.
class LevelTest : public ::testing::Test {
 protected:
  explicit LevelTest(unsigned level, std::vector<std::string> idle = {}) : level_(level), idle_(std::move(idle)) {}

  engine::Node* node(const std::string& path) const { return driver.find(path); }
  engine::Point centre(const std::string& path) const { return testing::centre(driver, path); }
  void tap(const std::string& path) { tapNode(driver, path); }
  // Plays the level's walkthrough on `on` up to (not including) the step with this note.
  ::testing::AssertionResult playUntil(harness::GameDriver& on, const std::string& note) const;
  std::vector<std::string> levelEvents(const harness::GameDriver& on, std::size_t since) const {
    return testing::levelEvents(on, since, idle_);
  }
  int savePhotos(std::size_t since) const { return testing::savePhotos(driver, since); }
  // Every look-up since `entered` (0 unless the fixture sets it) found what it looked for; a test
  // failure names each that did not.
  void noMissingSinceEntry() const;

  harness::GameDriver driver;
  std::size_t entered = 0;  // a fixture may set it as it enters the level

 private:
  unsigned level_;
  std::vector<std::string> idle_;
};

}  // namespace tovarin::testing
