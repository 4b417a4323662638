// Screen capture: the photo holds the frame it was asked in, arrives a frame later, and a
// failed write is reported and leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/capture.h"
#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "support/drawing.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::colourQuad;
using tovarin::testing::ColourQuad;
using tovarin::testing::EngineTest;
using tovarin::testing::TemporaryFolder;

// The sizes are compared as well because a 32 x 24 and a 24 x 32 image have equally many pixel
// bytes.
bool samePixels(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A photo's file holds what encodePng makes of the frame, byte for byte.
bool fileIsPngOf(const std::string& path, const Image& frame) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened reads as an empty string, which no encoded PNG equals.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string expected;
  return encodePng(frame, expected) && bytes == expected;
}

// What the call-back reported and the frame count at that moment. The called flag tells a reported
// failure from a call-back that has not come yet, as both leave succeeded false.
struct Result {
  bool called = false;
  bool succeeded = false;
  std::string path;
  uint64_t frame = 0;
};

// Sets up a small scene with a red backdrop and a green button over it, so that showing or hiding
// the button makes two frames differ in their pixels. Trace events of kind capture are collected
// twice, as text and as times, because the tests check both.
class Capture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_FALSE(folder_.path().empty());
    collectTrace("capture", captureEvents_);
    listenToTrace([this](const TraceEvent& e) {
      if (e.kind == "capture") captureTimes_.push_back(e.time);
    });
    scene_ = Scene::create();
    scene_->add(colourQuad({200, 30, 30}, {32, 24}, {0, 0}));
    button_ = colourQuad({30, 200, 30}, {8, 8}, {2, 2});
    scene_->add(button_);
    startScene({32, 24}, {32, 24}, scene_);
  }
  void TearDown() override {
    button_ = nullptr;
    scene_ = nullptr;
    EngineTest::TearDown();
  }
  // The returned call-back writes through a reference, so the Result must live until the outcome
  // has been delivered. It replaces the whole struct, so nothing from an earlier capture remains.
  ScreenCapture::Done recordInto(Result& result) {
    return [&result](bool succeeded, const std::string& path) {
      result = {true, succeeded, path, SceneController::instance().frameCount()};
    };
  }
  TemporaryFolder folder_;
  Ref<Scene> scene_;
  Ref<ColourQuad> button_;
  std::vector<std::string> captureEvents_;
  std::vector<double> captureTimes_;
};

TEST_F(Capture, PhotoHoldsTheFrameItWasAskedInAndArrivesTheFrameAfter) {
  Files::instance().setWritableFolder(folder_.file("writable"));
  SceneController& controller = SceneController::instance();
  controller.advanceFrame();

  Result result;
  ScreenCapture::capture("GalleryImageName.png", recordInto(result));
  button_->setVisible(false);  // hidden after the request, in the same frame: not in the photo
  const std::string path = Files::instance().writablePath("GalleryImageName.png");
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is drawn before the frame ends";

  controller.advanceFrame();
  Image drawn;
  // A drawing of the same scene state made apart from the capture, kept as the reference for the
  // photo's pixels.
  ASSERT_TRUE(renderFrame(drawn));
  EXPECT_FALSE(result.called) << "the call-back waits for the next frame";
  EXPECT_TRUE(captureEvents_.empty()) << "the outcome is known once the worker has written the file";

  button_->setVisible(true);  // the next frame differs from the photo
  controller.advanceFrame();
  ASSERT_TRUE(result.called);
  EXPECT_TRUE(result.succeeded);
  EXPECT_EQ(result.path, path);
  // One frame ran before the request, the second drew the photo and the third delivered the
  // outcome.
  EXPECT_EQ(result.frame, 3u);
  EXPECT_EQ(captureEvents_, std::vector<std::string>{"GalleryImageName.png ok"});
  EXPECT_EQ(captureTimes_, std::vector<double>{2 * controller.frameInterval()}) << "stamped with the frame asked in";

  Image photo;
  ASSERT_TRUE(readPng(path, photo));
  EXPECT_TRUE(samePixels(photo, drawn));
  EXPECT_TRUE(fileIsPngOf(path, drawn));
  ASSERT_EQ(photo.width, 32);
  ASSERT_EQ(photo.height, 24);
  // Image rows run from the top while scene y runs upwards, so scene point (4, 4) is in row 24 - 1
  // - 4 = 19. That is pixel 19 * 32 + 4 = 612, and with four bytes a pixel it starts at byte 2448.
  const uint8_t* buttonPixel = &photo.pixels[(static_cast<std::size_t>(24 - 1 - 4) * 32 + 4) * 4];
  // Red 200 and green 30 are the backdrop's values; the button would give 30 and 200.
  EXPECT_EQ(buttonPixel[0], 200) << "the button was hidden when the frame was drawn";
  EXPECT_EQ(buttonPixel[1], 30);

  // A second capture replaces the file, and a picture made from the path afterwards shows the
  // new photo, not the first one still in the texture cache.
  const Ref<Texture> firstPhoto = TextureCache::instance().loadFile(path);
  ASSERT_TRUE(firstPhoto);
  Image withButton;
  ASSERT_TRUE(renderFrame(withButton));
  ScreenCapture::capture("GalleryImageName.png", recordInto(result));
  // Again one frame to draw the photo and one to deliver the outcome.
  controller.advanceFrame();
  controller.advanceFrame();
  ASSERT_TRUE(readPng(path, photo));
  EXPECT_TRUE(samePixels(photo, withButton));
  const Ref<Texture> secondPhoto = TextureCache::instance().loadFile(path);
  ASSERT_TRUE(secondPhoto);
  // Premultiplied pixels can be compared with plain ones here because premultiplying leaves an
  // opaque pixel unchanged.
  EXPECT_TRUE(samePixels(secondPhoto->premultipliedImage(), withButton));
  EXPECT_TRUE(samePixels(firstPhoto->premultipliedImage(), drawn)) << "a sprite showing the first photo keeps it";

  // The helper writes the current frame directly.
  const std::string direct = folder_.file("direct.png");
  ASSERT_TRUE(writeFramePng(direct));
  ASSERT_TRUE(readPng(direct, photo));
  EXPECT_TRUE(samePixels(photo, withButton));
}

TEST_F(Capture, AHostShowingEveryFrameLendsItsFrameToThePhoto) {
  Files::instance().setWritableFolder(folder_.file("writable"));
  SceneController& controller = SceneController::instance();
  // Plays a host that presents each frame. The lambda returns the image by value, so a caller's
  // copy is not altered when a later frame is drawn.
  const auto showFrame = [&] {
    controller.advanceFrame();
    return drawShownFrame();
  };
  showFrame();
  Result result;
  ScreenCapture::capture("GalleryImageName.png", recordInto(result));
  button_->setVisible(false);  // after the request, in the same frame: not in the photo
  controller.advanceFrame();   // the photo is taken from the shown frame, brought up to date
  // Starts as true so that the check below passes only if drawShownFrame really writes false.
  bool changed = true;
  const Image shown = drawShownFrame(&changed);
  EXPECT_FALSE(changed) << "the host's frame was drawn for the photo already";
  Image drawn;
  ASSERT_TRUE(renderFrame(drawn));
  EXPECT_TRUE(samePixels(shown, drawn));
  controller.advanceFrame();
  ASSERT_TRUE(result.called);
  ASSERT_TRUE(result.succeeded);
  Image photo;
  ASSERT_TRUE(readPng(result.path, photo));
  EXPECT_TRUE(samePixels(photo, drawn));
  EXPECT_TRUE(fileIsPngOf(result.path, drawn));
  const Ref<Texture> picture = TextureCache::instance().loadFile(result.path);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(samePixels(picture->premultipliedImage(), drawn));
  button_->setVisible(true);
  // The button is back, so an equal picture would mean that the shown frame had stayed frozen at
  // the photo.
  EXPECT_FALSE(samePixels(showFrame(), drawn)) << "the shown frame goes on with the scene";
}

TEST_F(Capture, ARealTimeHostGetsTheOutcomeOnceTheFileIsWrittenAndAFastHostCanWaitBetweenFrames) {
  Files::instance().setWritableFolder(folder_.file("writable"));
  const std::string path = Files::instance().writablePath("GalleryImageName.png");
  SceneController& controller = SceneController::instance();
  // A real-time host: the frames never wait on the disk, the call-back comes after the write.
  ScreenCapture::setCompletionWaits(false);
  Result result;
  ScreenCapture::capture("GalleryImageName.png", recordInto(result));
  controller.advanceFrame();
  // Frames keep running while the worker writes. The bound of 300 rounds with 5 ms of sleep gives
  // the write at least 1.5 seconds before the test gives up.
  for (int frame = 0; frame < 300 && !result.called; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    controller.advanceFrame();
  }
  ASSERT_TRUE(result.called);
  EXPECT_TRUE(result.succeeded);
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "written before the call-back";
  EXPECT_EQ(captureEvents_, std::vector<std::string>{"GalleryImageName.png ok"});

  // A host that waits between frames has the write done before the next frame begins.
  ScreenCapture::setCompletionWaits(true);
  // Without this the file of the first capture would satisfy the check after waitForWrites.
  std::filesystem::remove(path);
  ScreenCapture::capture("GalleryImageName.png", recordInto(result));
  controller.advanceFrame();
  ScreenCapture::waitForWrites();
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  controller.advanceFrame();
  // The called flag is still true from the first capture, so the frame number is what proves that
  // the second call-back came, and in this very frame.
  EXPECT_EQ(result.frame, controller.frameCount());
}

TEST_F(Capture, FailedWriteReportsFalseAndLeavesNoFile) {
  // The table holds only paths; the file and the folder that make these writes fail are created
  // just below it.
  const struct {
    const char* what;
    std::string writableFolder;
    std::string fileName;
  } cases[] = {
      {"writable folder is a regular file", folder_.file("not_a_folder"), "GalleryImageName.png"},
      {"the name is a folder", folder_.file("writable"), "taken"},
      {"no name", folder_.file("writable"), ""},
  };
  std::ofstream(folder_.file("not_a_folder")) << "a file";
  std::filesystem::create_directories(folder_.file("writable/taken"));

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    captureEvents_.clear();
    Files::instance().setWritableFolder(c.writableFolder);
    // A new Result for each case, so an outcome left from the case before cannot pass for this
    // one. It outlives both frames in which the call-back can use it.
    Result result;
    ScreenCapture::capture(c.fileName, recordInto(result));
    SceneController::instance().advanceFrame();
    SceneController::instance().advanceFrame();
    ASSERT_TRUE(result.called);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.path, Files::instance().writablePath(c.fileName));
    EXPECT_EQ(captureEvents_, std::vector<std::string>{c.fileName + " failed"});
    // Asks for a regular file and not for mere existence, because in the second case a folder
    // already stands at that path.
    EXPECT_FALSE(std::filesystem::is_regular_file(result.path));
    // The direct helper has to fail on the same paths, and the listing after the loop covers its
    // leftovers too.
    EXPECT_FALSE(writeFramePng(result.path));
  }
  // Nothing half-written is left anywhere (temporary files included).
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path()))
    left.push_back(entry.path().lexically_relative(folder_.path()).string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"not_a_folder", "writable", "writable/taken"}));
}

}  // namespace
}  // namespace engine
