// Leaving a level in the middle of what it is doing: nothing the level started (a tool's sound
// script, a hint, the popup) may run on during the fade or speak in the level map; the touch that
// leaves starts nothing more. And a button that has shrunk to nothing is not there to be tapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "support/walkthrough_steps.h"

namespace {

constexpr unsigned kLevels = 10;
// Taps of a walkthrough that start something, after which the player goes home.
constexpr int kCutsPerLevel = 2;
// The measured case: the scissors' sound still played in the map 1.2 s after the tap.
constexpr double kHomeAfter = 1.2;

std::size_t actionsOfTree(const engine::Node* node) {
  if (!node) return 0;
  std::size_t count = node->runningActionCount();
  for (const auto& child : node->children()) count += actionsOfTree(child.get());
  return count;
}

bool leavesTheLevel(const harness::Step& step) {
  return step.kind == harness::Step::Kind::Tap && (step.path == "home" || step.path == "next");
}

// Index (into the walkthrough's steps) of the first `count` taps that do not leave the level.
std::vector<std::size_t> cutPoints(const harness::Walkthrough& walkthrough, int count) {
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < walkthrough.steps.size() && static_cast<int>(cuts.size()) < count; ++i) {
    const harness::Step& step = walkthrough.steps[i];
    if (step.kind == harness::Step::Kind::Tap && !leavesTheLevel(step)) cuts.push_back(i);
  }
  return cuts;
}

// Taps home until the level goes (its gate may be closed for a moment); the mark of the tap that
// left, or none.
bool tapHomeUntilLeaving(harness::GameDriver& driver, std::size_t& leftAt) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    const std::size_t before = driver.mark();
    if (!driver.tap("home")) return false;
    if (driver.sawEvent("scene", "GamePlaySceneSelection", before)) {
      leftAt = before;
      return true;
    }
    driver.advance(0.25);
  }
  return false;
}

TEST(Leaving, NothingOfALevelOutlivesItsHomeButton) {
  harness::GameDriver driver;
  for (unsigned level = 1; level <= kLevels; ++level) {
    const harness::Walkthrough& walkthrough = tovarin::testing::walkthroughOf(level);
    const std::vector<std::size_t> cuts = cutPoints(walkthrough, kCutsPerLevel);
    ASSERT_FALSE(cuts.empty()) << "level " << level;
    for (std::size_t cut : cuts) {
      SCOPED_TRACE("level " + std::to_string(level) + ", home after " + walkthrough.steps[cut].note);
      // The first level from the main menu, the others from the map the last one went to.
      ASSERT_TRUE(level == 1 && cut == cuts.front() ? driver.enterLevel(level)
                                                    : driver.enterScene(game::buildLevelScene(level)));
      std::string message;
      for (std::size_t i = 0; i <= cut; ++i) ASSERT_TRUE(harness::playStep(driver, walkthrough.steps[i], message)) << message;
      driver.advance(kHomeAfter);
      const engine::Ref<engine::Layer> leaving = engine::retained(driver.layer());
      ASSERT_NE(leaving, nullptr);
      std::size_t leftAt = 0;
      ASSERT_TRUE(tapHomeUntilLeaving(driver, leftAt));
      EXPECT_EQ(actionsOfTree(leaving.get()), 0u) << "actions of the level run on during the fade";
      ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 5));
      // The map's own first sounds come seconds after its fade: any sound before is the level's,
      // but for those of the home tap itself (its click, a "not now").
      driver.advance(1.0);
      double leftTime = 0;
      for (const auto& event : driver.eventsSince(leftAt, "scene"))
        if (event.detail == "GamePlaySceneSelection") leftTime = event.time;
      for (const auto& effect : driver.eventsSince(leftAt, "effect"))
        if (effect.time > leftTime) ADD_FAILURE() << "\"" << effect.detail << "\" played in the level map";
    }
  }
}

// As the level-complete popup leaves it: home shrunk to nothing. A tap where it stood stays in
// the level; grown back, the same tap leaves (so the first tap was heard and refused).
TEST(Leaving, AHomeButtonScaledToNothingIsNotThere) {
  harness::GameDriver driver;
  for (unsigned level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(level == 1 ? driver.enterLevel(level) : driver.enterScene(game::buildLevelScene(level)));
    // Past the loading overlay and the exit panel's first seconds.
    driver.advance(7.5);
    engine::Node* home = driver.find("home");
    ASSERT_NE(home, nullptr);
    home->setScale(0);
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::size_t before = driver.mark();
      ASSERT_TRUE(driver.tap("home"));
      EXPECT_FALSE(driver.sawEvent("scene", "GamePlaySceneSelection", before)) << "a home of no size went home";
      driver.advance(0.25);
    }
    ASSERT_EQ(driver.layerClass(), tovarin::testing::walkthroughOf(level).sceneClass);
    home->setScale(1);
    std::size_t leftAt = 0;
    EXPECT_TRUE(tapHomeUntilLeaving(driver, leftAt));
    ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 5));
  }
}

// Home stands over the button whose turn it is: the tap leaves, and leaving spends it, so the
// button under home never hears it (no press, nothing started in a level that is going).
TEST(Leaving, TheTouchThatLeavesGoesNoFurther) {
  struct Case {
    unsigned level;
    const char* step;  // the walkthrough's tap or drag of `button`
    const char* button;
  } cases[] = {
      {6, "the hammer", "btns/btn1"},
      {9, "to the right half", "nextBtn"},
      {10, "the bunting", "musicScene/dButton_0"},
  };
  harness::GameDriver driver;
  ASSERT_TRUE(driver.enterLevel(cases[0].level));
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + c.step);
    if (c.level != cases[0].level) {
      ASSERT_TRUE(driver.enterScene(game::buildLevelScene(c.level)));
    }
    ASSERT_TRUE(tovarin::testing::playUntil(driver, c.level, c.step));
    engine::Node* button = driver.find(c.button);
    engine::Node* home = driver.find("home");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->parent(), nullptr);
    home->setPosition(home->parent()->toNode(driver.centerOf(*button)));
    const std::size_t mark = driver.mark();
    driver.tapAt(driver.centerOf(*button));
    ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 5));
    const auto effects = driver.eventsSince(mark, "effect");
    ASSERT_EQ(effects.size(), 1u) << "more than the click of leaving: " << effects.back().detail;
    EXPECT_EQ(effects[0].detail, "sounds/selection.mp3");
  }
}

}  // namespace
