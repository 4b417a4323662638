#pragma once
// Walkthroughs in tests: a level's steps, and playing them up to a named moment.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_driver.h"
#include "harness/walkthrough.h"

namespace tovarin::testing {

// The walkthrough of `level`; a test failure, and an empty walkthrough, when it has none.
const harness::Walkthrough& walkthroughOf(unsigned level);
// Plays the steps before the first one whose note is `note`.
::testing::AssertionResult playUntil(harness::GameDriver& driver, const harness::Walkthrough& walkthrough,
                                     const std::string& note);
// The same on the walkthrough of `level`.
::testing::AssertionResult playUntil(harness::GameDriver& driver, unsigned level, const std::string& note);

}  // namespace tovarin::testing
