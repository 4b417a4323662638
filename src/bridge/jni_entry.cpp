// The JNI half of the bridge: the Java side that calls the static method
// com.quorviks.Tovarin.AndroidNDKHelper.RecieveCppMessage, and the native method through which
// the Java side answers. Built only where the JDK's JNI headers are available.
#ifdef TOVARIN_HAVE_JNI

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/java_side.h"
#include "bridge/ndk_helper.h"
#include "engine/log.h"
#include "engine/scene_controller.h"

namespace {

constexpr const char* kHelperClass = "com/quorviks/Tovarin/AndroidNDKHelper";
constexpr const char* kReceiveMethod = "RecieveCppMessage";
constexpr const char* kReceiveSignature = "(Ljava/lang/String;)V";

JavaVM* javaVM = nullptr;

class JniJavaSide : public bridge::JavaSide {
 public:
  void receive(const std::string& json) override {
    JNIEnv* env = nullptr;
    if (!javaVM || javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
      engine::logLine("bridge: this thread has no Java VM; message dropped");
      return;
    }
    jclass helper = env->FindClass(kHelperClass);
    if (!helper) {
      env->ExceptionClear();
      engine::logFormat("bridge: Java class %s not found; message dropped", kHelperClass);
      return;
    }
    jmethodID method = env->GetStaticMethodID(helper, kReceiveMethod, kReceiveSignature);
    if (!method) {
      env->ExceptionClear();
      env->DeleteLocalRef(helper);
      engine::logFormat("bridge: Java method %s %s not found; message dropped", kReceiveMethod, kReceiveSignature);
      return;
    }
    // The text is ASCII only, where JNI's modified UTF-8 and UTF-8 agree.
    jstring text = env->NewStringUTF(json.c_str());
    if (text) {
      env->CallStaticVoidMethod(helper, method, text);
      env->DeleteLocalRef(text);
    }
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      engine::logLine("bridge: the Java side threw while receiving a message");
    }
    env->DeleteLocalRef(helper);
  }
};

JniJavaSide jniJavaSide;

// UTF-16 from Java to UTF-8; a lone surrogate becomes U+FFFD. (JNI's own "UTF" strings are
// modified UTF-8, which writes characters beyond U+FFFF in a form JSON parsers reject.)
std::string utf8FromUtf16(const std::vector<jchar>& units) {
  std::string text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (c >> 18));
      text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// What one reply from Java comes to, read on the caller's thread (a JNIEnv and its strings are
// that thread's only) and run wherever the game's state lives.
std::function<void()> replyFrom(JNIEnv* env, jstring text) {
  if (!text) return [] { engine::logLine("bridge: null reply from the Java side; ignored"); };
  const jsize length = env->GetStringLength(text);
  // Every UTF-16 unit takes at least one UTF-8 byte: longer texts are over the limit anyway.
  if (length < 0 || static_cast<std::size_t>(length) > NDKHelper::kMaxMessageBytes) {
    return [length] {
      engine::logFormat("bridge: reply of %d UTF-16 units is over the %zu-byte limit; ignored", static_cast<int>(length),
                        NDKHelper::kMaxMessageBytes);
    };
  }
  std::vector<jchar> units(static_cast<std::size_t>(length));
  env->GetStringRegion(text, 0, length, units.data());
  return [reply = utf8FromUtf16(units)] { NDKHelper::ReceiveMessageText(reply); };
}

// One line for the first reply of a burst that is not queued.
void reportDropped(engine::SceneController::OutsidePost posted) {
  using Post = engine::SceneController::OutsidePost;
  if (posted.outcome == Post::Queued || !posted.firstDrop) return;
  if (posted.outcome == Post::GameEnded) {
    engine::logLine("bridge: the game has ended; replies from the Java side are dropped");
  } else {
    engine::logFormat("bridge: %zu replies from other threads are waiting; newer ones are dropped until those "
                      "are handled",
                      engine::SceneController::kMaxOutsideTasks);
  }
}

}  // namespace

// The Java VM loads this library: from now on messages go to the Java class.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  javaVM = vm;
  bridge::installJavaSide(&jniJavaSide);
  return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  if (bridge::installedJavaSide() == &jniJavaSide) bridge::installJavaSide(nullptr);
  javaVM = nullptr;
}

// AndroidNDKHelper.CPPNativeCallHandler(String): one reply from the Java side. The app answers on
// the engine's thread, but ad SDKs call back on threads of their own, at any rate and also while
// the process exits: such a reply is handed to the main thread's bounded queue and handled in a
// coming frame, or dropped (the queue is full, or the game has ended) before it is even copied.
extern "C" JNIEXPORT void JNICALL Java_com_quorviks_Tovarin_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                                   jstring text) {
  engine::SceneController& controller = engine::SceneController::instance();
  if (controller.onMainThread()) {
    if (controller.ended()) {
      engine::logLine("bridge: the game has ended; reply dropped");
      return;
    }
    replyFrom(env, text)();
    return;
  }
  using Post = engine::SceneController::OutsidePost;
  Post posted = controller.postFromOutside({});  // asks first: a dropped reply is not even copied
  if (posted.outcome == Post::Queued) posted = controller.postFromOutside(replyFrom(env, text));
  reportDropped(posted);
}

#endif  // TOVARIN_HAVE_JNI
