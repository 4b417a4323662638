// The one cue interpreter, on a grooming and an errand level: a cue naming a node the level does
// not have (never found, or gone since) records it missing as a look-up does, does nothing else,
// and the cues beside it still run.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_driver.h"
#include "levels/cues.h"
#include "levels/level_base.h"

namespace {

// Runs short cue lists against two real levels and counts the "missing" events the driver has
// recorded since a mark. Each test fetches the nodes it needs first and takes its mark just before
// running the cues, so its own look-ups stay out of the count. The count compares the whole detail
// text, so "hand_0" does not also match "hand_0 is not an emitter". A last cue that shows a hidden
// node proves that the list was run to its end.
int missingNodes(const harness::GameDriver& driver, std::size_t since, const std::string& file,
                 const std::string& name) {
  int count = 0;
  for (const auto& e : driver.eventsSince(since, "missing"))
    if (e.detail == "node " + file + ":" + name) ++count;
  return count;
}

// The unknown node is named on both sides of the wait, so going on is checked within one step and
// after a pause.
constexpr levels::Cue kScript[] = {
    levels::show("noSuchNode"), levels::wait(0.2f), levels::fadeOut("noSuchNode", 1), levels::stopEmitter("hand_0"),
    levels::show("hand_0"),
};

TEST(LevelCues, AScriptNamingAnUnknownNodeRecordsItMissingAndGoesOn) {
  harness::GameDriver driver;
  ASSERT_TRUE(driver.enterLevel(2));
  auto* level = dynamic_cast<levels::LevelBase*>(driver.layer());
  ASSERT_NE(level, nullptr);
  engine::Node* hand = level->node("hand_0");
  ASSERT_NE(hand, nullptr);
  ASSERT_FALSE(hand->visible());

  const std::size_t before = driver.mark();
  level->runScript(nullptr, kScript);
  // Longer than the script's 0.2 s wait, so the cues behind the wait have run before the checks.
  driver.advance(0.5);
  EXPECT_EQ(missingNodes(driver, before, "hairStyle.csb", "noSuchNode"), 2) << "once for each cue that named it";
  EXPECT_EQ(missingNodes(driver, before, "hairStyle.csb", "hand_0 is not an emitter"), 1)
      << "a node of another kind is reported once, as a missing one is";
  EXPECT_EQ(missingNodes(driver, before, "hairStyle.csb", "hand_0"), 0);
  EXPECT_TRUE(hand->visible()) << "the script stopped at the unknown node";
}

TEST(LevelCues, ACueWhoseNodeHasGoneRecordsItMissing) {
  harness::GameDriver driver;
  ASSERT_TRUE(driver.enterLevel(6));
  auto* level = dynamic_cast<levels::LevelBase*>(driver.layer());
  ASSERT_NE(level, nullptr);
  engine::Node* tick = level->node("tickBtn");
  ASSERT_NE(tick, nullptr);
  tick->removeFromParent();
  driver.advanceFrames(1);
  EXPECT_EQ(level->node("tickBtn"), nullptr) << "the registry still hands out a node that has gone";

  engine::Node* home = level->node("home");
  ASSERT_NE(home, nullptr);
  // Hidden first, so only the last cue can make the visibility check pass.
  home->setVisible(false);
  // Taken after the look-up of the removed tickBtn above, which would otherwise add to the single
  // record expected from the pulse cue.
  const std::size_t before = driver.mark();
  const levels::Cue cues[] = {levels::show("noSuchNode"), levels::pulse("tickBtn"), levels::show("home")};
  level->performNow(cues);
  EXPECT_EQ(missingNodes(driver, before, "carRepairing.csb", "noSuchNode"), 1);
  EXPECT_EQ(missingNodes(driver, before, "carRepairing.csb", "tickBtn"), 1);
  EXPECT_TRUE(home->visible());
}

}  // namespace
