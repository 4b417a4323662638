// The pieces of the errand levels that are dragged onto a target (the car's tools, the cinema's
// bank notes, the glasses pieces and the bin items of the room): what a quick child does with
// them, grabbing a piece again while it is still on its way back from a miss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "harness/game_driver.h"
#include "support/walkthrough_steps.h"

namespace {

using engine::Point;
using harness::GameDriver;

Point worldPosition(const engine::Node& node) {
  return node.parent() ? node.parent()->toWorld(node.position()) : node.position();
}

bool near(Point a, Point b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

// Let go away from its target, the piece flies home and its hint starts again a little later.
// Grabbed again on the way, it is the finger's: no flight pulls it home, no hint takes it over,
// and it can still be placed.
TEST(ErrandDrag, APieceGrabbedAgainOnItsWayBackFollowsTheFingerAndCanBePlaced) {
  struct Case {
    unsigned level;
    const char* before;  // the walkthrough is played up to this step
    const char* piece;
    const char* target;
    Point miss;          // let go here first
    double regrabAfter;  // seconds after the miss: inside the flight home
    Point held;          // then held still here, away from home and target
    const char* hint;    // the piece's hint animation, which must not start while it is held
    const char* placed;  // an animation played when the piece is placed; null: a tool that rubs
  } cases[] = {
      {6, "the wrench onto its place", "tool1", "shadow1", {200, 120}, 0.2, {300, 200}, "carRepairing toolAni1",
       "carRepairing toolmove1"},
      {7, "pay the first note", "juiceDrink/rupee_0", "moneyMac", {250, 100}, 0.1, {150, 120},
       "juiceDrink rupee0Ready", "moneyMac money0"},
      {8, "the frame of the glasses", "g1", "dummy", {300, 560}, 0.2, {200, 500}, "cleaning glassAni1",
       "cleaning glassMove1"},
      {8, "the paper into the bin", "item1", "dustBin1", {150, 400}, 0.2, {100, 300}, "cleaning itemAni1",
       "cleaning itmeMove1"},
      // The violin's cloth comes home in 0.2 s; it is rubbed, not placed.
      {10, "wiping the dust off the violin", "vailanLayer/button_0", "vailanLayer/dust_1", {250, 560}, 0.1,
       {150, 560}, "vailanLayer ready_0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + ", " + c.piece);
    GameDriver driver;
    ASSERT_TRUE(driver.enterLevel(c.level));
    ASSERT_TRUE(tovarin::testing::playUntil(driver, tovarin::testing::walkthroughOf(c.level), c.before));
    engine::Node* piece = driver.find(c.piece);
    engine::Node* target = driver.find(c.target);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(target, nullptr);
    const Point home = worldPosition(*piece);

    driver.touchDown(driver.centerOf(*piece));
    driver.moveAlong({driver.centerOf(*piece), c.miss}, 0.3);
    driver.touchUp(c.miss);
    driver.advance(c.regrabAfter);
    ASSERT_FALSE(near(worldPosition(*piece), home)) << "still on its way home";

    const std::size_t mark = driver.mark();
    const Point grabbed = driver.centerOf(*piece);
    driver.touchDown(grabbed);
    driver.moveAlong({grabbed, c.held}, 0.3);
    driver.advance(1.5);
    EXPECT_TRUE(near(worldPosition(*piece), c.held))
        << "at (" << worldPosition(*piece).x << ", " << worldPosition(*piece).y << ")";
    EXPECT_FALSE(driver.sawEvent("anim", c.hint, mark)) << "the hint took the held piece over";
    EXPECT_FALSE(target->worldBoundingBox().intersects(piece->worldBoundingBox()));
    if (c.placed) {
      driver.moveAlong({c.held, driver.centerOf(*target)}, 0.3);
      driver.touchUp(driver.centerOf(*target));
      driver.advance(0.5);
      EXPECT_TRUE(driver.sawEvent("anim", c.placed, mark));
    } else {
      driver.touchUp(c.held);
    }
    for (const auto& e : driver.eventsSince(0, "missing")) ADD_FAILURE() << "missing " << e.detail;
  }
}

}  // namespace
