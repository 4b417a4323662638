/*
 * Shows the opening animation while the promotion links are requested, then moves on to the main
 * menu. Two sequences run side by side: setUp starts a 5 s clock that ends the scene, and
 * enterTransitionFinished starts the animation, particles and sound. The clock does not wait for
 * the links or for the animation.
 */
#include "app/splash.h"

#include "engine/action.h"
#include "engine/http_client.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "promotion/promotion.h"
#include "toolkit/leaving.h"
#include "toolkit/scene_entry.h"
#include "toolkit/scene_exits.h"

using namespace engine;

Ref<Scene> Splash::createScene() { return toolkit::buildScene<Splash>(false); }

bool Splash::setUp() {
  if (!Layer::setUp()) return false;
  TextureCache::instance().removeAll();
  // The promotion state starts over on every launch.
  auto& settings = SettingsStore::instance();
  for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
    settings.setString(key, "NULL");
  settings.setBool("laodingImages", true);
  settings.setBool("downloadAdImageComplete", false);
  settings.setBool("downloadExitImageComplete", false);
  settings.setBool("downloadThumbImageComplete", false);

  particle_ = ParticleEmitter::create("particles/onPodium.plist");
  if (particle_) {
    particle_->setPosition(480, 270);
    add(particle_, 6);
    // Kept silent until the show starts it, 1 s after the transition has finished.
    particle_->stop();
  }

  root_ = SceneFile::load("splashLandQV.csb");
  timeline_ = Timeline::load("splashLandQV.csb");
  if (root_) {
    if (timeline_) {
      timeline_->attachTo(root_.get());
      // Holds the first frame through the transition; enterTransitionFinished plays the animation
      // from there.
      timeline_->goToFrameAndPause(0);
    }
    root_->setPosition(480, 320);
    root_->setAnchor({0.5f, 0.5f});
    add(root_, 0);
  }

  Promotion::instance().callForLinks();

  // On the root, so the 5 s count from the moment this scene is entered.
  Node* clock = root_ ? root_.get() : static_cast<Node*>(this);
  clock->run(actions::sequence({actions::delay(5.0), actions::callback([this] {
                                  if (leaving_) return;
                                  // The client is destroyed only after leaving_ has been tested,
                                  // so a departure already under way does not come through here
                                  // again.
                                  HttpClient::destroyInstance();
                                  loadNextScene();
                                })}));
  return true;
}

void Splash::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  run(actions::sequence({actions::callback([this] {
                           if (timeline_) timeline_->play("timeLineSN", false);
                         }),
                         actions::delay(1.0), actions::callback([this] {
                           if (particle_) particle_->start();
                           playEffect("allPubSounds/quorvik.mp3", false);
                         }),
                         actions::delay(1.66)}));
}

void Splash::loadNextScene() {
  if (leaving_) return;
  // Set before leaveScene is called, so a repeated call returns at the test above.
  leaving_ = true;
  toolkit::Leaving how;
  // This second comes on top of the 5 s clock, so the scene starts to go about 6 s after it was
  // entered.
  how.delay = 1.0;
  toolkit::leaveScene(*this, toolkit::sceneExits().mainMenu, how);
}
