// Level 6, the car workshop, played as a child plays it: the whole walkthrough, and the few
// places where a touch out of turn, a half-done colour or a second sticker could go wrong.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/level_up.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/sprite.h"
#include "harness/game_driver.h"
#include "levels/kit/rubbed_look.h"
#include "harness/walkthrough.h"
#include "support/walkthrough_steps.h"
#include "toolkit/animations.h"
#include "support/level_test.h"
#include "support/story.h"

namespace {

using engine::Point;
using harness::GameDriver;

const harness::Walkthrough& walkthrough() { return tovarin::testing::walkthroughOf(6); }

class CarRepair : public tovarin::testing::LevelTest {
 protected:
  // The boy's idle loop runs all the time and says nothing.
  CarRepair() : LevelTest(6, {"boy"}) {}
  void SetUp() override { ASSERT_TRUE(driver.enterLevel(6)); }
  // The sparkle that follows the finger.
  engine::ParticleEmitter* sparkle() { return tovarin::testing::emitterOf(driver, "particles/tinyExp.plist"); }
  // A tap on `path` answers with `animation`.
  bool tapAnswers(const std::string& path, const std::string& animation) {
    const std::size_t mark = driver.mark();
    EXPECT_TRUE(driver.tap(path)) << path;
    driver.advance(0.1);
    return driver.sawEvent("anim", animation, mark);
  }
  // One stroke: a move of the held brush to a point over the car's paint area.
  void strokes(int count) {
    const Point over = node("dummy2")->worldBoundingBox().center();
    for (int i = 0; i < count; ++i) driver.touchMove({over.x + (i % 2 ? 20.0f : -20.0f), over.y});
  }
  int opacity(const std::string& layer) { return node("car/" + layer)->opacity(); }
};

TEST_F(CarRepair, TheWalkthroughFixesTheCarAndEndsWithThePopupShowingItsStars) {
  // What the player hears and sees in answer to each touch: the click of the job's button or
  // tool, the job's own picture and sound, then the voice and the pulse that offer the next job.
  const std::string click = "effect sounds/selection.mp3", placed = "effect sounds/car-making/arrange-accesory.mp3";
  const std::vector<tovarin::testing::Answer> answers = {
      {"the hammer",
       {click, "anim carRepairing hammerAni", "effect sounds/car-making/speaking/hammer.mp3",
        "effect sounds/sounds/hammer.mp3", "effect sounds/hammer.mp3", "effect sounds/completion.mp3",
        "anim btns btnAni2"}},
      {"the tools", {click, "anim carRepairing toolsScreenCome", "anim carRepairing toolAni1"}},
      {"the wrench onto its place", {click, "anim carRepairing toolmove1", placed, "anim carRepairing toolAni2"}},
      {"the screws onto their place", {click, "anim carRepairing toolmove2", placed, "anim carRepairing toolAni3"}},
      {"the oil onto its place", {click, "anim carRepairing toolmove3", placed, "anim carRepairing toolAni4"}},
      {"the pliers onto their place", {click, "anim carRepairing toolmove4", placed, "anim carRepairing toolBoxCome"}},
      {"the tool box",
       {click, "anim carRepairing boxMoveToBonet", "effect sounds/car-making/battery-insert.mp3", "anim btns btnAni3",
        "effect sounds/car-making/speaking/drop-box.mp3"}},
      {"the brushes", {click, "anim carRepairing brushDcreenCome", "anim carRepairing brushANi"}},
      {"paint the car pink",
       {click, "effect sounds/car-making/towel.mp3", "effect sounds/completion.mp3",
        "effect sounds/car-making/speaking/colorodne.mp3", "anim carRepairing brushANi"}},
      {"painting done",
       {click, "anim carRepairing brushDcreenOut", "anim btns btnAni4",
        "effect sounds/car-making/speaking/tool-box-picking.mp3"}},
      {"the stickers", {click, "anim carRepairing steakerGridCome"}},
      {"a sticker for the car", {click, "effect sounds/car-making/stickers-apply.mp3"}},
      {"sticker done",
       {click, "anim carRepairing steakerGridGo", "effect sounds/completion.mp3", "anim btns btnAni5",
        "effect sounds/car-making/speaking/air-pump.mp3"}},
      {"the air pump", {click, "anim carRepairing pumpMove"}},
      {"pump the tyres",
       {click, "anim carRepairing airfill", placed, "anim carRepairing carMove",
        "effect sounds/car-making/speaking/red-signal.mp3", "effect sounds/car-making/speaking/at-green-signal.mp3"}},
      {"the girl gets in",
       {click, "anim carRepairing girlMoveintoCar", "effect sounds/car-making/speaking/girl-pick.mp3",
        "effect congratulation.mp3"}},
  };
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, walkthrough(), answers));
  // Before the first touch: the greeting, the parrot, and the bar with the hammer's button pulsing.
  const std::vector<std::string> greeting = {"effect sounds/car-making/speaking/start.mp3", "anim parrot parrotMove1",
                                             "anim btns btnsCome", "anim btns btnAni1"};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(0), greeting)) << "the greeting before the first touch";

  noMissingSinceEntry();

  LevelUp* popup = tovarin::testing::popupOf(driver);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level(), 6u);
  EXPECT_EQ(popup->zOrder(), 20);
  EXPECT_TRUE(popup->touchEnabled());
  EXPECT_TRUE(popup->starCount() == 1 || popup->starCount() == 2);
  EXPECT_EQ(node("car/car2")->opacity(), 255);
  EXPECT_EQ(static_cast<engine::Sprite*>(node("car/steaker"))->imageName(), "steakers/3.png");
}

TEST_F(CarRepair, TargetsOutOfTurnOnlySparkle) {
  ASSERT_TRUE(playUntil(driver, "the hammer"));
  std::size_t mark = driver.mark();
  // The later job buttons, and the places where the tool box, the pump and the tick will come.
  for (const char* early : {"btns/btn2", "btns/btn3", "btns/btn4", "btns/btn5"}) driver.tapAt(centre(early));
  for (Point later : {Point{815, 305}, Point{600, 500}, Point{760, 470}}) driver.tapAt(later);
  driver.advance(1);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{});
  ASSERT_NE(sparkle(), nullptr);
  EXPECT_EQ(sparkle()->position(), (Point{760, 470})) << "the sparkle follows every tap";

  mark = driver.mark();
  driver.tapAt(centre("btns/btn1"));
  EXPECT_TRUE(driver.sawEvent("anim", "carRepairing hammerAni", mark)) << "the hammer's turn has come";
  mark = driver.mark();
  driver.tapAt(centre("btns/btn1"));
  driver.advance(0.2);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{}) << "a second tap restarts nothing";
}

TEST_F(CarRepair, OnlyTheToolWhoseTurnItIsMovesAndOnlyOntoItsOwnOutline) {
  ASSERT_TRUE(playUntil(driver, "the wrench onto its place"));
  const Point toolTwoRest = node("tool2")->position();

  // Tool 2 cannot be picked up while it is tool 1's turn.
  std::size_t mark = driver.mark();
  driver.dragTo("tool2", "shadow2");
  driver.advance(1);
  EXPECT_EQ(node("tool2")->position(), toolTwoRest);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{});

  // Tool 1 dropped on tool 2's outline is not placed: it flies back and its hint starts again.
  mark = driver.mark();
  driver.touchDown(centre("tool1"));
  EXPECT_TRUE(node("shadow1")->visible());
  // Along the floor first, so that it never touches its own outline on the way.
  const Point wrongOutline = centre("shadow2");
  driver.moveAlong({centre("tool1"), {wrongOutline.x, 72}, wrongOutline}, 0.5);
  driver.touchUp(wrongOutline);
  driver.advance(1);
  EXPECT_EQ(levelEvents(driver, mark), (std::vector<std::string>{"effect sounds/selection.mp3",
                                                                  "anim carRepairing toolAni1"}));
  EXPECT_EQ(node("tool1")->position(), (Point{613, 72}));
  EXPECT_FALSE(node("shadow1")->visible());

  // Tried again, on its own outline, it is placed and tool 2's turn comes.
  driver.dragTo("tool1", "shadow1");
  EXPECT_TRUE(driver.sawEvent("anim", "carRepairing toolmove1", mark));
  driver.advance(1.6);
  const Point placed = node("tool1")->position();
  mark = driver.mark();
  driver.drag("tool1", {480, 100});
  driver.advance(1);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{}) << "a placed tool is not picked up";
  EXPECT_EQ(node("tool1")->position(), placed);
  driver.dragTo("tool2", "shadow2");
  EXPECT_TRUE(driver.sawEvent("anim", "carRepairing toolmove2", mark));
}

TEST_F(CarRepair, AColourTakes256StrokesAndKeepsWhatItReachedWhenPutDown) {
  ASSERT_TRUE(playUntil(driver, "paint the car pink"));
  const std::size_t mark = driver.mark();
  driver.touchDown(centre("brush1"));
  strokes(100);
  driver.touchUp(centre("dummy2"));
  // The paint is drawn by the count: 100 of 256 strokes show (100 / 256)² of it.
  EXPECT_EQ(opacity("car1"), kit::rubbedOpacity(0, 255, 100, 256));
  driver.advance(0.6);
  EXPECT_EQ(node("brush1")->position(), (Point{884, 304}));

  driver.touchDown(centre("brush1"));
  strokes(155);
  EXPECT_LT(opacity("car1"), 255) << "the paint is whole only with the stroke that finishes it";
  EXPECT_EQ(opacity("car1"), kit::rubbedOpacity(0, 255, 255, 256));
  EXPECT_FALSE(driver.sawEvent("effect", "sounds/completion.mp3", mark)) << "255 is reached, not finished";
  EXPECT_FALSE(node("tickBtn")->visible()) << "no tick before a colour is finished";
  strokes(1);
  EXPECT_EQ(opacity("car1"), 255);
  EXPECT_TRUE(driver.sawEvent("effect", "sounds/completion.mp3", mark));
  EXPECT_TRUE(driver.sawEvent("effect", "sounds/car-making/speaking/colorodne.mp3", mark));
  driver.touchUp(centre("dummy2"));
  driver.advance(1);
  EXPECT_TRUE(node("tickBtn")->visible());
  EXPECT_TRUE(tapAnswers("tickBtn", "carRepairing brushDcreenOut")) << "the finished colour's tick answers";
}

// A brush put down flies home, shrinks back and then frees the other brushes; grabbed again on
// the way, it stays large in the finger, paints, and the other two stay out of reach.
TEST_F(CarRepair, ABrushGrabbedAgainOnItsWayBackKeepsPaintingInTheFinger) {
  ASSERT_TRUE(playUntil(driver, "paint the car pink"));
  driver.touchDown(centre("brush1"));
  strokes(10);
  driver.touchUp(centre("dummy2"));
  driver.advance(0.2);
  ASSERT_NE(node("brush1")->position(), (Point{884, 304})) << "still on its way home";

  driver.touchDown(centre("brush1"));
  strokes(30);  // a second of painting
  const Point over = node("dummy2")->worldBoundingBox().center();
  const Point finger{over.x + 20, over.y};  // where the last stroke left it
  const Point at = node("brush1")->parent()->toWorld(node("brush1")->position());
  EXPECT_NEAR(at.x, finger.x, 0.5);
  EXPECT_NEAR(at.y, finger.y, 0.5);
  EXPECT_FLOAT_EQ(node("brush1")->scale(), 1.4f);
  EXPECT_EQ(opacity("car1"), kit::rubbedOpacity(0, 255, 40, 256)) << "it paints in the finger";
  // A second finger on the other brushes meanwhile picks neither up.
  auto& events = engine::EventDispatcher::instance();
  for (const char* other : {"brush2", "brush3"}) {
    const std::size_t mark = driver.mark();
    const float scale = node(other)->scale();
    events.touchBegan(centre(other));
    EXPECT_FALSE(driver.sawEvent("effect", "sounds/selection.mp3", mark)) << other;
    EXPECT_FLOAT_EQ(node(other)->scale(), scale) << other;
  }

  driver.touchUp(finger);
  driver.advance(1);
  EXPECT_EQ(node("brush1")->position(), (Point{884, 304}));
  EXPECT_FLOAT_EQ(node("brush1")->scale(), 0.9712f);
  // Home again, it frees the other two.
  for (const char* other : {"brush2", "brush3"}) {
    const std::size_t mark = driver.mark();
    driver.touchDown(centre(other));
    EXPECT_TRUE(driver.sawEvent("effect", "sounds/selection.mp3", mark)) << other;
    EXPECT_FLOAT_EQ(node(other)->scale(), 1.4f) << other;
    driver.touchUp(centre(other));
    driver.advance(1);
  }
}

TEST_F(CarRepair, OnlyTheLastFinishedColourStaysOnTheCar) {
  ASSERT_TRUE(playUntil(driver, "paint the car pink"));
  std::string message;
  ASSERT_TRUE(harness::playStep(driver, harness::rub("brush1", "dummy2", 270), message)) << message;
  driver.advance(1);
  ASSERT_EQ(opacity("car1"), 255);
  ASSERT_TRUE(node("tickBtn")->visible());
  EXPECT_GT(node("tickBtn")->runningActionCount(), 0u) << "the tick pulses";

  // Picking up a brush takes the tick back: it stops pulsing, and put down unfinished it does
  // not answer.
  driver.touchDown(centre("brush3"));
  EXPECT_EQ(node("tickBtn")->runningActionCount(), 0u);
  driver.touchUp(centre("brush3"));
  driver.advance(1);
  EXPECT_FALSE(tapAnswers("tickBtn", "carRepairing brushDcreenOut")) << "picking up a brush takes the tick back";

  driver.touchDown(centre("brush3"));
  strokes(256);
  driver.touchUp(centre("dummy2"));
  driver.advance(1);
  EXPECT_EQ(opacity("car1"), 0);
  EXPECT_EQ(opacity("car2"), 0);
  EXPECT_EQ(opacity("car3"), 255);
  EXPECT_TRUE(tapAnswers("tickBtn", "carRepairing brushDcreenOut"));
}

TEST_F(CarRepair, ASecondStickerReplacesTheFirstAndTheTickWaitsAtItsPlace) {
  ASSERT_TRUE(playUntil(driver, "a sticker for the car"));
  const auto* onCar = static_cast<engine::Sprite*>(node("car/steaker"));
  const std::vector<std::pair<const char*, const char*>> choices = {{"steaker3", "steakers/3.png"},
                                                                    {"steaker5", "steakers/5.png"}};
  for (const auto& [choice, image] : choices) {
    driver.tapAt(centre(choice));
    EXPECT_FALSE(Animations::isSceneTouchEnable()) << "the gate is closed while the sticker flies";
    EXPECT_EQ(node("tickBtn")->position(), (Point{800, 468}));
    driver.advance(0.8);
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    EXPECT_TRUE(onCar->visible());
    EXPECT_EQ(onCar->imageName(), image);
    EXPECT_TRUE(node("tickBtn")->visible());
  }
  // The tick answers once a sticker is on.
  EXPECT_TRUE(tapAnswers("tickBtn", "carRepairing steakerGridGo"));
}

TEST_F(CarRepair, AtTheRedLightTheHandPointsAtTheGirl) {
  ASSERT_TRUE(playUntil(driver, "the girl gets in"));
  engine::Node* hand = node("hand");
  EXPECT_TRUE(hand->visible());
  EXPECT_EQ(hand->position(), (Point{771, 474}));
  EXPECT_FLOAT_EQ(hand->rotation(), 53);
  EXPECT_TRUE(tapAnswers("girl", "carRepairing girlMoveintoCar")) << "the girl answers";
}

// Scripts run on the layer (the hammer) and on the hand (the drive): leaving silences both.
TEST(CarRepairLeaving, LeavingCutsTheRunningScriptShort) {
  struct Case {
    const char* stage;
    const char* tap;
    double after;
    const char* neverHeard;
  } cases[] = {
      {"the hammer", "btns/btn1", 0.5, "sounds/hammer.mp3"},
      {"pump the tyres", "pump", 6.5, "sounds/car-making/speaking/red-signal.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    GameDriver driver;
    ASSERT_TRUE(driver.enterLevel(6));
    ASSERT_TRUE(tovarin::testing::playUntil(driver, 6, c.stage));
    ASSERT_TRUE(driver.tap(c.tap));
    driver.advance(c.after);
    const std::size_t mark = driver.mark();
    ASSERT_TRUE(driver.tap("next"));
    ASSERT_TRUE(driver.waitForScene("GamePlaySceneJuice", 2));
    driver.advance(7);
    EXPECT_FALSE(driver.sawEvent("effect", c.neverHeard, mark));
    EXPECT_FALSE(driver.sawEvent("effect", "sounds/completion.mp3", mark));
  }
}

}  // namespace
