#pragma once
// --record FILE: every input the game receives, with the frame it lands on and what shaped the
// run (seed, promotion server, window size, the Java side's stand-in, the settings at start),
// as a small versioned text file that --replay feeds back. The format is in docs/replay.md.
#include <optional>
#include <string>
#include <vector>

#include "harness/inputs.h"

namespace runner {

constexpr int kReplayVersion = 1;

struct ReplayScript {
  long seed = 1;
  std::string promotionUrl;  // "" the game's default
  int windowWidth = 960, windowHeight = 640;
  bool javaSideAnswers = false;         // the window player's stand-in answered ads and photos
  std::optional<std::string> settings;  // the settings file's text at start; none: no file
  std::vector<host::Input> inputs;
  long endFrame = 0;  // the run stopped after this many frames
  int endStatus = 0;  // with this exit status
};

// The script as the file's text.
std::string formatReplay(const ReplayScript& script);
// Reads a replay file's text; on a fault returns nothing and `error` names the line.
std::optional<ReplayScript> parseReplay(const std::string& text, std::string& error);
// The same from a file (the error names the file and the line).
std::optional<ReplayScript> loadReplay(const std::string& path, std::string& error);
// Writes the file (through a temporary name); false with a log line when it cannot.
bool writeReplay(const std::string& path, const ReplayScript& script);

// The settings file of a data folder as it is now (none when there is no readable file).
std::optional<std::string> settingsFileText(const std::string& dataDir);
// Puts `text` in a data folder as its settings file.
bool writeSettingsFile(const std::string& dataDir, const std::string& text);

// Writes down every input from construction on (host::setInputWatcher) into a script.
class Recorder {
 public:
  explicit Recorder(ReplayScript header);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  const ReplayScript& script() const { return script_; }
  // Ends the script at the current frame with `status` and writes it to `path`.
  bool finish(const std::string& path, int status);

 private:
  ReplayScript script_;
};

}  // namespace runner
