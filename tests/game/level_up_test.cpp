// The level-complete popup over a level scene: inert until shown, its three buttons, clicks
// that change nothing, and the stars.
#include "app/level_up.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "menu_support.h"

namespace {

using harness::GameDriver;
using namespace menu_test;

// Drives the level-complete popup through real taps and judges it by the driver's recorded events,
// the current scene and the state of its nodes. SetUp passes through the main menu, then puts a
// level 9 popup over an empty scene, so each test begins with a popup that has not been shown.
// Tests that need it on screen call show() first, which also waits for the panel to drop. The
// driver, the host scene and the popup are shared by the helpers, and openOnLevelNine can be
// called again to replace the last two.
class LevelUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(reachMenu(driver_));
    openOnLevelNine();
  }

  // Level 9's popup, over a bare scene standing in for the level (the popup needs nothing of it).
  void openOnLevelNine() {
    engine::Ref<engine::Scene> host = engine::Scene::create();
    engine::Ref<engine::Layer> layer = engine::Layer::create();
    ASSERT_TRUE(host && layer && layer->setUp());
    host->add(layer);
    ASSERT_TRUE(driver_.enterScene(host));
    // Kept as a plain pointer because the tests only compare it with the current scene to see
    // whether the popup has left it.
    host_ = host.get();
    popup_ = LevelUp::createLevelUp(nullptr, layer.get(), 9);
    ASSERT_TRUE(popup_);
    layer->add(popup_, 20);
    driver_.advanceFrames(1);
  }

  engine::Node* button(const std::string& name) const { return popup_->findPath("levelUpMenu/bg/" + name); }
  // Taps where the button is now (before the show that is above the screen).
  void tapButton(const std::string& name) {
    engine::Node* node = button(name);
    ASSERT_TRUE(node) << name;
    driver_.tapAt(driver_.centerOf(*node));
  }
  // The last sound effect of the file `name` played (an empty one when none was).
  engine::RecordingAudio::Effect lastEffect(const std::string& name) {
    const auto& effects = driver_.audio()->effects;
    for (auto e = effects.rbegin(); e != effects.rend(); ++e)
      if (e->path.ends_with("/" + name)) return *e;
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and an empty effect returned.
    ADD_FAILURE() << "no effect " << name;
    return {};
  }
  void show() {
    popup_->showLevel();
    driver_.advance(1.0);  // the panel has dropped in
  }

  GameDriver driver_;
  engine::Scene* host_ = nullptr;
  engine::Ref<LevelUp> popup_;
};

TEST_F(LevelUpTest, RefusesEveryTouchBeforeItIsShown) {
  const std::size_t mark = driver_.mark();
  for (const char* name : {"home", "refresh", "next"}) tapButton(name);
  // Gives a scene change wrongly started by a tap time to show before the scene is compared.
  driver_.advance(1);
  EXPECT_FALSE(popup_->touchEnabled());
  EXPECT_EQ(driver_.scene(), host_);
  EXPECT_TRUE(driver_.eventsSince(mark, "effect").empty());
}

TEST_F(LevelUpTest, ShowsTheLevelNumberTheCheerAndTheEntrance) {
  auto* number = dynamic_cast<engine::Sprite*>(button("levelNo"));
  ASSERT_TRUE(number);
  // The picture follows the level number given to createLevelUp, here 9.
  EXPECT_EQ(number->imageName(), "levelupNumebrs/9.png");
  const std::size_t mark = driver_.mark();
  show();
  EXPECT_TRUE(driver_.sawEvent("effect", "congratulation.mp3", mark));
  EXPECT_TRUE(driver_.sawEvent("anim", "levelUpMenu enter", mark));
  EXPECT_TRUE(popup_->touchEnabled());
  // On screen, inside the design area, once shown.
  for (const char* name : {"home", "refresh", "next"}) {
    // Measured after show() has let the drop finish; until then the buttons are above the screen.
    const engine::Rect box = button(name)->worldBoundingBox();
    EXPECT_GE(box.minX(), 0) << name;
    EXPECT_LE(box.maxX(), 960) << name;
    EXPECT_GE(box.minY(), 0) << name;
    EXPECT_LE(box.maxY(), 640) << name;
    EXPECT_GE(box.size.width, 80) << name;
  }
  EXPECT_TRUE(driver_.eventsSince(mark, "missing").empty());
}

TEST_F(LevelUpTest, LevelNinesButtonsGoOnRepeatOrGoHome) {
  const struct {
    const char* button;
    const char* scene;
  } cases[] = {{"next", "GamePlaySceneMusicStage"}, {"refresh", "GamePlaySceneShopping"},
               {"home", "GamePlaySceneSelection"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The first pass uses the popup from SetUp. Each button leaves the host scene, so every later
    // pass needs a new host and popup.
    if (driver_.scene() != host_) openOnLevelNine();
    show();
    const std::size_t mark = driver_.mark();
    tapButton(c.button);
    EXPECT_TRUE(driver_.sawEvent("effect", "sounds/selection.mp3", mark));
    // The cheer does not play on into the next scene; the click does.
    EXPECT_TRUE(lastEffect("congratulation.mp3").stopped);
    EXPECT_FALSE(lastEffect("sounds/selection.mp3").stopped);
    ASSERT_TRUE(driver_.waitForScene(c.scene, 2));
    EXPECT_NE(driver_.scene(), host_);
  }
}

TEST_F(LevelUpTest, ATouchBesideTheButtonsClicksAndChangesNothing) {
  show();
  std::size_t mark = driver_.mark();
  tapButton("levelNo");
  driver_.tapAt({480, 630});
  // One click for the level number, which is a picture on the panel, and one for the point near
  // the top edge: two in all.
  EXPECT_EQ(count(driver_.eventsSince(mark, "effect"), "sounds/selection.mp3"), 2);
  driver_.advance(1);
  EXPECT_EQ(driver_.scene(), host_);
  // And it keeps answering.
  tapButton("home");
  EXPECT_TRUE(driver_.waitForScene("GamePlaySceneSelection", 2));
}

TEST_F(LevelUpTest, OneOrTwoStarsAndOnlyTheirSparkles) {
  std::set<int> seen;
  for (long seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the popup is created, so a seed gives the same star count on every run,
    // whether the draw happens at creation or on showing.
    srand48(seed);
    engine::Ref<LevelUp> popup = LevelUp::createLevelUp(nullptr, driver_.layer(), 9);
    ASSERT_TRUE(popup);
    driver_.layer()->add(popup, 20);
    const std::size_t mark = driver_.mark();
    popup->showLevel();
    // A few frames let the started emitters give off their first particles, which the counts below
    // rely on.
    driver_.advanceFrames(3);
    const int stars = popup->starCount();
    ASSERT_TRUE(stars == 1 || stars == 2);
    seen.insert(stars);
    EXPECT_TRUE(driver_.sawEvent("anim", "levelUpMenu star" + std::to_string(stars), mark));
    auto sparkle = [&](int n) {
      return dynamic_cast<engine::ParticleEmitter*>(popup->findPath("levelUpMenu/bg/particleStar" + std::to_string(n)));
    };
    ASSERT_TRUE(sparkle(1) && sparkle(2) && sparkle(3));
    EXPECT_TRUE(sparkle(1)->active());
    EXPECT_GT(sparkle(1)->particleCount(), 0u);
    // The second sparkle must agree with the draw: with one star it is idle and has no particles,
    // with two it is active and has some.
    EXPECT_EQ(sparkle(2)->active(), stars == 2);
    EXPECT_EQ(sparkle(2)->particleCount() > 0, stars == 2);
    EXPECT_FALSE(sparkle(3)->active());
    EXPECT_EQ(sparkle(3)->particleCount(), 0u);
    // Removed before the next seed, so shown popups do not pile up on the layer.
    popup->removeFromParent();
  }
  // Both counts must turn up somewhere in the 24 seeds; a popup that always gave one star would
  // pass every check in the loop and fail here.
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

}  // namespace
