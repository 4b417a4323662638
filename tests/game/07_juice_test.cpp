// Level 7, the cinema counter, played as a child plays it: the whole walkthrough, and the places
// where a tap out of turn, a note let go off the machine or a note out of turn could go wrong.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/level_up.h"
#include "engine/sprite.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "support/walkthrough_steps.h"
#include "levels/cues.h"
#include "levels/07_juice/juice.h"
#include "levels/07_juice/juice_stages.h"
#include "support/level_test.h"
#include "support/story.h"

namespace {

using engine::Point;
using harness::GameDriver;
using Level = GamePlaySceneJuice;

const harness::Walkthrough& walkthrough() { return tovarin::testing::walkthroughOf(7); }

class CinemaSnacks : public tovarin::testing::LevelTest {
 protected:
  CinemaSnacks() : LevelTest(7) {}
  void SetUp() override { ASSERT_TRUE(driver.enterLevel(7)); }
  Level* level() { return dynamic_cast<Level*>(driver.layer()); }
  // The sparkle that follows the finger.
  engine::ParticleEmitter* sparkle() { return tovarin::testing::emitterOf(driver, "particles/littleExp.plist"); }
};

TEST_F(CinemaSnacks, TheWalkthroughMakesTheSnacksBuysTheTicketsAndEndsWithThePopupShowingItsStars) {
  const std::size_t start = driver.mark();
  // What the player sees and hears in answer to each touch: the tap's clicks, what it does, and
  // the hint of the next thing to do.
  const std::string said = "effect sounds/KZQ/tickets-purchasing/speaking/";
  const std::string tapped = "effect sounds/selection.mp3",
                    pour = "effect sounds/KZQ/tickets-purchasing/pouring-liquid.mp3";
  const std::string click = "effect button_1.mp3";
  const std::vector<tovarin::testing::Answer> answers = {
      {"the first kernels off the cob",
       {tapped, click, "anim juiceDrink sitaWorking", "anim sita touch_0", said + "corns-pieces.mp3",
        "anim juiceDrink sitaReady"}},
      {"the second", {tapped, click, "anim juiceDrink sitaWorking", "anim sita touch_1", "anim juiceDrink sitaReady"}},
      {"the third; the cob goes",
       {tapped, click, "anim juiceDrink sitaWorking", "anim sita touch_2", "anim juiceDrink sitaOut",
        "anim juiceDrink saltReady", said + "add-salt.mp3"}},
      {"salt the corn", {tapped, click, "anim juiceDrink saltWorking", "anim juiceDrink dhakanReady"}},
      {"the lid on", {tapped, click, "anim juiceDrink dhakanWorking"}},
      {"start the popcorn machine",
       {tapped, click, "anim juiceDrink dhakanWorking1", "effect sounds/KZQ/tickets-purchasing/popcprn-maker.mp3",
        "anim juiceDrink mac_in", "anim juiceDrink pop0", "anim juiceDrink pop0Ready"}},
      {"pour the first glass",
       {tapped, click, "anim juiceDrink pop0Off", "anim juiceMac juice_0", pour, "anim juiceMac off0",
        "anim juiceDrink glass1Ready"}},
      {"the girl's juice",
       {tapped, click, "anim juiceDrink glass1Working", "effect sounds/drink.mp3", "anim juiceDrink pop1",
        "anim juiceDrink pop1Ready"}},
      {"pour the second glass",
       {tapped, click, "anim juiceDrink pop1Off", "anim juiceMac juice_1", pour, "anim juiceMac off1",
        "anim juiceDrink glass2Ready"}},
      {"the boy's juice",
       {tapped, click, "anim juiceDrink glass2Working", "effect sounds/drink.mp3", "anim juiceDrink mac_out",
        "anim juiceDrink popCornReady"}},
      {"the popcorn box for the girl",
       {tapped, click, "anim juiceDrink cornWorking", "effect sounds/KZQ/tickets-purchasing/wen-popcorns-take.mp3",
        "anim juiceDrink moveBg", "anim juiceDrink pop2", "anim juiceDrink pop2Ready"}},
      // The seat's mark only clicks.
      {"seat 1", {click, "anim juiceDrink seat1_in"}},
      {"confirm seat 1; a ticket",
       {tapped, click, "anim code seat0", "anim juiceDrink seat1_out", "anim tickMac tick", "effect sounds/dec_*",
        "anim juiceDrink girlMove", "anim juiceDrink pop3", "anim juiceDrink pop3Ready"}},
      {"seat 2", {tapped, click, "anim juiceDrink seat2_in"}},
      {"confirm seat 2; the second ticket",
       {tapped, click, "anim code seat1", "anim juiceDrink seat2_out", "anim tickMac tick", "effect sounds/dec_*",
        "anim juiceDrink macMove", "anim juiceDrink rupee0Ready"}},
      {"pay the first note",
       {tapped, click, "anim juiceDrink rupee0Working", "anim moneyMac money0", "effect treatment_board.mp3",
        "anim juiceDrink rupee1Ready"}},
      {"the second",
       {tapped, click, "anim juiceDrink rupee1Working", "anim moneyMac money1", "effect treatment_board.mp3",
        "anim juiceDrink rupee2Ready"}},
      {"the third; a receipt",
       {tapped, click, "anim juiceDrink rupee2Working", "anim moneyMac money2", "anim moneyMac receipt",
        "effect treatment_board.mp3", "effect congratulation.mp3"}},
  };
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, walkthrough(), answers));
  const std::vector<std::string> greeting = {said + "start.mp3", "anim juiceDrink sitaReady"};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(start), greeting)) << "the greeting before the first tap";

  // Every praise and success line is one of the drawn files, and each ticket is followed by praise.
  int praise = 0, success = 0;
  for (const auto& e : driver.eventsSince(start, "effect")) {
    if (e.detail.rfind("sounds/dec_", 0) == 0) ++praise;
    if (e.detail.rfind("sounds/success_", 0) == 0) ++success;
  }
  EXPECT_EQ(praise, 5);
  EXPECT_EQ(success, 3);

  noMissingSinceEntry();

  LevelUp* popup = tovarin::testing::popupOf(driver);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level(), 7u);
  EXPECT_EQ(popup->zOrder(), 20);
  EXPECT_TRUE(popup->touchEnabled());
  // What the girl holds, in her right hand.
  const std::string hand = "girlJuice/centerB/bodyB/armR1B/armR2B/handRB/";
  for (const std::string& path : {std::string("home"), std::string("next"), std::string("girlJuice"),
                                  std::string("girlMain"), hand + "tray", hand + "popCorn", std::string("ticket")})
    ASSERT_NE(node(path), nullptr) << path;
  EXPECT_EQ(node("home")->scale(), 0);
  EXPECT_EQ(node("next")->scale(), 0);
  EXPECT_TRUE(node("girlJuice")->visible());
  EXPECT_FALSE(node("girlMain")->visible());
  for (const char* held : {"tray", "popCorn"}) EXPECT_TRUE(node(hand + held)->visible()) << held;
  EXPECT_EQ(static_cast<engine::Sprite*>(node("ticket"))->imageName(), "mainDress/ticket.png");
}

TEST_F(CinemaSnacks, AFourthTapOnTheCobAndTargetsOutOfTurnOnlySparkle) {
  ASSERT_TRUE(playUntil(driver, "salt the corn"));
  const std::size_t mark = driver.mark();
  // The cob a fourth time, and every later target of the counter and the hall.
  for (const char* early : {"juiceDrink/dumy_2", "juiceDrink/dhakan", "juiceDrink/dumy_3", "juiceDrink/dumy_0",
                            "juiceDrink/dumy_1", "juiceDrink/glass1", "juiceDrink/popCorn"})
    driver.tapAt(centre(early));
  driver.tapAt({600, 420});  // where the seats will be
  driver.advance(1);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{});
  ASSERT_NE(sparkle(), nullptr);
  EXPECT_EQ(sparkle()->position(), (Point{600, 420})) << "the sparkle follows every tap";
  // The salt's turn is still on: it answers.
  const std::size_t salted = driver.mark();
  ASSERT_TRUE(driver.tap("juiceDrink/salt"));
  driver.advance(0.5);
  EXPECT_NE(levelEvents(driver, salted), std::vector<std::string>{}) << "the salt does not answer";
}

TEST_F(CinemaSnacks, ANoteLetGoOffTheMachineFliesBackAndOnlyTheNoteWhoseTurnItIsMoves) {
  ASSERT_TRUE(playUntil(driver, "pay the first note"));
  const Point rest{448.45f, 200.95f};

  // Note 2 lies under note 1 and cannot be taken before note 1 is paid: with note 1 put out of
  // the finger's way, a drag of note 2 still does nothing.
  std::size_t mark = driver.mark();
  engine::Node* first = node("juiceDrink/rupee_0");
  ASSERT_NE(first, nullptr);
  first->setPosition(-500, -500);
  driver.dragTo("juiceDrink/rupee_1", "moneyMac");
  driver.advance(0.5);
  EXPECT_EQ(levelEvents(driver, mark), std::vector<std::string>{});
  EXPECT_EQ(node("juiceDrink/rupee_1")->position(), rest);
  first->setPosition(rest);

  // Note 1 dropped beside the machine: it flies back, its hint starts again and the hand goes.
  mark = driver.mark();
  driver.touchDown(centre("juiceDrink/rupee_0"));
  EXPECT_TRUE(node("juiceDrink/hand_1")->visible());
  driver.moveAlong({rest, {300, 120}, {250, 100}}, 0.4);
  driver.touchUp({250, 100});
  driver.advance(0.5);
  EXPECT_EQ(levelEvents(driver, mark),
            (std::vector<std::string>{"effect sounds/selection.mp3", "effect button_1.mp3",
                                      "anim juiceDrink rupee0Working", "anim juiceDrink rupee0Ready"}));
  EXPECT_EQ(node("juiceDrink/rupee_0")->position(), rest);
  EXPECT_FALSE(node("juiceDrink/hand_1")->visible());

  // Picked up again and dropped on the machine, it is paid and note 2's turn comes.
  mark = driver.mark();
  driver.dragTo("juiceDrink/rupee_0", "moneyMac");
  driver.advance(0.6);
  EXPECT_TRUE(driver.sawEvent("anim", "moneyMac money0", mark));
  EXPECT_FALSE(node("juiceDrink/rupee_0")->visible());
  // Paid, note 1 is done with, and note 2 (which lay under it) is taken and paid.
  mark = driver.mark();
  driver.dragTo("juiceDrink/rupee_1", "moneyMac");
  driver.advance(0.6);
  EXPECT_FALSE(driver.sawEvent("anim", "moneyMac money0", mark));
  EXPECT_TRUE(driver.sawEvent("anim", "moneyMac money1", mark));
}

// Unlike the car's tools, a note in the finger does not cut the sparkle short (its burst lasts
// 0.08 s, so it is still going one move into the drag) and the sparkle stays under the finger.
TEST_F(CinemaSnacks, TheSparkleFollowsTheFingerWhileANoteIsDragged) {
  ASSERT_TRUE(playUntil(driver, "pay the first note"));
  driver.touchDown(centre("juiceDrink/rupee_0"));
  driver.touchMove({400, 180});
  ASSERT_NE(sparkle(), nullptr);
  EXPECT_TRUE(sparkle()->active());
  for (Point to : {Point{350, 150}, Point{300, 120}}) {
    driver.touchMove(to);
    EXPECT_EQ(sparkle()->position(), to);
  }
  // The note is in the finger.
  const Point held = driver.centerOf(*node("juiceDrink/rupee_0"));
  ASSERT_NEAR(held.x, 300, 1);
  ASSERT_NEAR(held.y, 120, 1);
  driver.touchUp({300, 120});
  EXPECT_FALSE(sparkle()->active());
}

TEST_F(CinemaSnacks, ThePraiseVoiceIsDrawnAnewEachTime) {
  const std::size_t mark = driver.mark();
  for (int i = 0; i < 200; ++i) level()->perform(levels::call(juice::praiseVoice));
  std::set<std::string> heard;
  for (const auto& e : driver.eventsSince(mark, "effect")) heard.insert(e.detail);
  EXPECT_EQ(heard, (std::set<std::string>{"sounds/dec_0.mp3", "sounds/dec_1.mp3", "sounds/dec_2.mp3",
                                          "sounds/dec_3.mp3", "sounds/dec_4.mp3", "sounds/dec_5.mp3"}));
}

}  // namespace
