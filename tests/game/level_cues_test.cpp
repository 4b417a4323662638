// The one cue interpreter on a grooming level: a cue naming a node the level does not have
// records it missing, does nothing else, and the script it stands in goes on.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_driver.h"
#include "levels/cues.h"
#include "levels/level_base.h"

namespace {

int missingNodes(const harness::GameDriver& driver, std::size_t since, const std::string& name) {
  int count = 0;
  for (const auto& e : driver.eventsSince(since, "missing"))
    if (e.detail == "node hairStyle.csb:" + name) ++count;
  return count;
}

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
  driver.advance(0.5);
  EXPECT_EQ(missingNodes(driver, before, "noSuchNode"), 2) << "once for each cue that named it";
  EXPECT_EQ(missingNodes(driver, before, "hand_0"), 0) << "a node that is not an emitter is not missing";
  EXPECT_TRUE(hand->visible()) << "the script stopped at the unknown node";
}

}  // namespace
