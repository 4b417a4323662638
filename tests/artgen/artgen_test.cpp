// The art tool as the build uses it: manifests in, PNGs out, bad input logged and survived.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/artgen/artgen.h"
#include "tools/artgen/font.h"
#include "tools/artgen/label.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/png_file.h"
#include "tools/artgen/shapes.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Gives each test its own folder under the system's temporary path, with manifests in `art` and
// drawn files in `out`, and runs the tool's command line inside the test process. run() replaces
// log_, which the tests then search for messages.
class ArtgenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id in the name: several build folders may run these tests at once.
    root_ = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and process ids get reused, so old files may
    // still be here.
    fs::remove_all(root_);
    // Creates root_ along the way. The output folder is left for the tool to make.
    fs::create_directories(manifests());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path manifests() const { return root_ / "art"; }
  fs::path output() const { return root_ / "out"; }
  // The temporary stream closes at the end of the statement, so the manifest is complete on disk
  // before run() reads it. Writing the same name again replaces the old text.
  void writeManifest(const std::string& name, const std::string& text) { std::ofstream(manifests() / name) << text; }
  int run() {
    // Cleared first, so log_ holds the messages of the latest run only.
    log_.clear();
    return runCommandLine({"--out", output().string(), manifests().string()},
                          [this](const std::string& line) { log_ += line + "\n"; });
  }
  Picture picture(const std::string& file) {
    auto read = readPng((output() / file).string());
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value. The
    // test goes on with an empty Picture, so check the size before indexing its pixels.
    EXPECT_TRUE(read) << file;
    return read.value_or(Picture{});
  }
  // Four bytes per pixel, row by row, alpha last: (1, 2) in a picture 4 wide is byte (2 * 4 + 1) *
  // 4 + 3 = 39.
  static int alpha(const Picture& p, int x, int y) { return p.rgba[(std::size_t(y) * p.width + x) * 4 + 3]; }

  fs::path root_;
  std::string log_;
};

// The file name follows from the shape, so "star" gives "star.png". Fields not set here keep the
// defaults of Entry.
Entry entryOf(const std::string& shape, int width, int height, const std::string& label = "") {
  Entry entry;
  entry.file = shape + ".png";
  entry.width = width;
  entry.height = height;
  entry.shape = shape;
  entry.label = label;
  entry.source = "test";
  return entry;
}

// A stand-in for a picture of the set: a red square filling the middle half of its canvas.
Canvas redSquare() {
  Canvas canvas(64, 64);
  for (int y = 16; y < 48; ++y)
    for (int x = 16; x < 48; ++x) canvas.setPixel(x, y, paletteColor("red"));
  return canvas;
}

// The limit is on the sum over three channels, about 10 steps of 255 each when spread evenly.
// Alpha is not compared, so a test that cares must check it separately.
bool near(const Color& a, const Color& b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) < 0.12;
}

}  // namespace

// Draws a table of entries in one run, reads the PNGs back and probes single pixels. Clear pixels
// must have alpha 0 exactly, while opaque ones may fall a little short of 255.
TEST_F(ArtgenRun, ShapesComeOutAtTheirSizeOpaqueInsideAndClearOutside) {
  struct Probe {
    const char* file;
    const char* fields;
    int width, height;
    std::vector<std::pair<int, int>> clear, opaque;
  };
  // Probe points follow from the sizes. The frame's border of 12 puts (6, 50) in the middle of its
  // left band and (100, 50) in the hollow. For "pair.png", two copies with a gap of 40 in a width
  // of 100 leave (100 - 40) / 2 = 30 for each circle, so the centres are at x 15 and 85 and x 50
  // is empty.
  const Probe probes[] = {
      {"a/circle.png", R"("size": [64, 64], "shape": "circle")", 64, 64, {{0, 0}, {63, 0}, {0, 63}}, {{32, 30}}},
      {"a/star.png", R"("size": [80, 80], "shape": "star")", 80, 80, {{1, 1}, {78, 78}}, {{40, 44}}},
      {"b/frame.png", R"("size": [200, 100], "shape": "frame", "border": 12)", 200, 100, {{100, 50}}, {{6, 50}, {100, 94}}},
      {"cover.png", R"("size": [100, 10], "shape": "solid", "color": "black")", 100, 10, {}, {{0, 0}, {99, 9}}},
      {"dot.png", R"("size": [32, 32], "shape": "dot")", 32, 32, {{0, 0}, {31, 31}}, {{16, 16}}},
      {"sound.png", R"("size": [80, 80], "shape": "speaker")", 80, 80, {{0, 0}, {79, 0}}, {{40, 38}}},
      {"bg.png", R"("size": [96, 64], "shape": "gradient")", 96, 64, {}, {{0, 0}, {95, 63}}},
      {"pair.png", R"("size": [100, 30], "shape": "circle", "copies": 2, "gap": 40)", 100, 30, {{50, 15}, {0, 15}},
       {{15, 14}, {85, 14}}},
  };
  std::string list;
  // The first entry opens the JSON array and later ones add a comma; the closing bracket is added
  // when the manifest is written.
  for (const Probe& probe : probes)
    list += std::string(list.empty() ? "[" : ",") + R"({"file": ")" + probe.file + "\", " + probe.fields + "}";
  writeManifest("shapes.json", list + "]");
  ASSERT_EQ(run(), 0) << log_;
  for (const Probe& probe : probes) {
    const Picture p = picture(probe.file);
    // ASSERT, because with a wrong size the alpha() probes below could index past the pixel data.
    ASSERT_EQ(p.width, probe.width) << probe.file;
    ASSERT_EQ(p.height, probe.height) << probe.file;
    for (auto [x, y] : probe.clear) EXPECT_EQ(alpha(p, x, y), 0) << probe.file << " at " << x << "," << y;
    for (auto [x, y] : probe.opaque) EXPECT_GE(alpha(p, x, y), 250) << probe.file << " at " << x << "," << y;
  }
}

// Goes through shapeNames(), so a shape added to that list is covered without a change here.
TEST(ArtgenShapes, EveryNamedShapeDrawsSomethingWithoutComplaint) {
  const PictureBook book{{"square", redSquare()}};
  for (const std::string& shape : shapeNames()) {
    std::string log;
    Entry entry = entryOf(shape, 72, 60, "Hi");
    // This shape draws from the picture book, so it needs a name that the book holds.
    if (shape == "emoji") entry.emoji = {"square"};
    const Canvas canvas = drawEntry(entry, [&log](const std::string& line) { log += line; }, &book);
    // Only the word "unknown" is refused; other messages would pass.
    EXPECT_EQ(log.find("unknown"), std::string::npos) << shape << ": " << log;
    int inked = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) inked += canvas.alphaAt(x, y) > 0.5;
    // The canvas has 72 * 60 = 4320 pixels, so 40 is under one percent: enough to catch an empty
    // drawing while letting thin shapes pass.
    EXPECT_GT(inked, 40) << shape;
  }
}

// Counts ink-coloured pixels on the same panel with and without a label. The plain panel must have
// none, so those found on the other come from the letters.
TEST(ArtgenShapes, ALabelDrawsInkInsideTheShape) {
  Entry plain = entryOf("panel", 160, 80);
  plain.color = paletteColor("cream");
  plain.labelColor = paletteColor("ink");
  Entry labelled = plain;
  labelled.label = "Go";
  auto inkPixels = [](const Canvas& canvas) {
    const Color ink = paletteColor("ink");
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        const Color c = canvas.colorAt(x, y);
        // Skips see-through pixels, whose colour says little about what was drawn.
        if (c.alpha > 0.9)
          count += std::abs(c.red - ink.red) + std::abs(c.green - ink.green) + std::abs(c.blue - ink.blue) < 0.1;
      }
    return count;
  };
  const auto quiet = [](const std::string&) {};
  EXPECT_EQ(inkPixels(drawEntry(plain, quiet)), 0);
  EXPECT_GT(inkPixels(drawEntry(labelled, quiet)), 200);
}

TEST(ArtgenLabels, LongLabelsWrapAndShrinkToFitTheirBox) {
  const LabelLayout one = fitLabel("Play", 100, 40);
  ASSERT_EQ(one.lines.size(), 1u);
  const LabelLayout wrapped = fitLabel("A much longer label that wraps", 120, 60);
  EXPECT_GT(wrapped.lines.size(), 1u);
  // A line's width is its column count times the cell size, and the box is 120 wide.
  for (const auto& line : wrapped.lines) EXPECT_LE(textColumns(line) * wrapped.cell, 120.0);
  // The sentence gets smaller cells than "Play" even though its box is larger, 120 x 60 against
  // 100 x 40.
  EXPECT_LT(wrapped.cell, one.cell);
  EXPECT_GE(wrapped.cell, kSmallestReadableCell);
  // A wide, low box keeps even a sentence of many words on one line.
  EXPECT_EQ(fitLabel("Closes in 3 s - click to close", 900, 36).lines.size(), 1u);
}

// Covers two levels of failure: a manifest that does not parse is dropped whole, while a bad entry
// costs at most itself.
TEST_F(ArtgenRun, BadEntriesAndBrokenManifestsAreLoggedAndTheRestIsDrawn) {
  // The array is never closed. The entry inside is complete, yet "never.png" must not appear.
  writeManifest("a_broken.json", R"([{"file": "never.png", "size": [10, 10]})");
  writeManifest("b_mixed.json", R"({"images": [
    {"file": "good.png", "size": [40, 30], "shape": "rounded", "color": "sky"},
    {"file": "nosize.png", "shape": "rect"},
    {"file": "../escape.png", "size": [10, 10], "shape": "rect"},
    {"file": "odd.png", "size": [40, 30], "shape": "squiggle"},
    {"file": "typo.png", "size": [40, 30], "shape": "circle", "color": "bluish", "alpha": 7},
    {"file": "good.png", "size": [8, 8], "shape": "rect"}
  ]})");
  // Bad entries alone do not fail the run.
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(picture("good.png").width, 40);  // the first of the two "good.png" wins
  // An unknown shape still yields a picture of the requested size, and so do the bad colour and
  // alpha of "typo.png".
  EXPECT_EQ(picture("odd.png").width, 40);
  EXPECT_EQ(picture("typo.png").width, 40);
  EXPECT_FALSE(fs::exists(output() / "nosize.png"));
  EXPECT_FALSE(fs::exists(output() / "never.png"));
  // Output goes to root_/out, so "../escape.png" would have landed here.
  EXPECT_FALSE(fs::exists(root_ / "escape.png"));
  for (const char* expected : {"a_broken.json: line", "skipping this manifest", "\"size\"", "without \"..\"",
                               "unknown shape \"squiggle\"", "unknown colour \"bluish\"", "alpha: out of range",
                               "listed more than once"})
    EXPECT_NE(log_.find(expected), std::string::npos) << expected << "\n" << log_;
}

TEST_F(ArtgenRun, ASecondRunRewritesOnlyWhatChanged) {
  // The text stops just before the second entry's colour, so the two manifests differ in that one
  // value.
  const std::string first = R"([{"file": "one.png", "size": [30, 30], "shape": "star"},
                                {"file": "sub/two.png", "size": [30, 30], "shape": "heart", "color": )";
  writeManifest("art.json", first + R"("pink"}])");
  ASSERT_EQ(run(), 0);
  // Backdate both files so that a rewrite shows however coarse the file system's clock is.
  const auto past = fs::last_write_time(output() / "one.png") - std::chrono::hours(1);
  fs::last_write_time(output() / "one.png", past);
  fs::last_write_time(output() / "sub/two.png", past);

  // Same manifest again: both files must keep the backdated time.
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(fs::last_write_time(output() / "one.png"), past);
  EXPECT_EQ(fs::last_write_time(output() / "sub/two.png"), past);
  EXPECT_EQ(log_, "") << "a run without problems prints nothing";

  writeManifest("art.json", first + R"("mint"}])");
  ASSERT_EQ(run(), 0);
  // Only the colour of "two.png" went from pink to mint, so "one.png" must stay untouched.
  EXPECT_EQ(fs::last_write_time(output() / "one.png"), past);
  EXPECT_NE(fs::last_write_time(output() / "sub/two.png"), past);
  // Searches subfolders too, since "two.png" is written inside "sub".
  for (const auto& item : fs::recursive_directory_iterator(output()))
    if (item.is_regular_file()) {
      EXPECT_EQ(item.path().extension(), ".png") << "temporary file left behind: " << item.path();
    }
}

TEST_F(ArtgenRun, ExitStatusSaysWhetherAnythingCouldBeMade) {
  const auto quiet = [](const std::string&) {};
  // Without --out the command line itself is wrong, which gives 2; a run that fails gives 1.
  EXPECT_EQ(runCommandLine({manifests().string()}, quiet), 2);
  EXPECT_EQ(runCommandLine({"--out", output().string(), (root_ / "missing").string()}, quiet), 1);
  // A valid manifest, so the next failure can only come from the output path. The final run()
  // draws the same manifest with success.
  writeManifest("art.json", R"([{"file": "x.png", "size": [4, 4], "shape": "solid"}])");
  std::ofstream(root_ / "blocked") << "a file where the output folder should be";
  EXPECT_EQ(runCommandLine({"--out", (root_ / "blocked").string(), manifests().string()}, quiet), 1);
  EXPECT_EQ(run(), 0);
}

TEST(ArtgenManifest, OnlyPlainRelativePngPathsAreAccepted) {
  for (const char* good : {"misc/soundOn.png", "a.png", "Adloading/bg.png"}) EXPECT_TRUE(isSafeImagePath(good)) << good;
  // Covers an absolute path, climbing out with "..", an empty step, a "." step, a backslash, a
  // wrong extension, a name that is only an extension, and a folder.
  for (const char* bad : {"/etc/x.png", "../x.png", "a/../../x.png", "a//x.png", "./x.png", "a\\x.png", "x.jpg", ".png", "a/"})
    EXPECT_FALSE(isSafeImagePath(bad)) << bad;
}

TEST(ArtgenColors, NamesAndHexCodesParse) {
  // Must hold before the lines below, which dereference the result.
  ASSERT_TRUE(parseColor("#ff0080"));
  // Hex 80 is 128, so blue is 128 / 255, about 0.502. In the next line the fourth pair, hex 40,
  // gives alpha 64 / 255, about 0.251.
  EXPECT_NEAR(parseColor("#ff0080")->blue, 128 / 255.0, 1e-9);
  EXPECT_NEAR(parseColor("#ff008040")->alpha, 64 / 255.0, 1e-9);
  EXPECT_EQ(parseColor("none")->alpha, 0);
  for (const std::string& name : paletteNames()) EXPECT_TRUE(parseColor(name)) << name;
  // "Sky" fails although "sky" is a palette colour: names are case-sensitive.
  for (const char* bad : {"", "#12345", "#gg0000", "Sky", "bluish"}) EXPECT_FALSE(parseColor(bad)) << bad;
}

// Draws the red square alone and then on a button, using one log for all the draws.
TEST(ArtgenPictures, APictureOfTheSetIsOutlinedAndLaidOnItsShape) {
  const PictureBook book{{"square", redSquare()}};
  std::string log;
  const auto keep = [&log](const std::string& line) { log += line + "\n"; };
  Entry alone = entryOf("emoji", 100, 100);
  alone.emoji = {"square"};
  alone.shadow = false;
  const Canvas drawn = drawEntry(alone, keep, &book);
  // The square fills the middle half of the picture, our outline rings it, the corners stay clear.
  EXPECT_TRUE(near(drawn.colorAt(50, 50), paletteColor("red")));
  // Scaled to the full canvas the square would start at y 25 and be red here. Ink is expected
  // instead, so the outline must cover this row.
  const Color rim = drawn.colorAt(50, 26);
  EXPECT_GT(rim.alpha, 0.5);
  EXPECT_TRUE(near(rim, paletteColor("ink"))) << rim.red << " " << rim.green << " " << rim.blue;
  EXPECT_EQ(drawn.alphaAt(2, 2), 0);

  // On a button the picture sits on the face above the word; a picture missing from the book is
  // logged and the button drawn without it.
  Entry button = entryOf("button", 120, 100, "Go");
  button.color = paletteColor("sky");
  button.emoji = {"square"};
  EXPECT_TRUE(near(drawEntry(button, keep, &book).colorAt(60, 34), paletteColor("red")));
  // Has to come before the draw with "absent", which writes to the same log.
  EXPECT_EQ(log, "");
  button.emoji = {"absent"};
  // The same pixel that was red with the picture present.
  EXPECT_FALSE(near(drawEntry(button, keep, &book).colorAt(60, 34), paletteColor("red")));
  EXPECT_NE(log.find("\"absent\" is not loaded"), std::string::npos) << log;
}

// Needs rsvg-convert on the machine, as the first run must succeed. Later runs take away the
// picture and then the tool, and each must fail.
TEST_F(ArtgenRun, PicturesComeFromTheSetThroughTheRasteriserAndAMissingOneFailsTheRun) {
  const fs::path set = root_ / "set";
  fs::create_directories(set);
  // The file's base name is the picture's name. The rectangle runs from 9 to 27 of 36, the middle
  // half, so the centre of the 80 x 80 result is red.
  std::ofstream(set / "1f534.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                                      R"(<rect x="9" y="9" width="18" height="18" fill="#ff0000"/></svg>)";
  writeManifest("art.json", R"([{"file": "red.png", "size": [80, 80], "shape": "emoji", "emoji": "1f534"},
    {"file": "bad.png", "size": [80, 80], "shape": "emoji", "emoji": ["../x", 7]}])");
  const auto withSet = [&](const std::string& rasteriser) {
    log_.clear();
    return runCommandLine({"--out", output().string(), "--pictures", set.string(), "--rasteriser", rasteriser,
                           manifests().string()},
                          [this](const std::string& line) { log_ += line + "\n"; });
  };
  // Still 0 despite "bad.png": an invalid name or a non-string is only logged, while a valid name
  // missing from the set fails the run below.
  ASSERT_EQ(withSet("rsvg-convert"), 0) << log_;
  const Picture red = picture("red.png");
  // Red byte of pixel (40, 40): (40 * 80 + 40) * 4 = 12960.
  EXPECT_EQ(red.rgba[(std::size_t(40) * 80 + 40) * 4], 255);
  EXPECT_EQ(alpha(red, 40, 40), 255);
  for (const char* expected : {"\"../x\" is not a picture name", "emoji: not a string"})
    EXPECT_NE(log_.find(expected), std::string::npos) << expected << "\n" << log_;

  // A picture the set lacks, or a rasteriser that is not there, is no word box: the entry is
  // left out, the log says which, and the run fails.
  writeManifest("art.json", R"([{"file": "gone.png", "size": [40, 40], "shape": "emoji", "emoji": "1f9c2"},
    {"file": "plain.png", "size": [40, 40], "shape": "star"}])");
  EXPECT_EQ(withSet("rsvg-convert"), 1);
  EXPECT_NE(log_.find("\"gone.png\": emoji \"1f9c2\": no picture \"1f9c2\""), std::string::npos) << log_;
  EXPECT_NE(log_.find("tools/art-pictures.sh"), std::string::npos) << log_;
  EXPECT_FALSE(fs::exists(output() / "gone.png"));
  EXPECT_TRUE(fs::exists(output() / "plain.png"));
  writeManifest("art.json", R"([{"file": "again.png", "size": [40, 40], "shape": "emoji", "emoji": "1f534"}])");
  // "1f534" was rasterised above, so only the missing tool can fail this run.
  EXPECT_EQ(withSet((root_ / "no-such-tool").string()), 1);
  EXPECT_NE(log_.find("cannot run"), std::string::npos) << log_;
}
