/*
 * Plays recorded level walkthroughs step by step through the game driver and checks how the game
 * answers. A step is addressed by its note, compared as a whole string, so a reworded note has to
 * be changed in the tests too. Playing up to a note stops just before that step, leaving the touch
 * itself to the caller. Playing with answers runs the whole walkthrough and judges the events
 * between one touch and the next.
 */
#include "support/walkthrough_steps.h"

#include <algorithm>
#include <iterator>

#include "game/scene_order.h"
#include "support/level_test.h"
#include "support/story.h"

namespace tovarin::testing {

const harness::Walkthrough& walkthroughOf(unsigned level) {
  // A missing walkthrough records a failure but does not stop the test. The static empty one gives
  // the returned reference something that outlives the call, and playUntil then reports "no step".
  const harness::Walkthrough* found = harness::walkthroughFor(level);
  EXPECT_NE(found, nullptr) << "level " << level << " has no walkthrough";
  static const harness::Walkthrough none;
  return found ? *found : none;
}

::testing::AssertionResult playUntil(harness::GameDriver& driver, const harness::Walkthrough& walkthrough,
                                     const std::string& note) {
  for (const harness::Step& step : walkthrough.steps) {
    // Tested before playing, so the named step is left unplayed; when a note occurs twice, the
    // first one counts.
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

namespace {
// Steps of other kinds do not end an answer, so events during them still belong to the touch
// before.
bool touches(const harness::Step& step) {
  using Kind = harness::Step::Kind;
  return step.kind == Kind::Tap || step.kind == Kind::TapAt || step.kind == Kind::Drag ||
         step.kind == Kind::DragToPoint || step.kind == Kind::Rub;
}

std::string listed(const std::vector<std::string>& all) {
  std::string text;
  for (const std::string& one : all) text += (text.empty() ? "" : ", ") + one;
  return text;
}

// Whether the effects among `events` (but those matching `passedOver`) are exactly the
// "effect ..." patterns of `expected`.
::testing::AssertionResult sameEffects(const std::vector<engine::TraceEvent>& events,
                                       const std::vector<std::string>& expected,
                                       const std::vector<std::string>& passedOver) {
  // An effect matching `passedOver` is dropped here but not from `wanted`, so listing the same
  // effect in both makes the counts differ.
  std::vector<engine::TraceEvent> heard;
  std::copy_if(events.begin(), events.end(), std::back_inserter(heard), [&](const engine::TraceEvent& e) {
    return e.kind == "effect" && std::none_of(passedOver.begin(), passedOver.end(),
                                              [&](const std::string& pattern) { return matches(e, pattern); });
  });
  std::vector<std::string> wanted;
  std::copy_if(expected.begin(), expected.end(), std::back_inserter(wanted),
               [](const std::string& pattern) { return pattern.rfind("effect ", 0) == 0; });
  bool same = heard.size() == wanted.size();
  // Compared position by position: with two effects heard and three wanted, `same` is already
  // false and the loop is skipped.
  for (std::size_t i = 0; same && i < heard.size(); ++i) same = matches(heard[i], wanted[i]);
  if (same) return ::testing::AssertionSuccess();
  std::vector<std::string> names;
  for (const auto& e : heard) names.push_back("effect " + e.detail);
  return ::testing::AssertionFailure() << "heard exactly [" << listed(names) << "], not [" << listed(wanted) << "]";
}
}  // namespace

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The order matters, since inOrder reads these as a sequence: here the board sound comes first, in
// kItemLanded it comes last. Both are built during static initialisation, so another file's
// globals should not read them.
const std::vector<std::string> kStageRewarded = {"effect treatment_board.mp3", "effect sounds/dec_*",
                                                 "effect sounds/success_*"};
const std::vector<std::string> kItemLanded = {"effect selection.mp3", "effect sounds/success_*",
                                              "effect sounds/dec_*", "effect treatment_board.mp3"};

::testing::AssertionResult playAnswered(harness::GameDriver& driver, const harness::Walkthrough& walkthrough,
                                        const std::vector<Answer>& answers, const Answering& how) {
  std::size_t next = 0;               // the answer awaited
  const Answer* answering = nullptr;  // the answer of the touch being played out
  std::size_t since = 0;
  // Judges the touch played last, from its mark up to now. It passes when that touch has no answer
  // listed.
  auto check = [&]() -> ::testing::AssertionResult {
    if (!answering) return ::testing::AssertionSuccess();
    const auto failed = [&]() { return ::testing::AssertionFailure() << "after '" << answering->note << "': "; };
    // An empty list asks for silence, which inOrder could not check, as it lets other events pass.
    if (answering->events.empty()) {
      const std::vector<std::string> noticed = levelEvents(driver, since, how.idle);
      if (!noticed.empty()) return failed() << "answered by nothing, but by " << listed(noticed);
      return ::testing::AssertionSuccess();
    }
    const std::vector<engine::TraceEvent> events = driver.eventsSince(since);
    if (const ::testing::AssertionResult told = inOrder(events, answering->events); !told)
      return failed() << told.message();
    if (how.exact)
      if (const ::testing::AssertionResult told = sameEffects(events, answering->events, how.passedOver); !told)
        return failed() << told.message();
    return ::testing::AssertionSuccess();
  };
  for (const harness::Step& step : walkthrough.steps) {
    if (touches(step)) {
      // The previous answer is judged only now, when the next touch is due, so late events still
      // count for it.
      if (const ::testing::AssertionResult told = check(); !told) return told;
      answering = nullptr;
      // Only the next awaited answer is compared. One listed out of order is never reached and
      // ends as "no touch" below.
      if (next < answers.size() && answers[next].note == step.note) {
        answering = &answers[next++];
        // Runs before the mark, so events it causes are not counted as part of the answer.
        if (answering->before) answering->before();
        since = driver.mark();
      }
    }
    std::string message;
    if (!harness::playStep(driver, step, message)) return ::testing::AssertionFailure() << step.note << ": " << message;
  }
  // No touch follows the last one, so its answer is judged here.
  if (const ::testing::AssertionResult told = check(); !told) return told;
  if (next < answers.size()) return ::testing::AssertionFailure() << "no touch '" << answers[next].note << "'";
  return ::testing::AssertionSuccess();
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
  // Looked up after the steps have run, in the scene as it stands then. A null is recorded as a
  // failure and still returned, so callers must check it.
  engine::Node* button = driver.find(turn.button);
  EXPECT_NE(button, nullptr) << "no " << turn.button;
  return button;
}

}  // namespace tovarin::testing
