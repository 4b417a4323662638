// The browser host: the game in a page, as the window player hosts it on a desktop. The page
// script (page.js) hands in pointer, key, size and visibility changes and shows what this file
// hands out: frames, the stand-in ads, sounds, downloads and links.
//
// With "?test" in the page's address the game runs as the headless runner does (no ad stand-in,
// no clock of its own): a test steps its frames and looks up nodes through the test entries below.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/events.h"
#include "engine/link_opener.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "harness/desktop_java_side.h"
#include "harness/game_driver.h"
#include "harness/host.h"
#include "harness/host_java_side.h"
#include "web_audio.h"

namespace {

constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 640;
constexpr float kBannerPoints = 50;
// Seconds between copies of the data folder into the browser's storage.
constexpr double kSyncSeconds = 2;
// Of a frame's 16 ms, what decoding pictures may take, counted from the start of the frame.
constexpr double kDecodeUntilSeconds = 0.005;
// A scene is first drawn once its pictures are in, but after at most this many frames (the
// canvas keeps the frame before until then).
constexpr int kMostHeldFrames = 3;

// clang-format off
EM_JS(void, pageShowFrame, (const unsigned char* pixels, int width, int height), {
  Module.tovarinPage.showFrame(pixels, width, height);
});
EM_JS(void, pageShowAds, (int bannerPixels, int card, int cardSecondsLeft), {
  Module.tovarinPage.showAds(bannerPixels, card, cardSecondsLeft);
});
EM_JS(void, pageSaveData, (), { Module.tovarinPage.saveData(); });
EM_JS(int, pageOfferDownload, (const char* path, const char* name), {
  return Module.tovarinPage.offerDownload(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, pageOpenLink, (const char* url), { Module.tovarinPage.openLink(UTF8ToString(url)); });
EM_JS(void, pageTrace, (const char* line), { Module.tovarinPage.trace(UTF8ToString(line)); });
// clang-format on

engine::SceneController& controller() { return engine::SceneController::instance(); }
engine::EventDispatcher& dispatcher() { return engine::EventDispatcher::instance(); }

// Links the browser may open: http and https only, with something after the scheme and no
// control characters.
bool isPageLink(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

class WebGame {
 public:
  explicit WebGame(bool test) : test_(test) {
    host::HostOptions options;
    options.dataDir = "/data";
    options.assetRoots = {"/assets", "/generated"};
    host_ = std::make_unique<host::Host>(options);
    // No network in the browser: said once, plainly; the per-request failures are detail lines.
    engine::logLine("network: none in the browser build; the promotion panels stay empty");
    if (test_) {
      engine::setDetailLogging(true);  // as the runner's --trace does
      traceListener_ = engine::Trace::addListener(
          [](const engine::TraceEvent& e) { pageTrace(engine::Trace::format(e).c_str()); });
    }
    engine::Audio::instance().setBackEnd(std::make_unique<web::WebAudio>());
    // No workers here: pictures are decoded a slice a frame (decodeSlice), not all at once
    // when a scene is set up.
    engine::TextureCache::instance().setDecodeAhead(false);
    engine::setLinkOpener([](const std::string& url) {
      if (!isPageLink(url)) {
        engine::logLine("link: not opened (only http and https links open in the browser): " + url);
        return;
      }
      pageOpenLink(url.c_str());
    });
    if (!test_) {
      host::DesktopJavaSide::Setup setup;
      setup.writableFolder = host_->dataDir();
      setup.keepPhoto = [](const std::string& photo, const std::string& stem) -> std::string {
        const std::string name = stem + ".png";
        if (!pageOfferDownload(photo.c_str(), name.c_str())) {
          engine::logLine("savePhoto: the browser refused the download of " + name);
          return "";
        }
        engine::logLine("savePhoto: offered the photo as the download " + name);
        return name;
      };
      javaSide_ = std::make_unique<host::DesktopJavaSide>(setup, host::replyFromJavaSide);
    }
  }

  ~WebGame() {
    engine::setLinkOpener(nullptr);
    if (traceListener_) engine::Trace::removeListener(traceListener_);
  }

  // Starts the game and, outside test mode, the page's frame loop at the game's frame interval.
  void launch(void (*tick)()) {
    host_->launch();
    if (test_) return;
    emscripten_set_main_loop(tick, 0, 0);
    started_ = true;
    rate_ = 0;
    followFrameRate();
  }

  // One frame of the page's own clock.
  void tick() {
    if (test_) return;
    frame(true);
    if (controller().ended()) {
      engine::logLine("web: the game ended; reload the page to play again");
      emscripten_cancel_main_loop();
    }
  }

  // `count` frames on the game's clock, the last one drawn (the test's clock).
  void frames(int count) {
    for (int i = 0; i < count && !controller().ended(); ++i) frame(i + 1 == count);
  }

  void resize(int width, int height) {
    drawable_ = {std::max(1, width), std::max(1, height)};
    controller().setWindowSizeInPixels({float(drawable_.width), float(drawable_.height)});
    if (javaSide_)
      javaSide_->setBannerHeight(
          std::max(1, static_cast<int>(std::lround(kBannerPoints * float(drawable_.height) / kDesignHeight))));
  }

  // phase: 0 down, 1 move, 2 up, 3 cancelled; x, y in drawable pixels from the top left.
  void touch(int phase, float x, float y) {
    if (phase == 0) {
      if (javaSide_ && javaSide_->interstitialShown()) {
        javaSide_->closeInterstitial();
        return;
      }
      // On a phone the banner takes the touches on it.
      if (javaSide_ && javaSide_->bannerShown() && y < float(javaSide_->shownBannerHeight())) return;
      touching_ = true;
      last_ = controller().pixelsToDesign({x, y});
      dispatcher().touchBegan(last_);
      return;
    }
    if (!touching_) return;
    if (phase == 3) {
      touching_ = false;
      dispatcher().touchCancelled(last_);
      return;
    }
    last_ = controller().pixelsToDesign({x, y});
    if (phase == 1) {
      dispatcher().touchMoved(last_);
    } else {
      touching_ = false;
      dispatcher().touchEnded(last_);
    }
  }

  void backKey(bool down) {
    if (javaSide_ && javaSide_->interstitialShown()) {
      if (down) javaSide_->closeInterstitial();
      backSwallowed_ = true;
      return;
    }
    if (!down && backSwallowed_) {
      backSwallowed_ = false;
      return;
    }
    if (down) dispatcher().keyPressed(engine::Key::Back);
    else dispatcher().keyReleased(engine::Key::Back);
  }

  // The tab was hidden or shown again: the game's background and foreground entries, and the
  // sound pauses with it, as the Android app's would.
  void setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    touch(3, 0, 0);
    if (hidden) {
      host_->background();
      engine::Audio::instance().backEnd().pauseAll();
      pageSaveData();
    } else {
      engine::Audio::instance().backEnd().resumeAll();
      host_->foreground();
    }
  }

  bool test() const { return test_; }

 private:
  void frame(bool draw) {
    const double start = emscripten_get_now() / 1000;
    host_->frame();
    const std::size_t undecoded = decodeSlice(start);
    if (javaSide_) javaSide_->update(controller().hostTime());
    if (draw && !hidden_ && !holdForPictures(undecoded)) present();
    followFrameRate();
    if (controller().hostTime() >= nextSync_) {
      nextSync_ = controller().hostTime() + kSyncSeconds;
      pageSaveData();
    }
  }

  // Decodes the pictures the scenes hold until the frame has had its decoding share: a new
  // scene's pictures come in over the frames of its fade (the new scene shows only from the
  // fade's middle), so no frame decodes them all. What is not decoded yet when drawn is decoded then.
  // Returns how many pictures the scenes hold are still not decoded.
  std::size_t decodeSlice(double frameStart) {
    const double left = kDecodeUntilSeconds - (emscripten_get_now() / 1000 - frameStart);
    return engine::TextureCache::instance().decodeSome(left > 0 ? left : -1);
  }

  // A scene drawn for the first time (at a fade's middle, where the frame is black, or at once
  // when it comes without a fade) would decode all its pictures in that frame: instead the
  // canvas keeps the frame before for a few frames while they come in slices.
  bool holdForPictures(std::size_t undecoded) {
    const bool fading = controller().fading();
    const engine::Scene* scene = fading && controller().fadeProgress() >= 0.5 ? controller().incomingScene()
                                                                              : controller().runningScene();
    if (scene != shownScene_ && scene && undecoded > 0 && heldFrames_ < kMostHeldFrames) {
      ++heldFrames_;
      return true;
    }
    shownScene_ = scene;
    heldFrames_ = 0;
    return false;
  }

  void present() {
    const engine::Size size{float(std::clamp(drawable_.width, 1, kDesignWidth)),
                            float(std::clamp(drawable_.height, 1, kDesignHeight))};
    // The page keeps the picture it was given: a frame in which nothing changed is not sent again.
    bool changed = true;
    if (engine::frameRenderer().redrawFrame(frame_, size, changed) && changed)
      pageShowFrame(frame_.pixels.data(), frame_.width, frame_.height);
    int banner = 0, card = 0, left = 0;
    if (javaSide_) {
      if (javaSide_->bannerShown()) banner = javaSide_->shownBannerHeight();
      card = javaSide_->interstitialShown() ? 1 : 0;
      left = static_cast<int>(std::ceil(javaSide_->interstitialSecondsLeft(controller().hostTime())));
    }
    pageShowAds(banner, card, left);
  }

  // The page's timer follows the game's frame interval (it changes once the game has launched).
  void followFrameRate() {
    const int rate = std::max(1, static_cast<int>(std::lround(1.0 / controller().frameInterval())));
    if (rate == rate_) return;
    rate_ = rate;
    if (!test_ && started_) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::max(1, 1000 / rate));
  }

  struct PixelSize {
    int width = kDesignWidth;
    int height = kDesignHeight;
  };

  bool test_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<host::DesktopJavaSide> javaSide_;
  int traceListener_ = 0;
  engine::Image frame_;
  PixelSize drawable_;
  bool touching_ = false;
  engine::Point last_;
  bool backSwallowed_ = false;
  bool hidden_ = false;
  int rate_ = 0;
  bool started_ = false;
  const engine::Scene* shownScene_ = nullptr;  // compared only, never followed
  int heldFrames_ = 0;
  double nextSync_ = kSyncSeconds;
};

std::unique_ptr<WebGame> game;
std::string answer;  // the text a test entry returns, kept until the next call

void tick() { game->tick(); }

}  // namespace

extern "C" {

// The page calls this once the data folder has been read back from the browser's storage.
EMSCRIPTEN_KEEPALIVE void tovarin_start(int test, int width, int height) {
  if (game) return;
  game = std::make_unique<WebGame>(test != 0);
  game->resize(width, height);
  game->launch(tick);
}

EMSCRIPTEN_KEEPALIVE void tovarin_resize(int width, int height) {
  if (game) game->resize(width, height);
}
EMSCRIPTEN_KEEPALIVE void tovarin_touch(int phase, float x, float y) {
  if (game) game->touch(phase, x, y);
}
EMSCRIPTEN_KEEPALIVE void tovarin_back(int down) {
  if (game) game->backKey(down != 0);
}
EMSCRIPTEN_KEEPALIVE void tovarin_hidden(int hidden) {
  if (game) game->setHidden(hidden != 0);
}

// Test entries (the page's test mode).
EMSCRIPTEN_KEEPALIVE void tovarin_test_frames(int count) {
  if (game && game->test()) game->frames(count);
}
EMSCRIPTEN_KEEPALIVE double tovarin_test_time() { return controller().hostTime(); }
EMSCRIPTEN_KEEPALIVE int tovarin_test_fading() { return controller().fading() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double tovarin_test_frame_interval() { return controller().frameInterval(); }
// The running scene's layer class.
EMSCRIPTEN_KEEPALIVE const char* tovarin_test_layer() {
  engine::Scene* scene = controller().runningScene();
  engine::Layer* layer = scene ? scene->layer() : nullptr;
  answer = layer ? engine::className(*layer) : "";
  return answer.c_str();
}
// "x y visible" of the node at `path` (its centre in design points), or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* tovarin_test_node(const char* path) {
  answer.clear();
  engine::Node* node = harness::findByPath(controller().runningScene(), path);
  if (!node) return answer.c_str();
  bool visible = true;
  for (const engine::Node* n = node; n; n = n->parent()) visible = visible && n->visible();
  const engine::Size size = node->contentSize();
  const engine::Point centre = node->toWorld({size.width / 2, size.height / 2});
  char text[96];
  std::snprintf(text, sizeof text, "%.3f %.3f %d", double(centre.x), double(centre.y), visible ? 1 : 0);
  answer = text;
  return answer.c_str();
}
// Whether a node of class `name` is anywhere in the running scene.
EMSCRIPTEN_KEEPALIVE int tovarin_test_has_class(const char* name) {
  struct Search {
    static bool in(const engine::Node* node, const std::string& wanted) {
      if (!node) return false;
      if (engine::className(*node) == wanted) return true;
      for (const auto& child : node->children())
        if (in(child.get(), wanted)) return true;
      return false;
    }
  };
  return Search::in(controller().runningScene(), name) ? 1 : 0;
}

}  // extern "C"

int main() {
  // The page reads the data folder back from the browser's storage, then calls tovarin_start.
  EM_ASM({ Module.tovarinPage.started(); });
  return 0;
}
