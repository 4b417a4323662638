// A covered screen does not answer: the loading card, the exit panel and the privacy notice take
// every touch while they are shown, over a level, the level-complete popup and the main menu.
#include <gtest/gtest.h>

#include <string>

#include "app/level_up.h"
#include "engine/settings.h"
#include "menu_support.h"
#include "promotion/exit_menu.h"
#include "promotion/main_ad.h"
#include "support/test_http_server.h"

namespace {

using engine::Point;
using harness::GameDriver;
using namespace menu_test;

// A promotion server that refuses at once, so no name look-up holds the run up.
host::HostOptions refusingServer() {
  host::HostOptions options;
  options.promotionUrl = test_support::TestHttpServer::refusedUrl("");
  return options;
}

bool onLoading() { return engine::SettingsStore::instance().getBool("isOnLoading", false); }

// The main menu once it answers, with its exit panel (the back key) or its privacy notice open.
struct CoveredMenu {
  explicit CoveredMenu(bool notice) {
    ready = reachMenu(driver);
    if (notice) {
      ready = ready && driver.tap("mainAd/privacyBtn");
    } else {
      driver.back();
    }
    driver.advance(1.0);  // slid in
    mark = driver.mark();
  }
  // Still on the menu, not on the way to the map, and no store page opened.
  void expectNothingStarted() {
    driver.advance(2.0);
    EXPECT_EQ(driver.layerClass(), "MainMenu");
    EXPECT_TRUE(driver.eventsSince(mark, "scene").empty()) << "on the way to the map";
    EXPECT_EQ(count(driver.eventsSince(mark, "effect"), "sounds/selection.mp3"), 0) << "play answered";
    EXPECT_TRUE(driver.eventsSince(mark, "link").empty());
  }
  GameDriver driver{refusingServer()};
  bool ready = false;
  std::size_t mark = 0;
};

}  // namespace

TEST(ModalScreens, TheMenusExitPanelTakesTheTapsOverPlayAndMoreFun) {
  struct Case {
    const char* where;
    Point at;
    bool closes;  // the tap is on "no"
  };
  const Case cases[] = {
      {"no's lower-left corner, over play", {560, 190}, true},
      {"the card between yes and no, over play", {480, 220}, false},
      {"the card's top-right, over more fun", {760, 500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    CoveredMenu menu(false);
    ASSERT_TRUE(menu.ready);
    mainAd* panel = nullptr;
    for (const auto& child : menu.driver.layer()->children())
      if (auto* found = dynamic_cast<mainAd*>(child.get())) panel = found;
    ASSERT_TRUE(panel && panel->isExitOpen());
    menu.driver.tapAt(c.at);
    EXPECT_EQ(panel->isExitOpen(), !c.closes);
    menu.expectNothingStarted();
  }
}

TEST(ModalScreens, ThePrivacyNoticeTakesTheTapsOverPlayAndMoreFun) {
  struct Case {
    const char* where;
    Point at;
    bool closes;  // the tap is on its OK button
  };
  const Case cases[] = {
      {"OK, over play", {480, 172}, true},
      {"the card, over play", {600, 200}, false},
      {"the card, over more fun", {650, 500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    CoveredMenu menu(true);
    ASSERT_TRUE(menu.ready);
    ASSERT_TRUE(menu.driver.find("mainAd/modal/link")->visible());
    menu.driver.tapAt(c.at);
    EXPECT_EQ(menu.driver.find("mainAd/modal/link")->visible(), !c.closes);
    menu.expectNothingStarted();
  }
}

TEST(ModalScreens, TheExitPanelOverTheLevelCompletePopupTakesItsTaps) {
  // Level 1 keeps its exit panel at z-order 100, level 6 at 30 with global z-order 10.
  for (unsigned level : {1u, 6u}) {
    SCOPED_TRACE(level);
    GameDriver driver{refusingServer()};
    ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
    ASSERT_TRUE(driver.enterLevel(level));
    const std::string scene = driver.layerClass();
    driver.advance(7.0);  // past the loading card
    engine::Ref<LevelUp> popup = LevelUp::createLevelUp(nullptr, driver.layer(), level);
    ASSERT_TRUE(popup);
    driver.layer()->add(popup, 20);
    popup->showLevel();
    driver.advance(1.0);
    const Point no{620, 180};
    engine::Node* next = popup->findPath("levelUpMenu/bg/next");
    ASSERT_TRUE(next && next->worldBoundingBox().contains(no)) << "the popup's next lies under no";

    exitMenu* panel = nullptr;
    for (const auto& child : driver.layer()->children())
      if (auto* found = dynamic_cast<exitMenu*>(child.get())) panel = found;
    ASSERT_TRUE(panel);
    driver.back();
    driver.advance(1.0);
    ASSERT_TRUE(panel->isOpen());
    driver.tapAt(no);
    EXPECT_FALSE(panel->isOpen());
    driver.advance(2.0);
    EXPECT_EQ(driver.layerClass(), scene);

    // Closed again, the popup answers as before.
    driver.tapAt(no);
    EXPECT_TRUE(driver.advanceUntil([&] { return driver.layerClass() != scene; }, 3));
  }
}

TEST(ModalScreens, TheLoadingCardTakesTheTapsOverTheHomeButton) {
  GameDriver driver{refusingServer()};
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  ASSERT_TRUE(driver.enterLevel(1));
  const Point home{60, 550};
  // enterLevel returns when the 0.5 s fade is over; the card has been up since it began.
  double since = 0.5;
  for (double moment : {3.1, 4.5, 5.9}) {
    SCOPED_TRACE(moment);
    driver.advance(moment - since);
    since = moment;
    ASSERT_TRUE(Animations::isSceneTouchEnable()) << "the exit panel has opened the gate";
    auto* level = dynamic_cast<loadAd*>(driver.layer());
    ASSERT_TRUE(level && level->overlayRoot()) << "the card is up";
    driver.tapAt(home);
    driver.advance(0.1);
    since += 0.1;
    EXPECT_EQ(driver.layerClass(), "GamePlaySceneCollection");
  }
  driver.advance(6.5 - since);
  EXPECT_FALSE(onLoading());
  driver.tapAt(home);
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
}

TEST(ModalScreens, NoLoadingFlagOutlivesItsCard) {
  GameDriver driver{refusingServer()};
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  ASSERT_TRUE(driver.enterLevel(1));
  driver.advance(1.0);
  ASSERT_TRUE(onLoading());
  // Left under the card (nothing a player can do now, but a scene change all the same).
  ASSERT_TRUE(driver.enterScene(GamePlaySceneSelection::createScene()));
  EXPECT_FALSE(onLoading());
}

TEST(ModalScreens, ABackPressInTheFirstThreeSecondsKeepsTheSceneShut) {
  GameDriver driver{refusingServer()};
  ASSERT_TRUE(enterMap(driver));
  driver.advance(1.0);
  driver.back();
  driver.advance(2.5);  // past the exit panel's three seconds
  EXPECT_FALSE(gateOpen());
  ASSERT_TRUE(driver.tap("home"));
  driver.advance(1.0);
  EXPECT_EQ(driver.layerClass(), "GamePlaySceneSelection");

  driver.back();
  driver.advance(0.6);
  EXPECT_TRUE(gateOpen());
  ASSERT_TRUE(driver.tap("home"));
  EXPECT_TRUE(driver.waitForScene("MainMenu", 3));
}

TEST(ModalScreens, OpeningTheMenusExitPanelSlidesOutOnlyANoticeThatIsUp) {
  for (bool noticeUp : {false, true}) {
    SCOPED_TRACE(noticeUp ? "notice up" : "notice away");
    GameDriver driver{refusingServer()};
    ASSERT_TRUE(reachMenu(driver));
    if (noticeUp) {
      // The first two presses of the panel's life only close a notice: spend them first.
      driver.back();
      driver.advance(1.0);
      driver.back();
      driver.advance(1.0);
      ASSERT_TRUE(driver.tap("mainAd/privacyBtn"));
      driver.advance(1.0);
    }
    engine::Node* card = driver.find("mainAd/modal");
    engine::Node* shade = driver.find("mainAd/noticeShade");
    ASSERT_TRUE(card && shade);
    const std::size_t mark = driver.mark();
    driver.back();
    bool cardShowed = false;
    for (int frame = 0; frame < 30; ++frame) {
      const engine::Rect box = card->worldBoundingBox();
      cardShowed = cardShowed || (card->visible() && box.maxY() > 0 && box.minY() < 640) || shade->visible();
      driver.advanceFrames(1);
    }
    if (noticeUp) {
      EXPECT_TRUE(driver.sawEvent("anim", "mainAd policyOutGoing", mark));
    }
    EXPECT_EQ(cardShowed, noticeUp) << "the notice shows only when it was up and slides away";
    EXPECT_FALSE(shade->visible());
  }
}
