#include "toolkit/leaving.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/log.h"
#include "toolkit/animations.h"

namespace toolkit {
namespace {
void stopAndFade(engine::Layer& scene, SceneFactory next, const std::function<void()>& atFade) {
  if (atFade) atFade();
  scene.stopActionsOfTree();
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
  if (!waits) {
    if (how.atFade) how.atFade();
    scene.stopActionsOfTree();
  }
  if (!how.keepEffects) engine::Audio::instance().stopAllEffects();
  for (const std::string& sound : how.sounds) music.playEffect(sound);
  if (!waits) {
    stopAndFade(scene, next, nullptr);
    return;
  }
  // The wait runs on the layer: the fade's stop ends it with the rest of the scene's actions.
  engine::Layer* leaving = &scene;
  scene.run(engine::actions::sequence(
      {engine::actions::delay(how.delay),
       engine::actions::callback([leaving, next, atFade = how.atFade] { stopAndFade(*leaving, next, atFade); })}));
}

}  // namespace toolkit
