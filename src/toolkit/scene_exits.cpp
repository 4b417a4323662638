/*
 * Keeps the program's one set of scene exits and turns a request to leave into a leaveScene call
 * with the matching factory. Until setSceneExits runs, the factories passed on are null.
 */
#include "toolkit/scene_exits.h"

#include "engine/log.h"
#include "toolkit/leaving.h"

namespace toolkit {
namespace {
SceneExits& exits() {
  // Built on first use, so static initialisation order does not matter.
  static SceneExits set;
  return set;
}

void leaveTo(loadAd& from, const char* sound, SceneFactory next) {
  Leaving how;
  how.closeGate = true;
  // A null `sound` leaves the list empty.
  if (sound) how.sounds.emplace_back(sound);
  leaveScene(from, next, how);
}
}  // namespace

const SceneExits& sceneExits() { return exits(); }

void setSceneExits(const SceneExits& set) { exits() = set; }

void leaveToLevel(loadAd& from, const char* sound, unsigned level) {
  leaveTo(from, sound, sceneExits().levelFactory(level));
}

void leaveHome(loadAd& from, const char* sound) { leaveTo(from, sound, sceneExits().home); }

engine::Layer* openLevelUp(engine::Layer& host, unsigned level, double showAfter, std::function<void()> whenShown) {
  if (!sceneExits().levelUp) {
    engine::logLine("level up: no popup, the scene exits are not set");
    return nullptr;
  }
  return sceneExits().levelUp(host, level, showAfter, std::move(whenShown));
}

}  // namespace toolkit
