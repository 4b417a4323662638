#pragma once
// A particle emitter: a node that gives birth to many small sprites which fly, grow or shrink,
// turn, change colour and fade out, as its particle file says (docs/particles.md).
//
// An emitter starts emitting when it is created and advances every frame while it is running
// (in a running scene). Its randomness is a 48-bit stream of its own, seeded by one lrand48 draw
// when it is made: srand48 before making it makes its run repeat, and emitting does not disturb
// the game's own lrand48 sequence.
// The emitter's position is the birth point; its content size stays zero.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/particle_settings.h"
#include "engine/texture.h"

namespace engine {

class ParticleEmitter : public Node {
 public:
  // Null and a `missing` event "particle FILE" when the file cannot be found; null and one log
  // line when it is malformed. A texture that cannot be found (a `missing` event for the image)
  // falls back to soft round dots.
  static Ref<ParticleEmitter> create(const std::string& file);
  // An emitter for settings made in code; its texture is looked up like a file's.
  static Ref<ParticleEmitter> createWithSettings(const ParticleSettings& settings);

  // Starts emitting again from the beginning of the duration; live particles go on.
  void start();
  // Stops emitting; live particles finish their lives.
  void stop();
  // Removes every particle and starts emitting from the beginning.
  void reset();
  // True while emitting (until stop(), or until the duration has passed).
  bool active() const { return active_; }
  std::size_t particleCount() const { return particles_.size(); }
  const ParticleSettings& settings() const { return settings_; }
  // The particle file's name, "" for settings made in code.
  const std::string& file() const { return file_; }
  // The image the particles are drawn with (the generated dot when the file names none).
  const Ref<Texture>& texture() const { return texture_; }

  void entered() override;
  void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const override;

 public:
  ParticleEmitter() = default;

 private:
  struct Particle {
    Point position;  // world space (free) or emitter space (relative)
    Point velocity;
    float age = 0, life = 0;
    float startSize = 0, endSize = 0;
    ParticleColor startColor, endColor;
    float startRotation = 0, endRotation = 0;
  };

  void setUp(const ParticleSettings& settings, const std::string& file);
  void advance(double seconds);
  void emit(std::size_t count);

  ParticleSettings settings_;
  std::string file_;
  Ref<Texture> texture_;
  std::vector<Particle> particles_;
  bool active_ = true;
  double elapsed_ = 0;      // seconds of emission since the last start
  double emitCounter_ = 0;  // fraction of a particle owed to the next frame
  unsigned short random_[3] = {0x330E, 0, 0};  // erand48 state
};

}  // namespace engine
