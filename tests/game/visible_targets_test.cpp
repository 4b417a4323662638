// A child taps what the game shows: every node a walkthrough step taps, drags or rubs is in
// sight at that moment (shown up the tree, not see-through, with a size, on screen and not under
// an opaque picture). The walkthroughs tap the node the level is waiting for, during its ready
// or hint animation, so a stage that waits on a hidden node fails here.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "harness/game_driver.h"
#include "harness/sight.h"
#include "harness/walkthrough.h"

namespace {

using harness::GameDriver;
using harness::Sight;

class VisibleTargets : public ::testing::TestWithParam<unsigned> {};

TEST_P(VisibleTargets, EveryNodeTheWalkthroughTouchesIsInSight) {
  const unsigned level = GetParam();
  const harness::Walkthrough* walkthrough = harness::walkthroughFor(level);
  ASSERT_NE(walkthrough, nullptr);
  GameDriver driver;
  ASSERT_TRUE(driver.enterLevel(level));
  const harness::StepResult played = harness::play(driver, *walkthrough, Sight::Required);
  ASSERT_TRUE(played.succeeded) << "level " << level << " " << played.message;
  if (const harness::Walkthrough* followUp = harness::followUpWalkthroughFor(driver.layerClass())) {
    const harness::StepResult after = harness::play(driver, *followUp, Sight::Required);
    EXPECT_TRUE(after.succeeded) << followUp->sceneClass << " " << after.message;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, VisibleTargets, ::testing::Range(1u, 11u),
                         [](const ::testing::TestParamInfo<unsigned>& level) { return "level" + std::to_string(level.param); });

// The check itself, on a small tree: what hides a node and what does not.
TEST(VisibleTargetsCheck, TellsHiddenSeeThroughOffScreenAndCoveredFromSeen) {
  engine::Ref<engine::Node> root = engine::Node::create();
  root->setContentSize({960, 640});
  engine::Ref<engine::Node> group = engine::Node::create();
  root->add(group, 0);
  engine::Image red{100, 100, std::vector<uint8_t>(100u * 100u * 4u, 255)};
  engine::Ref<engine::Sprite> target = engine::Sprite::createWithTexture(engine::Texture::create(red, "test/target.png"));
  target->setPosition(450, 350);
  group->add(target, 1);
  const engine::Point at = target->worldBoundingBox().center();
  EXPECT_EQ(harness::whyNotSeen(*target, at), "");

  group->setVisible(false);
  EXPECT_NE(harness::whyNotSeen(*target, at), "");
  group->setVisible(true);
  target->setOpacity(0);
  EXPECT_NE(harness::whyNotSeen(*target, at), "");
  target->setOpacity(255);
  EXPECT_NE(harness::whyNotSeen(*target, {1000, 300}), "");
  target->setScale(0);
  EXPECT_NE(harness::whyNotSeen(*target, at), "");
  target->setScale(1);

  // An opaque picture over it hides it; the same picture below it, or half see-through, does not.
  engine::Image white{40, 40, std::vector<uint8_t>(40u * 40u * 4u, 255)};
  engine::Ref<engine::Sprite> cover =
      engine::Sprite::createWithTexture(engine::Texture::create(white, "test/cover.png"));
  cover->setPosition(at);
  root->add(cover, 2);
  EXPECT_NE(harness::whyNotSeen(*target, at).find("cover.png"), std::string::npos);
  cover->setOpacity(128);
  EXPECT_EQ(harness::whyNotSeen(*target, at), "");
  cover->setOpacity(255);
  // An unseen tap zone under the same picture stands for it.
  engine::Ref<engine::Node> zone = engine::Node::create();
  zone->setContentSize({100, 100});
  zone->setPosition(at.x - 50, at.y - 50);
  root->add(zone, 1);
  EXPECT_EQ(harness::whyNotSeen(*zone, at), "");
  cover->setZOrder(-1);
  EXPECT_EQ(harness::whyNotSeen(*target, at), "");
}

}  // namespace
