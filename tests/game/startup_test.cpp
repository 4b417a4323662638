// Launch, the first two scenes and the level table, as a player sees them start.
#include <gtest/gtest.h>

#include "app/level_up.h"
#include "app/splash.h"
#include "engine/sprite.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "harness/game_driver.h"
#include "support/story.h"

namespace {

using harness::GameDriver;

// Takes the first event that matches both kind and detail, so a scene entered twice reports its
// first entry. With no match it returns -1, which lies far from the times the tests expect, so an
// event that never happened fails the time check.
double timeOf(const GameDriver& driver, const std::string& kind, const std::string& detail) {
  for (const auto& e : driver.events())
    if (e.kind == kind && e.detail == detail) return e.time;
  return -1;
}

TEST(StartUp, LaunchSetsTheViewAndRunsTheBlankFirstScene) {
  GameDriver driver;
  auto& controller = engine::SceneController::instance();
  EXPECT_EQ(controller.viewName(), "thisGame");
  EXPECT_FALSE(controller.statisticsShown());
  EXPECT_DOUBLE_EQ(controller.frameInterval(), 1.0 / 30);
  EXPECT_EQ(controller.designSize(), (engine::Size{960, 640}));
  EXPECT_EQ(driver.layerClass(), "Policy");
  // The fallback passed is the opposite of the expected value, so a key that was never stored
  // fails here as well as one stored as true.
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isAdLoaded", true));
}

TEST(StartUp, ScenesFollowAtTheirTimes) {
  GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 10));
  EXPECT_DOUBLE_EQ(timeOf(driver, "scene", "Policy"), 0.0);
  // Policy waits 0.4 s once it is up; the splash then fades in for 0.5 s.
  EXPECT_NEAR(timeOf(driver, "scene", "Splash"), 0.4, 1e-6);
  // The jingle plays 1 s after the splash has faded in.
  EXPECT_NEAR(timeOf(driver, "effect", "allPubSounds/quorvik.mp3"), 1.9, 1e-6);
  // 5 s after the splash entered, 1 s more, then the menu fades in over 0.5 s.
  EXPECT_NEAR(timeOf(driver, "scene", "MainMenu"), 6.4, 1e-6);
  // The menu enters at 6.4 s but the wait returns at 6.9 s: waitForScene comes back once the 0.5 s
  // fade is over, not at the scene's entry.
  EXPECT_NEAR(driver.time(), 6.9, 1e-6);
  for (const auto& e : driver.events()) EXPECT_NE(e.kind, "missing") << e.detail;
}

TEST(StartUp, BackgroundDuringTheSplashDelaysTheMenuByTheTimeAway) {
  GameDriver driver;
  // 2.0 s falls between the splash's entry at 0.4 s and the menu's at 6.4 s, so the whole 3 s away
  // lands inside the splash's wait.
  driver.advance(2.0);
  driver.background();
  driver.advance(3.0);
  driver.foreground();
  ASSERT_TRUE(driver.waitForScene("MainMenu", 12));
  EXPECT_NEAR(timeOf(driver, "scene", "MainMenu"), 6.4 + 3.0, 1e-6);
}

TEST(StartUp, EveryLaunchWritesTheLaunchValuesWhateverTheLastRunLeft) {
  const std::string folder = ::testing::TempDir() + "/relaunch";
  {
    // The inner block destroys the first driver before the second is built on the same folder, as
    // when one run ends and the next starts from its data.
    host::HostOptions options;
    options.dataDir = folder;
    GameDriver first(options);
    auto& settings = engine::SettingsStore::instance();
    // Each value left behind differs from the one checked after the relaunch, for example useCase
    // 7 against 2, so a launch that kept old settings would fail.
    settings.setBool("soundState", false);
    settings.setBool("touchState", false);
    settings.setBool("scaleY", true);
    settings.setBool("bannerAllowed", true);
    settings.setInteger("useCase", 7);
    first.advance(0.1);
  }
  host::HostOptions options;
  options.dataDir = folder;
  GameDriver second(options);
  auto& settings = engine::SettingsStore::instance();
  // Here too each fallback differs from the expected value, so a missing key cannot pass for a
  // written one.
  EXPECT_TRUE(settings.getBool("soundState", false));
  EXPECT_TRUE(settings.getBool("effectState", false));
  EXPECT_TRUE(settings.getBool("touchState", false));
  EXPECT_FALSE(settings.getBool("scaleY", true));
  EXPECT_FALSE(settings.getBool("bannerAllowed", true));
  EXPECT_EQ(settings.getInteger("useCase", 0), 2);
  EXPECT_EQ(settings.getInteger("load", 0), 5);
  EXPECT_EQ(settings.getInteger("show", 0), 1);
  EXPECT_FALSE(settings.getBool("status", true));
  // The player who muted the last run hears the music again, and the button says so.
  ASSERT_TRUE(second.waitForScene("MainMenu"));
  EXPECT_TRUE(second.sawEvent("music", "sounds/bg.mp3"));
  engine::ImageMenuItem* sound = tovarin::testing::soundButton(second);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->normalImage()->imageName(), "soundOn.png");
}

TEST(StartUp, SplashStartsOneSceneChangeHoweverOftenItIsAsked) {
  GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("Splash"));
  auto* splash = dynamic_cast<Splash*>(driver.layer());
  ASSERT_NE(splash, nullptr);
  splash->loadNextScene();
  splash->loadNextScene();
  const std::size_t mark = driver.mark();
  // The splash is fully shown at 0.9 s and its own timed change is due at 6.4 s. Running on to 8.9
  // s would therefore show that change as a second menu entry.
  driver.advance(8);
  int menus = 0;
  for (const auto& e : driver.eventsSince(mark, "scene")) menus += e.detail == "MainMenu";
  EXPECT_EQ(menus, 1);
}

TEST(StartUp, LevelNumbersOutsideTheTableChangeNothing) {
  GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu"));
  engine::Scene* menu = driver.scene();
  // 0 and 11 are the nearest numbers outside levels 1 to 10; 4000000000 would turn negative if it
  // were squeezed into a signed 32-bit int.
  for (unsigned level : {0u, 11u, 12u, 4000000000u}) {
    LevelUp::runSceneNumber(level);
    driver.advance(1);
    EXPECT_EQ(driver.scene(), menu) << level;
  }
}

TEST(StartUp, TheLevelTableBuildsEachLevelsScene) {
  const char* classes[] = {"GamePlaySceneCollection", "GamePlaySceneHairStyle",   "GamePlaySceneMakeUp",
                           "GamePlaySceneDressUp",    "GamePlaySceneBoySpa",      "GamePlaySceneCarRepairing",
                           "GamePlaySceneJuice",      "GamePlaySceneCleaning",    "GamePlaySceneShopping",
                           "GamePlaySceneMusicStage"};
  GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu"));
  for (unsigned level = 1; level <= 10; ++level) {
    // Levels follow one another without going back to the menu, so each one also has to replace
    // the level before it. Level 1 reads classes[0].
    LevelUp::runSceneNumber(level);
    EXPECT_TRUE(driver.waitForScene(classes[level - 1], 3)) << level;
  }
}

}  // namespace
