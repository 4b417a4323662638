// The exit panel and the main menu's panel on a small scene of their own: the touch gate at
// entry, the back key, the banner messages, the privacy notice and the yes / no buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "promotion/exit_menu.h"
#include "promotion/main_ad.h"
#include "promotion_network.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

using engine::Point;
using engine::SettingsStore;

namespace {

// A scene that hears every touch, counts those that pass the touch gate and carries one panel:
// the exit panel at z-order 100 (as the levels) or the more-apps panel at 30 (as the main menu).
template <bool MainMenuPanel>
class PanelHost : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<PanelHost>(false); }
  bool setUp() override {
    if (!Layer::setUp()) return false;
    toolkit::addSceneTouchListener(this);
    if constexpr (MainMenuPanel) {
      if (auto panel = mainAd::createmainAd(nullptr, this)) add(panel, 30);
    } else {
      promotion::addExitPanel(this, 100);
    }
    return true;
  }
  bool touchBegan(const engine::Touch&) override {
    ++heard;
    if (isSceneTouchEnable()) ++passed;
    return true;
  }
  int heard = 0;
  int passed = 0;
};
using ExitHost = PanelHost<false>;
using MainHost = PanelHost<true>;

template <class Panel, class Host>
Panel* panelOf(Host* host) {
  for (const auto& child : host->children())
    if (auto* panel = dynamic_cast<Panel*>(child.get())) return panel;
  return nullptr;
}

bool gateOpen() { return SettingsStore::instance().getBool("touchState", true); }

// The names of the messages sent since `mark`, in order.
std::vector<std::string> messagesSince(const harness::GameDriver& driver, std::size_t mark) {
  std::vector<std::string> names;
  const std::string prefix = "{\"calling_method_name\":\"";
  for (const auto& event : driver.eventsSince(mark, "message")) {
    if (event.detail.rfind(prefix, 0) != 0) continue;
    names.push_back(event.detail.substr(prefix.size(), event.detail.find('"', prefix.size()) - prefix.size()));
  }
  return names;
}

bool onScreen(const engine::Node* node) {
  const engine::Rect box = node->worldBoundingBox();
  return box.maxX() > 0 && box.minX() < 960 && box.maxY() > 0 && box.minY() < 640;
}

using Messages = std::vector<std::string>;

// A game whose main menu has come, then one of the panel scenes entered.
class PanelTest : public ::testing::Test {
 protected:
  // The messages the panel sent while it was made are kept in `atEntry`.
  template <class Host>
  Host* enter(harness::GameDriver& driver) {
    EXPECT_TRUE(driver.waitForScene("MainMenu", 20));
    // No banner is asked for, whatever the menu allowed.
    SettingsStore::instance().setBool("bannerAllowed", false);
    entryMark = driver.mark();
    engine::Ref<engine::Scene> scene = Host::createScene();
    atEntry = messagesSince(driver, entryMark);
    EXPECT_TRUE(driver.enterScene(scene));
    return dynamic_cast<Host*>(driver.layer());
  }
  Messages atEntry;
  std::size_t entryMark = 0;
};

}  // namespace

TEST_F(PanelTest, ExitPanelClosesTheTouchGateForTheFirstThreeSeconds) {
  harness::GameDriver driver;
  ExitHost* host = enter<ExitHost>(driver);
  ASSERT_TRUE(host);
  ASSERT_TRUE(panelOf<exitMenu>(host));
  // enterScene returns once the 0.5 s fade has ended.
  driver.advance(2.3);
  driver.tapAt({480, 320});
  EXPECT_EQ(host->passed, 0);
  driver.advance(0.4);
  driver.tapAt({480, 320});
  EXPECT_EQ(host->passed, 1);
  EXPECT_EQ(host->heard, 2);
}

TEST_F(PanelTest, BackTwiceOpensAndClosesTheExitPanel) {
  harness::GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  // Left as its play button leaves it; the main menu's own exception is tested below.
  SettingsStore::instance().setBool("isOnMain", false);
  ExitHost* host = enter<ExitHost>(driver);
  ASSERT_TRUE(host);
  exitMenu* panel = panelOf<exitMenu>(host);
  ASSERT_TRUE(panel);
  EXPECT_EQ(atEntry, Messages{"showAd"});
  driver.advance(3.0);
  ASSERT_TRUE(gateOpen());
  engine::Node* yes = driver.find("exitMenu/text/yes");
  engine::Node* no = driver.find("exitMenu/text/no");
  ASSERT_TRUE(yes && no);
  EXPECT_FALSE(onScreen(yes));
  EXPECT_FALSE(onScreen(no));

  std::size_t mark = driver.mark();
  driver.back();
  driver.advance(1.0);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_FALSE(gateOpen());
  EXPECT_EQ(messagesSince(driver, mark), Messages{"hideAd"});
  EXPECT_TRUE(driver.sawEvent("anim", "exitMenu exitIn", mark));
  EXPECT_TRUE(onScreen(yes));
  EXPECT_TRUE(onScreen(no));
  EXPECT_FALSE(yes->worldBoundingBox().intersects(no->worldBoundingBox()));

  mark = driver.mark();
  driver.back();
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(messagesSince(driver, mark), Messages{"showAd"});
  EXPECT_TRUE(driver.sawEvent("anim", "exitMenu exitOut", mark));
  EXPECT_FALSE(gateOpen());
  driver.advance(0.6);
  EXPECT_TRUE(gateOpen());
  EXPECT_FALSE(onScreen(yes));
  EXPECT_TRUE(driver.eventsSince(entryMark, "missing").empty());
}

// Opened and closed again at once, the panel must not hand the scene its touches before the
// scene's first 3.0 s are over.
TEST_F(PanelTest, ExitPanelClosedInTheFirstSecondsKeepsTheGateShutUntilThreeSeconds) {
  harness::GameDriver driver;
  ExitHost* host = enter<ExitHost>(driver);
  ASSERT_TRUE(host);
  exitMenu* panel = panelOf<exitMenu>(host);
  ASSERT_TRUE(panel);
  // enterScene returns once the 0.5 s fade has ended: back opens, back closes.
  driver.back();
  ASSERT_TRUE(panel->isOpen());
  driver.back();
  ASSERT_FALSE(panel->isOpen());
  driver.advance(1.5);  // the close's own 0.5 s have long passed
  driver.tapAt({480, 320});
  EXPECT_EQ(host->passed, 0) << "2.1 s into the scene";
  driver.advance(1.1);
  driver.tapAt({480, 320});
  EXPECT_EQ(host->passed, 1) << "3.0 s have passed";
}

// The same in the scenes whose touches wait for the panel's 3.0 s alone: the gate opens when it
// would have opened had the panel never been opened.
TEST_F(PanelTest, ExitPanelClosedInTheFirstSecondsLeavesEachSceneItsOwnGateTime) {
  struct Case {
    const char* name;
    toolkit::SceneFactory make;
  };
  const Case cases[] = {
      {"the level map", &game::homeScene},
      {"level 1", [] { return game::buildLevelScene(1); }},
      {"level 6", [] { return game::buildLevelScene(6); }},
      {"level 10", [] { return game::buildLevelScene(10); }},
  };
  harness::GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  // Seconds from the end of the scene's fade until its touch gate opens.
  auto gateOpensAfter = [&](const Case& c, bool panelOpenedAndClosed) {
    EXPECT_TRUE(driver.enterScene(c.make()));
    const double entered = driver.time();
    if (panelOpenedAndClosed) {
      driver.back();
      driver.back();
    }
    EXPECT_TRUE(driver.advanceUntil(gateOpen, 10));
    return driver.time() - entered;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double own = gateOpensAfter(c, false);
    EXPECT_GE(own, 2.4) << "the panel's 3.0 s, less the 0.5 s fade";
    EXPECT_NEAR(gateOpensAfter(c, true), own, 1.5 / 30);
  }
}

TEST_F(PanelTest, BannerStaysHiddenOnTheMainMenuAndUnderTheLoadingOverlay) {
  struct Case {
    const char* name;
    bool onMain;       // set before the panel is made
    bool onLoading;    // set while the panel is open
    Messages atEntry;  // sent when the panel is made
  };
  for (const Case& c : {Case{"main menu", true, false, {"showAd", "hideAd"}},
                        Case{"loading overlay", false, true, {"showAd"}}}) {
    SCOPED_TRACE(c.name);
    harness::GameDriver driver;
    ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
    SettingsStore::instance().setBool("isOnMain", c.onMain);
    SettingsStore::instance().setBool("isOnLoading", false);
    ExitHost* host = enter<ExitHost>(driver);
    ASSERT_TRUE(host);
    EXPECT_EQ(atEntry, c.atEntry);
    driver.advance(3.0);
    driver.back();
    driver.advance(1.0);
    SettingsStore::instance().setBool("isOnLoading", c.onLoading);
    host->setScaleY(0.9f);
    const std::size_t mark = driver.mark();
    driver.back();
    EXPECT_EQ(messagesSince(driver, mark), (Messages{"showAd", "hideAd"}));
    EXPECT_FLOAT_EQ(host->scaleY(), 1.0f);
  }
}

TEST_F(PanelTest, NoClosesTheExitPanelAndYesEndsTheGameWithStatusZero) {
  harness::GameDriver driver;
  ExitHost* host = enter<ExitHost>(driver);
  ASSERT_TRUE(host);
  exitMenu* panel = panelOf<exitMenu>(host);
  ASSERT_TRUE(panel);
  driver.advance(3.0);
  driver.back();
  driver.advance(1.0);
  const int heard = host->heard;
  ASSERT_TRUE(driver.tap("exitMenu/text/no"));
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(engine::SceneController::instance().ended());

  driver.advance(1.0);
  driver.back();
  driver.advance(1.0);
  ASSERT_TRUE(driver.tap("exitMenu/text/yes"));
  EXPECT_TRUE(engine::SceneController::instance().ended());
  EXPECT_EQ(engine::SceneController::instance().endStatus(), 0);
  // The shown panel takes both taps: the scene heard neither.
  EXPECT_EQ(host->heard, heard);
}

TEST_F(PanelTest, MoreAppsPanelClosesTheTouchGateForTheFirstFourSeconds) {
  harness::GameDriver driver;
  MainHost* host = enter<MainHost>(driver);
  ASSERT_TRUE(host);
  ASSERT_TRUE(panelOf<mainAd>(host));
  driver.advance(3.3);
  driver.tapAt({480, 320});
  EXPECT_EQ(host->passed, 0);
  driver.advance(0.4);
  driver.tapAt({480, 320});
  EXPECT_EQ(host->passed, 1);
}

TEST_F(PanelTest, PrivacyNoticeOpensAndItsLinkOpensThePrivacyPage) {
  harness::GameDriver driver;
  MainHost* host = enter<MainHost>(driver);
  ASSERT_TRUE(host);
  mainAd* panel = panelOf<mainAd>(host);
  ASSERT_TRUE(panel);
  driver.advance(4.0);
  engine::Node* button = driver.find("mainAd/privacyBtn");
  engine::Node* link = driver.find("mainAd/modal/link");
  ASSERT_TRUE(button && link);
  ASSERT_TRUE(onScreen(button) && button->visible());

  std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("mainAd/privacyBtn"));
  EXPECT_TRUE(panel->isNoticeOpen());
  EXPECT_FALSE(button->visible());
  EXPECT_TRUE(link->visible());
  EXPECT_TRUE(SettingsStore::instance().getBool("isAdShowing"));
  EXPECT_TRUE(driver.sawEvent("anim", "mainAd policyInComing", mark));
  driver.advance(1.0);
  ASSERT_TRUE(onScreen(link));

  mark = driver.mark();
  ASSERT_TRUE(driver.tap("mainAd/modal/link"));
  EXPECT_TRUE(driver.sawEvent("link", Promotion::privacyPage(), mark));
  EXPECT_TRUE(driver.sawEvent("anim", "mainAd policyOutGoing", mark));
  EXPECT_FALSE(panel->isNoticeOpen());
  EXPECT_TRUE(button->visible());
  driver.advance(0.3);
  EXPECT_TRUE(gateOpen());
  EXPECT_FALSE(SettingsStore::instance().getBool("isAdShowing", true));
  EXPECT_TRUE(driver.eventsSince(entryMark, "missing").empty());
}

TEST_F(PanelTest, MoreAppsBackKeyClosesAnEarlyNoticeThenTogglesItsExitPanel) {
  harness::GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  SettingsStore::instance().setBool("isOnMain", true);
  MainHost* host = enter<MainHost>(driver);
  ASSERT_TRUE(host);
  mainAd* panel = panelOf<mainAd>(host);
  ASSERT_TRUE(panel);
  driver.advance(4.0);
  ASSERT_TRUE(driver.tap("mainAd/privacyBtn"));
  driver.advance(1.0);

  // First press of the panel's life, notice open: only the notice closes.
  driver.back();
  EXPECT_FALSE(panel->isNoticeOpen());
  EXPECT_FALSE(panel->isExitOpen());
  driver.advance(1.0);

  std::size_t mark = driver.mark();
  driver.back();
  EXPECT_TRUE(panel->isExitOpen());
  EXPECT_TRUE(driver.sawEvent("anim", "exitMenu exitIn", mark));
  EXPECT_EQ(messagesSince(driver, mark), Messages{"hideAd"});
  EXPECT_TRUE(SettingsStore::instance().getBool("isAdShowing"));
  driver.advance(1.0);
  engine::Node* yes = driver.find("exitMenu/text/yes");
  ASSERT_TRUE(yes);
  EXPECT_TRUE(onScreen(yes));

  mark = driver.mark();
  driver.back();
  EXPECT_FALSE(panel->isExitOpen());
  EXPECT_TRUE(driver.sawEvent("anim", "exitMenu exitOut", mark));
  // On the main menu the banner stays hidden.
  EXPECT_EQ(messagesSince(driver, mark), Messages{"hideAd"});
  driver.advance(0.6);
  EXPECT_FALSE(SettingsStore::instance().getBool("isAdShowing", true));

  driver.back();
  driver.advance(1.0);
  ASSERT_TRUE(driver.tap("exitMenu/text/yes"));
  EXPECT_TRUE(engine::SceneController::instance().ended());
  EXPECT_EQ(engine::SceneController::instance().endStatus(), 0);
}

// The more-apps panel asks the server again when a start list was received before.
TEST_F(PromotionNetwork, MoreAppsPanelDecidesThePrivacyButtonFromTheStoredStartList) {
  struct Case {
    const char* name;
    std::string stored;  // "rulesMetaResponce" when the panel is made
    bool serverAnswers;
    bool adShowing;  // "isAdShowing" once the answer is in
  };
  const std::vector<Case> cases = {
      {"switches off, an advertised app", "a=off|b=on|c=2|d=5|e=1|f=|g=|h=com.quorviks.ad|i=", true, true},
      {"switches off, no advertised app", "a=off|b=on|c=2|d=5|e=1|f=|g=|h=|i=", true, false},
      {"both switches on", "a=on|b=on|c=2|d=5|e=1|f=|g=|h=com.quorviks.ad|i=", true, false},
      {"no answer", "a=off|b=on|c=2|d=5|e=1|f=|g=|h=com.quorviks.ad|i=", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.writeFile(Promotion::kStartListPath, "anything");
    server_.answer(Promotion::kStartListPath, c.serverAnswers ? test_support::TestHttpServer::Answer::File
                                                             : test_support::TestHttpServer::Answer::ServerError);
    auto& driver = start(true);
    ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
    auto& store = SettingsStore::instance();
    store.setString("rulesMetaResponce", c.stored);
    ASSERT_TRUE(driver.enterScene(MainHost::createScene()));
    ASSERT_TRUE(driver.advanceUntil([] { return engine::HttpClient::instance().pendingCount() == 0; }, 3));
    driver.advance(0.1);
    engine::Node* button = driver.find("mainAd/privacyBtn");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(store.getBool("isAdShowing", !c.adShowing), c.adShowing);
    // A failed answer opens the gate early.
    if (!c.serverAnswers) {
      EXPECT_TRUE(gateOpen());
    }
  }
}
