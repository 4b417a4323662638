/*
 * Drives a game through the steps of a walkthrough, in order, and stops just short of the step
 * with a given note. The level overload looks the walkthrough up first and hands over to the
 * other.
 */
#include "support/walkthrough_steps.h"

namespace tovarin::testing {

const harness::Walkthrough& walkthroughOf(unsigned level) {
  const harness::Walkthrough* found = harness::walkthroughFor(level);
  EXPECT_NE(found, nullptr) << "level " << level << " has no walkthrough";
  // Static, so the returned reference stays valid after the call.
  static const harness::Walkthrough none;
  return found ? *found : none;
}

::testing::AssertionResult playUntil(harness::GameDriver& driver, const harness::Walkthrough& walkthrough,
                                     const std::string& note) {
  for (const harness::Step& step : walkthrough.steps) {
    // Checked before playing, so the named step itself stays unplayed.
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

}  // namespace tovarin::testing
