#include "engine/settings.h"

#include <pthread.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/files.h"
#include "engine/json_reading.h"
#include "engine/log.h"

namespace engine {

namespace {
json_t* object(void* values) { return static_cast<json_t*>(values); }
bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}
}  // namespace

#if defined(TOVARIN_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

// The writer: one thread, started at the first write, that writes the newest version handed to
// it. It spends its time in fsync, not on the CPU, so it runs at normal priority.
struct SettingsStore::Writer {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::thread thread;
  bool started = false;
  bool stopping = false;
  bool busy = false;
  // The newest version not yet written: handed, or kept after a failed write for a retry.
  bool holding = false;
  bool retry = false;  // a failed version waits to be tried again
  std::string path, text;
  // The outcome of the last write the main thread has not looked at yet: 1 written, -1 failed.
  int outcome = 0;

  // Writes `text` to `path` (whole or not at all).
  static bool write(const std::string& path, const std::string& text) { return writeFileAtomically(path, text); }

  void start(std::unique_lock<std::mutex>&) {
    if (started) return;
    started = true;
    thread = std::thread([this] { run(); });
  }

  void hand(const std::string& where, std::string content) {
    std::unique_lock<std::mutex> lock(mutex);
    start(lock);
    path = where;
    text = std::move(content);
    holding = true;
    retry = false;
    wake.notify_one();
  }

  void kickRetry() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!holding || !retry || busy || !started) return;
    retry = false;
    wake.notify_one();
  }

  bool holds() {
    std::lock_guard<std::mutex> lock(mutex);
    return holding || busy;
  }

  // Waits until nothing handed is left unwritten; true when the last write succeeded.
  bool waitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!started) return !holding;
    if (holding && retry) {
      retry = false;
      wake.notify_one();
    }
    idle.wait(lock, [this] { return !busy && (!holding || retry); });
    return !holding;
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || (holding && !retry); });
      if (!holding || retry) return;  // stopping with nothing to write
      const std::string where = path, content = std::move(text);
      holding = false;
      busy = true;
      lock.unlock();
      const bool ok = write(where, content);
      lock.lock();
      busy = false;
      outcome = ok ? 1 : -1;
      if (!ok) {
        if (!holding) {  // nothing newer came meanwhile: keep this one for the next try
          path = where;
          text = content;
          holding = true;
          retry = true;
        }
      }
      if (!holding || retry) idle.notify_all();
    }
  }

  // Writes what is left, then ends the thread (the end of the process).
  void stop() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!started) return;
    retry = false;
    stopping = true;
    wake.notify_one();
    lock.unlock();
    thread.join();
    started = false;
  }
};

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

SettingsStore::SettingsStore() : values_(json_object()), writer_(new Writer()) {
#if !defined(__EMSCRIPTEN__)
  // A forked child has no writer thread, and the parent's lock may be held in its copy: it
  // starts a writer of its own (the parent's is left as it is, never touched).
  pthread_atfork(nullptr, nullptr, [] { instance().writer_ = new Writer(); });
#endif
}

SettingsStore::~SettingsStore() {
  flush();
  writer_->stop();
  delete writer_;
  json_decref(object(values_));
}

void SettingsStore::open(const std::string& folder) {
  flushAndWait();  // changes made under the old path are written there before it is forgotten
  json_decref(object(values_));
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
  JsonParseError error;
  JsonDocument loaded = parseJson(*text, JSON_ALLOW_NUL, error);
  if (!loaded) {
    logFormat("settings: %s is unreadable (line %d: %s); starting from defaults", path_.c_str(), error.line,
              error.text.c_str());
    return;
  }
  if (!json_is_object(loaded.get())) {
    logFormat("settings: %s does not hold a JSON object; starting from defaults", path_.c_str());
    return;
  }
  json_decref(object(values_));
  values_ = loaded.release();
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  bool value = fallback;
  readBool(json_object_get(object(values_), key.c_str()), value);
  return value;
}

int64_t SettingsStore::getInteger(const std::string& key, int64_t fallback) const {
  int64_t value = fallback;
  readInteger(json_object_get(object(values_), key.c_str()), value);
  return value;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  std::string value = fallback;
  readText(json_object_get(object(values_), key.c_str()), value);
  return value;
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

void SettingsStore::takeOutcome() {
  int outcome = 0;
  {
    std::lock_guard<std::mutex> lock(writer_->mutex);
    std::swap(outcome, writer_->outcome);
  }
  // One line per run of failures, not one per try.
  if (outcome < 0 && !failing_) {
    logFormat("settings: could not write %s; will try again", path_.c_str());
    failing_ = true;
  } else if (outcome > 0 && failing_) {
    logFormat("settings: %s written again", path_.c_str());
    failing_ = false;
  }
}

bool SettingsStore::dirty() const { return dirty_ || writer_->holds(); }

bool SettingsStore::flush() {
  takeOutcome();
  if (!dirty_ || path_.empty()) {
    writer_->kickRetry();
    return !failing_;
  }
  char* text = json_dumps(object(values_), JSON_INDENT(1) | JSON_SORT_KEYS);
  if (!text) return false;
  std::string content = std::string(text) + "\n";
  free(text);
  dirty_ = false;
  ++writes_;
  if (kWriterThread) {
    writer_->hand(path_, std::move(content));
  } else {
    // No threads (the browser): the data folder is in memory there, and a write is quick.
    const bool ok = Writer::write(path_, content);
    dirty_ = !ok;  // tried again at the next flush
    std::lock_guard<std::mutex> lock(writer_->mutex);
    writer_->outcome = ok ? 1 : -1;
  }
  if (!kWriterThread) takeOutcome();
  return !failing_;
}

bool SettingsStore::flushAndWait() {
  flush();
  const bool written = kWriterThread ? writer_->waitIdle() : !dirty_;
  takeOutcome();
  return written && !dirty_;
}

void SettingsStore::clear() {
  writer_->waitIdle();  // a write still under way belongs to what is forgotten
  {
    std::lock_guard<std::mutex> lock(writer_->mutex);
    if (writer_->retry) writer_->holding = writer_->retry = false;
    writer_->outcome = 0;
  }
  json_decref(object(values_));
  values_ = json_object();
  dirty_ = false;
  failing_ = false;
  path_.clear();
  writes_ = 0;
}

}  // namespace engine
