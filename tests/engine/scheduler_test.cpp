// Node timers and per-frame updates on the frame clock (30 frames a second).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene_controller.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::RunningNodeTest;

uint64_t frame() { return SceneController::instance().frameCount(); }

using SchedulerTest = RunningNodeTest;

// Whatever creates them in frame start + 1, the new timers begin counting in the following frame:
// a delay of 0 fires in start + 2 and 0.1 s, three frames, in start + 4.
TEST_F(SchedulerTest, ATimerMadeDuringAFrameCountsFromTheNextOne) {
  struct Case {
    const char* from;
    std::function<void(Node&, std::function<void()>)> arrange;  // makes `make` run in frame 1
  };
  const std::vector<Case> cases = {
      {"a timer", [](Node& n, std::function<void()> make) { n.scheduleOnce("first", 0, std::move(make)); }},
      {"a posted task", [](Node&, std::function<void()> make) { SceneController::instance().post(std::move(make)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::vector<uint64_t> fired;
    c.arrange(*node, [&] {
      node->scheduleOnce("second", 0.1, [&] { fired.push_back(frame()); });
      // Scheduled second but due first, so the order of the results follows the due times and not
      // the order of the calls.
      node->scheduleOnce("now", 0, [&] { fired.push_back(frame()); });
    });
    // The second case begins 10 frames after the first, so expectations are relative to this
    // frame.
    const uint64_t start = frame();
    advanceFrames(10);
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 2, start + 4}));
  }
}

TEST_F(SchedulerTest, TimersWaitWhileTheirNodeIsNotRunning) {
  int fired = 0;
  auto waiting = Node::create();
  waiting->scheduleOnce("go", 0.1, [&] { ++fired; });
  // More than three times the delay passes while the node is outside the scene, and none of it
  // counts.
  advanceFrames(10);
  EXPECT_EQ(fired, 0);
  scene->add(waiting);
  advanceFrames(2);
  EXPECT_EQ(fired, 0);
  // The third frame after joining the scene completes the full 0.1 s.
  advanceFrames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ARepeatingTimerKeepsItsCadence) {
  std::vector<uint64_t> fired;
  node->scheduleRepeating("beat", 0.25, [&](double) { fired.push_back(frame()); });
  advanceFrames(30);
  // Due at 0.25, 0.5, 0.75 and 1 s: the frames that reach those times.
  EXPECT_EQ(fired, (std::vector<uint64_t>{8, 15, 23, 30}));
}

TEST_F(SchedulerTest, ATimerFasterThanTheFrameFiresOnceAFrameWithoutPilingUpTime) {
  std::vector<double> elapsed;
  node->scheduleRepeating("fast", 0.01, [&](double seconds) { elapsed.push_back(seconds); });
  advanceFrames(300);
  ASSERT_EQ(elapsed.size(), 300u);
  // At most one interval plus one frame, about 0.043 s. Carrying over the unused time would make
  // the value grow with every frame.
  for (double seconds : elapsed) EXPECT_LT(seconds, 0.01 + 1.0 / 30 + 1e-9);
}

TEST_F(SchedulerTest, RemovingATimerReleasesItsClosureAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Node&)> remove;
  };
  const std::vector<Case> cases = {
      {"unschedule", [](Node& n) { n.unschedule("timer"); }},
      {"unscheduleAll", [](Node& n) { n.unscheduleAll(); }},
      {"scheduled again under the same key", [](Node& n) { n.scheduleOnce("timer", 1, [] {}); }},
      {"removed with clean-up", [](Node& n) { n.removeFromParent(true); }},
      {"clean-up", [](Node& n) { n.cleanUp(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = Node::create();
    scene->add(n);
    // The use count shows whether the closure still exists: one for this variable and one for the
    // copy the timer holds.
    auto token = std::make_shared<int>(0);
    n->scheduleOnce("timer", 0.1, [token] { ++*token; });
    // One frame is 0.033 s, so the timer is still pending when it is removed.
    advanceFrames(1);
    ASSERT_EQ(token.use_count(), 2);
    c.remove(*n);
    // Checked before another frame runs, so a release put off until the next frame would fail.
    EXPECT_EQ(token.use_count(), 1);
    advanceFrames(10);
    EXPECT_EQ(*token, 0);
    n->removeFromParent(true);
  }
  // A per-frame update replaced by another one lets go of the first.
  auto token = std::make_shared<int>(0);
  node->scheduleUpdate([token](double) {});
  node->scheduleUpdate([](double) {});
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(SchedulerTest, ACallBackMayRemoveItsNodeOrResetTheEngine) {
  int after = 0;
  auto doomed = Node::create();
  scene->add(doomed);
  // The closure belongs to the node's own timer, so a counted reference here would make the node
  // keep itself alive.
  doomed->scheduleOnce("remove", 0, [raw = doomed.get()] { raw->removeFromParent(true); });
  // Frame 1 is left out because the removal happens during it; only updates after that count as
  // wrong.
  doomed->scheduleUpdate([&](double) { if (frame() > 1) ++after; });
  WeakRef<Node> weak(doomed);
  doomed = nullptr;
  advanceFrames(3);
  EXPECT_FALSE(weak.alive());
  EXPECT_EQ(after, 0);

  node->scheduleOnce("reset", 0, [] { SceneController::instance().reset(); });
  // Due in the frame after the reset, so it must have been dropped along with everything else.
  node->scheduleOnce("later", 0.05, [&] { ++after; });
  advanceFrames(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(SceneController::instance().runningScene(), nullptr);
}

}  // namespace
