/*
 * Brings the game up for its host: launch readies the view, timing, scaling and search paths,
 * hands out the scene exits and only then builds and runs the first scene.
 */
#include "game/launch.h"

#include "app/policy.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "game/scene_order.h"
#include "promotion/promotion.h"

namespace game {

bool launch() {
  auto& controller = engine::SceneController::instance();
  if (!controller.hasView()) controller.createView("thisGame", controller.windowSizeInPixels());
  controller.setStatisticsShown(false);
  // The 1.0 keeps the division in floating point; 1 / 30 would give 0.
  controller.setFrameInterval(1.0 / 30);
  controller.setDesignResolution({960, 640}, engine::FitPolicy::ExactFit);
  for (const char* path : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"})
    engine::Files::instance().addSearchPath(path);
  setSceneExits();
  engine::Ref<engine::Scene> first = Policy::createScene();
  // Written after the first scene is built but before it runs, so code that reads it during the
  // build sees the earlier value.
  engine::SettingsStore::instance().setBool("isAdLoaded", false);
  controller.runFirstScene(first);
  return true;
}

ContextAttributes contextAttributes() { return {8, 8, 8, 8, 24, 8}; }

void enterBackground() { engine::SceneController::instance().stopFrameLoop(); }

void enterForeground() { engine::SceneController::instance().startFrameLoop(); }

void setPromotionServer(const std::string& baseUrl) { Promotion::setServer(baseUrl); }

void shutDown() { Promotion::destroy(); }

}  // namespace game
