#include "app/policy.h"

#include "app/splash.h"
#include "engine/action.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "toolkit/leaving.h"
#include "toolkit/scene_entry.h"

using namespace engine;

Ref<Scene> Policy::createScene() { return toolkit::buildScene<Policy>(false); }

bool Policy::setUp() {
  if (!Layer::setUp()) return false;
  TextureCache::instance().removeAll();
  // Every launch starts from the same state, whatever an earlier run left.
  auto& settings = SettingsStore::instance();
  settings.setBool("scaleY", false);
  settings.setInteger("adData", 0);
  settings.setBool("soundState", true);
  settings.setBool("effectState", true);
  settings.setBool("firstStart", true);
  settings.setBool("touchState", true);
  settings.setBool("bannerAllowed", false);
  settings.setInteger("useCase", 2);
  settings.setInteger("load", 5);
  settings.setInteger("show", 1);
  settings.setBool("status", false);
  // No loading card is up at launch, whatever a run that was ended under one left.
  settings.setBool("isOnLoading", false);
  return true;
}

void Policy::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  // No sound and no wait of its own: the splash follows the blank scene at once.
  run(actions::sequence(
      {actions::delay(0.4), actions::callback([this] { toolkit::leaveScene(*this, &Splash::createScene, {}); })}));
}
