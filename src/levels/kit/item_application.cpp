/*
 * Flies a copy of a picked item across the layer and lets the caller apply it on arrival. Both
 * ends are converted to the layer's space first, because thumbnail and target may have different
 * parents. The caller's change belongs in the landing callback, since the function returns while
 * the flight is still to run. The two sound helpers work independently of the flight.
 */
#include "levels/kit/item_application.h"

#include <cstdlib>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "levels/cues.h"

using namespace engine;

namespace kit {

namespace {
constexpr int kFlightZ = 5;

// A node's position is in its parent's space, so the parent does the conversion; a node without a
// parent gives its position unchanged.
Point worldPlace(const Node* node) {
  return node->parent() ? node->parent()->toWorld(node->position()) : node->position();
}
}  // namespace

Sprite* flyItem(Layer* layer, const std::string& imagePath, Node* from, Node* to, const Flight& flight,
                std::function<void()> landed) {
  if (!layer || !from || !to) {
    logLine("item flight: no layer, thumbnail or target for " + imagePath + "; nothing applied");
    return nullptr;
  }
  Ref<Sprite> item = Sprite::create(imagePath);
  if (!item) return nullptr;  // reported missing by the sprite
  // The layer may be squashed under a banner: its own space is where the points are seen.
  const Point start = layer->toNode(worldPlace(from));
  const Point end = layer->toNode(worldPlace(to));
  item->setPosition(start);
  item->setScale(flight.startScale);
  layer->add(item, kFlightZ);
  // The flight's callback holds a plain pointer: the action runs on this very sprite, so it needs
  // no reference of its own.
  Sprite* flying = item.get();
  flying->run(actions::sequence(
      {actions::eased(Ease::CubicInOut, actions::spawn({actions::moveTo(flight.seconds, end),
                                                        actions::scaleTo(flight.seconds, flight.endScale)})),
       actions::callback([flying, landed = std::move(landed)] {
         // The landing runs while the copy is still on the layer; the copy is removed only
         // afterwards.
         if (landed) landed();
         flying->removeFromParent(true);
       })}));
  return flying;
}

void playLandingSounds(Music& sounds) {
  sounds.playEffect(levels::randomSoundName("sounds/success_", 3));
  sounds.playEffect(levels::randomSoundName("sounds/dec_", 6));
  sounds.playEffect("treatment_board.mp3");
}

void playStageReward(Music& sounds, ParticleEmitter* burst) {
  if (burst) burst->reset();
  sounds.playEffect("treatment_board.mp3");
  sounds.playEffect(levels::randomSoundName("sounds/dec_", 6));
  sounds.playEffect(levels::randomSoundName("sounds/success_", 3));
}

}  // namespace kit
