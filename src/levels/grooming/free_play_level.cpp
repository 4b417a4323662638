/*
 * Runs a free-play level from set-up to touches, around a tree that the level loads itself.
 * openFreePlay comes first and hands over the grid layout; closeFreePlay makes the effects and
 * ties the panel to the grid, and enterFreePlay puts them on the layer and fills the grid. A touch
 * goes through the controls or the grid, and a chosen item reaches the level through applyItem.
 * The intro is a script that comes back through levelStep to start its greeting.
 */
#include "levels/grooming/free_play_level.h"

#include <vector>

#include "engine/texture.h"
#include "promotion/exit_menu.h"
#include "toolkit/scene_entry.h"

using namespace engine;

namespace grooming {

namespace {
// The bar's buttons are drawn 60 points wide; the pictures are 70.
constexpr float kButtonScale = 60.0f / 70.0f;
}  // namespace

bool FreePlayLevel::openFreePlay(kit::ItemGrid::Layout layout) {
  if (!loadAd::setUp()) return false;
  TextureCache::instance().removeAll();
  setGridLayout(std::move(layout));
  addEdgeBox(200);
  toolkit::addQuietTiltListener(this);
  toolkit::addSceneTouchListener(this);
  return true;
}

void FreePlayLevel::setUpControls(const Bar& bar) {
  makeControls();
  // The scale is 60 / 70, about 0.857, so a 70 point picture is drawn 60 wide. stageTouchBegan
  // sets the photo button to the same scale after a choice.
  for (Sprite* button : {home(), next(), capture()})
    if (button) button->setScale(kButtonScale);
  place(home(), bar.home, 2);
  place(next(), bar.next, 2);
  place(capture(), bar.photo, 2);
  addSoundButton(bar.sound.x, bar.sound.y, this);
  if (soundItem()) soundItem()->setScale(kButtonScale);
  allowPhotos();
  playbackGroundMusic("sounds/bg.mp3");
}

void FreePlayLevel::closeFreePlay() {
  Ref<ParticleEmitter> sparkle = ParticleEmitter::create("tinyExp.plist");
  keepEffects(ParticleEmitter::create("particles/explosion.plist"), std::move(sparkle));
  makeFrame();
  if (Node* root = tree()) {
    // Position and anchor are both zeroed, so the tree's own coordinates match those of the layer
    // it is added to.
    root->setPosition(0, 0);
    root->setAnchor({0, 0});
    Node* panel = find(root, "grid_right");
    setGridPanel(panel, find(panel, "arrow_up"), find(panel, "arrow_down"));
  }
  loadInterAd(this, nullptr);
  promotion::addExitPanel(this, 25);
}

bool FreePlayLevel::enterFreePlay(const char* categoryButtonsIn) {
  if (ParticleEmitter* sparkle = fingerSparkle()) {
    add(retained(sparkle), 5);
    sparkle->stop();  // it sparkles under the finger only
  }
  if (ParticleEmitter* burst = explosion()) {
    burst->setPosition(480, 320);
    add(retained(burst), 5);
    burst->stop();
  }
  if (Node* root = tree()) add(retained(root), 1);
  showSoundBtn();
  placeFrame();
  setUpPhoto(fingerSparkle());
  setPhotoSounds("capture.mp3", "completion.mp3");
  // Tested only here, so the effects, sound button, frame and photo set-up are in place even when
  // the entry fails.
  if (!tree()) return false;  // the level stays empty; the missing file is reported

  // Looks at the first character: "" selects the tree, any other text a registered node. The
  // pointer itself must not be null.
  takeCategoryButtons(*categoryButtonsIn ? node(categoryButtonsIn) : tree());
  if (Node* panel = grid().panel()) {
    panel->setVisible(false);
    panel->setZOrder(2);
  }
  buildThumbnails();
  return true;
}

void FreePlayLevel::takeCategoryButtons(Node* parent) {
  std::vector<Node*> buttons;
  // The place in the list is the category number: three categories take btn_0, btn_1 and btn_2, in
  // that order.
  for (int c = 0; c < grid().categoryCount(); ++c) buttons.push_back(find(parent, "btn_" + std::to_string(c)));
  setCategoryButtons(buttons);
}

bool FreePlayLevel::touchControls(TouchPoint touch) {
  // While no photo may be taken, neither check runs, so home and next are dead too. The gate is
  // read afterwards, which catches a button that closed it during this same tap.
  if (photoAllowed() && !leavesByControls(touch.world)) pressFreePlayButton(touch.world);
  if (isSceneTouchEnable()) return false;
  playEffect("wrong_tap1.mp3");
  return true;
}

void FreePlayLevel::pressFreePlayButton(Point world) {
  if (toolkit::boxHolds(capture(), world)) startPhoto();
}

bool FreePlayLevel::stageTouchBegan(TouchPoint touch) {
  const bool goesOn = gridTouch(touch.world, [this](int category, int item, Sprite* thumbnail) {
    resetEyesPosition();
    applyItem(category, item, thumbnail);
    if (capture()) capture()->setScale(kButtonScale);  // the photo button at its own size
    gridFunOut();                                      // every choice closes the panel
  });
  // A category button or an arrow chooses no item, so the callback's own reset does not cover it.
  if (!goesOn) resetEyesPosition();
  return goesOn;
}

void FreePlayLevel::stageTouchMoved(TouchPoint touch) {
  if (ParticleEmitter* sparkle = fingerSparkle()) sparkle->setPosition(touch.at);
}

void FreePlayLevel::stageTouchEnded(TouchPoint) {
  if (ParticleEmitter* sparkle = fingerSparkle()) sparkle->stop();
  resetEyesPosition();
}

void FreePlayLevel::playChoiceLandingSounds() {
  // The remainder of 3 gives success_0.mp3 to success_2.mp3. All four effects are started in one
  // go, with no wait between them.
  playEffect(levels::randomSoundName("success_", 3));
  playEffect(levels::randomSoundName("mu_", 4));
  playEffect("treatment_board.mp3");
  playEffect(levels::randomSoundName("nEx_", 5));
}

void FreePlayLevel::playIntro(Intro intro) {
  // Stored before the script starts, because levelStep reads the greeting from here later. The
  // cues are spans, so their tables must outlive the intro.
  intro_ = intro;
  stopAllEffect();
  runScript(this, intro_.script);
}

void FreePlayLevel::levelStep(int step) {
  // Step 0 is taken here; any other number goes on to GroomingLevel, so a level overriding this
  // must pass 0 down to keep its greeting.
  if (step != kGreeting) return GroomingLevel::levelStep(step);
  performNow(intro_.greetingNow);
  runScript(this, intro_.greeting);
}

}  // namespace grooming
