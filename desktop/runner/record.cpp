/*
 * Holds the replay format in both directions: formatReplay turns a ReplayScript into lines of
 * text, parseReplay reads them back strictly, and loadReplay and writeReplay do the same with
 * files. A Recorder fills a script while the game runs, by watching the host's inputs, and
 * finish() stamps the end and writes it. The settings helpers carry the game's settings file in
 * and out of the data folder, so that it can travel in the header.
 */
#include "record.h"

#include <jansson.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace runner {

namespace {

using Kind = host::Input::Kind;

// One row links an input kind to its word in the file, for writing and for reading alike. Changing
// a name makes files that use the old one unreadable.
struct KindName {
  Kind kind;
  const char* name;
  int numbers;  // how many numbers follow the name
};
const KindName kKinds[] = {
    {Kind::Down, "down", 2},           {Kind::Move, "move", 2},
    {Kind::Up, "up", 2},               {Kind::Cancel, "cancel", 2},
    {Kind::BackDown, "back-down", 0},  {Kind::BackUp, "back-up", 0},
    {Kind::Background, "background", 0}, {Kind::Foreground, "foreground", 0},
    {Kind::WindowSize, "window", 2},   {Kind::CloseAd, "close-ad", 0},
    {Kind::Relaunch, "relaunch", 0},
};

const KindName* byKind(Kind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}
const KindName* byName(const std::string& name) {
  for (const auto& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

// Shortest text that reads back as the same float.
std::string number(float value) {
  char text[32];
  // Nine significant digits are enough for a 32-bit float to come back unchanged: 0.1f is written
  // as 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

// As a JSON string, text of many lines fits on one, since its newlines are escaped. Returns an
// empty text when Jansson refuses the input, such as invalid UTF-8; an empty input still gives two
// quote marks.
std::string quoted(const std::string& text) {
  json_t* string = json_stringn(text.data(), text.size());
  if (!string) return "";
  // Without this flag Jansson writes only arrays and objects at the top level. The caller owns the
  // result, hence the free below.
  char* dumped = json_dumps(string, JSON_ENCODE_ANY);
  json_decref(string);
  std::string out = dumped ? dumped : "";
  std::free(dumped);
  return out;
}

bool unquoted(const std::string& text, std::string& out) {
  json_error_t error;
  json_t* value = json_loads(text.c_str(), JSON_DECODE_ANY, &error);
  const bool ok = value && json_is_string(value);
  if (ok) out.assign(json_string_value(value), json_string_length(value));
  // Jansson accepts null here, so a failed load needs no branch of its own.
  json_decref(value);
  return ok;
}

bool readLong(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  // strtol reports overflow only through errno, which it does not reset on success, so it is
  // cleared first.
  errno = 0;
  out = std::strtol(word.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

bool readFloat(const std::string& word, float& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  // Comparing the value with itself rejects NaN, and the limits reject infinities.
  return end && *end == '\0' && out == out && out > -1e7f && out < 1e7f;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

}  // namespace

// The header lines come before the inputs because parseReplay refuses them afterwards. A touch at
// frame 120 becomes "120 down 480 320".
std::string formatReplay(const ReplayScript& script) {
  std::string out = "tovarin-replay " + std::to_string(kReplayVersion) + "\n";
  out += "seed " + std::to_string(script.seed) + "\n";
  if (!script.promotionUrl.empty()) out += "promotion-url " + script.promotionUrl + "\n";
  out += "window " + std::to_string(script.windowWidth) + " " + std::to_string(script.windowHeight) + "\n";
  out += std::string("java-side ") + (script.javaSideAnswers ? "answers" : "records") + "\n";
  if (script.settings) {
    // Settings that cannot be quoted are left out, and the rest of the replay is still written.
    const std::string text = quoted(*script.settings);
    if (!text.empty()) out += "settings " + text + "\n";
  }
  for (const host::Input& input : script.inputs) {
    const KindName* k = byKind(input.kind);
    if (!k) continue;
    out += std::to_string(input.frame) + " " + k->name;
    if (input.kind == Kind::WindowSize) out += " " + std::to_string(input.width) + " " + std::to_string(input.height);
    else if (k->numbers == 2) out += " " + number(input.at.x) + " " + number(input.at.y);
    out += "\n";
  }
  out += std::to_string(script.endFrame) + " end " + std::to_string(script.endStatus) + "\n";
  return out;
}

// Reads a version line, header lines, inputs and one end line, in that order. The first problem
// ends the parse, with its line number in `error`.
std::optional<ReplayScript> parseReplay(const std::string& text, std::string& error) {
  ReplayScript script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool versioned = false, ended = false;
  long lastFrame = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // Accepts files with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (ended) return fail("nothing may follow the end line");
    if (!versioned) {
      long version = 0;
      if (w.size() != 2 || w[0] != "tovarin-replay" || !readLong(w[1], version))
        return fail("not a replay file (it must start with \"tovarin-replay " + std::to_string(kReplayVersion) + "\")");
      if (version != kReplayVersion)
        return fail("replay format version " + w[1] + " is not known (this build reads version " +
                    std::to_string(kReplayVersion) + ")");
      versioned = true;
      continue;
    }
    long frame = 0;
    // A number in front marks an input or the end line; other words are headers.
    if (readLong(w[0], frame)) {
      // Equal frames are fine, and such inputs keep their order. As lastFrame starts at 0, this
      // also refuses negative frames.
      if (frame < lastFrame) return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
      if (frame > 100000000) return fail("frame " + w[0] + " is too far away");
      lastFrame = frame;
      if (w.size() < 2) return fail("an input needs a name after its frame");
      // Handled before the lookup, because "end" is not in the table of kinds.
      if (w[1] == "end") {
        long status = 0;
        if (w.size() != 3 || !readLong(w[2], status) || status < 0 || status > 255)
          return fail("the end line is \"<frame> end <status 0..255>\"");
        script.endFrame = frame;
        script.endStatus = static_cast<int>(status);
        ended = true;
        continue;
      }
      const KindName* k = byName(w[1]);
      if (!k) return fail("unknown input '" + w[1] + "'");
      // Frame and name make two words, so "down" needs four in all and "relaunch" exactly two.
      if (static_cast<int>(w.size()) != 2 + k->numbers)
        return fail(std::string("'") + k->name + "' takes " + std::to_string(k->numbers) + " numbers");
      host::Input input(k->kind);
      input.frame = frame;
      if (k->kind == Kind::WindowSize) {
        long width = 0, height = 0;
        if (!readLong(w[2], width) || !readLong(w[3], height) || width < 1 || height < 1 || width > 16384 ||
            height > 16384)
          return fail("a window size is two whole numbers from 1 to 16384");
        input.width = static_cast<int>(width);
        input.height = static_cast<int>(height);
      } else if (k->numbers == 2) {
        if (!readFloat(w[2], input.at.x) || !readFloat(w[3], input.at.y))
          return fail("'" + w[2] + " " + w[3] + "' is not a point");
      }
      script.inputs.push_back(input);
      continue;
    }
    if (!script.inputs.empty()) return fail("'" + w[0] + "' is neither an input nor allowed after the first input");
    // A header with a bad value does not `continue`; it falls through to the error at the bottom.
    if (w[0] == "seed" && w.size() == 2 && readLong(w[1], script.seed)) continue;
    if (w[0] == "promotion-url" && w.size() == 2) {
      script.promotionUrl = w[1];
      continue;
    }
    if (w[0] == "window" && w.size() == 3) {
      long width = 0, height = 0;
      if (readLong(w[1], width) && readLong(w[2], height) && width >= 1 && height >= 1 && width <= 16384 &&
          height <= 16384) {
        script.windowWidth = static_cast<int>(width);
        script.windowHeight = static_cast<int>(height);
        continue;
      }
    }
    if (w[0] == "java-side" && w.size() == 2 && (w[1] == "answers" || w[1] == "records")) {
      script.javaSideAnswers = w[1] == "answers";
      continue;
    }
    if (w[0] == "settings") {
      std::string settings;
      // Taken from the raw line, not from the split words, because spaces inside the JSON string
      // must survive. The 8 is the length of "settings".
      if (unquoted(line.substr(line.find("settings") + 8), settings)) {
        script.settings = settings;
        continue;
      }
      return fail("the settings are one JSON string");
    }
    return fail("'" + line.substr(0, 60) + "' is not a header line (seed, promotion-url, window, java-side, settings)");
  }
  if (!versioned) return fail("the file is empty");
  // The end line proves that the file is whole; a file cut off between two inputs would otherwise
  // pass as a shorter run.
  if (!ended) return fail("the file ends without its end line (\"<frame> end <status>\"); was it cut short?");
  return script;
}

std::optional<ReplayScript> loadReplay(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto script = parseReplay(text.str(), error);
  if (!script) error = path + ": " + error;
  return script;
}

bool writeReplay(const std::string& path, const ReplayScript& script) {
  // Written beside the target and then renamed, so a failed write leaves an older file at `path`
  // untouched.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << formatReplay(script);
    // Closed before the test, so an error in flushing the last bytes is noticed too.
    out.close();
    if (!out) {
      engine::logFormat("replay: %s cannot be written", path.c_str());
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    engine::logFormat("replay: %s cannot be written", path.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Nothing means the file could not be opened, which is different from an empty file.
std::optional<std::string> settingsFileText(const std::string& dataDir) {
  std::ifstream in(dataDir + "/settings.json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The folder must already exist, since opening the stream does not create
// it.
bool writeSettingsFile(const std::string& dataDir, const std::string& text) {
  std::ofstream out(dataDir + "/settings.json", std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Only the header's settings are kept; inputs it carries are dropped. The watcher captures `this`,
// so the Recorder must stay at one address while it lives.
Recorder::Recorder(ReplayScript header) : script_(std::move(header)) {
  script_.inputs.clear();
  host::setInputWatcher([this](const host::Input& input) { script_.inputs.push_back(input); });
}

// Takes the watcher away, so that no later input is pushed into a destroyed script.
Recorder::~Recorder() { host::setInputWatcher({}); }

bool Recorder::finish(const std::string& path, int status) {
  // The count is read at the moment of the call, so finish() must come before the frame count is
  // reset.
  script_.endFrame = host::framesSoFar();
  script_.endStatus = status;
  return writeReplay(path, script_);
}

}  // namespace runner
