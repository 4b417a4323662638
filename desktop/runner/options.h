#pragma once
// The runner's command line.
#include <optional>
#include <string>

namespace runner {

struct Options {
  bool headless = false;
  double seconds = -1;  // < 0: until the game ends (or the autoplay is done)
  std::string dataDir;
  long seed = 1;
  bool trace = false;
  std::string screenshotDir;
  double screenshotEvery = 1;
  std::string promotionUrl;
  std::string autoplay;  // "" none, "all", or "1,2,5"
  std::string contactSheet;
  bool renderEveryFrame = false;  // draw each frame even when nothing asks for it
  bool frameStats = false;        // print frame times and peak memory at the end
  int renderThreads = 0;          // threads drawing a frame, 1..4; 0: as many as the cores
  bool help = false;
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace runner
