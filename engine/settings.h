#pragma once
// The key-value settings store: bool, integer and string values, kept in the writable folder
// as "settings.json".
//
// Writes go to memory at once and reach the disk behind: at the end of the frame in which they
// were made (also while the frame loop is stopped), when the frame loop stops (background),
// at open() of another folder, and at flush(). A file is never left half written (a temporary
// file is written, then renamed over the old one); a failed write is tried again every frame.
// A missing file (a first run) reads as empty; an unreadable, truncated or corrupt one too,
// with one log line.
#include <cstdint>
#include <string>

namespace engine {

class SettingsStore {
 public:
  static SettingsStore& instance();

  // Writes pending changes to the current file, then loads the store from
  // `folder`/settings.json in place of whatever is in memory.
  void open(const std::string& folder);
  const std::string& path() const { return path_; }

  bool getBool(const std::string& key, bool fallback = false) const;
  int64_t getInteger(const std::string& key, int64_t fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setBool(const std::string& key, bool value);
  void setInteger(const std::string& key, int64_t value);
  void setString(const std::string& key, const std::string& value);
  bool has(const std::string& key) const;

  // Writes pending changes to disk now; true on success or when nothing was pending.
  bool flush();
  bool dirty() const { return dirty_; }
  // Number of times the file was written (tests check the write-behind).
  int writeCount() const { return writes_; }
  // Forgets everything in memory without touching the disk (tests).
  void clear();

 private:
  SettingsStore();
  ~SettingsStore();
  void* values_;  // a jansson object, kept opaque here
  std::string path_;
  bool dirty_ = false;
  bool failing_ = false;  // the last write failed (logged once until one succeeds)
  int writes_ = 0;
};

}  // namespace engine
