#pragma once
// What a particle file says: how an emitter spawns, moves, colours and draws its particles.
// The file is JSON (kept under the names the game uses, "particles/explosion.plist"); its keys,
// units and defaults are described in docs/particles.md.
#include <string>

#include "engine/geometry.h"

namespace engine {

// A colour with alpha, each part 0..1.
struct ParticleColor {
  float r = 1, g = 1, b = 1, a = 1;
};

enum class ParticlePositionType {
  Free,      // once born, a particle stays in the world: moving the emitter leaves a trail
  Relative,  // particles live in the emitter's own space and move, turn and scale with it
};

struct ParticleSettings {
  // Upper limits, so that a broken or hostile file cannot eat memory or time.
  static constexpr int kParticleCap = 10000;
  static constexpr double kEmissionRateCap = 100000;  // particles per second
  static constexpr double kLifeCap = 600;              // seconds
  static constexpr float kSizeCap = 4096;              // points
  static constexpr float kSpeedCap = 100000;           // points per second (and per second squared)

  std::string texture;           // image name; "" draws soft round dots
  int maxParticles = 100;        // live particles at most, 0..kParticleCap
  double emissionRate = -1;      // particles per second; below 0: maxParticles / life
  double duration = -1;          // seconds of emission after a start; below 0: forever
  double life = 1, lifeVariance = 0;                // seconds
  float speed = 0, speedVariance = 0;               // points per second
  float angle = 90, angleVariance = 0;              // degrees counter-clockwise from +x (90 is up)
  Point gravity;                                    // points per second squared
  float startSize = 16, startSizeVariance = 0;      // points
  float endSize = -1, endSizeVariance = 0;          // below 0: the start size all life long
  ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  ParticleColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
  float startRotation = 0, startRotationVariance = 0;  // degrees clockwise, as nodes turn
  float endRotation = 0, endRotationVariance = 0;
  Point positionVariance;        // birth point spread around the emitter, points on each axis
  bool additive = false;         // glowing: colours add up where particles overlap
  ParticlePositionType positionType = ParticlePositionType::Free;

  // The rate actually used: emissionRate, or maxParticles / life when the file gives none.
  double effectiveEmissionRate() const;
};

// Reads the JSON text of a particle file named `source` (used in log lines). False, with `error`
// saying what is wrong, when the text is not a JSON object or a key has the wrong type. Values
// outside their range are brought into it, with one log line each.
bool parseParticleSettings(const std::string& text, const std::string& source, ParticleSettings& settings,
                           std::string& error);

}  // namespace engine
