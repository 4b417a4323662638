/*
 * Turns the JSON text of a particle file into a ParticleSettings, and works out the emission rate
 * that settings imply. Reader shares the caller's error string: the first wrong type writes its
 * message there, and a non-empty message turns the following reads into no-ops. Numbers outside
 * their range do not fail; they are clamped and logged. Values gather in a local copy that starts
 * from the defaults and reaches the caller only at the end, so a failed parse leaves the caller's
 * settings as they were.
 */
#include "engine/particle_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/json_reading.h"
#include "engine/log.h"

namespace engine {

// With 100 particles and a life of 2 seconds the derived rate is 50 per second, which replaces the
// dying just as fast as they go. A life of 0 would divide by zero, so maxParticles itself then
// serves as the rate. Very short lives meet the cap: 10000 / 0.01 would be a million.
double ParticleSettings::effectiveEmissionRate() const {
  if (emissionRate >= 0) return std::min(emissionRate, kEmissionRateCap);
  const double rate = life > 0 ? maxParticles / life : maxParticles;
  return std::min(rate, kEmissionRateCap);
}

namespace {

// Angles and rotations: any sensible number of turns, far inside float range.
constexpr double kAngleLimit = 100000;

// Reads one key at a time into a target that already holds its default; an absent key leaves the
// target alone. It keeps references to source and error and does not own root, so all three must
// outlive it.
class Reader {
 public:
  Reader(json_t* root, const std::string& source, std::string& error) : root_(root), source_(source), error_(error) {}

  bool failed() const { return !error_.empty(); }

  template <class T>
  void number(const char* key, T& target, double least, double most) {
    const json_t* value = json_object_get(root_, key);
    if (!value || failed()) return;
    double number = 0;
    if (!readNumber(value, number)) {
      fail(key, "must be a number");
      return;
    }
    // Clamping comes before the cast, so a huge number cannot overflow an int target. For
    // maxParticles the cast drops the fraction: 2.5 becomes 2.
    target = static_cast<T>(clamped(key, number, least, most));
  }

  void point(const char* key, Point& target, double least, double most) {
    const json_t* value = json_object_get(root_, key);
    if (!value || failed()) return;
    double x = 0, y = 0;
    // Both parts are read into locals first, so a bad second number does not leave the target half
    // changed.
    if (json_array_size(value) != 2 || !readNumber(json_array_get(value, 0), x) ||
        !readNumber(json_array_get(value, 1), y)) {
      fail(key, "must be a list of two numbers [x, y]");
      return;
    }
    target.x = static_cast<float>(clamped(key, x, least, most));
    target.y = static_cast<float>(clamped(key, y, least, most));
  }

  // [r, g, b] or [r, g, b, a], each 0..1; a left out keeps the default alpha.
  void color(const char* key, ParticleColor& target) {
    const json_t* value = json_object_get(root_, key);
    if (!value || failed()) return;
    const std::size_t size = json_array_size(value);  // 0 for anything but a list
    double parts[4] = {0, 0, 0, 0};
    bool numbers = size == 3 || size == 4;
    // The size test guards this loop: a list of five numbers never enters it, so parts cannot be
    // overrun.
    for (std::size_t i = 0; numbers && i < size; ++i) numbers = readNumber(json_array_get(value, i), parts[i]);
    if (!numbers) {
      fail(key, "must be a list of three or four numbers [r, g, b, a], each 0..1");
      return;
    }
    float* targets[] = {&target.r, &target.g, &target.b, &target.a};
    // Only the parts given are written. An endColor of [1, 0, 0] therefore keeps its default alpha
    // of 0 and still fades out.
    for (std::size_t i = 0; i < size; ++i) *targets[i] = static_cast<float>(clamped(key, parts[i], 0, 1));
  }

  void text(const char* key, std::string& target) {
    const json_t* value = json_object_get(root_, key);
    if (!value || failed()) return;
    if (!readText(value, target)) fail(key, "must be a string");
  }

  void flag(const char* key, bool& target) {
    const json_t* value = json_object_get(root_, key);
    if (!value || failed()) return;
    if (!readBool(value, target)) fail(key, "must be true or false");
  }

  // Replaces whatever message is there; the first failure survives because the readers above check
  // failed() before they get this far.
  void fail(const char* key, const char* why) { error_ = std::string("\"") + key + "\" " + why; }

 private:
  // The limits themselves are allowed. A life of 900 with limits 0..600 gives 600 and a log line.
  double clamped(const char* key, double value, double least, double most) {
    if (value >= least && value <= most) return value;
    const double kept = std::clamp(value, least, most);
    logFormat("particles: %s: \"%s\" %g is out of range %g..%g; using %g", source_.c_str(), key, value, least, most,
              kept);
    return kept;
  }

  json_t* root_;
  const std::string& source_;
  std::string& error_;
};

// Must be kept in step with the keys read in parseParticleSettings: a key read there but left out
// here would take effect and still be logged as unknown. "comment" is listed though it is not
// read, so a file may carry a note without a log line.
const char* const kKnownKeys[] = {
    "texture", "maxParticles", "emissionRate", "duration", "life", "lifeVariance", "speed", "speedVariance",
    "angle", "angleVariance", "gravity", "startSize", "startSizeVariance", "endSize", "endSizeVariance",
    "startColor", "startColorVariance", "endColor", "endColorVariance", "startRotation",
    "startRotationVariance", "endRotation", "endRotationVariance", "positionVariance", "additive",
    "positionType", "comment",
};

}  // namespace

bool parseParticleSettings(const std::string& text, const std::string& source, ParticleSettings& settings,
                           std::string& error) {
  // Reader takes a non-empty error for a failure, so a message left from an earlier call would
  // make it skip all keys.
  error.clear();
  JsonParseError jsonError;
  // With this flag a key given twice in one object is a parse error instead of the later value
  // quietly winning.
  JsonDocument root = parseJson(text, JSON_REJECT_DUPLICATES, jsonError);
  if (!root) {
    error = "not valid JSON at line " + std::to_string(jsonError.line) + ": " + jsonError.text;
    return false;
  }
  if (!json_is_object(root.get())) {
    error = "not a JSON object";
    return false;
  }

  ParticleSettings read;
  Reader reader(root.get(), source, error);
  using S = ParticleSettings;
  reader.text("texture", read.texture);
  reader.number("maxParticles", read.maxParticles, 0, S::kParticleCap);
  // The lower limit of -1 lets a file ask for the derived rate explicitly; duration and endSize
  // use -1 for their own special meanings below.
  reader.number("emissionRate", read.emissionRate, -1, S::kEmissionRateCap);
  reader.number("duration", read.duration, -1, S::kLifeCap * 1000);
  reader.number("life", read.life, 0, S::kLifeCap);
  reader.number("lifeVariance", read.lifeVariance, 0, S::kLifeCap);
  reader.number("speed", read.speed, -S::kSpeedCap, S::kSpeedCap);
  reader.number("speedVariance", read.speedVariance, 0, S::kSpeedCap);
  reader.number("angle", read.angle, -kAngleLimit, kAngleLimit);
  reader.number("angleVariance", read.angleVariance, 0, kAngleLimit);
  reader.point("gravity", read.gravity, -S::kSpeedCap, S::kSpeedCap);
  reader.number("startSize", read.startSize, 0, S::kSizeCap);
  reader.number("startSizeVariance", read.startSizeVariance, 0, S::kSizeCap);
  reader.number("endSize", read.endSize, -1, S::kSizeCap);
  reader.number("endSizeVariance", read.endSizeVariance, 0, S::kSizeCap);
  reader.color("startColor", read.startColor);
  reader.color("startColorVariance", read.startColorVariance);
  reader.color("endColor", read.endColor);
  reader.color("endColorVariance", read.endColorVariance);
  reader.number("startRotation", read.startRotation, -kAngleLimit, kAngleLimit);
  reader.number("startRotationVariance", read.startRotationVariance, 0, kAngleLimit);
  reader.number("endRotation", read.endRotation, -kAngleLimit, kAngleLimit);
  reader.number("endRotationVariance", read.endRotationVariance, 0, kAngleLimit);
  reader.point("positionVariance", read.positionVariance, 0, S::kSpeedCap);
  reader.flag("additive", read.additive);
  std::string positionType = "free";
  reader.text("positionType", positionType);
  // One check after all the reads is enough, since reads after a failure do nothing. It must come
  // before positionType is judged, or that message could replace the first one.
  if (reader.failed()) return false;
  if (positionType == "relative") {
    read.positionType = ParticlePositionType::Relative;
  } else if (positionType != "free") {
    reader.fail("positionType", "must be \"free\" or \"relative\"");
    return false;
  }
  // Whole numbers only: a count of 2.5 particles means nothing.
  read.maxParticles = std::clamp(read.maxParticles, 0, S::kParticleCap);
  // Fractions such as -0.3 pass the range check, so here any negative value becomes exactly -1.
  if (read.emissionRate < 0) read.emissionRate = -1;
  if (read.duration < 0) read.duration = -1;
  if (read.endSize < 0) read.endSize = -1;

  // A misspelt key would silently fall back to its default; say so.
  const char* key;
  json_t* value;
  json_object_foreach(root.get(), key, value) {
    const bool known = std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                                   [&](const char* k) { return std::strcmp(k, key) == 0; });
    if (!known) logFormat("particles: %s: unknown key \"%s\" ignored", source.c_str(), key);
  }
  settings = read;
  return true;
}

}  // namespace engine
