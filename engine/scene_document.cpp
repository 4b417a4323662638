#include "engine/scene_document.h"

#include <algorithm>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {
// Hand-written scene files are a few kilobytes; anything this large is not one.
constexpr std::size_t kSceneFileLimit = 16u << 20;
// Parsed documents kept, by the size of their text: a scene's file is read for its nodes and
// again for its timeline, and menus that come back often (the exit panel) are read each time.
constexpr std::size_t kKeptTextBytes = 64u << 10;

// A document is shared only with a read of the same file giving the same text: reading a few
// kilobytes costs little beside parsing them, and a rewritten file is never taken for the old.
struct KeptDocument {
  std::string path, text;
  JsonDocument document;  // never changed once parsed: the loaders only read it
};
// Most recently used last. Scene files are loaded on the main thread.
std::vector<KeptDocument>& keptDocuments() {
  static std::vector<KeptDocument> kept;
  return kept;
}

JsonDocument shared(const JsonDocument& document) { return JsonDocument(json_incref(document.get())); }

void keep(const std::string& path, std::string text, const JsonDocument& document) {
  auto& kept = keptDocuments();
  std::erase_if(kept, [&](const KeptDocument& d) { return d.path == path; });
  if (text.size() > kKeptTextBytes) return;
  kept.push_back({path, std::move(text), shared(document)});
  std::size_t bytes = 0;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    bytes += it->text.size();
    if (bytes > kKeptTextBytes) {
      kept.erase(kept.begin(), it.base());
      break;
    }
  }
}

}  // namespace

JsonDocument readSceneDocument(const std::string& name, SceneDocumentError& error) {
  error = SceneDocumentError::None;
  const std::string path = Files::instance().fullPath(name);
  if (path.empty()) {
    error = SceneDocumentError::Missing;
    return nullptr;
  }
  auto text = readFile(path, kSceneFileLimit);
  if (!text) {
    logLine("scene file " + name + ": unreadable or larger than 16 MB");
    error = SceneDocumentError::Malformed;
    return nullptr;
  }
  auto& kept = keptDocuments();
  for (auto it = kept.begin(); it != kept.end(); ++it)
    if (it->path == path && it->text == *text) {
      std::rotate(it, it + 1, kept.end());
      return shared(kept.back().document);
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
  keep(path, std::move(*text), document);
  return document;
}

}  // namespace engine
