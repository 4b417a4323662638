#include "player.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/background_work.h"
#include "engine/events.h"
#include "engine/link_opener.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "harness/desktop_java_side.h"
#include "harness/desktop_places.h"
#include "harness/host_java_side.h"
#include "harness/inputs.h"
#include "harness/programs.h"
#include "runner/record.h"
#include "runner/session.h"
#include "grown_up_check.h"
#include "sdl_audio.h"
#include "window.h"

namespace player {

namespace {

// Frames drawn late in a row before one is drawn anyway (a slow machine still sees motion).
constexpr int kMostSkippedFrames = 3;
// Further behind real time than this, the game stops catching up and just runs slower.
constexpr double kMostBehindSeconds = 0.25;

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

engine::SceneController& controller() { return engine::SceneController::instance(); }

// One window run: input, the frame's pace, background and foreground, the Java side's stand-in.
class Player {
 public:
  Player(GameWindow& window, const runner::Options& options)
      : window_(window),
        replaying_(options.replayScript != nullptr),
        autoplay_(!options.autoplay.empty() || replaying_),
        answers_(!replaying_ || options.replayScript->javaSideAnswers),
        trace_(options.trace),
        // The walkthroughs and a replay have the game's only finger: nobody could pass a check.
        checkLinks_(options.grownUpCheck && !autoplay_),
        check_([](const std::string& url) { host::openLinkOnDesktop(url); }) {
    check_.sayWhereThingsAre(options.trace);
  }
  ~Player() {
    engine::setLinkOpener(nullptr);
    host::reapStartedPrograms();
  }

  runner::Presentation presentation() {
    runner::Presentation p;
    p.prepare = [this](host::Host& host) { prepare(host); };
    p.afterFrame = [this] { afterFrame(); };
    p.closed = [this] { return closed_; };
    p.defaultSeconds = -1;
    p.javaSideAnswers = answers_;
    p.javaSide = [this] { return javaSide_.get(); };
    return p;
  }

 private:
  void prepare(host::Host& host) {
    host_ = &host;
    host::DesktopJavaSide::Setup setup;
    setup.writableFolder = host.dataDir();
    // Its replies reach the game through the bridge's receive entry, as the app's would.
    if (answers_) javaSide_ = std::make_unique<host::DesktopJavaSide>(setup, host::replyFromJavaSide);
    engine::setLinkOpener([this](const std::string& url) { openLink(url); });
    resized();
  }

  // A link out of the game: after the grown-up check, or at once when it is off.
  void openLink(const std::string& url) {
    if (!checkLinks_) {
      host::openLinkOnDesktop(url);
      return;
    }
    const PixelSize drawable = window_.drawableSize();
    check_.ask(url, drawable.width, drawable.height);
  }

  // Presses while the check is shown are the check's; the game hears none of them.
  bool pressOnCheck(float x, float y) {
    if (!check_.shown()) return false;
    const PixelSize drawable = window_.drawableSize();
    check_.press(windowToPixels(x, y, window_.windowSize(), drawable), drawable.width, drawable.height, secondsNow());
    return true;
  }

  void resized() {
    if (replaying_) return;  // the game keeps the recorded window's size
    const PixelSize drawable = window_.drawableSize();
    host::Input size(host::Input::Kind::WindowSize);
    size.width = drawable.width;
    size.height = drawable.height;
    host::note(size);
    controller().setWindowSizeInPixels({float(drawable.width), float(drawable.height)});
    if (javaSide_) javaSide_->setBannerHeight(bannerHeightFor(drawable));
  }

  // Window pixels (y down) to design points, through the exact-fit stretch.
  engine::Point toDesign(float x, float y) const {
    return controller().pixelsToDesign(windowToPixels(x, y, window_.windowSize(), window_.drawableSize()));
  }

  // Where a press lands: the card takes it (and closes), the banner strip swallows it, or the game hears it.
  void press(float x, float y) {
    if (replaying_) return;  // the file has the game's only finger, and closes the card itself
    if (javaSide_ && javaSide_->interstitialShown()) {
      javaSide_->closeInterstitial();
      host::note({host::Input::Kind::CloseAd});
      return;
    }
    if (pressOnCheck(x, y)) return;
    const engine::Point pixels = windowToPixels(x, y, window_.windowSize(), window_.drawableSize());
    if (pixels.y < float(stripPixels())) return;
    if (autoplay_) return;  // the walkthrough has the game's only finger
    touching_ = true;
    lastTouch_ = toDesign(x, y);
    host::send({host::Input::Kind::Down, lastTouch_});
  }
  void move(float x, float y) {
    if (check_.shown()) {
      const PixelSize drawable = window_.drawableSize();
      check_.move(windowToPixels(x, y, window_.windowSize(), drawable), drawable.width, drawable.height);
      return;
    }
    if (!touching_) return;
    lastTouch_ = toDesign(x, y);
    host::send({host::Input::Kind::Move, lastTouch_});
  }
  void release(float x, float y) {
    check_.release();
    if (!touching_) return;
    touching_ = false;
    lastTouch_ = toDesign(x, y);
    host::send({host::Input::Kind::Up, lastTouch_});
  }
  // The window went away under the finger: the game hears a cancelled touch where it last was.
  void cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    host::send({host::Input::Kind::Cancel, lastTouch_});
  }

  void backKey(bool down, bool repeat) {
    // Over the grown-up check the back key is its cancel; the game hears neither press nor release.
    if (check_.shown() && down) {
      if (!repeat) check_.cancel();
      backSwallowed_ = true;
      return;
    }
    if (javaSide_ && javaSide_->interstitialShown()) {
      if (down && !repeat && !replaying_) {
        javaSide_->closeInterstitial();
        host::note({host::Input::Kind::CloseAd});
      }
      backSwallowed_ = true;
      return;
    }
    if (!down && backSwallowed_) {
      backSwallowed_ = false;
      return;
    }
    if (autoplay_ || repeat) return;
    host::send({down ? host::Input::Kind::BackDown : host::Input::Kind::BackUp});
  }

  void setBackground(bool hidden) {
    if (hidden == background_ || !host_) return;
    if (autoplay_) {
      if (hidden) engine::logLine("window: hidden during --autoplay; the levels go on playing");
      return;
    }
    background_ = hidden;
    cancelTouch();
    // The Android activity pauses its sound with the app; the game's own entries leave audio alone.
    if (hidden) {
      host_->background();
      engine::Audio::instance().backEnd().pauseAll();
    } else {
      engine::Audio::instance().backEnd().resumeAll();
      host_->foreground();
    }
  }

  void close() {
    if (closed_) return;
    closed_ = true;
    controller().end(0);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        close();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID != window_.id()) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.redrawNext();
            resized();
            break;
          case SDL_WINDOWEVENT_EXPOSED: window_.redrawNext(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: setBackground(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            window_.redrawNext();
            setBackground(false);
            break;
          case SDL_WINDOWEVENT_CLOSE: close(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          press(float(event.button.x), float(event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
          move(float(event.motion.x), float(event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          release(float(event.button.x), float(event.button.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger is the game's touch; the others are ignored until it lifts.
        const PixelSize w = window_.windowSize();
        const float x = event.tfinger.x * float(w.width), y = event.tfinger.y * float(w.height);
        if (event.type == SDL_FINGERDOWN && !finger_) {
          finger_ = true;
          fingerId_ = event.tfinger.fingerId;
          press(x, y);
        } else if (finger_ && event.tfinger.fingerId == fingerId_) {
          if (event.type == SDL_FINGERMOTION) {
            move(x, y);
          } else if (event.type == SDL_FINGERUP) {
            finger_ = false;
            release(x, y);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool down = event.type == SDL_KEYDOWN;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) backKey(down, event.key.repeat != 0);
        else if (key == SDLK_F11 && down && !event.key.repeat) window_.toggleFullScreen();
        break;
      }
      default:
        break;
    }
  }

  void pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }

  // Handles input as it comes until real time reaches `deadline` (seconds), without spinning.
  void waitUntil(double deadline) {
    for (;;) {
      const double left = deadline - secondsNow();
      if (left < 0.001 || closed_) return;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, std::max(1, int(left * 1000)))) handle(event);
    }
  }

  // Rows of the drawable the banner strip covers now (0: no banner shown).
  int stripPixels() const {
    if (!javaSide_ || !javaSide_->bannerShown()) return 0;
    const engine::Scene* scene = controller().runningScene();
    const engine::Layer* layer = scene ? scene->layer() : nullptr;
    return bannerStripPixels(window_.drawableSize().height, layer ? layer->scaleY() : 1.0f,
                             javaSide_->shownBannerHeight());
  }

  AdOverlay overlay() const {
    AdOverlay o;
    if (!javaSide_) return o;
    o.bannerPixels = stripPixels();
    o.card = javaSide_->interstitialShown();
    o.cardSecondsLeft = int(std::ceil(javaSide_->interstitialSecondsLeft(controller().hostTime())));
    return o;
  }

  // The check's panel as it is now, into the overlay.
  void showCheck(AdOverlay& o) {
    check_.update(secondsNow());
    if (!check_.shown()) return;
    const PixelSize drawable = window_.drawableSize();
    const GrownUpCheck::Layout layout = GrownUpCheck::layoutFor(drawable.width, drawable.height);
    // Drawn again only when what it shows changed: its step, its size, or the ring by a 60th.
    const double now = secondsNow();
    const std::array<int, 4> look{int(check_.step()), drawable.width, drawable.height,
                                  int(check_.holdShare(now) * 60)};
    o.checkPanelChanged = look != checkLook_ || checkPanel_.empty();
    if (o.checkPanelChanged) {
      checkPanel_ = check_.picture(drawable.width, drawable.height, now);
      checkLook_ = look;
    }
    o.checkPanel = &checkPanel_;
    o.checkX = layout.panel.x;
    o.checkY = layout.panel.y;
  }

  void afterFrame() {
    if (javaSide_) javaSide_->update(controller().hostTime());
    pollEvents();
    if (closed_) return;
    const double interval = controller().frameInterval();
    double now = secondsNow();
    if (nextFrame_ == 0) nextFrame_ = now;
    const bool late = now > nextFrame_ + interval;
    if (!background_ && (!late || skipped_ >= kMostSkippedFrames)) {
      AdOverlay shown = overlay();
      showCheck(shown);
      window_.present(shown);
      skipped_ = 0;
    } else if (late) {
      ++skipped_;
    }
    if (!audioOpened_) openAudio();
    // The decodes this frame asked for begin now, in the time left before the next one.
    engine::BackgroundWork::releaseHeld();
    nextFrame_ += interval;
    now = secondsNow();
    if (now > nextFrame_ + kMostBehindSeconds) nextFrame_ = now;
    waitUntil(nextFrame_);
  }

  // Opens the sound device once the first frame is shown: looking for one can take 100 ms (no
  // sound card, no sound server), and the window should not stay empty that long. The music
  // asked for until then starts now; effects asked for until then are not heard.
  void openAudio() {
    audioOpened_ = true;
    auto audio = SdlAudio::open(trace_);
    if (!audio) return;
    auto& front = engine::Audio::instance();
    std::string music;
    bool loops = false;
    if (auto* recorded = dynamic_cast<engine::RecordingAudio*>(&front.backEnd())) {
      music = recorded->music;
      loops = recorded->musicLoops;
    }
    front.setBackEnd(std::move(audio));
    if (!music.empty()) front.backEnd().playMusic(music, loops);
    if (background_) front.backEnd().pauseAll();
  }

  GameWindow& window_;
  bool audioOpened_ = false;
  bool replaying_;
  bool autoplay_;  // the walkthroughs or a replay have the game's only finger
  bool answers_;
  bool trace_;  // also say which video and sound drivers are in use
  bool checkLinks_;
  GrownUpCheck check_;
  engine::Image checkPanel_;
  std::array<int, 4> checkLook_{};
  host::Host* host_ = nullptr;
  std::unique_ptr<host::DesktopJavaSide> javaSide_;
  bool closed_ = false;
  bool background_ = false;
  bool touching_ = false;
  engine::Point lastTouch_;
  bool finger_ = false;
  SDL_FingerID fingerId_ = 0;
  bool backSwallowed_ = false;
  double nextFrame_ = 0;
  int skipped_ = 0;
};

}  // namespace

int runWindow(const runner::Options& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touch screens come in as finger events; the mouse events SDL would make of them are ignored.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tovarin: cannot open a window (%s); run with --headless to play without one\n",
                 SDL_GetError());
    return kNoWindowStatus;
  }
  // Without a usable display SDL falls back to drivers that show nothing; that is no window
  // unless someone asked for one of them on purpose (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    std::fprintf(stderr, "tovarin: cannot open a window (no usable display); run with --headless to play without one\n");
    SDL_Quit();
    return kNoWindowStatus;
  }
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::open(error, options.trace);
  if (!window) {
    std::fprintf(stderr, "tovarin: cannot open a window (%s); run with --headless to play without one\n",
                 error.c_str());
    SDL_Quit();
    return kNoWindowStatus;
  }
  if (options.frameStats) window->reportFirstFrame();
  int status = 0;
  {
    Player player(*window, options);
    status = runner::runSession(options, player.presentation());
  }
  window.reset();
  SDL_Quit();
  return status;
}

}  // namespace player
