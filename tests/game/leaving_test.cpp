// Leaving a level in the middle of what it is doing: nothing the level started (a tool's sound
// script, a hint, the popup) may run on during the fade or speak in the level map; the touch that
// leaves starts nothing more. Home and next of every level, at the moments a player presses them,
// click, stop the level and lead on. And a button that has shrunk to nothing is not there to be
// tapped.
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

// Home and next at the moments a player presses them, in every level: the tap is heard as the
// level's click alone (in make-up and dress-up the gate it closed says "not now" to the same
// touch too), whatever the level had playing stops, none of its actions runs on, and the scene the
// button leads to comes; after home, the map is quiet for its first seconds.
TEST(Leaving, HomeAndNextClickStopTheLevelAndLeadOn) {
  struct Case {
    unsigned level;
    const char* button;
    const char* before;  // the walkthrough is played up to this step; "" : just past the loading card
    double then = -1;    // when not negative, that step is played too, and this long waited
  } cases[] = {
      {1, "next", ""},
      {1, "next", "answer him"},
      {1, "next", "put item_1 into basket 1"},
      {1, "next", "put item2 into basket 2"},
      {1, "home", "put item_2 into basket 1"},
      {2, "home", ""},
      {2, "next", ""},
      {3, "home", ""},
      {3, "next", ""},
      {4, "home", ""},
      {4, "next", ""},
      {5, "home", "shaving foam", 1.0},  // in the middle of the foam's script
      {5, "next", "shaving foam", 1.0},
      {6, "next", "the hammer"},
      {6, "home", "the screws onto their place"},
      {6, "next", "painting done"},
      {6, "home", "the girl gets in"},
      {7, "next", "the first kernels off the cob"},
      {7, "home", "start the popcorn machine"},
      {7, "next", "seat 1"},
      {7, "home", "pay the first note"},
      {8, "home", ""},
      {8, "next", "sew the patch on", 2.0},  // while the level-complete popup waits to come
      {9, "home", ""},
      {9, "next", ""},
      {10, "home", "the speakers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + c.button + " at '" + c.before + "'");
    harness::GameDriver driver;
    ASSERT_TRUE(driver.enterLevel(c.level));
    const harness::Walkthrough& walkthrough = tovarin::testing::walkthroughOf(c.level);
    if (*c.before) {
      ASSERT_TRUE(tovarin::testing::playUntil(driver, walkthrough, c.before));
    } else {
      driver.advance(7.5);
    }
    if (c.then >= 0) {
      std::string message;
      for (const harness::Step& step : walkthrough.steps) {
        if (step.note != c.before) continue;
        ASSERT_TRUE(harness::playStep(driver, step, message)) << message;
      }
      driver.advance(c.then);
    }
    const engine::Ref<engine::Layer> leaving = engine::retained(driver.layer());
    const std::size_t playing = driver.audio()->effects.size();
    ASSERT_GT(playing, 0u) << "the level has played nothing yet";
    const std::size_t mark = driver.mark();
    ASSERT_TRUE(driver.tap(c.button));
    EXPECT_EQ(actionsOfTree(leaving.get()), 0u) << "actions of the level run on during the fade";
    const std::string arrives = std::string(c.button) == "home"
                                    ? "GamePlaySceneSelection"
                                    : tovarin::testing::walkthroughOf(c.level + 1).sceneClass;
    ASSERT_TRUE(driver.waitForScene(arrives, 5));
    for (std::size_t i = 0; i < playing; ++i)
      EXPECT_TRUE(driver.audio()->effects[i].stopped) << driver.audio()->effects[i].path << " plays on";
    // Until the fade to the next scene begins; after home, for the map's first seconds too.
    double until = 0;
    for (const auto& event : driver.eventsSince(mark, "scene"))
      if (event.detail == arrives) until = event.time;
    if (std::string(c.button) == "home") {
      driver.advance(3);
      until = driver.time();
    }
    std::vector<std::string> heard;
    for (const auto& effect : driver.eventsSince(mark, "effect"))
      if (effect.time <= until) heard.push_back(effect.detail);
    const std::vector<std::string> click = c.level == 3 || c.level == 4
                                               ? std::vector<std::string>{"selection.mp3", "wrong_tap1.mp3"}
                                               : std::vector<std::string>{"sounds/selection.mp3"};
    EXPECT_EQ(heard, click);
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
  harness::GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  for (const tovarin::testing::ButtonsTurn& turn : tovarin::testing::buttonsTurns()) {
    SCOPED_TRACE("level " + std::to_string(turn.level) + ", " + turn.step);
    engine::Node* button = tovarin::testing::playToTurn(driver, turn);
    ASSERT_NE(button, nullptr);
    engine::Node* home = driver.find("home");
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
