// Measures the software renderer on a busy scene (scene_plan.h) at 960 x 640, and SDL2's
// software renderer on the same scene when the build has SDL2:
//   render_benchmark [frames] [threads] [width height]
// (threads 0: as many as the renderer picks), or on the game's own scenes (game_scenes.h):
//   render_benchmark scenes [threads] Prints our average, SDL2's, and
// "renderer-ratio X" (SDL2's time over ours; above 1 is faster than SDL2). A benchmark, run on
// request: build with -DCMAKE_BUILD_TYPE=Release.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game_scenes.h"
#include "scene_plan.h"

using namespace engine;

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "scenes") return benchmark::compareOnGameScenes(argc > 2 ? std::atoi(argv[2]) : 0);
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 0;
  const float width = argc > 4 ? static_cast<float>(std::atof(argv[3])) : 960;
  const float height = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 640;
  auto renderer = std::make_unique<SoftwareRenderer>();
  renderer->setThreadLimit(threads);
  setFrameRenderer(std::move(renderer));

  SceneController& controller = SceneController::instance();
  controller.createView("benchmark", {width, height});
  controller.setDesignResolution({960, 640}, FitPolicy::ExactFit);
  controller.setFrameInterval(1.0 / 30);
  Ref<Scene> scene = Scene::create();
  controller.runFirstScene(scene);

  const benchmark::Plan plan = benchmark::makePlan();
  Ref<Sprite> background = Sprite::createWithTexture(Texture::create(plan.background, "background"));
  background->setPosition(480, 320);
  scene->add(background);
  std::vector<Ref<Texture>> pictures;
  for (const Image& picture : plan.pictures) pictures.push_back(Texture::create(picture, "picture"));
  std::vector<Ref<Sprite>> sprites;
  for (const benchmark::Piece& piece : plan.pieces) {
    Ref<Sprite> sprite = Sprite::createWithTexture(pictures[static_cast<std::size_t>(piece.picture)]);
    sprite->setPosition(piece.x, piece.y);
    sprite->setRotation(piece.rotation);
    sprite->setScale(piece.scale);
    sprite->setOpacity(piece.opacity);
    sprite->setAdditive(piece.additive);
    scene->add(sprite);
    sprites.push_back(sprite);
  }

  Image frame;
  double total = 0, worst = 0;
  for (int i = 0; i < frames; ++i) {
    for (auto& s : sprites) s->setRotation(s->rotation() + plan.turnPerFrame);
    controller.advanceFrame();
    const auto start = std::chrono::steady_clock::now();
    renderFrame(frame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    worst = std::max(worst, ms);
  }
  const double ours = total / frames;
  std::printf("%d threads, %d frames at %dx%d: %.2f ms a frame on average, %.2f ms at worst (budget at 30 fps: 33.3 ms)\n",
              threads, frames, frame.width, frame.height, ours, worst);
  if (const char* out = std::getenv("RENDER_BENCHMARK_PNG")) writePng(out, frame);

  const double sdl = benchmark::sdlSoftwareMilliseconds(plan, frames);
  if (sdl < 0) {
    std::printf("SDL2 software renderer: not in this build\n");
    return 0;
  }
  std::printf("SDL2 software renderer, same scene: %.2f ms a frame on average\n", sdl);
  std::printf("renderer-ratio %.2f\n", sdl / ours);
  return 0;
}
