#pragma once
// Level scene, not built yet.
#include "levels/placeholder_level.h"

class GamePlaySceneCollection : public PlaceholderLevel<GamePlaySceneCollection> {};
