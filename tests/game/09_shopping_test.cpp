// Level 9, the shop, played as a child plays it: the whole walkthrough, and the places where a
// good off the list, the hidden half, a good let go away or a scroll in progress could go wrong.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/level_up.h"
#include "engine/audio.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "support/level_test.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"

namespace {

using engine::Point;
using harness::GameDriver;
const std::string kSelect = "sounds/selection.mp3";
constexpr int kGoods = 12;

const harness::Walkthrough& walkthrough() { return tovarin::testing::walkthroughOf(9); }

using tovarin::testing::popupOf;

class Shopping : public tovarin::testing::LevelTest {
 protected:
  Shopping() : LevelTest(9) {}
  void SetUp() override { ASSERT_TRUE(driver.enterLevel(9)); }
  int listed() {
    int shown = 0;
    for (int i = 1; i <= kGoods; ++i) shown += node("gridItem" + std::to_string(i))->visible() ? 1 : 0;
    return shown;
  }
  // Goods in the trolley: a good's picture shows from its pick-up on, and goes again only when
  // it is let go away from the trolley.
  int inTrolley() {
    int placed = 0;
    for (int i = 1; i <= kGoods; ++i) placed += node("item" + std::to_string(i))->visible() ? 1 : 0;
    return placed;
  }
  // Whether dragging good `good` onto the trolley takes it (its pick-up answers).
  bool takes(const std::string& good) {
    const std::size_t mark = driver.mark();
    EXPECT_TRUE(driver.dragTo("dummy" + good, "trali", 0.6)) << good;
    return driver.sawEvent("effect", kSelect, mark);
  }
  // Whether a tap on an arrow answers.
  bool answers(const std::string& arrow) {
    const std::size_t mark = driver.mark();
    EXPECT_TRUE(driver.tap(arrow)) << arrow;
    return driver.sawEvent("effect", kSelect, mark);
  }
};

TEST_F(Shopping, TheWalkthroughFillsTheTrolleyAndEndsWithThePopupShowingItsStars) {
  const std::size_t start = driver.mark();
  for (const harness::Step& step : walkthrough().steps) {
    std::string message;
    ASSERT_TRUE(harness::playStep(driver, step, message)) << step.note << ": " << message;
    ASSERT_LE(listed(), 4) << "after " << step.note;
  }

  const std::string placed = "sounds/shopping-scene/item-placed.mp3";
  const std::string fruit = "sounds/fruits-shopping/food-in-basket1.mp3";
  auto voice = [](int n) { return "sounds/shopping-scene/speaking/" + std::to_string(n) + ".mp3"; };
  std::vector<std::pair<std::string, std::string>> expected = {
      {"effect", "sounds/shopping-scene/speaking/start.mp3"}, {"anim", "girl breathing"},
      {"anim", "shopping girlCome"}, {"anim", "hand handMove"},
      {"effect", kSelect}, {"effect", fruit}, {"effect", "sounds/fruits-shopping/speaking/4.mp3"},
  };
  // The walkthrough's order after the apple, with each good's sounds.
  const std::vector<std::pair<std::string, std::string>> goods = {
      {placed, voice(7)}, {"", ""}, {placed, voice(6)}, {placed, voice(5)}, {fruit, "sounds/fruits-shopping/speaking/4.mp3"},
      {placed, voice(3)}, {placed, voice(3)}, {"", ""}, {placed, voice(2)}, {placed, voice(1)}, {placed, voice(2)},
      {placed, voice(4)}, {"", ""}, {placed, voice(5)},
  };
  for (std::size_t i = 0; i < goods.size(); ++i) {
    const auto& [sound, line] = goods[i];
    expected.push_back({"effect", kSelect});  // a pick-up, or an arrow
    if (sound.empty()) continue;
    // The twelfth good opens the popup the moment it lands, before its own script plays.
    if (i + 1 == goods.size()) expected.push_back({"effect", "sounds/when-finalized.mp3"});
    expected.push_back({"effect", sound});
    expected.push_back({"effect", line});
    expected.push_back({"anim", "girl reaction"});
    expected.push_back({"anim", "girl breathing"});
  }
  expected.push_back({"effect", "congratulation.mp3"});
  ASSERT_TRUE(tovarin::testing::inOrder(driver.eventsSince(start), expected));
  noMissingSinceEntry();

  LevelUp* popup = popupOf(driver);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level(), 9u);
  EXPECT_EQ(popup->zOrder(), 20);
  EXPECT_EQ(inTrolley(), 12);
  EXPECT_FALSE(node("grid")->visible());
  EXPECT_EQ(node("shopping/next")->scale(), 0);
  EXPECT_EQ(node("shopping/home")->scale(), 0);
}

TEST_F(Shopping, OnlyListedGoodsOfTheShownHalfCanBeTaken) {
  ASSERT_TRUE(playUntil(driver, "the bread"));  // goods 2-5 listed, the left half shows
  struct Case {
    const char* good;
    const char* why;
  };
  for (const Case& c : {Case{"6", "not on the list"}, Case{"3", "listed, but on the hidden half"},
                        Case{"1", "already in the trolley"}}) {
    const std::size_t mark = driver.mark();
    ASSERT_TRUE(driver.dragTo(std::string("dummy") + c.good, "trali", 0.6)) << c.why;
    driver.advance(1);
    EXPECT_FALSE(driver.sawEvent("effect", kSelect, mark)) << c.why;
    EXPECT_EQ(inTrolley(), 1) << c.why;
  }
  EXPECT_TRUE(node(std::string("bgItem6"))->visible());
  EXPECT_FALSE(node(std::string("item6"))->visible());
}

TEST_F(Shopping, TheForwardArrowWaitsForTheFirstGoodAndNothingIsTakenWhileTheShelvesMove) {
  ASSERT_TRUE(playUntil(driver, "the apple"));
  std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("nextBtn"));
  driver.advance(2);
  EXPECT_FALSE(driver.sawEvent("effect", kSelect, mark));
  EXPECT_EQ(node("bg")->position(), (Point{0, 0}));

  ASSERT_TRUE(playUntil(driver, "to the right half"));
  ASSERT_TRUE(driver.tap("nextBtn"));
  // Mid-scroll neither arrow answers.
  EXPECT_FALSE(answers("nextBtn"));
  EXPECT_FALSE(answers("backBtn"));
  // Mid-scroll neither half answers: good 3 (right) and good 6 (left, listed) stay on the shelf.
  mark = driver.mark();
  for (const char* good : {"dummy3", "dummy6"}) ASSERT_TRUE(driver.dragTo(good, "trali", 0.3));
  EXPECT_FALSE(driver.sawEvent("effect", kSelect, mark));
  driver.advance(1.2);
  EXPECT_EQ(node("bg")->position(), (Point{-935, 0}));
  EXPECT_EQ(inTrolley(), 2);
  // At rest on the right half, the back arrow answers and scrolls back.
  EXPECT_TRUE(answers("backBtn"));
  driver.advance(2.5);
  EXPECT_EQ(node("bg")->position(), (Point{0, 0}));
}

TEST_F(Shopping, AGoodLetGoAwayGlidesBackStillListedAndSilencesTheVoice) {
  ASSERT_TRUE(playUntil(driver, "the bread"));
  const int stopsBefore = driver.audio()->stopAllCount;
  ASSERT_TRUE(driver.drag("dummy2", {480, 600}, 0.4));
  EXPECT_TRUE(node("item2")->visible()) << "hidden only after the glide";
  EXPECT_FALSE(node("bgItem2")->visible());
  driver.advance(0.5);
  EXPECT_GT(driver.audio()->stopAllCount, stopsBefore);
  EXPECT_FALSE(node("item2")->visible());
  EXPECT_TRUE(node("bgItem2")->visible());
  EXPECT_EQ(node("item2")->position(), (Point{352.32f, 474.53f}));

  // Still listed: it can be taken again.
  const std::size_t mark = driver.mark();
  EXPECT_TRUE(takes("2"));
  driver.advance(3);
  EXPECT_TRUE(driver.sawEvent("effect", "sounds/shopping-scene/speaking/7.mp3", mark));
  EXPECT_EQ(inTrolley(), 2);
  // Entry 2 is swapped for entry 6, which can be taken now from the right half.
  EXPECT_FALSE(node("gridItem2")->visible());
  EXPECT_TRUE(node("gridItem6")->visible());
  ASSERT_TRUE(answers("nextBtn"));
  driver.advance(2.5);
  EXPECT_TRUE(takes("6"));
  driver.advance(3);
  EXPECT_EQ(inTrolley(), 3);
}

TEST_F(Shopping, AGoodTouchingTheTrolleyLandsAtOnceAndTheRestOfTheDragMovesNothing) {
  ASSERT_TRUE(playUntil(driver, "the apple"));
  driver.touchDown(centre("dummy1"));
  driver.touchMove(centre("trali"));
  EXPECT_EQ(inTrolley(), 1);
  driver.touchMove({100, 600});
  driver.touchUp({100, 600});
  EXPECT_NE(node("item1")->position(), (Point{100, 600}));
  driver.advance(1);
  EXPECT_EQ(node("item1")->position(), (Point{622, 203}));
  EXPECT_TRUE(node("item1")->visible());
  driver.advance(2);
  // The apple is no longer held nor to be had; goods 2 to 5 are listed, and the forward arrow
  // answers.
  EXPECT_FALSE(takes("1"));
  EXPECT_EQ(node("item1")->position(), (Point{622, 203}));
  for (int good : {2, 3, 4, 5}) EXPECT_TRUE(node("gridItem" + std::to_string(good))->visible()) << good;
  EXPECT_EQ(listed(), 4);
  EXPECT_TRUE(takes("2")) << "a listed good of the shown half";
  driver.advance(3);
  EXPECT_TRUE(answers("nextBtn"));
}

TEST_F(Shopping, ThePopupShowsFiveSecondsAfterTheLastGoodOnceItsOwnScriptIsDone) {
  ASSERT_TRUE(playUntil(driver, "the honey, the last good"));
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.dragTo("dummy12", "trali", 0.6));
  ASSERT_TRUE(driver.sawEvent("effect", "sounds/when-finalized.mp3", mark));
  ASSERT_NE(popupOf(driver), nullptr);
  driver.advance(4.2);
  EXPECT_FALSE(driver.sawEvent("effect", "congratulation.mp3", mark));
  EXPECT_TRUE(driver.sawEvent("anim", "girl breathing", mark)) << "the last good's script is over";
  driver.advance(1);
  EXPECT_TRUE(driver.sawEvent("effect", "congratulation.mp3", mark));
}

}  // namespace
