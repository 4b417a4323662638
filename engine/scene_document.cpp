#include "engine/scene_document.h"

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
  JsonParseError parseError;
  JsonDocument document = parseJson(*text, 0, parseError);
  if (!document) {
    logFormat("scene file %s: malformed JSON at line %d, column %d: %s", name.c_str(), parseError.line,
              parseError.column, parseError.text.c_str());
    error = SceneDocumentError::Malformed;
    return nullptr;
  }
  if (!json_is_object(document.get())) {
    logLine("scene file " + name + ": the top level must be an object");
    error = SceneDocumentError::Malformed;
    return nullptr;
  }
  return document;
}

}  // namespace engine
