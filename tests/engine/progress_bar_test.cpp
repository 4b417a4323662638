/*
 * Checks a progress bar from two sides: the quad it draws for a given midpoint, change rate and
 * percentage, and the way actions move that percentage as frames advance. The fixture writes a 40
 * by 10 picture and starts a scene before each test. Drawing checks read the quads straight from
 * the bar, while action checks add the node to the scene, run an action and step frames, counting
 * 30 to the second.
 */
#include "engine/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/draw_list.h"
#include "engine/scene_controller.h"
#include "support/drawing.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::drawnQuads;
using tovarin::testing::EngineTest;

class ProgressBarTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The picture has to exist before a test creates a sprite from it. A fatal failure in here
    // ends SetUp, and GoogleTest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(writeImage("bar.png", 40, 10, {200, 200, 200, 200}));  // wide and flat, as a loading bar is
    scene_ = startScene();
  }
  void TearDown() override {
    // Gives up the fixture's hold on the scene while the engine set up by the base class is still
    // there.
    scene_.reset();
    EngineTest::TearDown();
  }

  // Fills from left to right at full height. Returns null when the bar can't be created, so
  // callers assert on it before use.
  Ref<ProgressBar> loadingBar() {
    auto bar = ProgressBar::create(Sprite::create("bar.png"));
    if (bar) {
      bar->setMidpoint({0, 0.5f});
      bar->setChangeRate({1, 0});
    }
    return bar;
  }

  Ref<Scene> scene_;
};

// An axis with rate 1 shrinks to the percentage, one with rate 0 keeps its full size, and the
// midpoint shares out the uncovered rest. At 25 percent with midpoint x 1, the width is 10 and the
// left edge 1 * (40 - 10) = 30.
TEST_F(ProgressBarTest, DrawsThePartThePercentageUncovers) {
  struct Case {
    const char* what;
    Point midpoint, rate;
    float percent;
    Rect shown;   // in the bar's space, y up
    // The vertical axis flips between the two rectangles: the bottom half starts at y 0 in the bar
    // but at row 10 - (0 + 5) = 5 in the texture.
    Rect source;  // texture pixels, y down
  };
  const Case cases[] = {
      {"left half, filling rightwards", {0, 0.5f}, {1, 0}, 50, {{0, 0}, {20, 10}}, {{0, 0}, {20, 10}}},
      {"right quarter, filling leftwards", {1, 0.5f}, {1, 0}, 25, {{30, 0}, {10, 10}}, {{30, 0}, {10, 10}}},
      {"bottom half, filling upwards", {0.5f, 0}, {0, 1}, 50, {{0, 0}, {40, 5}}, {{0, 5}, {40, 5}}},
      {"middle, growing both ways", {0.5f, 0.5f}, {1, 1}, 50, {{10, 2.5f}, {20, 5}}, {{10, 2.5f}, {20, 5}}},
      {"full", {0, 0.5f}, {1, 0}, 100, {{0, 0}, {40, 10}}, {{0, 0}, {40, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bar = ProgressBar::create(Sprite::create("bar.png"));
    ASSERT_TRUE(bar);
    bar->setMidpoint(c.midpoint);
    bar->setChangeRate(c.rate);
    bar->setPercentage(c.percent);
    const auto quads = drawnQuads(*bar);
    // Stops the test here, since quads[0] below needs an element.
    ASSERT_EQ(quads.size(), 1u);
    const DrawQuad& quad = quads[0];
    EXPECT_EQ(quad.offset, c.shown.origin);
    EXPECT_EQ(quad.size, c.shown.size);
    EXPECT_EQ(quad.source.origin, c.source.origin);
    EXPECT_EQ(quad.source.size, c.source.size);
    EXPECT_EQ(quad.texture->name(), "bar.png");
  }
}

TEST_F(ProgressBarTest, EmptyBarDrawsNothingAndValuesAreClamped) {
  auto bar = loadingBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->percentage(), 0);
  EXPECT_TRUE(drawnQuads(*bar).empty());

  bar->setPercentage(150);
  EXPECT_EQ(bar->percentage(), 100);
  bar->setPercentage(-5);
  EXPECT_EQ(bar->percentage(), 0);
  bar->setMidpoint({2, -1});
  EXPECT_EQ(bar->midpoint(), (Point{1, 0}));
  EXPECT_FALSE(ProgressBar::create(nullptr));
}

TEST_F(ProgressBarTest, SitsLikeASpriteAroundItsPosition) {
  auto bar = loadingBar();
  ASSERT_TRUE(bar);
  bar->setPosition(100, 100);
  bar->setPercentage(50);
  scene_->add(bar);
  const auto quads = drawnQuads(*bar);
  ASSERT_EQ(quads.size(), 1u);
  const Point bottomLeft = quads[0].toWorld.apply(quads[0].offset);
  // The 40 by 10 bar is centred on (100, 100), so its corner is (100 - 20, 100 - 5). Half full, it
  // is 20 wide and ends at x 100.
  EXPECT_EQ(bottomLeft, (Point{80, 95}));
  const Point topRight = quads[0].toWorld.apply(quads[0].offset + Point{quads[0].size.width, quads[0].size.height});
  EXPECT_EQ(topRight, (Point{100, 105}));
}

TEST_F(ProgressBarTest, ProgressToFillsTheBarOverFrames) {
  auto bar = loadingBar();
  ASSERT_TRUE(bar);
  scene_->add(bar);
  bool done = false;
  bar->run(actions::sequence(
      {actions::delay(1.0), actions::progressTo(5, 100), actions::callback([&] { done = true; })}));

  advanceFrames(30);  // the delay
  EXPECT_EQ(bar->percentage(), 0);
  advanceFrames(75);  // half way through the fill
  EXPECT_NEAR(bar->percentage(), 50, 0.01);
  // Frame 180 ends both the 1 second delay and the 5 second fill, and the callback has run by then
  // too.
  advanceFrames(75);
  EXPECT_EQ(bar->percentage(), 100);
  EXPECT_TRUE(done);
  EXPECT_EQ(bar->runningActionCount(), 0u);
}

TEST_F(ProgressBarTest, ProgressToStartsFromTheCurrentValueAndStoppingKeepsIt) {
  auto bar = loadingBar();
  ASSERT_TRUE(bar);
  scene_->add(bar);
  bar->setPercentage(40);
  bar->run(actions::progressTo(1, 60));
  // Half of the one second: 40 + (60 - 40) / 2 = 50.
  advanceFrames(15);
  EXPECT_NEAR(bar->percentage(), 50, 0.01);

  bar->stopAllActions();  // as when the overlay is closed early
  // Long enough for the action to have reached 60 had it still been running.
  advanceFrames(30);
  EXPECT_NEAR(bar->percentage(), 50, 0.01);
}

TEST_F(ProgressBarTest, ProgressToOnAPlainNodeDoesNothingButTakesItsTime) {
  auto node = Node::create();
  node->setPosition(5, 6);
  scene_->add(node);
  bool done = false;
  node->run(actions::sequence({actions::progressTo(0.5, 100), actions::callback([&] { done = true; })}));
  // Half a second is 15 frames, so the callback must still be waiting after 14.
  advanceFrames(14);
  EXPECT_FALSE(done);
  advanceFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(node->position(), (Point{5, 6}));
  EXPECT_EQ(node->scale(), 1);
  EXPECT_EQ(node->opacity(), 255);
}

}  // namespace
}  // namespace engine
