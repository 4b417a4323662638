#pragma once
// Walkthroughs in tests: a level's steps, and playing them up to a named moment.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/node.h"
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

// What the player sees and hears in answer to the walkthrough's step `note`: "kind detail"
// patterns (a '*' ending matches any ending), in order, other events between. No events at all
// means the touch is answered by nothing: no effect and no animation (but the idle loops).
// `before`, when set, checks what the player sees just before the touch (the scene is still
// there then).
struct Answer {
  std::string note;
  std::vector<std::string> events;
  std::function<void()> before = {};
};
// How strictly the answers are read. `idle` names the nodes whose animations loop all the time
// and say nothing (as for levelEvents). `exact`: the effects heard in answer to each answered
// touch are exactly its "effect ..." patterns, one for one (animations may still come between),
// but for the effects matching `passedOver` (a rub's sound every so many moves).
struct Answering {
  std::vector<std::string> idle = {};
  bool exact = false;
  std::vector<std::string> passedOver = {};
};
// Plays the whole walkthrough; each step named in `answers` (in the walkthrough's order) must be
// answered with its events from its start until the player's next touch. A failure names the
// step, and the first event missing or out of order, or (read exactly) the effects heard.
::testing::AssertionResult playAnswered(harness::GameDriver& driver, const harness::Walkthrough& walkthrough,
                                        const std::vector<Answer>& answers, const Answering& how = {});
// An answer written from parts: the parts' events one after the other.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts);
// The stage-table grooming levels' answers: a finished stage's reward, and a grid item's
// landing (the click of its pick, the praise, then the reward).
extern const std::vector<std::string> kStageRewarded;
extern const std::vector<std::string> kItemLanded;

// A moment of an errand level at which one button is the one to press: the walkthrough's step
// `step` taps or drags `button`.
struct ButtonsTurn {
  unsigned level;
  const char* step;
  const char* button;
};
// One or two such moments in each errand level whose own hit test decides (car repair, shopping,
// the music show).
const std::vector<ButtonsTurn>& buttonsTurns();
// Starts `turn.level` afresh (from the main menu or any later scene) and plays it up to that
// step; the button, or null and a test failure.
engine::Node* playToTurn(harness::GameDriver& driver, const ButtonsTurn& turn);

}  // namespace tovarin::testing
