// The runner's record, replay and monkey options, and the combinations it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/options.h"

namespace {

// Puts the program name in front, as a real command line has it. The insertion comes before the
// pointers are taken because it can move the strings, and words outlives the call, so the pointers
// stay valid throughout it.
std::optional<runner::Options> parse(std::vector<std::string> words, std::string& error) {
  words.insert(words.begin(), "tovarin");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return runner::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(RunnerOptions, RecordReplayAndMonkey) {
  std::string error;
  auto options = parse({"--headless", "--monkey", "500", "--seed", "7", "--record", "m.replay"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->monkey, 500);
  EXPECT_EQ(options->record, "m.replay");
  options = parse({"--replay", "r.replay", "--trace"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->replay, "r.replay");
  // -1 stands for a run without --monkey.
  EXPECT_EQ(options->monkey, -1);

  struct Refused {
    std::vector<std::string> words;
    std::string error;
  };
  // Cases aimed at another rule carry --headless where --monkey is given, so the headless
  // complaint does not come first.
  const Refused refused[] = {
      {{"--monkey", "10"}, "--monkey runs headless"},
      {{"--headless", "--monkey", "ten"}, "--monkey takes a number"},
      {{"--headless", "--replay", "r", "--monkey", "3"}, "--replay plays the recorded inputs only"},
      {{"--replay", "r", "--autoplay", "1"}, "--replay plays the recorded inputs only"},
      {{"--replay", "r", "--record", "s"}, "--replay plays the recorded inputs only"},
      {{"--record"}, "--record needs a value"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.error);
    EXPECT_FALSE(parse(r.words, error));
    // Only the start of the message is compared, so the parser may add detail after it.
    EXPECT_EQ(error.substr(0, r.error.size()), r.error);
  }
}

}  // namespace
