// A level's own home and next buttons lead to a scene that answers the player, as a child
// pressing them mid-level would find it.
#include <gtest/gtest.h>

#include "engine/scene_controller.h"
#include "harness/game_driver.h"
#include "promotion/exit_menu.h"

namespace {

exitMenu* exitPanelOf(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* panel = dynamic_cast<exitMenu*>(node)) return panel;
  for (const auto& child : node->children())
    if (exitMenu* found = exitPanelOf(child.get())) return found;
  return nullptr;
}

TEST(LevelFlow, HomeAndNextLeadToAScenesThatStillHearTheBackKey) {
  struct Case {
    unsigned level;
    const char* button;
    const char* arrives;
  } cases[] = {
      {1, "next", "GamePlaySceneHairStyle"}, {1, "home", "GamePlaySceneSelection"},
      {2, "next", "GamePlaySceneMakeUp"},    {3, "home", "GamePlaySceneSelection"},
      {5, "next", "GamePlaySceneCarRepairing"}, {6, "home", "GamePlaySceneSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
    harness::GameDriver driver;
    ASSERT_TRUE(driver.enterLevel(c.level));
    // Past the loading overlay and the exit panel's first seconds.
    driver.advance(7.5);
    ASSERT_TRUE(driver.tap(c.button));
    ASSERT_TRUE(driver.waitForScene(c.arrives, 5));
    driver.advance(3.5);
    exitMenu* panel = exitPanelOf(driver.scene());
    ASSERT_NE(panel, nullptr);
    driver.back();
    EXPECT_TRUE(panel->isOpen());
  }
}

}  // namespace
