// The player's window and sound without a display: SDL's dummy video and audio drivers.
// The stretch maps the pointer onto the design area on both axes, the banner strip covers the
// top rows it was reported with, the card covers everything, and the mixer plays the game's MP3
// files and stops the right effect.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "player/grown_up_check.h"
#include "player/sdl_audio.h"
#include "player/window.h"

namespace player {
namespace {

TEST(WindowStretch, PointerLandsOnTheSameDesignPointInAnyWindow) {
  struct Case {
    PixelSize window, drawable;
    float x, y;         // pointer, window coordinates
    float designX, designY;
  };
  const Case cases[] = {
      {{960, 640}, {960, 640}, 480, 320, 480, 320},
      {{1280, 800}, {1280, 800}, 640, 400, 480, 320},
      {{1280, 800}, {1280, 800}, 0, 0, 0, 640},        // top left is the design's top left
      {{1280, 800}, {1280, 800}, 1280, 800, 960, 0},
      {{480, 640}, {480, 640}, 120, 160, 240, 480},    // a tall window stretches x alone
      {{960, 640}, {1920, 1280}, 240, 160, 240, 480},  // a high-density screen: twice the pixels
  };
  auto& controller = engine::SceneController::instance();
  for (const Case& c : cases) {
    controller.setWindowSizeInPixels({float(c.drawable.width), float(c.drawable.height)});
    const engine::Point design = controller.pixelsToDesign(windowToPixels(c.x, c.y, c.window, c.drawable));
    EXPECT_NEAR(design.x, c.designX, 0.01) << c.window.width << "x" << c.window.height << " at " << c.x << "," << c.y;
    EXPECT_NEAR(design.y, c.designY, 0.01) << c.window.width << "x" << c.window.height << " at " << c.x << "," << c.y;
  }
  controller.reset();
}

TEST(WindowStretch, FrameIsNeverDrawnLargerThanTheDesignAndTheBannerScalesWithHeight) {
  EXPECT_EQ(frameSizeFor({1920, 1080}).width, 960);
  EXPECT_EQ(frameSizeFor({1920, 1080}).height, 640);
  EXPECT_EQ(frameSizeFor({480, 320}).width, 480);
  EXPECT_EQ(frameSizeFor({1200, 300}).height, 300);
  EXPECT_EQ(bannerHeightFor({960, 640}), 50);
  EXPECT_EQ(bannerHeightFor({1920, 1280}), 100);
  EXPECT_EQ(bannerHeightFor({100, 10}), 1);
}

class WindowWithoutDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    std::string error;
    window_ = GameWindow::open(error);
    if (!window_) GTEST_SKIP() << "no window without a display: " << error;
  }
  void TearDown() override {
    window_.reset();
    SDL_Quit();
    engine::SceneController::instance().reset();
  }
  static const uint8_t* pixel(const engine::Image& image, int x, int y) {
    return &image.pixels[(std::size_t(y) * image.width + x) * 4];
  }
  std::unique_ptr<GameWindow> window_;
};

TEST_F(WindowWithoutDisplay, BannerStripCoversTheReportedTopRowsAndTheCardEverything) {
  ASSERT_EQ(window_->drawableSize().width, 960);
  ASSERT_EQ(window_->drawableSize().height, 640);
  engine::Image shown;
  window_->present({50, false, 0}, &shown);
  if (shown.empty()) GTEST_SKIP() << "this renderer cannot read back";
  // Corners of the strip (clear of its label) are the strip's light colour; just below it the game (black).
  EXPECT_GT(pixel(shown, 3, 3)[0], 200);
  EXPECT_GT(pixel(shown, 3, 49)[1], 200);
  EXPECT_LT(pixel(shown, 3, 50)[0], 20);
  EXPECT_LT(pixel(shown, 950, 600)[2], 20);

  window_->present({0, false, 0}, &shown);
  EXPECT_LT(pixel(shown, 3, 3)[0], 20) << "no strip while no banner is shown";

  window_->present({50, true, 3}, &shown);
  for (auto [x, y] : {std::pair{3, 3}, {956, 636}, {3, 600}}) {
    EXPECT_EQ(pixel(shown, x, y)[0], 38) << x << "," << y;
    EXPECT_EQ(pixel(shown, x, y)[2], 72) << x << "," << y;
  }
}

// The grown-up check before a link: a grown-up's hold and sum open it once; a child's short
// press, a wrong answer and cancel open nothing.
class GrownUpCheckTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 960, kHeight = 640;
  const GrownUpCheck::Layout layout = GrownUpCheck::layoutFor(kWidth, kHeight);
  std::vector<std::string> opened;
  GrownUpCheck check{[this](const std::string& url) { opened.push_back(url); }, 7};

  void press(const PixelBox& box, double now) { check.press(box.centre(), kWidth, kHeight, now); }
  // Holds the circle from `from` for `seconds`, then lets go.
  void hold(double from, double seconds) {
    press(layout.hold, from);
    check.update(from + seconds);
    check.release();
  }
  const PixelBox& answerBox(bool right) {
    for (std::size_t i = 0; i < 3; ++i)
      if ((check.answers()[i] == check.rightAnswer()) == right) return layout.answers[i];
    return layout.panel;
  }
};

TEST_F(GrownUpCheckTest, OnlyAHeldCircleAndTheRightSumOpenTheLinkOnce) {
  check.ask("https://example.org/a", kWidth, kHeight);
  ASSERT_TRUE(check.shown());
  press(layout.answers[0], 0);  // answers are not there yet
  hold(0, 2.9);
  EXPECT_EQ(check.step(), GrownUpCheck::Step::Hold) << "a press under 3 s asks no sum";
  check.update(10);
  EXPECT_EQ(check.step(), GrownUpCheck::Step::Hold) << "let go, the time stops counting";
  hold(10, 3);
  ASSERT_EQ(check.step(), GrownUpCheck::Step::Sum);
  const std::array<int, 3> answers = check.answers();
  EXPECT_NE(answers[0], answers[1]);
  EXPECT_NE(answers[1], answers[2]);
  EXPECT_NE(answers[0], answers[2]);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), check.rightAnswer()), 1);
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf(check.sumText().c_str(), "%d + %d = ?", &a, &b), 2) << check.sumText();
  EXPECT_EQ(a + b, check.rightAnswer());
  press(answerBox(true), 14);
  EXPECT_FALSE(check.shown());
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
  press(answerBox(true), 15);  // closed: nothing more
  EXPECT_EQ(opened.size(), 1u);
}

// A child who always picks the biggest (or smallest, or middle) number is no better off than
// one who guesses; and a finger that slides off the circle lets go of it.
TEST_F(GrownUpCheckTest, TheRightAnswersRankIsNoCueAndSlidingOffTheCircleLetsGo) {
  std::array<int, 3> ranks{};  // smallest, middle, largest
  for (int round = 0; round < 300; ++round) {
    check.ask("https://example.org/a", kWidth, kHeight);
    hold(round * 10.0, 3);
    ASSERT_EQ(check.step(), GrownUpCheck::Step::Sum);
    std::array<int, 3> sorted = check.answers();
    std::sort(sorted.begin(), sorted.end());
    ++ranks[std::size_t(std::find(sorted.begin(), sorted.end(), check.rightAnswer()) - sorted.begin())];
    check.cancel();
  }
  for (int count : ranks) EXPECT_GT(count, 75) << ranks[0] << " / " << ranks[1] << " / " << ranks[2];

  check.ask("https://example.org/a", kWidth, kHeight);
  press(layout.hold, 5000);
  check.move(layout.cancel.centre(), kWidth, kHeight);
  check.update(5004);
  EXPECT_EQ(check.step(), GrownUpCheck::Step::Hold) << "a hold that left the circle asked the sum";
}

TEST_F(GrownUpCheckTest, WrongAnswerCancelAndASecondLinkOpenNothing) {
  check.ask("https://example.org/a", kWidth, kHeight);
  check.ask("https://example.org/b", kWidth, kHeight);  // refused while one is shown
  hold(0, 3);
  press(answerBox(false), 4);
  EXPECT_FALSE(check.shown());
  check.ask("https://example.org/c", kWidth, kHeight);
  press(layout.cancel, 5);
  EXPECT_FALSE(check.shown());
  check.ask("https://example.org/d", kWidth, kHeight);
  hold(6, 3);
  check.cancel();  // the back key
  EXPECT_FALSE(check.shown());
  EXPECT_TRUE(opened.empty());
}

TEST_F(WindowWithoutDisplay, GrownUpCheckCoversTheGameWithItsPanel) {
  GrownUpCheck check([](const std::string&) {}, 3);
  check.ask("https://example.org/", 960, 640);
  const GrownUpCheck::Layout layout = GrownUpCheck::layoutFor(960, 640);
  const engine::Image panel = check.picture(960, 640, 0);
  ASSERT_EQ(panel.width, layout.panel.width);
  ASSERT_EQ(panel.height, layout.panel.height);
  AdOverlay overlay;
  overlay.checkPanel = &panel;
  overlay.checkX = layout.panel.x;
  overlay.checkY = layout.panel.y;
  engine::Image shown;
  window_->present(overlay, &shown);
  if (shown.empty()) GTEST_SKIP() << "this renderer cannot read back";
  if (const char* keep = std::getenv("TOVARIN_KEEP_CHECK_PICTURE")) {
    std::string bytes;
    ASSERT_TRUE(engine::encodePng(shown, bytes));
    std::ofstream(keep, std::ios::binary) << bytes;
  }
  // Inside the panel its cream card (a corner clear of the texts), the circle's purple in the
  // middle of the hold circle; outside it the dimmed game.
  const uint8_t* card = pixel(shown, layout.panel.x + 4, layout.panel.y + layout.panel.height - 4);
  EXPECT_EQ(card[0], 255);
  EXPECT_EQ(card[2], 220);
  const uint8_t* circle = pixel(shown, int(layout.hold.centre().x), layout.hold.y + layout.hold.height / 8);
  EXPECT_EQ(circle[0], 142);
  EXPECT_EQ(circle[2], 217);
  const uint8_t* dimmed = pixel(shown, 3, 3);
  EXPECT_GT(dimmed[2], 40);
}

// A scene that fills the design area with one colour, its layer squashed from the top as the
// game fits a scene under the banner.
engine::Ref<engine::Scene> squashedScene(float scaleY) {
  engine::Image solid;
  solid.width = 960;
  solid.height = 640;
  solid.pixels.assign(std::size_t(960) * 640 * 4, 255);
  for (std::size_t i = 0; i < solid.pixels.size(); i += 4) solid.pixels[i + 1] = solid.pixels[i + 2] = 0;  // red
  auto sprite = engine::Sprite::createWithTexture(engine::Texture::create(std::move(solid), "red"));
  sprite->setAnchor({0, 0});
  sprite->setPosition(0, 0);
  auto layer = engine::Layer::create();
  layer->add(sprite);
  layer->setAnchor({0, 0});
  layer->setScaleY(scaleY);
  auto scene = engine::Scene::create();
  scene->add(layer);
  return scene;
}

TEST_F(WindowWithoutDisplay, BannerStripAndSquashedSceneMeetExactlyAtAnySize) {
  auto& controller = engine::SceneController::instance();
  controller.setDesignResolution({960, 640}, engine::FitPolicy::ExactFit);
  struct Case {
    PixelSize squashedAt;  // the window when the scene was fitted under the banner
    PixelSize shownAt;     // the window it is shown in
  };
  const Case cases[] = {
      {{960, 640}, {960, 640}}, {{960, 640}, {1280, 800}}, {{960, 640}, {960, 500}},
      {{1280, 800}, {1280, 800}}, {{960, 500}, {960, 500}}, {{1280, 800}, {700, 433}},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.squashedAt.height) + " -> " + std::to_string(c.shownAt.width) + "x" +
                             std::to_string(c.shownAt.height);
    // The game's fit: 1 - banner height / screen height, both in pixels at that moment.
    const int reported = bannerHeightFor(c.squashedAt);
    const float scaleY = 1.0f - float(reported) / float(c.squashedAt.height);
    controller.runFirstScene(squashedScene(scaleY));
    SDL_SetWindowSize(window_->sdlWindow(), c.shownAt.width, c.shownAt.height);
    const PixelSize out = window_->drawableSize();
    ASSERT_EQ(out.height, c.shownAt.height) << name;
    controller.setWindowSizeInPixels({float(out.width), float(out.height)});
    const int strip = bannerStripPixels(out.height, scaleY, reported);
    engine::Image shown;
    window_->present({strip, false, 0}, &shown);
    if (shown.empty()) GTEST_SKIP() << "this renderer cannot read back";
    ASSERT_EQ(shown.height, out.height) << name;
    // The last strip row is the strip's light colour, the row below it the scene's red.
    const uint8_t* last = pixel(shown, 3, strip - 1);
    const uint8_t* below = pixel(shown, 3, strip);
    EXPECT_GT(last[1], 200) << name << ": strip row " << strip - 1;
    EXPECT_GT(below[0], 200) << name << ": row " << strip << " under the strip";
    EXPECT_LT(below[1], 60) << name << ": row " << strip << " under the strip is not the scene";
    EXPECT_GT(pixel(shown, 3, out.height - 1)[0], 200) << name << ": the scene reaches the bottom";
  }
}

// The window keeps its frame: a still frame is not shown again, and what moved is drawn where
// it went (the kept frame's old place redrawn) once anything changes.
TEST_F(WindowWithoutDisplay, AStillFrameIsNotShownAgainAndAMoveIsDrawnInFull) {
  auto& controller = engine::SceneController::instance();
  controller.setDesignResolution({960, 640}, engine::FitPolicy::ExactFit);
  controller.setWindowSizeInPixels({960, 640});
  auto scene = squashedScene(1.0f);
  engine::Node* sprite = scene->children().front()->children().front().get();
  sprite->setScale(0.25f);
  controller.runFirstScene(scene);
  engine::Image shown;
  EXPECT_TRUE(window_->present({}, &shown));
  if (shown.empty()) GTEST_SKIP() << "this renderer cannot read back";
  EXPECT_GT(pixel(shown, 100, 600)[0], 200) << "drawn in the bottom left";
  EXPECT_FALSE(window_->present({})) << "nothing changed";
  EXPECT_TRUE(window_->present({50, false, 0})) << "the banner came";
  EXPECT_FALSE(window_->present({50, false, 0}));
  window_->redrawNext();
  EXPECT_TRUE(window_->present({50, false, 0})) << "the window lost its pixels";
  sprite->setPosition(600, 300);
  ASSERT_TRUE(window_->present({}, &shown));
  EXPECT_LT(pixel(shown, 100, 600)[0], 20) << "the old place is cleared";
  EXPECT_GT(pixel(shown, 700, 200)[0], 200) << "the new place is drawn";
  EXPECT_FALSE(window_->present({}));
}

TEST(WindowStretch, BannerStripFollowsTheScenesSquash) {
  EXPECT_EQ(bannerStripPixels(640, 1.0f - 50.0f / 640.0f, 50), 50);
  EXPECT_EQ(bannerStripPixels(800, 1.0f - 50.0f / 640.0f, 50), 63) << "a window grown since the fit";
  EXPECT_EQ(bannerStripPixels(500, 1.0f - 50.0f / 640.0f, 50), 39) << "a window shrunk since the fit";
  EXPECT_EQ(bannerStripPixels(640, 1.0f, 50), 50) << "an unsquashed scene: the banner covers its top";
  EXPECT_EQ(bannerStripPixels(30, 1.0f, 50), 30);
}

class DummyAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    audio_ = SdlAudio::open();
    if (!audio_) GTEST_SKIP() << "SDL_mixer did not open the dummy audio driver";
  }
  void TearDown() override {
    audio_.reset();
    engine::setLogSink({});
  }
  static std::string generated(const std::string& name) {
    const std::string path = std::string(TOVARIN_GENERATED_ASSET_DIR) + "/" + name;
    return std::filesystem::exists(path) ? path : "";
  }
  std::unique_ptr<SdlAudio> audio_;
  std::vector<std::string> log_;
};

TEST_F(DummyAudio, PlaysTheGamesMp3MusicAndEffects) {
  const std::string music = generated("sounds/bg.mp3"), effect = generated("sounds/selection.mp3");
  if (music.empty() || effect.empty()) GTEST_SKIP() << "the build made no sounds (lame missing?)";
  audio_->setMusicVolume(0.5f);
  audio_->playMusic(music, true);
  EXPECT_TRUE(audio_->musicPlaying());
  audio_->stopMusic();
  EXPECT_FALSE(audio_->musicPlaying());

  audio_->playEffect(1, effect, true, 1, 0, 1);
  audio_->playEffect(2, effect, true, 1, -1, 0.5f);
  const int first = audio_->channelOf(1);
  ASSERT_GE(first, 0) << "MP3 effects decode";
  ASSERT_GE(audio_->channelOf(2), 0);
  audio_->stopEffect(1);
  EXPECT_EQ(audio_->channelOf(1), -1);
  EXPECT_GE(audio_->channelOf(2), 0) << "stopping one effect leaves the other";
  // The freed channel goes to a new effect; stopping the old id again must not stop it.
  audio_->playEffect(3, effect, true, 1, 1, 1);
  audio_->stopEffect(1);
  EXPECT_GE(audio_->channelOf(3), 0);
  audio_->stopAllEffects();
  EXPECT_EQ(audio_->channelOf(2), -1);
  EXPECT_EQ(audio_->channelOf(3), -1);
  for (const auto& line : log_) EXPECT_EQ(line.find("cannot play"), std::string::npos) << line;
}

TEST_F(DummyAudio, UnreadableFilesAreSilenceWithOneLogLine) {
  const std::string bogus = (std::filesystem::temp_directory_path() / ("not-a-sound-" + std::to_string(::getpid()) + ".mp3")).string();
  std::ofstream(bogus) << "this is not an MP3 file";
  for (int i = 0; i < 3; ++i) {
    audio_->playEffect(10 + i, bogus, false, 1, 0, 1);
    audio_->playMusic(bogus, true);
  }
  EXPECT_EQ(audio_->channelOf(10), -1);
  EXPECT_FALSE(audio_->musicPlaying());
  int lines = 0;
  for (const auto& line : log_) lines += line.find("cannot play") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line for the file, however often it is asked for";
  std::filesystem::remove(bogus);
}

}  // namespace
}  // namespace player
