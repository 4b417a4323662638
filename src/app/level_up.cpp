/*
 * Builds the popup from its scene file, plays the star show and turns a touch on one of three
 * buttons into a scene change. createLevelUp makes and fills the popup but starts nothing, so
 * showLevel has to be called afterwards. Its second callback opens the touch gate, touchEnabled_,
 * and until then touchBegan refuses everything. An accepted touch picks a scene factory and passes
 * it to toolkit::leaveScene.
 */
#include "app/level_up.h"

#include <cstdlib>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "toolkit/hit_test.h"
#include "toolkit/leaving.h"
#include "toolkit/node_lookup.h"
#include "toolkit/scene_exits.h"

using namespace engine;

namespace {
constexpr const char* kClick = "sounds/selection.mp3";
}  // namespace

void LevelUp::runSceneNumber(unsigned level) {
  toolkit::SceneFactory factory = toolkit::sceneExits().levelFactory(level);
  Ref<Scene> scene = factory ? factory() : nullptr;
  // An empty factory or a scene that could not be built leaves the current scene running.
  if (scene) runScene(scene);
}

Ref<LevelUp> LevelUp::createLevelUp(Menu* menu, Layer* layer, unsigned level) {
  Ref<LevelUp> popup = make<LevelUp>();
  if (!popup || !popup->setUpPopup(menu, layer, level)) return nullptr;
  return popup;
}

bool LevelUp::setUpPopup(Menu* menu, Layer* layer, unsigned level) {
  if (!Layer::setUp()) return false;
  host_ = layer;
  level_ = level;

  listener_ = TouchListener::create();
  listener_->swallowsTouches = true;
  listener_->began = [this](const Touch& touch) { return touchBegan(touch); };
  EventDispatcher::instance().addTouchListener(listener_, this);
  touchEnabled_ = false;

  root_ = SceneFile::load("levelUpMenu.csb");
  // The menu is hidden before root_ is checked, so it goes away even when the popup's own file
  // failed to load.
  if (menu) {
    menu->setEnabled(false);
    menu->setVisible(false);
  }
  if (!root_) return true;  // an inert, empty popup rather than none
  root_->setPosition(480, 320);
  root_->setAnchor({0.5f, 0.5f});
  root_->setScale(1.0f);
  add(root_, 15);
  root_->setGlobalZOrder(10);
  timeline_ = Timeline::load("levelUpMenu.csb");
  if (timeline_) timeline_->attachTo(root_.get());

  constexpr const char* file = "levelUpMenu.csb";
  panel_ = toolkit::childOrReport(root_.get(), "bg", file);
  if (panel_) {
    home_ = toolkit::childOrReport(panel_, "home", file);
    next_ = toolkit::childOrReport(panel_, "next", file);
    refresh_ = toolkit::childOrReport(panel_, "refresh", file);
    if (auto* number = toolkit::childOrReport<Sprite>(panel_, "levelNo", file))
      number->setImage("levelupNumebrs/" + std::to_string(level) + ".png");
    for (int i = 0; i < 3; ++i) {
      // Node names count from 1 and the array from 0: i = 0 puts "particleStar1" into
      // sparkles_[0].
      const std::string name = "particleStar" + std::to_string(i + 1);
      sparkles_[i] = toolkit::childOrReport<ParticleEmitter>(panel_, name, file);
      if (sparkles_[i]) sparkles_[i]->stop();
    }
  }
  return true;
}

void LevelUp::showLevel() {
  run(actions::sequence(
      {actions::callback([this] {
         playEffect("congratulation.mp3", false);
         if (timeline_) timeline_->play("enter", false);
       }),
       actions::delay(0),
       actions::callback([this] {
         touchEnabled_ = true;
         // lrand48() is never negative, so the remainder is 0 or 1 and stars_ becomes 1 or 2,
         // which selects "star1" or "star2" below. The count is drawn at random and does not
         // depend on how the level was played.
         stars_ = static_cast<int>(lrand48() % 2) + 1;
         if (timeline_) timeline_->play("star" + std::to_string(stars_), false);
         run(actions::sequence({actions::delay(0), actions::callback([this] {
                                  if (sparkles_[0]) sparkles_[0]->reset();
                                }),
                                actions::delay(0), actions::callback([this] {
                                  if (stars_ == 2 && sparkles_[1]) sparkles_[1]->reset();
                                })}));
       })}));
}

bool LevelUp::touchBegan(const Touch& touch) {
  if (!touchEnabled_) return false;
  // The buttons are children of panel_, so the touch is converted into its space before their
  // boxes are tested. Without a panel the three button pointers are null too, and the unconverted
  // point hits nothing.
  const Point at = panel_ ? panel_->toNode(touch.location) : touch.location;
  auto hit = [&](const Node* button) { return button && toolkit::rectHolds(button->boundingBox(), at); };
  const bool home = hit(home_);
  // Each test excludes the ones before it, so at most one flag is true even if the boxes overlap.
  const bool refresh = !home && hit(refresh_);
  const bool next = !home && !refresh && hit(next_);
  // Every touch on the popup clicks, button or not.
  if (!home && !refresh && !next) {
    playEffect(kClick, false);
    return false;
  }
  const toolkit::SceneExits& exits = toolkit::sceneExits();
  // On level 3, refresh asks for levelFactory(3) and next for levelFactory(4).
  toolkit::SceneFactory to = home ? exits.home : exits.levelFactory(refresh ? level_ : level_ + 1);
  // The level under the popup is leaving too: nothing of it may run on during the fade.
  Layer* host = host_.get();
  toolkit::Leaving how;
  how.sounds = {kClick};
  // host_ is a weak reference: if the layer below has already gone, the popup itself stands in as
  // the leaving layer.
  toolkit::leaveScene(host ? *host : *this, *this, to, how);
  return false;
}
