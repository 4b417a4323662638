// Level 2, the girl's spa: the walkthrough, every stage's script, rubbing, the item grid and the photo.
#include "levels/hair_style.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/level_up.h"
#include "engine/background_work.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "photo/photo_capture.h"
#include "support/story.h"

using engine::Point;
using Stages = GamePlaySceneHairStyle::Stages;

namespace {

// Plays level 2 through a simulated driver and judges it by its stage flags, the look of its
// nodes, the photo file and the trace of sounds, animations, messages and scenes. HairStyleTest
// enters the level and waits out the loading overlay. Its reach() then walks a table of steps to
// whichever stage a test needs, and the derived fixtures add helpers for rubbing, the item grid
// and the photo. Stages must be closed in the order they open, so the tables here are sequences.
// Trace checks need a mark taken before the action they examine.
constexpr Point kPhotoButton{140, 470};
// Where the dye tool has to be again after a release and after a finished rub. It is compared
// exactly, so a tool still on its way back fails.
constexpr Point kDyeRest{374.13f, 128.95f};

// One step of the level as a player plays it: wait until `ready` opens, then close the stage.
struct PathStep {
  // A pointer to a member, so the flag is read from the running level at each poll and not copied
  // when the table is built.
  bool Stages::*ready;
  std::function<void(harness::GameDriver&)> close;
};

// The ASSERT macros need a function returning void, and a failure leaves just this helper: the
// caller runs on with the failure recorded.
void tapNode(harness::GameDriver& driver, const std::string& path) { ASSERT_TRUE(driver.tap(path)) << path; }

void rubOver(harness::GameDriver& driver, const std::string& tool, const std::string& zone) {
  std::string message;
  ASSERT_TRUE(harness::playStep(driver, harness::rub(tool, zone, 270), message)) << message;
}

// Rows stand in the order the stages open, and reach() depends on it. Both pick stages are closed
// by "tick" with nothing chosen from the grid, and the dye choice by rubbing with button_3, since
// buttons 4 and 5 lead back to the same stage.
const std::vector<PathStep>& playerPath() {
  static const std::vector<PathStep> path = {
      {&Stages::cutEnabled, [](auto& d) { tapNode(d, "button_0"); }},
      {&Stages::showerEnabled, [](auto& d) { tapNode(d, "button_1"); }},
      {&Stages::steamEnabled, [](auto& d) { tapNode(d, "button_2"); }},
      {&Stages::dyeChoiceEnabled, [](auto& d) { rubOver(d, "button_3", "dumy_0"); }},
      {&Stages::flowerPickEnabled, [](auto& d) { tapNode(d, "tick"); }},
      {&Stages::liquidEnabled, [](auto& d) { tapNode(d, "button_6"); }},
      {&Stages::flowerToolEnabled, [](auto& d) { tapNode(d, "button_7"); }},
      {&Stages::maskEnabled, [](auto& d) { rubOver(d, "button_8", "dumy_1"); }},
      {&Stages::nailPickEnabled, [](auto& d) { tapNode(d, "tick"); }},
  };
  return path;
}

class HairStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver.enterLevel(2));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneHairStyle");
    // Marked before the overlay's time is run off, so that noMissingSinceEntry() also covers what
    // was missing while the level loaded.
    entered = driver.mark();
    // The loading overlay covers the level for its first 6.2 s.
    driver.advance(6.6);
  }

  // The unchecked cast rests on the class name asserted in SetUp(). The layer is fetched on each
  // call, so after a test enters a new scene this returns the new level.
  GamePlaySceneHairStyle& level() { return *static_cast<GamePlaySceneHairStyle*>(driver.layer()); }
  const Stages& stages() { return level().stages(); }
  engine::Node* node(const std::string& name) { return level().layoutNode(name); }

  // False means the time ran out with the flag still closed; callers have to check it.
  bool waitFor(bool Stages::*flag, double seconds = 15) {
    return driver.advanceUntil([&] { return stages().*flag; }, seconds);
  }

  // Plays the level on from the stage that is open (or opens next) as the player would, until
  // `flag` opens.
  void reach(bool Stages::*flag) {
    const auto& path = playerPath();
    // The size of the path stands for "no stage open". If the wait below times out, the loop over
    // the steps is skipped and the test fails at the end.
    std::size_t from = path.size();
    driver.advanceUntil(
        [&] {
          // Stops at the first open stage. With none open the index runs to the end, the condition
          // is false and the driver goes on advancing, which covers the pause between two stages.
          for (from = 0; from < path.size() && !(stages().*(path[from].ready)); ++from) {
          }
          return from < path.size();
        },
        15);
    // With the dye choice open and nailPickEnabled wanted, `from` is 3: steps 3 to 7 are closed
    // and the function returns at step 8.
    for (std::size_t i = from; i < path.size(); ++i) {
      const PathStep& step = path[i];
      ASSERT_TRUE(waitFor(step.ready));
      // Checked before closing, so the stage asked for is left open for the test to work on.
      if (step.ready == flag) return;
      step.close(driver);
    }
    // Also the result when `flag` belongs to a stage already passed: the path runs forward and
    // never comes back to it.
    FAIL() << "the stage never opened";
  }

  // Reports every missing resource and does not stop at the first.
  void noMissingSinceEntry() {
    for (const auto& e : driver.eventsSince(entered, "missing")) ADD_FAILURE() << "missing " << e.detail;
  }

  // Compares the whole message text, so a message carrying any further field would not be counted.
  int messages(std::size_t since, const std::string& name) {
    int count = 0;
    for (const auto& e : driver.eventsSince(since, "message"))
      if (e.detail == "{\"calling_method_name\":\"" + name + "\"}") ++count;
    return count;
  }

  // Finds the photo's sprites among the level's direct children by their image path. The pointers
  // are borrowed and hold only while the level keeps those children.
  std::vector<engine::Sprite*> thumbnails() {
    std::vector<engine::Sprite*> found;
    for (const auto& child : level().children())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
        if (sprite->imageName() == photo::photoPath()) found.push_back(sprite);
    return found;
  }

  // GoogleTest builds a new fixture for each test, so every test starts with a driver of its own.
  harness::GameDriver driver;
  std::size_t entered = 0;
};

TEST_F(HairStyleTest, WalkthroughReachesThePopupWithOnePhoto) {
  const std::size_t start = driver.mark();
  const harness::StepResult played = harness::play(driver, *harness::walkthroughFor(2));
  ASSERT_TRUE(played.succeeded) << played.message;

  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", start));
  // One photo sends the message twice; the test with two photos expects four.
  EXPECT_EQ(messages(start, "savePhoto"), 2);
  EXPECT_TRUE(driver.sawEvent("effect", "congratulation.mp3", start));
  noMissingSinceEntry();

  LevelUp* popup = tovarin::testing::popupOf(&level());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->touchEnabled());

  // Home and next are gone once the popup shows; taps at their places change nothing.
  EXPECT_EQ(level().homeButton()->scale(), 0);
  EXPECT_EQ(level().nextButton()->scale(), 0);
  // Tapped by coordinates, because both buttons have been scaled to nothing by now.
  for (Point at : {Point{60, 550}, Point{140, 550}}) {
    const std::size_t tapped = driver.mark();
    driver.tapAt(at);
    driver.advance(1.0);
    EXPECT_EQ(driver.layerClass(), "GamePlaySceneHairStyle");
    EXPECT_TRUE(driver.eventsSince(tapped, "scene").empty());
    EXPECT_TRUE(Animations::isSceneTouchEnable()) << "leaving would have closed the touch gate";
  }
}

// The sounds and animations of a closing, in order; "prefix*" matches a random pick.
using tovarin::testing::Expected;
using tovarin::testing::matches;

Expected fx(std::string detail) { return {"effect", std::move(detail)}; }
// Adds the node's name as the trace writes it: anim("popNo") stands for "hairStyle popNo". The
// girl's own reaction belongs to another node and has relex().
Expected anim(std::string detail) { return {"anim", "hairStyle " + detail}; }
Expected relex() { return {"anim", "girl relex"}; }

// One row closes the stage `ready` and lists everything that must be traced until `opens` is set,
// with no extra entries allowed.
struct StageCase {
  std::string name;
  bool Stages::*ready;
  std::function<void(harness::GameDriver&)> close;
  std::vector<Expected> script;
  bool Stages::*opens;  // null: the level ends
};

TEST_F(HairStyleTest, EachClosingRunsItsScriptAndOpensTheNextStage) {
  const std::string scissor = "sounds/KZQ/girl-spa/scissor-loop.mp3";
  const std::string shower = "sounds/KZQ/boy-spa/shower.mp3";
  const std::string steamer = "sounds/KZQ/girl-spa/steamer.mp3";
  const std::string bubbles = "sounds/KZQ/girl-spa/bubbles.mp3";
  const std::string click = "button_1.mp3";
  auto times = [](int n, Expected e) { return std::vector<Expected>(n, e); };
  // Flattens several lists into one script, so that repeats from times() can stand between single
  // entries. The scissors' script becomes 2 + 8 + 4 = 14 entries.
  auto join = [](std::initializer_list<std::vector<Expected>> parts) {
    std::vector<Expected> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // The cases share one running level, each starting where the last one ended, so they can't be
  // reordered or run alone. Three rows in a row start from the dye choice, because a wrong dye
  // leads back to it.
  const std::vector<StageCase> cases = {
      {"scissors", &Stages::cutEnabled, [](auto& d) { tapNode(d, "button_0"); },
       join({{fx(click), anim("cizer")}, times(8, fx(scissor)),
             {anim("ready_1"), relex(), fx("sounds/sounds/5.mp3"), fx("sounds/sounds/1.mp3")}}),
       &Stages::showerEnabled},
      {"shower", &Stages::showerEnabled, [](auto& d) { tapNode(d, "button_1"); },
       {fx(click), anim("shower"), fx(shower), fx(shower), relex(), fx("sounds/sounds/2.mp3")}, &Stages::steamEnabled},
      {"steamer", &Stages::steamEnabled, [](auto& d) { tapNode(d, "button_2"); },
       join({{fx(click)}, times(5, fx(steamer)),
             {anim("button_out"), anim("color_in"), anim("think"), anim("thinkReady"), relex(),
              fx("sounds/sounds/3.mp3")}}),
       &Stages::dyeChoiceEnabled},
      {"wrong dye 4", &Stages::dyeChoiceEnabled, [](auto& d) { tapNode(d, "button_4"); },
       {fx(click), anim("no4"), anim("thinkReady"), relex(), fx("sounds/sounds/4.mp3")}, &Stages::dyeChoiceEnabled},
      {"wrong dye 5", &Stages::dyeChoiceEnabled, [](auto& d) { tapNode(d, "button_5"); },
       {fx(click), anim("no5"), anim("thinkReady"), relex(), fx("sounds/sounds/5.mp3")}, &Stages::dyeChoiceEnabled},
      {"right dye", &Stages::dyeChoiceEnabled, [](auto& d) { rubOver(d, "button_3", "dumy_0"); },
       {fx(click), anim("popNo"), fx("treatment_board.mp3"), fx("sounds/dec_*"), fx("sounds/success_*"),
        anim("btn0Ready")},
       &Stages::flowerPickEnabled},
      {"hair flower", &Stages::flowerPickEnabled, [](auto& d) { tapNode(d, "tick"); },
       {anim("btn0Working"), fx(click), anim("color_out"), anim("bowl_in"), anim("liquidReady"), relex(),
        fx("sounds/sounds/1.mp3")},
       &Stages::liquidEnabled},
      {"liquid", &Stages::liquidEnabled, [](auto& d) { tapNode(d, "button_6"); },
       join({{fx(click), anim("liquid")}, times(3, fx(bubbles)),
             {anim("flowerReady"), relex(), fx("sounds/sounds/2.mp3")}}),
       &Stages::flowerToolEnabled},
      {"flower tool", &Stages::flowerToolEnabled, [](auto& d) { tapNode(d, "button_7"); },
       {fx(click), anim("flower"), fx("sounds/KZQ/girl-spa/speaking/flowers.mp3"), anim("hand_in"), anim("jel_in"),
        anim("maskReady"), relex(), fx("sounds/sounds/3.mp3")},
       &Stages::maskEnabled},
      {"jelly mask", &Stages::maskEnabled, [](auto& d) { rubOver(d, "button_8", "dumy_1"); },
       {fx(click), anim("maskWorking"), fx("treatment_board.mp3"), fx("sounds/dec_*"), fx("sounds/success_*"),
        anim("mask_out"), anim("btn1Ready")},
       &Stages::nailPickEnabled},
      {"nail colour", &Stages::nailPickEnabled, [](auto& d) { tapNode(d, "tick"); },
       {anim("btn1Working"), fx(click), relex(), fx("sounds/sounds/4.mp3")}, nullptr},
  };

  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(waitFor(c.ready));
    // Taken before the closing touch, so that the click it causes is part of the script.
    const std::size_t before = driver.mark();
    c.close(driver);
    if (c.opens) {
      ASSERT_TRUE(waitFor(c.opens, 12)) << "the next stage did not open";
    } else {
      // No flag announces the end of the level, so a fixed half second gives the last script time
      // to be traced.
      driver.advance(0.5);
      EXPECT_FALSE(stages().nailPickEnabled);
    }
    std::vector<engine::TraceEvent> seen;
    for (const auto& e : driver.eventsSince(before)) {
      // Left out because it follows the number of counted moves, one sound for every thirtieth,
      // and not the script of the closing.
      const bool rubSound = e.detail == "sounds/KZQ/boy-spa/brush-rub.mp3";
      // "breathing" comes back 2 s after each reaction, while the next stage may already run.
      if ((e.kind == "effect" && !rubSound) || (e.kind == "anim" && e.detail != "girl breathing")) seen.push_back(e);
    }
    // Must stop the test on a mismatch: the loop below indexes both lists by the same number.
    ASSERT_EQ(seen.size(), c.script.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
      EXPECT_TRUE(matches(c.script[i], seen[i])) << i << ": expected " << c.script[i].detail << ", saw "
                                                 << seen[i].detail;
  }
  // The girl's reaction ends with her breathing again.
  const std::size_t reacted = driver.mark();
  driver.advance(2.1);
  EXPECT_TRUE(driver.sawEvent("anim", "girl breathing", reacted));
  noMissingSinceEntry();
}

class DyeRubTest : public HairStyleTest {
 protected:
  // The base has to enter the level first; reach() then closes the cut, shower and steam stages.
  void SetUp() override {
    HairStyleTest::SetUp();
    reach(&Stages::dyeChoiceEnabled);
  }
  engine::Point zone() { return node("dumy_0")->worldBoundingBox().center(); }
  int rubSounds(std::size_t since) {
    int count = 0;
    for (const auto& e : driver.eventsSince(since, "effect"))
      if (e.detail == "sounds/KZQ/boy-spa/brush-rub.mp3") ++count;
    return count;
  }
  // Aims at the tool's present centre, so it works for a second grip too, once the tool is back at
  // rest. The flag proves that the touch took hold of it.
  void pickUp() {
    driver.touchDown(driver.centerOf(*node("button_3")));
    ASSERT_TRUE(stages().dyeDragging);
  }
  // Moves over the zone; the finger wiggles so that every move is a new point.
  void rubMoves(int count) {
    for (int i = 0; i < count; ++i) driver.touchMove({zone().x + (i % 2 ? 6.0f : -6.0f), zone().y});
  }
};

TEST_F(DyeRubTest, OnlyMovesOverTheZoneCountAndEveryThirtiethSounds) {
  const std::size_t start = driver.mark();
  pickUp();
  // Forty moves away from the zone, more than the thirty that would make a sound. As `start` lies
  // before them, the later check for no sound covers them too.
  for (int i = 0; i < 40; ++i) driver.touchMove({800, 300 + static_cast<float>(i % 2)});
  EXPECT_EQ(level().rubCount(), 0);
  EXPECT_EQ(node("color_0")->opacity(), 0);
  EXPECT_EQ(node("button_3")->position().x, 800) << "the tool follows the finger anyway";
  EXPECT_TRUE(node("hand1")->visible());

  // One short of the thirtieth counted move, to pin the sound to exactly that move.
  rubMoves(29);
  EXPECT_EQ(rubSounds(start), 0);
  EXPECT_FALSE(node("hand1")->visible()) << "a counted move hides the hint";
  rubMoves(1);
  EXPECT_EQ(rubSounds(start), 1);
  rubMoves(30);
  EXPECT_EQ(rubSounds(start), 2);
  EXPECT_EQ(level().rubCount(), 60);
  // The opacity is the count itself: after 60 moves the dyed layers stand at 60 and the undyed
  // hair at 255 - 60 = 195.
  EXPECT_EQ(node("color_0")->opacity(), 60);
  EXPECT_EQ(node("color_1")->opacity(), 60);
  EXPECT_EQ(node("hair")->opacity(), 255 - 60);
}

TEST_F(DyeRubTest, ReleaseKeepsTheProgressAndTheRubCompletesAfter251Moves) {
  pickUp();
  rubMoves(100);
  const std::size_t released = driver.mark();
  driver.touchUp(zone());
  // Gives the released tool time to travel back before its position is compared.
  driver.advance(0.4);
  EXPECT_FALSE(stages().dyeDragging);
  EXPECT_TRUE(stages().dyeChoiceEnabled);
  EXPECT_EQ(node("button_3")->position(), kDyeRest);
  EXPECT_TRUE(driver.sawEvent("anim", "hairStyle thinkReady", released));
  EXPECT_EQ(level().rubCount(), 100);
  EXPECT_EQ(node("color_0")->opacity(), 100);

  pickUp();
  // The 100 moves before the release still count, so these bring the total to 250. The rub
  // completes above 250, which takes one more.
  rubMoves(150);
  EXPECT_TRUE(stages().dyeDragging) << "250 counted moves are not enough";
  EXPECT_EQ(node("color_0")->opacity(), 250);
  rubMoves(1);
  EXPECT_FALSE(stages().dyeDragging);
  EXPECT_FALSE(stages().dyeChoiceEnabled);
  // The count starts again from nothing, while the dyed layers jump from 250 to a full 255.
  EXPECT_EQ(level().rubCount(), 0);
  for (const char* dyed : {"color_0", "color_1"}) EXPECT_EQ(node(dyed)->opacity(), 255);
  for (const char* undyed : {"hair", "hair1"}) EXPECT_EQ(node(undyed)->opacity(), 0);
  // The finger is still down when the rub completes; lifting it afterwards must neither hold up
  // the next stage nor move the tool from its rest.
  driver.touchUp(zone());
  EXPECT_TRUE(waitFor(&Stages::flowerPickEnabled, 2));
  EXPECT_EQ(node("button_3")->position(), kDyeRest);
}

class GridTest : public HairStyleTest {
 protected:
  // An item that is absent from the tree counts as not shown, just like a hidden one.
  bool shown(const std::string& item) {
    engine::Node* found = driver.find("grid/" + item);
    return found && found->visible();
  }
};

TEST_F(GridTest, ArrowsWrapAndASecondFlowerReplacesTheFirst) {
  reach(&Stages::flowerPickEnabled);
  tapNode(driver, "btn_0");
  EXPECT_TRUE(level().grid().panel()->visible());
  EXPECT_TRUE(shown("item_0_0") && shown("item_0_2") && !shown("item_0_3"));

  tapNode(driver, "grid/down");
  EXPECT_EQ(level().grid().gridPage(), 1);
  // A page holds three items: page 0 has items 0 to 2 and page 1 has items 3 to 5.
  EXPECT_TRUE(shown("item_0_3") && shown("item_0_5") && !shown("item_0_0"));
  tapNode(driver, "grid/up");
  EXPECT_EQ(level().grid().gridPage(), 0);
  EXPECT_TRUE(shown("item_0_0") && !shown("item_0_3"));

  auto* flower = static_cast<engine::Sprite*>(node("flower"));
  tapNode(driver, "grid/item_0_1");
  driver.advance(0.9);
  EXPECT_EQ(flower->imageName(), "hairStyle/item_0/1.png");
  EXPECT_TRUE(flower->visible());
  EXPECT_TRUE(node("tick")->visible());
  EXPECT_FALSE(node("btn_0")->visible());
  EXPECT_TRUE(level().grid().panel()->visible()) << "the grid stays open";
  tapNode(driver, "grid/item_0_2");
  driver.advance(0.9);
  // The same node takes the new image, so a second choice leaves no first flower behind.
  EXPECT_EQ(flower->imageName(), "hairStyle/item_0/2.png");
  // Choosing a flower does not end the stage; the tick does, so the player may change their mind.
  EXPECT_TRUE(stages().flowerPickEnabled);
}

TEST_F(GridTest, TheHiddenTickAnswersAndANailColourPaintsBothNails) {
  reach(&Stages::flowerPickEnabled);
  // Makes sure the tick really is hidden, or the tap below would prove nothing. playerPath()
  // relies on this same behaviour to pass both pick stages.
  ASSERT_FALSE(node("tick")->visible());
  const std::size_t before = driver.mark();
  tapNode(driver, "tick");
  EXPECT_FALSE(stages().flowerPickEnabled);
  EXPECT_FALSE(node("flower")->visible()) << "no flower was chosen";
  ASSERT_TRUE(waitFor(&Stages::liquidEnabled, 3));
  EXPECT_TRUE(driver.sawEvent("anim", "hairStyle color_out", before));

  reach(&Stages::nailPickEnabled);
  tapNode(driver, "btn_1");
  // Item 4 lies on the second page, so it can't be tapped before the grid is turned.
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
  // Images of different sizes can't be compared. The negative result fails callers that ask for
  // more than some number of pixels.
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  const int x0 = std::max(0, static_cast<int>(box.minX())), x1 = std::min(a.width, static_cast<int>(box.maxX()));
  // World y grows upwards while image rows run from the top down, so the box is flipped. In an
  // image 640 high, a box from y 610 to 640 becomes rows 0 to 29.
  const int y0 = std::max(0, a.height - static_cast<int>(box.maxY()));
  const int y1 = std::min(a.height, a.height - static_cast<int>(box.minY()));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
      // Sums the differences of the three colour channels and ignores alpha. Differences of 8, 8
      // and 8 make 24 and still pass as equal; 9, 8 and 8 make 25 and count.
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
    // Reading before the worker has finished could find no file or half of one.
    engine::BackgroundWork::waitForAll(10);
    engine::Image image;
    // Does not stop the test, so on failure the caller gets an image that was never filled;
    // callers assert its size before using its pixels.
    EXPECT_TRUE(engine::readPng(photo::photoPath(), image));
    return image;
  }
  // The frame as it would look with `node` shown, everything else as it is.
  engine::Image renderedWith(engine::Node* shownNode) {
    // The old visibility is put back after rendering, so one comparison can't alter the next or
    // the checks that follow.
    const bool was = shownNode->visible();
    shownNode->setVisible(true);
    engine::Image frame;
    EXPECT_TRUE(engine::renderFrame(frame));
    shownNode->setVisible(was);
    return frame;
  }
};

TEST_F(PhotoTest, ThePhotoShowsTheFrameAndNoControls) {
  reach(&Stages::flowerPickEnabled);
  // Opens the grid on purpose, so that the photo has a panel to leave out.
  tapNode(driver, "btn_0");
  ASSERT_TRUE(level().grid().panel()->visible());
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
  const Hidden hidden[] = {{"home", level().homeButton()},       {"next", level().nextButton()},
                           {"photo", level().photoButton()},     {"sound", level().soundMenu()},
                           {"grid", level().grid().panel()},     {"btn_0", node("btn_0")},
                           {"sparkle", level().touchSparkle()}};
  for (const Hidden& h : hidden) {
    ASSERT_NE(h.node, nullptr) << h.what;
    EXPECT_FALSE(h.node->visible()) << h.what;
    // Where the control would be drawn, the photo shows something else.
    engine::Rect box = h.node == level().soundMenu() ? level().soundItem()->worldBoundingBox()
                                                     : h.node->worldBoundingBox();
    // The sparkle is looked for around the touch: 40 points to each side of the button's centre,
    // from (100, 430) to (180, 510).
    if (h.node == level().touchSparkle()) box = {{kPhotoButton.x - 40, kPhotoButton.y - 40}, {80, 80}};
    // If the control had been drawn in the photo, rendering it now would give nearly the same
    // pixels and the count would stay low.
    EXPECT_GT(differingPixels(taken, renderedWith(h.node), box), 50) << h.what << " shows in the photo";
  }
  engine::Node* frame = level().photoFrame();
  EXPECT_TRUE(frame->visible());
  frame->setVisible(false);
  engine::Image withoutFrame;
  ASSERT_TRUE(engine::renderFrame(withoutFrame));
  frame->setVisible(true);
  // The strip is the top 30 rows, 28800 pixels, of which more than 5000 must change when the frame
  // is taken away.
  EXPECT_GT(differingPixels(taken, withoutFrame, {{0, 610}, {960, 30}}), 5000) << "the photo has no frame";

  driver.touchUp(kPhotoButton);
  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", before));
  EXPECT_TRUE(level().homeButton()->visible());
  EXPECT_TRUE(level().photoButton()->visible()) << "shown from the first photo on";
  EXPECT_FALSE(level().grid().panel()->visible()) << "the grid stays closed after a photo";
  EXPECT_TRUE(node("btn_0")->visible());
  // Reads false when nothing was stored, so this passes only if touches were explicitly opened
  // again.
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("touchState", false));
}

TEST_F(PhotoTest, TwoPhotosSendSavePhotoFourTimesAndLeaveTwoThumbnails) {
  const std::size_t before = driver.mark();
  driver.tapAt(kPhotoButton);
  EXPECT_FALSE(level().photoFrame()->visible());
  // The first message goes out with the photo itself; the second of each pair comes within the
  // wait below.
  EXPECT_EQ(messages(before, "savePhoto"), 1) << "sent at once";
  ASSERT_TRUE(stages().captureEnabled);
  driver.tapAt(kPhotoButton);
  driver.advance(2.5);
  EXPECT_EQ(messages(before, "savePhoto"), 4);
  const auto left = thumbnails();
  ASSERT_EQ(left.size(), 2u);
  for (engine::Sprite* thumbnail : left) {
    // Both thumbnails end at the same place below the screen's lower edge and stay in the tree,
    // which is why they can still be counted.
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
  ASSERT_TRUE(driver.enterScene(GamePlaySceneHairStyle::createScene()));
  driver.advance(6.6);
  // A banner of 100 on a height of 640 leaves a scale of 0.84375.
  const float squashed = 1.0f - 100.0f / 640.0f;
  ASSERT_FLOAT_EQ(level().scaleY(), squashed);

  // The squashed photo button is seen lower down.
  const Point button = driver.centerOf(*level().photoButton());
  ASSERT_LT(button.y, kPhotoButton.y);
  driver.touchDown(button);
  const engine::Image taken = photo();
  ASSERT_EQ(taken.width, 960);
  driver.touchUp(button);
  // The photo is taken at full scale, so the squash has to be restored once the touch is over.
  EXPECT_FLOAT_EQ(level().scaleY(), squashed);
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
  // Row 629 is as far from the bottom as row 10 is from the top (639 - 10), so a full-scale frame
  // shows the same border colour in both.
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
  // Stays open so that the player can try the photo again.
  EXPECT_TRUE(stages().captureEnabled);
  const std::vector<engine::Node*> controls = {level().homeButton(), level().nextButton(), level().photoButton(),
                                               level().soundMenu(),  level().touchSparkle(), node("btn_0"),
                                               node("btn_1")};
  for (engine::Node* control : controls) EXPECT_TRUE(control->visible()) << control->name();
  EXPECT_TRUE(level().photoFrame()->visible());
  // The message goes out for a photo that was written; after a failure there is neither a message
  // nor a thumbnail.
  EXPECT_EQ(messages(before, "savePhoto"), 0);
  EXPECT_TRUE(thumbnails().empty());
}

}  // namespace
