/*
 * Lets the player put make-up on the girl in any order, with no stages to complete. Entering the
 * scene finds one face sprite per category; a chosen item flies to that sprite, and on landing the
 * category's table row decides its place, scale and the girl's answer. Touches that the base class
 * accepts also move her eyes around a rest position stored on entry. The category number ties it
 * all together, indexing folders, sprites and table rows alike.
 */
#include "levels/03_make_up/make_up.h"

#include <iterator>
#include <vector>

#include "engine/log.h"
#include "levels/03_make_up/make_up_stages.h"
#include "levels/kit/item_application.h"

using namespace engine;

namespace {
constexpr const char* kSceneFile = "makeUp.csb";
// The same index reads kCategories and targets_, so a row added to one without the other must not
// compile.
static_assert(std::size(make_up::kCategories) == GamePlaySceneMakeUp::kCategoryCount);
constexpr int kPageCount = 4;
// Four pages of three make twelve items in each category.
constexpr int kItemsPerPage = 3;
// A chosen item flies from its thumbnail growing past the size it has on her face.
constexpr kit::Flight kFlight{.startScale = 0.8f, .endScale = 1.2f, .seconds = 0.7};
}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp()
    : FreePlayLevel({.sceneFile = kSceneFile,
                     .leaveSound = "selection.mp3",
                     .savePhotoAtOnce = false,
                     .nextLevel = 4}) {}

bool GamePlaySceneMakeUp::setUp() {
  using namespace make_up;
  std::vector<std::string> folders;
  for (int c = 0; c < kCategoryCount; ++c) folders.push_back("makeup/item_" + std::to_string(c) + "/");
  if (!openFreePlay({.categoryCount = kCategoryCount,
                     .pageCount = kPageCount,
                     .itemsPerPage = kItemsPerPage,
                     .slots = {{88, 348}, {88, 224}, {88, 100}},
                     .folders = folders}))
    return false;
  loadTree(kTimelines);  // its loops start before the music
  // Their places are 70 points apart, so 10 points stay free between neighbours.
  setUpControls({.home = {180, 33}, .next = {250, 33}, .photo = {710, 33}, .sound = {780, 33}});
  closeFreePlay();
  return true;
}

void GamePlaySceneMakeUp::entered() {
  loadAd::entered();
  if (!enterFreePlay("")) return;

  using namespace make_up;
  Node* girl = node(kGirl);
  // Category 0 gives centerB/bodyB/faceB/chiks; category 3 has an `inside` node and gives
  // centerB/bodyB/faceB/lensB/lens.
  for (int c = 0; c < kCategoryCount; ++c) {
    const Category& look = kCategories[c];
    std::string path = "centerB/bodyB/faceB/";
    if (look.inside) path += std::string(look.inside) + "/";
    targets_[c] = findSprite(girl, path + look.target, kGirlFile);
  }
  // Read once, before a touch can move the eyes; moveEyes and resetEyesPosition both rely on it.
  if (Sprite* eyes = target(kEyes)) eyesRest_ = eyes->position();

  setPhotoRestoredPanels({find(tree(), "grid")});
}

void GamePlaySceneMakeUp::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  using namespace make_up;
  // The touch gate opens 6.66 s into the intro: 3.0 s before her voice and the jump, then 3.66 s
  // more.
  playIntro({.script = kIntro, .greetingNow = kGreetingNow, .greeting = kGreetingSteps});
}

Sprite* GamePlaySceneMakeUp::target(int category) const {
  return category >= 0 && category < kCategoryCount ? targets_[category].get() : nullptr;
}

void GamePlaySceneMakeUp::resetEyesPosition() {
  if (Node* eyes = target(kEyes)) eyes->setPosition(eyesRest_);
}

void GamePlaySceneMakeUp::moveEyes(Point towards) {
  if (Node* eyes = target(kEyes)) iMover(kEyeRange, eyes, eyesRest_, towards);
}

bool GamePlaySceneMakeUp::stageTouchBegan(TouchPoint touch) {
  // A touch the base class refuses leaves the eyes still.
  if (!FreePlayLevel::stageTouchBegan(touch)) return false;
  moveEyes(touch.at);
  return true;
}

void GamePlaySceneMakeUp::stageTouchMoved(TouchPoint touch) {
  if (!isSceneTouchEnable()) return;
  FreePlayLevel::stageTouchMoved(touch);
  moveEyes(touch.at);
}

void GamePlaySceneMakeUp::applyItem(int category, int item, Sprite* thumbnail) {
  updateTexture(category, grid().itemImage(category, item), thumbnail, target(category));
}

void GamePlaySceneMakeUp::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                        Sprite* target) {
  // This check also covers the table lookup in the landing callback, which uses the category
  // unchecked.
  if (category < 0 || category >= kCategoryCount || !target) {
    logLine("make-up: no face node for category " + std::to_string(category) + "; " + imagePath + " not applied");
    return;
  }
  // The sprite is held weakly and the path by copy, because the scene can change while the item is
  // in the air.
  kit::flyItem(this, imagePath, gridSprite, target, kFlight,
               [this, category, imagePath, landing = WeakRef<Sprite>(target)] {
                 playChoiceLandingSounds();
                 if (ParticleEmitter* burst = explosion()) burst->reset();
                 const make_up::Category& look = make_up::kCategories[category];
                 if (Sprite* sprite = landing.get()) {  // null if it went during the flight
                   sprite->setImage(imagePath);
                   sprite->setVisible(true);
                   // The table's place and scale replace whatever the sprite had; a lens, for
                   // example, ends at 1.07 by 0.93.
                   sprite->setPosition(look.x, look.y);
                   sprite->setScale(look.scaleX, look.scaleY);
                   // Blush and eye shadow need full opacity as well as visibility to show; lips
                   // and lenses keep the opacity they have.
                   if (look.revealed) sprite->setOpacity(255);
                 }
                 // On the layer, so a second landing's answer overlaps this one instead of cancelling it.
                 runScript(this, look.answer);
               });
}
