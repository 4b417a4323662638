#pragma once
// Reading the engine's JSON files (scene files, particle files, the settings file): one owned
// document, one parse, and small readers that take a value only when it has the shape asked for.
#include <jansson.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

struct JsonRelease {
  void operator()(json_t* value) const { json_decref(value); }
};
// An owned jansson value.
using JsonDocument = std::unique_ptr<json_t, JsonRelease>;

// Why a text is not JSON: the line and jansson's words.
struct JsonParseError {
  int line = 0;
  int column = 0;
  std::string text;
};

// `text` parsed with jansson's `flags` (JSON_REJECT_DUPLICATES, JSON_ALLOW_NUL, ...); null on
// failure, with the reason in `error`. Any JSON value, not only an object: callers check.
JsonDocument parseJson(std::string_view text, std::size_t flags, JsonParseError& error);

// Readers: true and the value when `value` has the expected shape; false leaves `out` alone.
// Each takes a null `value` (a missing member) as the wrong shape.
bool readNumber(const json_t* value, float& out);
bool readNumber(const json_t* value, double& out);
// A whole number within ±1e9 (an integral real such as 3.0 counts).
bool readInteger(const json_t* value, int& out);
// A JSON integer only (no reals), of any size jansson keeps.
bool readInteger(const json_t* value, int64_t& out);
bool readBool(const json_t* value, bool& out);
// A string, NUL characters included.
bool readText(const json_t* value, std::string& out);
// [x, y]
bool readPoint(const json_t* value, Point& out);
// [width, height], neither negative.
bool readSize(const json_t* value, Size& out);
// A number (both axes) or [x, y].
bool readScale(const json_t* value, Point& out);
// [r, g, b], each 0..255.
bool readColor(const json_t* value, Color& out);
// 0..255; larger or smaller numbers are clamped.
bool readOpacity(const json_t* value, uint8_t& out);

}  // namespace engine
