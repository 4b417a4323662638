/*
 * Turns JSON manifests into checked entries ready for drawing. A file is loaded whole, parsed as
 * one document, and each list element is converted on its own. How much is lost depends on the
 * mistake: broken JSON or a missing list drops the manifest, a bad "file" or "size" drops the
 * entry, and a bad optional field is logged and replaced by its default. The field readers share
 * one convention: an absent value is silently empty, a wrong one is empty and logged. JSON values
 * are borrowed from the document root, and the entries copy what they keep, so they outlive it.
 */
#include "tools/artgen/manifest.h"

#include <jansson.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "tools/artgen/pictures.h"

namespace artgen {
namespace {

using Json = std::unique_ptr<json_t, decltype(&json_decref)>;

// Holds references only, so the source, the file name and the log must outlive it; it is meant for
// use while one entry is being read.
struct Context {
  const std::string& source;
  const std::string& file;
  const LogLine& log;
  void warn(const std::string& field, const std::string& problem) const {
    log(source + ": \"" + file + "\": " + field + ": " + problem);
  }
};

// Both limits are allowed values. An out-of-range number is dropped rather than clamped: 1.2 for a
// 0..1 field gives the default, not 1.
std::optional<double> readNumber(json_t* value, const char* field, double low, double high, const Context& context) {
  if (!value) return std::nullopt;
  if (!json_is_number(value)) {
    context.warn(field, "not a number, using the default");
    return std::nullopt;
  }
  const double number = json_number_value(value);
  // The finite test is needed besides the limits because a NaN compares false against both.
  if (!std::isfinite(number) || number < low || number > high) {
    std::ostringstream range;
    range << "out of range " << low << ".." << high << ", using the default";
    context.warn(field, range.str());
    return std::nullopt;
  }
  return number;
}

std::optional<std::string> readText(json_t* value, const char* field, const Context& context) {
  if (!value) return std::nullopt;
  if (!json_is_string(value)) {
    context.warn(field, "not a string, ignored");
    return std::nullopt;
  }
  return std::string(json_string_value(value), json_string_length(value));
}

// Empty means either absent or unusable, and the caller treats the two alike; the log tells them
// apart.
std::optional<Color> readColor(json_t* value, const char* field, const Context& context) {
  auto text = readText(value, field, context);
  if (!text) return std::nullopt;
  auto color = parseColor(*text);
  if (!color) context.warn(field, "unknown colour \"" + *text + "\", using the default");
  return color;
}

std::optional<bool> readFlag(json_t* value, const char* field, const Context& context) {
  if (!value) return std::nullopt;
  if (!json_is_boolean(value)) {
    context.warn(field, "not true or false, using the default");
    return std::nullopt;
  }
  return json_is_true(value);
}

// Gives degrees, turning from right through down, so clockwise on a picture whose y grows
// downwards. Numbers are passed on as written, without wrapping: 450 stays 450.
std::optional<double> readDirection(json_t* value, const Context& context) {
  if (!value) return std::nullopt;
  if (json_is_number(value)) return readNumber(value, "direction", -3600, 3600, context);
  static const std::pair<const char*, double> kNames[] = {
      {"right", 0},      {"down", 90},       {"left", 180},     {"up", 270},
      {"down-right", 45}, {"down-left", 135}, {"up-left", 225}, {"up-right", 315},
  };
  // Names must match exactly, lower case and hyphen included; a value that is neither number nor
  // string is logged by readText.
  if (auto text = readText(value, "direction", context)) {
    for (const auto& [name, degrees] : kNames)
      if (*text == name) return degrees;
    context.warn("direction", "unknown direction \"" + *text + "\", using the default");
  }
  return std::nullopt;
}

// One name or a list of names of the picture set; a bad one logs and is left out.
std::vector<std::string> readPictureNames(json_t* value, const Context& context) {
  std::vector<std::string> names;
  if (!value) return names;
  std::vector<json_t*> items;
  if (json_is_array(value)) {
    for (std::size_t i = 0; i < json_array_size(value); ++i) items.push_back(json_array_get(value, i));
  } else {
    // A lone value is treated as a list of one, so both forms go through the same checks.
    items.push_back(value);
  }
  for (json_t* item : items) {
    const std::optional<std::string> name = readText(item, "emoji", context);
    if (!name) continue;
    // The limit counts accepted names, so rejected ones take no place. Repeated names are kept,
    // and order is preserved.
    if (isPictureName(*name) && names.size() < 8) names.push_back(*name);
    else context.warn("emoji", "\"" + *name + "\" is not a picture name (or more than 8), left out");
  }
  return names;
}

// Only "file" and "size" are required. They are checked first, because without them there is
// nothing to draw or name in later warnings.
std::optional<Entry> readEntry(json_t* object, std::size_t index, const std::string& source, const LogLine& log) {
  // Entries are numbered from 1 in messages.
  const std::string where = source + ": entry " + std::to_string(index + 1);
  if (!json_is_object(object)) {
    log(where + ": not an object, skipped");
    return std::nullopt;
  }
  Entry entry;
  entry.source = source;
  json_t* file = json_object_get(object, "file");
  if (!json_is_string(file) || !isSafeImagePath(json_string_value(file))) {
    log(where + ": \"file\" must be a relative path ending in .png without \"..\", skipped");
    return std::nullopt;
  }
  entry.file = json_string_value(file);
  json_t* size = json_object_get(object, "size");
  // Fetching before the checks works because jansson returns NULL for a missing or non-array
  // value, and its type tests are false for NULL.
  json_t* width = json_array_get(size, 0);
  json_t* height = json_array_get(size, 1);
  // The range is checked on jansson's wide integers, before the narrowing to int below. A size
  // written as 64.0 is a real number to jansson and is refused.
  if (!json_is_array(size) || json_array_size(size) != 2 || !json_is_integer(width) || !json_is_integer(height) ||
      json_integer_value(width) < 1 || json_integer_value(height) < 1 || json_integer_value(width) > kLargestSide ||
      json_integer_value(height) > kLargestSide) {
    log(where + " (\"" + entry.file + "\"): \"size\" must be [width, height] in whole pixels 1.." +
        std::to_string(kLargestSide) + ", skipped");
    return std::nullopt;
  }
  entry.width = int(json_integer_value(width));
  entry.height = int(json_integer_value(height));

  // Refers to `entry.file`, so it can only be built once that is set, and the name must not change
  // afterwards.
  const Context context{source, entry.file, log};
  const double largest = kLargestSide;
  // Fields with value_or get their default here; the others stay empty when absent or bad, so
  // later code can tell "not given" from a real value such as 0.
  entry.shape = readText(json_object_get(object, "shape"), "shape", context).value_or("");
  entry.color = readColor(json_object_get(object, "color"), "color", context);
  entry.color2 = readColor(json_object_get(object, "color2"), "color2", context);
  entry.outline = readColor(json_object_get(object, "outline"), "outline", context);
  entry.labelColor = readColor(json_object_get(object, "labelColor"), "labelColor", context);
  entry.skin = readColor(json_object_get(object, "skin"), "skin", context);
  entry.label = readText(json_object_get(object, "label"), "label", context).value_or("");
  entry.labelScale = readNumber(json_object_get(object, "labelScale"), "labelScale", 0.05, 10, context).value_or(1);
  entry.radius = readNumber(json_object_get(object, "radius"), "radius", 0, largest, context);
  entry.outlineWidth = readNumber(json_object_get(object, "outlineWidth"), "outlineWidth", 0, largest, context);
  entry.border = readNumber(json_object_get(object, "border"), "border", 0, largest, context);
  entry.fill = readNumber(json_object_get(object, "fill"), "fill", 0, 1, context);
  entry.alpha = readNumber(json_object_get(object, "alpha"), "alpha", 0, 1, context).value_or(1);
  entry.direction = readDirection(json_object_get(object, "direction"), context);
  entry.shadow = readFlag(json_object_get(object, "shadow"), "shadow", context);
  entry.gloss = readFlag(json_object_get(object, "gloss"), "gloss", context);
  entry.background = readText(json_object_get(object, "background"), "background", context).value_or("");
  entry.corners = readText(json_object_get(object, "corners"), "corners", context).value_or("");
  entry.picture = readText(json_object_get(object, "picture"), "picture", context).value_or("");
  entry.pictureColor = readColor(json_object_get(object, "pictureColor"), "pictureColor", context);
  entry.emoji = readPictureNames(json_object_get(object, "emoji"), context);
  // Fractions are accepted and cut off, so 7.9 dots become 7. The limits are applied before the
  // conversion, which keeps it within int.
  entry.dots = int(readNumber(json_object_get(object, "dots"), "dots", 0, 500, context).value_or(0));
  entry.copies = int(readNumber(json_object_get(object, "copies"), "copies", 1, 16, context).value_or(1));
  entry.gap = readNumber(json_object_get(object, "gap"), "gap", 0, largest, context).value_or(0);

  // Must list every key read above, or a valid field would be reported as unknown. "note" is
  // accepted but not read, which leaves room for remarks in a manifest.
  static const std::set<std::string> kKnown = {
      "file",   "size",   "shape", "color", "color2", "outline", "labelColor", "skin",    "label",
      "labelScale", "radius", "outlineWidth", "border", "fill", "alpha", "direction", "shadow", "gloss",
      "background", "corners", "dots", "copies", "gap", "picture", "pictureColor", "emoji", "note"};
  const char* key;
  json_t* value;
  json_object_foreach(object, key, value) {
    if (!kKnown.count(key)) context.warn(std::string("\"") + key + "\"", "unknown field, ignored");
  }
  return entry;
}

}  // namespace

// Decides on the text alone, without looking at the disk. Entries pass through here before their
// path is joined to the output folder.
bool isSafeImagePath(const std::string& file) {
  // Five characters is the shortest name with something before the extension, as in "a.png". The
  // extension must be lower case.
  if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0) return false;
  if (file.front() == '/' || file.find('\\') != std::string::npos || file.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // Checks each part between slashes. "a//b.png" gives "a" and then an empty part, and is refused.
  // After the last part `start` is size + 1, which ends the loop.
  while (start <= file.size()) {
    std::size_t end = file.find('/', start);
    if (end == std::string::npos) end = file.size();
    const std::string part = file.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<Entry>> parseManifest(const std::string& text, const std::string& source, const LogLine& log) {
  json_error_t error;
  // Takes the length explicitly, so the text needs no terminator. With no flags set, a key
  // repeated within an object keeps its last value. The smart pointer releases the document on
  // every return.
  Json root(json_loadb(text.data(), text.size(), 0, &error), &json_decref);
  if (!root) {
    log(source + ": line " + std::to_string(error.line) + " column " + std::to_string(error.column) + ": " +
        error.text + "; skipping this manifest");
    return std::nullopt;
  }
  // A bare list, or an object whose "images" holds the list.
  json_t* list = json_is_object(root.get()) ? json_object_get(root.get(), "images") : root.get();
  // Also catches an object without "images", where the lookup gives NULL.
  if (!json_is_array(list)) {
    log(source + ": expected a list of images (or {\"images\": [...]}); skipping this manifest");
    return std::nullopt;
  }
  // An empty list, or one whose entries were all skipped, returns an empty vector, which callers
  // must not confuse with the empty optional of a rejected manifest.
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < json_array_size(list); ++i)
    if (auto entry = readEntry(json_array_get(list, i), i, source, log)) entries.push_back(std::move(*entry));
  return entries;
}

// The path doubles as the source name in all messages about this manifest.
std::optional<std::vector<Entry>> readManifest(const std::string& path, const LogLine& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log(path + ": cannot be read; skipping this manifest");
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which then fails as invalid JSON and is logged there.
  text << in.rdbuf();
  return parseManifest(text.str(), path, log);
}

}  // namespace artgen
