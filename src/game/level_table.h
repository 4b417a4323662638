#pragma once
// The fixed order of the ten levels: level number → the level's scene factory.
#include "toolkit/scene_entry.h"

namespace game {
// The factory of `level`'s scene (1..10), or null for any other number.
toolkit::SceneFactory levelFactory(unsigned level);
}  // namespace game
