// A cue written twice in a table (a sound or an animation started twice at one moment) is heard
// or seen as one, and the walkthrough tests, which look for each answer in order, let it pass.
// Over the whole autoplay no sound or animation starts twice at the same moment.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include "harness/autoplay.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"

namespace {

TEST(DoubledCues, NoSoundOrAnimationStartsTwiceAtTheSameMoment) {
  harness::GameDriver driver;
  driver.host().launch();
  const harness::AutoplayResult result = harness::autoplay(driver, harness::levelsWithWalkthroughs());
  ASSERT_TRUE(result.succeeded) << result.failure;

  std::set<std::tuple<double, std::string, std::string>> started;
  std::string doubled;
  std::size_t counted = 0;
  for (const engine::TraceEvent& event : driver.events()) {
    if (event.kind != "effect" && event.kind != "anim") continue;
    ++counted;
    if (started.insert({event.time, event.kind, event.detail}).second) continue;
    char at[32];
    std::snprintf(at, sizeof at, "%.3f", event.time);
    doubled += "\n  " + std::string(at) + " " + event.kind + " " + event.detail;
  }
  EXPECT_GT(counted, 1000u) << "the autoplay played the levels";
  EXPECT_TRUE(doubled.empty()) << "started twice at once:" << doubled;
}

}  // namespace
