/*
 * Turns text into an owned jansson tree, then copies single values out of it once their type and
 * range have been checked. The readers for pairs, sizes, scales, colours and opacity build on
 * readNumber and readInteger, so they refuse wrong types in the same way. Values pass through
 * locals and reach the caller after the last check, so a failed read leaves the caller's default
 * standing.
 */
#include "engine/json_reading.h"

#include <algorithm>
#include <cmath>

namespace engine {

JsonDocument parseJson(std::string_view text, std::size_t flags, JsonParseError& error) {
  json_error_t parseError;
  JsonDocument document(json_loadb(text.data(), text.size(), flags, &parseError));
  if (!document) error = {parseError.line, parseError.column, parseError.text};
  return document;
}

bool readNumber(const json_t* value, double& out) {
  if (!json_is_number(value)) return false;
  const double number = json_number_value(value);
  if (!std::isfinite(number)) return false;
  out = number;
  return true;
}

bool readNumber(const json_t* value, float& out) {
  double number = 0;
  if (!readNumber(value, number)) return false;
  out = static_cast<float>(number);
  return true;
}

bool readInteger(const json_t* value, int& out) {
  if (json_is_integer(value)) {
    const json_int_t number = json_integer_value(value);
    // Tested on the wide json_int_t, before the cast: 3000000000 would not fit a 32-bit int.
    if (number < -1000000000 || number > 1000000000) return false;
    out = static_cast<int>(number);
    return true;
  }
  if (json_is_real(value)) {
    const double number = json_real_value(value);
    // 3.0 equals its floor and is taken as 3; 2.5 is refused. The range test must come before the
    // cast, because converting a double outside int's range is undefined.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9) return false;
    out = static_cast<int>(number);
    return true;
  }
  return false;
}

bool readInteger(const json_t* value, int64_t& out) {
  if (!json_is_integer(value)) return false;
  out = json_integer_value(value);
  return true;
}

bool readBool(const json_t* value, bool& out) {
  if (!json_is_boolean(value)) return false;
  out = json_is_true(value);
  return true;
}

bool readText(const json_t* value, std::string& out) {
  if (!json_is_string(value)) return false;
  // The explicit length keeps what follows an embedded NUL, where a plain C string copy would
  // stop.
  out.assign(json_string_value(value), json_string_length(value));
  return true;
}

namespace {
bool readPair(const json_t* value, float& first, float& second) {
  if (!json_is_array(value) || json_array_size(value) != 2) return false;
  float a = 0, b = 0;
  if (!readNumber(json_array_get(value, 0), a) || !readNumber(json_array_get(value, 1), b)) return false;
  first = a;
  second = b;
  return true;
}
}  // namespace

bool readPoint(const json_t* value, Point& out) { return readPair(value, out.x, out.y); }

bool readSize(const json_t* value, Size& out) {
  Size size;
  if (!readPair(value, size.width, size.height) || size.width < 0 || size.height < 0) return false;
  out = size;
  return true;
}

bool readScale(const json_t* value, Point& out) {
  float both = 0;
  // A bare 2 gives {2, 2}; a value that is no number is tried as a pair, so [2, 3] gives {2, 3}.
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
  // Clamping first makes the rounded result fit a byte: 300 gives 255, -5 gives 0 and 127.5 gives
  // 128.
  out = static_cast<uint8_t>(std::lround(std::clamp(number, 0.0f, 255.0f)));
  return true;
}

}  // namespace engine
