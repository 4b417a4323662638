// Messages between the game library and a real Java VM: this program starts the VM, whose
// AndroidNDKHelper class loads the library (as the app does), and a small Java driver plays
// the app's Java side.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/java_side.h"
#include "bridge/ndk_helper.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"

namespace {

// One VM per process: JNI cannot create a second one.
JNIEnv* javaEnvironment() {
  static JNIEnv* env = [] {
    std::string classPath = std::string("-Djava.class.path=") + TOVARIN_BRIDGE_JAR;
    std::string library = std::string("-Dtovarin.library=") + TOVARIN_GAME_LIBRARY;
    std::string fewerSignals = "-Xrs";  // leaves SIGINT, SIGTERM and SIGQUIT to the test runner
    JavaVMOption options[] = {{classPath.data(), nullptr}, {library.data(), nullptr}, {fewerSignals.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 3;
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* created = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &arguments) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
    return created;
  }();
  return env;
}

jclass driverClass(JNIEnv* env) {
  jclass driver = env->FindClass("BridgeTestDriver");
  if (!driver) env->ExceptionDescribe();
  return driver;
}

// Installs the driver as the Java side's listener; the first call loads the game library.
void installDriver(JNIEnv* env) {
  jclass driver = driverClass(env);
  ASSERT_NE(driver, nullptr);
  env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "install", "()V"));
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(driver);
}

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

bool javaThreadAlive(JNIEnv* env, jobject thread) {
  jclass threadClass = env->GetObjectClass(thread);
  const bool alive = env->CallBooleanMethod(thread, env->GetMethodID(threadClass, "isAlive", "()Z"));
  env->DeleteLocalRef(threadClass);
  return alive;
}

void joinJavaThread(JNIEnv* env, jobject thread) {
  jclass threadClass = env->GetObjectClass(thread);
  env->CallVoidMethod(thread, env->GetMethodID(threadClass, "join", "()V"));
  env->DeleteLocalRef(threadClass);
}

class JavaBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    env = javaEnvironment();
    ASSERT_NE(env, nullptr) << "the Java VM did not start";
    installDriver(env);
    engine::SettingsStore::instance().clear();
    engine::SceneController::instance().reset();
    NDKHelper::RemoveAllSelectors();
  }
  void TearDown() override {
    NDKHelper::RemoveAllSelectors();
    engine::SceneController::instance().reset();
  }
  JNIEnv* env = nullptr;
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

  // Many replies while the frames run: each one arrives, in order, on this thread.
  constexpr int kReplies = 300;
  jobject sender = replyFromJavaThread(
      env, R"({"calling_method_name":"returnFromAD","calling_method_params":{"n":"#"}})", kReplies);
  ASSERT_NE(sender, nullptr);
  while (javaThreadAlive(env, sender)) engine::SceneController::instance().advanceFrame();
  joinJavaThread(env, sender);
  env->DeleteLocalRef(sender);
  for (int frame = 0; frame < 3; ++frame) engine::SceneController::instance().advanceFrame();

  ASSERT_EQ(replies.size(), static_cast<std::size_t>(kReplies));
  for (int i = 0; i < kReplies; ++i) EXPECT_EQ(replies[static_cast<std::size_t>(i)], std::to_string(i));
  for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

}  // namespace
