// Messages between the game library and a real Java VM: this program starts the VM, whose
// AndroidNDKHelper class loads the library (as the app does), and a small Java driver plays
// the app's Java side.
#include <gtest/gtest.h>
#include <jni.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/java_side.h"
#include "bridge/ndk_helper.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "java_vm.h"

namespace {

using java_bridge::driverClass;
using java_bridge::javaEnvironment;
using java_bridge::joinJavaThread;
using java_bridge::joinJavaThreads;

std::vector<std::string> messagesJavaReceived(JNIEnv* env) {
  std::vector<std::string> texts;
  jclass driver = driverClass(env);
  auto array = static_cast<jobjectArray>(
      env->CallStaticObjectMethod(driver, env->GetStaticMethodID(driver, "received", "()[Ljava/lang/String;")));
  for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    const char* characters = env->GetStringUTFChars(text, nullptr);
    texts.emplace_back(characters);
    env->ReleaseStringUTFChars(text, characters);
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(array);
  env->DeleteLocalRef(driver);
  return texts;
}

// Starts a Java thread of its own that sends `count` replies (each "#" in `reply` replaced by
// the reply's number), as an ad SDK calls back; returns the started thread (a local reference).
jobject replyFromJavaThread(JNIEnv* env, const std::string& reply, int count) {
  jclass driver = driverClass(env);
  jstring text = env->NewStringUTF(reply.c_str());
  jobject thread = env->CallStaticObjectMethod(
      driver, env->GetStaticMethodID(driver, "replyFromOwnThread", "(Ljava/lang/String;I)Ljava/lang/Thread;"), text,
      static_cast<jint>(count));
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(driver);
  return thread;
}

class JavaBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    env = javaEnvironment();
    ASSERT_NE(env, nullptr) << "the Java VM did not start";
    ASSERT_TRUE(java_bridge::installDriver(env));
    engine::SettingsStore::instance().clear();
    engine::SceneController::instance().reset();
    NDKHelper::RemoveAllSelectors();
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink({});
    NDKHelper::RemoveAllSelectors();
    engine::SceneController::instance().reset();
  }
  std::size_t logged(const std::string& line) const {
    return static_cast<std::size_t>(std::count(logLines.begin(), logLines.end(), line));
  }

  JNIEnv* env = nullptr;
  std::vector<std::string> logLines;  // also from Java threads: read once they have finished
};

TEST_F(JavaBridge, BannerRequestReachesJavaAndItsReportFitsTheBanner) {
  ASSERT_NE(bridge::installedJavaSide(), nullptr) << "loading the library installs the JNI Java side";
  auto layer = engine::Layer::create();
  int handlerCalls = 0;
  NDKHelper::RemoveSelectorsInGroup("bannerSel");
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", [&](engine::Node*, const bridge::Value&) { ++handlerCalls; },
                         layer.get());

  SendMessageWithParams("loadAdMobBanner", bridge::Value::Dictionary{{"bundleid", "loadADMob"}});

  auto& settings = engine::SettingsStore::instance();
  EXPECT_EQ(settings.getInteger("adData"), 150);
  EXPECT_TRUE(settings.getBool("scaleY"));
  EXPECT_EQ(handlerCalls, 0);
  const std::vector<std::string> expected = {
      R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
      R"({"calling_method_name":"hideAd"})"};
  auto received = messagesJavaReceived(env);
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(received.end() - 2, received.end()), expected);
}

TEST_F(JavaBridge, ReplyTextFromJavaArrivesAsUtf8) {
  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  scene->add(layer);
  engine::SceneController::instance().runFirstScene(scene);
  std::vector<bridge::Value> replies;
  NDKHelper::RemoveSelectorsInGroup("AdSelectors");
  NDKHelper::AddSelector("AdSelectors", "returnFromAD",
                         [&](engine::Node*, const bridge::Value& parameters) { replies.push_back(parameters); },
                         layer.get());

  SendMessageWithParams("requestAdMobInterstitial", bridge::Value::Dictionary{{"bundleid", "loadADMob"}});
  engine::SceneController::instance().advanceFrame();

  ASSERT_EQ(replies.size(), 1u);
  // A lone surrogate is not text: it arrives as U+FFFD.
  EXPECT_EQ(replies[0]["text"].string(), "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

// An ad SDK answers on a thread of its own: the reply waits for the engine's next frame and is
// handled there, so nothing of the game is touched off the main thread.
TEST_F(JavaBridge, RepliesFromAnotherJavaThreadAreHandledOnTheMainThread) {
  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  scene->add(layer);
  engine::SceneController::instance().runFirstScene(scene);
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", [](engine::Node*, const bridge::Value&) {}, layer.get());
  std::vector<std::string> replies;
  std::vector<std::thread::id> threads;
  NDKHelper::AddSelector("AdSelectors", "returnFromAD",
                         [&](engine::Node*, const bridge::Value& parameters) {
                           replies.push_back(parameters["n"].string());
                           threads.push_back(std::this_thread::get_id());
                         },
                         layer.get());
  auto& settings = engine::SettingsStore::instance();

  // A banner report is handled by the bridge itself; from another thread it waits for a frame.
  jobject banner = replyFromJavaThread(
      env, R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"120"}})", 1);
  ASSERT_NE(banner, nullptr);
  joinJavaThread(env, banner);
  env->DeleteLocalRef(banner);
  EXPECT_FALSE(settings.has("adData")) << "written on the Java thread";
  engine::SceneController::instance().advanceFrame();
  EXPECT_EQ(settings.getInteger("adData"), 120);
  EXPECT_TRUE(settings.getBool("scaleY"));

  // As many replies as may wait, while the frames run: each one arrives, in order, on this thread.
  constexpr int kReplies = static_cast<int>(engine::SceneController::kMaxOutsideTasks);
  jobject sender = replyFromJavaThread(
      env, R"({"calling_method_name":"returnFromAD","calling_method_params":{"n":"#"}})", kReplies);
  ASSERT_NE(sender, nullptr);
  while (java_bridge::javaThreadAlive(env, sender)) engine::SceneController::instance().advanceFrame();
  joinJavaThread(env, sender);
  env->DeleteLocalRef(sender);
  // A frame handles a bounded number of them: the rest come with the frames that follow.
  constexpr int kMoreFrames = kReplies / static_cast<int>(engine::SceneController::kOutsideTasksPerFrame) + 2;
  for (int frame = 0; frame < kMoreFrames; ++frame) engine::SceneController::instance().advanceFrame();

  ASSERT_EQ(replies.size(), static_cast<std::size_t>(kReplies));
  for (int i = 0; i < kReplies; ++i) EXPECT_EQ(replies[static_cast<std::size_t>(i)], std::to_string(i));
  for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

// The flood tests: ad SDK threads that reply without pause, as a faulty or hostile Java side can.
constexpr const char* kFullQueueLine =
    "bridge: 128 replies from other threads are waiting; newer ones are dropped until those are handled";
constexpr const char* kEndedLine = "bridge: the game has ended; replies from the Java side are dropped";

// The process's resident memory in MB.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A returnFromAD of about 60 KB whose "n" is "<thread>.<number>".
std::string bigReply() {
  return R"({"calling_method_name":"returnFromAD","calling_method_params":{"n":"@.#","pad":")" +
         std::string(60000, 'x') + R"("}})";
}

// Replies that reached the handler, by the Java thread that sent them, in the order they arrived.
struct Arrivals {
  std::map<int, std::vector<int>> byThread;
  std::size_t count = 0;
  void add(const bridge::Value& parameters) {
    int thread = -1, number = -1;
    std::sscanf(parameters["n"].string().c_str(), "%d.%d", &thread, &number);
    byThread[thread].push_back(number);
    ++count;
  }
};

class JavaBridgeFlood : public JavaBridge {
 protected:
  void SetUp() override {
    JavaBridge::SetUp();
    if (HasFatalFailure()) return;
    scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->add(layer);
    engine::SceneController::instance().runFirstScene(scene);
    NDKHelper::AddSelector("AdSelectors", "returnFromAD",
                           [this](engine::Node*, const bridge::Value& parameters) { arrivals.add(parameters); },
                           layer.get());
  }
  // Frames until two in a row handle nothing (a handler runs as an action, in the frame after
  // its reply's); every one handles at most kOutsideTasksPerFrame.
  void drain() {
    for (int quiet = 0; quiet < 2;) {
      const std::size_t before = arrivals.count;
      engine::SceneController::instance().advanceFrame();
      EXPECT_LE(arrivals.count - before, engine::SceneController::kOutsideTasksPerFrame);
      quiet = arrivals.count == before ? quiet + 1 : 0;
    }
  }
  engine::Ref<engine::Scene> scene;
  engine::Ref<engine::Layer> layer;
  Arrivals arrivals;
};

// The game in the background (no frame runs) while four threads send 600 MB of replies: the
// first that came wait, each thread's in its order, and the newest are dropped without a copy.
TEST_F(JavaBridgeFlood, WhileNoFrameRunsTheFirstRepliesWaitAndTheNewestAreDropped) {
  constexpr int kThreads = 4, kEach = 2500;
  const double before = residentMegabytes();
  jobjectArray threads = java_bridge::flood(env, bigReply(), kThreads, kEach);
  ASSERT_NE(threads, nullptr);
  joinJavaThreads(env, threads);
  env->DeleteLocalRef(threads);
  EXPECT_LT(residentMegabytes() - before, 100.0) << "what waits is bounded";

  drain();
  EXPECT_EQ(arrivals.count, engine::SceneController::kMaxOutsideTasks);
  for (const auto& [thread, numbers] : arrivals.byThread) {
    for (std::size_t i = 0; i < numbers.size(); ++i)
      ASSERT_EQ(numbers[i], static_cast<int>(i)) << "thread " << thread << ": its first replies, in order";
  }
  EXPECT_EQ(logged(kFullQueueLine), 1u) << "one line for the burst";
}

// Eight threads flood while the frames run: every frame goes on and handles a bounded number of
// replies (so it stays short), and what is handled comes in each thread's order.
TEST_F(JavaBridgeFlood, FramesGoOnUnderAFloodEachHandlingABoundedNumberOfReplies) {
  jobjectArray threads = java_bridge::flood(
      env, R"({"calling_method_name":"returnFromAD","calling_method_params":{"n":"@.#"}})", 8, 0);
  ASSERT_NE(threads, nullptr);
  auto& controller = engine::SceneController::instance();
  // Frames start once the queue is full (an empty task only looks).
  const auto start = std::chrono::steady_clock::now();
  while (controller.postFromOutside({}).outcome != engine::SceneController::OutsidePost::QueueFull &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
    std::this_thread::yield();
  constexpr int kFrames = 200;
  int framesWithReplies = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const std::size_t before = arrivals.count;
    controller.advanceFrame();
    EXPECT_LE(arrivals.count - before, engine::SceneController::kOutsideTasksPerFrame);
    if (arrivals.count > before) ++framesWithReplies;
  }
  java_bridge::stopFlood(env);
  joinJavaThreads(env, threads);
  env->DeleteLocalRef(threads);
  drain();

  // At least the replies that filled the queue, a frame's worth at a time.
  constexpr auto kFullFrames = engine::SceneController::kMaxOutsideTasks / engine::SceneController::kOutsideTasksPerFrame;
  EXPECT_GE(framesWithReplies, static_cast<int>(kFullFrames));
  for (const auto& [thread, numbers] : arrivals.byThread)
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "thread " << thread;
}

// Once the game has ended no reply is taken, from any thread, and a flood of them costs nothing.
TEST_F(JavaBridgeFlood, RepliesAfterTheGameHasEndedAreRefusedWithOneLogLine) {
  auto& controller = engine::SceneController::instance();
  controller.end(0);
  const double before = residentMegabytes();
  jobjectArray threads = java_bridge::flood(env, bigReply(), 4, 2500);
  ASSERT_NE(threads, nullptr);
  joinJavaThreads(env, threads);
  env->DeleteLocalRef(threads);
  EXPECT_LT(residentMegabytes() - before, 100.0);
  EXPECT_EQ(logged(kEndedLine), 1u);

  // The Java side answers this one on the main thread: refused too, so nothing is stored.
  SendMessageWithParams("loadAdMobBanner", bridge::Value::Dictionary{{"bundleid", "loadADMob"}});
  EXPECT_FALSE(engine::SettingsStore::instance().has("adData"));
  EXPECT_EQ(logged("bridge: the game has ended; reply dropped"), 1u);
}

// The game ends, or the process simply exits, while eight ad SDK threads reply without pause:
// exit destroys the process's statics under them. Each run is a process of its own
// (java_bridge_exit_race); under AddressSanitizer one that touches what exit destroyed fails.
TEST(JavaBridgeExit, RepliesWhileTheGameEndsAndTheProcessExitsTouchNothingDestroyed) {
  constexpr int kRuns = 10;
  for (const char* mode : {"end", "exit"}) {
    for (int run = 0; run < kRuns; ++run) {
      char errors[] = "/tmp/tovarin-exit-race-XXXXXX";
      const int errorFile = mkstemp(errors);
      ASSERT_GE(errorFile, 0);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_adddup2(&actions, errorFile, STDERR_FILENO);
      std::string program = TOVARIN_EXIT_RACE;
      std::string argument = mode;
      char* arguments[] = {program.data(), argument.data(), nullptr};
      pid_t child = 0;
      const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
      posix_spawn_file_actions_destroy(&actions);
      close(errorFile);
      ASSERT_EQ(spawned, 0);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      std::ifstream file(errors);
      const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      std::remove(errors);
      // A sanitizer's report from a Java thread can lose the race with exit's own status.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && text.find("Sanitizer") == std::string::npos &&
                  text.find("runtime error") == std::string::npos)
          << mode << ", run " << run << ": status " << status << "\n" << text;
      std::size_t endedLines = 0;
      for (std::size_t at = text.find(kEndedLine); at != std::string::npos; at = text.find(kEndedLine, at + 1))
        ++endedLines;
      EXPECT_LE(endedLines, 1u) << mode << ", run " << run << ": one line for the refused replies";
    }
  }
}

}  // namespace
