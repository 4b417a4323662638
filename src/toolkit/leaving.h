#pragma once
// The one way out of a scene: listeners off, actions and sound effects stopped, the scene's own
// sounds, then the 0.5 s fade to the next scene. Closures that capture the leaving scene are safe:
// its actions stop at once or, when it waits, run only as long as the scene itself lives.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "toolkit/load_ad.h"
#include "toolkit/music.h"
#include "toolkit/scene_entry.h"

namespace toolkit {

// What differs between scenes as they leave.
struct Leaving {
  // Played in this order once the effects are stopped: the click for most scenes (the map adds a
  // "let's go"), none for the splash.
  std::vector<std::string> sounds;
  // Seconds the scene lives on before the fade (the main menu's play button, the map's accepted
  // level, the splash): deaf, but animating on through the wait and the fade.
  double delay = 0;
  // Closes the touch gate at once.
  bool closeGate = false;
  // The photo scene's replay keeps the listeners; level 10's shutter plays on into the photo.
  bool keepListeners = false;
  bool keepEffects = false;
  // Runs just before the next scene is built (the main menu's banner, and its own stop).
  std::function<void()> atFade;
};

// Leaves `scene` for the scene `next` builds, in this order: the touch gate, every event listener
// removed, the actions of `scene` and of every node below it (its tools, its hand, its popup)
// stopped, all sound effects stopped, `how.sounds` played through `music`, `next` built and faded
// to. With a delay the actions are not stopped: the scene plays on until it is released after its
// fade. A null `next` (nowhere to go) is logged and changes nothing; one that builds nothing is
// logged and leaves the scene where it is.
void leaveScene(engine::Layer& scene, Music& music, SceneFactory next, const Leaving& how);
// The same for a scene of the chain, its own sound manager.
inline void leaveScene(loadAd& scene, SceneFactory next, const Leaving& how) { leaveScene(scene, scene, next, how); }

}  // namespace toolkit
