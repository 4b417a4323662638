#include "toolkit/leaving.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/log.h"
#include "toolkit/animations.h"

namespace toolkit {
namespace {
// Nothing of the scene runs on: its last call-back, then every action of its tree.
void stopActions(engine::Layer& scene, const std::function<void()>& atFade) {
  if (atFade) atFade();
  scene.stopActionsOfTree();
}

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
  if (how.closeGate) Animations::disableSceneTouch();
  // Before the next scene is built, or it would lose the listeners it adds.
  if (!how.keepListeners) engine::EventDispatcher::instance().removeAllListeners();
  const bool waits = how.delay > 0;
  if (!waits) stopActions(scene, how.atFade);
  if (!how.keepEffects) engine::Audio::instance().stopAllEffects();
  for (const std::string& sound : how.sounds) music.playEffect(sound);
  if (!waits) {
    fadeTo(next);
    return;
  }
  // The wait runs on the layer, so the stop at its end ends it with the scene's other actions.
  engine::Layer* leaving = &scene;
  scene.run(engine::actions::sequence({engine::actions::delay(how.delay),
                                       engine::actions::callback([leaving, next, atFade = how.atFade] {
                                         stopActions(*leaving, atFade);
                                         fadeTo(next);
                                       })}));
}

}  // namespace toolkit
