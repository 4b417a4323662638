/*
 * Builds particle emitters, moves and spawns their particles, and turns them into quads. Both
 * create functions go through setUp, which fixes the settings, the random stream and the texture
 * before the emitter is handed out. Once the node is entered, a scheduler timer drives advance,
 * which ages and moves the live particles first and then has emit add the new ones. draw only
 * reads that list. The list's order is not birth order, because a dead particle's place is taken
 * by the last one.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/trace.h"

namespace engine {
namespace {

// A particle file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kFileLimit = 1u << 20;

// -1..1 from an emitter's own 48-bit stream.
float spread(unsigned short* stream) { return static_cast<float>(2 * erand48(stream) - 1); }

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// White, fully opaque in the middle and fading smoothly to nothing at the rim.
Ref<Texture> softDot() {
  // Built on first use and then shared by the emitters that need it; the static Ref keeps it alive
  // until the program ends.
  static const Ref<Texture> dot = [] {
    constexpr int kSide = 32;
    Image image;
    image.width = image.height = kSide;
    image.pixels.resize(kSide * kSide * 4);
    // Pixel centres run 0..31, so the middle is 15.5, between two pixels, and the dot is
    // symmetric.
    const float middle = (kSide - 1) / 2.0f;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const float distance = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) / (kSide / 2.0f);
        const float edge = clampUnit(1 - distance);
        uint8_t* pixel = &image.pixels[(y * kSide + x) * 4];
        pixel[0] = pixel[1] = pixel[2] = 255;
        // A smoothstep curve: halfway to the rim edge is 0.5, giving 0.25 * 2 = 0.5 and an alpha
        // of 128. Its slope is zero at both ends, so no ring shows at the rim.
        pixel[3] = static_cast<uint8_t>(std::lround(255 * edge * edge * (3 - 2 * edge)));
      }
    return Texture::create(std::move(image), "particles:soft dot");
  }();
  return dot;
}

// The texture's name as given, or else beside the particle file ("star.png" in "particles/").
Ref<Texture> particleTexture(const std::string& name, const std::string& file) {
  if (name.empty()) return softDot();
  std::string found = name;
  const std::size_t slash = file.rfind('/');
  // The name as given wins. For "star.png" in "particles/explosion.plist" the second try is
  // "particles/star.png". Settings made in code pass an empty file name, which has no slash, so
  // only the plain name is tried. If neither exists, the name as given is the one loaded.
  if (!Files::instance().exists(name) && slash != std::string::npos) {
    const std::string beside = file.substr(0, slash + 1) + name;
    if (Files::instance().exists(beside)) found = beside;
  }
  Ref<Texture> texture = TextureCache::instance().load(found);  // reports a missing image
  return texture ? texture : softDot();
}

}  // namespace

Ref<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
  if (!Files::instance().exists(file)) {
    reportMissing("particle " + file);
    return nullptr;
  }
  const auto text = Files::instance().readAsset(file, kFileLimit);
  if (!text) {
    logLine("particles: " + file + ": cannot be read, or larger than " + std::to_string(kFileLimit) + " bytes");
    return nullptr;
  }
  ParticleSettings settings;
  std::string error;
  if (!parseParticleSettings(*text, file, settings, error)) {
    logLine("particles: " + file + ": " + error + "; no emitter made");
    return nullptr;
  }
  Ref<ParticleEmitter> emitter = make<ParticleEmitter>();
  // make gives null when memory runs out, and that null is passed on to the caller.
  if (emitter) emitter->setUp(settings, file);
  return emitter;
}

Ref<ParticleEmitter> ParticleEmitter::createWithSettings(const ParticleSettings& settings) {
  Ref<ParticleEmitter> emitter = make<ParticleEmitter>();
  if (emitter) emitter->setUp(settings, "");
  return emitter;
}

void ParticleEmitter::setUp(const ParticleSettings& settings, const std::string& file) {
  settings_ = settings;
  // Settings made in code have not been through the parser's clamping. A negative count would turn
  // into an enormous size in the reserve below.
  settings_.maxParticles = std::clamp(settings_.maxParticles, 0, ParticleSettings::kParticleCap);
  file_ = file;
  // One draw from the process's generator seeds the emitter's own stream: srand48 still makes a
  // run repeat, while emitting every frame leaves the game's lrand48 sequence alone.
  const long seed = lrand48();
  // The same layout srand48 uses: 0x330E in the lowest 16 bits and the seed in the 32 bits above,
  // low half first.
  random_[0] = 0x330E;
  random_[1] = static_cast<unsigned short>(seed & 0xFFFF);
  random_[2] = static_cast<unsigned short>((seed >> 16) & 0xFFFF);
  texture_ = particleTexture(settings_.texture, file);
  // advance never lets the list grow past maxParticles, so this one allocation lasts for the
  // emitter's life.
  particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

// Also drops the fraction of a particle still owed. Particles already alive keep counting against
// maxParticles.
void ParticleEmitter::start() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

void ParticleEmitter::stop() { active_ = false; }

void ParticleEmitter::reset() {
  particles_.clear();
  start();
}

void ParticleEmitter::entered() {
  Node::entered();
  // A keyed timer rather than the node's single update slot, which stays free for its owner.
  // Made again at every entry, since a clean-up drops it.
  Scheduler::instance().repeating(this, "particles", 0, [this](double seconds) { advance(seconds); });
}

// Ageing comes before emission, so a newborn starts at age 0 and first moves on the next call.
void ParticleEmitter::advance(double seconds) {
  const float dt = static_cast<float>(std::max(0.0, seconds));
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap, which avoids shifting the rest. The index stays put
      // because the particle moved here has not been aged yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes first and the position then uses the new value: from rest, gravity -100 and
    // a step of 0.1 give velocity -10 and a move of -1. Swapping the lines would change every
    // path.
    p.velocity = p.velocity + settings_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    ++i;
  }
  // Tested only after the loop above, so a stopped emitter's particles still live out their lives.
  if (!active_) return;

  double emitting = seconds;
  if (settings_.duration >= 0) {
    const double remaining = settings_.duration - elapsed_;
    // The last step emits only for the time left: with duration 1, elapsed 0.95 and a step of 0.1,
    // births cover 0.05 seconds. The small tolerance keeps rounding in the summed steps from
    // leaving a sliver that costs another frame. A duration of 0 ends at the first step without a
    // birth.
    if (seconds + 1e-9 >= remaining) {
      emitting = std::max(0.0, remaining);
      active_ = false;
    }
  }
  elapsed_ += seconds;
  // The fraction carries over so that the average rate holds: at 100 per second and 1/60 second
  // steps, 1.67 gives one birth and leaves 0.67, then 2.33 gives two.
  emitCounter_ += settings_.effectiveEmissionRate() * emitting;
  const double whole = std::floor(emitCounter_);
  emitCounter_ -= whole;
  // Births that find no room are dropped, not owed: a full emitter must not burst once freed.
  const double room = static_cast<double>(settings_.maxParticles) - static_cast<double>(particles_.size());
  // The count stays a double until it is limited to 0..room, so the cast cannot wrap a negative
  // value or overflow.
  emit(static_cast<std::size_t>(std::max(0.0, std::min(whole, room))));
}

void ParticleEmitter::emit(std::size_t count) {
  const ParticleSettings& s = settings_;
  const bool inWorld = s.positionType == ParticlePositionType::Free;
  // Taken once for the whole batch. Only the birth point goes through it; velocity and size stay
  // as the settings give them.
  const Transform birthToWorld = inWorld ? nodeToWorldTransform() : Transform::identity();
  // The qualified name is needed because the lambda hides the function of the same name.
  auto spread = [this] { return engine::spread(random_); };
  // Braced lists run left to right, so the draws keep their order.
  auto color = [&spread](const ParticleColor& base, const ParticleColor& variance) {
    return ParticleColor{clampUnit(base.r + variance.r * spread()), clampUnit(base.g + variance.g * spread()),
                         clampUnit(base.b + variance.b * spread()), clampUnit(base.a + variance.a * spread())};
  };
  // Each particle takes the same 17 draws in the same order, even where a variance is 0. Adding,
  // dropping or reordering a draw changes what a given seed produces.
  for (std::size_t i = 0; i < count; ++i) {
    Particle p;
    p.life = static_cast<float>(std::max(0.0, s.life + s.lifeVariance * spread()));
    const Point offset{s.positionVariance.x * spread(), s.positionVariance.y * spread()};
    p.position = birthToWorld.apply(offset);
    const float radians = (s.angle + s.angleVariance * spread()) * std::numbers::pi_v<float> / 180;
    const float speed = s.speed + s.speedVariance * spread();
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.startSize = std::max(0.0f, s.startSize + s.startSizeVariance * spread());
    const float endSize = s.endSize + s.endSizeVariance * spread();
    // The setting decides, not the varied value: endSize 2 with variance 5 may come out at -3,
    // which means 0 here, not "keep the start size". The draw above happens either way.
    p.endSize = s.endSize < 0 ? p.startSize : std::max(0.0f, endSize);
    p.startColor = color(s.startColor, s.startColorVariance);
    p.endColor = color(s.endColor, s.endColorVariance);
    p.startRotation = s.startRotation + s.startRotationVariance * spread();
    p.endRotation = s.endRotation + s.endRotationVariance * spread();
    particles_.push_back(p);
  }
}

void ParticleEmitter::draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const {
  if (particles_.empty() || !texture_) return;
  const bool relative = settings_.positionType == ParticlePositionType::Relative;
  // Free particles already hold world positions, so applying toWorld would move them twice.
  const Transform base = relative ? toWorld : Transform::identity();
  const Rect source{{0, 0}, {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}};
  for (const Particle& p : particles_) {
    // A life of 0 would divide by zero; such a particle is shown in its end state.
    const float t = p.life > 0 ? clampUnit(p.age / p.life) : 1;
    const float size = lerp(p.startSize, p.endSize, t);
    const float alpha = lerp(p.startColor.a, p.endColor.a, t);
    if (size <= 0 || alpha <= 0) continue;
    DrawQuad quad;
    quad.texture = texture_;
    quad.source = source;
    quad.size = {size, size};
    // Centres the square on the particle's position. Read right to left, the transform below turns
    // it about that centre, then moves it into place, then applies base.
    quad.offset = {-size / 2, -size / 2};
    quad.toWorld = base * Transform::translation(p.position.x, p.position.y) *
                   Transform::rotation(lerp(p.startRotation, p.endRotation, t));
    // The node's opacity scales the particle's alpha: 128 with alpha 0.5 gives 64. The tint below
    // works alike: an inherited 200 halfway from 1 to 0.5 gives 150.
    quad.opacity = static_cast<uint8_t>(std::lround(opacity * clampUnit(alpha)));
    auto channel = [t](uint8_t inherited, float from, float to) {
      return static_cast<uint8_t>(std::lround(inherited * clampUnit(lerp(from, to, t))));
    };
    quad.tint = {channel(tint.r, p.startColor.r, p.endColor.r), channel(tint.g, p.startColor.g, p.endColor.g),
                 channel(tint.b, p.startColor.b, p.endColor.b)};
    quad.additive = settings_.additive;
    list.add(std::move(quad));
  }
}

}  // namespace engine
