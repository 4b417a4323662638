// Text received from the Java side, hostile: it is routed or dropped, handlers get what they
// registered for, and a banner report never stores a height outside the screen.
#include <cstdint>

#include "bridge/banner_report.h"
#include "bridge/java_side.h"
#include "bridge/ndk_helper.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "fuzz_support.h"

namespace {

class Listener : public engine::Layer {
 public:
  void heard(engine::Node*, const bridge::Value& parameters) { (void)bridge::describe(parameters); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  static bridge::RecordingJavaSide java;
  bridge::installJavaSide(&java);
  java.clear();
  auto& controller = engine::SceneController::instance();
  auto& settings = engine::SettingsStore::instance();
  controller.reset();
  settings.clear();
  // Window heights of phones and tablets, taken from the input so each run sees one.
  const float heights[] = {320, 640, 1080, 1600};
  controller.setWindowSizeInPixels({960, heights[size % 4]});
  auto scene = engine::Scene::create();
  auto listener = engine::make<Listener>();
  scene->add(listener);
  controller.runFirstScene(scene);
  for (const char* name : {"returnFromBanner", "onCloseReturn", "returnFromAD"})
    NDKHelper::AddSelector(name, name, &Listener::heard, listener.get());

  NDKHelper::ReceiveMessageText(fuzz::text(data, size));
  for (int frame = 0; frame < 3; ++frame) controller.advanceFrame();

  if (settings.has("adData")) {
    const int64_t height = settings.getInteger("adData", -1);
    fuzz::check(height >= 0 && height < bridge::bannerScreenHeight(), "a stored banner height is on the screen");
    fuzz::check(settings.getBool("scaleY", false), "a stored banner height comes with scaleY");
  }
  for (const std::string& message : java.messages())
    fuzz::check(message.find('\n') == std::string::npos, "messages to the Java side are one line");

  NDKHelper::RemoveAllSelectors();
  controller.reset();
  settings.clear();
  bridge::installJavaSide(nullptr);
  return 0;
}
