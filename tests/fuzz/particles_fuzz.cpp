// Particle files from hostile text: an emitter is made (or refused), runs three seconds in a
// scene and never holds more particles than its file allows.
#include <cstdint>

#include "engine/files.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/texture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string& folder = fuzz::scratchFolder();
  fuzz::writeFile(folder, "fuzz.plist", fuzz::text(data, size));
  auto& files = engine::Files::instance();
  auto& controller = engine::SceneController::instance();
  files.reset();
  files.addAssetRoot(folder);
  controller.reset();
  if (engine::Ref<engine::ParticleEmitter> emitter = engine::ParticleEmitter::create("fuzz.plist")) {
    fuzz::check(emitter->settings().maxParticles >= 0, "the particle limit is not negative");
    auto scene = engine::Scene::create();
    scene->add(emitter);
    controller.runFirstScene(scene);
    for (int frame = 0; frame < 90; ++frame) {
      controller.advanceFrame();
      fuzz::check(emitter->particleCount() <= static_cast<std::size_t>(emitter->settings().maxParticles),
                  "an emitter holds at most its file's particle limit");
    }
  }
  controller.reset();
  engine::TextureCache::instance().removeAll();
  files.reset();
  return 0;
}
