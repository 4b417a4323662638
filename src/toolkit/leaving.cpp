#include "toolkit/leaving.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/log.h"
#include "toolkit/animations.h"

namespace toolkit {
namespace {
void fadeTo(SceneFactory next) {
  engine::Ref<engine::Scene> built = next ? next() : nullptr;
  if (!built) {
    engine::logLine("leaving: the next scene could not be made");
    return;
  }
  Animations::runScene(built);
}
}  // namespace

void leaveScene(engine::Layer& scene, Music& music, SceneFactory next, const Leaving& how) {
  // Nowhere to go (the scene exits not set by the game): the scene stays as it is and still
  // answers, rather than going deaf with nothing to follow.
  if (!next) {
    engine::logLine("leaving: there is no scene to go to; staying");
    return;
  }
  if (how.closeGate) Animations::disableSceneTouch();
  // Before the next scene is built, or it would lose the listeners it adds.
  if (!how.keepListeners) engine::EventDispatcher::instance().removeAllListeners();
  const bool waits = how.delay > 0;
  if (!waits) scene.stopActionsOfTree();
  if (!how.keepEffects) engine::Audio::instance().stopAllEffects();
  for (const std::string& sound : how.sounds) music.playEffect(sound);
  if (!waits) {
    if (how.atFade) how.atFade();
    fadeTo(next);
    return;
  }
  scene.run(engine::actions::sequence({engine::actions::delay(how.delay),
                                       engine::actions::callback([next, atFade = how.atFade] {
                                         if (atFade) atFade();
                                         fadeTo(next);
                                       })}));
}

}  // namespace toolkit
