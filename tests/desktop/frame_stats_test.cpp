// --frame-stats: the per-scene table and the one summary line the benchmark script reads.
#include "runner/frame_stats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace runner {
namespace {

std::string printed(const FrameStats& stats) {
  std::FILE* file = std::tmpfile();
  if (!file) return "";
  stats.print(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  std::fclose(file);
  return text;
}

TEST(FrameStats, SummaryLineComesLastWithTheSlowestFrameAndATableByScene) {
  FrameStats stats;
  // Ninety-eight quick map frames, one slow level set-up that waited on a photo's write, one
  // frame over a whole frame's budget.
  for (int i = 0; i < 98; ++i) stats.add(1.0 + (i % 3) * 0.5, "MapScene", i / 30.0);
  stats.add(5.0, "Level", 3.3, 3.25);
  stats.add(17.5, "Level", 3.4);
  const std::string text = printed(stats);
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  const std::regex summary(
      "frame-stats frames=100 median_ms=1\\.50 p99_ms=5\\.00 max_ms=17\\.50 over_4ms=2 over_16ms=1 "
      "over_33ms=0 waits=1 wait_max_ms=3\\.25 peak_rss_mb=[0-9]+\\.[0-9] worst=Level@3\\.40\n");
  EXPECT_TRUE(std::regex_match(last, summary)) << last;
  EXPECT_NE(text.find("MapScene"), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex("Level +2 +5\\.00 +17\\.50 +17\\.50 +2 +1\n"))) << text;

  // The wait the host measured before a frame's work is the frame's.
  FrameStats timed;
  timed.frameStarted();
  timed.waited(40);
  timed.frameEnded("Photo", 1.0);
  timed.frameStarted();
  timed.frameEnded("Photo", 1.1);
  const std::string waited = printed(timed);
  EXPECT_NE(waited.find(" waits=1 wait_max_ms=40.00 "), std::string::npos) << waited;

  const std::string empty = printed(FrameStats{});
  EXPECT_NE(empty.find("frame-stats frames=0 median_ms=0.00 p99_ms=0.00 max_ms=0.00 over_4ms=0 over_16ms=0"),
            std::string::npos)
      << empty;
}

}  // namespace
}  // namespace runner
