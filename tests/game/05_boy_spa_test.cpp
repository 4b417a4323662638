// Level 5, the boy's spa: the walkthrough in order, the three rubs, a second hairstyle, the
// hidden ticks, the tie taps, the hidden photo button, and leaving in the middle of a script.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/level_up.h"
#include "engine/sprite.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "levels/kit/rubbed_look.h"
#include "harness/walkthrough.h"
#include "toolkit/animations.h"
#include "support/player_path.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"

using engine::Point;

namespace {

constexpr Point kPhotoButton{780, 550};

using tovarin::testing::Opening;
using tovarin::testing::PathStep;
using tovarin::testing::tapNode;

Opening readyLoop(const std::string& n) { return {{"anim", "boySpa ready_" + n}, ""}; }
const Opening kBoyReacts{{"anim", "boy spa"}, ""};
const Opening kHandShown{{}, "hand"};

void rubOver(harness::GameDriver& driver, const std::string& tool) {
  std::string message;
  ASSERT_TRUE(harness::playStep(driver, harness::rub(tool, "dumy", 270), message)) << message;
}

const std::vector<PathStep>& playerPath() {
  static const std::vector<PathStep> path = {
      {"foam", readyLoop("0"), [](auto& d) { tapNode(d, "button_0"); }},
      {"shaver", readyLoop("1"), [](auto& d) { tapNode(d, "button_1"); }},
      {"mask jar", readyLoop("2"), [](auto& d) { tapNode(d, "button_2"); }},
      {"mask", kBoyReacts, [](auto& d) { rubOver(d, "maskHand"); }},
      {"shower", readyLoop("3"), [](auto& d) { tapNode(d, "button_3"); }},
      {"towel", readyLoop("4"), [](auto& d) { rubOver(d, "button_4"); }},
      {"hairstyle", kBoyReacts, [](auto& d) { tapNode(d, "dumy_0"); }},
      {"comb", readyLoop("5"), [](auto& d) { rubOver(d, "button_5"); }},
      {"hairstyle again", kBoyReacts, [](auto& d) { tapNode(d, "tick"); }},
      {"watch", readyLoop("6"), [](auto& d) { tapNode(d, "tick1"); }},
      {"knot 1", kHandShown, [](auto& d) { tapNode(d, "dumy"); }},
      {"knot 2", kHandShown, [](auto& d) { tapNode(d, "dumy"); }},
      {"knot 3", kHandShown, [](auto& d) { tapNode(d, "dumy"); }},
      {"tie", readyLoop("7"), [](auto& d) { tapNode(d, "tick1"); }},
  };
  return path;
}

bool near(Point a, Point b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

class BoySpaTest : public tovarin::testing::PlayerPathTest {
 protected:
  BoySpaTest() : PlayerPathTest(5, playerPath()) {}
  void SetUp() override {
    entered = driver.mark();
    ASSERT_TRUE(driver.enterLevel(5));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneBoySpa");
    // The loading overlay covers the level for its first 6.2 s.
    driver.advance(6.6);
  }

  // The hairstyle choices the level played its "touch" on since `mark`.
  int choicesTouched(std::size_t mark) {
    int count = 0;
    for (const auto& e : driver.eventsSince(mark, "anim"))
      count += e.detail.rfind("dumy_", 0) == 0 && e.detail.ends_with(" touch") ? 1 : 0;
    return count;
  }

  Point zone() { return node("dumy")->worldBoundingBox().center(); }
  // Moves over the drop zone; the finger wiggles so that every move is a new point.
  void rubMoves(int count) {
    for (int i = 0; i < count; ++i) driver.touchMove({zone().x + (i % 2 ? 6.0f : -6.0f), zone().y});
  }

};

TEST_F(BoySpaTest, WalkthroughReachesThePopupAnsweringEachTouchInTurn) {
  EXPECT_TRUE(driver.sawEvent("music", "sounds/bg.mp3", entered));
  EXPECT_TRUE(driver.sawEvent("anim", "boy breathing", entered));
  EXPECT_TRUE(driver.sawEvent("anim", "fanoos move", entered));
  // What the player sees and hears in answer to each touch: the click, what the tool does, the
  // boy's reaction and the hint of the next tool. A grid's choice is made in the tool's
  // "working" loop, which each touch on it starts again.
  const std::string click = "effect button_1.mp3", pick = "effect selection.mp3", reacts = "anim boy spa";
  const std::string spa = "effect sounds/KZQ/boy-spa/";
  using tovarin::testing::joined;
  const std::vector<std::string>& rewarded = tovarin::testing::kStageRewarded;
  const std::vector<std::string>& landed = tovarin::testing::kItemLanded;
  const std::string savePhoto = std::string("message ") + tovarin::testing::kSavePhotoMessage;
  const std::vector<tovarin::testing::Answer> answers = {
      {"shaving foam",
       {click, "anim boySpa foam", spa + "foam-apply.mp3", spa + "foam-apply.mp3", spa + "foam-apply.mp3",
        spa + "speaking/foam.mp3", "anim boySpa ready_1", reacts}},
      {"the shaver",
       {click, "anim boySpa shaver", spa + "speaking/shave.mp3", spa + "Electri- Razor.mp3", "anim boySpa ready_2",
        reacts}},
      {"the mask jar", {click, "anim boySpa mask", spa + "drop.mp3", spa + "drop.mp3", spa + "drop.mp3", reacts}},
      {"the mask rubbed on", joined({{click}, rewarded, {"anim boySpa ready_3", reacts}})},
      {"the shower", {click, "anim boySpa shower", spa + "shower.mp3", "anim boySpa ready_4", reacts}},
      {"the towel dries his face",
       joined({{click, "anim boySpa working_4"}, rewarded,
             {"anim boySpa button_out", "anim boySpa button1_in", reacts}})},
      {"the spiky hairstyle", {click, "anim dumy_1 touch", "anim boySpa ready_5", reacts}},
      {"combed in", joined({{click, "anim boySpa working_5"}, rewarded, {reacts}})},
      {"a photo of the new look (the button is hidden until the first photo)",
       {"effect sounds/camera.mp3", "effect sounds/completion.mp3", "capture GalleryImageName.png ok", savePhoto,
        savePhoto}},
      {"the hairstyle is done", {click, "anim boySpa button1_out", "anim boySpa ready_6"}},
      {"open the watches", {"anim boySpa working_6", pick}},
      {"a watch", joined({{"anim boySpa working_6"}, landed})},
      {"the watch is done", {"anim boySpa working_6", click, "anim boySpa boyMove", "anim boySpa tie_in"}},
      {"cross the tie over", {click, "anim tie touch_0"}},
      {"wrap it round", {click, "anim tie touch_1"}},
      {"pull the knot tight",
       {click, "anim tie touch_2", "anim boySpa tie_out", "anim boySpa tie", "anim boySpa ready_7"}},
      {"open the tie patterns", {"anim boySpa working_7", pick}},
      {"the second page", {"anim boySpa working_7"}},
      {"a pattern", joined({{"anim boySpa working_7"}, landed})},
      {"the tie is done",
       {"anim boySpa working_7", click, "effect congratulation.mp3", "anim levelUpMenu enter",
        "anim levelUpMenu star*"}},
  };
  // Exactly the sounds listed, but the rub's own, every thirtieth move.
  const tovarin::testing::Answering exactly = {.exact = true,
                                               .passedOver = {"effect sounds/KZQ/boy-spa/brush-rub.mp3"}};
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, tovarin::testing::walkthroughOf(5), answers, exactly));
  const std::vector<std::string> greeting = {"scene GamePlaySceneBoySpa", "anim boySpa buttons_in",
                                             spa + "speaking/start.mp3", "anim boySpa ready_0", click};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(entered), greeting)) << "the greeting before the first tap";
  EXPECT_EQ(tovarin::testing::countSince(driver, entered, "effect", "treatment_board.mp3"), 5)
      << "three rubs and two grid items rewarded";
  EXPECT_EQ(savePhotos(entered), 2);
  noMissingSinceEntry();

  // The chosen watch and tie pattern landed on their targets.
  EXPECT_EQ(static_cast<engine::Sprite*>(node("watch"))->imageName(), "boySpa/item_0/2.png");
  auto* tie = static_cast<engine::Sprite*>(node("bodyB/tie"));
  EXPECT_EQ(tie->imageName(), "boySpa/item_1/4.png");
  EXPECT_TRUE(tie->visible());
  EXPECT_EQ(node("hair_2")->opacity(), 255);

  LevelUp* popup = tovarin::testing::popupOf(driver);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->zOrder(), 20);
  EXPECT_TRUE(popup->touchEnabled());
  ASSERT_NE(node("home"), nullptr);
  ASSERT_NE(node("next"), nullptr);
  EXPECT_EQ(node("home")->scale(), 0);
  EXPECT_EQ(node("next")->scale(), 0);
}

// A drag tool's rub: how many counted moves it needs, what they change, and where it rests.
struct RubCase {
  std::string name;
  std::string stage;  // the stage of playerPath() that the rub closes
  std::string tool;
  std::string gauge;
  int step;  // per counted move
  int moves;  // counted moves from the stage's opening to completion
  std::string readyAgain;  // looping again after a release; "" for the mask hand's shake
  std::string restImage;   // "" for the mask hand
  Point rest;
};

TEST_F(BoySpaTest, EachRubKeepsItsProgressOverAReleaseAndCompletesOnItsLastCountedMove) {
  const std::string click = "button_1.mp3";
  // Each rub starts from a count of nothing: the next rub's gauge moves from its own start.
  const std::vector<RubCase> cases = {
      {"mask", "mask", "maskHand", "mask", +1, 251, "", "", {466.15f, 441.68f}},
      {"towel", "towel", "button_4", "drops", -1, 246, "boySpa ready_4", "mainDress/tawalBtn.png",
       {122.97f, 134.69f}},
      // The path chooses "hair_1" before the comb.
      {"comb", "comb", "button_5", "hair_1", +1, 251, "boySpa ready_5", "mainDress/combBtn.png", {158.11f, 120.74f}},
  };
  for (const RubCase& c : cases) {
    SCOPED_TRACE(c.name);
    reach(c.stage);
    driver.advance(0.3);  // the fades of the stage before are over
    engine::Node* tool = node(c.tool);
    engine::Node* gauge = node(c.gauge);
    const int start = gauge->opacity();

    std::size_t pressed = driver.mark();
    driver.touchDown(driver.centerOf(*tool));
    ASSERT_TRUE(driver.sawEvent("effect", click, pressed)) << "the tool was not picked up";
    // The count starts from nothing for each tool: its first rub sound comes on its 30th move.
    const std::string rubSound = "sounds/KZQ/boy-spa/brush-rub.mp3";
    rubMoves(29);
    EXPECT_EQ(tovarin::testing::countSince(driver, pressed, "effect", rubSound), 0);
    rubMoves(1);
    EXPECT_EQ(tovarin::testing::countSince(driver, pressed, "effect", rubSound), 1);
    rubMoves(70);
    // Drawn by the count: 100 of its moves in, the look is (100 / moves)² of the way there.
    const int target = c.step > 0 ? 255 : 0;
    EXPECT_EQ(gauge->opacity(), kit::rubbedOpacity(start, target, 100, c.moves));
    EXPECT_NE(gauge->opacity(), start + 100 * c.step) << "not the count itself";
    const std::size_t released = driver.mark();
    driver.touchUp(zone());
    driver.advance(0.25);
    EXPECT_EQ(gauge->opacity(), kit::rubbedOpacity(start, target, 100, c.moves)) << "the progress stays";
    if (c.readyAgain.empty()) {
      EXPECT_GT(tool->runningActionCount(), 0u) << "the mask hand shakes again";
    } else {
      EXPECT_TRUE(near(tool->position(), c.rest)) << tool->position().x << ", " << tool->position().y;
      EXPECT_TRUE(driver.sawEvent("anim", c.readyAgain, released));
      EXPECT_EQ(static_cast<engine::Sprite*>(tool)->imageName(), c.restImage);
    }

    pressed = driver.mark();
    driver.touchDown(driver.centerOf(*tool));
    EXPECT_TRUE(driver.sawEvent("effect", click, pressed)) << "the tool can be picked up again";
    rubMoves(c.moves - 101);
    EXPECT_NE(gauge->opacity(), c.step > 0 ? 255 : 0) << "one counted move short";
    const std::size_t done = driver.mark();
    rubMoves(1);
    EXPECT_EQ(gauge->opacity(), c.step > 0 ? 255 : 0);
    driver.touchUp(zone());
    driver.advance(0.25);
    EXPECT_TRUE(near(tool->position(), c.rest)) << tool->position().x << ", " << tool->position().y;
    if (!c.restImage.empty()) {
      EXPECT_EQ(static_cast<engine::Sprite*>(tool)->imageName(), c.restImage);
    }
    closedAfter(done);
    ASSERT_TRUE(waitForOpen(5));
    EXPECT_TRUE(driver.sawEvent("effect", "treatment_board.mp3", done)) << "the rub is rewarded";
    // Done, the tool is no longer picked up.
    if (tool->visible()) {
      pressed = driver.mark();
      driver.touchDown(driver.centerOf(*tool));
      driver.touchUp(driver.centerOf(*tool));
      EXPECT_FALSE(driver.sawEvent("effect", click, pressed)) << "the finished tool answers";
    }
  }
  EXPECT_FALSE(node("maskHand")->visible()) << "the mask hand goes once the mask is on";
  for (const char* other : {"hair_0", "hair_2", "hair_3"}) EXPECT_EQ(node(other)->opacity(), 0) << other;
  EXPECT_TRUE(node("tick")->visible());
}

TEST_F(BoySpaTest, ASecondHairstyleCombsInWhileEveryOtherHairFadesOut) {
  reach("comb");
  const std::size_t combed = driver.mark();
  rubOver(driver, "button_5");
  closedAfter(combed);
  ASSERT_TRUE(waitForOpen(2));
  ASSERT_EQ(node("hair_1")->opacity(), 255);

  const std::size_t chosen = driver.mark();
  tapNode(driver, "dumy_2");
  EXPECT_TRUE(driver.sawEvent("anim", "dumy_2 touch", chosen)) << "the third hairstyle answers";
  EXPECT_FALSE(node("tick")->visible());
  ASSERT_TRUE(driver.advanceUntil([&] { return driver.sawEvent("anim", "boySpa ready_5", chosen); }, 2));
  driver.touchDown(driver.centerOf(*node("button_5")));
  EXPECT_TRUE(node("dumHand")->visible());
  rubMoves(40);
  EXPECT_FALSE(node("dumHand")->visible()) << "a counted move hides the hint";
  EXPECT_EQ(node("hair_3")->opacity(), kit::rubbedOpacity(0, 255, 40, 251));
  EXPECT_EQ(node("hair_1")->opacity(), 255) << "the old hairstyle stays whole under the new one until it is combed in";
  EXPECT_EQ(node("hair_0")->opacity(), 0);
  EXPECT_EQ(node("hair_2")->opacity(), 0);
  rubMoves(211);
  EXPECT_EQ(node("hair_3")->opacity(), 255);
  for (const char* other : {"hair_0", "hair_1", "hair_2"}) EXPECT_EQ(node(other)->opacity(), 0) << other;
  // Done, the comb leaves the finger.
  driver.touchMove({800, 300});
  EXPECT_NE(node("button_5")->position().x, 800);
  driver.touchUp(zone());
}

TEST_F(BoySpaTest, TheHiddenTicksAnswerWhereTheyAre) {
  reach("hairstyle");
  ASSERT_FALSE(node("tick")->visible());
  const std::size_t before = driver.mark();
  tapNode(driver, "tick");
  EXPECT_EQ(choicesTouched(before), 0);
  EXPECT_EQ(node("hair_0")->opacity(), 255) << "no hairstyle was chosen";
  // The choice is closed: a hairstyle no longer answers.
  tapNode(driver, "dumy_0");
  EXPECT_EQ(choicesTouched(before), 0) << "the choice is still open";
  closedAfter(before);
  closedAfter(before);
  closedAfter(before);  // the comb and the second choice are skipped with it
  ASSERT_TRUE(waitForOpen(3));
  EXPECT_TRUE(driver.sawEvent("anim", "boySpa button1_out", before));
  EXPECT_TRUE(node("arm")->visible());

  ASSERT_FALSE(node("tick1")->visible());
  const std::size_t watch = driver.mark();
  tapNode(driver, "tick1");
  EXPECT_FALSE(node("watch")->visible());
  EXPECT_FALSE(node("arm")->visible());
  // The watch is closed: the tick does not answer twice.
  tapNode(driver, "tick1");
  closedAfter(watch);
  ASSERT_TRUE(waitForOpen(3));
  EXPECT_TRUE(node("hand")->visible());
  EXPECT_EQ(tovarin::testing::countSince(driver, watch, "anim", "boySpa boyMove"), 1);
}

TEST_F(BoySpaTest, TheThreeTieTapsComeOneAfterAnother) {
  reach("knot 1");
  const std::size_t before = driver.mark();
  tapNode(driver, "dumy");
  EXPECT_FALSE(node("hand")->visible());
  tapNode(driver, "dumy");  // too soon: the first knot is still being made
  auto knots = [&](const std::string& animation) {
    int count = 0;
    for (const auto& e : driver.eventsSince(before, "anim")) count += e.detail == "tie " + animation;
    return count;
  };
  EXPECT_EQ(knots("touch_0"), 1);
  EXPECT_EQ(knots("touch_1"), 0);

  closedAfter(before);
  ASSERT_TRUE(waitForOpen(1));
  EXPECT_TRUE(node("hand")->visible());
  tapNode(driver, "dumy");
  EXPECT_EQ(knots("touch_1"), 1);
  closedAfter(before);
  ASSERT_TRUE(waitForOpen(1));
  const std::size_t third = driver.mark();
  tapNode(driver, "dumy");
  EXPECT_EQ(knots("touch_2"), 1);
  EXPECT_FALSE(node("bodyB/tie")->visible());
  closedAfter(third);
  ASSERT_TRUE(waitForOpen(5));
  EXPECT_TRUE(node("bodyB/tie")->visible());
  EXPECT_EQ(knots("touch_0") + knots("touch_1") + knots("touch_2"), 3);
}

TEST_F(BoySpaTest, ThePhotoButtonIsHiddenAtEntryYetAnswersAtItsPlace) {
  ASSERT_NE(node("capture"), nullptr);
  ASSERT_FALSE(node("capture")->visible());
  const std::size_t before = driver.mark();
  driver.tapAt(kPhotoButton);
  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", before)) << "the photo button answers";
  EXPECT_EQ(savePhotos(before), 1) << "sent at once";
  EXPECT_TRUE(node("capture")->visible());
  ASSERT_NE(tovarin::testing::spriteShowing(driver, "frame.png"), nullptr);
  EXPECT_FALSE(tovarin::testing::spriteShowing(driver, "frame.png")->visible());
  EXPECT_TRUE(Animations::isSceneTouchEnable());
  driver.advance(2.5);
  EXPECT_EQ(savePhotos(before), 2) << "and again as the thumbnail has shrunk away";
}

}  // namespace
