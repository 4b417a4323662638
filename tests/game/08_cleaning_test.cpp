// Level 8, the living-room cinema, played as a child plays it: the whole walkthrough, and the
// places where a piece dropped wrong, a part out of turn, a half-swept floor or a changed mind
// could go wrong.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/level_up.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "levels/kit/rubbed_look.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "support/walkthrough_steps.h"
#include "support/level_test.h"
#include "support/story.h"
#include "toolkit/animations.h"

namespace {

using engine::Point;
using harness::GameDriver;
const std::string kSweep = "sounds/cleaning/dust-clean.mp3";

const harness::Walkthrough& walkthrough() { return tovarin::testing::walkthroughOf(8); }

class Cleaning : public tovarin::testing::LevelTest {
 protected:
  // The children's eating and drinking loops go on all the time.
  Cleaning() : LevelTest(8, {"boy", "girl"}) {}
  void SetUp() override { ASSERT_TRUE(driver.enterLevel(8)); }
  // Whether the sweep's looping sound is playing now.
  bool sweepHeard() {
    for (const auto& effect : driver.audio()->effects)
      if (effect.path.ends_with(kSweep) && !effect.stopped) return true;
    return false;
  }
  // Strokes of the held brush over "dust2".
  void strokes(int count) {
    const Point over = node("dust2")->worldBoundingBox().center();
    for (int i = 0; i < count; ++i) driver.touchMove({over.x + (i % 2 ? 20.0f : -20.0f), over.y});
  }
  int opacity(const std::string& path) { return node(path)->opacity(); }
};

TEST_F(Cleaning, TheWalkthroughAnswersEachTouchAndEndsWithThePopupShowingItsStars) {
  const std::size_t start = driver.mark();
  // What the player sees and hears in answer to each touch: the click, what the touch does, and
  // the hint of the next thing to do (the hand, or the next thing's own animation).
  const std::string select = "effect sounds/selection.mp3", said = "effect sounds/cleaning/speaking/",
                    join = "effect sounds/cleaning/glasses-join.mp3",
                    thrown = "effect sounds/cleaning/through-in-bin.mp3", done = "effect sounds/completion.mp3",
                    applied = "effect sounds/car-making/stickers-apply.mp3";
  // A part of the screen, a lamp or a reel: it goes to its place, and the next one's hint starts.
  auto part = [&](const std::string& moved, const std::vector<std::string>& then) {
    std::vector<std::string> seen = {select, "anim cleaning " + moved};
    seen.insert(seen.end(), then.begin(), then.end());
    return seen;
  };
  const std::vector<tovarin::testing::Answer> answers = {
      {"popcorn for the girl", {select, "anim cleaning pCornGoinHand", "anim girl breathingWithPopCorn"}},
      {"juice for the boy",
       {select, "anim cleaning juicegoInHand", "anim boy breathingWithJuice", "anim cleaning girlGoback",
        "anim cleaning glassesScreenCome", "anim cleaning glassAni1"}},
      {"the frame of the glasses",
       {select, "anim cleaning glassMove1", join, said + "1.mp3", "anim cleaning glassAni2"}},
      {"the left lens", {select, "anim cleaning glassMove2", join, said + "2.mp3", "anim cleaning glassAni3"}},
      {"the right lens", {select, "anim cleaning glassMove3", join, said + "3.mp3", "anim cleaning glassAni4"}},
      // Piece 4 has no voice line of its own: the click and the join only.
      {"the left arm", {select, "anim cleaning glassMove4", join, "anim cleaning glassAni5"}},
      {"the right arm",
       {select, "anim cleaning glassMove5", join, said + "4.mp3", "anim cleaning screengo",
        "anim cleaning projectorScreenCome", "anim cleaning pAni1"}},
      {"star 1", part("pMove1", {"anim cleaning pAni2"})},
      {"star 2", part("pMove2", {"anim cleaning pAni3"})},
      {"star 3", part("pMove3", {"anim cleaning pAni4"})},
      {"star 4", part("pMove4", {"anim cleaning pAni5"})},
      {"star 5", part("pMove5", {"anim cleaning patchesCome2", "anim cleaning pAni11"})},
      {"lamp 1", part("pMove11", {"anim cleaning pAni22"})},
      {"lamp 2", part("pMove22", {"anim cleaning pAni33"})},
      {"lamp 3", part("pMove33", {"anim cleaning pAni44"})},
      {"lamp 4", part("pMove44", {"anim cleaning pAni55"})},
      {"lamp 5", part("pMove55", {"anim cleaning circleCome1", "anim cleaning circleAni1"})},
      {"the first reel", part("circleMove1", {"anim cleaning circleCome11", "anim cleaning circleAni11"})},
      {"the second reel",
       part("circleMove11", {"anim cleaning projecytorZoomOut", "effect sounds/cleaning/projector-placed.mp3",
                             "anim cleaning cameraCome", said + "picture.mp3"})},
      // The camera's shutter is its click.
      {"a photo",
       {"effect sounds/camera.mp3", "anim cleaning captureANi", "anim cleaning picsScreenCome",
        "anim cleaning picGridCome"}},
      {"a picture for the frame", {select, applied}},
      {"picture done",
       {select, "anim cleaning picGridGo", done, "anim cleaning dustBinCome", "anim cleaning itemAni1",
        said + "through-in-bin.mp3"}},
      {"the paper into the bin", {select, "anim cleaning itmeMove1", thrown, said + "5.mp3", "anim cleaning itemAni2"}},
      {"the peel into the bin", {select, "anim cleaning itmeMove2", thrown, said + "1.mp3", "anim cleaning itemAni3"}},
      {"the can into the bin",
       {select, "anim cleaning itmeMove3", thrown, said + "2.mp3", "anim cleaning basketGo", "anim cleaning brushCome",
        "anim cleaning handMoveOnFllor", said + "floor-clean.mp3"}},
      {"sweep the floor",
       {select, "effect " + kSweep, done, "effect sounds/car-making/speaking/colorodne.mp3",
        "effect sounds/car-making/arrange-accesory.mp3", said + "3.mp3", "anim cleaning tuzorCome",
        "anim cleaning tusorANi"}},
      {"snip the hole",
       {select, "anim cleaning tusorMove", "effect sounds/cleaning/pick-spring.mp3", "anim cleaning patchGridCome"}},
      {"a patch for the sofa", {select, applied}},
      {"patch done",
       {select, "anim cleaning patchGridGo", done, "anim cleaning needleCome", "anim cleaning needleAni",
        said + "needle-use.mp3"}},
      {"sew the patch on",
       {select, "anim cleaning needleMove", done, "effect congratulation.mp3", "anim levelUpMenu enter",
        "anim levelUpMenu star*"}},
  };
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, walkthrough(), answers));
  const std::vector<std::string> greeting = {said + "start.mp3", "anim boy breathing", "anim girl breathing",
                                             "anim cleaning waiterCome", select};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(start), greeting)) << "the greeting before the first touch";
  noMissingSinceEntry();

  LevelUp* popup = tovarin::testing::popupOf(driver);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level(), 8u);
  EXPECT_EQ(popup->zOrder(), 20);
  EXPECT_EQ(node("next")->scale(), 0);
  EXPECT_TRUE(node("boy/centerB/bodyB/faceB/glasses")->visible());
  EXPECT_EQ(static_cast<engine::Sprite*>(node("pic/pic"))->imageName(), "pics/2.png");
  EXPECT_EQ(static_cast<engine::Sprite*>(node("patch"))->imageName(), "patches/4.png") << "the fourth patch chosen";
}

TEST_F(Cleaning, APieceDroppedAwayGoesBackAndOnlyThePieceInTurnCanBeTaken) {
  ASSERT_TRUE(playUntil(driver, "the frame of the glasses"));
  // Piece 2 is not yet in turn: it cannot be picked up.
  std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.dragTo("g2", "dummy", 0.6));
  driver.advance(1.5);
  EXPECT_FALSE(driver.sawEvent("anim", "cleaning glassMove2", mark));
  EXPECT_EQ(node("g2")->position(), (Point{49, 333}));

  // Piece 1 let go far from the glasses flies back, its outline goes and its hint starts again.
  mark = driver.mark();
  ASSERT_TRUE(driver.drag("g1", {300, 560}, 0.4));
  EXPECT_TRUE(node("cleaning/glasses")->visible()) << "hidden only after the flight";
  driver.advance(1);
  EXPECT_EQ(node("g1")->position(), (Point{56, 423}));
  EXPECT_FALSE(node("cleaning/glasses")->visible());
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning glassAni1", mark));

  // ...and it can be tried again.
  mark = driver.mark();
  ASSERT_TRUE(driver.dragTo("g1", "dummy", 0.6));
  driver.advance(1.5);
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning glassMove1", mark));
  EXPECT_EQ(opacity("cleaning/glasses"), 255);
  // Now piece 2 is in turn.
  mark = driver.mark();
  ASSERT_TRUE(driver.dragTo("g2", "dummy", 0.6));
  driver.advance(1.5);
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning glassMove2", mark));
}

TEST_F(Cleaning, APartOutOfTurnOnlySparkles) {
  ASSERT_TRUE(playUntil(driver, "star 2"));
  const std::size_t mark = driver.mark();
  for (const char* later : {"p3", "p5", "p1_0", "cleaning/circle1", "camera"}) driver.tapAt(centre(later));
  driver.advance(1.5);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{});
  engine::ParticleEmitter* sparkle = tovarin::testing::emitterOf(driver, "particles/tinyExp.plist");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->position(), centre("camera")) << "the sparkle follows every tap";
}

TEST_F(Cleaning, TheReelsSpinOnceMounted) {
  ASSERT_TRUE(playUntil(driver, "a photo"));
  engine::Node* reel = node("projector/circle1");
  ASSERT_TRUE(reel->visible());
  const float before = reel->rotation();
  driver.advance(0.3);
  EXPECT_NE(reel->rotation(), before);
  EXPECT_EQ(node("projector/circle2")->rotation(), reel->rotation()) << "both turn together";
}

TEST_F(Cleaning, TheLastPictureChosenWins) {
  ASSERT_TRUE(playUntil(driver, "a picture for the frame"));
  for (const auto& [choice, image] :
       {std::pair{"cleaning/pic3", "pics/3.png"}, std::pair{"cleaning/pic1", "pics/1.png"}}) {
    ASSERT_TRUE(driver.tap(choice));
    EXPECT_FALSE(Animations::isSceneTouchEnable()) << "closed during the flight";
    driver.advance(0.8);
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    EXPECT_EQ(static_cast<engine::Sprite*>(node("pic/pic"))->imageName(), image);
    EXPECT_TRUE(node("tickBtn")->visible());
  }
  // The tick answers, and the picture stays the last one chosen.
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("tickBtn"));
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning picGridGo", mark));
  driver.advance(1);
  EXPECT_EQ(static_cast<engine::Sprite*>(node("pic/pic"))->imageName(), "pics/1.png");
}

TEST_F(Cleaning, AnItemDroppedAwayFliesBack) {
  ASSERT_TRUE(playUntil(driver, "the paper into the bin"));
  ASSERT_TRUE(driver.drag("item1", {150, 400}, 0.4));
  driver.advance(1);
  EXPECT_EQ(node("item1")->position(), (Point{259, 113}));
  // Item 2 is still not in turn; item 1 is, again.
  const Point second = node("item2")->position();
  std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.dragTo("item2", "dustBin1", 0.6));
  driver.advance(1);
  EXPECT_EQ(node("item2")->position(), second);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{});
  mark = driver.mark();
  ASSERT_TRUE(driver.dragTo("item1", "dustBin1", 0.6));
  driver.advance(2);
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning itmeMove1", mark));
  EXPECT_TRUE(driver.sawEvent("effect", "sounds/cleaning/through-in-bin.mp3", mark)) << "item 1 went into the bin";
}

TEST_F(Cleaning, SweepingGoesOnFromWhereItWasLeftAndTheCleanFloorSendsTheBrushAway) {
  ASSERT_TRUE(playUntil(driver, "sweep the floor"));
  ASSERT_EQ(opacity("dust1"), 255);
  driver.touchDown(centre("brush"));
  strokes(100);
  // The dust is drawn by the count: 100 of the 236 strokes take (100 / 236)² of it away.
  EXPECT_EQ(opacity("dust1"), kit::rubbedOpacity(255, 0, 100, 236));
  for (const char* follower : {"dust2", "dust3"})
    EXPECT_EQ(opacity(follower), kit::rubbedOpacity(254, 0, 100, 236)) << follower;
  const Point over = node("dust2")->worldBoundingBox().center();
  const Point letGo{over.x + 20, over.y};  // where the last stroke ended
  driver.touchUp(letGo);
  driver.advance(0.5);
  EXPECT_EQ(node("brush")->position(), (Point{140, 170})) << "a brush let go goes back to its place";
  EXPECT_FALSE(sweepHeard()) << "the sweep falls silent";
  const std::size_t letGoAt = driver.mark();

  // Picked up again it goes on from a count of 155: 135 more strokes bring the count to 20
  // (a trace of dust still shows), the next finishes.
  driver.touchDown(centre("brush"));
  strokes(135);
  EXPECT_EQ(opacity("dust1"), kit::rubbedOpacity(255, 0, 235, 236));
  EXPECT_GT(opacity("dust1"), 0);
  EXPECT_TRUE(sweepHeard());
  EXPECT_EQ(tovarin::testing::countSince(driver, letGoAt, "effect", kSweep), 1) << "the sweep starts again";
  strokes(1);
  EXPECT_FALSE(sweepHeard());
  for (const char* dust : {"dust1", "dust2", "dust3"}) EXPECT_EQ(opacity(dust), 0) << dust;
  // Clean, the brush is let go of: further strokes neither sound nor hold it.
  strokes(3);
  EXPECT_FALSE(sweepHeard());
  driver.touchUp(letGo);
  driver.advance(0.5);
  EXPECT_EQ(node("brush")->position(), (Point{-1224, 198}));
  driver.advance(2);
  // The scissors' turn: they answer.
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("tuzor"));
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning tusorMove", mark));
}

// A brush dropped at the bottom edge, where a finger can hardly take it, goes back to its place
// like the other tools, and is taken up there again.
TEST_F(Cleaning, AFloorBrushDroppedAtTheBottomEdgeGoesBackToItsPlace) {
  ASSERT_TRUE(playUntil(driver, "sweep the floor"));
  ASSERT_TRUE(driver.drag("brush", {480, 2}, 0.5));
  driver.advance(0.5);
  EXPECT_EQ(node("brush")->position(), (Point{140, 170}));
  driver.touchDown(centre("brush"));
  strokes(10);
  EXPECT_TRUE(sweepHeard()) << "taken up again at its place";
  EXPECT_LT(opacity("dust1"), 255);
}

// The floor hint comes back 0.1 s after the brush is let go; a brush taken up again at once
// sweeps without the hint pointing beside it.
TEST_F(Cleaning, AFloorBrushTakenUpAgainAtOnceSweepsWithoutItsHint) {
  ASSERT_TRUE(playUntil(driver, "sweep the floor"));
  driver.touchDown(centre("brush"));
  strokes(5);
  const Point over = node("dust2")->worldBoundingBox().center();
  driver.touchUp({over.x + 20, over.y});
  const std::size_t mark = driver.mark();
  driver.touchDown(centre("brush"));  // two frames after the lift, inside the 0.1 s
  strokes(30);
  EXPECT_FALSE(driver.sawEvent("anim", "cleaning handMoveOnFllor", mark));
  EXPECT_FALSE(node("floorHint")->visible());
  EXPECT_EQ(opacity("dust1"), kit::rubbedOpacity(255, 0, 35, 236));

  driver.touchUp({over.x + 20, over.y});
  driver.advance(0.5);
  EXPECT_TRUE(driver.sawEvent("anim", "cleaning handMoveOnFllor", mark));
}

}  // namespace
