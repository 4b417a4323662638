#pragma once
// Applying a chosen item (the levels' `updateTexture`): a copy of the item flies from its grid
// thumbnail to its target, and the level's landing changes the target. Also the reward sounds
// that the grooming levels and the music stage play when an item lands or a stage is done.
#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "toolkit/music.h"

namespace kit {

struct Flight {
  float startScale = 0.22f;
  float endScale = 0.45f;
  double seconds = 0.7;
};

// Creates a sprite of `imagePath` on `layer` at z-order 5, placed where `from` is (its position
// taken to world space by its parent) and flies it in `flight.seconds`, cubic-eased in and out,
// to where `to` is while scaling from `flight.startScale` to `flight.endScale`. At the end it
// calls `landed` and removes the flying sprite. Nothing flies and `landed` is never called when
// the image or a node is missing (logged). Returns the flying sprite, or null.
engine::Sprite* flyItem(engine::Layer* layer, const std::string& imagePath, engine::Node* from, engine::Node* to,
                        const Flight& flight, std::function<void()> landed);

// The landing sounds of an item: "sounds/success_" + (lrand48() % 3) + ".mp3", then
// "sounds/dec_" + (lrand48() % 6) + ".mp3", then "treatment_board.mp3".
void playLandingSounds(Music& sounds);

// The reward of a finished stage: `burst` restarted (may be null), "treatment_board.mp3",
// "sounds/dec_" + (lrand48() % 6) + ".mp3", "sounds/success_" + (lrand48() % 3) + ".mp3".
void playStageReward(Music& sounds, engine::ParticleEmitter* burst);

}  // namespace kit
