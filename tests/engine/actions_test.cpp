// Actions on the frame clock: 30 frames a second, so a frame is 1/30 s.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene_controller.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::RunningNodeTest;

constexpr double kFrame = 1.0 / 30;

// Both helpers capture the caller's vector by reference, so the vector must outlive every run of
// the action. Frame numbers count from the last engine reset; tests that loop without a reset
// therefore measure from a saved start frame.
class ActionTest : public RunningNodeTest {
 protected:
  static uint64_t frame() { return SceneController::instance().frameCount(); }
  // A call-back that notes the frame it ran in.
  Ref<Action> noteFrame(std::vector<uint64_t>& frames) {
    return actions::callback([&frames] { frames.push_back(frame()); });
  }
  Ref<Action> note(std::vector<std::string>& log, std::string what) {
    return actions::callback([&log, what] { log.push_back(what); });
  }
};

TEST_F(ActionTest, ZeroDelayEndsOnTheNextFrameWhereverItIsRun) {
  // Run during frame N (by whatever runs in a frame) or just after it, an action is first
  // advanced in frame N + 1.
  struct Case {
    const char* from;
    // Must arrange for the given closure to run while the frame count is 1. The ASSERT on runFrame
    // below checks that each row really does so.
    std::function<void(std::function<void()>)> runInFrameOne;
  };
  const std::vector<Case> cases = {
      {"between frames",
       [this](std::function<void()> run) {
         // The frame is advanced first here, so the closure runs after frame 1 has finished but
         // before frame 2 begins. The other rows register the closure first and let frame 1 run
         // it.
         advanceFrames(1);
         run();
       }},
      {"a timer",
       [this](std::function<void()> run) {
         node->scheduleOnce("go", 0, std::move(run));
         advanceFrames(1);
       }},
      {"a per-frame update",
       [this](std::function<void()> run) {
         // An empty update takes this one's place once the closure has run. Otherwise the closure
         // would run again in each later frame and add more actions.
         node->scheduleUpdate([this, run](double) {
           run();
           node->scheduleUpdate([](double) {});
         });
         advanceFrames(1);
       }},
      {"a posted task",
       [this](std::function<void()> run) {
         SceneController::instance().post(std::move(run));
         advanceFrames(1);
       }},
      {"an action's call-back",
       [this](std::function<void()> run) {
         node->run(actions::callback(std::move(run)));
         advanceFrames(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // The reset takes the frame count back to zero, which the fixed frame numbers below depend on.
    // The scene and node must be made anew after it.
    tovarin::testing::resetEngine();
    scene = startScene();
    node = Node::create();
    scene->add(node);
    std::vector<uint64_t> frames;
    uint64_t runFrame = 0;
    c.runInFrameOne([&] {
      runFrame = frame();
      node->run(actions::sequence({actions::delay(0), noteFrame(frames)}));
      node->run(noteFrame(frames));
    });
    ASSERT_EQ(runFrame, 1u);
    EXPECT_TRUE(frames.empty());
    advanceFrames(3);
    // One entry comes from the zero delay with its call-back, the other from the bare call-back.
    // Both land in frame 2, so a delay of 0 costs no extra frame.
    EXPECT_EQ(frames, (std::vector<uint64_t>{2, 2}));
  }
}

TEST_F(ActionTest, LeftoverTimeOfAFinishedStepCarriesIntoTheNextStep) {
  struct Case {
    const char* name;
    std::function<Ref<Action>()> make;
    std::vector<Point> positionAfterFrame;  // frames 1, 2, 3...
  };
  const std::vector<Case> cases = {
      // 0.05 s delay ends 0.0167 s into frame 2; the move uses that rest.
      {"delay then move",
       [] { return actions::sequence({actions::delay(0.05), actions::moveBy(0.1, {30, 0})}); },
       {{0, 0}, {5, 0}, {15, 0}, {25, 0}, {30, 0}, {30, 0}}},
      {"move then move",
       [] { return actions::sequence({actions::moveBy(0.05, {10, 0}), actions::moveBy(0.05, {0, 10})}); },
       {{20.f / 3, 0}, {10, 10.f / 3}, {10, 10}, {10, 10}}},
      {"instant steps take no time",
       [] {
         // The first place takes no time, so the move gets all of frame 1 and x is already 110.
         // The move ends exactly at frame 3, where the second place runs with no time left over,
         // so y stays at 50 until frame 4.
         return actions::sequence({actions::place({100, 0}), actions::moveBy(0.1, {30, 0}), actions::place({0, 50}),
                                   actions::moveBy(0.1, {0, 30})});
       },
       {{110, 0}, {120, 0}, {0, 50}, {0, 60}, {0, 70}, {0, 80}, {0, 80}}},
      {"spawn hands on the rest of its longest step",
       [] {
         // The rest is measured from the 0.05 s delay, not the 0.02 s one. That leaves 0.0167 s
         // for the move in frame 2, hence x = 5, as after a single delay of 0.05 s.
         return actions::sequence(
             {actions::spawn({actions::delay(0.02), actions::delay(0.05)}), actions::moveBy(0.1, {30, 0})});
       },
       {{0, 0}, {5, 0}, {15, 0}, {25, 0}, {30, 0}}},
      {"repeat hands on the rest of each round",
       [] { return actions::repeat(actions::moveBy(0.05, {10, 0}), 3); },
       {{20.f / 3, 0}, {40.f / 3, 0}, {20, 0}, {80.f / 3, 0}, {30, 0}, {30, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The node is shared by all rows, so the previous row's actions and position must go before
    // the next one starts from the origin.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->run(c.make());
    for (std::size_t i = 0; i < c.positionAfterFrame.size(); ++i) {
      advanceFrames(1);
      SCOPED_TRACE("after frame " + std::to_string(i + 1));
      EXPECT_NEAR(node->position().x, c.positionAfterFrame[i].x, 1e-3);
      EXPECT_NEAR(node->position().y, c.positionAfterFrame[i].y, 1e-3);
    }
  }
}

// Both orders are tried so that the duration cannot depend on which step is listed first or last.
// 0.3 s is nine frames, so the call-back after the spawn runs in frame start + 9, while the 0.1 s
// move is complete after three.
TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestStep) {
  for (bool longestFirst : {true, false}) {
    SCOPED_TRACE(longestFirst ? "longest first" : "longest last");
    node->setPosition(0, 0);
    std::vector<uint64_t> done;
    const uint64_t start = frame();
    auto longest = actions::delay(0.3);
    auto shorter = actions::moveBy(0.1, {30, 0});
    auto both = longestFirst ? actions::spawn({longest, shorter}) : actions::spawn({shorter, longest});
    EXPECT_DOUBLE_EQ(both->duration(), 0.3);
    node->run(actions::sequence({both, noteFrame(done)}));
    advanceFrames(3);
    EXPECT_NEAR(node->position().x, 30, 1e-3);  // the short step is done...
    EXPECT_TRUE(done.empty());                  // ...but the spawn is not
    advanceFrames(10);
    EXPECT_EQ(done, (std::vector<uint64_t>{start + 9}));
    EXPECT_NEAR(node->position().x, 30, 1e-3);
  }
}

// A round of 0.1 s is three frames, so the call-backs fall in frames 3, 6 and 9. The moves add up
// to 30 because moveBy is relative and each round starts where the last one ended. After the last
// round the finished actions must also leave the node's running list.
TEST_F(ActionTest, RepeatRunsItsRoundsThenStops) {
  std::vector<uint64_t> rounds;
  node->run(actions::repeat(actions::sequence({actions::delay(0.1), noteFrame(rounds)}), 3));
  node->run(actions::repeat(actions::moveBy(0.1, {10, 0}), 3));
  advanceFrames(30);
  EXPECT_EQ(rounds, (std::vector<uint64_t>{3, 6, 9}));
  EXPECT_NEAR(node->position().x, 30, 1e-3);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, ForeverSequenceEndingWithACallBackRunsItOncePerCycleWithoutDrift) {
  struct Case {
    double cycle;
    int frames;
  };
  // 0.1 s is three whole frames; 0.25 s ends mid-frame, so every cycle carries a rest; 0.02 s
  // is shorter than a frame, so some frames end two cycles.
  for (const Case c : {Case{0.1, 300}, Case{0.25, 900}, Case{0.02, 60}}) {
    SCOPED_TRACE("cycle " + std::to_string(c.cycle));
    node->stopAllActions();
    std::vector<uint64_t> calls;
    const uint64_t start = frame();
    node->run(actions::forever(actions::sequence({actions::delay(c.cycle), noteFrame(calls)})));
    advanceFrames(c.frames);
    // Cycle i ends (i + 1) * cycle seconds after the start; its call-back runs in the frame
    // that reaches that time.
    std::vector<uint64_t> expected;
    for (int i = 0;; ++i) {
      // Works the frame out from the total time, not from the previous frame, so drift in the
      // engine cannot hide in the expected values. For a cycle of 0.25 s, i = 0 gives ceil(7.5) =
      // 8 and i = 1 gives 15. For 0.02 s the results begin 1, 2, 2, so frame 2 is expected twice.
      // The small subtraction stops rounding error from lifting a whole number such as 3 to 4.
      const auto at = static_cast<uint64_t>(std::ceil((i + 1) * c.cycle / kFrame - 1e-6));
      if (at > static_cast<uint64_t>(c.frames)) break;
      expected.push_back(start + at);
    }
    EXPECT_EQ(calls, expected);
  }
}

// The repeated action takes no time, so elapsed time alone would never end the loop within a
// frame. The rule checked here is one round per frame for such an action.
TEST_F(ActionTest, AForeverCallBackRunsOnceAFrame) {
  std::vector<uint64_t> calls;
  node->run(actions::forever(noteFrame(calls)));
  advanceFrames(3);
  EXPECT_EQ(calls, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(ActionTest, EveryEasingCurveStartsAtZeroAndEndsAtOne) {
  const Ease curves[] = {Ease::Linear,        Ease::SineIn,         Ease::SineOut,         Ease::SineInOut,
                         Ease::QuadIn,        Ease::QuadOut,        Ease::QuadInOut,       Ease::CubicIn,
                         Ease::CubicOut,      Ease::CubicInOut,     Ease::ExponentialIn,   Ease::ExponentialOut,
                         Ease::ExponentialInOut, Ease::BackIn,      Ease::BackOut,         Ease::BackInOut,
                         Ease::ElasticIn,     Ease::ElasticOut,     Ease::ElasticInOut,    Ease::BounceIn,
                         Ease::BounceOut,     Ease::BounceInOut};
  for (Ease curve : curves) {
    SCOPED_TRACE("curve " + std::to_string(static_cast<int>(curve)));
    // The ends are compared exactly, with no tolerance, because a node should finish on its target
    // value. An exponential curve such as 2^(10(t - 1)) gives about 0.001 at t = 0, so it cannot
    // meet this without special treatment of the end. The checks just inside the ends allow 0.01,
    // which leaves room for that small gap.
    EXPECT_EQ(easeValue(curve, 0), 0);
    EXPECT_EQ(easeValue(curve, 1), 1);
    // No jump at the ends: a node must not snap when its eased action starts or finishes.
    EXPECT_NEAR(easeValue(curve, 1e-6), 0, 0.01);
    EXPECT_NEAR(easeValue(curve, 1 - 1e-6), 1, 0.01);
  }
}

// Easing bends the clock of the whole sequence, not of each step. The eased time is shared out
// over the steps: x moves while it goes from 0.2 to 0.5, y while it goes from 0.7 to 1. With
// Linear, frame 9 gives 0.3, so x = (0.3 - 0.2) / 0.3 * 30 = 10. With QuadIn, frame 15 gives 0.25,
// so x is only 5 and y is still 0.
TEST_F(ActionTest, AnEasedSequencePlacesEachStepAtItsShareOfTheEasedTime) {
  // delay 0.2 / move x 0.3 / delay 0.2 / move y 0.3: one second, 30 frames.
  for (Ease curve : {Ease::Linear, Ease::QuadIn, Ease::SineOut, Ease::CubicInOut}) {
    SCOPED_TRACE("curve " + std::to_string(static_cast<int>(curve)));
    node->stopAllActions();
    node->setPosition(0, 0);
    node->run(actions::eased(curve, actions::sequence({actions::delay(0.2), actions::moveBy(0.3, {30, 0}),
                                                       actions::delay(0.2), actions::moveBy(0.3, {0, 30})})));
    for (int f = 1; f <= 30; ++f) {
      advanceFrames(1);
      const double at = easeValue(curve, f * kFrame);
      const double x = std::clamp((at - 0.2) / 0.3, 0.0, 1.0) * 30;
      const double y = std::clamp((at - 0.7) / 0.3, 0.0, 1.0) * 30;
      SCOPED_TRACE("frame " + std::to_string(f));
      ASSERT_NEAR(node->position().x, x, 1e-2);
      ASSERT_NEAR(node->position().y, y, 1e-2);
    }
  }
}

// A bounce curve moves backwards at times, so the sequence's clock does too. Each call-back must
// still run just once, and the scale must end exactly on its target.
TEST_F(ActionTest, ABounceEasedSequenceRunsItsCallBacksAndReachesItsEndValues) {
  std::vector<std::string> log;
  float scaleAtGrown = 0;
  node->run(actions::eased(
      Ease::BounceInOut,
      actions::sequence({actions::delay(0.2), actions::scaleTo(0.3, 2),
                         actions::callback([&] {
                           log.push_back("grown");
                           // Read inside the call-back to prove that the step before it has been
                           // completed: the scale must be the full 2, not the last value in
                           // between.
                           scaleAtGrown = node->scale();
                         }),
                         actions::delay(0.2), actions::scaleTo(0.3, 0.5), note(log, "shrunk")})));
  advanceFrames(29);
  EXPECT_EQ(log, (std::vector<std::string>{"grown"}));
  EXPECT_FLOAT_EQ(scaleAtGrown, 2);
  advanceFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"grown", "shrunk"}));
  EXPECT_FLOAT_EQ(node->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node->scaleY(), 0.5f);
  // Ten frames past the end show that the finished action neither runs a call-back again nor stays
  // on the node.
  advanceFrames(10);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

// Steps without duration all run in the frame that reaches them, in listed order, through nested
// sequences and spawns. The first action runs as far as its delay before the second gets its turn,
// so "second action" follows "5". The delay ends in frame 3, where the rest runs at once. Unlike
// forever, a repeat of an instant action does all its rounds in that one frame.
TEST_F(ActionTest, CallBacksRunInTheirOrder) {
  std::vector<std::string> log;
  node->run(actions::sequence({note(log, "1"), actions::sequence({note(log, "2"), note(log, "3")}),
                               actions::spawn({note(log, "4"), note(log, "5")}), actions::delay(0.1),
                               note(log, "6"), actions::repeat(note(log, "7"), 2), note(log, "8")}));
  node->run(note(log, "second action"));
  advanceFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "4", "5", "second action"}));
  advanceFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "4", "5", "second action", "6", "7", "7", "8"}));
}

// Time spent outside the running scene does not count and is not caught up later. The ten idle
// frames leave the delay whole, so it takes frames 11 to 13 after the node is entered, and the
// call-back runs in frame 13.
TEST_F(ActionTest, ActionsOnANodeOutsideARunningSceneStartWhenItIsEntered) {
  auto waiting = Node::create();
  std::vector<uint64_t> calls;
  waiting->run(actions::sequence({actions::delay(0.1), noteFrame(calls)}));
  waiting->run(actions::moveBy(0.1, {30, 0}));
  auto idleScene = Scene::create();  // made, but not the running scene
  idleScene->add(waiting);
  advanceFrames(10);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(waiting->position(), (Point{0, 0}));

  // Laid out before it is shown: the move starts from where the node is when it starts.
  waiting->removeFromParent(false);
  waiting->setPosition(100, 0);
  scene->add(waiting);
  advanceFrames(1);
  EXPECT_NEAR(waiting->position().x, 110, 1e-3);
  advanceFrames(2);
  EXPECT_EQ(calls, (std::vector<uint64_t>{13}));
  EXPECT_NEAR(waiting->position().x, 130, 1e-3);
}

// The delay needs three frames: one passes before the removal and two after the return, with ten
// uncounted in between, hence frame 13. A delay that started over would end in frame 14.
TEST_F(ActionTest, RemovingWithoutCleanUpPausesActionsUntilTheNodeIsBack) {
  std::vector<uint64_t> calls;
  node->run(actions::sequence({actions::delay(0.1), noteFrame(calls)}));
  advanceFrames(1);
  Ref<Node> keep = node;
  node->removeFromParent(false);
  advanceFrames(10);
  EXPECT_TRUE(calls.empty());
  scene->add(node);
  advanceFrames(2);
  EXPECT_EQ(calls, (std::vector<uint64_t>{13}));
}

// Tries each wrapper with each way of stopping. The shared token's use count shows whether the
// closure is still alive: one reference is the test's own, the second is the closure's. The count
// must drop as soon as the stop returns, without waiting for another frame.
TEST_F(ActionTest, StoppingOrRemovingWithCleanUpCancelsCallBacksAndReleasesTheirClosures) {
  struct Wrap {
    const char* name;
    std::function<Ref<Action>(Ref<Action>)> wrap;
  };
  const std::vector<Wrap> wraps = {
      {"sequence", [](Ref<Action> a) { return actions::sequence({actions::delay(0.1), a}); }},
      {"forever", [](Ref<Action> a) { return actions::forever(actions::sequence({actions::delay(0.1), a})); }},
      {"repeat", [](Ref<Action> a) { return actions::repeat(actions::sequence({actions::delay(0.1), a}), 5); }},
      {"spawn", [](Ref<Action> a) { return actions::spawn({actions::delay(0.2), actions::sequence({actions::delay(0.1), a})}); }},
      {"eased", [](Ref<Action> a) { return actions::eased(Ease::SineInOut, actions::sequence({actions::delay(0.1), a})); }},
  };
  struct Stop {
    const char* name;
    std::function<void(Node&, Action*)> stop;
  };
  const std::vector<Stop> stops = {
      {"stopAllActions", [](Node& n, Action*) { n.stopAllActions(); }},
      {"stopAction", [](Node& n, Action* a) { n.stopAction(a); }},
      {"stopActionsByTag", [](Node& n, Action*) { n.stopActionsByTag(7); }},
      {"removeFromParent with clean-up", [](Node& n, Action*) { n.removeFromParent(true); }},
      {"parent removed with clean-up", [](Node& n, Action*) { n.parent()->removeFromParent(true); }},
      {"parent's tree stopped", [](Node& n, Action*) { n.parent()->stopActionsOfTree(); }},
  };
  for (const auto& w : wraps) {
    for (const auto& s : stops) {
      SCOPED_TRACE(std::string(w.name) + " / " + s.name);
      auto parent = Node::create();
      auto child = Node::create();
      parent->add(child);
      scene->add(parent);
      auto token = std::make_shared<int>(0);
      auto action = w.wrap(actions::callback([token] { ++*token; }));
      action->setTag(7);
      child->run(action);
      // Only a raw pointer is kept for stopAction. A Ref held here would keep the action and its
      // closure alive and spoil the use count below.
      Action* running = action.get();
      action = nullptr;  // the runner holds it now
      advanceFrames(1);
      ASSERT_EQ(token.use_count(), 2);
      s.stop(*child, running);
      EXPECT_EQ(token.use_count(), 1) << "the closure outlived the stop";
      // Twenty frames are well past the 0.1 s delay, so an action that was still running would
      // have raised the token by now.
      advanceFrames(20);
      EXPECT_EQ(*token, 0);
      EXPECT_EQ(child->runningActionCount(), 0u);
      // In the "parent removed" row the parent has already left the scene, so this call also has
      // to work on a node without a parent.
      parent->removeFromParent(true);
    }
  }
}

TEST_F(ActionTest, StopActionStopsJustThatOne) {
  auto token = std::make_shared<int>(0);
  auto kept = std::make_shared<int>(0);
  auto stopped = actions::sequence({actions::delay(0.1), actions::callback([token] { ++*token; })});
  node->run(stopped);
  node->run(actions::sequence({actions::delay(0.1), actions::callback([kept] { ++*kept; })}));
  node->stopAction(stopped.get());
  // The local reference must go before the count is read, as it would keep the closure alive even
  // after the runner had let go.
  stopped = nullptr;
  EXPECT_EQ(token.use_count(), 1);
  advanceFrames(5);
  EXPECT_EQ(*token, 0);
  EXPECT_EQ(*kept, 1);
}

// The stop comes from inside the action being advanced, so the runner must cope with its own list
// changing under it. The sequence must not go on to its next step, and the node's other action
// must end as well.
TEST_F(ActionTest, ACallBackThatStopsItsOwnNodesActionsRunsNothingAfter) {
  std::vector<std::string> log;
  node->run(actions::sequence({actions::delay(0.1), actions::callback([&] {
                                 log.push_back("stopping");
                                 node->stopAllActions();
                               }),
                               note(log, "after the stop")}));
  node->run(actions::moveBy(1, {30, 0}));
  advanceFrames(3);
  // Read after the frame of the stop, so the test does not depend on whether the move still
  // advanced in that frame. It only requires that nothing moves later.
  const Point stoppedAt = node->position();
  advanceFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"stopping"}));
  EXPECT_EQ(node->position(), stoppedAt);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, ACallBackThatRemovesItsOwnNodeRunsNothingAfter) {
  struct Case {
    const char* name;
    // Takes a plain pointer on purpose. A Ref captured by the closure would make the node own an
    // action that owns the node, and the node would never be released.
    std::function<Ref<Action>(Node*)> removal;
  };
  const std::vector<Case> cases = {
      {"removeFromParent", [](Node* n) { return actions::callback([n] { n->removeFromParent(true); }); }},
      {"removeSelf", [](Node*) { return actions::removeSelf(); }},
      {"parent's removeAllChildren", [](Node* n) { return actions::callback([n] { n->parent()->removeAllChildren(); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto doomed = Node::create();
    auto child = Node::create();
    doomed->add(child);
    scene->add(doomed);
    child->run(actions::sequence({actions::delay(0.05), note(log, "child's call-back")}));
    doomed->run(actions::sequence({actions::delay(0.05), c.removal(doomed.get()), note(log, "after the removal")}));
    WeakRef<Node> weak(doomed);
    doomed = nullptr;  // the scene holds the only reference now
    // The 0.05 s delays end in frame 2, so the removal happens in the second of these frames. The
    // node is then being removed by its own running action, with no other reference to keep it
    // alive.
    advanceFrames(2);
    EXPECT_FALSE(weak.alive()) << "released at the end of the frame it was removed in";
    advanceFrames(5);
    // The child's call-back ran before its parent's in the same frame (it was run first).
    EXPECT_EQ(log, (std::vector<std::string>{"child's call-back"}));
  }
}

// The new action is added while the runner is still inside the old one. The call-back runs in
// frame 3, and the new action must survive the stop before it and first advance in frame 4.
TEST_F(ActionTest, ACallBackMayStopItsNodeAndRunANewAction) {
  std::vector<uint64_t> calls;
  node->run(actions::sequence({actions::delay(0.1), actions::callback([&] {
                                 node->stopAllActions();
                                 node->run(actions::sequence({actions::delay(0), noteFrame(calls)}));
                               })}));
  advanceFrames(10);
  EXPECT_EQ(calls, (std::vector<uint64_t>{4}));
}

// The reset tears down the scene while an action on one of its nodes is still running. Neither the
// rest of that sequence nor the second action, due in the same frame, may run afterwards. The
// remaining frames must also advance without a running scene.
TEST_F(ActionTest, ACallBackMayResetTheEngine) {
  std::vector<std::string> log;
  node->run(actions::sequence({actions::delay(0.05), actions::callback([] { SceneController::instance().reset(); }),
                               note(log, "after the reset")}));
  node->run(actions::sequence({actions::delay(0.05), note(log, "another action")}));
  advanceFrames(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SceneController::instance().runningScene(), nullptr);
}

}  // namespace
