// Level 4, dress-up: the walkthrough, what each girl and boy item changes, the switch re-skinning
// the grid and the boy's items flying to his sleeve. Its photo button is in
// free_play_photo_test.cpp, home and next in leaving_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "support/level_test.h"
#include "support/story.h"
#include "support/walkthrough_steps.h"

using engine::Point;

namespace {

// The three item categories (a grid page holds three items, two pages each), and where the
// clothes they change sit in the characters' trees.
constexpr int kCategories = 3;
const std::string kGirl = "dressUp_chars/girl/centerB/";
const std::string kBoy = "dressUp_chars/boy/centerB/";
// The girl's six base-outfit pieces, which her first item of any category takes off.
const std::vector<std::string> kGirlOutfit = {
    "bodyB/dressB/banyan", "bodyB/dressB/banyan1", "bodyB/dressB/dressR1",
    "bodyB/dressB/dressL1", "legR1B/legR2B/dressR2", "legL1B/legL2B/dressL2",
};
// What her items of category 0, 1 and 2 change: the dress, the hair clip, the purse.
const std::vector<std::string> kGirlSlots = {"bodyB/dressB/dumy_dress", "bodyB/faceB/hair_catchB/hair_catch",
                                             "purse_Bone/purse"};
const std::string kGirlFullDress = "Full_dressB/full_dress";
// The boy's suit, in the order of a suit's pictures 0..6; the first is his right sleeve.
const std::vector<std::string> kBoySuit = {
    "bodyB/armR1B/dressAR", "bodyB/armL1B/dressAL", "bodyB/dressUp", "legR1B/dressR1",
    "legR1B/legR2B/dressR2", "legL1B/dressL1", "legL1B/legL2B/dressL2",
};
const std::string kBoyVest = "bodyB/vascot";
const std::string kBoyTie = "bodyB/tie";

class DressUpTest : public tovarin::testing::LevelTest {
 protected:
  DressUpTest() : LevelTest(4) {}
  void SetUp() override {
    ASSERT_TRUE(driver.enterLevel(4));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneDressUp");
    entered = driver.mark();
  }

  // The loading overlay goes after 6.2 s; the entrance opens the touch gate at 5.66 s.
  void untilPlayable() { driver.advance(6.8); }
  void fresh() {
    ASSERT_TRUE(driver.enterScene(game::buildLevelScene(4)));
    untilPlayable();
  }

  engine::Sprite* girl(const std::string& part) { return dynamic_cast<engine::Sprite*>(driver.find(kGirl + part)); }
  engine::Sprite* boy(const std::string& part) { return dynamic_cast<engine::Sprite*>(driver.find(kBoy + part)); }
};

TEST_F(DressUpTest, WalkthroughDressesBothTakesAPhotoAndGoesOnToLevelFive) {
  // What the player sees and hears in answer to each touch: the click of a category button; an
  // item's click, its landing and the character's answer; the swap on the switch; the photo; the
  // next button. The page arrows are answered by nothing.
  const std::string pick = "effect selection.mp3";
  auto landed = [&](const std::string& who, const std::string& reaction, const std::string& rest) {
    return std::vector<std::string>{pick, "effect success_*", "effect mu_*", "effect treatment_board.mp3",
                                    "effect nEx_*", "effect " + reaction,
                                    "anim " + who + (who == "girl" ? " emotions" : " relex"),
                                    "anim " + who + " " + rest};
  };
  // Before leaving: both are dressed as chosen; her clothes stayed on while he was on stage.
  auto dressed = [&] {
    for (const std::string& part : kGirlSlots) ASSERT_NE(girl(part), nullptr) << part;
    for (const std::string& part : kBoySuit) ASSERT_NE(boy(part), nullptr) << part;
    ASSERT_NE(boy(kBoyVest), nullptr);
    ASSERT_NE(boy(kBoyTie), nullptr);
    EXPECT_EQ(girl(kGirlSlots[0])->imageName(), "dressUp/girl/item_0/4.png");
    EXPECT_EQ(girl(kGirlSlots[1])->imageName(), "dressUp/girl/item_1/1.png");
    EXPECT_EQ(girl(kGirlSlots[2])->imageName(), "dressUp/girl/item_2/2.png");
    EXPECT_EQ(boy(kBoyVest)->imageName(), "dressUp/boy/item_0/0.png");
    for (std::size_t i = 0; i < kBoySuit.size(); ++i)
      EXPECT_EQ(boy(kBoySuit[i])->imageName(), "dressUp/boy/item_1/item_3/" + std::to_string(i) + ".png");
    EXPECT_EQ(boy(kBoyTie)->imageName(), "dressUp/boy/item_2/5.png");
  };
  const std::vector<tovarin::testing::Answer> answers = {
      {"open the dresses", {pick}},
      {"the second page", {}},
      {"a dress", landed("girl", "choice1.mp3", "hair1")},
      {"open the hair clips (still on the second page)", {pick}},
      {"back to the first page", {}},
      {"a hair clip", landed("girl", "choice2.mp3", "hair1")},
      {"open the purses", {pick}},
      {"a purse", landed("girl", "choice3.mp3", "hair1")},
      {"bring the boy", {"anim dressUp_chars Gout_Bin", "anim DressUp grid1_in", "anim boy breathing"}},
      {"open the vests", {pick}},
      {"a vest", landed("boy", "Bchoice_1.mp3", "breathing")},
      {"open the suits", {pick}},
      {"the second page", {}},
      {"a suit", landed("boy", "Bchoice_2.mp3", "breathing")},
      {"open the ties", {pick}},
      {"a tie", landed("boy", "Bchoice_3.mp3", "breathing")},
      {"bring the girl back", {"anim dressUp_chars Bout_Gin", "anim DressUp grid_in2", "anim girl hair1"}},
      // The photo closes the touch gate, so its own tap is told "not now".
      {"a photo of her new look",
       {"effect capture.mp3", "effect completion.mp3", "effect wrong_tap1.mp3", "capture GalleryImageName.png ok",
        std::string("message ") + tovarin::testing::kSavePhotoMessage}},
      // Leaving: the click, level 5 built, then the "not now" of the closed gate.
      {"on to the boy's spa", {pick, "scene GamePlaySceneBoySpa", "effect wrong_tap1.mp3"}, dressed},
  };
  // Exactly the sounds listed.
  ASSERT_TRUE(tovarin::testing::playAnswered(driver, tovarin::testing::walkthroughOf(4), answers, {.exact = true}));
  const std::vector<std::string> entrance = {"effect jump_0.mp3", "anim dressUp_chars girl_in", "anim DressUp grid_in",
                                             "anim girl hair1", "effect start.mp3", pick};
  EXPECT_TRUE(tovarin::testing::inOrder(driver.eventsSince(entered), entrance)) << "the entrance before the first tap";
  EXPECT_EQ(tovarin::testing::countSince(driver, entered, "effect", "treatment_board.mp3"), 6) << "one reward an item";
  EXPECT_EQ(tovarin::testing::dressUpSwitches(driver, entered), 2);
  EXPECT_EQ(savePhotos(entered), 1);
  noMissingSinceEntry();
}

TEST_F(DressUpTest, BeforeAnySwitchItemsDressTheGirlAndHideHerBaseOutfit) {
  for (int category = 0; category < kCategories; ++category) {
    SCOPED_TRACE(category);
    const std::size_t entering = driver.mark();
    fresh();
    EXPECT_EQ(tovarin::testing::dressUpSwitches(driver, entering), 0) << "the level starts without a switch";
    ASSERT_NE(girl(kGirlFullDress), nullptr);
    girl(kGirlFullDress)->setVisible(true);  // worn, so that a dress can take it off
    const std::string c = std::to_string(category);
    tap("grid_left1/btn_" + c);
    tap("grid_right/item_" + c + "_1");
    EXPECT_FALSE(driver.find("grid_right")->visible()) << "each choice closes the panel";
    driver.advance(0.8);
    engine::Sprite* slot = girl(kGirlSlots[category]);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->imageName(), "dressUp/girl/item_" + c + "/1.png");
    EXPECT_TRUE(slot->visible());
    for (const std::string& part : kGirlOutfit) {
      ASSERT_NE(girl(part), nullptr) << part;
      EXPECT_FALSE(girl(part)->visible()) << part;
    }
    EXPECT_EQ(girl(kGirlFullDress)->visible(), category != 0) << "only a dress takes the full dress off";
  }
}

TEST_F(DressUpTest, TheSwitchReskinsTheGridAndTakesTheCharactersButtons) {
  untilPlayable();
  auto expectThumbnails = [&](const std::string& who) {
    for (int c = 0; c < kCategories; ++c)
      for (int item = 0; item < 6; ++item) {
        const std::string name = "item_" + std::to_string(c) + "_" + std::to_string(item);
        auto* thumbnail = dynamic_cast<engine::Sprite*>(driver.find("grid_right/" + name));
        ASSERT_NE(thumbnail, nullptr) << name;
        EXPECT_EQ(thumbnail->imageName(),
                  "dressUp/" + who + "/item_" + std::to_string(c) + "/small/" + std::to_string(item) + ".png");
      }
  };
  // A category button opens the grid on its items.
  auto expectCategoryButton = [&](const std::string& path) {
    tap(path);
    EXPECT_TRUE(driver.find("grid_right")->visible()) << path << " opens no grid";
    EXPECT_TRUE(driver.find("grid_right/item_0_0")->visible()) << path;
  };
  std::size_t before = driver.mark();
  tap("char_btn/boy");
  EXPECT_TRUE(driver.sawEvent("anim", "dressUp_chars Gout_Bin", before)) << "the boy comes on";
  expectThumbnails("boy");
  driver.advance(2.0);
  expectCategoryButton("grid_left2/btn_0");
  before = driver.mark();
  tap("char_btn/girl");
  EXPECT_TRUE(driver.sawEvent("anim", "dressUp_chars Bout_Gin", before)) << "the girl comes back";
  expectThumbnails("girl");
  driver.advance(2.0);
  expectCategoryButton("grid_left1/btn_0");
  for (const std::string& part : kGirlOutfit) EXPECT_FALSE(girl(part)->visible()) << "back on stage, re-dressed";
}

// The photo hides the category buttons of whoever is on stage, and shows them again after.
TEST_F(DressUpTest, APhotoHidesTheCategoryButtonsOfTheCharacterOnStage) {
  untilPlayable();
  for (const char* who : {"char_btn/boy", "char_btn/girl"}) {
    SCOPED_TRACE(who);
    tap(who);
    driver.advance(2.0);
    const std::string panel = std::string(who) == "char_btn/boy" ? "grid_left2/" : "grid_left1/";
    // The photo is written at the end of this frame, so the touch-down sees the scene as it is taken.
    driver.touchDown(centre("capture"));
    for (int c = 0; c < kCategories; ++c) {
      const std::string button = panel + "btn_" + std::to_string(c);
      ASSERT_NE(driver.find(button), nullptr) << button;
      EXPECT_FALSE(driver.find(button)->visible()) << button << " in the photo";
    }
    driver.touchUp(centre("capture"));
    driver.advance(1.0);
    for (int c = 0; c < kCategories; ++c) {
      const std::string button = panel + "btn_" + std::to_string(c);
      EXPECT_TRUE(driver.find(button)->visible()) << button << " after the photo";
    }
  }
}

TEST_F(DressUpTest, BoyItemsFlyToHisRightSleeveWhateverTheCategory) {
  for (int category = 0; category < kCategories; ++category) {
    SCOPED_TRACE(category);
    fresh();
    tap("char_btn/boy");
    driver.advance(2.0);
    const std::string c = std::to_string(category);
    tap("grid_left2/btn_" + c);
    tap("grid_right/item_" + c + "_2");
    const std::string image = "dressUp/boy/item_" + c + "/2.png";
    engine::Ref<engine::Sprite> flying;  // kept to look at where it went after it landed and left
    for (const auto& child : driver.layer()->children())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->imageName() == image)
        flying = engine::Ref<engine::Sprite>(sprite);
    ASSERT_NE(flying, nullptr);
    driver.advance(0.8);
    EXPECT_EQ(flying->parent(), nullptr) << "gone once landed";
    engine::Sprite* sleeve = boy(kBoySuit[0]);
    ASSERT_NE(sleeve, nullptr);
    const Point aim = driver.layer()->toNode(sleeve->parent()->toWorld(sleeve->position()));
    EXPECT_NEAR(flying->position().x, aim.x, 1);
    EXPECT_NEAR(flying->position().y, aim.y, 1);
    if (category == 1) {
      for (std::size_t i = 0; i < kBoySuit.size(); ++i)
        EXPECT_EQ(boy(kBoySuit[i])->imageName(), "dressUp/boy/item_1/item_2/" + std::to_string(i) + ".png");
    } else {
      EXPECT_EQ(boy(category == 0 ? kBoyVest : kBoyTie)->imageName(), image);
    }
  }
}

}  // namespace
