#include "engine/scene_document.h"

#include <algorithm>
#include <cmath>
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
  json_error_t parseError;
  JsonDocument document(json_loadb(text->data(), text->size(), 0, &parseError));
  if (!document) {
    logFormat("scene file %s: malformed JSON at line %d, column %d: %s", name.c_str(), parseError.line,
              parseError.column, parseError.text);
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
    if (number < -1000000000 || number > 1000000000) return false;
    out = static_cast<int>(number);
    return true;
  }
  if (json_is_real(value)) {
    const double number = json_real_value(value);
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9) return false;
    out = static_cast<int>(number);
    return true;
  }
  return false;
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
  out = static_cast<uint8_t>(std::lround(std::clamp(number, 0.0f, 255.0f)));
  return true;
}

}  // namespace engine
