/*
 * Loads a scene file into an owned JSON object and converts its values into engine types, checking
 * shape and range. readSceneDocument stops at the first failure and sets error; the value readers
 * work on borrowed json_t pointers and build on readNumber, readInteger and readPair. They treat a
 * null value as a mismatch, so the result of json_object_get can be passed straight in.
 */
#include "engine/scene_document.h"

#include <algorithm>
#include <cmath>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {
// Hand-written scene files are a few kilobytes; anything this large is not one.
constexpr std::size_t kSceneFileLimit = 16u << 20;
}  // namespace

JsonDocument readSceneDocument(const std::string& name, SceneDocumentError& error) {
  error = SceneDocumentError::None;
  if (!Files::instance().exists(name)) {
    error = SceneDocumentError::Missing;
    return nullptr;
  }
  const auto text = Files::instance().readAsset(name, kSceneFileLimit);
  if (!text) {
    logLine("scene file " + name + ": unreadable or larger than 16 MB");
    error = SceneDocumentError::Malformed;
    return nullptr;
  }
  json_error_t parseError;
  JsonDocument document(json_loadb(text->data(), text->size(), 0, &parseError));
  if (!document) {
    logFormat("scene file %s: malformed JSON at line %d, column %d: %s", name.c_str(), parseError.line,
              parseError.column, parseError.text);
    error = SceneDocumentError::Malformed;
    return nullptr;
  }
  // json_loadb accepts an array at the top level too, but members are looked up by key afterwards.
  if (!json_is_object(document.get())) {
    logLine("scene file " + name + ": the top level must be an object");
    error = SceneDocumentError::Malformed;
    return nullptr;
  }
  return document;
}

bool readNumber(const json_t* value, float& out) {
  if (!json_is_number(value)) return false;
  const double number = json_number_value(value);
  if (!std::isfinite(number)) return false;
  out = static_cast<float>(number);
  return true;
}

bool readInteger(const json_t* value, int& out) {
  if (json_is_integer(value)) {
    const json_int_t number = json_integer_value(value);
    // Checked before the cast, since a json_int_t can hold values an int cannot.
    if (number < -1000000000 || number > 1000000000) return false;
    out = static_cast<int>(number);
    return true;
  }
  if (json_is_real(value)) {
    const double number = json_real_value(value);
    // 3.0 passes and gives 3; 3.5 differs from its floor of 3 and is refused.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9) return false;
    out = static_cast<int>(number);
    return true;
  }
  return false;
}

namespace {
bool readPair(const json_t* value, float& first, float& second) {
  if (!json_is_array(value) || json_array_size(value) != 2) return false;
  // Both numbers go to locals first, so [1, "x"] leaves first and second untouched.
  float a = 0, b = 0;
  if (!readNumber(json_array_get(value, 0), a) || !readNumber(json_array_get(value, 1), b)) return false;
  first = a;
  second = b;
  return true;
}
}  // namespace

bool readPoint(const json_t* value, Point& out) { return readPair(value, out.x, out.y); }

bool readSize(const json_t* value, Size& out) {
  // The sign is tested after readPair has written, so a local takes the values and [10, -1] leaves
  // out unchanged.
  Size size;
  if (!readPair(value, size.width, size.height) || size.width < 0 || size.height < 0) return false;
  out = size;
  return true;
}

bool readScale(const json_t* value, Point& out) {
  float both = 0;
  if (readNumber(value, both)) {
    out = {both, both};
    return true;
  }
  return readPoint(value, out);
}

bool readColor(const json_t* value, Color& out) {
  if (!json_is_array(value) || json_array_size(value) != 3) return false;
  int channels[3];
  for (std::size_t i = 0; i < 3; ++i)
    if (!readInteger(json_array_get(value, i), channels[i]) || channels[i] < 0 || channels[i] > 255) return false;
  out = {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]), static_cast<uint8_t>(channels[2])};
  return true;
}

bool readOpacity(const json_t* value, uint8_t& out) {
  float number = 0;
  if (!readNumber(value, number)) return false;
  // Clamped before the cast so it cannot wrap: 300 gives 255, -5 gives 0, and 127.5 rounds to 128.
  out = static_cast<uint8_t>(std::lround(std::clamp(number, 0.0f, 255.0f)));
  return true;
}

}  // namespace engine
