#pragma once
// The key-value settings store: bool, integer and string values, kept in the writable folder
// as "settings.json".
//
// Writes go to memory at once and reach the disk behind: flush() (at the end of the frame in
// which they were made, also while the frame loop is stopped, and when the frame loop stops)
// hands the whole store to a writer thread, so no frame waits on the disk. The writer takes the
// newest version handed to it (versions handed while it writes coalesce), in order, each through
// a temporary file, fsync and a rename: the file on disk is always one whole version, also when
// the game is killed. A failed write is tried again at the next flush(). open() of another
// folder and the end of the process write what is pending first. A missing file (a first run)
// reads as empty; an unreadable, truncated or corrupt one too, with one log line.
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

  // Hands pending changes to the writer; false when the last write known to have ended failed
  // (they are handed again at the next flush()).
  bool flush();
  // Flushes, then waits until the writer has written everything handed to it; true when the
  // file on disk holds the store's last version. Main thread; for the host's end and tests.
  bool flushAndWait();
  // True while changes are not known to be on disk (not yet handed, being written, or failed).
  bool dirty() const;
  // Versions handed to the writer (tests check the write-behind).
  int writeCount() const { return writes_; }
  // Forgets everything in memory without touching the disk (tests).
  void clear();

 private:
  SettingsStore();
  ~SettingsStore();
  // Logs what the writer reported: a failure once until a write succeeds again.
  void takeOutcome();
  void* values_;  // a jansson object, kept opaque here
  std::string path_;
  bool dirty_ = false;
  bool failing_ = false;  // the last write failed (logged once until one succeeds)
  int writes_ = 0;
  struct Writer;  // the writer thread and what it is handed; in the .cpp
  Writer* writer_;  // a forked child's replaces its parent's copy (left, not freed)
};

}  // namespace engine
