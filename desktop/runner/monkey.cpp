/*
 * Plays the game with random touches, keys and pauses until the budget of inputs is spent or
 * something goes wrong. Monkey::run prepares the data folder, the recorder and the crash handlers,
 * then calls launchAndPlay once for each launch; that calls step, which either follows a route to
 * a scene, leaves through the exit panel or makes one random gesture. The first problem found is
 * kept in failure_, and together with the input count and the game's end it makes stop() true,
 * which the loops check. The recorder spans all launches, so its inputs can be written as one
 * replay.
 */
#include "monkey.h"

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "harness/game_driver.h"
#include "harness/inputs.h"
#include "harness/walkthrough.h"
#include "record.h"
#include "replay.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
// GCC announces its sanitizers with these macros. The other branch asks through __has_feature,
// nested in an #if of its own because a compiler without it could not parse the call.
#define TOVARIN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TOVARIN_SANITIZED 1
#endif
#endif
#ifdef TOVARIN_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace runner {

namespace {

// When the game crashes under the monkey (a signal, or a sanitizer's report), the inputs so far
// are still written, ending with a comment that says so. Best effort: the process is dying.
const Recorder* crashRecorder = nullptr;
std::string crashFile;

void writeCrashFile(const char* why) {
  const Recorder* recorder = crashRecorder;
  // Cleared before any work, so a second crash while writing, or a sanitizer's callback after a
  // signal, finds null and returns.
  crashRecorder = nullptr;
  if (!recorder) return;
  ReplayScript script = recorder->script();
  // The run never reached its regular end, so the frame reached so far is put in as the last one.
  script.endFrame = host::framesSoFar();
  std::string text = formatReplay(script);
  // Starting the search at size − 2 skips the final newline, so the note goes in front of the last
  // line: "a\nb\n" becomes "a", the note, "b". If no earlier newline is found, npos + 1 is 0 and
  // the note comes first.
  text.insert(text.rfind('\n', text.size() - 2) + 1, std::string("# the game crashed here: ") + why + "\n");
  if (FILE* out = std::fopen(crashFile.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    const std::string note = "tovarin: monkey: the game crashed; the inputs so far are in " + crashFile + "\n";
    // Written straight to standard error, past stdio's buffers, which may not be flushed any more.
    [[maybe_unused]] const ssize_t written = write(2, note.data(), note.size());
  }
}

void crashed(int signal) {
  writeCrashFile(strsignal(signal));
  // With the default action back in place, raising the signal again ends the process by that
  // signal, so its parent sees the real cause.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void watchForCrashes(const Recorder* recorder, const std::string& file) {
  // Only a pointer is kept: the recorder must outlive the watch, so run stops watching before it
  // frees it.
  crashRecorder = recorder;
  crashFile = file;
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, crashed);
#ifdef TOVARIN_SANITIZED
  // The callback takes no arguments and the lambda cannot capture, which is why the recorder and
  // file name are globals.
  __sanitizer_set_death_callback([] { writeCrashFile("a sanitizer's report (see above)"); });
#endif
}

void stopWatchingForCrashes() {
  // The sanitizer's callback stays installed, but with a null recorder it does nothing.
  crashRecorder = nullptr;
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, SIG_DFL);
}

using engine::Point;

const char* kMenu = "MainMenu";
const char* kMap = "GamePlaySceneSelection";
const char* kPopup = "LevelUp";
constexpr double kDesignWidth = 960, kDesignHeight = 640;
// Screens the game meets on phones and tablets (pixels); each run takes one by its seed, so the
// banner's share and the stretch differ from run to run.
struct Screen {
  int width, height;
};
const Screen kScreens[] = {{960, 640}, {1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {800, 480}};
// A route that has not reached the map in this much game time is stuck.
constexpr double kRouteSeconds = 20;

// Where the monkey goes in turn, from the map: the buttons it taps there, one after the other,
// and the scene they lead to. A route with a walkthrough plays that level through first (the
// photo scene is only reached by finishing level 10) and must end in `then`.
struct Route {
  const char* name;
  // The last button is tapped again and again until `scene` opens; any before it are tapped once
  // each, in order.
  std::vector<const char*> taps;
  const char* scene;
  unsigned playLevel = 0;
  // Must be set whenever playLevel is, because playThrough compares the final scene with it.
  const char* then = nullptr;
};
const Route kRoutes[] = {
    {"level 1", {"Button_1"}, "GamePlaySceneCollection"},
    {"level 2", {"Button_2"}, "GamePlaySceneHairStyle"},
    {"level 3", {"Button_3"}, "GamePlaySceneMakeUp"},
    {"level 4", {"Button_4"}, "GamePlaySceneDressUp"},
    {"level 5", {"Button_5"}, "GamePlaySceneBoySpa"},
    {"level 6", {"Button_6"}, "GamePlaySceneCarRepairing"},
    {"level 7", {"Button_7"}, "GamePlaySceneJuice"},
    {"level 8", {"Button_8"}, "GamePlaySceneCleaning"},
    {"level 9", {"Button_9"}, "GamePlaySceneShopping"},
    {"level 10", {"Button_10"}, "GamePlaySceneMusicStage"},
    {"the photo scene", {"Button_10"}, "GamePlaySceneMusicStage", 10, "GamePlaySceneSnapShot"},
};


// The right and bottom edges are outside: x = 960 is already off the screen.
bool onScreen(Point p) { return p.x >= 0 && p.y >= 0 && p.x < kDesignWidth && p.y < kDesignHeight; }

class Monkey {
 public:
  // The seed is made unsigned before the modulo, so a negative one still gives a valid index. With
  // six screens, seed 7 takes index 1, 1280 × 720.
  explicit Monkey(const Options& options)
      : options_(options),
        random_(static_cast<std::mt19937::result_type>(options.seed)),
        budget_(options.monkey),
        screen_(kScreens[static_cast<unsigned long>(options.seed) % std::size(kScreens)]) {}

  // Returns 0 when no fault was found, 1 after a failure and 2 when there is no data folder. A
  // temporary folder is removed at the end; one named by the options is kept.
  int run() {
    const bool temporary = options_.dataDir.empty();
    const std::string dataDir = temporary ? temporaryDataFolder() : options_.dataDir;
    if (dataDir.empty()) {
      std::fprintf(stderr, "tovarin: --monkey: no temporary folder for the game's data\n");
      return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    ReplayScript header;
    header.seed = options_.seed;
    header.promotionUrl = options_.promotionUrl;
    header.javaSideAnswers = true;
    header.windowWidth = screen_.width;
    header.windowHeight = screen_.height;
    // Read before the first launch, so the replay's header holds the settings the run began with
    // and not what the game saved later.
    header.settings = settingsFileText(dataDir);
    host::resetFrameCount();
    recorder_ = std::make_unique<Recorder>(header);
    const std::string file = options_.record.empty() ? monkeyReplayName(options_.seed) : options_.record;
    watchForCrashes(recorder_.get(), file);
    int printer = 0;
    if (options_.trace) {
      printer = engine::Trace::addListener([](const engine::TraceEvent& e) {
        std::printf("%s\n", engine::Trace::format(e).c_str());
        std::fflush(stdout);
      });
    }
    // These are marks on the count of inputs, not times: the first route falls due after 100 to
    // 300 inputs.
    nextRoute_ = between(100, 300);
    nextExit_ = between(1500, 4000);
    int status = 0;
    // Another launch follows only if the game ended by itself with status 0 while budget was left.
    for (bool again = true; again && failure_.empty();) {
      again = launchAndPlay(dataDir);
      if (again) {
        // The relaunch is noted among the inputs, so that the recorded run shows where one launch
        // stops and the next begins.
        host::note({host::Input::Kind::Relaunch});
        ++launches_;
      } else if (controller().ended()) {
        status = controller().endStatus();
      }
    }
    stopWatchingForCrashes();
    if (printer) engine::Trace::removeListener(printer);
    int result = 0;
    if (!failure_.empty()) {
      result = 1;
      std::fprintf(stderr, "tovarin: monkey: %s\n", failure_.c_str());
      // After a failure the inputs are written even without --record, under the default name.
      if (recorder_->finish(file, status))
        std::fprintf(stderr, "tovarin: monkey: the inputs so far are in %s; see them again with: tovarin --headless --replay %s --trace\n",
                     file.c_str(), file.c_str());
    } else {
      std::fprintf(stderr, "tovarin: monkey: %ld inputs, %d relaunches, %d routes, %ld frames on a %dx%d screen: no fault found\n",
                   sent(), launches_, routes_, host::framesSoFar(), screen_.width, screen_.height);
      if (!options_.record.empty() && recorder_->finish(file, status))
        std::fprintf(stderr, "tovarin: the run's inputs are in %s (play them again with --replay)\n", file.c_str());
    }
    recorder_.reset();
    if (temporary) std::filesystem::remove_all(dataDir, error);
    return result;
  }

 private:
  static engine::SceneController& controller() { return engine::SceneController::instance(); }

  // Counted from the recorder, which lives through all launches, so the budget holds for the whole
  // run and not for each launch.
  long sent() const { return static_cast<long>(recorder_->script().inputs.size()); }
  bool stop() const { return !failure_.empty() || controller().ended() || sent() >= budget_; }
  // Both ends are included. All choices draw from random_, so adding, removing or reordering a
  // draw changes everything that follows for the same seed.
  long between(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }
  double seconds(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  Point anywhere() { return {float(seconds(0, kDesignWidth)), float(seconds(0, kDesignHeight))}; }

  void fail(const std::string& why) {
    // Only the first failure is kept, as later ones may merely follow from it.
    if (!failure_.empty()) return;
    failure_ = why + " (after " + std::to_string(sent()) + " inputs, frame " + std::to_string(host::framesSoFar()) +
               ", scene " + (driver_ ? driver_->layerClass() : std::string("none")) + ")";
  }

  // One launch of the game; true when it ended well and the budget asks for another.
  bool launchAndPlay(const std::string& dataDir) {
    host::HostOptions hostOptions;
    hostOptions.dataDir = dataDir;
    hostOptions.seed = options_.seed;
    hostOptions.promotionUrl = options_.promotionUrl;
    hostOptions.paceWithNetwork = true;
    hostOptions.windowPixels = {float(screen_.width), float(screen_.height)};
    harness::GameDriver driver(hostOptions, false);
    // driver_ and javaSide_ point at objects local to this launch, and are set back to null before
    // those go. The frame hook also captures locals by reference, so it is good for this launch
    // only.
    driver_ = &driver;
    std::unique_ptr<host::DesktopJavaSide> javaSide = headlessAnsweringJavaSide(dataDir, screen_.height);
    javaSide_ = javaSide.get();
    // Remembers how far the event list has been read, so that each event is looked at once
    // although the hook runs after every frame.
    std::size_t seen = 0;
    driver.host().setAfterFrame([&] {
      javaSide_->update(controller().hostTime());
      const auto& events = driver.events();
      for (; seen < events.size(); ++seen) {
        const engine::TraceEvent& e = events[seen];
        if (e.kind == "missing") fail("a missing event: " + e.detail);
        // The exit panel's state, as its animations show it.
        if (e.kind == "scene") panelOpen_ = false;
        if (e.kind == "anim" && e.detail.ends_with(" exitIn")) panelOpen_ = true;
        if (e.kind == "anim" && e.detail.ends_with(" exitOut")) panelOpen_ = false;
      }
    });
    // The last launch may have ended with the panel open, which is how leaveThroughExitPanel
    // quits.
    panelOpen_ = false;
    driver.host().launch();
    // A game that ended before the menu came is not reported as stuck; its exit status is judged
    // below.
    if (!driver.waitForScene(kMenu, kRouteSeconds) && !controller().ended())
      fail("stuck: the main menu did not come within 20 s of the launch");
    while (!stop()) step();
    // Stays false when the budget ran out with the game still running, which ends the run without
    // a failure.
    bool again = false;
    if (failure_.empty() && controller().ended()) {
      if (controller().endStatus() != 0)
        fail("the game ended with exit status " + std::to_string(controller().endStatus()) + " (expected 0)");
      else
        again = sent() < budget_;
    }
    driver_ = nullptr;
    javaSide_ = nullptr;
    return again;
  }

  void step() {
    if (sent() >= nextRoute_) {
      // Counted from before the route starts, so the route's own inputs use up part of the gap:
      // set at 300, the next falls due between 500 and 700. When a route and an exit are due
      // together, the exit waits for the next step.
      nextRoute_ = sent() + between(200, 400);
      // Routes are taken in table order and start over after the last, so a long enough run tries
      // each of them.
      route(kRoutes[routes_++ % std::size(kRoutes)]);
      return;
    }
    if (sent() >= nextExit_) {
      nextExit_ = sent() + between(1500, 4000);
      leaveThroughExitPanel();
      return;
    }
    // Out of 100: 22 taps anywhere, 23 on a shown node, 15 drags, 5 long presses, 5 bursts, 5 back
    // keys, 3 trips to the background and 22 waits, 5 of which may last up to 3 s.
    const long pick = between(0, 99);
    if (pick < 22) tap(anywhere());
    else if (pick < 45) tapShownNode();
    else if (pick < 60) dragFrom(between(0, 1) ? anywhere() : shownNodeCentre());
    else if (pick < 65) longPress(between(0, 1) ? anywhere() : shownNodeCentre());
    else if (pick < 70) burst();
    else if (pick < 75) backKey();
    else if (pick < 78) backgroundAndBack();
    else wait(seconds(0.05, pick < 95 ? 1.0 : 3.0));
  }

  // Time and single inputs; each touch and key is followed by one frame, as on a device.
  void wait(double s) {
    // Rounded to whole frames and never fewer than one: at 1/30 s a frame, 0.05 s is 1.5 frames
    // and becomes 2.
    const int frames = std::max(1, int(std::lround(s / controller().frameInterval())));
    for (int i = 0; i < frames && failure_.empty() && !controller().ended(); ++i) driver_->host().frame();
  }
  void send(host::Input::Kind kind, Point at = {}) {
    if (controller().ended() || !failure_.empty()) return;
    host::send({kind, at});
    // The input itself may have ended the game, and then no further frame is run.
    if (!controller().ended()) driver_->host().frame();
  }
  // A touch while the interstitial card is up closes the card instead, as in the window.
  bool cardTookIt() {
    // True means that the touch was spent on closing the card, so callers drop the gesture they
    // had planned.
    if (!javaSide_->interstitialShown()) return false;
    javaSide_->closeInterstitial();
    host::note({host::Input::Kind::CloseAd});
    wait(1.0 / 30);
    return true;
  }

  std::vector<Point> shownNodeCentres() {
    std::vector<Point> centres;
    std::vector<engine::Node*> stack;
    if (driver_->scene()) stack.push_back(driver_->scene());
    while (!stack.empty()) {
      engine::Node* node = stack.back();
      stack.pop_back();
      // A hidden node hides its children too, so its whole branch is left out.
      if (!node->visible()) continue;
      const engine::Size size = node->contentSize();
      // A node without a size is no target itself, but its children are still visited.
      if (size.width > 0 && size.height > 0) {
        const Point centre = driver_->centerOf(*node);
        if (onScreen(centre)) centres.push_back(centre);
      }
      for (const auto& child : node->children()) stack.push_back(child.get());
    }
    return centres;
  }
  Point shownNodeCentre() {
    const std::vector<Point> centres = shownNodeCentres();
    if (centres.empty()) return anywhere();
    return centres[std::size_t(between(0, long(centres.size()) - 1))];
  }

  void tap(Point at) {
    if (cardTookIt()) return;
    send(host::Input::Kind::Down, at);
    send(host::Input::Kind::Up, at);
  }
  void tapShownNode() { tap(shownNodeCentre()); }
  bool tapNode(const std::string& path) {
    engine::Node* node = driver_->find(path);
    if (!node) return false;
    // The result says only that the node was found; the tap may have gone to closing a card
    // instead.
    tap(driver_->centerOf(*node));
    return true;
  }

  // A drag of random length in a few legs, the finger resting now and then.
  void dragFrom(Point from) {
    if (cardTookIt()) return;
    send(host::Input::Kind::Down, from);
    Point at = from;
    for (long leg = between(1, 4); leg > 0 && !stop(); --leg) {
      const Point to = between(0, 2) ? anywhere() : shownNodeCentre();
      const int frames = int(between(2, 24));
      for (int f = 1; f <= frames && !stop(); ++f) {
        const float step = static_cast<float>(f), steps = static_cast<float>(frames);
        // Moves in equal steps along a straight line: from x = 100 to 300 in 20 frames, frame 10
        // is at 200 and the last lands on `to`.
        send(host::Input::Kind::Move, {at.x + (to.x - at.x) * step / steps, at.y + (to.y - at.y) * step / steps});
      }
      at = to;
      if (between(0, 2) == 0) wait(seconds(0.1, 0.8));
    }
    // One drag in 20 is cancelled instead of lifted. This is sent even when the budget ran out
    // midway, so the finger does not stay down in a game that is still running.
    send(between(0, 19) ? host::Input::Kind::Up : host::Input::Kind::Cancel, at);
  }
  void longPress(Point at) {
    if (cardTookIt()) return;
    send(host::Input::Kind::Down, at);
    wait(seconds(0.8, 2.5));
    send(host::Input::Kind::Up, at);
  }
  void burst() {
    const bool sameSpot = between(0, 1);
    const Point spot = shownNodeCentre();
    // Each tap checks for the card itself, so one that comes up during the burst takes a tap to
    // close.
    for (long n = between(3, 10); n > 0 && !stop(); --n) tap(sameSpot ? spot : anywhere());
  }
  void backKey() {
    if (cardTookIt()) return;
    send(host::Input::Kind::BackDown);
    send(host::Input::Kind::BackUp);
  }
  void backgroundAndBack() {
    if (stop()) return;
    driver_->host().background();
    wait(seconds(0.2, 3.0));
    // The game may end while in the background, and is then not brought back.
    if (controller().ended()) return;
    driver_->host().foreground();
    wait(1.0 / 30);
  }

  // Home, back or the popup's home until the map shows; false (and a failure) when it did not
  // within kRouteSeconds.
  bool reachMap(const Route& route) {
    const double deadline = driver_->time() + kRouteSeconds;
    // The map counts as reached only when it is settled: no fade under way and the exit panel
    // closed, since a tap would otherwise miss the map's buttons.
    while (!stop() && !(driver_->layerClass() == kMap && !controller().fading() && !panelOpen_)) {
      if (driver_->time() > deadline) {
        fail(std::string("stuck: the way to the map for ") + route.name + " did not reach it within 20 s of game time");
        return false;
      }
      if (cardTookIt()) continue;
      engine::Node* no = driver_->find("no");
      // The panel is dealt with first, then the popup, as both appear over a scene whose own
      // buttons the later branches would tap.
      if (panelOpen_) {  // "No", or the back key again
        if (no && onScreen(driver_->centerOf(*no)) && between(0, 1)) tap(driver_->centerOf(*no));
        else backKey();
      } else if (engine::Node* popup = harness::findNodeOfClass(driver_->scene(), kPopup)) {
        if (engine::Node* home = harness::findByPath(popup, "bg/home")) tap(driver_->centerOf(*home));
      } else if (driver_->layerClass() == kMenu) {
        tapNode("playBtn");
      } else if (!tapNode("home")) {
        backKey();
      }
      wait(seconds(0.3, 1.0));
    }
    // Also false, without a failure, when the budget is spent or the game has ended; route then
    // simply returns.
    return !stop();
  }

  // To the map, then the route's buttons. A tap that came before (a random one on another
  // level's button) may still take the map elsewhere: then the way starts again.
  void route(const Route& route) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!reachMap(route)) return;
      // Handles all taps but the last, so a route with a single button skips this loop.
      for (std::size_t i = 0; i + 1 < route.taps.size() && !stop(); ++i) {
        tapNode(route.taps[i]);
        wait(2.0);
      }
      const char* button = route.taps.back();
      // Counts rounds of half a second, 40 at most. A round spent closing the card counts as well,
      // though it takes only a moment of game time.
      for (double waited = 0; !stop() && waited < kRouteSeconds; waited += 0.5) {
        if (driver_->layerClass() == route.scene && !controller().fading()) {
          if (route.playLevel) playThrough(route);
          return;
        }
        // Another scene came up, so waiting here is useless; the next attempt finds its way back
        // to the map.
        if (driver_->layerClass() != kMap && !controller().fading()) break;  // somewhere else
        if (cardTookIt()) continue;
        if (driver_->layerClass() == kMap) tapNode(button);
        wait(0.5);
      }
      if (stop()) return;
    }
    fail(std::string("stuck: the map's ") + route.taps.back() + " did not open " + route.scene);
  }

  // Plays the level by its walkthrough (its touches are recorded like the monkey's own).
  void playThrough(const Route& route) {
    const harness::Walkthrough* walkthrough = harness::walkthroughFor(route.playLevel);
    if (!walkthrough) return;
    const harness::StepResult result = harness::play(*driver_, *walkthrough);
    // Checked before the result, because a level cut short by the game's end or a spent budget is
    // not a stuck walkthrough. The walkthrough is not told the budget, so the count of inputs can
    // go beyond it.
    if (stop()) return;
    if (!result.succeeded) {
      // failedStep counts from 0, the message from 1.
      fail(std::string("stuck: on the way to ") + route.name + ", step " + std::to_string(result.failedStep + 1) +
           " of level " + std::to_string(route.playLevel) + "'s walkthrough: " + result.message);
    } else if (driver_->layerClass() != route.then) {
      fail(std::string("level ") + std::to_string(route.playLevel) + "'s walkthrough ended in " +
           driver_->layerClass() + ", not " + route.then);
    }
  }

  void leaveThroughExitPanel() {
    if (cardTookIt()) return;
    backKey();
    wait(1.0);
    // The button is looked for on the screen as well as in the scene, so a panel that did not
    // slide in is left alone and the game plays on.
    if (engine::Node* yes = driver_->find("yes"); yes && onScreen(driver_->centerOf(*yes))) tap(driver_->centerOf(*yes));
    wait(1.0);
  }

  // Held by reference: the caller's options must outlive the monkey.
  const Options& options_;
  std::mt19937 random_;
  long budget_;
  Screen screen_;
  std::unique_ptr<Recorder> recorder_;
  harness::GameDriver* driver_ = nullptr;
  host::DesktopJavaSide* javaSide_ = nullptr;
  std::string failure_;
  // Follows the exitIn and exitOut animations seen in the trace and is cleared when a scene event
  // comes.
  bool panelOpen_ = false;
  long nextRoute_ = 0, nextExit_ = 0;
  int routes_ = 0, launches_ = 0;
};

}  // namespace

// The seed in the name keeps the files of runs with different seeds apart.
std::string monkeyReplayName(long seed) { return "tovarin-monkey-" + std::to_string(seed) + ".replay"; }

int runMonkey(const Options& options) {
  Monkey monkey(options);
  return monkey.run();
}

}  // namespace runner
