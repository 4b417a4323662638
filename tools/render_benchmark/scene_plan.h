#pragma once
// The busy scene both renderers draw: a full-screen background, 200 turned and scaled pictures
// with soft edges and 300 additive particles, at 960 x 640 design points. Plain values, so the
// same scene can be given to another renderer.
#include <cstdint>
#include <vector>

#include "engine/texture.h"

namespace benchmark {

struct Piece {
  int picture;      // index into Plan::pictures
  float x, y;       // centre, design points (y up)
  float rotation;   // degrees, clockwise
  float scale;
  uint8_t opacity;
  bool additive;
};

struct Plan {
  engine::Image background;
  std::vector<engine::Image> pictures;
  std::vector<Piece> pieces;
  float turnPerFrame = 1.5f;  // every piece turns each frame: scenes move
};

Plan makePlan();

// Draws `frames` frames of the plan with SDL2's software renderer (bilinear, alpha and additive
// blending) into a 960 x 640 surface; the average milliseconds a frame, or < 0 when this build
// has no SDL2.
double sdlSoftwareMilliseconds(const Plan& plan, int frames);

}  // namespace benchmark
