// Level 1, item collection, played as a player would through its walkthrough.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level_up.h"
#include "engine/sprite.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "support/story.h"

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

  bool sawSince(std::size_t mark, const std::string& kind, const std::string& detail) const {
    return driver.sawEvent(kind, detail, mark);
  }

  harness::GameDriver driver;
  bool entered = false;
  std::size_t start = 0;
  std::size_t step = 0;
};

using tovarin::testing::matches;

std::vector<std::string> expectedStory() {
  std::vector<std::string> story = {
      "music sounds/bg.mp3", "scene GamePlaySceneCollection",
      "anim root curten", "effect sounds/KZQ/item-picking/speaking/start.mp3", "anim root mobileReady",
      "effect button_1.mp3", "anim root mobile_in", "anim mobile boy0", "effect sounds/.mp3",
      "effect button_1.mp3", "anim mobile girl0", "anim mobile boy1",
      "effect button_1.mp3", "anim mobile girl1", "anim root mobile_out", "anim girl popup",
  };
  for (int group = 0; group < 4; ++group) {
    for (const char* line : {"effect button_1.mp3", "anim girl all", "anim baskit0 move", "anim girl all",
                             "anim baskit0 come", "effect treatment_board.mp3", "effect sounds/dec_*",
                             "effect sounds/success_*", "effect sounds/pick-items.mp3", "anim baskit0 yes",
                             "anim girl popup"})
      story.push_back(line);
  }
  story.insert(story.end(), {"anim girl all", "anim item0 yes"});
  for (int n = 0; n < 7; ++n) {
    for (const char* line : {"effect button_1.mp3", "anim baskit1 move", "anim baskit1 come",
                             "effect treatment_board.mp3", "effect sounds/dec_*", "effect sounds/success_*",
                             "anim baskit1 yes", "anim girl popup", "anim girl all"})
      story.push_back(line);
    story.push_back("anim item" + std::to_string(n + 1) + " yes");
  }
  story.insert(story.end(), {"effect button_1.mp3", "effect congratulation.mp3", "anim levelUpMenu enter",
                             "anim levelUpMenu star*"});
  return story;
}

TEST(Collection, WalkthroughReachesThePopupThroughTheWholeStory) {
  Level level;
  ASSERT_TRUE(level.entered);
  std::vector<std::string> thoughts;
  level.driver.host().setAfterFrame([&] {
    auto* thought = dynamic_cast<engine::Sprite*>(level.driver.find(kThoughtPath));
    const std::string image = thought ? thought->imageName() : "(no thought)";
    if (thoughts.empty() || thoughts.back() != image) thoughts.push_back(image);
  });

  const harness::StepResult played = harness::play(level.driver, *harness::walkthroughFor(1));
  level.driver.host().setAfterFrame({});
  ASSERT_TRUE(played.succeeded) << played.message;

  const auto events = level.driver.eventsSince(level.start);
  EXPECT_TRUE(tovarin::testing::inOrder(events, expectedStory()));
  int pickSounds = 0;
  for (const auto& event : events) {
    EXPECT_NE(event.kind, "missing") << event.detail;
    if (matches(event, "effect sounds/pick-items.mp3")) ++pickSounds;
  }
  EXPECT_EQ(pickSounds, 4) << "only the shelf deliveries thud into the basket";

  std::vector<std::string> expectedThoughts = {""};
  for (int n = 0; n < 4; ++n) expectedThoughts.push_back("collectItems/think_" + std::to_string(n) + ".png");
  for (int n = 0; n < 8; ++n) expectedThoughts.push_back("collectItems/think" + std::to_string(n) + ".png");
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
  EXPECT_TRUE(level.sawSince(mark, "anim", "baskit0 move"));
  EXPECT_FALSE(level.shown("hand_0"));
  level.driver.touchUp(at);
  EXPECT_TRUE(level.sawSince(mark, "anim", "baskit0 yes"));
  EXPECT_TRUE(level.sawSince(mark, "anim", "girl popup"));
  level.driver.advance(0.25);
  EXPECT_FLOAT_EQ(level.positionOf("item_0").x, 742.36f);
  EXPECT_FLOAT_EQ(level.positionOf("item_0").y, 256.84f);
  EXPECT_FLOAT_EQ(home.x, 742.36f);
  EXPECT_TRUE(level.shown("hand_0"));

  // Still armed: a real drag delivers it.
  ASSERT_TRUE(level.driver.dragTo("item_0", "baskit0", 0.6));
  EXPECT_TRUE(level.driver.advanceUntil([&] { return level.sawSince(mark, "anim", "baskit0 come"); }, 1));
}

TEST(Collection, AWrongPickDisarmsItsGroupForHalfASecond) {
  Level level;
  ASSERT_TRUE(level.entered);
  ASSERT_TRUE(level.playUntilShown("hand_0"));
  std::size_t mark = level.driver.mark();

  ASSERT_TRUE(level.driver.tap("item_3"));
  EXPECT_TRUE(level.sawSince(mark, "anim", "item_3 no"));
  EXPECT_FALSE(level.shown("hand_0"));

  level.driver.advance(0.2);
  mark = level.driver.mark();
  ASSERT_TRUE(level.driver.tap("item_6"));
  ASSERT_TRUE(level.driver.tap("item_0"));
  EXPECT_FALSE(level.sawSince(mark, "anim", "item_6 no")) << "a burst of wrong taps plays \"no\" once";
  EXPECT_FALSE(level.sawSince(mark, "anim", "baskit0 move")) << "the right item cannot be picked meanwhile";
  EXPECT_FALSE(level.sawSince(mark, "effect", "button_1.mp3"));

  level.driver.advance(0.4);
  EXPECT_TRUE(level.shown("hand_0"));
  mark = level.driver.mark();
  ASSERT_TRUE(level.driver.tap("item_6"));
  EXPECT_TRUE(level.sawSince(mark, "anim", "item_6 no"));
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
    EXPECT_TRUE(level.sawSince(mark, "anim", std::string(c.basket) + " yes"));
    level.driver.advance(0.25);
    EXPECT_FLOAT_EQ(level.positionOf(c.item).x, c.home.x);
    EXPECT_FLOAT_EQ(level.positionOf(c.item).y, c.home.y);
    EXPECT_FLOAT_EQ(level.driver.find(c.item)->scale(), 1.0f) << "not delivered";
    level.driver.advance(1.0);
    EXPECT_FALSE(level.sawSince(mark, "anim", std::string(c.basket) + " come"));
    EXPECT_FALSE(level.sawSince(mark, "effect", "treatment_board.mp3"));
  }
}

TEST(Collection, TheLevelEndsAtTheFirstMovementAfterTheSeventhDelivery) {
  Level level;
  ASSERT_TRUE(level.entered);
  ASSERT_TRUE(level.playUntilShown("item6"));
  const std::size_t mark = level.driver.mark();
  ASSERT_TRUE(level.driver.dragTo("item6", "baskit1", 0.8));
  EXPECT_TRUE(level.driver.advanceUntil([&] { return level.sawSince(mark, "anim", "baskit1 yes"); }, 2));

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
  EXPECT_FALSE(level.sawSince(after, "effect", "button_1.mp3"));
}

}  // namespace
