// Scene changes with a fade, the frame loop, and tasks posted to the main thread.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/scene_controller.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::EngineTest;

struct Step {
  std::string what;
  uint64_t frame;
  friend bool operator==(const Step&, const Step&) = default;
};
// GoogleTest prints through this operator, so a mismatch between two logs shows names and frames,
// not raw bytes.
std::ostream& operator<<(std::ostream& out, const Step& s) { return out << "{" << s.what << " @" << s.frame << "}"; }
using Steps = std::vector<Step>;

uint64_t frame() { return SceneController::instance().frameCount(); }

// A scene that notes its lifecycle and when its first action runs.
class LoggingScene : public Scene {
 public:
  // The log is borrowed, not owned, and the destructor writes to it, so it must outlive the scene.
  LoggingScene(std::string name, Steps* log) : name_(std::move(name)), log_(log) {}
  static Ref<LoggingScene> create(const std::string& name, Steps* log) { return make<LoggingScene>(name, log); }
  ~LoggingScene() override { note("released"); }
  void entered() override {
    Scene::entered();
    note("entered");
    // An action started on entering first runs in the next frame: A enters in frame 0 and acts in
    // frame 1, B enters in frame 3 and acts in frame 4.
    run(actions::callback([this] { note("first action"); }));
  }
  void enterTransitionFinished() override {
    Scene::enterTransitionFinished();
    note("enterTransitionFinished");
    // The hook runs inside the call-back, so a test can look at the controller's state at the very
    // moment the fade finishes.
    if (onTransitionFinished) onTransitionFinished();
  }
  void exitTransitionStarted() override {
    Scene::exitTransitionStarted();
    note("exitTransitionStarted");
  }
  void exited() override {
    Scene::exited();
    note("exited");
  }
  std::function<void()> onTransitionFinished;

 private:
  void note(const std::string& what) { log_->push_back({name_ + " " + what, frame()}); }
  std::string name_;
  Steps* log_;
};

class SceneControllerTest : public EngineTest {
 protected:
  static SceneController& controller() { return SceneController::instance(); }
  Steps log;
};

// Four ways of asking for the same change must give one identical log. At 30 frames a second the
// 0.1 s delays end in frame 3, and the fade's 0.5 s is 15 frames, so it covers frames 4 to 18.
TEST_F(SceneControllerTest, AFadeEntersTheNewSceneAtOnceAndReleasesTheOldOneWhenItEnds) {
  // replaceScene(B, 0.5) in frame 3 (or just after it): 15 frames of fade, counted from frame 4.
  struct Case {
    const char* from;
    std::function<void(Scene& a, std::function<void()> replace)> arrange;  // before frame 1
  };
  const std::vector<Case> cases = {
      {"between frames", [](Scene&, std::function<void()>) {}},
      {"a timer", [](Scene& a, std::function<void()> replace) { a.scheduleOnce("go", 0.1, replace); }},
      {"an action's call-back",
       [](Scene& a, std::function<void()> replace) {
         a.run(actions::sequence({actions::delay(0.1), actions::callback(replace)}));
       }},
      {"a posted task",
       [](Scene& a, std::function<void()> replace) {
         // 0.05 s is one and a half frames, so the timer fires in frame 2 and the task it posts
         // runs at the start of frame 3.
         a.scheduleOnce("post", 0.05, [replace] { SceneController::instance().post(replace); });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Reset before clearing the log: a scene from the previous case that is let go here still
    // notes its release, and that line must not leak into this case.
    tovarin::testing::resetEngine();
    log.clear();
    auto a = LoggingScene::create("A", &log);
    auto b = LoggingScene::create("B", &log);
    // Weak references let the test see when a scene is released without keeping it alive.
    WeakRef<Scene> weakA(a);
    WeakRef<Scene> weakB(b);
    startScene(a);
    bool aAliveWhenBFinished = false;
    double hostTimeWhenBFinished = 0;
    b->onTransitionFinished = [&] {
      aAliveWhenBFinished = weakA.alive();
      hostTimeWhenBFinished = controller().hostTime();
    };
    // The closure holds its own reference to B, which keeps B alive between dropping the local one
    // below and the call that hands it to the controller.
    auto replace = [b = Ref<Scene>(b)] { SceneController::instance().replaceScene(b, 0.5); };
    c.arrange(*a, replace);
    // With the local reference gone the engine alone decides how long A lives, so its release
    // shows up in the log at the right frame.
    a = nullptr;
    b = nullptr;
    advanceFrames(3);
    // Frame 3 is already complete here and the counter still reads 3, so this case logs the same
    // frame numbers as the others.
    if (std::string(c.from) == "between frames") replace();
    EXPECT_EQ(controller().runningScene(), weakA.get());
    EXPECT_EQ(controller().incomingScene(), weakB.get());
    EXPECT_TRUE(controller().fading());
    // Frames 4 to 17, one short of the end, which leaves progress at 14/15, about 0.933.
    advanceFrames(14);
    EXPECT_TRUE(controller().fading()) << "ended early";
    EXPECT_NEAR(controller().fadeProgress(), 14.0 / 15, 1e-6);
    // Frame 18 is the fifteenth frame of the fade and completes it.
    advanceFrames(1);
    EXPECT_FALSE(controller().fading());
    EXPECT_EQ(controller().runningScene(), weakB.get());
    EXPECT_FALSE(weakA.alive());
    EXPECT_TRUE(aAliveWhenBFinished) << "the old scene goes at the end of the frame, not before";
    // The hook ran in frame 18, and 18/30 is 0.6 s of host time.
    EXPECT_NEAR(hostTimeWhenBFinished, 18.0 / 30, 1e-9);
    // Three spare frames, so that a late or repeated lifecycle call would spoil the comparison
    // that follows.
    advanceFrames(3);
    EXPECT_EQ(log, (Steps{{"A entered", 0},
                          {"A enterTransitionFinished", 0},
                          {"A first action", 1},
                          {"A exitTransitionStarted", 3},
                          {"B entered", 3},
                          {"B first action", 4},
                          {"A exited", 18},
                          {"B enterTransitionFinished", 18},
                          {"A released", 18}}));
  }
}

// Listeners bound to the old scene, to the new scene and to neither must all stay silent until the
// fade ends.
TEST_F(SceneControllerTest, InputIsNotDeliveredDuringTheFade) {
  std::vector<std::string> heard;
  auto listen = [&](const std::string& name) {
    auto l = TouchListener::create();
    l->began = [&heard, name](const Touch&) {
      heard.push_back(name + " began");
      // Accepting the touch is what makes a later "ended" expected, as the last check shows.
      return true;
    };
    l->ended = [&heard, name](const Touch&) { heard.push_back(name + " ended"); };
    // Without swallowing, one touch can reach both b and the fixed listener; otherwise the first
    // to accept it could hide the other.
    l->swallowsTouches = false;
    return l;
  };
  auto a = startScene();
  auto b = Scene::create();
  auto& dispatcher = EventDispatcher::instance();
  dispatcher.addTouchListener(listen("a"), a.get());
  dispatcher.addTouchListener(listen("b"), b.get());
  // This one has a priority number in place of a node, so its silence cannot come from a scene
  // being inactive.
  dispatcher.addTouchListener(listen("fixed"), 1);
  auto keys = KeyListener::create();
  keys->pressed = [&](Key) { heard.push_back("key"); };
  dispatcher.addKeyListener(keys, nullptr);

  controller().replaceScene(b, 0.5);
  dispatcher.touchBegan({5, 5});
  dispatcher.touchEnded({5, 5});
  dispatcher.keyPressed(Key::Back);
  advanceFrames(5);
  dispatcher.setEnabled(true);  // game code re-enabling input does not open the fade
  dispatcher.touchBegan({5, 5});
  advanceFrames(10);  // the fade ends with the finger still down
  // The touch began during the fade and nobody heard it, so its end is not delivered either, even
  // though the fade is over.
  dispatcher.touchEnded({5, 5});
  EXPECT_TRUE(heard.empty());

  dispatcher.touchBegan({5, 5});
  dispatcher.touchEnded({5, 5});
  dispatcher.keyPressed(Key::Back);
  // Nothing comes from a, whose scene has been replaced.
  EXPECT_EQ(heard, (std::vector<std::string>{"b began", "fixed began", "b ended", "fixed ended", "key"}));
}

// The second request waits its turn. The first fade runs for 15 frames to frame 15, and the 0.2 s
// one adds 6 and ends in frame 21.
TEST_F(SceneControllerTest, AReplaceDuringAFadeTakesEffectWhenItEnds) {
  auto a = LoggingScene::create("A", &log);
  auto b = LoggingScene::create("B", &log);
  auto c = LoggingScene::create("C", &log);
  WeakRef<Scene> weakB(b), weakC(c);
  startScene(a);
  controller().replaceScene(b, 0.5);
  advanceFrames(5);
  controller().replaceScene(c, 0.2);
  EXPECT_EQ(controller().incomingScene(), weakB.get());
  a = nullptr;
  b = nullptr;
  // C is still waiting, so from here the controller's pending request must be what keeps it alive.
  c = nullptr;
  advanceFrames(10);
  EXPECT_EQ(controller().runningScene(), weakB.get());
  EXPECT_EQ(controller().incomingScene(), weakC.get());
  advanceFrames(6);
  EXPECT_EQ(controller().runningScene(), weakC.get());
  EXPECT_FALSE(controller().fading());
  // First actions are timed by the fade test above; dropping them leaves only the order of
  // lifecycle calls.
  std::erase_if(log, [](const Step& s) { return s.what.ends_with("first action"); });
  // In frame 15 B finishes entering, starts to leave and C enters before A is released, because
  // the old scene goes at the end of that frame.
  EXPECT_EQ(log, (Steps{{"A entered", 0},
                        {"A enterTransitionFinished", 0},
                        {"A exitTransitionStarted", 0},
                        {"B entered", 0},
                        {"A exited", 15},
                        {"B enterTransitionFinished", 15},
                        {"B exitTransitionStarted", 15},
                        {"C entered", 15},
                        {"A released", 15},
                        {"B exited", 21},
                        {"C enterTransitionFinished", 21},
                        {"B released", 21}}));
}

TEST_F(SceneControllerTest, ReplacingTheRunningSceneWithItselfChangesNothing) {
  auto a = LoggingScene::create("A", &log);
  startScene(a);
  controller().replaceScene(a, 0.5);
  // 20 frames outlast the 15 that a 0.5 s fade would take, so a delayed exit or release would show
  // in the log.
  advanceFrames(20);
  EXPECT_EQ(controller().runningScene(), a.get());
  EXPECT_TRUE(a->running());
  EXPECT_EQ(log, (Steps{{"A entered", 0}, {"A enterTransitionFinished", 0}, {"A first action", 1}}));
}

TEST_F(SceneControllerTest, AStoppedFrameLoopFreezesActionsAndTimersWhileHostTimeGoesOn) {
  auto scene = startScene();
  auto node = Node::create();
  scene->add(node);
  int ticks = 0;
  // An interval of 0 ticks once in each frame that runs.
  node->scheduleRepeating("tick", 0, [&](double) { ++ticks; });
  // 30 units in one second is one unit a frame, so x reads directly as the number of frames the
  // action has seen.
  node->run(actions::moveBy(1, {30, 0}));
  advanceFrames(3);
  EXPECT_NEAR(node->position().x, 3, 1e-3);
  EXPECT_EQ(ticks, 3);

  controller().stopFrameLoop();
  EXPECT_FALSE(controller().frameLoopRunning());
  advanceFrames(10);
  // Host time counts the 3 running frames and the 10 stopped ones.
  EXPECT_NEAR(controller().hostTime(), 13.0 / 30, 1e-9);
  EXPECT_NEAR(node->position().x, 3, 1e-3);
  EXPECT_EQ(ticks, 3);

  // Back in the foreground: no jump for the time spent in the background.
  controller().startFrameLoop();
  advanceFrames(3);
  // 3 + 3 = 6; counting the stopped frames as well would give 16.
  EXPECT_NEAR(node->position().x, 6, 1e-3);
  EXPECT_EQ(ticks, 6);
}

TEST_F(SceneControllerTest, APostedTaskRunsAtTheStartOfTheNextFrame) {
  auto scene = startScene();
  std::vector<std::string> order;
  scene->scheduleUpdate([&](double) { order.push_back("update @" + std::to_string(frame())); });
  advanceFrames(2);
  controller().post([&] {
    order.push_back("task @" + std::to_string(frame()));
    // A task posted while tasks are running waits for the next frame, so a task that keeps posting
    // itself cannot hold up the current one.
    controller().post([&] { order.push_back("task's task @" + std::to_string(frame())); });
  });
  EXPECT_EQ(order.size(), 2u);  // not run on the spot
  advanceFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"update @1", "update @2", "task @3", "update @3", "task's task @4",
                                             "update @4"}));
}

TEST_F(SceneControllerTest, TasksPostedFromOtherThreadsRunOnTheMainThreadOnce) {
  startScene();
  const auto mainThread = std::this_thread::get_id();
  constexpr int kThreads = 4, kTasksEach = 250;
  // Plain integers are enough because only the tasks touch them, and those are expected to run on
  // the main thread.
  int ran = 0;
  int offMain = 0;
  std::atomic<int> posting{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kTasksEach; ++i) {
        controller().post([&] {
          ++ran;
          if (std::this_thread::get_id() != mainThread) ++offMain;
        });
      }
      // Counted down after the thread's last post, so zero means that every task has been handed
      // over.
      --posting;
    });
  }
  while (posting > 0) advanceFrames(1);
  for (auto& thread : threads) thread.join();
  // The last tasks may have arrived after the loop's final frame had taken its batch; one more
  // frame runs them.
  advanceFrames(1);
  // 4 × 250 = 1000: fewer means a lost task, more means one that ran twice.
  EXPECT_EQ(ran, kThreads * kTasksEach);
  EXPECT_EQ(offMain, 0);
}

}  // namespace
