#pragma once
// The level-complete popup (its show comes with the popup itself) and the level table.
#include "toolkit/animations.h"
#include "toolkit/music.h"

class LevelUp : public Animations, public Music {
 public:
  // Builds level `level`'s scene (1..10) and moves to it; any other number does nothing.
  static void runSceneNumber(unsigned level);
};
