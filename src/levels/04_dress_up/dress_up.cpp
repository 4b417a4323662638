/*
 * Dresses two characters, a girl and a boy, who take turns on stage and share one item grid. The
 * boyOnStage flag says whose turn it is, and the switch buttons change it together with the grid's
 * folders and category buttons. A chosen item flies towards a sprite of the current character, and
 * the flag is read again on landing to decide who is dressed. The girl gets the item's own image
 * on one piece, while the boy gets a set of pictures whose names are built from the item number.
 * Sprites are found on entry and held weakly, so each use checks for null.
 */
#include "levels/04_dress_up/dress_up.h"

#include <vector>

#include "engine/log.h"
#include "levels/04_dress_up/dress_up_stages.h"
#include "levels/kit/item_application.h"

using namespace engine;
using toolkit::boxHolds;

namespace {
constexpr const char* kSceneFile = "DressUp.csb";
constexpr int kPageCount = 2;
constexpr int kItemsPerPage = 3;
constexpr kit::Flight kFlight{.startScale = 0.3f, .endScale = 0.2f, .seconds = 0.7};
// The loops below index the dress_up tables with the class's constants, so both sizes must agree.
static_assert(dress_up::kCategoryCount == GamePlaySceneDressUp::kCategoryCount);
static_assert(dress_up::kMostPieces == GamePlaySceneDressUp::kSuitPieces);

const char* const kGirlFolder = "dressUp/girl/item_";
const char* const kBoyFolder = "dressUp/boy/item_";

// The girl's six base-outfit pieces, below girl/centerB; the first three are the targets items
// of categories 0, 1 and 2 are flown towards.
const char* const kGirlOutfit[GamePlaySceneDressUp::kGirlOutfitPieces] = {
    "bodyB/dressB/banyan", "bodyB/dressB/banyan1", "bodyB/dressB/dressR1",
    "bodyB/dressB/dressL1", "legR1B/legR2B/dressR2", "legL1B/legL2B/dressL2",
};

// A piece of a character's outfit, below its "centerB".
std::string piecePath(const std::string& path) { return "centerB/" + path; }

// One folder per category, in category order: the boy's third is dressUp/boy/item_2/.
std::vector<std::string> foldersOf(const char* prefix) {
  std::vector<std::string> folders;
  for (int c = 0; c < GamePlaySceneDressUp::kCategoryCount; ++c)
    folders.push_back(prefix + std::to_string(c) + "/");
  return folders;
}
}  // namespace

GamePlaySceneDressUp::GamePlaySceneDressUp()
    : FreePlayLevel({.sceneFile = kSceneFile,
                     .leaveSound = "selection.mp3",
                     .savePhotoAtOnce = false,
                     .nextLevel = 5}) {}

bool GamePlaySceneDressUp::setUp() {
  if (!openFreePlay({.categoryCount = kCategoryCount,
                     .pageCount = kPageCount,
                     .itemsPerPage = kItemsPerPage,
                     .slots = {{90, 352.5f}, {90, 225.68f}, {90, 104.85f}},
                     .folders = foldersOf(kGirlFolder)}))
    return false;
  // Sound and photo just meet. The tree's loops start after the music here (before it in make-up).
  setUpControls({.home = {180, 33}, .next = {380, 33}, .photo = {310, 33}, .sound = {250, 33}});
  loadTree(dress_up::kTimelines);
  closeFreePlay();
  if (!tree()) return true;  // the level stays empty; the missing file is reported
  using namespace dress_up;
  levels::NodeRegistry& nodes = registry();
  // The switch, the panels and the button tests reach these nodes by key, so they are registered
  // before the scene is entered.
  nodes.lookUpAs(kGirlButton, "girl", kSwitch);
  nodes.lookUpAs(kBoyButton, "boy", kSwitch);
  nodes.lookUpAs(kGirlPanel, "grid_left1");
  nodes.lookUpAs(kBoyPanel, "grid_left2");
  return true;
}

void GamePlaySceneDressUp::entered() {
  loadAd::entered();
  // The girl is on stage first, so her panel supplies the category buttons.
  if (!enterFreePlay(dress_up::kGirlPanel)) return;
  emptyTextureCacheForPhoto();
  findGirlParts();
  findBoyParts();
  setPhotoRestoredPanels({node(dress_up::kSwitch), node(dress_up::kBoyPanel), node(dress_up::kGirlPanel)});
}

// Fills three arrays: the base outfit, the piece each category dresses, and the piece it hides. A
// row without `hides` leaves its entry empty, and dressGirl then hides nothing extra. showGirl
// calls this again when she returns.
void GamePlaySceneDressUp::findGirlParts() {
  Node* girl = node(dress_up::kGirl);
  for (int i = 0; i < kGirlOutfitPieces; ++i)
    girlOutfit_[i] = findSprite(girl, piecePath(kGirlOutfit[i]), dress_up::kGirlFile);
  for (int c = 0; c < kCategoryCount; ++c) {
    const dress_up::GirlCategory& row = dress_up::kGirlCategories[c];
    girlPieces_[c] = findSprite(girl, piecePath(row.piece), dress_up::kGirlFile);
    if (row.hides) girlHidden_[c] = findSprite(girl, piecePath(row.hides), dress_up::kGirlFile);
  }
}

void GamePlaySceneDressUp::findBoyParts() {
  Node* boy = node(dress_up::kBoy);
  for (int c = 0; c < kCategoryCount; ++c) {
    for (int i = 0; i < kSuitPieces; ++i) {
      const dress_up::BoyPiece& piece = dress_up::kBoyCategories[c].pieces[i];
      // A suit may have fewer than kSuitPieces parts; unused places stay null and dressBoy skips
      // them.
      if (piece.sprite) boyPieces_[c][i] = findSprite(boy, piecePath(piece.sprite), dress_up::kBoyFile);
    }
  }
}

void GamePlaySceneDressUp::hideGirlOutfit() {
  for (const WeakRef<Sprite>& piece : girlOutfit_)
    if (Sprite* sprite = piece.get()) sprite->setVisible(false);
}

void GamePlaySceneDressUp::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  using namespace dress_up;
  playIntro({.script = kIntro, .greetingNow = kGreetingNow, .greeting = kGreetingSteps});
}

// Gives the girl's sprite even while the boy is on stage; updateTexture then aims at the boy
// instead. It is only where the item flies to, as dressGirl puts the image on girlPieces_.
Sprite* GamePlaySceneDressUp::target(int category) const {
  return category >= 0 && category < kCategoryCount ? girlOutfit_[category].get() : nullptr;
}

// Closes the open panel before the folders and category buttons change to the boy's. An item still
// in the air lands on him, since the flag is already set.
void GamePlaySceneDressUp::showBoy() {
  setFlag(dress_up::boyOnStage, true);
  if (Node* panel = grid().panel()) panel->setVisible(false);
  gridFunOut();
  if (Node* root = tree()) runScript(root, dress_up::kBoyIn);
  setGridFolders(foldersOf(kBoyFolder));
  takeCategoryButtons(node(dress_up::kBoyPanel));
}

void GamePlaySceneDressUp::showGirl() {
  setFlag(dress_up::boyOnStage, false);
  if (Node* panel = grid().panel()) panel->setVisible(false);
  if (Node* root = tree()) runScript(root, dress_up::kGirlIn);
  takeCategoryButtons(node(dress_up::kGirlPanel));
  setGridFolders(foldersOf(kGirlFolder));
  if (Node* panel = grid().panel()) {
    // Hidden again after the folder change, so she returns with no panel open.
    panel->setVisible(false);
    panel->setZOrder(2);
  }
  // The order matters: hideGirlOutfit walks the array that findGirlParts has just refilled.
  findGirlParts();
  hideGirlOutfit();
}

// The first box that holds the point wins, so one press does at most one of these.
void GamePlaySceneDressUp::pressFreePlayButton(Point world) {
  if (boxHolds(node(dress_up::kBoyButton), world))
    showBoy();
  else if (boxHolds(capture(), world))
    startPhoto();
  else if (boxHolds(node(dress_up::kGirlButton), world))
    showGirl();
}

void GamePlaySceneDressUp::applyItem(int category, int item, Sprite* thumbnail) {
  // The item number goes along with the image path because dressBoy builds its own picture names
  // from it.
  updateTexture(category, grid().itemImage(category, item), thumbnail, target(category), item);
}

void GamePlaySceneDressUp::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                         Sprite* target, int item) {
  const bool boy = flag(dress_up::boyOnStage);
  // For the boy every category flies to the same sprite, the first piece of kBoyAimCategory.
  Node* aim = boy ? static_cast<Node*>(boyPieces_[dress_up::kBoyAimCategory][0].get()) : target;
  // Past this point the category is a valid index, which dressGirl and dressBoy rely on without
  // checking.
  if (category < 0 || category >= kCategoryCount || !aim) {
    logLine("dress-up: nowhere to put category " + std::to_string(category) + "; " + imagePath + " not applied");
    return;
  }
  // No sprite is captured: the pieces are looked up at landing, so one that has gone by then is
  // skipped.
  kit::flyItem(this, imagePath, gridSprite, aim, kFlight, [this, category, item, imagePath] {
    playChoiceLandingSounds();
    if (ParticleEmitter* burst = explosion()) burst->reset();
    // Whoever is on stage when it lands wears it.
    if (flag(dress_up::boyOnStage))
      dressBoy(category, item);
    else
      dressGirl(category, imagePath);
  });
}

// An item of any category takes off the whole base outfit, not just the part it replaces. That
// happens after the new piece is shown, so a sprite listed both as a category's piece and in
// kGirlOutfit would end up hidden.
void GamePlaySceneDressUp::dressGirl(int category, const std::string& imagePath) {
  if (Sprite* piece = girlPieces_[category].get()) {
    piece->setImage(imagePath);
    piece->setVisible(true);
  }
  if (Sprite* hidden = girlHidden_[category].get()) hidden->setVisible(false);
  hideGirlOutfit();
  // On the layer, so a second landing's answer overlaps this one instead of cancelling it.
  runScript(this, dress_up::kGirlCategories[category].answer);
}

void GamePlaySceneDressUp::dressBoy(int category, int item) {
  const dress_up::BoyCategory& row = dress_up::kBoyCategories[category];
  // Item 4 of category 2 gives dressUp/boy/item_2/, the row's prefix and 4; each piece then adds
  // its own ending.
  const std::string picture = kBoyFolder + std::to_string(category) + "/" + row.itemPrefix + std::to_string(item);
  for (int i = 0; i < kSuitPieces; ++i) {
    const dress_up::BoyPiece& piece = row.pieces[i];
    Sprite* sprite = boyPieces_[category][i].get();
    // Only the image changes here; unlike the girl's pieces, visibility is left as it was.
    if (sprite && piece.picture) sprite->setImage(picture + piece.picture);
  }
  runScript(this, row.answer);
}
