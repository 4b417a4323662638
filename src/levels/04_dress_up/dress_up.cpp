#include "levels/04_dress_up/dress_up.h"

#include "engine/action.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "levels/kit/item_application.h"

using namespace engine;
using kit::boxHolds;

namespace {
constexpr const char* kSceneFile = "DressUp.csb";
constexpr const char* kGirlFile = "girl_dressup.csb";
constexpr const char* kBoyFile = "dressUpBoy.csb";
constexpr const char* kClick = "selection.mp3";
constexpr const char* kGirlRest = "hair1";
constexpr const char* kBoyRest = "breathing";
constexpr int kPageCount = 2;
constexpr int kItemsPerPage = 3;
// The scene timeline's panel swap and the characters' walk take this long before the newcomer
// settles into its resting loop.
constexpr double kSwapAfter = 0.5;
constexpr double kRestAfterSwap = 0.8333;
// Home, sound, photo and next sit 70, 60 and 70 points apart on the bar: drawn 60 points wide
// (a small finger's size; the pictures are 70), sound and photo just meet.
constexpr float kButtonScale = 60.0f / 70.0f;
const kit::Flight kFlight{0.3f, 0.2f, 0.7};

const char* const kGirlFolder = "dressUp/girl/item_";
const char* const kBoyFolder = "dressUp/boy/item_";

// The girl's six base-outfit pieces, below girl/centerB; the first three are the targets items
// of categories 0, 1 and 2 are flown towards.
const char* const kGirlOutfit[GamePlaySceneDressUp::kGirlOutfitPieces] = {
    "bodyB/dressB/banyan", "bodyB/dressB/banyan1", "bodyB/dressB/dressR1",
    "bodyB/dressB/dressL1", "legR1B/legR2B/dressR2", "legL1B/legL2B/dressL2",
};
// The boy's suit, below boy/centerB, in the order of a suit's pictures 0..6.
const char* const kBoySuit[GamePlaySceneDressUp::kSuitPieces] = {
    "bodyB/armR1B/dressAR", "bodyB/armL1B/dressAL", "bodyB/dressUp", "legR1B/dressR1",
    "legR1B/legR2B/dressR2", "legL1B/dressL1", "legL1B/legL2B/dressL2",
};

constexpr double kReactAfter = 1.0;

// A piece of a character's outfit, below its "centerB".
std::string piecePath(const std::string& path) { return "centerB/" + path; }

std::vector<std::string> foldersOf(const char* prefix) {
  std::vector<std::string> folders;
  for (int c = 0; c < GamePlaySceneDressUp::kCategoryCount; ++c)
    folders.push_back(prefix + std::to_string(c) + "/");
  return folders;
}

void addAt(const Ref<Node>& node, Layer* layer, Point at, int z) {
  if (!node || !layer) return;
  node->setPosition(at);
  layer->add(node, z);
}

void attach(const Ref<Timeline>& timeline, Node* node) {
  if (timeline && node) timeline->attachTo(node);
}
void playOn(Timeline* timeline, const char* animation, bool loop) {
  if (timeline) timeline->play(animation, loop);
}
}  // namespace

// How each character answers an item of category 0, 1, 2: the pose held while it flies, the
// sound, and after a second the reaction, then the resting loop again.
struct GamePlaySceneDressUp::Reaction {
  int poseFrame;
  const char* sounds[kCategoryCount];
  const char* animation;
  double restAfter;
  const char* rest;
};
const GamePlaySceneDressUp::Reaction GamePlaySceneDressUp::kGirlReaction{
    485, {"choice1.mp3", "choice2.mp3", "choice3.mp3"}, "emotions", 1.3333, kGirlRest};
const GamePlaySceneDressUp::Reaction GamePlaySceneDressUp::kBoyReaction{
    30, {"Bchoice_1.mp3", "Bchoice_2.mp3", "Bchoice_3.mp3"}, "relex", 2.0, kBoyRest};

GamePlaySceneDressUp::GamePlaySceneDressUp()
    : GroomingLevel({.sceneFile = kSceneFile,
                     .leaveSound = kClick,
                     .savePhotoAtOnce = false,
                     .nextLevel = 5,
                     .freePlay = true}) {}

bool GamePlaySceneDressUp::setUp() {
  if (!loadAd::setUp()) return false;
  TextureCache::instance().removeAll();
  girlMode_ = true;
  boyMode_ = true;
  grid_.setLayout({kCategoryCount, kPageCount, kItemsPerPage, {{90, 352.5f}, {90, 225.68f}, {90, 104.85f}},
                   foldersOf(kGirlFolder)});

  // Taller than the screen by 200 points, as on every level; nothing in the level collides.
  addEdgeBox(200);
  if (auto tilt = AccelerationListener::create()) {
    tilt->changed = [](const Acceleration&) {};
    EventDispatcher::instance().addAccelerationListener(tilt, this);
  }
  toolkit::addSceneTouchListener(this);

  makeControls();
  for (Sprite* button : {home_.get(), next_.get(), capture_.get()})
    if (button) button->setScale(kButtonScale);
  addAt(next_, this, {380, 33}, 2);
  addAt(home_, this, {180, 33}, 2);
  addSoundButton(250, 33, this);
  if (soundItem()) soundItem()->setScale(kButtonScale);  // as big as its neighbours
  addAt(capture_, this, {310, 33}, 2);
  captureEnabled_ = true;
  playbackGroundMusic("sounds/bg.mp3");

  makeFreePlayEffects();

  loadTree();
  if (root_) {
    root_->setPosition(0, 0);
    root_->setAnchor({0, 0});
    characters_ = find(root_.get(), "dressUp_chars");
    charactersTimeline_ = Timeline::load("dressUp_chars.csb");
    attach(charactersTimeline_, characters_.get());
    sceneTimeline_ = Timeline::load(kSceneFile);
    girl_ = find(characters_.get(), "girl");
    girlTimeline_ = Timeline::load(kGirlFile);
    attach(girlTimeline_, girl_.get());
    boy_ = find(characters_.get(), "boy");
    boyTimeline_ = Timeline::load(kBoyFile);
    attach(boyTimeline_, boy_.get());

    Node* switcher = find(root_.get(), "char_btn");
    switch_ = switcher;
    switchTimeline_ = Timeline::load("gressUp_btn.csb");
    if (switchTimeline_ && switcher && switchTimeline_->attachTo(switcher)) switchTimeline_->play("ready", true);
    girlButton_ = find(switcher, "girl");
    boyButton_ = find(switcher, "boy");

    Node* lantern = find(root_.get(), "fanoos");
    lanternTimeline_ = Timeline::load("fanoos.csb");
    if (lanternTimeline_ && lantern && lanternTimeline_->attachTo(lantern)) lanternTimeline_->play("move", true);
    girlPanel_ = find(root_.get(), "grid_left1");
    boyPanel_ = find(root_.get(), "grid_left2");
  }
  makeFrame();
  finishFreePlaySetUp();
  return true;
}

void GamePlaySceneDressUp::entered() {
  loadAd::entered();

  enterFreePlay(sceneTimeline_.get());
  if (frame_) {
    frame_->setAnchor({0, 0});
    frame_->setVisible(false);
    addAt(frame_, this, {0, 0}, 20);
  }
  photoSet_.controls = {home_.get(), next_.get(), capture_.get()};
  photoSet_.touchParticle = tinyExp_.get();
  photoSet_.frame = frame_.get();
  photoSet_.shutterSound = "capture.mp3";
  photoSet_.completionSound = "completion.mp3";
  photoSet_.emptyTextureCache = true;
  if (!root_) return;  // the level stays empty; the missing file is reported

  takeGridOf(true);
  if (Node* panel = grid_.panel()) {
    panel->setVisible(false);
    panel->setZOrder(2);
  }
  grid_.buildThumbnails();
  findGirlParts();
  findBoyParts();

  photoSet_.hiddenPanels = {grid_.panel()};
  photoSet_.restoredPanels = {switch_.get(), boyPanel_.get(), girlPanel_.get()};
}

void GamePlaySceneDressUp::takeGridOf(bool girl) {
  Node* panel = girl ? girlPanel_.get() : boyPanel_.get();
  std::vector<Node*> buttons;
  for (int c = 0; c < kCategoryCount; ++c) buttons.push_back(find(panel, "btn_" + std::to_string(c)));
  grid_.setCategoryButtons(buttons);
  photoSet_.categoryButtons.assign(buttons.begin(), buttons.end());
  if (!root_) return;
  Node* items = find(root_.get(), "grid_right");
  grid_.setPanel(items, find(items, "arrow_up"), find(items, "arrow_down"));
}

void GamePlaySceneDressUp::findGirlParts() {
  Node* girl = girl_.get();
  for (int i = 0; i < kGirlOutfitPieces; ++i)
    girlOutfit_[i] = findSprite(girl, piecePath(kGirlOutfit[i]), kGirlFile);
  girlDress_ = findSprite(girl, piecePath("bodyB/dressB/dumy_dress"), kGirlFile);
  girlFullDress_ = findSprite(girl, piecePath("Full_dressB/full_dress"), kGirlFile);
  girlHairClip_ = findSprite(girl, piecePath("bodyB/faceB/hair_catchB/hair_catch"), kGirlFile);
  girlPurse_ = findSprite(girl, piecePath("purse_Bone/purse"), kGirlFile);
}

void GamePlaySceneDressUp::findBoyParts() {
  Node* boy = boy_.get();
  boyVest_ = findSprite(boy, piecePath("bodyB/vascot"), kBoyFile);
  for (int i = 0; i < kSuitPieces; ++i) boySuit_[i] = findSprite(boy, piecePath(kBoySuit[i]), kBoyFile);
  boyTie_ = findSprite(boy, piecePath("bodyB/tie"), kBoyFile);
}

void GamePlaySceneDressUp::hideGirlOutfit() {
  for (const WeakRef<Sprite>& piece : girlOutfit_)
    if (Sprite* sprite = piece.get()) sprite->setVisible(false);
}

void GamePlaySceneDressUp::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  playIntro();
}

void GamePlaySceneDressUp::playIntro() {
  stopAllEffect();
  auto entrance = actions::callback([this] {
    playEffect("jump_0.mp3");
    run(actions::sequence({
        actions::callback([this] { playOn(charactersTimeline_.get(), "girl_in", false); }),
        actions::delay(kSwapAfter),
        actions::callback([this] { playOn(sceneTimeline_.get(), "grid_in", false); }),
        actions::delay(kRestAfterSwap),
        actions::callback([this] { playOn(girlTimeline_.get(), kGirlRest, true); }),
        actions::delay(0.33),
        actions::callback([this] { playEffect("start.mp3"); }),
        actions::delay(4.0),
    }));
  });
  run(actions::sequence(
      {actions::delay(2.0), entrance, actions::delay(3.66), actions::callback([] { enableSceneTouch(); })}));
}

Sprite* GamePlaySceneDressUp::target(int category) const {
  return category >= 0 && category < kCategoryCount ? girlOutfit_[category].get() : nullptr;
}

void GamePlaySceneDressUp::showBoy() {
  boyMode_ = true;
  girlMode_ = false;
  if (Node* panel = grid_.panel()) panel->setVisible(false);
  gridFunOut();
  if (root_)
    root_->run(actions::sequence({
        actions::callback([this] { playOn(charactersTimeline_.get(), "Gout_Bin", false); }),
        actions::delay(kSwapAfter),
        actions::callback([this] { playOn(sceneTimeline_.get(), "grid1_in", false); }),
        actions::delay(kRestAfterSwap),
        actions::callback([this] { playOn(boyTimeline_.get(), kBoyRest, true); }),
    }));
  grid_.setFolders(foldersOf(kBoyFolder));
  takeGridOf(false);
}

void GamePlaySceneDressUp::showGirl() {
  girlMode_ = true;
  boyMode_ = false;
  if (Node* panel = grid_.panel()) panel->setVisible(false);
  if (root_)
    root_->run(actions::sequence({
        actions::callback([this] { playOn(charactersTimeline_.get(), "Bout_Gin", false); }),
        actions::delay(kSwapAfter),
        actions::callback([this] { playOn(sceneTimeline_.get(), "grid_in2", false); }),
        actions::delay(kRestAfterSwap),
        actions::callback([this] { playOn(girlTimeline_.get(), kGirlRest, true); }),
    }));
  takeGridOf(true);
  grid_.setFolders(foldersOf(kGirlFolder));
  if (Node* panel = grid_.panel()) {
    panel->setVisible(false);
    panel->setZOrder(2);
  }
  findGirlParts();
  hideGirlOutfit();
}

void GamePlaySceneDressUp::pressFreePlayButton(Point world) {
  if (boxHolds(boyButton_.get(), world))
    showBoy();
  else if (boxHolds(capture_.get(), world))
    startPhoto();
  else if (boxHolds(girlButton_.get(), world))
    showGirl();
}

bool GamePlaySceneDressUp::stageTouchBegan(TouchPoint touch) { return gridTouch(touch.world); }

bool GamePlaySceneDressUp::gridTouch(Point touch) {
  const auto hit = grid_.touch(touch, [this](int category, int item, Sprite* thumbnail) {
    if (tinyExp_) tinyExp_->stop();
    updateTexture(category, grid_.itemImage(category, item), thumbnail, target(category), item);
    if (capture_) capture_->setScale(kButtonScale);  // the photo button at its own size
    gridFunOut();                                    // every choice closes the panel
  });
  using Hit = kit::ItemGrid::Hit;
  if (hit != Hit::Category && hit != Hit::PageUp && hit != Hit::PageDown) return true;
  if (tinyExp_) tinyExp_->stop();
  return false;
}

void GamePlaySceneDressUp::stageTouchMoved(TouchPoint touch) {
  if (tinyExp_) tinyExp_->setPosition(touch.at);
}

void GamePlaySceneDressUp::stageTouchEnded(TouchPoint) {
  if (tinyExp_) tinyExp_->stop();
}

void GamePlaySceneDressUp::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                         Sprite* target, int item) {
  // The boy has no base-outfit pieces to aim at: his items fly to his right sleeve.
  Node* aim = girlMode_ ? static_cast<Node*>(target) : boySuit_[0].get();
  if (category < 0 || category >= kCategoryCount || !aim) {
    logLine("dress-up: nowhere to put category " + std::to_string(category) + "; " + imagePath + " not applied");
    return;
  }
  kit::flyItem(this, imagePath, gridSprite, aim, kFlight, [this, category, item, imagePath] {
    kit::playChoiceLandingSounds(*this);
    if (explosion_) explosion_->reset();
    // Whoever is on stage when it lands wears it.
    if (girlMode_)
      dressGirl(category, imagePath);
    else
      dressBoy(category, item);
  });
}

void GamePlaySceneDressUp::dressGirl(int category, const std::string& imagePath) {
  Sprite* slot = (category == 0 ? girlDress_ : category == 1 ? girlHairClip_ : girlPurse_).get();
  if (slot) {
    slot->setImage(imagePath);
    slot->setVisible(true);
  }
  Sprite* fullDress = girlFullDress_.get();
  if (category == 0 && fullDress) fullDress->setVisible(false);
  hideGirlOutfit();
  react(girlTimeline_.get(), kGirlReaction, category);
}

void GamePlaySceneDressUp::dressBoy(int category, int item) {
  const std::string folder = kBoyFolder + std::to_string(category) + "/";
  if (category == 1) {
    for (int i = 0; i < kSuitPieces; ++i)
      if (Sprite* piece = boySuit_[i].get())
        piece->setImage(folder + "item_" + std::to_string(item) + "/" + std::to_string(i) + ".png");
  } else if (Sprite* piece = (category == 0 ? boyVest_ : boyTie_).get()) {
    piece->setImage(folder + std::to_string(item) + ".png");
  }
  react(boyTimeline_.get(), kBoyReaction, category);
}

void GamePlaySceneDressUp::react(Timeline* timeline, const Reaction& reaction, int category) {
  // Runs on the layer, so a second landing's reaction overlaps this one instead of cancelling it.
  run(actions::sequence({
      actions::callback([timeline, &reaction] {
        if (timeline) timeline->goToFrameAndPause(reaction.poseFrame);
      }),
      actions::callback([this, sound = reaction.sounds[category]] { playEffect(sound); }),
      actions::delay(kReactAfter),
      actions::callback([timeline, &reaction] { playOn(timeline, reaction.animation, false); }),
      actions::delay(reaction.restAfter),
      actions::callback([timeline, &reaction] { playOn(timeline, reaction.rest, true); }),
  }));
}
