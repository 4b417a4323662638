#pragma once
// The photo scene, not built yet: a stand-in card with a home button.
#include "levels/placeholder_level.h"

class GamePlaySceneSnapShot : public PlaceholderLevel<GamePlaySceneSnapShot> {};
