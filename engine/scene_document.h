#pragma once
// Reading scene files (see docs/scene-files.md): the parsed JSON document; the readers for the
// values nodes and keyframes are made of are engine/json_reading.h's. Shared by scene_file.cpp
// and timeline.cpp; game code uses SceneFile and Timeline instead.
#include <string>

#include "engine/json_reading.h"

namespace engine {

enum class SceneDocumentError { None, Missing, Malformed };

// The top-level object of the scene file `name`. On failure returns null and says why in
// `error`: Missing (not among the assets; nothing logged) or Malformed (a line is logged, with
// the JSON error's line and text for a parse error).
// Parsed documents are kept (up to 64 KB of their text) and shared while the file reads the
// same; callers must not change them. Main thread.
JsonDocument readSceneDocument(const std::string& name, SceneDocumentError& error);

}  // namespace engine
