#include "levels/kit/choice_flight.h"

#include "engine/sprite.h"
#include "levels/kit/drag.h"

using namespace engine;

namespace kit {

using levels::kSelectSound;

namespace {
constexpr double kFlightSeconds = 0.4;
constexpr double kHopBackSeconds = 0.1;
constexpr const char* kPlacedSound = "sounds/car-making/stickers-apply.mp3";

void showImage(Sprite* sprite, const std::string& file) {
  if (!sprite) return;
  sprite->setVisible(true);
  sprite->setImage(file);
}
}  // namespace

std::string ChoiceFlight::imageOf(int index) const { return set_.imagePrefix + std::to_string(index + 1) + ".png"; }

void ChoiceFlight::choose(Point layerPoint) {
  for (int k = 1; k <= set_.count; ++k) {
    if (!inside(level_, level_.node(set_.prefix + std::to_string(k)), layerPoint)) continue;
    level_.playEffect(kSelectSound, false);
    Animations::disableSceneTouch();
    Node* tick = level_.node(set_.tick);
    if (tick) tick->stopAllActions();
    level_.setFlag(set_.tickFlag, false);
    if (tick && set_.moveTick) tick->setPosition(set_.tickAt);
    chosen_ = k - 1;
    fly();
  }
}

void ChoiceFlight::fly() {
  auto* carrier = level_.node<Sprite>(set_.carrier);
  if (!carrier) {
    // Nothing to fly with: the image goes in place at once, so the stage can still be finished.
    showImage(level_.node<Sprite>(set_.placed), imageOf(chosen_));
    finish();
    return;
  }
  // The flight runs on the carrier, a node of the level's tree, as this object is a part of the
  // level: both go with the scene.
  carrier->run(actions::sequence({
      actions::callback([this, carrier] { showImage(carrier, imageOf(chosen_)); }),
      actions::moveTo(kFlightSeconds, set_.landing),
      actions::callback([this, carrier] {
        carrier->setVisible(false);
        showImage(level_.node<Sprite>(set_.placed), imageOf(chosen_));
      }),
      actions::moveTo(kHopBackSeconds, set_.home),
      actions::callback([this] {
        level_.perform(levels::burst());
        level_.playEffect(kPlacedSound, false);
        finish();
      }),
  }));
}

void ChoiceFlight::finish() {
  Animations::enableSceneTouch();
  if (level_.node(set_.tick)) {
    level_.perform(levels::show(set_.tick));
    level_.perform(levels::pulse(set_.tick));
  }
  level_.setFlag(set_.tickFlag, true);
}

}  // namespace kit
