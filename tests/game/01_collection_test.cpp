// Level 1, item collection, played as a player would through its walkthrough.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/level_up.h"
#include "engine/sprite.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"

namespace {

using engine::Point;

constexpr Point kNextButton{800, 550};
constexpr Point kEmptyWall{560, 560};  // nothing to hit up there
const char* kThoughtPath = "girl/centerB/bodyB/faceB/item";

// The level entered from the main menu, with a cursor into its walkthrough.
struct Level {
  Level() {
    entered = driver.waitForScene("MainMenu", 20);
    start = driver.mark();
    entered = entered && driver.enterScene(game::buildLevelScene(1));
  }

  // Plays the walkthrough's steps up to and including the one that waits for `path` to show.
  bool playUntilShown(const std::string& path) {
    const harness::Walkthrough* walkthrough = harness::walkthroughFor(1);
    if (!walkthrough) return false;
    while (step < walkthrough->steps.size()) {
      const harness::Step& next = walkthrough->steps[step++];
      std::string message;
      if (!harness::playStep(driver, next, message)) {
        ADD_FAILURE() << "step " << step << ": " << message;
        return false;
      }
      if (next.kind == harness::Step::Kind::WaitForNode && next.path == path) return true;
    }
    ADD_FAILURE() << "the walkthrough never waits for " << path;
    return false;
  }

  bool shown(const std::string& path) const { return tovarin::testing::shown(driver, path); }

  Point positionOf(const std::string& path) const {
    engine::Node* node = driver.find(path);
    return node ? node->position() : Point{-1, -1};
  }

  LevelUp* popup() const {
    return tovarin::testing::popupOf(driver.layer());
  }

  harness::GameDriver driver;
  bool entered = false;
  std::size_t start = 0;
  std::size_t step = 0;
};

using tovarin::testing::matches;

// What the player sees and hears in answer to each touch of the walkthrough, up to the next
// touch: the click, what the touch does, and the hint of what comes next (the girl thinking of
// the next thing, then that thing bouncing on the shelf).
std::vector<tovarin::testing::Answer> expectedAnswers() {
  const std::string click = "effect button_1.mp3";
  // A delivery: the click as the item is taken, the basket opening and taking it, the cheer, and
  // what follows.
  auto delivered = [&](const std::string& basket, std::vector<std::string> taken,
                       const std::vector<std::string>& then) {
    taken.insert(taken.begin(), click);
    taken.insert(taken.end(), {"anim " + basket + " come", "effect treatment_board.mp3", "effect sounds/dec_*",
                               "effect sounds/success_*"});
    taken.insert(taken.end(), then.begin(), then.end());
    return taken;
  };
  // From the shelf, the girl reaches out as basket 1 opens, and the basket thuds.
  const std::vector<std::string> reach = {"anim girl all", "anim baskit0 move", "anim girl all"};
  const std::vector<std::string> thud = {"effect sounds/pick-items.mp3", "anim baskit0 yes", "anim girl popup"};
  std::vector<tovarin::testing::Answer> answers = {
      {"take the ringing phone", {click, "anim root mobile_in", "anim mobile boy0", "effect sounds/.mp3"}},
      {"answer him", {click, "anim mobile girl0", "anim mobile boy1"}},
      {"say yes", {click, "anim mobile girl1", "anim root mobile_out", "anim girl popup"}},
      {"put item_0 into basket 1", delivered("baskit0", reach, thud)},
      {"put item_1 into basket 1", delivered("baskit0", reach, thud)},
      {"put item_2 into basket 1", delivered("baskit0", reach, thud)},
      // The last group's delivery brings basket 2's first item, bouncing.
      {"put item_12 into basket 1",
       delivered("baskit0", reach, {thud[0], thud[1], thud[2], "anim girl all", "anim item0 yes"})},
  };
  // Into basket 2, each delivery brings the next item the girl thinks of.
  for (int n = 0; n < 7; ++n)
    answers.push_back({"put item" + std::to_string(n) + " into basket 2",
                       delivered("baskit1", {"anim baskit1 move"},
                                 {"anim baskit1 yes", "anim girl popup", "anim girl all",
                                  "anim item" + std::to_string(n + 1) + " yes"})});
  answers.push_back({"the next drag ends the level",
                     {click, "anim baskit1 move", "effect congratulation.mp3", "anim levelUpMenu enter",
                      "anim levelUpMenu star*"}});
  return answers;
}

TEST(Collection, WalkthroughAnswersEachTouchAndReachesThePopup) {
  Level level;
  ASSERT_TRUE(level.entered);
  // The girl's thought as it changes, with the number of touches (each clicks) made by then.
  std::vector<std::pair<int, std::string>> thoughts;
  level.driver.host().setAfterFrame([&] {
    auto* thought = dynamic_cast<engine::Sprite*>(level.driver.find(kThoughtPath));
    const std::string image = thought ? thought->imageName() : "(no thought)";
    if (thoughts.empty() || thoughts.back().second != image)
      thoughts.push_back({tovarin::testing::countSince(level.driver, level.start, "effect", "button_1.mp3"), image});
  });
  const ::testing::AssertionResult answered =
      tovarin::testing::playAnswered(level.driver, tovarin::testing::walkthroughOf(1), expectedAnswers());
  level.driver.host().setAfterFrame({});
  ASSERT_TRUE(answered);

  const auto events = level.driver.eventsSince(level.start);
  const std::vector<std::string> greeting = {"music sounds/bg.mp3", "scene GamePlaySceneCollection", "anim root curten",
                                             "effect sounds/KZQ/item-picking/speaking/start.mp3",
                                             "anim root mobileReady", "effect button_1.mp3"};
  EXPECT_TRUE(tovarin::testing::inOrder(events, greeting)) << "the greeting before the first touch";
  int pickSounds = 0;
  for (const auto& event : events) {
    EXPECT_NE(event.kind, "missing") << event.detail;
    if (matches(event, "effect sounds/pick-items.mp3")) ++pickSounds;
  }
  EXPECT_EQ(pickSounds, 4) << "only the shelf deliveries thud into the basket";

  // The call's "yes" (the third touch) brings the first thought; each delivery the next one.
  std::vector<std::pair<int, std::string>> expectedThoughts = {{0, ""}};
  for (int n = 0; n < 4; ++n) expectedThoughts.push_back({3 + n, "collectItems/think_" + std::to_string(n) + ".png"});
  for (int n = 0; n < 8; ++n) expectedThoughts.push_back({7 + n, "collectItems/think" + std::to_string(n) + ".png"});
  EXPECT_EQ(thoughts, expectedThoughts);

  LevelUp* popup = level.popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level(), 1u);
  EXPECT_TRUE(popup->touchEnabled());
  EXPECT_TRUE(popup->starCount() == 1 || popup->starCount() == 2);
}

TEST(Collection, ARightItemReleasedWithoutMovingGoesHomeAndStaysArmed) {
  Level level;
  ASSERT_TRUE(level.entered);
  ASSERT_TRUE(level.playUntilShown("hand_0"));
  const std::size_t mark = level.driver.mark();
  const Point home = level.positionOf("item_0");
  const Point at = level.driver.centerOf(*level.driver.find("item_0"));

  level.driver.touchDown(at);
  EXPECT_TRUE(level.driver.sawEvent("anim", "baskit0 move", mark));
  EXPECT_FALSE(level.shown("hand_0"));
  level.driver.touchUp(at);
  EXPECT_TRUE(level.driver.sawEvent("anim", "baskit0 yes", mark));
  EXPECT_TRUE(level.driver.sawEvent("anim", "girl popup", mark));
  level.driver.advance(0.25);
  EXPECT_FLOAT_EQ(level.positionOf("item_0").x, 742.36f);
  EXPECT_FLOAT_EQ(level.positionOf("item_0").y, 256.84f);
  EXPECT_FLOAT_EQ(home.x, 742.36f);
  EXPECT_TRUE(level.shown("hand_0"));

  // Still armed: a real drag delivers it.
  ASSERT_TRUE(level.driver.dragTo("item_0", "baskit0", 0.6));
  EXPECT_TRUE(level.driver.advanceUntil([&] { return level.driver.sawEvent("anim", "baskit0 come", mark); }, 1));
}

TEST(Collection, AWrongPickDisarmsItsGroupForHalfASecond) {
  Level level;
  ASSERT_TRUE(level.entered);
  ASSERT_TRUE(level.playUntilShown("hand_0"));
  std::size_t mark = level.driver.mark();

  ASSERT_TRUE(level.driver.tap("item_3"));
  EXPECT_TRUE(level.driver.sawEvent("anim", "item_3 no", mark));
  EXPECT_FALSE(level.shown("hand_0"));

  level.driver.advance(0.2);
  mark = level.driver.mark();
  ASSERT_TRUE(level.driver.tap("item_6"));
  ASSERT_TRUE(level.driver.tap("item_0"));
  EXPECT_FALSE(level.driver.sawEvent("anim", "item_6 no", mark)) << "a burst of wrong taps plays \"no\" once";
  EXPECT_FALSE(level.driver.sawEvent("anim", "baskit0 move", mark)) << "the right item cannot be picked meanwhile";
  EXPECT_FALSE(level.driver.sawEvent("effect", "button_1.mp3", mark));

  level.driver.advance(0.4);
  EXPECT_TRUE(level.shown("hand_0"));
  mark = level.driver.mark();
  ASSERT_TRUE(level.driver.tap("item_6"));
  EXPECT_TRUE(level.driver.sawEvent("anim", "item_6 no", mark));
}

TEST(Collection, AnItemDroppedOffItsBasketGoesHome) {
  struct Case {
    const char* shownFirst;
    const char* item;
    const char* basket;
    Point home;
  };
  const Case cases[] = {
      {"hand_0", "item_0", "baskit0", {742.36f, 256.84f}},
      {"item0", "item0", "baskit1", {422.55f, 79.54f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Level level;
    ASSERT_TRUE(level.entered);
    ASSERT_TRUE(level.playUntilShown(c.shownFirst));
    const std::size_t mark = level.driver.mark();
    ASSERT_TRUE(level.driver.drag(c.item, kEmptyWall, 0.6));
    EXPECT_TRUE(level.driver.sawEvent("anim", std::string(c.basket) + " yes", mark));
    level.driver.advance(0.25);
    EXPECT_FLOAT_EQ(level.positionOf(c.item).x, c.home.x);
    EXPECT_FLOAT_EQ(level.positionOf(c.item).y, c.home.y);
    EXPECT_FLOAT_EQ(level.driver.find(c.item)->scale(), 1.0f) << "not delivered";
    level.driver.advance(1.0);
    EXPECT_FALSE(level.driver.sawEvent("anim", std::string(c.basket) + " come", mark));
    EXPECT_FALSE(level.driver.sawEvent("effect", "treatment_board.mp3", mark));
  }
}

TEST(Collection, TheLevelEndsAtTheFirstMovementAfterTheSeventhDelivery) {
  Level level;
  ASSERT_TRUE(level.entered);
  ASSERT_TRUE(level.playUntilShown("item6"));
  const std::size_t mark = level.driver.mark();
  ASSERT_TRUE(level.driver.dragTo("item6", "baskit1", 0.8));
  EXPECT_TRUE(level.driver.advanceUntil([&] { return level.driver.sawEvent("anim", "baskit1 yes", mark); }, 2));

  level.driver.advance(10);  // the girl asks for item7 meanwhile
  EXPECT_TRUE(level.shown("item7"));
  level.driver.tapAt(kEmptyWall);
  level.driver.advance(1);
  EXPECT_EQ(level.popup(), nullptr) << "a tap without movement does not end it";

  level.driver.touchDown(kEmptyWall);
  level.driver.touchMove({kEmptyWall.x + 10, kEmptyWall.y});
  EXPECT_NE(level.popup(), nullptr);
  level.driver.touchUp({kEmptyWall.x + 10, kEmptyWall.y});
  EXPECT_TRUE(level.driver.advanceUntil([&] { return level.popup() && level.popup()->touchEnabled(); }, 1.5));

  // Finished: the level itself answers no more touches, its home and next are gone.
  const std::size_t after = level.driver.mark();
  level.driver.tapAt(kNextButton);
  level.driver.advance(1);
  EXPECT_EQ(level.driver.layerClass(), "GamePlaySceneCollection");
  EXPECT_FALSE(level.driver.sawEvent("effect", "button_1.mp3", after));
}

}  // namespace
