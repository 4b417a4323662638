// Level 3, make-up: the walkthrough, each category's landing, the page arrows, the eyes that
// follow the finger, and what a photo shows. Its photo button is in free_play_photo_test.cpp,
// home and next in leaving_test.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/sprite.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "photo/photo_capture.h"
#include "support/level_test.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"

using engine::Point;

namespace {

// An event expected in the trace; a detail ending in '*' matches a random pick of a set.
using tovarin::testing::Expected;
Expected fx(std::string detail) { return {"effect", std::move(detail)}; }
Expected anim(std::string detail) { return {"anim", std::move(detail)}; }

// The sounds of an item's landing and the girl's answer, in order.
std::vector<Expected> landing(const std::string& reaction) {
  return {fx("success_*"), fx("mu_*"), fx("treatment_board.mp3"), fx("nEx_*"), fx(reaction)};
}

// The lantern's sway and the switch's hint loop all the time.
const std::vector<std::string> kIdle = {"fanoos move", "char_btn ready"};

// Where each category's item lands on her face: blush, eye shadow, lips, lenses (the eyes).
const std::vector<std::string> kTargets = {
    "girl/centerB/bodyB/faceB/chiks", "girl/centerB/bodyB/faceB/shade", "girl/centerB/bodyB/faceB/lip4",
    "girl/centerB/bodyB/faceB/lensB/lens"};
const std::string kEyes = kTargets[3];
// The sparkle under the finger.
const std::string kSparkle = "tinyExp.plist";

class MakeUpTest : public tovarin::testing::LevelTest {
 protected:
  MakeUpTest() : LevelTest(3) {}
  void SetUp() override {
    ASSERT_TRUE(driver.enterLevel(3));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneMakeUp");
    entered = driver.mark();
  }

  // The loading overlay goes after 6.2 s; the greeting opens the touch gate at 6.66 s.
  void untilPlayable() { driver.advance(6.8); }

  engine::Sprite* target(int category) { return dynamic_cast<engine::Sprite*>(node(kTargets[category])); }
  // Where every node of her tree stands and how it is turned and scaled.
  std::vector<float> pose() {
    std::vector<float> all;
    std::function<void(const engine::Node&)> add = [&](const engine::Node& n) {
      all.insert(all.end(), {n.position().x, n.position().y, n.rotation(), n.scaleX(), n.scaleY()});
      for (const auto& child : n.children()) add(*child);
    };
    if (engine::Node* girl = node("girl")) add(*girl);
    return all;
  }
  bool shown(const std::string& path) {
    engine::Node* found = node(path);
    return found && found->visible();
  }

  void expectStory(std::size_t since, const std::vector<Expected>& expected) {
    EXPECT_TRUE(tovarin::testing::sameStory(tovarin::testing::storySince(driver, since, kIdle), expected));
  }
};

TEST_F(MakeUpTest, WalkthroughMakesHerUpTakesAPhotoAndGoesOnToLevelFour) {
  // What the player sees and hears in answer to each touch: the click of a category button; an
  // item's click, its landing and her answer; the photo; the next button. The page arrows and
  // the finger her eyes follow are answered by nothing.
  const std::string pick = "effect selection.mp3";
  auto landed = [&](const std::string& reaction, const std::string& expression) {
    return std::vector<std::string>{pick, "effect success_*", "effect mu_*", "effect treatment_board.mp3",
                                    "effect nEx_*", "effect " + reaction, "anim " + expression, "anim girl hair1"};
  };
  // Before leaving: every category's chosen item is on her face.
  auto madeUp = [&] {
    const char* chosen[] = {"makeup/item_0/1.png", "makeup/item_1/4.png", "makeup/item_2/10.png",
                            "makeup/item_3/2.png"};
    for (std::size_t c = 0; c < kTargets.size(); ++c) {
      ASSERT_NE(target(static_cast<int>(c)), nullptr) << c;
      EXPECT_EQ(target(static_cast<int>(c))->imageName(), chosen[c]) << c;
      EXPECT_TRUE(target(static_cast<int>(c))->visible()) << c;
    }
  };
  const std::vector<tovarin::testing::Answer> answers = {
      {"open the blushes", {pick}},
      {"a blush", landed("choice1.mp3", "girl emotions")},
      {"open the eye shadows", {pick}},
      {"the second page", {}},
      {"an eye shadow", landed("choice2.mp3", "girl emotions1")},
      {"open the lip colours (still on the second page)", {pick}},
      {"back to the first page", {}},
      {"round to the last page", {}},
      {"a lip colour", landed("choice3.mp3", "girl emotions")},
      {"open the lenses (on the last page)", {pick}},
      {"round to the first page", {}},
      {"a pair of lenses", landed("choice1.mp3", "girl emotions1")},
      {"her eyes follow the finger", {}},
      // The photo closes the touch gate, so its own tap is told "not now".
      {"a photo of the new look",
       {"effect capture.mp3", "effect completion.mp3", "effect wrong_tap1.mp3", "capture GalleryImageName.png ok",
        std::string("message ") + tovarin::testing::kSavePhotoMessage}},
      {"on to the dress-up", {pick, "scene GamePlaySceneDressUp", "effect wrong_tap1.mp3"}, madeUp},
  };
  // Exactly the sounds listed.
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, tovarin::testing::walkthroughOf(3), answers, {.exact = true}));
  // The greeting: her voice, the jump, her grin and five steps, before the first touch.
  const std::vector<std::string> greeting = {"effect dressup/start_6.mp3", "effect jump_0.mp3", "anim makeUp grin_in",
                                             "effect move_sound.mp3", pick};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(entered), greeting)) << "the greeting before the first tap";
  EXPECT_EQ(tovarin::testing::countSince(driver, entered, "effect", "move_sound.mp3"), 5) << "her steps";
  EXPECT_EQ(tovarin::testing::countSince(driver, entered, "effect", "treatment_board.mp3"), 4) << "one reward an item";
  EXPECT_EQ(savePhotos(entered), 1);
  noMissingSinceEntry();
}

TEST_F(MakeUpTest, EachChoiceLandsOnItsFaceNodeSheReactsAndThePanelCloses) {
  struct Case {
    int category;
    int item;
    Point position;
    float scaleX, scaleY;
    std::string reaction, expression;
  };
  const Case cases[] = {
      {0, 1, {90, -9}, 1, 1, "choice1.mp3", "girl emotions"},
      {1, 2, {155.18f, -4.8f}, 1, 1, "choice2.mp3", "girl emotions1"},
      {2, 0, {27.16f, -3.85f}, 1, 1, "choice3.mp3", "girl emotions"},
      {3, 2, {-41.47f, 64.86f}, 1.07f, 0.93f, "choice1.mp3", "girl emotions1"},
  };
  untilPlayable();
  ASSERT_NE(target(0), nullptr);
  ASSERT_NE(target(1), nullptr);
  EXPECT_FALSE(target(0)->visible()) << "no blush before it is chosen";
  EXPECT_FALSE(target(1)->visible()) << "no eye shadow before it is chosen";
  for (const Case& c : cases) {
    const std::string category = std::to_string(c.category);
    SCOPED_TRACE("category " + category);
    const std::string thumbnail = "grid_right/item_" + category + "_" + std::to_string(c.item);
    EXPECT_FALSE(shown("grid_right")) << "closed after every choice";
    tap("btn_" + category);
    ASSERT_TRUE(shown("grid_right"));
    // Page 0 is shown.
    for (int h = 0; h < 12; ++h)
      EXPECT_EQ(shown("grid_right/item_" + category + "_" + std::to_string(h)), h < 3) << h;

    const std::size_t chosen = driver.mark();
    tap(thumbnail);
    EXPECT_FALSE(shown("grid_right"));
    EXPECT_FALSE(shown(thumbnail));
    driver.advance(0.8);  // the 0.7 s flight
    engine::Sprite* target = this->target(c.category);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->imageName(), "makeup/item_" + category + "/" + std::to_string(c.item) + ".png");
    EXPECT_TRUE(target->visible());
    EXPECT_EQ(target->opacity(), 255);
    EXPECT_FLOAT_EQ(target->position().x, c.position.x);
    EXPECT_FLOAT_EQ(target->position().y, c.position.y);
    EXPECT_FLOAT_EQ(target->scaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(target->scaleY(), c.scaleY);
    const std::vector<float> waiting = pose();
    ASSERT_GT(waiting.size(), 5u) << "her tree is not found";
    driver.advance(0.2);
    EXPECT_EQ(pose(), waiting) << "she holds still, waiting";
    driver.advance(2.3);
    std::vector<Expected> expected = {fx("selection.mp3")};
    for (const Expected& e : landing(c.reaction)) expected.push_back(e);
    expected.push_back(anim(c.expression));
    expected.push_back(anim("girl hair1"));
    expectStory(chosen, expected);
  }
  noMissingSinceEntry();
}

TEST_F(MakeUpTest, ThePageArrowsWrapAroundTheFourPages) {
  untilPlayable();
  tap("btn_2");
  struct Turn {
    const char* arrow;
    int page;
  };
  const Turn turns[] = {{"arrow_down", 3}, {"arrow_up", 0}, {"arrow_up", 1}, {"arrow_up", 2},
                        {"arrow_up", 3},   {"arrow_up", 0}, {"arrow_down", 3}, {"arrow_down", 2}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE(std::string(turn.arrow) + " to page " + std::to_string(turn.page));
    const std::size_t turned = driver.mark();
    tap(std::string("grid_right/") + turn.arrow);
    EXPECT_EQ(levelEvents(driver, turned), std::vector<std::string>{}) << "a page turns without a sound";
    for (int h = 0; h < 12; ++h) EXPECT_EQ(shown("grid_right/item_2_" + std::to_string(h)), h / 3 == turn.page) << h;
  }
  EXPECT_TRUE(shown("grid_right")) << "turning pages keeps the panel open";
}

TEST_F(MakeUpTest, EyesFollowTheFingerButNotOnAButtonOrArrowAndComeBackOnRelease) {
  untilPlayable();
  tap("btn_0");  // the panel is open, so its arrows and items can be touched
  engine::Node* eyes = node(kEyes);
  ASSERT_NE(eyes, nullptr);
  const Point rest = eyes->position();  // no finger has moved them yet
  struct Case {
    std::string what;
    std::string path;  // "" for the empty space above her head
    bool follows;
  };
  const Case cases[] = {
      {"empty space", "", true},
      {"a category button", "btn_3", false},
      {"an arrow", "grid_right/arrow_up", false},
      {"an item", "grid_right/item_0_3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!shown("grid_right")) tap("btn_0");
    const Point at = c.path.empty() ? Point{700, 450} : centre(c.path);
    eyes->setPosition(rest.x + 1.5f, rest.y - 1.5f);  // wherever the last move left them
    driver.touchDown(at);
    if (c.follows) {
      EXPECT_NE(eyes->position(), rest);
      EXPECT_NE(eyes->position(), (Point{rest.x + 1.5f, rest.y - 1.5f}));
      const Point first = eyes->position();
      driver.touchMove({at.x - 300, at.y - 200});
      EXPECT_NE(eyes->position(), first) << "they follow the moving finger";
    } else {
      EXPECT_EQ(eyes->position(), rest);
    }
    driver.touchUp(at);
    EXPECT_EQ(eyes->position(), rest);
  }

  // A lens moves them to where the lens goes; the next release brings them back.
  tap("btn_3");
  tap("grid_right/item_3_5");
  driver.advance(0.8);
  EXPECT_EQ(eyes->position(), (Point{-41.47f, 64.86f}));
  ASSERT_NE(eyes->position(), rest);
  driver.tapAt({700, 450});
  EXPECT_EQ(eyes->position(), rest);
}

TEST_F(MakeUpTest, APhotoHidesTheControlsAndPanelsThenBringsAllButTheItemPanelBack) {
  untilPlayable();
  tap("btn_1");
  ASSERT_TRUE(shown("grid_right"));
  std::vector<std::pair<std::string, engine::Node*>> controls = {
      {"home", node("home")},
      {"next", node("next")},
      {"photo", node("capture")},
      {"sound", tovarin::testing::soundMenu(driver)},
      {"grid", node("grid")},
      {"sparkle", tovarin::testing::emitterOf(driver, kSparkle)}};
  for (std::size_t c = 0; c < kTargets.size(); ++c)
    controls.push_back({"btn_" + std::to_string(c), node("btn_" + std::to_string(c))});
  engine::Node* frame = tovarin::testing::spriteShowing(driver, "frame.png");
  ASSERT_NE(frame, nullptr);

  const std::size_t before = driver.mark();
  driver.touchDown(centre("capture"));
  // What the photo was drawn with (its outcome comes next frame, with the call-back).
  for (const auto& [what, control] : controls) {
    ASSERT_NE(control, nullptr) << what;
    EXPECT_FALSE(control->visible()) << what << " is in the photo";
  }
  EXPECT_FALSE(shown("grid_right"));
  EXPECT_TRUE(frame->visible());
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("touchState", true));

  driver.touchUp(centre("capture"));
  ASSERT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", before));
  for (const auto& [what, control] : controls) EXPECT_TRUE(control->visible()) << what;
  EXPECT_FALSE(shown("grid_right")) << "the item panel stays closed";
  EXPECT_FALSE(frame->visible());
  EXPECT_EQ(savePhotos(before), 0) << "sent when the thumbnail has gone";
  driver.advance(photo::kThumbnailSeconds + 0.2);
  EXPECT_EQ(savePhotos(before), 1);
  // The photo button answers again.
  const std::size_t again = driver.mark();
  driver.tap("capture");
  EXPECT_EQ(driver.eventsSince(again, "capture").size(), 1u);
}

TEST(MakeUpWithoutAssets, EntersAnswersTouchesAndLeavesWithNothingToShow) {
  // Process id in the name: several build folders may run these tests at once.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("make_up_no_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  host::HostOptions options;
  options.assetRoots = {empty.string()};
  {
    harness::GameDriver driver(options);
    ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
    const std::size_t start = driver.mark();
    ASSERT_TRUE(driver.enterScene(game::buildLevelScene(3)));
    EXPECT_TRUE(driver.sawEvent("missing", "scene file makeUp.csb", start));
    driver.advance(6.8);
    for (Point at : {Point{87, 530}, Point{862, 444}, Point{480, 320}, Point{710, 33}}) {
      driver.tapAt(at);
      driver.touchDown(at);
      driver.touchMove({at.x + 40, at.y + 40});
      driver.touchUp({at.x + 40, at.y + 40});
    }
    driver.advance(3.0);
    EXPECT_EQ(driver.layerClass(), "GamePlaySceneMakeUp");
  }
  std::filesystem::remove_all(empty);
}

}  // namespace
