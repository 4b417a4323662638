// The contact sheet: a row of captioned thumbnails per scene, key moments kept, long scenes
// thinned so that the sheet stays small; and the shared run writes it with the screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/texture.h"
#include "engine/trace.h"
#include "harness/game_driver.h"
#include "runner/contact_sheet.h"
#include "runner/session.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after the process and the test, so that tests running side
// by side do not share files.
class ContactSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("contact-sheet-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// Takes one key moment, then stays on a single scene long enough to force thinning, and checks the
// size of the written sheet.
TEST_F(ContactSheetTest, LongScenesAreThinnedAndKeyMomentsKept) {
  harness::GameDriver driver;
  ContactSheet sheet((folder_ / "sheet.png").string(), 1);
  // The sheet learns of frames only through this hook.
  driver.host().setAfterFrame([&] { sheet.afterFrame(); });
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  // Later counts are taken relative to this one, so thumbnails from the scenes before the menu do
  // not matter.
  const int beforeMenu = sheet.thumbnailCount();
  engine::Trace::record("autoplay", "level 3 started");
  driver.advanceFrames(1);
  EXPECT_EQ(sheet.thumbnailCount(), beforeMenu + 1) << "a key moment is taken at once";
  // Two minutes on one scene at one thumbnail a second: thinned to a bounded row.
  driver.advance(120);
  const int menuThumbnails = sheet.thumbnailCount() - beforeMenu;
  // Unthinned, 120 seconds at one a second would give about 120 thumbnails. The key moment is
  // included in this count.
  EXPECT_GE(menuThumbnails, 6);
  EXPECT_LE(menuThumbnails, 12);

  ASSERT_TRUE(sheet.write());
  engine::Image image;
  ASSERT_TRUE(engine::readPng((folder_ / "sheet.png").string(), image));
  // A gap of 8 pixels precedes each column and one more closes the row: two columns of 100 would
  // give 8 + 2 * 108 = 224.
  EXPECT_EQ(image.width, 8 + ContactSheet::kColumns * (ContactSheet::kThumbnailWidth + 8));
  EXPECT_GT(image.height, 2 * ContactSheet::kThumbnailHeight);
}

TEST_F(ContactSheetTest, OffWithoutAPath) {
  harness::GameDriver driver;
  ContactSheet sheet("");
  driver.host().setAfterFrame([&] { sheet.afterFrame(); });
  driver.advance(3);
  EXPECT_EQ(sheet.thumbnailCount(), 0);
  // Without a path, write() reports false instead of producing a file.
  EXPECT_FALSE(sheet.write());
}

TEST_F(ContactSheetTest, HeadlessRunWritesScreenshotsAndTheSheet) {
  Options options;
  options.headless = true;
  options.seconds = 8;
  options.dataDir = (folder_ / "data").string();
  options.screenshotDir = (folder_ / "shots").string();
  options.screenshotEvery = 2;
  options.contactSheet = (folder_ / "sheet.png").string();
  Presentation presentation;
  int frames = 0;
  // Counts frames through the presentation hook, which the session must still call when headless.
  presentation.afterFrame = [&] { ++frames; };
  EXPECT_EQ(runSession(options, presentation), 0);
  // 8 seconds at 30 frames a second.
  EXPECT_EQ(frames, 240);
  int shots = 0;
  for (const auto& entry : fs::directory_iterator(folder_ / "shots")) shots += entry.path().extension() == ".png";
  // One shot every 2 seconds over 8 seconds.
  EXPECT_EQ(shots, 4);
  EXPECT_TRUE(fs::exists(folder_ / "sheet.png"));
  EXPECT_TRUE(fs::exists(folder_ / "data" / "settings.json")) << "the settings go to --data-dir";
}

TEST_F(ContactSheetTest, BadAutoplayListIsAUsageError) {
  Options options;
  options.autoplay = "0,99";
  // Set so that even a session that wrongly starts keeps its data in the test's folder.
  options.dataDir = (folder_ / "data").string();
  // Status 2 tells a bad option apart from the 0 of a finished session.
  EXPECT_EQ(runSession(options, Presentation{}), 2);
}

}  // namespace
}  // namespace runner
