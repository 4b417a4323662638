/*
 * Holds the settings in one jansson object in memory, where getters read directly and setters
 * store through put(). Each stored value raises the dirty flag, and flush() then writes the whole
 * object out and lowers it. The path is set by open(), so values set before it have no file to go
 * to.
 */
#include "engine/settings.h"

#include <jansson.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
json_t* object(void* values) { return static_cast<json_t*>(values); }
bool fileExists(const std::string& path) {
  std::error_code error;
  // Looks at the entry itself without following a link, so a dangling link is not taken for a
  // first run.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}
}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

SettingsStore::SettingsStore() : values_(json_object()) {}

SettingsStore::~SettingsStore() { json_decref(object(values_)); }

void SettingsStore::open(const std::string& folder) {
  flush();  // changes made under the old path are written there before it is forgotten
  json_decref(object(values_));
  // An empty object goes in before anything can fail, so each early return below leaves a usable
  // store without the old folder's values.
  values_ = json_object();
  dirty_ = false;
  failing_ = false;
  makeFolders(folder);
  path_ = folder + "/settings.json";
  if (!fileExists(path_)) return;  // a first run has no file
  auto text = readFile(path_, 4u << 20);
  if (!text) {
    logFormat("settings: %s cannot be read; starting from defaults", path_.c_str());
    return;
  }
  // Strings may hold NUL characters (setString takes any UTF-8); they must read back.
  json_error_t error;
  json_t* loaded = json_loadb(text->data(), text->size(), JSON_ALLOW_NUL, &error);
  if (!loaded) {
    logFormat("settings: %s is unreadable (line %d: %s); starting from defaults", path_.c_str(), error.line,
              error.text);
    return;
  }
  if (!json_is_object(loaded)) {
    logFormat("settings: %s does not hold a JSON object; starting from defaults", path_.c_str());
    json_decref(loaded);
    return;
  }
  // Swapped only after parsing and the type check; the store takes over the reference json_loadb
  // returned.
  json_decref(object(values_));
  values_ = loaded;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  json_t* v = json_object_get(object(values_), key.c_str());
  // An absent key gives null, which the type checks accept, so absence and a wrong type both yield
  // the fallback: a stored integer 1 is not read as true.
  return json_is_boolean(v) ? json_is_true(v) : fallback;
}

int64_t SettingsStore::getInteger(const std::string& key, int64_t fallback) const {
  json_t* v = json_object_get(object(values_), key.c_str());
  return json_is_integer(v) ? json_integer_value(v) : fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  json_t* v = json_object_get(object(values_), key.c_str());
  return json_is_string(v) ? std::string(json_string_value(v), json_string_length(v)) : fallback;
}

// True for a value of any type, so a typed getter may still return its fallback.
bool SettingsStore::has(const std::string& key) const { return json_object_get(object(values_), key.c_str()); }

namespace {
// Stores `value` (owned) under `key`; a key that is not UTF-8 text cannot be saved.
bool put(void* values, const std::string& key, json_t* value) {
  if (!value) {
    logFormat("settings: value of \"%s\" is not UTF-8 text; not stored", key.c_str());
    return false;
  }
  // The call takes over the reference even when it fails, so no release is needed here.
  if (json_object_set_new(object(values), key.c_str(), value) != 0) {
    logFormat("settings: key \"%s\" is not UTF-8 text; not stored", key.c_str());
    return false;
  }
  return true;
}
}  // namespace

void SettingsStore::setBool(const std::string& key, bool value) {
  if (put(values_, key, json_boolean(value))) dirty_ = true;
}

void SettingsStore::setInteger(const std::string& key, int64_t value) {
  if (put(values_, key, json_integer(value))) dirty_ = true;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  if (put(values_, key, json_stringn(value.data(), value.size()))) dirty_ = true;
}

bool SettingsStore::flush() {
  // With no path the changes stay in memory, still dirty, and the call counts as a success.
  if (!dirty_ || path_.empty()) return true;
  char* text = json_dumps(object(values_), JSON_INDENT(1) | JSON_SORT_KEYS);
  if (!text) return false;
  const bool ok = writeFileAtomically(path_, std::string(text) + "\n");
  free(text);
  if (!ok) {
    // Tried again every frame: one line per run of failures, not one per frame.
    if (!failing_) logFormat("settings: could not write %s; will try again", path_.c_str());
    // The dirty flag stays up, which is what makes the next call try again.
    failing_ = true;
    return false;
  }
  if (failing_) logFormat("settings: %s written again", path_.c_str());
  failing_ = false;
  dirty_ = false;
  ++writes_;
  return true;
}

void SettingsStore::clear() {
  // With the path emptied too, later changes reach no file until open() is called.
  json_decref(object(values_));
  values_ = json_object();
  dirty_ = false;
  failing_ = false;
  path_.clear();
  writes_ = 0;
}

}  // namespace engine
