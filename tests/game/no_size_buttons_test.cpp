// Outside the levels too, a button shrunk to nothing is not there: a tap where it stood changes
// nothing, and the same tap on it grown back does (so the first was heard and refused).
#include <gtest/gtest.h>

#include "app/level_up.h"
#include "menu_support.h"
#include "support/walkthrough_steps.h"

namespace {

using namespace menu_test;

// Taps `button` at the point it shrinks to; true if the scene changed within `wait` seconds.
bool tapLeaves(harness::GameDriver& driver, engine::Node& button, double wait) {
  const engine::Scene* before = driver.scene();
  driver.tapAt(driver.centerOf(button));
  driver.advance(wait);
  return driver.scene() != before;
}

TEST(NoSizeButtons, TheMainMenusPlayButton) {
  harness::GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  engine::Node* play = driver.find("playBtn");
  ASSERT_NE(play, nullptr);
  play->setScale(0);
  EXPECT_FALSE(tapLeaves(driver, *play, 2)) << "a play button of no size started the game";
  play->setScale(1);
  EXPECT_TRUE(tapLeaves(driver, *play, 3));
}

TEST(NoSizeButtons, ThePopupsButtons) {
  harness::GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  for (const char* name : {"home", "refresh", "next"}) {
    SCOPED_TRACE(name);
    engine::Ref<engine::Scene> host = engine::Scene::create();
    engine::Ref<engine::Layer> layer = engine::Layer::create();
    ASSERT_TRUE(host && layer && layer->setUp());
    host->add(layer);
    ASSERT_TRUE(driver.enterScene(host));
    engine::Ref<LevelUp> popup = LevelUp::createLevelUp(nullptr, layer.get(), 9);
    ASSERT_TRUE(popup);
    layer->add(popup, 20);
    popup->showLevel();
    driver.advance(1.0);
    engine::Node* button = popup->findPath(std::string("levelUpMenu/bg/") + name);
    ASSERT_NE(button, nullptr);
    button->setScale(0);
    EXPECT_FALSE(tapLeaves(driver, *button, 1)) << "a button of no size answered";
    button->setScale(1);
    EXPECT_TRUE(tapLeaves(driver, *button, 1));
  }
}

// In the errand levels a tap goes through the level's own hit test (ErrandLevel::inside): the
// button whose turn it is, shrunk to nothing, does not hear it; grown back it does.
TEST(NoSizeButtons, AnErrandLevelsButtonWhoseTurnItIs) {
  harness::GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  for (const tovarin::testing::ButtonsTurn& turn : tovarin::testing::buttonsTurns()) {
    SCOPED_TRACE(std::string("level ") + std::to_string(turn.level) + ", " + turn.step);
    engine::Node* button = tovarin::testing::playToTurn(driver, turn);
    ASSERT_NE(button, nullptr);
    const float scale = button->scale();
    const engine::Point at = driver.centerOf(*button);
    button->setScale(0);
    std::size_t mark = driver.mark();
    driver.tapAt(driver.centerOf(*button));
    driver.advance(0.3);
    EXPECT_TRUE(driver.eventsSince(mark, "effect").empty()) << "a button of no size answered";
    button->setScale(scale);
    mark = driver.mark();
    driver.tapAt(at);
    driver.advance(0.3);
    EXPECT_FALSE(driver.eventsSince(mark, "effect").empty()) << "the button grown back did not answer";
  }
}

}  // namespace
