/*
 * Builds the fixed scene that both renderers are timed on, entirely from computed values, so no
 * image files are needed. makePlan paints an opaque background and four balls, then scatters 200
 * blended pieces over the first three balls and 300 additive ones over the fourth. Pieces refer to
 * pictures by index, so the order of the picture list matters.
 */
#include "scene_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace benchmark {
namespace {

// A picture with a soft round edge, so that blending and skipping of clear texels both happen.
engine::Image makeBall(int side, uint8_t r, uint8_t g, uint8_t b) {
  engine::Image image{side, side, std::vector<uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  const float centre = static_cast<float>(side) / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) / centre;
      // Opaque up to three quarters of the radius, then fading to clear at the rim: distance 0.875
      // gives 0.5, stored as 127. The corners lie beyond 1 and clamp to 0.
      const float alpha = std::clamp((1.0f - distance) * 4.0f, 0.0f, 1.0f);
      uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * side + x) * 4];
      p[0] = r;
      p[1] = static_cast<uint8_t>(g * (0.5f + 0.5f * static_cast<float>(y) / static_cast<float>(side)));
      p[2] = b;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return image;
}

engine::Image makeBackground(int width, int height) {
  engine::Image image{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / width);
      p[1] = static_cast<uint8_t>(y * 255 / height);
      p[2] = static_cast<uint8_t>((x ^ y) & 255);
      p[3] = 255;
    }
  return image;
}

}  // namespace

Plan makePlan() {
  Plan plan;
  plan.background = makeBackground(960, 640);
  plan.pictures = {makeBall(64, 250, 120, 40), makeBall(96, 60, 200, 250), makeBall(128, 240, 240, 240),
                   makeBall(32, 255, 200, 80)};
  std::srand(7);
  const auto random = [](float low, float high) { return low + (high - low) * (float(std::rand()) / float(RAND_MAX)); };
  for (int i = 0; i < 200; ++i) {
    // Braces evaluate left to right, so the draws from the seeded sequence stay in the order x, y,
    // rotation, scale; reordering them changes the scene.
    Piece piece{i % 3, random(0, 960), random(0, 640), random(0, 360), random(0.6f, 1.3f), 255, false};
    if (i % 4 == 0) piece.opacity = 180;
    plan.pieces.push_back(piece);
  }
  for (int i = 0; i < 300; ++i) {
    Piece piece{3, random(0, 960), random(0, 640), 0, random(0.3f, 1.0f), 255, true};
    piece.opacity = static_cast<uint8_t>(random(60, 255));
    plan.pieces.push_back(piece);
  }
  return plan;
}

}  // namespace benchmark
