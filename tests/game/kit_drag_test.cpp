// The kit's one drag and its one rub count, on bare nodes: what every dragged piece, rubbing
// tool and basket item of the levels relies on.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "harness/game_driver.h"
#include "levels/08_cleaning/cleaning_stages.h"
#include "levels/kit/drag.h"
#include "levels/kit/rubbing.h"
#include "levels/level_base.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Ref;
using engine::Size;

Ref<Node> box(Point at, float side) {
  Ref<Node> node = Node::create();
  node->setContentSize(Size{side, side});
  node->setPosition(at);
  return node;
}

// A held node goes under the finger in its parent's space, and it reaches a target of another
// parent by where both are drawn: in each parent's own space the boxes would not meet.
TEST(Drag, AHeldNodeFollowsTheFingerAndMeetsATargetOfAnotherParentWhereBothAreDrawn) {
  Ref<Node> world = Node::create();
  Ref<Node> shelf = box({100, 0}, 0);
  shelf->setScale(2);
  Ref<Node> item = box({0, 0}, 10);
  shelf->add(item, 0);
  Ref<Node> table = box({0, 0}, 0);
  Ref<Node> basket = box({300, 100}, 20);
  table->add(basket, 0);
  world->add(shelf, 0);
  world->add(table, 0);

  EXPECT_FALSE(kit::follow(item.get(), {150, 50}, basket.get()));
  EXPECT_EQ(item->position(), (Point{25, 25})) << "the finger's point in the shelf's space";

  // Drawn at (300, 100) and 20 wide, in the shelf's space its box lies at (100, 50).
  EXPECT_TRUE(kit::follow(item.get(), {300, 100}, basket.get()));
  EXPECT_TRUE(kit::overlaps(item.get(), basket.get()));
  EXPECT_FALSE(item->boundingBox().intersects(basket->boundingBox())) << "parent spaces would not meet";

  EXPECT_FALSE(kit::follow(nullptr, {300, 100}, basket.get()));
  EXPECT_FALSE(kit::follow(item.get(), {300, 100}, nullptr));
}

// Each rub of the levels: the counted move that completes it, and the look it has one move before.
TEST(RubCount, CompletesOnTheMoveItsRuleNamesAndDrawsWhatTheCountHasReached) {
  struct Case {
    const char* rub;
    kit::RubCount::Until until;
    int threshold;
    int from;
    int to;
    int completesOn;
  } cases[] = {
      {"a car colour from nothing", kit::RubCount::Until::Above, 255, 0, 255, 256},
      {"the floor from fully dusty", kit::RubCount::Until::AtMost, 19, 255, 0, 236},
      {"hair dye", kit::RubCount::Until::Above, 250, 0, 255, 251},
      {"a towel half done already", kit::RubCount::Until::AtMost, 9, 100, 0, 91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rub);
    kit::RubCount count(c.until, c.threshold);
    EXPECT_FALSE(count.complete()) << "not started";
    count.start(c.from);
    for (int move = 1; move < c.completesOn; ++move) {
      count.count();
      ASSERT_FALSE(count.complete()) << "move " << move;
    }
    EXPECT_EQ(count.needed(), c.completesOn);
    EXPECT_NE(count.opacity(c.from, c.to), c.to) << "not whole before the last move";
    count.count();
    EXPECT_TRUE(count.complete());
    EXPECT_EQ(count.opacity(c.from, c.to), c.to);

    count.restart();
    EXPECT_FALSE(count.started());
    EXPECT_FALSE(count.complete()) << "started again, it counts from the gauge anew";
  }
}

// A scene file without the rub's layer: the first counted stroke completes the rub, where the
// rub would otherwise wait for a layer that never comes (the floor brush of level 8).
TEST(RubRows, ATreeWithoutTheLayerCompletesOnTheFirstCountedStroke) {
  harness::GameDriver driver;
  ASSERT_TRUE(driver.enterLevel(8));
  auto* level = dynamic_cast<levels::LevelBase*>(driver.layer());
  ASSERT_NE(level, nullptr);
  const kit::RubRow& row = cleaning::kSweepRows[0];
  Node* dust = level->node(row.layer);
  ASSERT_NE(dust, nullptr);
  dust->removeFromParent();
  driver.advanceFrames(1);
  ASSERT_EQ(level->node(row.layer), nullptr);
  Node* brush = level->node(row.tool);
  Node* zone = level->node(row.zone);
  ASSERT_NE(brush, nullptr);
  ASSERT_NE(zone, nullptr);

  kit::RubRows sweep(*level, cleaning::kSweep);
  brush->setScale(1);  // it has come in, as after the bin
  level->setFlag(row.enabled, true);
  const Point grab = driver.centerOf(*brush);
  sweep.pickUp(level->toNode(grab));
  ASSERT_TRUE(level->flag(row.held));
  EXPECT_TRUE(sweep.rub(driver.centerOf(*zone)));
  EXPECT_FALSE(level->flag(row.enabled)) << "complete on the first counted stroke";
  EXPECT_FALSE(level->flag(row.held));
}

}  // namespace
