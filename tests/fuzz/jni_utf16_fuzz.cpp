// The JNI reply entry with hostile UTF-16: the input's bytes are UTF-16 units (little end
// first), put as the text of a reply through a stand-in JNIEnv that answers only the two string
// calls the entry makes. When the units hold nothing JSON must escape, the handler gets exactly
// the text iconv makes of them (lone surrogates as U+FFFD); otherwise the reply may only be
// dropped.
#include <iconv.h>
#include <jni.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "bridge/ndk_helper.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "fuzz_support.h"

extern "C" JNIEXPORT void JNICALL Java_com_quorviks_Tovarin_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                                   jstring text);

namespace {

std::vector<jchar> units;

jsize JNICALL stringLength(JNIEnv*, jstring) { return static_cast<jsize>(units.size()); }
void JNICALL stringRegion(JNIEnv*, jstring, jsize start, jsize length, jchar* out) {
  std::memcpy(out, units.data() + start, static_cast<std::size_t>(length) * sizeof(jchar));
}

class Listener : public engine::Layer {
 public:
  void heard(engine::Node*, const bridge::Value& parameters) {
    const bridge::Value& text = parameters["text"];
    received = text.isString() ? text.string() : std::string("(not a string)");
  }
  std::optional<std::string> received;
};

void append(std::vector<jchar>& to, const char* ascii) {
  for (const char* c = ascii; *c; ++c) to.push_back(static_cast<jchar>(*c));
}

// UTF-8 of `in` by iconv, lone surrogates replaced first.
std::string expectedUtf8(std::vector<jchar> in) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const bool high = in[i] >= 0xD800 && in[i] <= 0xDBFF, low = in[i] >= 0xDC00 && in[i] <= 0xDFFF;
    if (high && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      in[i] = 0xFFFD;
    }
  }
  std::string bytes;
  for (jchar u : in) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  iconv_t convert = iconv_open("UTF-8", "UTF-16LE");
  fuzz::check(convert != iconv_t(-1), "iconv converts UTF-16LE");
  std::string out(bytes.size() * 2 + 4, '\0');
  char* from = bytes.data();
  std::size_t fromLeft = bytes.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  fuzz::check(iconv(convert, &from, &fromLeft, &to, &toLeft) != std::size_t(-1), "iconv takes the units");
  iconv_close(convert);
  out.resize(out.size() - toLeft);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  std::vector<jchar> text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<jchar>(data[i] | (data[i + 1] << 8)));
  bool plain = true;  // nothing JSON escapes
  for (jchar u : text) plain = plain && u >= 0x20 && u != '"' && u != '\\';

  units.clear();
  append(units, R"({"calling_method_name":"returnFromAD","calling_method_params":{"text":")");
  units.insert(units.end(), text.begin(), text.end());
  append(units, R"("}})");

  auto& controller = engine::SceneController::instance();
  controller.reset();
  auto scene = engine::Scene::create();
  auto listener = engine::make<Listener>();
  scene->add(listener);
  controller.runFirstScene(scene);
  NDKHelper::AddSelector("AdSelectors", "returnFromAD", &Listener::heard, listener.get());

  JNINativeInterface_ table{};
  table.GetStringLength = &stringLength;
  table.GetStringRegion = &stringRegion;
  JNIEnv env;
  env.functions = &table;
  int someString = 0;
  Java_com_quorviks_Tovarin_AndroidNDKHelper_CPPNativeCallHandler(&env, nullptr, reinterpret_cast<jstring>(&someString));
  controller.advanceFrame();

  if (plain) {
    fuzz::check(listener->received.has_value(), "a reply with plain text reaches its handler");
    fuzz::check(*listener->received == expectedUtf8(text), "UTF-16 becomes the same UTF-8 as iconv makes");
  }
  NDKHelper::RemoveAllSelectors();
  controller.reset();
  return 0;
}
