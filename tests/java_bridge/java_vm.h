#pragma once
// The Java VM of the bridge tests, started from C++ through the JNI invocation interface, and the
// calls into the test's Java driver (BridgeTestDriver.java), which plays the app's Java side.
#include <jni.h>

#include <string>

namespace java_bridge {

// One VM per process: JNI cannot create a second one. Null when it did not start.
inline JNIEnv* javaEnvironment() {
  static JNIEnv* env = [] {
    std::string classPath = std::string("-Djava.class.path=") + TOVARIN_BRIDGE_JAR;
    std::string library = std::string("-Dtovarin.library=") + TOVARIN_GAME_LIBRARY;
    std::string fewerSignals = "-Xrs";  // leaves SIGINT, SIGTERM and SIGQUIT to the test runner
    std::string smallHeap = "-Xmx64m";  // the flood tests measure the process's memory
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {library.data(), nullptr},
                              {fewerSignals.data(), nullptr},
                              {smallHeap.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 4;
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* created = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &arguments) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
    return created;
  }();
  return env;
}

inline jclass driverClass(JNIEnv* env) {
  jclass driver = env->FindClass("BridgeTestDriver");
  if (!driver) env->ExceptionDescribe();
  return driver;
}

// Installs the driver as the Java side's listener; the first call loads the game library.
inline bool installDriver(JNIEnv* env) {
  jclass driver = driverClass(env);
  if (!driver) return false;
  env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "install", "()V"));
  const bool installed = !env->ExceptionCheck();
  env->DeleteLocalRef(driver);
  return installed;
}

// Starts `threads` Java daemon threads that each send `countEach` replies as fast as they can (0:
// until stopFlood), "@" in `reply` replaced by the thread's number and "#" by the reply's; returns
// the started threads (a local reference).
inline jobjectArray flood(JNIEnv* env, const std::string& reply, int threads, int countEach) {
  jclass driver = driverClass(env);
  jstring text = env->NewStringUTF(reply.c_str());
  auto started = static_cast<jobjectArray>(env->CallStaticObjectMethod(
      driver, env->GetStaticMethodID(driver, "flood", "(Ljava/lang/String;II)[Ljava/lang/Thread;"), text,
      static_cast<jint>(threads), static_cast<jint>(countEach)));
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(driver);
  return started;
}

inline void stopFlood(JNIEnv* env) {
  jclass driver = driverClass(env);
  env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "stopFlood", "()V"));
  env->DeleteLocalRef(driver);
}

inline bool javaThreadAlive(JNIEnv* env, jobject thread) {
  jclass threadClass = env->GetObjectClass(thread);
  const bool alive = env->CallBooleanMethod(thread, env->GetMethodID(threadClass, "isAlive", "()Z"));
  env->DeleteLocalRef(threadClass);
  return alive;
}

inline void joinJavaThread(JNIEnv* env, jobject thread) {
  jclass threadClass = env->GetObjectClass(thread);
  env->CallVoidMethod(thread, env->GetMethodID(threadClass, "join", "()V"));
  env->DeleteLocalRef(threadClass);
}

inline void joinJavaThreads(JNIEnv* env, jobjectArray threads) {
  for (jsize i = 0; threads && i < env->GetArrayLength(threads); ++i) {
    jobject thread = env->GetObjectArrayElement(threads, i);
    joinJavaThread(env, thread);
    env->DeleteLocalRef(thread);
  }
}

}  // namespace java_bridge
