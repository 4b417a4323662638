// The photo scene after level 10: the photo just written fills the screen whatever its size;
// home goes to a new main menu, replay to level 10; a second press does nothing; the hidden save.
#include "photo/snap_shot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/capture.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "photo/photo_capture.h"
#include "support/level_test.h"
#include "support/story.h"
#include "promotion/exit_menu.h"

using engine::Image;
using engine::Point;
using engine::Size;

namespace {

// The name the driver reports for level 10's scene: used to wait for the scene and to match the
// detail of its "scene" event.
constexpr const char* kLevel10 = "GamePlaySceneMusicStage";

struct Colour {
  int r, g, b;
};
// Any two of these eight differ by at least 100 when their channel differences are added up.
// Yellow and orange are the closest: 10 + 80 + 10. A new colour must stay well over the 24 that
// near() lets pass, or a probe could accept the wrong quadrant.
constexpr Colour kRed{220, 40, 40}, kGreen{40, 200, 60}, kBlue{40, 60, 220}, kYellow{240, 220, 40};
constexpr Colour kPurple{140, 60, 200}, kOrange{250, 140, 30}, kTeal{30, 180, 170}, kGrey{120, 120, 120};

// Four quadrants of one colour each, as a capture `size` pixels big: top left, top right,
// bottom left, bottom right.
Image quadrants(Size size, const Colour (&colours)[4]) {
  Image image;
  image.width = static_cast<int>(size.width);
  image.height = static_cast<int>(size.height);
  // Four bytes a pixel, rows from the top down. The cast comes first so that the whole product is
  // worked out in size_t rather than int.
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The vertical half adds 0 or 2 and the horizontal half 0 or 1, which gives the order of
      // `colours`. In a 480 x 320 capture, pixel (300, 100) gives 0 + 1: top right.
      const Colour& c = colours[(y < image.height / 2 ? 0 : 2) + (x < image.width / 2 ? 0 : 1)];
      uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = 255;
    }
  return image;
}

// The pixel of `image` at a design point (y up), on a frame `image` pixels big.
Colour pixelAt(const Image& image, Point design) {
  // Design y runs up while image rows run down, hence 640 - y. On a 1440 x 960 frame, (480, 160)
  // gives column 0.5 * 1440 = 720 and row 0.75 * 960 = 720. The point must have x below 960 and y
  // above 0, since x = 960 or y = 0 gives an index one past the last column or row.
  const int x = static_cast<int>(design.x / 960 * static_cast<float>(image.width));
  const int y = static_cast<int>((640 - design.y) / 640 * static_cast<float>(image.height));
  const uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

::testing::AssertionResult near(Colour seen, Colour wanted) {
  // The limit holds for the three differences together, not for each channel: (230, 50, 44) still
  // passes as red with 10 + 10 + 4 = 24, and one step more fails.
  if (std::abs(seen.r - wanted.r) + std::abs(seen.g - wanted.g) + std::abs(seen.b - wanted.b) <= 24)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << seen.r << ", " << seen.g << ", " << seen.b << ") instead of ("
                                       << wanted.r << ", " << wanted.g << ", " << wanted.b << ")";
}

// Points of the design area and the quadrant of the photo each must show: the corners and
// either side of the middle lines, clear of the buttons.
struct Probe {
  Point at;
  int quadrant;
};
// The inner points lie 12 design units from the middle lines. On the smallest capture, 480 x 320,
// that is 6 photo pixels, so colours blended at the seam by the stretching stay out of the probes.
// Together the eight points catch a photo that is shifted, cropped, mirrored or drawn too small.
const Probe kProbes[] = {{{6, 634}, 0},   {{954, 634}, 1}, {{6, 6}, 2},     {{954, 6}, 3},
                         {{468, 332}, 0}, {{492, 332}, 1}, {{468, 308}, 2}, {{492, 308}, 3}};

// Runs a game up to its main menu and then opens the photo scene directly, without playing level
// 10. A test writes the photo, enters the scene and compares what the driver recorded after a mark
// with what is on screen. The log is collected as well, because an unreadable photo and a failed
// save are reported there.
class SnapShotTest : public ::testing::Test {
 protected:
  // The driver is built in the initialiser list, before the log sink is set, so `logLines` holds
  // nothing from its construction.
  explicit SnapShotTest(Size window = {960, 640}) : driver(options(window)) {
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The sink writes to `logLines` through `this`. Members are destroyed after this body,
  // `logLines` before `driver`, so a line logged while the driver shuts down would otherwise reach
  // a vector that is gone.
  ~SnapShotTest() override { engine::setLogSink({}); }
  void SetUp() override { ASSERT_TRUE(driver.waitForScene("MainMenu", 20)); }

  // Static because it runs while the fixture's members are still being initialised.
  static host::HostOptions options(Size window) {
    host::HostOptions o;
    o.windowPixels = window;
    return o;
  }

  // Level 10 has just written its photo and changes to the photo scene.
  void openWithPhoto(const Image& photo) {
    // The file has to be in place before the scene is entered, because the scene looks for its
    // photo as it opens.
    ASSERT_TRUE(engine::writePng(photo::photoPath(), photo));
    open();
  }
  void open() {
    // Marked before the scene change, so the scene's own "scene" event and any "missing" asset it
    // reports count as since `entered`. Each further open moves the mark on.
    entered = driver.mark();
    ASSERT_TRUE(driver.enterScene(game::photoScene()));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneSnapShot");
  }

  engine::ImageMenuItem* menuItem(const std::string& name) {
    // Null when there is no such node or when it is not an image menu item; tests that look at a
    // button's looks check for this first.
    return dynamic_cast<engine::ImageMenuItem*>(driver.find("buttonMenu/" + name));
  }
  engine::ImageMenuItem* homeItem() { return menuItem("home"); }
  engine::ImageMenuItem* replayItem() { return menuItem("replay"); }
  engine::ImageMenuItem* saveItem() { return menuItem("save"); }
  engine::Node* buttonMenu() { return driver.find("buttonMenu"); }
  engine::Node* photo() { return driver.find("photo"); }

  Image frame() {
    Image image;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(engine::renderFrame(image));
    return image;
  }

  // A listener ahead of every other that counts the touches it hears and claims none.
  void addSentinel() {
    sentinel = engine::TouchListener::create();
    sentinel->began = [this](const engine::Touch&) {
      ++sentinelHeard;
      return false;
    };
    // The listener is registered with a priority number, not with a node, so changing the scene
    // does not take it away. Whether it still counts touches afterwards tells if the scene removed
    // every listener: home does, replay does not.
    engine::EventDispatcher::instance().addTouchListener(sentinel, -1);
  }

  int count(std::size_t since, const std::string& kind, const std::string& detail) {
    int n = 0;
    // Counts only events whose whole detail equals `detail`; the comparison adds 1 or 0.
    for (const auto& e : driver.eventsSince(since, kind)) n += e.detail == detail;
    return n;
  }
  int savePhotos(std::size_t since) const { return tovarin::testing::savePhotos(driver, since); }
  bool loggedPart(const std::string& part) {
    // Searches everything logged since the last clear, so a test that looks for the same text
    // twice must empty `logLines` in between.
    for (const auto& line : logLines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  harness::GameDriver driver;
  std::size_t entered = 0;
  std::vector<std::string> logLines;
  engine::Ref<engine::TouchListener> sentinel;
  int sentinelHeard = 0;
};

// Both sets are in quadrant order and share no colour. Used in turn, they make a photo left over
// from the previous round fail at every probe.
constexpr Colour kFirst[4] = {kRed, kGreen, kBlue, kYellow};
constexpr Colour kSecond[4] = {kPurple, kOrange, kTeal, kGrey};

TEST_F(SnapShotTest, ThePhotoJustWrittenFillsTheScreenWhateverItsSize) {
  // Each capture rewrites the one file; the scene shows the latest, stretched over the design area.
  const struct {
    // Smaller than the design area, larger, of another shape, and an exact fit. The 1000 x 500
    // capture must be stretched unevenly, by 0.96 across and 1.28 up.
    Size capture;
    const Colour (&colours)[4];
  } captures[] = {{{480, 320}, kFirst}, {{1200, 800}, kSecond}, {{1000, 500}, kFirst}, {{960, 640}, kSecond}};
  for (const auto& c : captures) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.capture.width)) + " x " +
                 std::to_string(static_cast<int>(c.capture.height)));
    openWithPhoto(quadrants(c.capture, c.colours));
    ASSERT_NE(photo(), nullptr);
    // The box shows that the node covers the design area; the probes below show that the right
    // picture is drawn in it.
    const engine::Rect box = photo()->worldBoundingBox();
    EXPECT_NEAR(box.minX(), 0, 0.01);
    EXPECT_NEAR(box.minY(), 0, 0.01);
    EXPECT_NEAR(box.size.width, 960, 0.01);
    EXPECT_NEAR(box.size.height, 640, 0.01);
    const Image shown = frame();
    for (const Probe& probe : kProbes)
      EXPECT_TRUE(near(pixelAt(shown, probe.at), c.colours[probe.quadrant])) << probe.at.x << ", " << probe.at.y;
  }
  for (const auto& e : driver.eventsSince(entered, "missing")) ADD_FAILURE() << "missing " << e.detail;
}

class SnapShotOnALargeWindowTest : public SnapShotTest {
 protected:
  // One and a half window pixels to each design unit, in both directions.
  SnapShotOnALargeWindowTest() : SnapShotTest({1440, 960}) {}
};

TEST_F(SnapShotOnALargeWindowTest, ThePhotoStillFillsTheDesignAreaNotTheWindowsPixels) {
  openWithPhoto(quadrants({960, 640}, kFirst));
  const Image shown = frame();
  // Without a frame of the window's size the probes would prove nothing beyond the test above. At
  // 1440 x 960 the probe at (954, 6) reads pixel (1431, 951), which a photo drawn at its own 960 x
  // 640 pixels would leave uncovered.
  ASSERT_EQ(shown.width, 1440);
  for (const Probe& probe : kProbes)
    EXPECT_TRUE(near(pixelAt(shown, probe.at), kFirst[probe.quadrant])) << probe.at.x << ", " << probe.at.y;
}

TEST_F(SnapShotTest, HomeAndReplayShowOnScreenAndBounceSaveStaysHidden) {
  openWithPhoto(quadrants({960, 640}, kFirst));
  const engine::Rect screen{{0, 0}, {960, 640}};
  for (engine::ImageMenuItem* item : {homeItem(), replayItem()}) {
    ASSERT_NE(item, nullptr);
    const engine::Rect box = item->worldBoundingBox();
    EXPECT_TRUE(item->visible()) << item->name();
    // The box is parallel to the axes, so two opposite corners inside the screen put all of it
    // inside.
    EXPECT_TRUE(screen.contains(box.origin) && screen.contains({box.maxX(), box.maxY()}))
        << item->name() << " reaches past the screen's edge";
  }
  ASSERT_NE(saveItem(), nullptr);
  EXPECT_FALSE(saveItem()->visible());
  // The home button lies over the photo's bottom-left quadrant.
  EXPECT_FALSE(near(pixelAt(frame(), GamePlaySceneSnapShot::kHomePlace), kBlue)) << "home is not drawn";

  // The largest scale of each button over 45 frames is kept, since a single frame could catch a
  // bounce at rest. Save is measured too: it bounces although it is hidden.
  float largest[3] = {0, 0, 0};
  for (int i = 0; i < 45; ++i) {
    driver.advanceFrames(1);
    engine::ImageMenuItem* items[] = {homeItem(), replayItem(), saveItem()};
    for (int k = 0; k < 3; ++k) largest[k] = std::max(largest[k], items[k]->scale());
  }
  for (float scale : largest) EXPECT_GT(scale, 1.05f);

  // Where save would be, a tap does nothing.
  const std::size_t before = driver.mark();
  driver.tapAt(GamePlaySceneSnapShot::kSavePlace);
  driver.advance(1);
  EXPECT_TRUE(driver.eventsSince(before, "capture").empty());
  EXPECT_TRUE(driver.eventsSince(before, "effect").empty());
  EXPECT_EQ(driver.layerClass(), "GamePlaySceneSnapShot");

  // No music of its own, no sound button; the back key opens the exit panel, above everything.
  EXPECT_TRUE(driver.eventsSince(entered, "music").empty());
  EXPECT_EQ(tovarin::testing::soundMenu(driver), nullptr);
  exitMenu* panel = nullptr;
  for (const auto& child : driver.layer()->children())
    if (auto* found = dynamic_cast<exitMenu*>(child.get())) panel = found;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->zOrder(), 30);
  EXPECT_EQ(panel->globalZOrder(), 10);
  driver.advance(3);
  driver.back();
  EXPECT_TRUE(panel->isOpen());
}

TEST_F(SnapShotTest, HomeRemovesEveryListenerAndGoesToANewMainMenu) {
  openWithPhoto(quadrants({960, 640}, kFirst));
  addSentinel();
  const int stopsBefore = driver.audio()->stopAllCount;
  const std::size_t before = driver.mark();
  ASSERT_TRUE(driver.tap("home"));
  // The tap returns while the photo scene is still there fading out, so its button can still be
  // looked up. After the wait below it would be gone.
  EXPECT_FALSE(homeItem()->enabled());
  EXPECT_GT(driver.audio()->stopAllCount, stopsBefore);
  EXPECT_EQ(count(before, "effect", "sounds/selection.mp3"), 1);
  EXPECT_EQ(count(before, "scene", "MainMenu"), 1);
  ASSERT_TRUE(driver.waitForScene("MainMenu", 2));

  // Read only after the change of scene: the sentinel comes first in line and so also hears the
  // tap on home.
  const int heard = sentinelHeard;
  driver.tapAt({480, 320});
  EXPECT_EQ(sentinelHeard, heard) << "a listener of the photo scene is still there";
  for (const auto& e : driver.eventsSince(entered, "missing")) ADD_FAILURE() << "missing " << e.detail;
}

TEST_F(SnapShotTest, ReplayStartsLevel10FromItsBeginningKeepingTheListeners) {
  openWithPhoto(quadrants({960, 640}, kFirst));
  addSentinel();
  const std::size_t before = driver.mark();
  ASSERT_TRUE(driver.tap("replay"));
  EXPECT_FALSE(replayItem()->enabled());
  EXPECT_EQ(count(before, "effect", "sounds/selection.mp3"), 1);
  EXPECT_EQ(count(before, "scene", kLevel10), 1) << "a new level 10 scene";
  ASSERT_TRUE(driver.waitForScene(kLevel10, 2));

  const int heard = sentinelHeard;
  driver.tapAt({480, 320});
  EXPECT_EQ(sentinelHeard, heard + 1) << "the listeners are not removed on this path";
}

TEST_F(SnapShotTest, ASecondPressDuringTheFadeDoesNothing) {
  const struct {
    const char* first;
    const char* scene;
  } cases[] = {{"home", "MainMenu"}, {"replay", kLevel10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    openWithPhoto(quadrants({960, 640}, kFirst));
    // Both places are taken before the first press, so the later taps need no lookup in a scene
    // that is about to go.
    const Point home = driver.centerOf(*homeItem());
    const Point replay = driver.centerOf(*replayItem());
    const std::size_t before = driver.mark();
    ASSERT_TRUE(driver.tap(c.first));
    // Four taps with two frames after each, on the pressed button and on the other one, so neither
    // may start a second change.
    for (Point again : {home, replay, home, replay}) {
      driver.tapAt(again);
      driver.advanceFrames(2);
    }
    ASSERT_TRUE(driver.waitForScene(c.scene, 2));
    // Waits on after the arrival, so that a second scene change started by a late tap would show
    // in the checks below.
    driver.advance(1);
    EXPECT_EQ(driver.layerClass(), c.scene);
    EXPECT_EQ(driver.eventsSince(before, "scene").size(), 1u);
    EXPECT_EQ(count(before, "effect", "sounds/selection.mp3"), 1);
  }
}

TEST_F(SnapShotTest, SaveHidesTheButtonsTakesAPhotoAndSendsSavePhoto) {
  openWithPhoto(quadrants({960, 640}, kFirst));
  // Nothing in the scene shows save; a player can only reach it if it is shown.
  saveItem()->setVisible(true);
  const std::size_t before = driver.mark();
  ASSERT_TRUE(driver.tap("save"));
  EXPECT_FALSE(saveItem()->enabled());
  EXPECT_EQ(count(before, "effect", "sounds/selection.mp3"), 1);
  EXPECT_EQ(count(before, "effect", "sounds/camera.mp3"), 1);
  EXPECT_FALSE(buttonMenu()->visible());
  // The capture's call-back comes with the next frame.
  driver.advanceFrames(1);
  EXPECT_EQ(count(before, "capture", "GalleryImageName.png ok"), 1);
  EXPECT_EQ(savePhotos(before), 1);
  EXPECT_TRUE(buttonMenu()->visible()) << "the buttons come back";

  // The new photo is the old one without the buttons.
  Image taken;
  ASSERT_TRUE(engine::readPng(photo::photoPath(), taken));
  // Height alone picks the expected colour because both buttons stand in the left half: below 320
  // the photo is blue there, above it red.
  for (Point at : {GamePlaySceneSnapShot::kHomePlace, GamePlaySceneSnapShot::kReplayPlace})
    EXPECT_TRUE(near(pixelAt(taken, at), at.y < 320 ? kBlue : kRed)) << "a button in the photo at " << at.y;
  EXPECT_EQ(driver.layerClass(), "GamePlaySceneSnapShot");
}

TEST_F(SnapShotTest, AFailedSaveBringsTheButtonsBackAndHomeStillWorks) {
  openWithPhoto(quadrants({960, 640}, kFirst));
  // A folder where the photo should go: the capture cannot be written.
  ASSERT_EQ(std::remove(photo::photoPath().c_str()), 0);
  ASSERT_TRUE(engine::makeFolders(photo::photoPath()));
  saveItem()->setVisible(true);
  const std::size_t before = driver.mark();
  ASSERT_TRUE(driver.tap("save"));
  driver.advanceFrames(1);
  EXPECT_EQ(count(before, "capture", "GalleryImageName.png failed"), 1);
  EXPECT_EQ(savePhotos(before), 0);
  EXPECT_TRUE(loggedPart("could not be saved"));
  EXPECT_TRUE(buttonMenu()->visible());
  // Save stays disabled even after a failure: one press is all it takes in the life of the scene.
  EXPECT_FALSE(saveItem()->enabled());
  ASSERT_TRUE(driver.tap("home"));
  EXPECT_TRUE(driver.waitForScene("MainMenu", 2));
}

TEST_F(SnapShotTest, WithoutAReadablePhotoTheButtonsStillLeadOn) {
  const struct {
    const char* what;
    const char* content;  // null: no file at all
  } cases[] = {{"no file", nullptr}, {"not a picture", "not a PNG at all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The result is ignored because there may be no file to remove.
    std::remove(photo::photoPath().c_str());
    if (c.content) {
      ASSERT_TRUE(engine::writeFileAtomically(photo::photoPath(), c.content));
    }
    // Cleared so that the second case cannot pass on the line logged by the first.
    logLines.clear();
    open();
    // No photo node is made at all, rather than an empty one.
    EXPECT_EQ(photo(), nullptr);
    EXPECT_TRUE(loggedPart("cannot show the photo")) << "a clear log line";
    EXPECT_TRUE(homeItem()->visible());
    EXPECT_TRUE(replayItem()->visible());
    ASSERT_TRUE(driver.tap("replay"));
    EXPECT_TRUE(driver.waitForScene(kLevel10, 2));
  }
}

TEST_F(SnapShotTest, TheWalkthroughPressesHomeAndReachesTheMainMenu) {
  const harness::Walkthrough* walkthrough = harness::followUpWalkthroughFor("GamePlaySceneSnapShot");
  ASSERT_NE(walkthrough, nullptr);
  openWithPhoto(quadrants({960, 640}, kFirst));
  const harness::StepResult played = harness::play(driver, *walkthrough);
  ASSERT_TRUE(played.succeeded) << played.message;
  EXPECT_EQ(driver.layerClass(), "MainMenu");
  std::vector<std::string> seen;
  // Keeps scene changes and button clicks in one list, so the comparison checks their order too:
  // the entry, one click, then the main menu.
  for (const auto& e : driver.eventsSince(entered))
    if (e.kind == "scene" || (e.kind == "effect" && e.detail == "sounds/selection.mp3")) seen.push_back(e.detail);
  EXPECT_EQ(seen, (std::vector<std::string>{"GamePlaySceneSnapShot", "sounds/selection.mp3", "MainMenu"}));
  for (const auto& e : driver.eventsSince(entered, "missing")) ADD_FAILURE() << "missing " << e.detail;
  // The main menu has no follow-up walkthrough, so a chain of them ends there.
  EXPECT_EQ(harness::followUpWalkthroughFor("MainMenu"), nullptr);
}

}  // namespace
