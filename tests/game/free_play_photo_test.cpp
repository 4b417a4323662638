// The photo button of the two free-play levels, make-up and dress-up: its sounds and the gate it
// closes, and the buttons that wait while a photo is being taken. What a photo shows is in each
// level's tests; its "savePhoto" in photo_save_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "support/level_test.h"
#include "support/story.h"
#include "toolkit/animations.h"

namespace {

using engine::Point;
using tovarin::testing::centre;

struct FreePlayLevel {
  unsigned level;
  const char* layerClass;
  // Buttons that would leave the level or change it, so wait while a photo is taken.
  std::vector<std::string> waiting;
  // Controls shown again once the photo is taken.
  std::vector<std::string> controls;
};

const std::vector<FreePlayLevel>& freePlayLevels() {
  static const std::vector<FreePlayLevel> levels = {
      {3, "GamePlaySceneMakeUp", {"home", "next"}, {"btn_0"}},
      {4, "GamePlaySceneDressUp", {"home", "next", "char_btn/boy", "char_btn/girl"}, {"char_btn", "grid_left1"}},
  };
  return levels;
}

// Starts `level` afresh and waits until the player can play: the loading overlay goes after
// 6.2 s, and the greeting has opened the touch gate by then.
::testing::AssertionResult enterPlayable(harness::GameDriver& driver, const FreePlayLevel& level) {
  if (!driver.enterScene(game::buildLevelScene(level.level)))
    return ::testing::AssertionFailure() << "level " << level.level << " did not come";
  driver.advance(6.8);
  if (driver.layerClass() != level.layerClass) return ::testing::AssertionFailure() << "in " << driver.layerClass();
  return ::testing::AssertionSuccess();
}

class FreePlayPhoto : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.waitForScene("MainMenu", 20)); }
  harness::GameDriver driver;
};

// Home and next are in the table of tests/game/leaving_test.cpp.
TEST_F(FreePlayPhoto, ThePhotoAnswersThenSaysNotNowBecauseItClosedTheGate) {
  for (const FreePlayLevel& level : freePlayLevels()) {
    SCOPED_TRACE(level.layerClass);
    ASSERT_TRUE(enterPlayable(driver, level));
    const std::size_t before = driver.mark();
    driver.touchDown(centre(driver, "capture"));
    const std::vector<std::string> sounds = {"capture.mp3", "completion.mp3", "wrong_tap1.mp3"};
    const std::vector<engine::TraceEvent> effects = driver.eventsSince(before, "effect");
    ASSERT_GE(effects.size(), sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) EXPECT_EQ(effects[i].detail, sounds[i]) << i;
    driver.touchUp(centre(driver, "capture"));
    driver.advance(1.0);
    EXPECT_EQ(driver.layerClass(), level.layerClass);
    EXPECT_TRUE(Animations::isSceneTouchEnable()) << "the photo opens the gate again";
    for (const std::string& control : level.controls) EXPECT_TRUE(tovarin::testing::shown(driver, control)) << control;
  }
}

TEST_F(FreePlayPhoto, DuringAPhotoTheButtonsThatLeaveOrSwitchWaitEvenWithTheGateOpen) {
  for (const FreePlayLevel& level : freePlayLevels())
    for (const std::string& button : level.waiting) {
      SCOPED_TRACE(std::string(level.layerClass) + ", " + button);
      ASSERT_TRUE(enterPlayable(driver, level));
      const Point at = centre(driver, button);
      const Point capture = centre(driver, "capture");
      // The photo is written at the end of this frame; its call-back comes with the next one, so
      // the touches below (given without a frame between) come while the photo is being taken.
      const std::size_t pressed = driver.mark();
      driver.touchDown(capture);
      ASSERT_TRUE(driver.sawEvent("effect", "capture.mp3", pressed));
      ASSERT_TRUE(driver.eventsSince(pressed, "capture").empty()) << "the photo is still being taken";
      auto& events = engine::EventDispatcher::instance();
      events.touchEnded(capture);
      // Something else (a panel, a popup) opens the gate meanwhile.
      Animations::enableSceneTouch();
      const std::size_t before = driver.mark();
      events.touchBegan(at);
      events.touchEnded(at);
      EXPECT_FALSE(driver.sawEvent("effect", "selection.mp3", before));
      EXPECT_EQ(tovarin::testing::dressUpSwitches(driver, before), 0) << "no character switched";
      driver.advanceFrames(1);
      ASSERT_EQ(driver.eventsSince(pressed, "capture").size(), 1u) << "the photo is taken";
      driver.advance(1.0);
      EXPECT_EQ(driver.layerClass(), level.layerClass);
      EXPECT_TRUE(driver.eventsSince(before, "scene").empty());
      EXPECT_EQ(tovarin::testing::dressUpSwitches(driver, before), 0) << "no character switched later";
      // Once it is taken the photo button answers again.
      const std::size_t again = driver.mark();
      driver.touchDown(capture);
      driver.touchUp(capture);
      EXPECT_TRUE(driver.sawEvent("effect", "capture.mp3", again));
    }
}

}  // namespace
