// Measures the software renderer on a busy scene: a full-screen background, 200 turned and
// scaled pictures with soft edges and 300 additive particles, at 960 x 640.
//   render_benchmark [frames] [threads] [width height]
// (threads 0: as many as the renderer picks). Build with -DCMAKE_BUILD_TYPE=Release.
#include <chrono>
#include <cmath>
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

using namespace engine;

namespace {

// A picture with a soft round edge, so that blending and skipping of clear texels both happen.
Ref<Texture> makeBall(int side, uint8_t r, uint8_t g, uint8_t b) {
  Image image{side, side, std::vector<uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  const float centre = side / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
      const float alpha = std::clamp((1.0f - distance) * 4.0f, 0.0f, 1.0f);
      uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * side + x) * 4];
      p[0] = r;
      p[1] = static_cast<uint8_t>(g * (0.5f + 0.5f * y / side));
      p[2] = b;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return Texture::create(std::move(image), "ball" + std::to_string(side));
}

Ref<Texture> makeBackground(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / width);
      p[1] = static_cast<uint8_t>(y * 255 / height);
      p[2] = static_cast<uint8_t>((x ^ y) & 255);
      p[3] = 255;
    }
  return Texture::create(std::move(image), "background");
}

}  // namespace

int main(int argc, char** argv) {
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

  Ref<Sprite> background = Sprite::createWithTexture(makeBackground(960, 640));
  background->setPosition(480, 320);
  scene->add(background);

  std::srand(7);
  const auto random = [](float low, float high) { return low + (high - low) * (std::rand() / float(RAND_MAX)); };
  const Ref<Texture> pictures[] = {makeBall(64, 250, 120, 40), makeBall(96, 60, 200, 250), makeBall(128, 240, 240, 240)};
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 200; ++i) {
    Ref<Sprite> sprite = Sprite::createWithTexture(pictures[i % 3]);
    sprite->setPosition(random(0, 960), random(0, 640));
    sprite->setRotation(random(0, 360));
    sprite->setScale(random(0.6f, 1.3f));
    if (i % 4 == 0) sprite->setOpacity(180);
    scene->add(sprite);
    sprites.push_back(sprite);
  }
  const Ref<Texture> spark = makeBall(32, 255, 200, 80);
  for (int i = 0; i < 300; ++i) {
    Ref<Sprite> particle = Sprite::createWithTexture(spark);
    particle->setPosition(random(0, 960), random(0, 640));
    particle->setScale(random(0.3f, 1.0f));
    particle->setOpacity(static_cast<uint8_t>(random(60, 255)));
    particle->setAdditive(true);
    scene->add(particle);
    sprites.push_back(particle);
  }

  Image frame;
  double total = 0, worst = 0;
  for (int i = 0; i < frames; ++i) {
    for (auto& s : sprites) s->setRotation(s->rotation() + 1.5f);  // scenes move every frame
    controller.advanceFrame();
    const auto start = std::chrono::steady_clock::now();
    renderFrame(frame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf("%d threads, %d frames at %dx%d: %.2f ms a frame on average, %.2f ms at worst (budget at 30 fps: 33.3 ms)\n",
              threads, frames, frame.width, frame.height, total / frames, worst);
  if (const char* out = std::getenv("RENDER_BENCHMARK_PNG")) writePng(out, frame);
  return 0;
}
