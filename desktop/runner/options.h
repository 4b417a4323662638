#pragma once
// The runner's command line.
#include <memory>
#include <optional>
#include <string>

namespace runner {

struct ReplayScript;

struct Options {
  bool headless = false;
  double seconds = -1;  // < 0: until the game ends (or the autoplay is done)
  std::string dataDir;
  long seed = 1;
  bool trace = false;
  bool verbose = false;  // detail log lines too (promotion failures); --trace implies it
  std::string screenshotDir;
  double screenshotEvery = 1;
  std::string promotionUrl;
  std::string autoplay;  // "" none, "all", or "1,2,5"
  std::string contactSheet;
  bool renderEveryFrame = false;  // draw each frame even when nothing asks for it
  bool frameStats = false;        // print frame times and peak memory at the end
  int renderThreads = 0;          // threads drawing a frame, 1..4; 0: as many as the cores
  bool help = false;
  std::string record;  // --record FILE
  std::string replay;  // --replay FILE; main() loads it into replayScript
  std::shared_ptr<const ReplayScript> replayScript;
  long monkey = -1;  // --monkey N: N random inputs (headless)
  bool grownUpCheck = true;  // in a window, a grown-up check before any link out of the game
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace runner
