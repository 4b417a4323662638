/*
 * Gives ten level classes their createScene through one shared template, so each is a scene type
 * of its own without a body of its own.
 */
#pragma once
// Level scenes that are not built yet: each enters, shows nothing and does nothing.
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

// Self is the deriving class: GamePlaySceneJuice::createScene() calls
// buildScene<GamePlaySceneJuice>. Self is still incomplete where it names its base; that works
// because createScene's body is instantiated only when used.
template <class Self>
class PlaceholderLevel : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<Self>(true); }
};

class GamePlaySceneCollection : public PlaceholderLevel<GamePlaySceneCollection> {};
class GamePlaySceneHairStyle : public PlaceholderLevel<GamePlaySceneHairStyle> {};
class GamePlaySceneMakeUp : public PlaceholderLevel<GamePlaySceneMakeUp> {};
class GamePlaySceneDressUp : public PlaceholderLevel<GamePlaySceneDressUp> {};
class GamePlaySceneBoySpa : public PlaceholderLevel<GamePlaySceneBoySpa> {};
class GamePlaySceneCarRepairing : public PlaceholderLevel<GamePlaySceneCarRepairing> {};
class GamePlaySceneJuice : public PlaceholderLevel<GamePlaySceneJuice> {};
class GamePlaySceneCleaning : public PlaceholderLevel<GamePlaySceneCleaning> {};
class GamePlaySceneShopping : public PlaceholderLevel<GamePlaySceneShopping> {};
class GamePlaySceneMusicStage : public PlaceholderLevel<GamePlaySceneMusicStage> {};
