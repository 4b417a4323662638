// A run of the game whose process exits while Java threads still reply, as an app does when the
// player leaves it while ad SDKs call back: "end" ends the game first (the exit panel), "exit"
// exits with the game still running. java_bridge_test runs this many times and checks that each
// run exits cleanly; under AddressSanitizer a reply that touches anything exit has destroyed
// fails the run.
#include <string>

#include "bridge/ndk_helper.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "java_vm.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "end" && mode != "exit") return 2;
  JNIEnv* env = java_bridge::javaEnvironment();
  if (!env || !java_bridge::installDriver(env)) return 3;

  engine::SceneController& controller = engine::SceneController::instance();
  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  scene->add(layer);
  controller.runFirstScene(scene);
  static int handled = 0;
  NDKHelper::AddSelector("AdSelectors", "returnFromAD", [](engine::Node*, const bridge::Value&) { ++handled; },
                         layer.get());

  java_bridge::flood(env, R"({"calling_method_name":"returnFromAD","calling_method_params":{"n":"@.#"}})", 8, 0);
  // Frames until the threads are surely replying.
  for (int frame = 0; handled < 200 && frame < 1000000; ++frame) controller.advanceFrame();
  if (handled < 200) return 4;
  if (mode == "end") {
    controller.end(0);
    for (int frame = 0; frame < 3; ++frame) controller.advanceFrame();
  }
  return 0;  // std::exit, with the Java threads replying
}
