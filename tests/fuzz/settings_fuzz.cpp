// The settings file from hostile bytes: load it, set values, flush, reload. The file on disk is
// always a JSON object afterwards and the values set read back.
#include <jansson.h>

#include <cstdint>

#include "engine/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string& folder = fuzz::scratchFolder();
  auto& store = engine::SettingsStore::instance();
  store.clear();
  fuzz::writeFile(folder, "settings.json", fuzz::text(data, size));
  store.open(folder);
  // Whatever the file held, the game reads its keys with fallbacks.
  (void)store.getBool("soundState", true);
  (void)store.getInteger("adData", 0);
  (void)store.getString("privacy", "");
  // A value taken from the input (cut to valid ASCII), as a key and as text.
  std::string key = "fuzz";
  for (std::size_t i = 0; i < size && i < 16; ++i)
    if (data[i] >= 'a' && data[i] <= 'z') key += static_cast<char>(data[i]);
  store.setBool("soundState", size % 2 == 0);
  store.setInteger("adData", static_cast<int64_t>(size) - 7);
  store.setString(key, key + "!");
  fuzz::check(store.flushAndWait(), "the settings flush");

  json_error_t error;
  // "\u0000" in a string is JSON; jansson reads it only when asked to.
  json_t* onDisk = json_load_file((folder + "/settings.json").c_str(), JSON_ALLOW_NUL, &error);
  fuzz::check(onDisk && json_is_object(onDisk), "the settings file on disk is a JSON object");
  json_decref(onDisk);

  store.clear();
  store.open(folder);
  fuzz::check(store.getBool("soundState", size % 2 != 0) == (size % 2 == 0), "a set bool reads back after a reload");
  fuzz::check(store.getInteger("adData", 12345) == static_cast<int64_t>(size) - 7, "a set integer reads back");
  fuzz::check(store.getString(key) == key + "!", "a set string reads back");
  store.clear();
  return 0;
}
