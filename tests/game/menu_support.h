#pragma once
// Shared steps of the main menu, level map and popup tests: reaching a screen once it answers
// touches, and reading the trace.
#include <algorithm>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/map_scene.h"
#include "engine/scene_controller.h"
#include "harness/game_driver.h"
#include "toolkit/animations.h"

namespace menu_test {

constexpr double kFrame = 1.0 / 30;

inline bool gateOpen() { return Animations::isSceneTouchEnable(); }

// Launches through the splash to the main menu and waits until it answers touches (its fade is
// over and the touch gate, which the more-apps panel closes for a while, is open).
inline bool reachMenu(harness::GameDriver& driver) {
  return driver.waitForScene("MainMenu", 20) && driver.advanceUntil(gateOpen, 6);
}

inline MainMenu* menuOf(harness::GameDriver& driver) { return dynamic_cast<MainMenu*>(driver.layer()); }
inline GamePlaySceneSelection* mapOf(harness::GameDriver& driver) {
  return dynamic_cast<GamePlaySceneSelection*>(driver.layer());
}

// From the main menu straight onto a new map (no play button), waiting for its fade.
inline bool enterMap(harness::GameDriver& driver) {
  return reachMenu(driver) && driver.enterScene(GamePlaySceneSelection::createScene());
}

// Waits until the map's buttons are armed and the touch gate (the exit panel closes it for a
// while) is open.
inline bool mapReady(harness::GameDriver& driver) {
  return driver.advanceUntil([&] { return mapOf(driver) && mapOf(driver)->buttonsArmed() && gateOpen(); }, 6);
}

inline int count(const std::vector<engine::TraceEvent>& events, const std::string& detail) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.detail == detail; }));
}

// The time of the first event of `kind` with `detail` since `mark`, or -1.
inline double timeOf(const harness::GameDriver& driver, std::size_t mark, const std::string& kind,
                     const std::string& detail) {
  for (const auto& e : driver.eventsSince(mark, kind))
    if (e.detail == detail) return e.time;
  return -1;
}

// `missing` events since `mark`, leaving out the splash's own files (not ours to check here).
inline std::vector<std::string> missingSince(const harness::GameDriver& driver, std::size_t mark) {
  std::vector<std::string> found;
  for (const auto& e : driver.eventsSince(mark, "missing"))
    if (e.detail.find("splash") == std::string::npos) found.push_back(e.detail);
  return found;
}

}  // namespace menu_test
