/*
 * Turns the command line into an Options in one pass over argv, stopping at the first fault with a
 * message in `error` and no result. Rules that involve two options are tested after the loop, so
 * they hold in whatever order the options were typed. A repeated option overwrites its earlier
 * value.
 */
#include "options.h"

#include <cstdlib>
#include <cstring>

namespace runner {

const char* usage() {
  return "usage: tovarin [--headless] [--seconds N] [--data-dir DIR] [--seed N] [--trace] [--verbose]\n"
         "               [--screenshot-dir DIR] [--screenshot-every S] [--promotion-url URL]\n"
         "               [--autoplay LIST|all] [--contact-sheet FILE]\n"
         "               [--record FILE] [--replay FILE] [--monkey N]\n"
         "               [--render-every-frame] [--frame-stats] [--render-threads N]\n"
         "               [--no-grown-up-check]\n";
}

namespace {
// The whole text must be a number: "12x" fails because strtod stops at the x, and "" because it
// does not move at all. `out` is written even on failure, so look at the result first.
bool parseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on past the value so that the loop does not read it as an option. The word itself
    // is not examined here: "-5" gets through to the range tests below.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    double number = 0;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--render-every-frame") {
      options.renderEveryFrame = true;
    } else if (arg == "--no-grown-up-check") {
      options.grownUpCheck = false;
    } else if (arg == "--frame-stats") {
      options.frameStats = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--render-threads") {
      const char* v = value(arg.c_str());
      if (!v) return std::nullopt;
      // 2.5 casts to 2, differs from it and is refused.
      if (!parseNumber(v, number) || number < 0 || number > 4 || number != static_cast<int>(number)) {
        error = "--render-threads takes a whole number from 0 to 4, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      options.renderThreads = static_cast<int>(number);
    } else if (arg == "--seconds" || arg == "--seed" || arg == "--screenshot-every" || arg == "--monkey") {
      const char* v = value(arg.c_str());
      if (!v) return std::nullopt;
      // Negative numbers are refused because -1 in `seconds` and `monkey` means the option was not
      // given; 0 counts as given.
      if (!parseNumber(v, number) || number < 0) {
        error = arg + " takes a number, not '" + v + "'";
        return std::nullopt;
      }
      // The casts drop a fraction, so --seed 7.9 gives 7. --screenshot-every 0 is accepted but
      // keeps the interval already set.
      if (arg == "--seconds") options.seconds = number;
      else if (arg == "--seed") options.seed = static_cast<long>(number);
      else if (arg == "--monkey") options.monkey = static_cast<long>(number);
      else if (number > 0) options.screenshotEvery = number;
    } else if (arg == "--data-dir" || arg == "--screenshot-dir" || arg == "--promotion-url" || arg == "--autoplay" ||
               arg == "--contact-sheet" || arg == "--record" || arg == "--replay") {
      const char* v = value(arg.c_str());
      if (!v) return std::nullopt;
      // The last branch takes whatever is left, so a new name in the condition above needs its own
      // branch before it.
      if (arg == "--data-dir") options.dataDir = v;
      else if (arg == "--screenshot-dir") options.screenshotDir = v;
      else if (arg == "--promotion-url") options.promotionUrl = v;
      else if (arg == "--autoplay") options.autoplay = v;
      else if (arg == "--record") options.record = v;
      else if (arg == "--replay") options.replay = v;
      else options.contactSheet = v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (!options.replay.empty() && (options.monkey >= 0 || !options.autoplay.empty() || !options.record.empty())) {
    error = "--replay plays the recorded inputs only; it takes no --monkey, --autoplay or --record";
    return std::nullopt;
  }
  // Tested down here so that "--monkey 50 --headless" passes as well as the reverse.
  if (options.monkey >= 0 && !options.headless) {
    error = "--monkey runs headless (add --headless)";
    return std::nullopt;
  }
  return options;
}

}  // namespace runner
