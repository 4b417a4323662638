// Level 10, the music show, played as a child plays it: the whole walkthrough into the photo
// scene, the photo itself, and the places where a piece let go, a task not ready, the rubbing,
// a second tap, a hidden tick, a tick tapped while its item flies, the grid, home before the
// capture's answer or a failed photo could go wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "game/scene_order.h"
#include "levels/kit/rubbed_look.h"
#include "harness/game_driver.h"
#include "harness/inputs.h"
#include "harness/walkthrough.h"
#include "photo/photo_capture.h"
#include "support/level_test.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"

namespace {

using engine::Point;
using harness::GameDriver;
using Events = std::vector<std::pair<std::string, std::string>>;

// Event checks compare this name exactly: the press is expected without a folder, while the
// shutter is expected as sounds/camera.mp3, so an expectation with the wrong form would simply
// never match.
const std::string kPress = "button_1.mp3";

const harness::Walkthrough& walkthrough() { return tovarin::testing::walkthroughOf(10); }

class MusicStage : public tovarin::testing::LevelTest {
 protected:
  MusicStage() : LevelTest(10) {}
  // A fatal failure in SetUp makes gtest skip the test body, so no test here runs on a level that
  // did not open.
  void SetUp() override { ASSERT_TRUE(driver.enterLevel(10)); }
  // Builds a new scene of the level, so a node pointer fetched before this call must not be used
  // after it; the tests look nodes up by path again. A failed assertion returns from this helper
  // only, not from the loop that called it.
  void restart() { ASSERT_TRUE(driver.enterScene(game::buildLevelScene(10))); }
  // Every event of `expected` happened since `mark`, in this order (others may come between).
  ::testing::AssertionResult inOrder(std::size_t mark, const Events& expected) {
    return tovarin::testing::inOrder(driver.eventsSince(mark), expected);
  }
  // Down on `from`, moves to `to`, up there.
  void dragAway(const std::string& from, Point to) {
    // The centre is read again for the first point of the move, after the finger is down, so the
    // path starts from wherever the piece is once the press has been handled.
    driver.touchDown(centre(from));
    driver.moveAlong({centre(from), to}, 0.3);
    driver.touchUp(to);
  }
};

// The null check comes first because the lines below dereference the node. It ends this helper
// only, and the calling test goes on. Positions are floats that an action has moved, so they are
// compared within 0.01 instead of exactly.
void expectAt(const engine::Node* node, Point at, const std::string& what) {
  ASSERT_NE(node, nullptr) << what;
  EXPECT_NEAR(node->position().x, at.x, 0.01) << what;
  EXPECT_NEAR(node->position().y, at.y, 0.01) << what;
}

TEST_F(MusicStage, TheWalkthroughBuildsTheWholeShowAndTheCameraOpensThePhotoScene) {
  const std::size_t start = 0;  // the opening starts as the scene is entered
  // What the player sees and hears in answer to each touch: the press, the reward of a piece in
  // its place, and the hint (or the next instrument) that comes next.
  const std::string press = "effect " + kPress, reward = "effect treatment_board.mp3", pick = "effect selection.mp3";
  // Puts the press and the reward in front of what follows a placement: placed({"anim musicScene
  // ready_1"}) gives the press, treatment_board.mp3 and then ready_1. It fits only the steps where
  // nothing expected comes between press and reward.
  auto placed = [&](std::initializer_list<std::string> then) {
    std::vector<std::string> answer = {press, reward};
    answer.insert(answer.end(), then.begin(), then.end());
    return answer;
  };
  // Steps spelled out without placed() differ from the usual answer. The drummer reacts and the
  // cloth rubs before the reward, the strings, the hammer and the two ticks have no reward, and
  // choices from a grid start with the selection click instead of the press.
  const std::vector<tovarin::testing::Answer> answers = {
      {"the bunting", placed({"anim musicScene ready_1"})},
      {"the balloons", placed({"anim musicScene ready_2"})},
      {"the speakers", placed({"anim musicScene piano_in"})},
      {"the star biscuit for the drummer", {press, "anim drum come", "anim drum yes", reward}},
      {"the heart sweet for the drummer",
       {press, "anim drum yes", reward, "anim pianoLayer grid_in", "anim pianoLayer ready_0"}},
      {"the keys", placed({"anim pianoLayer ready_1"})},
      {"the legs", placed({"anim pianoLayer ready_2"})},
      {"the lid", placed({"anim musicScene piano_out", "anim musicScene pianoDumy_in", "anim musicScene vailan_in",
                          "anim vailanLayer ready_0"})},
      {"wiping the dust off the violin", {press, "effect sounds/rubbing.mp3", reward, "anim vailanLayer ready_1"}},
      {"the first strings", {press, "anim vailanLayer wire0", "anim vailanLayer ready_2"}},
      {"the other strings",
       {press, "anim vailanLayer wire1", "anim musicScene vailan_out", "anim musicScene vailanDumy_in",
        "anim musicScene drum_in", "anim drumLayer ready_0"}},
      {"the bass drum", placed({"anim drumLayer ready_1"})},
      {"the snare drum", placed({"anim drumLayer ready_2"})},
      {"the tom", placed({"anim drumLayer ready_3"})},
      {"the cymbal", placed({"anim drumLayer hamerReady"})},
      {"the hammer mends the torn skin", {press, "anim drumLayer hamerWorking", "anim drumLayer btn0Ready"}},
      {"the drum designs", {pick}},
      {"a green drum kit", {pick, reward}},
      {"done with the drum kit",
       {press, "anim musicScene drum_out", "anim musicScene drumDumy_in", "anim musicScene btn_in"}},
      {"the girl's sunglasses", {pick}},
      {"red sunglasses for the girl", {pick, reward}},
      {"the boy's sunglasses", {pick}},
      {"green sunglasses for the boy", {pick, reward}},
      {"done with the sunglasses",
       {press, "anim musicScene btn_out", "anim musicScene book_in", "anim bookLayer ready_0"}},
      {"song 1", placed({"anim bookLayer ready_1"})},
      {"song 2", placed({"anim bookLayer ready_2"})},
      {"song 3", placed({"anim bookLayer ready_3"})},
      {"song 4", placed({"anim bookLayer ready_4"})},
      {"song 5", placed({"anim bookLayer ready_5"})},
      {"song 6", placed({"anim bookLayer ready_6"})},
      {"song 7", placed({"anim musicScene book_out", "anim musicScene bookDumy_in"})},
      {"the photo of the show",
       {"effect sounds/camera.mp3", "capture GalleryImageName.png ok", "scene GamePlaySceneSnapShot"}},
  };
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, walkthrough(), answers));
  // The press closes this list on purpose: with the order checked, the buttons, the spoken
  // greeting and the first hint must all have come before the first touch made its sound.
  const std::vector<std::string> greeting = {
      "anim musicScene button_in", "effect sounds/KZQ/music-show/speaking/start.mp3", "anim musicScene ready_0", press};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(start), greeting)) << "the greeting before the first touch";
  noMissingSinceEntry();
  // Every placement rewarded: 3 decorations, 2 treats, 3 piano parts, the violin, 4 drum parts,
  // 3 items from the grid and 7 songs.
  int rewards = 0;
  // The order check lets other events come in between, so a reward played twice would pass it.
  // This exact count over the whole log is what catches a doubled or a lost one.
  for (const auto& e : driver.eventsSince(start, "effect")) rewards += e.detail == "treatment_board.mp3" ? 1 : 0;
  EXPECT_EQ(rewards, 23);
}

// The photo is read back from its file and compared with frames drawn now, in which one node at a
// time has its visibility flipped. A large difference where a control belongs proves that the
// photo lacks the control; for the frame, which is visible, it proves that the photo has it.
TEST_F(MusicStage, ThePhotoHasTheFrameAndNoButtonsOrSecondSparkleAndThenThePhotoSceneComes) {
  ASSERT_TRUE(playUntil(driver, "the photo of the show"));
  engine::Node* home = node("home");
  engine::Node* cameraButton = node("camera");
  engine::ParticleEmitter* secondSparkle = tovarin::testing::emitterOf(driver, "particles/tinyExp.plist");
  engine::Node* sound = tovarin::testing::soundMenu(driver);
  engine::Node* frame = tovarin::testing::spriteShowing(driver, "frame.png");
  // The cast gives the braced list a single element type, without which the loop would not
  // compile. All the pointers are checked here because the rest of the test dereferences them.
  for (engine::Node* n : {home, cameraButton, static_cast<engine::Node*>(secondSparkle), sound, frame})
    ASSERT_NE(n, nullptr);
  ASSERT_TRUE(cameraButton->visible()) << "the camera is offered";
  // The second sparkle is made to glitter, so that a photo that kept it would show it.
  secondSparkle->reset();
  driver.advance(0.3);
  const std::size_t before = driver.mark();
  const Point camera = driver.centerOf(*cameraButton);
  // The finger stays down until the pictures have been compared. The camera answers the press
  // itself, so the capture is expected before any touchUp.
  driver.touchDown(camera);
  driver.advanceFrames(1);  // the photo is written on a worker; its outcome comes with the next frame
  ASSERT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", before));
  engine::Image taken;
  ASSERT_TRUE(engine::readPng(photo::photoPath(), taken));
  // The size must be exact: the comparison below steps through the pixels with a fixed row length
  // of 960 and 640 rows.
  ASSERT_EQ(taken.width, 960);
  ASSERT_EQ(taken.height, 640);

  // Where each hidden thing would be drawn, the photo shows something else.
  auto differing = [&](engine::Node* shown, engine::Rect box) {
    const bool was = shown->visible();
    shown->setVisible(!was);
    engine::Image flipped;
    EXPECT_TRUE(engine::renderFrame(flipped));
    // The old visibility goes back before anything is counted, so each call starts from the same
    // scene and the later visible() checks still see what the level set.
    shown->setVisible(was);
    int count = 0;
    // World y grows upwards and image rows grow downwards, so the box is turned over: a box from y
    // 0 to 30 covers rows 610 to 639, the bottom of the picture. The limits keep a box that
    // reaches past the screen from indexing outside the pixels.
    for (int y = std::max(0, 640 - static_cast<int>(box.maxY())); y < std::min(640, 640 - static_cast<int>(box.minY())); ++y)
      for (int x = std::max(0, static_cast<int>(box.minX())); x < std::min(960, static_cast<int>(box.maxX())); ++x) {
        // Four bytes per pixel, of which the loop below reads the first three; the fourth takes no
        // part in the comparison.
        const std::size_t i = (static_cast<std::size_t>(y) * 960 + x) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(taken.pixels[i + c] - flipped.pixels[i + c]);
        // The differences of the three channels are added before the test, so small deviations do
        // not count: 8 in each channel gives 24 and is ignored, 9 in each gives 27 and counts.
        count += d > 24 ? 1 : 0;
      }
    return count;
  };
  struct Hidden {
    const char* what;
    engine::Node* node;
    engine::Rect box;
  };
  // The node that is flipped and the area that is compared need not belong together: for the sound
  // it is the menu that is flipped but the button's box that is searched, and the emitter gets a
  // fixed box around the middle of the screen.
  const Hidden hidden[] = {
      {"home", home, home->worldBoundingBox()},
      {"camera", cameraButton, cameraButton->worldBoundingBox()},
      {"sound", sound, tovarin::testing::soundButton(driver)->worldBoundingBox()},
      {"second sparkle", secondSparkle, {{400, 240}, {160, 160}}},
  };
  for (const Hidden& h : hidden) {
    EXPECT_FALSE(h.node->visible()) << h.what;
    EXPECT_GT(differing(h.node, h.box), 50) << h.what << " shows in the photo";
  }
  ASSERT_TRUE(frame->visible());
  // The strip along the bottom edge holds 960 x 30 = 28800 pixels. Here the flip hides the frame,
  // so more than 5000 changed pixels mean that the photo was taken with it.
  EXPECT_GT(differing(frame, {{0, 0}, {960, 30}}), 5000) << "the photo has no frame";

  driver.touchUp(camera);
  driver.advance(0.1);
  driver.tapAt(camera);  // a second press while the photo scene fades in
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneSnapShot", 2));
  // Counted from before the first press, so this covers the second press as well: it may neither
  // take another photo nor start another change of scene.
  EXPECT_EQ(driver.eventsSince(before, "capture").size(), 1u) << "one photo only";
  EXPECT_EQ(driver.eventsSince(before, "scene").size(), 1u);
}

TEST_F(MusicStage, APieceWhoseTaskIsNotReadyIgnoresTheFinger) {
  // `until` names the step before which the walkthrough stops, `piece` is what the finger then
  // tries to drag, and `why` explains a failure.
  struct Case {
    const char* until;
    const char* piece;
    const char* why;
  };
  const Case cases[] = {
      {"the bunting", "musicScene/dButton_1", "the balloons wait for the bunting"},
      {"the bunting", "camera", "the camera waits for the end of the show"},
      {"the keys", "pianoLayer/button_2", "the lid waits for the keys and the legs"},
      {"the first strings", "vailanLayer/button_0", "the violin is clean already"},
      {"song 1", "bookLayer/button_3", "only the current song can be picked up"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(playUntil(driver, c.until)) << c.why;
    const Point from = centre(c.piece);
    const std::size_t mark = driver.mark();
    // The same drag serves the camera too: it would answer the press alone, so the move afterwards
    // does no harm to that case.
    dragAway(c.piece, {480, 320});
    driver.advance(0.5);
    // The sounds are the firm evidence. After half a second a piece that had been picked up could
    // already be home again, and the position check alone would not notice. The camera has a sound
    // of its own, hence the second check.
    EXPECT_FALSE(driver.sawEvent("effect", kPress, mark)) << c.why;
    EXPECT_FALSE(driver.sawEvent("effect", "sounds/camera.mp3", mark)) << c.why;
    EXPECT_EQ(centre(c.piece), from) << c.why << ": it did not move";
    restart();  // the next case starts the level again
  }
}

TEST_F(MusicStage, APieceLetGoAwayGoesHomeAndItsHintStartsAgain) {
  // Each case lets one piece go at `away`, far from its target, and says where it must come to
  // rest and when its hint may start again. The biscuit has no preview; its case is about the hint
  // hand.
  struct Case {
    const char* until;
    const char* button;
    const char* preview;  // "" for none
    Point away;
    Point home;
    double hintAfter;  // seconds from letting go
    const char* hint;
  };
  const Case cases[] = {
      {"the bunting", "musicScene/dButton_0", "musicScene/item_0", {420, 250}, {80.08f, 418.5f}, 0.5, "musicScene ready_0"},
      {"the keys", "pianoLayer/button_0", "pianoLayer/item_2", {700, 500}, {56.0f, 443.15f}, 0.2, "pianoLayer ready_0"},
      {"the bass drum", "drumLayer/button_0", "drumLayer/drum_0", {800, 120}, {198.67f, 117.75f}, 0.2, "drumLayer ready_0"},
      {"song 1", "bookLayer/button_0", "bookLayer/song_0", {300, 580}, {45.87f, 429.9f}, 0.4, "bookLayer ready_0"},
      {"the star biscuit for the drummer", "pianoLayer/item_0", "", {300, 500}, {685.48f, 186.64f}, 0.2, "drum yes"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(playUntil(driver, c.until)) << c.button;
    dragAway(c.button, c.away);
    const std::size_t letGo = driver.mark();
    // Brackets the delay by a tenth of a second on either side: with 0.5 the hint must be absent
    // after 0.4 s and present after 0.6 s. A hint that came at once would fail the first check, a
    // late one the second.
    driver.advance(c.hintAfter - 0.1);
    EXPECT_FALSE(driver.sawEvent("anim", c.hint, letGo)) << c.button << ": the hint waits";
    driver.advance(0.2);
    EXPECT_TRUE(driver.sawEvent("anim", c.hint, letGo)) << c.button;
    expectAt(node(c.button), c.home, c.button);
    // Looks at the first character, so the empty string selects the other branch, where the hand
    // over the piano is checked instead of a preview.
    if (*c.preview) EXPECT_FALSE(node(c.preview)->visible()) << c.button << ": its preview went";
    else EXPECT_TRUE(node("pianoLayer/hand")->visible()) << "the hint hand is back";
    // And it can be tried again: the walkthrough's own step still works.
    const std::size_t again = driver.mark();
    ASSERT_TRUE(playUntil(driver, c.until));
    EXPECT_FALSE(driver.sawEvent("effect", "treatment_board.mp3", again));
    restart();
  }
  // The loop ended with a restart, so this finds the button of the newest scene. The pointer stays
  // good until the end because no other scene is entered below.
  auto* button = dynamic_cast<engine::Sprite*>(node("musicScene/dButton_0"));
  ASSERT_TRUE(playUntil(driver, "the bunting"));
  dragAway("musicScene/dButton_0", {420, 250});
  // No time is advanced after the finger goes up, so the button must have its resting picture back
  // at the release and not only once it has flown home.
  EXPECT_EQ(button->imageName(), "mainDress/bgBtn0.png");
}

TEST_F(MusicStage, TheSpeakersTakeTheThirdDecorationsPlaceAndTheFirstTwoStay) {
  // Stopping before the biscuit means that the bunting, the balloons and the speakers are in
  // place.
  ASSERT_TRUE(playUntil(driver, "the star biscuit for the drummer"));
  for (const char* stays : {"musicScene/item_0", "musicScene/item_1"}) {
    EXPECT_TRUE(node(stays)->visible()) << stays;
    EXPECT_EQ(node(stays)->opacity(), 255) << stays;
  }
  // The third decoration differs from the first two: its item_2 is hidden in the end and a
  // separate node, the speakers, stands for it.
  EXPECT_FALSE(node("musicScene/item_2")->visible());
  EXPECT_TRUE(node("musicScene/speakers")->visible());
  // Used buttons are taken away by shrinking, so the scale is what tells; their visible flag is
  // not looked at.
  for (const char* gone : {"musicScene/dButton_0", "musicScene/dButton_1", "musicScene/dButton_2"})
    EXPECT_EQ(node(gone)->scale(), 0) << gone;
}

TEST_F(MusicStage, OnlyTheClothOverTheMiddleDustCleansAndLiftingKeepsWhatWasCleaned) {
  ASSERT_TRUE(playUntil(driver, "wiping the dust off the violin"));
  engine::Node* dust1 = node("vailanLayer/dust_1");
  const Point over = driver.centerOf(*dust1);
  const Point cloth = centre("vailanLayer/button_0");
  driver.touchDown(cloth);
  // Forty moves are more than the thirty that bring the rub sound, so a count that ran away from
  // the dust would show. The alternating x makes every move a new point.
  for (int i = 0; i < 40; ++i) driver.touchMove({cloth.x + 100 + static_cast<float>(i % 2), cloth.y - 10});
  EXPECT_EQ(dust1->opacity(), 255) << "nothing counted away from the dust";

  std::size_t mark = driver.mark();
  for (int i = 0; i < 30; ++i) driver.touchMove({over.x + (i % 2 ? 20.0f : -20.0f), over.y});
  // The mark was set after the forty moves beside the dust. If those had counted, the sound would
  // have come at another move, and the opacity below would be lower too.
  EXPECT_EQ(driver.eventsSince(mark, "effect").size(), 1u) << "the rub sound on the 30th";
  // The dust is drawn by the count: 30 of the 246 wipes take (30 / 246)² of it away.
  EXPECT_EQ(dust1->opacity(), kit::rubbedOpacity(255, 0, 30, 246)) << "the dust follows the 30 wipes";
  driver.touchUp(over);
  driver.advance(0.3);
  expectAt(node("vailanLayer/button_0"), {63.74f, 470.78f}, "the cloth back home");
  EXPECT_EQ(dust1->opacity(), kit::rubbedOpacity(255, 0, 30, 246))
      << "lifting the finger keeps the dust as far as it was cleaned";

  // The cloth is picked up again; from opaque dust, 246 wipes in all clean the violin, when
  // the cloth lets go of its held picture.
  mark = driver.mark();
  driver.touchDown(centre("vailanLayer/button_0"));
  EXPECT_TRUE(driver.sawEvent("anim", "vailanLayer working_0", mark)) << "the cloth is not picked up again";
  auto* clothPicture = dynamic_cast<engine::Sprite*>(node("vailanLayer/button_0"));
  ASSERT_NE(clothPicture, nullptr);
  // Read after the press, so this is the picture of the cloth in the hand. The loop below knows
  // the violin is clean when the picture changes.
  const std::string held = clothPicture->imageName();
  // Starts at 30 because the wipes before the release still count, which leaves 216 for this loop.
  // The limit of 400 ends the loop if the cloth never lets go, and the check after it then fails.
  int wipes = 30;
  while (clothPicture->imageName() == held && wipes < 400) {
    driver.touchMove({over.x + (wipes % 2 ? 20.0f : -20.0f), over.y});
    ++wipes;
  }
  EXPECT_EQ(wipes, 246);
  // The finger only ever wiped over dust_1, yet all four pieces of dust must be gone.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(node("vailanLayer/dust_" + std::to_string(k))->opacity(), 0) << k;
  driver.touchUp(over);
}

TEST_F(MusicStage, ASecondTapOnTheWiresWhileTheyGoOnDoesNothing) {
  ASSERT_TRUE(playUntil(driver, "the first strings"));
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("vailanLayer/button_1"));
  driver.advance(0.2);
  // This tap comes 0.2 s after the first, while the first strings are still going on. It must be
  // swallowed whole, with no press sound and no second animation.
  ASSERT_TRUE(driver.tap("vailanLayer/button_1"));
  driver.advance(0.4);
  EXPECT_EQ(driver.eventsSince(mark, "effect").size(), 1u) << "one press only";
  EXPECT_FALSE(driver.sawEvent("anim", "vailanLayer wire1", mark));
  EXPECT_TRUE(driver.sawEvent("anim", "vailanLayer ready_2", mark));
  // The same button works again once ready_2 has been seen, so the earlier tap was refused for its
  // timing and not because the button had gone dead.
  ASSERT_TRUE(driver.tap("vailanLayer/button_1"));
  EXPECT_TRUE(driver.sawEvent("anim", "vailanLayer wire1", mark));
}

TEST_F(MusicStage, HiddenTicksAnswerSoTheShowGoesOnWithoutAChoice) {
  ASSERT_TRUE(playUntil(driver, "the drum designs"));
  ASSERT_FALSE(node("drumLayer/tick")->visible());
  std::size_t mark = driver.mark();
  // The tick is hidden because no design has been chosen, but it still takes a tap. That is how a
  // player can go on without choosing.
  ASSERT_TRUE(driver.tap("drumLayer/tick"));
  driver.advance(4.6);
  EXPECT_TRUE(inOrder(mark, {{"effect", kPress}, {"anim", "musicScene drum_out"}, {"anim", "musicScene btn_in"}}));
  EXPECT_FALSE(node("drumLayer/drum")->visible()) << "no design: the drum layer's drum stays hidden";
  // Without a choice the drum on the stage keeps its plain picture, where a chosen design would
  // have put one from music/item_0 there.
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("musicScene/drum"))->imageName(), "music/drumKit.png");

  // The sunglasses' tick is live now.

  mark = driver.mark();
  ASSERT_TRUE(driver.tap("musicScene/tick"));
  driver.advance(2.6);
  EXPECT_TRUE(inOrder(mark, {{"effect", kPress}, {"anim", "musicScene btn_out"}, {"anim", "musicScene book_in"},
                             {"anim", "bookLayer ready_0"}}));
  EXPECT_FALSE(node("girl/centerB/bodyB/faceB/glass")->visible());
}

TEST_F(MusicStage, TheDrumGridStaysOpenSoASecondDesignReplacesTheFirst) {
  ASSERT_TRUE(playUntil(driver, "done with the drum kit"));  // the green kit is on
  auto* stageDrum = dynamic_cast<engine::Sprite*>(node("musicScene/drum"));
  EXPECT_EQ(stageDrum->imageName(), "music/item_0/2.png");
  EXPECT_FALSE(node("drumLayer/btn_0")->visible()) << "the designs' button goes after the first choice";
  ASSERT_TRUE(node("drumLayer/grid")->visible()) << "the grid stays open";
  ASSERT_TRUE(driver.tap("drumLayer/grid/item_0_0"));
  // Longer than the 0.7 s an item needs to fly, so the design has landed when the pictures are
  // read.
  driver.advance(0.8);
  EXPECT_EQ(stageDrum->imageName(), "music/item_0/0.png");
  // Two sprites show the kit, one on the stage and one in the drum layer, and a new design has to
  // reach both.
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("drumLayer/drum"))->imageName(), "music/item_0/0.png");
  EXPECT_TRUE(node("drumLayer/tick")->visible());
  // Only the tick ends the choice.
  const std::size_t ticked = driver.mark();
  ASSERT_TRUE(driver.tap("drumLayer/tick"));
  driver.advance(1.5);
  EXPECT_TRUE(inOrder(ticked, {{"effect", kPress}, {"anim", "musicScene drum_out"}}));
}

// The tick is tapped while the chosen item still flies: its task has ended, so the item lands
// and no tick comes back, neither then nor later in the show.
TEST_F(MusicStage, ATickTappedWhileTheItemFliesStaysAwayWhenItLands) {
  struct Case {
    const char* until;
    const char* item;
    const char* tick;
    const char* target;
    const char* next;  // what the tick's task leads to
  } cases[] = {
      {"a green drum kit", "drumLayer/grid/item_0_2", "drumLayer/tick", "drumLayer/drum", "musicScene btn_in"},
      {"green sunglasses for the boy", "musicScene/grid/item_2_4", "musicScene/tick", "boy/centerB/bodyB/faceB/glass",
       "bookLayer ready_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    ASSERT_TRUE(playUntil(driver, c.until));
    const std::size_t mark = driver.mark();
    ASSERT_TRUE(driver.tap(c.item));
    // No time is advanced between the two taps, which is the whole point: the task ends first and
    // the landing comes after it.
    ASSERT_TRUE(driver.tap(c.tick));  // the item is still on its way (0.7 s)
    driver.advance(1.0);
    EXPECT_TRUE(node(c.target)->visible()) << "the item landed";
    EXPECT_FALSE(node(c.tick)->visible()) << "a tick after its task";
    // Five seconds in all since the taps, enough for the next task to begin. The tick is looked at
    // once more afterwards because a late landing step could still bring it back.
    driver.advance(4.0);
    EXPECT_TRUE(driver.sawEvent("anim", c.next, mark));
    EXPECT_FALSE(node(c.tick)->visible());
    restart();
  }
}

TEST_F(MusicStage, GridPagesAndCategoriesStopTheSoundsFirstAndWrapAround) {
  ASSERT_TRUE(playUntil(driver, "the girl's sunglasses"));
  engine::RecordingAudio* audio = driver.audio();
  ASSERT_NE(audio, nullptr);
  // The counter only matters by its growth, so it is read anew before each tap that is to be
  // judged.
  int stops = audio->stopAllCount;
  ASSERT_TRUE(driver.tap("musicScene/btn_2"));
  EXPECT_GT(audio->stopAllCount, stops);
  ASSERT_FALSE(audio->effects.empty());
  // Keeps what follows the last slash, so sounds/selection.mp3 becomes selection.mp3. Without a
  // slash rfind gives npos, adding 1 wraps to 0, and the whole path is kept.
  EXPECT_EQ(audio->effects.back().path.substr(audio->effects.back().path.rfind('/') + 1), "selection.mp3");
  EXPECT_FALSE(audio->effects.back().stopped) << "the click comes after the stop";
  EXPECT_TRUE(node("musicScene/grid/item_2_0")->visible()) << "category 2 is shown";

  stops = audio->stopAllCount;
  ASSERT_TRUE(driver.tap("musicScene/grid/down"));
  EXPECT_GT(audio->stopAllCount, stops);
  EXPECT_TRUE(node("musicScene/grid/item_2_4")->visible()) << "down from page 0 is page 1";
  EXPECT_FALSE(node("musicScene/grid/item_2_0")->visible()) << "down from page 0 is page 1";
  ASSERT_TRUE(driver.tap("musicScene/grid/up"));
  EXPECT_TRUE(node("musicScene/grid/item_2_0")->visible()) << "up from page 1 is page 0";
  EXPECT_FALSE(node("musicScene/grid/item_2_4")->visible()) << "up from page 1 is page 0";

  // A choice for the boy closes the grid and lands on his face.
  ASSERT_TRUE(driver.tap("musicScene/grid/item_2_1"));
  // The grid of the sunglasses closes with the choice, before the item has landed; the drum
  // designs' grid stays open instead.
  EXPECT_FALSE(node("musicScene/grid")->visible());
  driver.advance(0.8);
  auto* glass = dynamic_cast<engine::Sprite*>(node("boy/centerB/bodyB/faceB/glass"));
  EXPECT_TRUE(glass->visible());
  EXPECT_EQ(glass->imageName(), "music/item_2/1.png");
  EXPECT_TRUE(node("musicScene/tick")->visible());
}

TEST_F(MusicStage, AFailedPhotoLeavesTheControlsHiddenAMomentThenOffersThemAgain) {
  ASSERT_TRUE(playUntil(driver, "the photo of the show"));
  // A folder where the photo should go: the file cannot be written.
  ASSERT_TRUE(engine::makeFolders(photo::photoPath()));
  const std::size_t mark = driver.mark();
  ASSERT_TRUE(driver.tap("camera"));
  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png failed", mark));
  EXPECT_FALSE(node("home")->visible());
  EXPECT_FALSE(node("camera")->visible());
  // Meanwhile the camera takes no photo.
  const std::size_t meanwhile = driver.mark();
  // The tap itself reports success although the camera is hidden, so the log has to show that
  // nothing came of it. Unlike the hidden ticks, this button must stay silent.
  ASSERT_TRUE(driver.tap("camera"));
  EXPECT_FALSE(driver.sawEvent("effect", "sounds/camera.mp3", meanwhile));
  EXPECT_TRUE(driver.eventsSince(meanwhile, "capture").empty());
  driver.advance(1.1);
  EXPECT_TRUE(node("home")->visible());
  EXPECT_TRUE(node("camera")->visible());
  ASSERT_NE(tovarin::testing::soundMenu(driver), nullptr);
  EXPECT_TRUE(tovarin::testing::soundMenu(driver)->visible());
  EXPECT_FALSE(tovarin::testing::spriteShowing(driver, "frame.png")->visible());
  // Offered again, the camera answers: a photo, then the photo scene.

  std::filesystem::remove_all(photo::photoPath());
  // The folder in the way is gone by now, so this press can write its file and the level can
  // finish as usual.
  ASSERT_TRUE(driver.tap("camera"));
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneSnapShot", 2));
}

// Between the camera's tap and the capture's answer home is hidden, and hidden buttons never
// answer: a tap there neither goes to the map nor keeps the photo scene from coming.
TEST_F(MusicStage, HomeTappedBeforeTheCaptureAnswersDoesNothing) {
  ASSERT_TRUE(playUntil(driver, "the photo of the show"));
  const Point camera = centre("camera");
  // Both places are read before the press, because the press hides the buttons and the taps have
  // to land where home was.
  const Point home = centre("home");
  const std::size_t mark = driver.mark();
  driver.touchDown(camera);
  ASSERT_TRUE(driver.eventsSince(mark, "capture").empty()) << "the capture answers in a later frame";
  // These inputs go straight to the host with no driver.advance in between, so home gets a
  // complete tap, down and up, before the wait below runs the frames that bring the capture's
  // answer.
  host::send({host::Input::Kind::Up, camera});
  host::send({host::Input::Kind::Down, home});
  host::send({host::Input::Kind::Up, home});
  EXPECT_TRUE(driver.waitForScene("GamePlaySceneSnapShot", 3));
  EXPECT_FALSE(driver.sawEvent("scene", "GamePlaySceneSelection", mark)) << "home went to the map";
  // A tap that home accepted could still lose against the photo scene; its click would betray it
  // even if the map never came.
  EXPECT_FALSE(driver.sawEvent("effect", "sounds/selection.mp3", mark)) << "home's click";
}

}  // namespace
