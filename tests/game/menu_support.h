#pragma once
// Shared steps of the main menu, level map and popup tests: reaching a screen once it answers
// touches, and reading the trace.
#include <algorithm>
#include <string>
#include <vector>

#include "app/map_scene.h"
#include "engine/scene_controller.h"
#include "harness/game_driver.h"
#include "support/story.h"
#include "toolkit/animations.h"

namespace menu_test {

constexpr double kFrame = 1.0 / 30;

inline bool gateOpen() { return Animations::isSceneTouchEnable(); }

// Launches through the splash to the main menu and waits until it answers touches (its fade is
// over and the touch gate, which the more-apps panel closes for a while, is open).
inline bool reachMenu(harness::GameDriver& driver) {
  return driver.waitForScene("MainMenu", 20) && driver.advanceUntil(gateOpen, 6);
}

// From the main menu straight onto a new map (no play button), waiting for its fade.
inline bool enterMap(harness::GameDriver& driver) {
  return reachMenu(driver) && driver.enterScene(GamePlaySceneSelection::createScene());
}

// The map arms its level buttons this long after its scene came (its 0.5 s fade and the zoom).
constexpr double kMapArmsAfter = 3.5;

// The time of the last change to the level map, or -1.
inline double mapCameAt(const harness::GameDriver& driver) {
  double at = -1;
  for (const auto& e : driver.eventsSince(0, "scene"))
    if (e.detail == "GamePlaySceneSelection") at = e.time;
  return at;
}

// Waits until the map's buttons are armed and the touch gate (the exit panel closes it for a
// while) is open.
inline bool mapReady(harness::GameDriver& driver) {
  const double came = mapCameAt(driver);
  return came >= 0 && driver.advanceUntil(
                          [&] {
                            return driver.layerClass() == "GamePlaySceneSelection" &&
                                   driver.time() >= came + kMapArmsAfter + kFrame && gateOpen();
                          },
                          6);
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
