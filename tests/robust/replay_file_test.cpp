// The replay file: what is written reads back the same, and a bad or cut-short file is refused
// with the line that is wrong.
#include <gtest/gtest.h>

#include <string>

#include "harness/inputs.h"
#include "runner/record.h"

namespace {

using Kind = host::Input::Kind;

// Kinds without a position leave x and y at 0. Width and height are not set here, so a window size
// has to be filled in by hand.
host::Input input(Kind kind, long frame, float x = 0, float y = 0) {
  host::Input in(kind, {x, y});
  in.frame = frame;
  return in;
}

// Coordinates are compared exactly, with no tolerance, so the text must carry enough digits to
// restore each float. The == treats -0.0 and 0.0 as equal, so a lost sign goes unnoticed here.
bool sameInputs(const std::vector<host::Input>& a, const std::vector<host::Input>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].frame != b[i].frame || a[i].at.x != b[i].at.x || a[i].at.y != b[i].at.y ||
        a[i].width != b[i].width || a[i].height != b[i].height)
      return false;
  return true;
}

TEST(ReplayFile, EveryInputAndTheRunsShapeReadBackExactly) {
  runner::ReplayScript script;
  script.seed = -42;
  script.promotionUrl = "http://127.0.0.1:9";
  script.windowWidth = 1920;
  script.windowHeight = 1080;
  script.javaSideAnswers = true;
  // The text holds backslash escapes, quotes, a two-byte UTF-8 letter and a real newline at its
  // end. In a file read line by line, that newline has to be escaped or it would split the
  // settings over two lines.
  script.settings = "{\"a\": \"line\\nbreak \\\"quoted\\\" \xc3\xbc\"}\n";
  host::Input size(Kind::WindowSize);
  size.frame = 0;
  size.width = 1280;
  size.height = 720;
  // Frames may repeat, as 4 and 10 do, but never go back. The coordinates include values that
  // short decimals would change, such as 1/3 and the float just below 640.
  script.inputs = {size,
                   input(Kind::Down, 3, 0.1f, 639.99994f),
                   input(Kind::Move, 4, 1.0f / 3, -0.0f),
                   input(Kind::Up, 4, 960, 1e-7f),
                   input(Kind::Cancel, 9, 12.5f, 3),
                   input(Kind::BackDown, 10),
                   input(Kind::BackUp, 10),
                   input(Kind::Background, 11),
                   input(Kind::Foreground, 40),
                   input(Kind::CloseAd, 41),
                   input(Kind::Relaunch, 50)};
  script.endFrame = 77;
  script.endStatus = 3;

  const std::string text = runner::formatReplay(script);
  std::string error;
  auto read = runner::parseReplay(text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, script.seed);
  EXPECT_EQ(read->promotionUrl, script.promotionUrl);
  EXPECT_EQ(read->windowWidth, 1920);
  EXPECT_EQ(read->windowHeight, 1080);
  EXPECT_TRUE(read->javaSideAnswers);
  EXPECT_EQ(read->settings, script.settings);
  EXPECT_TRUE(sameInputs(read->inputs, script.inputs)) << text;
  EXPECT_EQ(read->endFrame, 77);
  EXPECT_EQ(read->endStatus, 3);
  // Writing the parsed script again must give the same text, which also covers header fields not
  // compared one by one.
  EXPECT_EQ(runner::formatReplay(*read), text);
}

TEST(ReplayFile, ABadFileIsRefusedWithItsLine) {
  const std::string head = "tovarin-replay 1\nseed 1\n";
  struct Case {
    std::string text;
    std::string error;  // the start of the message
  };
  const Case cases[] = {
      {"", "line 0: the file is empty"},
      {"hello\n", "line 1: not a replay file"},
      {"tovarin-replay 2\n", "line 1: replay format version 2 is not known"},
      {head + "3 down 1 2\n", "line 3: the file ends without its end line"},
      {head + "3 down 1 2\n4 up 1 2", "line 4: the file ends without its end line"},
      {head + "3 down 1\n9 end 0\n", "line 3: 'down' takes 2 numbers"},
      {head + "3 down 1 x\n9 end 0\n", "line 3: '1 x' is not a point"},
      {head + "3 down nan 2\n9 end 0\n", "line 3: 'nan 2' is not a point"},
      {head + "3 jump\n9 end 0\n", "line 3: unknown input 'jump'"},
      {head + "5 back-down\n4 back-up\n9 end 0\n", "line 4: frame 4 comes after frame 5"},
      {head + "3 window 0 10\n9 end 0\n", "line 3: a window size"},
      {head + "3 back-down\nseed 4\n9 end 0\n", "line 4: 'seed' is neither an input"},
      {head + "settings {not a string}\n9 end 0\n", "line 3: the settings are one JSON string"},
      {head + "colour blue\n9 end 0\n", "line 3: 'colour blue' is not a header line"},
      {head + "9 end 0\n10 back-down\n", "line 4: nothing may follow the end line"},
      {head + "9 end 300\n", "line 3: the end line is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(runner::parseReplay(c.text, error));
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

TEST(ReplayFile, TheRecorderWritesWhatTheHostSendsWithItsFrame) {
  // The frame count belongs to the host, not to the recorder, so frames counted by earlier tests
  // would shift the numbers below.
  host::resetFrameCount();
  // The recorder must exist before the first note; it receives the inputs without being passed to
  // the host calls.
  runner::Recorder recorder({});
  host::countFrame();
  host::countFrame();
  // Two frames have been counted by now, so this input is stamped 2; one more count makes the next
  // one 3.
  host::note({Kind::Background});
  host::countFrame();
  host::note({Kind::Foreground});
  ASSERT_EQ(recorder.script().inputs.size(), 2u);
  EXPECT_EQ(recorder.script().inputs[0].frame, 2);
  EXPECT_EQ(recorder.script().inputs[1].kind, Kind::Foreground);
  EXPECT_EQ(recorder.script().inputs[1].frame, 3);
}

}  // namespace
