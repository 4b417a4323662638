// Level 2, the girl's spa: the walkthrough touch by touch, the dyes and the last tick, rubbing,
// the item grid and the photo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level_up.h"
#include "engine/background_work.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/scene_order.h"
#include "levels/kit/rubbed_look.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "photo/photo_capture.h"
#include "support/player_path.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"
#include "toolkit/animations.h"

using engine::Point;
using tovarin::testing::Expected;

namespace {

constexpr Point kPhotoButton{140, 470};
constexpr Point kDyeRest{374.13f, 128.95f};
// The sparkle under the finger.
const std::string kSparkle = "particles/littleExp.plist";

using tovarin::testing::PathStep;
using tovarin::testing::tapNode;

Expected anim(std::string detail) { return {"anim", "hairStyle " + detail}; }

void rubOver(harness::GameDriver& driver, const std::string& tool, const std::string& zone) {
  std::string message;
  ASSERT_TRUE(harness::playStep(driver, harness::rub(tool, zone, 270), message)) << message;
}

const std::vector<PathStep>& playerPath() {
  static const std::vector<PathStep> path = {
      {"scissors", anim("ready_0"), [](auto& d) { tapNode(d, "button_0"); }},
      {"shower", anim("ready_1"), [](auto& d) { tapNode(d, "button_1"); }},
      {"steamer", Expected{"effect", "sounds/sounds/2.mp3"}, [](auto& d) { tapNode(d, "button_2"); }},
      {"dye", anim("thinkReady"), [](auto& d) { rubOver(d, "button_3", "dumy_0"); }},
      {"hair flower", anim("btn0Ready"), [](auto& d) { tapNode(d, "tick"); }},
      {"liquid", anim("liquidReady"), [](auto& d) { tapNode(d, "button_6"); }},
      {"flower tool", anim("flowerReady"), [](auto& d) { tapNode(d, "button_7"); }},
      {"mask", anim("maskReady"), [](auto& d) { rubOver(d, "button_8", "dumy_1"); }},
      {"nail colour", anim("btn1Ready"), [](auto& d) { tapNode(d, "tick"); }},
  };
  return path;
}

class HairStyleTest : public tovarin::testing::PlayerPathTest {
 protected:
  HairStyleTest() : PlayerPathTest(2, playerPath()) {}
  void SetUp() override {
    ASSERT_TRUE(driver.enterLevel(2));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneHairStyle");
    entered = driver.mark();
    // The loading overlay covers the level for its first 6.2 s.
    driver.advance(6.6);
  }

  bool waitFor(const Expected& expected, std::size_t since, double seconds = 15) {
    return driver.advanceUntil([&] { return sawSince(since, expected); }, seconds);
  }

  std::vector<engine::Sprite*> thumbnails() {
    std::vector<engine::Sprite*> found;
    for (const auto& child : driver.layer()->children())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
        if (sprite->imageName() == photo::photoPath()) found.push_back(sprite);
    return found;
  }
};

TEST_F(HairStyleTest, TheWalkthroughAnswersEachTouchAndReachesThePopupWithOnePhoto) {
  // What the player sees and hears in answer to each touch: the click, what the tool does, the
  // girl's reaction and the hint of the next tool.
  const std::string click = "effect button_1.mp3", pick = "effect selection.mp3", relex = "anim girl relex";
  const std::string said = "effect sounds/sounds/", spa = "effect sounds/KZQ/girl-spa/";
  auto times = [](int n, const std::string& e) { return std::vector<std::string>(static_cast<std::size_t>(n), e); };
  using tovarin::testing::joined;
  const std::vector<std::string>& rewarded = tovarin::testing::kStageRewarded;
  const std::vector<std::string>& landed = tovarin::testing::kItemLanded;
  const std::vector<tovarin::testing::Answer> answers = {
      {"scissors",
       joined({{click, "anim hairStyle cizer"}, times(8, spa + "scissor-loop.mp3"),
             {"anim hairStyle ready_1", relex, said + "5.mp3", said + "1.mp3"}})},
      {"shower",
       {click, "anim hairStyle shower", "effect sounds/KZQ/boy-spa/shower.mp3", "effect sounds/KZQ/boy-spa/shower.mp3",
        relex, said + "2.mp3"}},
      {"steamer",
       joined({{click}, times(5, spa + "steamer.mp3"),
             {"anim hairStyle button_out", "anim hairStyle color_in", "anim hairStyle think",
              "anim hairStyle thinkReady", relex, said + "3.mp3"}})},
      {"a wrong dye", {click, "anim hairStyle no4", "anim hairStyle thinkReady", relex, said + "4.mp3"}},
      {"the right dye rubbed into the hair",
       joined({{click, "anim hairStyle popNo"}, rewarded, {"anim hairStyle btn0Ready"}})},
      {"open the hair flowers", {"anim hairStyle btn0Working", pick}},
      {"a flower", landed},
      {"a photo of the new look (the button is hidden until the first photo)",
       {"effect sounds/camera.mp3", "effect sounds/completion.mp3", "capture GalleryImageName.png ok",
        std::string("message ") + tovarin::testing::kSavePhotoMessage,
        std::string("message ") + tovarin::testing::kSavePhotoMessage}},
      {"the flower is done",
       {"anim hairStyle btn0Working", click, "anim hairStyle color_out", "anim hairStyle bowl_in",
        "anim hairStyle liquidReady", relex, said + "1.mp3"}},
      {"the bowl of liquid",
       joined({{click, "anim hairStyle liquid"}, times(3, spa + "bubbles.mp3"),
             {"anim hairStyle flowerReady", relex, said + "2.mp3"}})},
      {"the flower tool",
       {click, "anim hairStyle flower", spa + "speaking/flowers.mp3", "anim hairStyle hand_in",
        "anim hairStyle jel_in", "anim hairStyle maskReady", relex, said + "3.mp3"}},
      {"the jelly mask rubbed on",
       joined({{click, "anim hairStyle maskWorking"}, rewarded,
             {"anim hairStyle mask_out", "anim hairStyle btn1Ready"}})},
      {"open the nail colours", {"anim hairStyle btn1Working", pick}},
      {"a nail colour", landed},
      {"the nails are done",
       {"anim hairStyle btn1Working", click, relex, said + "4.mp3", "effect congratulation.mp3",
        "anim levelUpMenu enter", "anim levelUpMenu star*"}},
  };
  // Exactly the sounds listed, but the rub's own, every thirtieth move.
  const tovarin::testing::Answering exactly = {.exact = true,
                                               .passedOver = {"effect sounds/KZQ/boy-spa/brush-rub.mp3"}};
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, tovarin::testing::walkthroughOf(2), answers, exactly));
  // The greeting starts as the scene comes, before the fixture's mark.
  const std::vector<std::string> greeting = {"scene GamePlaySceneHairStyle", "anim hairStyle button_in",
                                             spa + "speaking/start.mp3", "anim hairStyle ready_0", click};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(0), greeting)) << "the greeting before the first tap";
  EXPECT_EQ(savePhotos(entered), 2);
  EXPECT_EQ(driver.eventsSince(entered, "capture").size(), 1u) << "one photo";
  noMissingSinceEntry();

  LevelUp* popup = tovarin::testing::popupOf(driver);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->touchEnabled());

  // Home and next are gone once the popup shows; taps at their places change nothing.
  ASSERT_NE(node("home"), nullptr);
  ASSERT_NE(node("next"), nullptr);
  EXPECT_EQ(node("home")->scale(), 0);
  EXPECT_EQ(node("next")->scale(), 0);
  for (Point at : {Point{60, 550}, Point{140, 550}}) {
    const std::size_t tapped = driver.mark();
    driver.tapAt(at);
    driver.advance(1.0);
    EXPECT_EQ(driver.layerClass(), "GamePlaySceneHairStyle");
    EXPECT_TRUE(driver.eventsSince(tapped, "scene").empty());
    EXPECT_TRUE(Animations::isSceneTouchEnable()) << "leaving would have closed the touch gate";
  }
}

// What the walkthrough does not do: the second wrong dye, and the nails done with no colour
// chosen (the tick answers while hidden, and once only).
TEST_F(HairStyleTest, BothWrongDyesSayNoAndTheLastTickEndsTheLevelOnce) {
  const std::string click = "button_1.mp3";
  reach("dye");
  for (const char* wrong : {"4", "5"}) {
    const std::string dye = wrong;
    SCOPED_TRACE("dye " + dye);
    const std::size_t before = driver.mark();
    tapNode(driver, "button_" + dye);
    ASSERT_TRUE(waitFor(anim("thinkReady"), before, 2)) << "the dyes were not offered again";
    EXPECT_TRUE(tovarin::testing::inOrder(
        driver.eventsSince(before), {"effect " + click, "anim hairStyle no" + dye, "anim hairStyle thinkReady",
                                     "anim girl relex", "effect sounds/sounds/" + dye + ".mp3"}));
  }
  reach("nail colour");
  ASSERT_FALSE(node("tick")->visible());
  const std::size_t ticked = driver.mark();
  tapNode(driver, "tick");
  driver.advance(0.5);
  const std::size_t reacted = driver.mark();
  const std::vector<std::string> nailsDone = {"anim hairStyle btn1Working", "effect " + click, "anim girl relex",
                                              "effect sounds/sounds/4.mp3"};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(ticked), nailsDone));
  // A second tap on the tick does nothing.
  const std::size_t again = driver.mark();
  tapNode(driver, "tick");
  driver.advance(0.5);
  EXPECT_FALSE(driver.sawEvent("effect", click, again));
  EXPECT_FALSE(driver.sawEvent("anim", "girl relex", again));
  EXPECT_FALSE(driver.sawEvent("anim", "hairStyle btn1Working", again));
  // Her reaction ends with her breathing again.
  driver.advance(1.6);
  EXPECT_TRUE(driver.sawEvent("anim", "girl breathing", reacted));
  noMissingSinceEntry();
}

class DyeRubTest : public HairStyleTest {
 protected:
  void SetUp() override {
    HairStyleTest::SetUp();
    reach("dye");
  }
  engine::Point zone() { return node("dumy_0")->worldBoundingBox().center(); }
  int rubSounds(std::size_t since) {
    int count = 0;
    for (const auto& e : driver.eventsSince(since, "effect"))
      if (e.detail == "sounds/KZQ/boy-spa/brush-rub.mp3") ++count;
    return count;
  }
  // Presses on the dye, which the level answers with its pick-up animation.
  void pickUp() {
    const std::size_t before = driver.mark();
    driver.touchDown(driver.centerOf(*node("button_3")));
    ASSERT_TRUE(driver.sawEvent("anim", "hairStyle popNo", before)) << "the dye was not picked up";
  }
  // The dye is in the finger: it stands where the last move over the zone left it.
  bool inTheFinger() { return std::abs(node("button_3")->position().x - zone().x) <= 6.01f; }
  // Moves over the zone; the finger wiggles so that every move is a new point.
  void rubMoves(int count) {
    for (int i = 0; i < count; ++i) driver.touchMove({zone().x + (i % 2 ? 6.0f : -6.0f), zone().y});
  }
};

TEST_F(DyeRubTest, OnlyMovesOverTheZoneCountAndEveryThirtiethSounds) {
  const std::size_t start = driver.mark();
  pickUp();
  for (int i = 0; i < 40; ++i) driver.touchMove({800, 300 + static_cast<float>(i % 2)});
  EXPECT_EQ(node("color_0")->opacity(), 0) << "nothing counted away from the zone";
  EXPECT_EQ(node("button_3")->position().x, 800) << "the tool follows the finger anyway";
  EXPECT_TRUE(node("hand1")->visible());

  rubMoves(29);
  EXPECT_EQ(rubSounds(start), 0);
  EXPECT_FALSE(node("hand1")->visible()) << "a counted move hides the hint";
  rubMoves(1);
  EXPECT_EQ(rubSounds(start), 1);
  rubMoves(30);
  EXPECT_EQ(rubSounds(start), 2);
  // The colour is drawn by the count: 60 of 251 moves show (60 / 251)² of the dye.
  EXPECT_EQ(node("color_0")->opacity(), kit::rubbedOpacity(0, 255, 60, 251)) << "the dye comes on with the count";
  EXPECT_EQ(node("color_1")->opacity(), kit::rubbedOpacity(0, 255, 60, 251));
  EXPECT_EQ(node("hair")->opacity(), 255) << "the old hair stays whole under the dye until it is done";
}

TEST_F(DyeRubTest, ReleaseKeepsTheProgressAndTheRubCompletesAfter251Moves) {
  pickUp();
  rubMoves(100);
  const std::size_t released = driver.mark();
  driver.touchUp(zone());
  driver.advance(0.4);
  // Let go, the dye glides home and the stage waits for it again (the next pick-up answers).
  EXPECT_EQ(node("button_3")->position(), kDyeRest);
  EXPECT_FALSE(node("hand1")->visible()) << "the hint goes with the finger";
  EXPECT_TRUE(driver.sawEvent("anim", "hairStyle thinkReady", released));
  EXPECT_EQ(node("color_0")->opacity(), kit::rubbedOpacity(0, 255, 100, 251)) << "the progress is kept";

  pickUp();
  rubMoves(150);
  EXPECT_TRUE(inTheFinger()) << "250 counted moves are not enough";
  EXPECT_FALSE(driver.sawEvent("effect", "treatment_board.mp3", released));
  EXPECT_EQ(node("color_0")->opacity(), kit::rubbedOpacity(0, 255, 250, 251));
  EXPECT_LT(node("color_0")->opacity(), 255) << "not whole before the last move";
  const std::size_t done = driver.mark();
  rubMoves(1);
  for (const char* dyed : {"color_0", "color_1"}) EXPECT_EQ(node(dyed)->opacity(), 255);
  for (const char* undyed : {"hair", "hair1"}) EXPECT_EQ(node(undyed)->opacity(), 0);
  // Done, the dye leaves the finger and a new press does not pick it up.
  driver.touchMove({800, 300});
  EXPECT_NE(node("button_3")->position().x, 800);
  driver.touchUp(zone());
  closedAfter(done);
  EXPECT_TRUE(waitForOpen(2));
  EXPECT_EQ(node("button_3")->position(), kDyeRest);
  EXPECT_TRUE(driver.sawEvent("effect", "treatment_board.mp3", done)) << "the rub is rewarded";
  const std::size_t after = driver.mark();
  driver.touchDown(driver.centerOf(*node("button_3")));
  driver.touchUp(driver.centerOf(*node("button_3")));
  EXPECT_FALSE(driver.sawEvent("anim", "hairStyle popNo", after));

  // The count starts again from nothing for the mask: its 29 moves show as 29 of its own,
  // and its first rub sound comes on its own thirtieth move.
  reach("mask");
  const Point mask = node("dumy_1")->worldBoundingBox().center();
  driver.touchDown(driver.centerOf(*node("button_8")));
  const std::size_t rubbing = driver.mark();
  for (int i = 0; i < 29; ++i) driver.touchMove({mask.x + (i % 2 ? 6.0f : -6.0f), mask.y});
  EXPECT_EQ(node("jellL")->opacity(), kit::rubbedOpacity(0, 255, 29, 251));
  EXPECT_EQ(rubSounds(rubbing), 0);
  driver.touchMove({mask.x + 6.0f, mask.y});
  EXPECT_EQ(rubSounds(rubbing), 1);
}

class GridTest : public HairStyleTest {
 protected:
  bool shown(const std::string& item) {
    engine::Node* found = driver.find("grid/" + item);
    return found && found->visible();
  }
};

TEST_F(GridTest, ArrowsWrapAndASecondFlowerReplacesTheFirst) {
  reach("hair flower");
  tapNode(driver, "btn_0");
  EXPECT_TRUE(node("grid")->visible());
  EXPECT_TRUE(shown("item_0_0") && shown("item_0_2") && !shown("item_0_3"));

  // Down from page 0 shows page 1, up from page 1 page 0.
  tapNode(driver, "grid/down");
  EXPECT_TRUE(shown("item_0_3") && shown("item_0_5") && !shown("item_0_0"));
  tapNode(driver, "grid/up");
  EXPECT_TRUE(shown("item_0_0") && !shown("item_0_3"));

  auto* flower = static_cast<engine::Sprite*>(node("flower"));
  tapNode(driver, "grid/item_0_1");
  driver.advance(0.9);
  EXPECT_EQ(flower->imageName(), "hairStyle/item_0/1.png");
  EXPECT_TRUE(flower->visible());
  EXPECT_TRUE(node("tick")->visible());
  EXPECT_FALSE(node("btn_0")->visible());
  EXPECT_TRUE(node("grid")->visible()) << "the grid stays open";
  tapNode(driver, "grid/item_0_2");
  driver.advance(0.9);
  EXPECT_EQ(flower->imageName(), "hairStyle/item_0/2.png");
  // The stage is still open: the tick closes it.
  const std::size_t ticked = driver.mark();
  tapNode(driver, "tick");
  EXPECT_TRUE(driver.sawEvent("anim", "hairStyle color_out", ticked));
}

TEST_F(GridTest, TheHiddenTickAnswersAndANailColourPaintsBothNails) {
  reach("hair flower");
  ASSERT_FALSE(node("tick")->visible());
  const std::size_t before = driver.mark();
  tapNode(driver, "tick");
  EXPECT_FALSE(node("flower")->visible()) << "no flower was chosen";
  // The stage is closed: its grid button no longer answers.
  const std::size_t closed = driver.mark();
  tapNode(driver, "btn_0");
  EXPECT_FALSE(driver.sawEvent("anim", "hairStyle btn0Working", closed));
  EXPECT_FALSE(node("grid")->visible());
  closedAfter(before);
  ASSERT_TRUE(waitForOpen(3));
  EXPECT_TRUE(driver.sawEvent("anim", "hairStyle color_out", before));

  reach("nail colour");
  tapNode(driver, "btn_1");
  tapNode(driver, "grid/down");
  tapNode(driver, "grid/item_1_4");
  driver.advance(0.9);
  for (const char* nail : {"nailL", "nailR"}) {
    auto* sprite = static_cast<engine::Sprite*>(node(nail));
    EXPECT_EQ(sprite->imageName(), "hairStyle/item_1/4.png") << nail;
    EXPECT_TRUE(sprite->visible()) << nail;
  }
  EXPECT_FALSE(node("btn_1")->visible());
}

// Pixels of `a` and `b` that differ inside the world rectangle `box` (design points = pixels here).
int differingPixels(const engine::Image& a, const engine::Image& b, engine::Rect box) {
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  const int x0 = std::max(0, static_cast<int>(box.minX())), x1 = std::min(a.width, static_cast<int>(box.maxX()));
  const int y0 = std::max(0, a.height - static_cast<int>(box.maxY()));
  const int y1 = std::min(a.height, a.height - static_cast<int>(box.minY()));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
      if (std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
              std::abs(a.pixels[i + 2] - b.pixels[i + 2]) > 24)
        ++count;
    }
  return count;
}

class PhotoTest : public HairStyleTest {
 protected:
  // The photo file, once the worker writing it is done.
  engine::Image photo() {
    engine::BackgroundWork::waitForAll(10);
    engine::Image image;
    EXPECT_TRUE(engine::readPng(photo::photoPath(), image));
    return image;
  }
  // The frame as it would look with `node` shown, everything else as it is.
  engine::Image renderedWith(engine::Node* shownNode) {
    const bool was = shownNode->visible();
    shownNode->setVisible(true);
    engine::Image frame;
    EXPECT_TRUE(engine::renderFrame(frame));
    shownNode->setVisible(was);
    return frame;
  }
  engine::Node* photoFrame() { return tovarin::testing::spriteShowing(driver, "frame.png"); }
};

TEST_F(PhotoTest, ThePhotoShowsTheFrameAndNoControls) {
  reach("hair flower");
  tapNode(driver, "btn_0");
  ASSERT_TRUE(node("grid")->visible());
  const std::size_t before = driver.mark();
  // The capture is drawn at the end of the frame of the touch and written by a worker; its
  // outcome and call-back come next frame.
  driver.touchDown(kPhotoButton);
  const engine::Image taken = photo();
  ASSERT_EQ(taken.width, 960);
  ASSERT_EQ(taken.height, 640);

  struct Hidden {
    const char* what;
    engine::Node* node;
  };
  engine::Node* sound = tovarin::testing::soundMenu(driver);
  engine::Node* sparkle = tovarin::testing::emitterOf(driver, kSparkle);
  const Hidden hidden[] = {{"home", node("home")},   {"next", node("next")},   {"photo", node("capture")},
                           {"sound", sound},         {"grid", node("grid")},   {"btn_0", node("btn_0")},
                           {"sparkle", sparkle}};
  for (const Hidden& h : hidden) {
    ASSERT_NE(h.node, nullptr) << h.what;
    EXPECT_FALSE(h.node->visible()) << h.what;
    // Where the control would be drawn, the photo shows something else.
    engine::Rect box = h.node == sound ? tovarin::testing::soundButton(driver)->worldBoundingBox()
                                       : h.node->worldBoundingBox();
    if (h.node == sparkle) box = {{kPhotoButton.x - 40, kPhotoButton.y - 40}, {80, 80}};
    EXPECT_GT(differingPixels(taken, renderedWith(h.node), box), 50) << h.what << " shows in the photo";
  }
  engine::Node* frame = photoFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->visible());
  frame->setVisible(false);
  engine::Image withoutFrame;
  ASSERT_TRUE(engine::renderFrame(withoutFrame));
  frame->setVisible(true);
  EXPECT_GT(differingPixels(taken, withoutFrame, {{0, 610}, {960, 30}}), 5000) << "the photo has no frame";

  driver.touchUp(kPhotoButton);
  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", before));
  EXPECT_TRUE(node("home")->visible());
  EXPECT_TRUE(node("capture")->visible()) << "shown from the first photo on";
  EXPECT_FALSE(node("grid")->visible()) << "the grid stays closed after a photo";
  EXPECT_TRUE(node("btn_0")->visible());
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("touchState", false));
}

TEST_F(PhotoTest, TwoPhotosSendSavePhotoFourTimesAndLeaveTwoThumbnails) {
  const std::size_t before = driver.mark();
  driver.tapAt(kPhotoButton);
  EXPECT_FALSE(photoFrame()->visible());
  EXPECT_EQ(savePhotos(before), 1) << "sent at once";
  // The photo button answers again at once.
  driver.tapAt(kPhotoButton);
  driver.advance(2.5);
  EXPECT_EQ(driver.eventsSince(before, "capture").size(), 2u);
  EXPECT_EQ(savePhotos(before), 4);
  const auto left = thumbnails();
  ASSERT_EQ(left.size(), 2u);
  for (engine::Sprite* thumbnail : left) {
    EXPECT_EQ(thumbnail->position(), (Point{480, -130}));
    EXPECT_EQ(thumbnail->zOrder(), 0);
    EXPECT_FLOAT_EQ(thumbnail->scale(), 0.15f);
  }
}

TEST_F(PhotoTest, UnderABannerThePhotoIsFullScaleAndTheSquashComesBack) {
  auto& settings = engine::SettingsStore::instance();
  settings.setBool("scaleY", true);
  settings.setInteger("adData", 100);
  // The banner squash is applied when the loading overlay of a level closes.
  ASSERT_TRUE(driver.enterScene(game::buildLevelScene(2)));
  driver.advance(6.6);
  const float squashed = 1.0f - 100.0f / 640.0f;
  ASSERT_FLOAT_EQ(driver.layer()->scaleY(), squashed);

  // The squashed photo button is seen lower down.
  const Point button = driver.centerOf(*node("capture"));
  ASSERT_LT(button.y, kPhotoButton.y);
  driver.touchDown(button);
  const engine::Image taken = photo();
  ASSERT_EQ(taken.width, 960);
  driver.touchUp(button);
  EXPECT_FLOAT_EQ(driver.layer()->scaleY(), squashed);
  engine::Image now;
  ASSERT_TRUE(engine::renderFrame(now));
  // Squashed, the top strip is the black banner cover; in the photo it is the frame's top border,
  // the same as its bottom border.
  auto pixel = [](const engine::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return std::vector<int>{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
  };
  EXPECT_EQ(pixel(now, 480, 10), (std::vector<int>{0, 0, 0}));
  EXPECT_NE(pixel(taken, 480, 10), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pixel(taken, 480, 10), pixel(taken, 480, 629));
}

TEST_F(PhotoTest, AFailedCaptureRestoresTheControlsAndKeepsTheFrame) {
  // A folder where the photo should go: the file cannot be written.
  ASSERT_TRUE(engine::makeFolders(photo::photoPath()));
  const std::size_t before = driver.mark();
  driver.tapAt(kPhotoButton);
  driver.advance(0.1);
  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png failed", before));
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("touchState", false));
  const std::vector<engine::Node*> controls = {node("home"),
                                               node("next"),
                                               node("capture"),
                                               tovarin::testing::soundMenu(driver),
                                               tovarin::testing::emitterOf(driver, kSparkle),
                                               node("btn_0"),
                                               node("btn_1")};
  for (engine::Node* control : controls) {
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->visible()) << control->name();
  }
  EXPECT_TRUE(photoFrame()->visible());
  EXPECT_EQ(savePhotos(before), 0);
  EXPECT_TRUE(thumbnails().empty());
  // The photo button still answers.
  const std::size_t again = driver.mark();
  driver.tapAt(kPhotoButton);
  driver.advance(0.1);
  EXPECT_EQ(driver.eventsSince(again, "capture").size(), 1u);
}

}  // namespace
