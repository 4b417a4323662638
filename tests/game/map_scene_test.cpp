// The level map: buttons armed after the zoom, one level per visit, the hand once per launch,
// home during the show.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "menu_support.h"

namespace {

using harness::GameDriver;
using namespace menu_test;

// Taps at 0.5, 2.5 and 2.9 s must leave no trace; a tap just after three seconds must start the
// level.
TEST(LevelMap, ButtonsAreDeadForTheFirstThreeSeconds) {
  GameDriver driver;
  // enterMap returns once the fade is over, so the three seconds count from there; kMapArmsAfter
  // adds the 0.5 s fade and so is 3.5.
  ASSERT_TRUE(enterMap(driver));
  const double entered = driver.time();
  const std::size_t mark = driver.mark();
  // Still dead a few frames before the three seconds are up.
  for (double at : {0.5, 2.5, 3.0 - 3 * kFrame}) {
    driver.advanceUntil([&] { return driver.time() >= entered + at; }, 3);
    // The tap succeeds on a dead button too, so only the trace checked after the loop shows that
    // nothing happened.
    ASSERT_TRUE(driver.tap("Button_1"));
  }
  EXPECT_EQ(driver.layerClass(), "GamePlaySceneSelection");
  EXPECT_TRUE(driver.eventsSince(mark, "scene").empty()) << "a dead button started a level";
  EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/ex_0.mp3"), 0);

  // Armed at three seconds.
  driver.advanceUntil([&] { return driver.time() >= entered + 3.0 + kFrame && gateOpen(); }, 1);
  const std::size_t armed = driver.mark();
  ASSERT_TRUE(driver.tap("Button_1"));
  const double answered = timeOf(driver, armed, "effect", "sounds/ex_0.mp3");
  // timeOf gives -1 when the sound never played, so this has to stop the test before the time is
  // compared.
  ASSERT_GE(answered, 0) << "the button is not armed at three seconds";
  EXPECT_NEAR(answered - entered, 3.0, 3 * kFrame);
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneCollection", 2));
}

TEST(LevelMap, EachButtonStartsItsLevel) {
  const struct {
    int level;
    const char* scene;
  } cases[] = {{1, "GamePlaySceneCollection"}, {5, "GamePlaySceneBoySpa"}, {10, "GamePlaySceneMusicStage"}};
  for (const auto& c : cases) {
    // A fresh driver for each case, because a tap leaves the map for the level.
    GameDriver driver;
    ASSERT_TRUE(enterMap(driver));
    ASSERT_TRUE(mapReady(driver));
    const std::size_t mark = driver.mark();
    const double touched = driver.time();
    ASSERT_TRUE(driver.tap("Button_" + std::to_string(c.level)));
    const auto effects = driver.eventsSince(mark, "effect");
    // Read right after the tap, so both sounds must start with the touch, not with the scene
    // change. A wrong count stops here, before the indexing below.
    ASSERT_EQ(effects.size(), 2u) << c.level;
    EXPECT_EQ(effects[0].detail, "sounds/selection.mp3");
    EXPECT_EQ(effects[1].detail, "sounds/ex_0.mp3");
    ASSERT_TRUE(driver.waitForScene(c.scene, 2)) << c.level;
    // 0.2 s, then the 0.5 s fade.
    EXPECT_NEAR(timeOf(driver, mark, "scene", c.scene) - touched, 0.2, 1.5 * kFrame) << c.level;
  }
}

TEST(LevelMap, TwoButtonsTouchedAlmostTogetherStartOnlyTheFirst) {
  GameDriver driver;
  ASSERT_TRUE(enterMap(driver));
  ASSERT_TRUE(mapReady(driver));
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("Button_3"));
  ASSERT_TRUE(driver.tap("Button_7"));
  // Home is refused as well once a level has been chosen: the single scene event below must be
  // Button_3's.
  ASSERT_TRUE(driver.tap("home"));
  ASSERT_TRUE(driver.waitForScene("GamePlaySceneMakeUp", 2));
  EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/ex_0.mp3"), 1);
  const auto scenes = driver.eventsSince(mark, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].detail, "GamePlaySceneMakeUp");
}

TEST(LevelMap, TheHandShowsOnTheFirstVisitOfALaunchOnly) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  ASSERT_TRUE(driver.tap("playBtn"));
  ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
  engine::Node* hand = driver.find("hand");
  ASSERT_TRUE(hand);
  EXPECT_FALSE(hand->visible());
  // 1 s after the map was entered, that is 0.5 s after its fade.
  EXPECT_TRUE(driver.advanceUntil([&] { return hand->visible(); }, 0.5 + 2 * kFrame));
  driver.advance(2);
  EXPECT_TRUE(hand->visible());

  // The same driver goes on, so this second visit belongs to the same launch.
  ASSERT_TRUE(driver.tap("home"));
  ASSERT_TRUE(reachMenu(driver));
  ASSERT_TRUE(driver.tap("playBtn"));
  ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
  // Looked up again, since the earlier pointer belongs to the map that was left.
  hand = driver.find("hand");
  ASSERT_TRUE(hand);
  // Four seconds is well past the roughly 0.5 s the hand needed on the first visit.
  EXPECT_FALSE(driver.advanceUntil([&] { return hand->visible(); }, 4));
}

TEST(LevelMap, HomeDuringTheShowGoesBackToTheMenuAndTheShowEndsWithTheMap) {
  GameDriver driver;
  ASSERT_TRUE(enterMap(driver));
  // By the show's waits, ship1 starts about 9.9 s in and level_4 follows near 13.7 s, so home
  // interrupts a running show with steps still due.
  driver.advance(10);
  std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("home"));
  EXPECT_TRUE(driver.sawEvent("effect", "sounds/selection.mp3", mark));
  ASSERT_TRUE(driver.waitForScene("MainMenu", 2));
  // Marked anew once the menu is up, so steps played while the map was leaving don't count.
  mark = driver.mark();
  driver.advance(20);
  // rfind from position 0 matches only a prefix, so the menu's own animations may go on playing.
  for (const auto& e : driver.eventsSince(mark, "anim"))
    EXPECT_TRUE(e.detail.rfind("selection ", 0) != 0 && e.detail.rfind("ships ", 0) != 0) << e.detail;
  EXPECT_EQ(driver.layerClass(), "MainMenu");
}

}  // namespace
