/*
 * Drives a GameDriver through a list of levels using only taps on buttons a player would see. Once
 * the main menu is up, each level's scene is brought on screen by the popup's next button or by
 * way of the map, then its walkthrough is played, then a follow-up walkthrough if the layer left
 * on screen has one. All navigation rests on one loop that taps, waits and looks again until the
 * wanted scene is there. The first failure ends the run, and the result still lists the levels
 * finished before it.
 */
#include "autoplay.h"

#include <cstdlib>
#include <sstream>

#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "walkthrough.h"

namespace harness {

namespace {

const char* kMenu = "MainMenu";
const char* kMap = "GamePlaySceneSelection";
const char* kPopup = "LevelUp";

void note(const std::string& text) { engine::Trace::record("autoplay", text); }


// Taps the node (found by `find` each time) every half second until the scene is `scene`.
template <class Find>
bool tapUntilScene(GameDriver& driver, Find find, const std::string& scene, double maxSeconds) {
  // `waited` counts just the half-second waits; frames spent on taps and checks come on top. A
  // limit of 10 gives up to 21 rounds (0, 0.5 ... 10). A round whose node is missing taps nothing
  // but still lets time pass.
  for (double waited = 0; waited <= maxSeconds; waited += 0.5) {
    if (driver.waitForScene(scene, 0)) return true;
    if (engine::Node* node = find()) driver.tapAt(driver.centerOf(*node));
    // The layer class can match while the fade is still running, so tapping stops at once, before
    // another tap can land on the new scene. The fade then gets 2 more seconds to end.
    if (driver.advanceUntil([&] { return driver.layerClass() == scene; }, 0.5)) return driver.waitForScene(scene, 2);
  }
  return driver.waitForScene(scene, 0);
}

bool tapPathUntilScene(GameDriver& driver, const std::string& path, const std::string& scene, double maxSeconds) {
  return tapUntilScene(driver, [&] { return driver.find(path); }, scene, maxSeconds);
}

bool tapPopupUntilScene(GameDriver& driver, const std::string& button, const std::string& scene, double maxSeconds) {
  return tapUntilScene(
      driver, [&] { return findByPath(findNodeOfClass(driver.scene(), kPopup), "bg/" + button); }, scene, maxSeconds);
}

// From wherever the last level left the player, to the map.
bool goToMap(GameDriver& driver) {
  if (driver.waitForScene(kMap, 0)) return true;
  // The popup is looked for anywhere in the scene and before the layer class is considered,
  // because while it is up its own home button is the one to tap.
  if (findNodeOfClass(driver.scene(), kPopup)) return tapPopupUntilScene(driver, "home", kMap, 10);
  if (driver.layerClass() == kMenu) return tapPathUntilScene(driver, "playBtn", kMap, 15);
  // A level (finished, or one that is not built yet): its home button leads to the map.
  return tapPathUntilScene(driver, "home", kMap, 15);
}

}  // namespace

bool parseLevelList(const std::string& text, std::vector<unsigned>& levels, std::string& error) {
  levels.clear();
  if (text == "all") {
    levels = levelsWithWalkthroughs();
    return true;
  }
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    char* end = nullptr;
    const long level = std::strtol(piece.c_str(), &end, 10);
    // An empty piece, as in "1,,2", is refused, and so is anything left after the digits, as in
    // "2x". The range is checked before the cast, so a negative number never becomes a large
    // unsigned one.
    if (piece.empty() || *end != '\0' || level < 1 || level > 10) {
      error = "'" + piece + "' is not a level number from 1 to 10";
      return false;
    }
    if (!walkthroughFor(static_cast<unsigned>(level))) {
      error = "level " + piece + " has no walkthrough yet";
      return false;
    }
    levels.push_back(static_cast<unsigned>(level));
  }
  // Reached with no levels only for empty text, since any piece either adds a level or has already
  // returned an error.
  if (levels.empty()) error = "no levels listed";
  return !levels.empty();
}

AutoplayResult autoplay(GameDriver& driver, const std::vector<unsigned>& levels) {
  AutoplayResult result;
  auto fail = [&](const std::string& why) {
    result.succeeded = false;
    result.failure = why;
    note("failed " + why);
    return result;
  };
  if (!driver.waitForScene(kMenu, 20)) return fail("start-up: the main menu did not come");
  unsigned previous = 0;
  for (unsigned level : levels) {
    const Walkthrough* walkthrough = walkthroughFor(level);
    if (!walkthrough) return fail("level " + std::to_string(level) + ": no walkthrough");
    const std::string& scene = walkthrough->sceneClass;
    // The short ways count only for the level right after the last one played. For 1,2,5, level 2
    // can start from the popup, while 5 goes through the map. A repeated level also goes through
    // the map, so it is started afresh even if its scene is still up.
    bool there = driver.waitForScene(scene, 0) && previous + 1 == level;
    if (!there && previous + 1 == level && findNodeOfClass(driver.scene(), kPopup))
      there = tapPopupUntilScene(driver, "next", scene, 10);
    if (!there) {
      if (!goToMap(driver)) return fail("level " + std::to_string(level) + ": could not reach the level map");
      if (!tapPathUntilScene(driver, "Button_" + std::to_string(level), scene, 15))
        return fail("level " + std::to_string(level) + ": its map button did not start it");
    }
    note("level " + std::to_string(level) + " started");
    StepResult played = play(driver, *walkthrough);
    if (!played.succeeded) return fail("level " + std::to_string(level) + " " + played.message);
    note("level " + std::to_string(level) + " finished");
    // Chosen by the layer on screen after the level, not by its number. The level counts as
    // finished only once this part has succeeded too.
    if (const Walkthrough* followUp = followUpWalkthroughFor(driver.layerClass())) {
      note(followUp->sceneClass + " started");
      StepResult after = play(driver, *followUp);
      if (!after.succeeded) return fail(followUp->sceneClass + " " + after.message);
      note(followUp->sceneClass + " finished");
    }
    result.finished.push_back(level);
    previous = level;
  }
  return result;
}

}  // namespace harness
