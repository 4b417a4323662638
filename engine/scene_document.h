#pragma once
// Reading scene files (see docs/scene-files.md): the parsed JSON document and small readers
// for the values nodes and keyframes are made of. Shared by scene_file.cpp and timeline.cpp;
// game code uses SceneFile and Timeline instead.
#include <jansson.h>

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

struct JsonRelease {
  void operator()(json_t* value) const { json_decref(value); }
};
// An owned jansson value.
using JsonDocument = std::unique_ptr<json_t, JsonRelease>;

enum class SceneDocumentError { None, Missing, Malformed };

// The top-level object of the scene file `name`. On failure returns null and says why in
// `error`: Missing (not among the assets; nothing logged) or Malformed (a line is logged, with
// the JSON error's line and text for a parse error).
// Parsed documents are kept (up to 64 KB of their text) and shared while the file reads the
// same; callers must not change them. Main thread.
JsonDocument readSceneDocument(const std::string& name, SceneDocumentError& error);

// Readers: true and the value when `value` has the expected shape; false leaves `out` alone.
bool readNumber(const json_t* value, float& out);
// A whole number (an integral real such as 3.0 counts).
bool readInteger(const json_t* value, int& out);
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
