// The main menu: play, more fun, the title's reaction, the eyes and the touch gate.
#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "engine/settings.h"
#include "game/scene_order.h"
#include "menu_support.h"

namespace {

using harness::GameDriver;
using namespace menu_test;

// One press of play is followed through time: the click and the closed gate at once, the scene
// change and the ad request at 1.0 s, and the end of the wait at 1.5 s, when the fade is over.
// Whatever is touched in between must leave no trace.
TEST(MainMenu, PlayMovesToTheMapOneSecondAndAFadeLaterAndNothingAnswersMeanwhile) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  const std::size_t mark = driver.mark();
  const double pressed = driver.time();
  ASSERT_TRUE(driver.tap("playBtn"));
  ASSERT_TRUE(driver.sawEvent("effect", "sounds/selection.mp3", mark)) << "play answers";
  EXPECT_FALSE(gateOpen());

  // Neither another touch nor the back key does anything now.
  ASSERT_TRUE(driver.tap("moreFun"));
  // The refused touches are judged by the trace at the end: more fun would add a link, the title
  // its own sound, and a second play another selection click.
  ASSERT_TRUE(driver.tap("title"));
  ASSERT_TRUE(driver.tap("playBtn"));
  driver.back();

  ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
  // Time moves in whole frames, so the event may fall a frame off the exact second; one and a half
  // frames of tolerance allow for that.
  EXPECT_NEAR(timeOf(driver, mark, "scene", "GamePlaySceneSelection") - pressed, 1.0, 1.5 * kFrame);
  EXPECT_NEAR(driver.time() - pressed, 1.5, 1.5 * kFrame);
  EXPECT_NEAR(timeOf(driver, mark, "message", R"({"calling_method_name":"showAd"})") - pressed, 1.0, 1.5 * kFrame);

  EXPECT_TRUE(driver.eventsSince(mark, "link").empty());
  const auto effects = driver.eventsSince(mark, "effect");
  EXPECT_EQ(count(effects, "sounds/selection.mp3"), 1);
  EXPECT_EQ(count(effects, "sounds/title.mp3"), 0);
  // The fallback is the opposite of the expected value, so a setting that was never written fails
  // too.
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isOnMain", true));
}

TEST(MainMenu, EnteringAllowsTheBannerAndHidesIt) {
  GameDriver driver;
  // Marked before the menu is reached, because the music, the welcome and the hideAd message come
  // on the way in.
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(reachMenu(driver));
  auto& settings = engine::SettingsStore::instance();
  // Each fallback here is the opposite of what is expected, so these checks pass on stored values
  // and not on defaults.
  EXPECT_TRUE(settings.getBool("bannerAllowed", false));
  EXPECT_TRUE(settings.getBool("isOnMain", false));
  EXPECT_FALSE(settings.getBool("isAdShowing", true));
  EXPECT_TRUE(driver.sawEvent("message", R"({"calling_method_name":"hideAd"})", mark));
  EXPECT_TRUE(driver.sawEvent("music", "sounds/bg.mp3", mark));
  EXPECT_TRUE(driver.sawEvent("effect", "sounds/welcome.mp3", mark));
  // Comparing with an empty list instead of asking for emptiness makes a failure print the names
  // that were missing.
  EXPECT_EQ(missingSince(driver, mark), std::vector<std::string>{});
}

// Taps come at 0, 0.3 and 0.5 s, and the total of title sounds goes 1, 1, 2. The refused tap at
// 0.3 s must not start the half second again, or the one at 0.5 s would be silent.
TEST(MainMenu, ASecondTitleTapWithinHalfASecondPlaysNothing) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  const std::size_t mark = driver.mark();
  auto titleSounds = [&] { return count(driver.eventsSince(mark, "effect"), "sounds/title.mp3"); };

  ASSERT_TRUE(driver.tap("title"));
  EXPECT_EQ(titleSounds(), 1);
  driver.advance(0.3);
  ASSERT_TRUE(driver.tap("title"));
  EXPECT_EQ(titleSounds(), 1);

  // Re-armed 0.5 s after the first reaction began.
  driver.advance(0.2);
  ASSERT_TRUE(driver.tap("title"));
  EXPECT_EQ(titleSounds(), 2);
  EXPECT_EQ(driver.layerClass(), "MainMenu");
}

// A single touch is offered to both buttons when they overlap, and neither keeps it from the
// other: the store link opens, two clicks sound and the map still follows.
TEST(MainMenu, ATouchOnOverlappingMoreFunAndPlayOpensTheStoreAndGoesToTheMap) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  engine::Node* moreFun = driver.find("moreFun");
  engine::Node* play = driver.find("playBtn");
  ASSERT_TRUE(moreFun && play);
  // Puts more fun on top of play, so that a tap at the centre of play hits both.
  moreFun->setPosition(play->position());

  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("playBtn"));
  EXPECT_TRUE(driver.sawEvent("link", MainMenu::kStoreLink, mark));
  EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/selection.mp3"), 2);
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
}

TEST(MainMenu, MoreFunAloneOpensTheStoreAndStays) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("moreFun"));
  EXPECT_EQ(driver.eventsSince(mark, "link").size(), 1u);
  EXPECT_TRUE(driver.sawEvent("link", MainMenu::kStoreLink, mark));
  // Twice the second that play takes before it leaves, so a scene change started by this tap would
  // have shown by now.
  driver.advance(2);
  EXPECT_EQ(driver.layerClass(), "MainMenu");
  EXPECT_TRUE(gateOpen());
}

// The same pupil node is followed in the boy and in the girl. The finger goes to the upper right
// and then the lower left of both, so each axis must change sign against the resting place, and
// the release must restore that place exactly.
TEST(MainMenu, PupilsFollowTheFingerAndGoBackOnRelease) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  engine::Node* pupils[] = {driver.find("boy/centerB/bodyB/faceB/lensB/lens"),
                            driver.find("girl/centerB/bodyB/faceB/lensB/lens")};
  ASSERT_TRUE(pupils[0] && pupils[1]);
  // No finger has moved them yet.
  const engine::Point rests[] = {pupils[0]->position(), pupils[1]->position()};

  // Up and right of both children (away from every button), then down and left.
  driver.touchDown({905, 600});
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(pupils[i]->position().x, rests[i].x) << i;
    EXPECT_GT(pupils[i]->position().y, rests[i].y) << i;
  }
  driver.touchMove({30, 30});
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(pupils[i]->position().x, rests[i].x) << i;
    EXPECT_LT(pupils[i]->position().y, rests[i].y) << i;
  }
  const std::size_t mark = driver.mark();
  driver.touchUp({30, 30});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pupils[i]->position().x, rests[i].x) << i;
    EXPECT_EQ(pupils[i]->position().y, rests[i].y) << i;
  }
  // Every release replays the title's reaction once.
  EXPECT_TRUE(driver.sawEvent("anim", "title touch", mark));
  EXPECT_EQ(driver.layerClass(), "MainMenu");
}

// The more-apps panel closes the gate for its first seconds; any closed gate refuses the touch
// at its beginning, so play, more fun and the title stay quiet.
TEST(MainMenu, TouchesAreRefusedWhileTheGateIsClosed) {
  GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  std::size_t mark = driver.mark();
  // The gate is read before each tap, so if it opens during the half second the loop ends without
  // another touch. The layer check stops the loop should a tap get through and leave the menu.
  while (!gateOpen() && driver.layerClass() == "MainMenu") {
    ASSERT_TRUE(driver.tap("playBtn"));
    driver.advance(0.5);
  }
  EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/selection.mp3"), 0);
  ASSERT_TRUE(reachMenu(driver));

  // Closes the gate by hand, without any panel, to show that the refusal depends on the gate
  // itself and not on who closed it.
  Animations::disableSceneTouch();
  mark = driver.mark();
  for (const char* target : {"playBtn", "moreFun", "title"}) ASSERT_TRUE(driver.tap(target));
  driver.advance(2);
  EXPECT_EQ(driver.layerClass(), "MainMenu");
  EXPECT_TRUE(driver.eventsSince(mark, "link").empty());
  EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/selection.mp3"), 0);
  EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/title.mp3"), 0);

  // With the gate open again the same button works, which shows that the silence above came from
  // the gate.
  Animations::enableSceneTouch();
  ASSERT_TRUE(driver.tap("playBtn"));
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
}

// The more-apps panel's exit panel, opened and closed in the menu's first seconds, must not let
// play answer before the menu's own 4.0 s are over.
TEST(MainMenu, ExitPanelClosedInTheFirstSecondsKeepsPlayShutUntilFourSeconds) {
  struct Case {
    const char* name;
    bool byNo;  // closed by its "no", else by the back key
  };
  const Case cases[] = {{"closed by back", false}, {"closed by no", true}};
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // enterScene returns once the 0.5 s fade has ended: 3.5 s of the 4.0 s remain.
    ASSERT_TRUE(driver.enterScene(game::mainMenuScene()));
    const double entered = driver.time();
    driver.back();
    driver.advance(0.6);  // "exitIn" has brought "no" on screen
    if (c.byNo) {
      ASSERT_TRUE(driver.tap("exitMenu/text/no"));
    } else {
      driver.back();
    }
    driver.advance(3.3 - (driver.time() - entered));
    std::size_t mark = driver.mark();
    ASSERT_TRUE(driver.tap("playBtn"));
    driver.advance(0.1);
    EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/selection.mp3"), 0) << "3.8 s into the menu";
    driver.advance(0.2);
    mark = driver.mark();
    ASSERT_TRUE(driver.tap("playBtn"));
    EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/selection.mp3"), 1) << "4.0 s have passed";
  }
}

}  // namespace
