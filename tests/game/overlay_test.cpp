// The interstitial loading overlay and the banner fit, as a level shows them at its entry.
#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "harness/game_driver.h"
#include "harness/host_java_side.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

namespace {

// A level-like scene that puts up the overlay when it is set up.
class OverlayScene : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<OverlayScene>(false); }
  // Calls the base Layer's setUp directly, and puts the overlay up only once that has succeeded.
  // The overlay is therefore there from the scene's first moment, at time 0.
  bool setUp() override {
    if (!Layer::setUp()) return false;
    loadInterAd(this, nullptr);
    return true;
  }
};

class Overlay : public ::testing::Test {
 protected:
  // Called by the test itself instead of SetUp, because the settings must be stored before the
  // scene is created: the overlay is put up during its setUp. Frames of 1/30 s make 0.2 s six
  // frames.
  void start(int useCase, int load = 5, int show = 1) {
    driver_ = std::make_unique<harness::GameDriver>(host::HostOptions{}, false);
    auto& controller = engine::SceneController::instance();
    controller.setFrameInterval(1.0 / 30);
    for (const char* path : {"misc", "sounds"}) engine::Files::instance().addSearchPath(path);
    auto& settings = engine::SettingsStore::instance();
    settings.setInteger("useCase", useCase);
    settings.setInteger("load", load);
    settings.setInteger("show", show);
    controller.runFirstScene(OverlayScene::createScene());
  }
  OverlayScene* scene() { return dynamic_cast<OverlayScene*>(driver_->layer()); }
  bool up() { return scene()->overlayRoot() != nullptr; }
  double firstMessageTime(const std::string& json) {
    for (const auto& e : driver_->events())
      if (e.kind == "message" && e.detail == json) return e.time;
    // A time no event can have, so a message that was never sent fails the comparisons instead of
    // passing for one sent at 0.
    return -1;
  }
  std::unique_ptr<harness::GameDriver> driver_;
};

// Messages are compared as whole strings, so the order of the keys and the lack of spaces count.
// The first four go out from the game; kClosed is fed in as a reply.
const char* kRequest = R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})";
const char* kLoad = R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})";
const char* kShow = R"({"calling_method_name":"showAd"})";
const char* kHide = R"({"calling_method_name":"hideAd"})";
const char* kClosed = R"({"calling_method_name":"onCloseReturn"})";

TEST_F(Overlay, DefaultTimingFillsTheBarFromSecondOneToSixAndClosesAt6Point2) {
  start(2);
  ASSERT_TRUE(up());
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("isOnLoading", false));
  EXPECT_EQ(firstMessageTime(kHide), 0.0);
  EXPECT_EQ(firstMessageTime(kRequest), 0.0);
  driver_->advance(1.0);
  EXPECT_FLOAT_EQ(scene()->progressBar()->percentage(), 0);
  driver_->advance(1.0);
  // The interstitial is asked for at second 2.
  EXPECT_NEAR(firstMessageTime(kLoad), 2.0, 1e-6);
  driver_->advance(1.0);  // second 3: a fifth of the way from 0 to 100 is 40 %
  // The bar runs for five seconds from second 1, so at second 3 it has done 2/5 of its way.
  EXPECT_NEAR(scene()->progressBar()->percentage(), 40, 0.5);
  driver_->advance(3.0);  // second 6: full, loading over
  EXPECT_NEAR(scene()->progressBar()->percentage(), 100, 1e-3);
  EXPECT_NEAR(firstMessageTime(kShow), 6.0, 1e-6);
  // The fallback is the opposite of the expected value, here and in the other checks of this flag,
  // so a flag that was never stored fails the test.
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isOnLoading", true));
  EXPECT_TRUE(up());
  driver_->advance(0.2);
  EXPECT_FALSE(up());
}

TEST_F(Overlay, StoredTimingsOverHalfAMinuteReadAsTheDefaults) {
  // Both values are far out of range, so the schedule must be the usual one: the request at second
  // 2 and the overlay gone by 6.2.
  start(2, 999999, 999999);
  driver_->advance(6.2);
  EXPECT_FALSE(up());
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isOnLoading", true));
  EXPECT_NEAR(firstMessageTime(kLoad), 2.0, 1e-6);
}

TEST_F(Overlay, UseCaseThreeClosesAfterFourTenthsWithTheBarAtZero) {
  start(3);
  driver_->advance(0.2);
  EXPECT_NEAR(firstMessageTime(kLoad), 0.2, 1e-6);
  EXPECT_TRUE(up());
  engine::ProgressBar* bar = scene()->progressBar();
  // The overlay closes at 0.4 s, before the second at which the bar would begin to fill in the
  // default timing.
  EXPECT_FLOAT_EQ(bar->percentage(), 0);
  driver_->advance(0.2);
  EXPECT_FALSE(up());
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isOnLoading", true));
}

TEST_F(Overlay, OtherUseCasesStayUpUntilTheCloseReport) {
  start(7);
  // Far beyond the 6.2 s of the default timing, which shows that no timer closes this overlay.
  driver_->advance(30);
  ASSERT_TRUE(up());
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("isOnLoading", false));
  host::replyFromJavaSide(kClosed);
  driver_->advance(0.1);
  EXPECT_FALSE(up());
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isOnLoading", true));
}

TEST_F(Overlay, TheCloseReportTakesTheOverlayDownOnceAndOnlyWhileItIsUp) {
  start(2);
  driver_->advance(2.1);  // the close report's handler is registered at second 2
  ASSERT_TRUE(up());
  host::replyFromJavaSide(kClosed);
  driver_->advance(0.1);
  EXPECT_FALSE(up());
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("isOnLoading", true));
  // The bar's schedule was cancelled: nothing more happens at second 6.
  const std::size_t mark = driver_->mark();
  // Runs from second 2.2 to 7.2, across the moment when the full bar would have sent its show
  // message.
  driver_->advance(5);
  EXPECT_TRUE(driver_->eventsSince(mark, "message").empty());
  // A second report finds no overlay and must pass without effect.
  host::replyFromJavaSide(kClosed);
  driver_->advance(0.1);
  EXPECT_FALSE(up());
}

TEST_F(Overlay, SceneScaleWithoutABannerOrPermissionChangesAndSendsNothing) {
  start(7);
  auto& settings = engine::SettingsStore::instance();
  settings.setBool("scaleY", false);
  settings.setBool("bannerAllowed", false);
  // A scale the call would have no reason to set; starting from 1, a wrongful reset to full height
  // could not be seen.
  scene()->setScaleY(0.5f);
  const std::size_t mark = driver_->mark();
  scene()->setSceneScale(scene());
  EXPECT_FLOAT_EQ(scene()->scaleY(), 0.5f);
  EXPECT_TRUE(driver_->eventsSince(mark, "message").empty());
}

TEST_F(Overlay, AReportedBannerSquashesTheSceneTowardsTheBottom) {
  start(7);
  auto& settings = engine::SettingsStore::instance();
  settings.setBool("bannerAllowed", true);
  scene()->loadBannerAd(scene());  // asks for a banner
  host::replyFromJavaSide(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"160"}})");
  EXPECT_TRUE(settings.getBool("scaleY", false));
  // The height arrives as text and is stored as a number.
  EXPECT_EQ(settings.getInteger("adData", 0), 160);
  scene()->setSceneScale(scene());
  // 160 of 640 is a quarter, which leaves a scale of 0.75. The anchor at the origin keeps the
  // bottom edge in place, so the room opens at the top.
  EXPECT_FLOAT_EQ(scene()->scaleY(), 1.0f - 160.0f / 640.0f);
  EXPECT_EQ(scene()->anchor(), (engine::Point{0, 0}));
}

TEST_F(Overlay, AStoredBannerHeightOverAQuarterOfTheScreenLeavesTheSceneAtFullHeight) {
  start(7);
  auto& settings = engine::SettingsStore::instance();
  settings.setBool("scaleY", true);
  // The limit is 640 / 4 = 160 and belongs to the allowed range: 160 still squashes the scene, 161
  // does not.
  for (const auto& [height, scale] : {std::pair{160, 0.75f}, std::pair{161, 1.0f}, std::pair{639, 1.0f}}) {
    SCOPED_TRACE(height);
    // The settings file is the only way such a value gets in: the bridge refuses it.
    settings.setInteger("adData", height);
    // Puts back full height, so the 0.75 of the first row cannot carry over into the next ones.
    scene()->setScaleY(1.0f);
    scene()->setSceneScale(scene());
    EXPECT_FLOAT_EQ(scene()->scaleY(), scale);
  }
}

}  // namespace
