#include "support/walkthrough_steps.h"

#include "app/level_table.h"

namespace tovarin::testing {

const harness::Walkthrough& walkthroughOf(unsigned level) {
  const harness::Walkthrough* found = harness::walkthroughFor(level);
  EXPECT_NE(found, nullptr) << "level " << level << " has no walkthrough";
  static const harness::Walkthrough none;
  return found ? *found : none;
}

::testing::AssertionResult playUntil(harness::GameDriver& driver, const harness::Walkthrough& walkthrough,
                                     const std::string& note) {
  for (const harness::Step& step : walkthrough.steps) {
    if (step.note == note) return ::testing::AssertionSuccess();
    std::string message;
    if (!harness::playStep(driver, step, message))
      return ::testing::AssertionFailure() << "before '" << note << "': " << step.note << ": " << message;
  }
  return ::testing::AssertionFailure() << "no step '" << note << "'";
}

::testing::AssertionResult playUntil(harness::GameDriver& driver, unsigned level, const std::string& note) {
  return playUntil(driver, walkthroughOf(level), note);
}

const std::vector<ButtonsTurn>& buttonsTurns() {
  static const std::vector<ButtonsTurn> turns = {
      {6, "the hammer", "btns/btn1"},
      {9, "to the right half", "nextBtn"},
      {10, "the bunting", "musicScene/dButton_0"},
      {10, "the first strings", "vailanLayer/button_1"},
  };
  return turns;
}

engine::Node* playToTurn(harness::GameDriver& driver, const ButtonsTurn& turn) {
  if (!driver.enterScene(game::buildLevelScene(turn.level))) {
    ADD_FAILURE() << "level " << turn.level << " did not come";
    return nullptr;
  }
  const ::testing::AssertionResult played = playUntil(driver, turn.level, turn.step);
  if (!played) {
    ADD_FAILURE() << played.message();
    return nullptr;
  }
  engine::Node* button = driver.find(turn.button);
  EXPECT_NE(button, nullptr) << "no " << turn.button;
  return button;
}

}  // namespace tovarin::testing
