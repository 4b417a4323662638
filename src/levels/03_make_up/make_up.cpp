#include "levels/03_make_up/make_up.h"

#include <vector>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "levels/kit/item_application.h"

using namespace engine;

namespace {
constexpr const char* kSceneFile = "makeUp.csb";
constexpr const char* kGirlFile = "girl_makeUp.csb";
constexpr const char* kClick = "selection.mp3";
constexpr const char* kRest = "hair1";
constexpr int kPageCount = 4;
constexpr int kItemsPerPage = 3;
// The girl's still, curious pose while an item flies to her.
constexpr int kWaitingFrame = 500;
constexpr double kReactAfter = 1.0;
constexpr double kRestAfter = 1.3333;
// Home, next, photo and sound are drawn 60 points wide, a small finger's size: their places on
// the bar are 70 points apart, so 10 points stay free between neighbours (the pictures are 70).
constexpr float kButtonScale = 60.0f / 70.0f;

// What an item of each category does when it lands: the face node it lands on (below
// girl/centerB/bodyB/faceB), where that node goes and how it is scaled, whether it is revealed
// (blush and eye shadow start hidden), the girl's answer and her expression.
struct Category {
  const char* target;  // a child of faceB, or of the node `inside`
  const char* inside;
  Point position;
  float scaleX, scaleY;
  bool revealed;
  const char* reaction;
  const char* expression;
};
const Category kCategories[GamePlaySceneMakeUp::kCategoryCount] = {
    {"chiks", nullptr, {90, -9}, 1, 1, true, "choice1.mp3", "emotions"},
    {"shade", nullptr, {155.18f, -4.8f}, 1, 1, true, "choice2.mp3", "emotions1"},
    {"lip4", nullptr, {27.16f, -3.85f}, 1, 1, false, "choice3.mp3", "emotions"},
    {"lens", "lensB", {-41.47f, 64.86f}, 1.07f, 0.93f, false, "choice1.mp3", "emotions1"},
};

// Where items of `category` land, below the girl.
std::string facePath(const Category& category) {
  std::string path = "centerB/bodyB/faceB/";
  if (category.inside) path += std::string(category.inside) + "/";
  return path + category.target;
}

}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp()
    : GroomingLevel({.sceneFile = kSceneFile,
                     .leaveSound = kClick,
                     .savePhotoAtOnce = false,
                     .nextLevel = 4,
                     .freePlay = true}) {}

bool GamePlaySceneMakeUp::setUp() {
  if (!loadAd::setUp()) return false;
  TextureCache::instance().removeAll();

  std::vector<std::string> folders;
  for (int c = 0; c < kCategoryCount; ++c) folders.push_back("makeup/item_" + std::to_string(c) + "/");
  grid_.setLayout({kCategoryCount, kPageCount, kItemsPerPage, {{88, 348}, {88, 224}, {88, 100}}, folders});

  // Taller than the screen by 200 points; nothing in the level collides or uses a contact.
  addEdgeBox(200);
  toolkit::addQuietTiltListener(this);
  toolkit::addSceneTouchListener(this);

  loadTree();
  sceneTimeline_ = Timeline::load(kSceneFile);
  if (root_) {
    root_->setPosition(0, 0);
    root_->setAnchor({0, 0});
    Node* lantern = find(root_.get(), "fanoos");
    lanternTimeline_ = Timeline::load("fanoos.csb");
    if (lanternTimeline_ && lantern && lanternTimeline_->attachTo(lantern)) lanternTimeline_->play("move", true);
    Node* girl = find(root_.get(), "girl");
    girl_ = girl;
    girlTimeline_ = Timeline::load(kGirlFile);
    if (girlTimeline_ && girl && girlTimeline_->attachTo(girl)) girlTimeline_->play(kRest, true);
  }

  makeControls();
  for (Sprite* button : {home_.get(), next_.get(), capture_.get()})
    if (button) button->setScale(kButtonScale);
  place(home_.get(), {180, 33}, 2);
  place(next_.get(), {250, 33}, 2);
  place(capture_.get(), {710, 33}, 2);
  addSoundButton(780, 33, this);
  if (soundItem()) soundItem()->setScale(kButtonScale);
  captureEnabled_ = true;
  playbackGroundMusic("sounds/bg.mp3");

  makeFreePlayEffects();
  makeFrame();

  finishFreePlaySetUp();
  return true;
}

void GamePlaySceneMakeUp::entered() {
  loadAd::entered();

  enterFreePlay(sceneTimeline_.get());
  showSoundBtn();
  placeFrame();
  setUpPhoto(tinyExp_.get());
  photoSet_.shutterSound = "capture.mp3";
  photoSet_.completionSound = "completion.mp3";
  if (!root_) return;  // the level stays empty; the missing file is reported

  std::vector<Node*> buttons;
  for (int c = 0; c < kCategoryCount; ++c)
    buttons.push_back(find(root_.get(), "btn_" + std::to_string(c)));
  grid_.setCategoryButtons(buttons);

  if (Node* panel = grid_.panel()) {
    panel->setVisible(false);
    panel->setZOrder(2);
  }
  grid_.buildThumbnails();

  Node* girl = girl_.get();
  for (int c = 0; c < kCategoryCount; ++c)
    targets_[c] = findSprite(girl, facePath(kCategories[c]), kGirlFile);
  // Attaching again would stop her resting loop, which plays from set-up on.
  if (girlTimeline_ && girl && girlTimeline_->attachedNode() != girl && girlTimeline_->attachTo(girl))
    girlTimeline_->play(kRest, true);
  Sprite* eyes = targets_[3].get();
  eyes_ = eyes;
  if (eyes) eyesRest_ = eyes->position();

  photoSet_.restoredPanels = {find(root_.get(), "grid")};
  photoSet_.categoryButtons.assign(buttons.begin(), buttons.end());
}

void GamePlaySceneMakeUp::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  playIntro();
}

void GamePlaySceneMakeUp::playIntro() {
  stopAllEffect();
  auto sound = [this](const char* file) { return actions::callback([this, file] { playEffect(file); }); };
  auto greeting = actions::callback([this, sound] {
    playEffect("jump_0.mp3");
    if (sceneTimeline_) sceneTimeline_->play("grin_in", false);
    std::vector<Ref<Action>> moves = {actions::delay(0.6), sound("move_sound.mp3")};
    for (int i = 0; i < 4; ++i) {
      moves.push_back(actions::delay(0.33));
      moves.push_back(sound("move_sound.mp3"));
    }
    run(actions::sequence(std::move(moves)));
  });
  run(actions::sequence({actions::delay(3.0), sound("dressup/start_6.mp3"), greeting, actions::delay(3.66),
                         actions::callback([] { enableSceneTouch(); })}));
}

Sprite* GamePlaySceneMakeUp::target(int category) const {
  return category >= 0 && category < kCategoryCount ? targets_[category].get() : nullptr;
}

void GamePlaySceneMakeUp::resetEyesPosition() {
  if (Node* eyes = eyes_.get()) eyes->setPosition(eyesRest_);
}

void GamePlaySceneMakeUp::moveEyes(Point towards) {
  if (Node* eyes = eyes_.get()) iMover(kEyeRange, eyes, eyesRest_, towards);
}

bool GamePlaySceneMakeUp::stageTouchBegan(TouchPoint touch) {
  if (!gridTouch(touch.world)) return false;
  moveEyes(touch.at);
  return true;
}

bool GamePlaySceneMakeUp::gridTouch(Point touch) {
  const auto hit = grid_.touch(touch, [this](int category, int item, Sprite* thumbnail) {
    if (tinyExp_) tinyExp_->stop();
    resetEyesPosition();
    updateTexture(category, grid_.itemImage(category, item), thumbnail, target(category));
    if (capture_) capture_->setScale(kButtonScale);  // the photo button at its own size
    gridFunOut();  // every choice closes the panel
  });
  using Hit = kit::ItemGrid::Hit;
  if (hit != Hit::Category && hit != Hit::PageUp && hit != Hit::PageDown) return true;
  if (tinyExp_) tinyExp_->stop();
  resetEyesPosition();
  return false;
}

void GamePlaySceneMakeUp::stageTouchMoved(TouchPoint touch) {
  if (!isSceneTouchEnable()) return;
  if (tinyExp_) tinyExp_->setPosition(touch.at);
  moveEyes(touch.at);
}

void GamePlaySceneMakeUp::stageTouchEnded(TouchPoint) {
  if (tinyExp_) tinyExp_->stop();
  resetEyesPosition();
}

void GamePlaySceneMakeUp::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                        Sprite* target) {
  if (category < 0 || category >= kCategoryCount || !target) {
    logLine("make-up: no face node for category " + std::to_string(category) + "; " + imagePath + " not applied");
    return;
  }
  const kit::Flight flight{0.8f, 1.2f, 0.7};
  kit::flyItem(this, imagePath, gridSprite, target, flight,
                    [this, category, imagePath, landing = WeakRef<Sprite>(target)] {
    kit::playChoiceLandingSounds(*this);
    if (explosion_) explosion_->reset();
    if (Sprite* sprite = landing.get()) {  // null if it went during the flight
      sprite->setImage(imagePath);
      sprite->setVisible(true);
      const Category& look = kCategories[category];
      sprite->setPosition(look.position);
      sprite->setScale(look.scaleX, look.scaleY);
      if (look.revealed) {
        sprite->setVisible(true);
        sprite->setOpacity(255);
      }
    }
    react(category);
  });
}

void GamePlaySceneMakeUp::react(int category) {
  const Category& look = kCategories[category];
  Timeline* girl = girlTimeline_.get();
  // Runs on the layer, so a second landing's reaction overlaps this one instead of cancelling it.
  run(actions::sequence({
      actions::callback([girl] {
        if (girl) girl->goToFrameAndPause(kWaitingFrame);
      }),
      actions::callback([this, sound = look.reaction] { playEffect(sound); }),
      actions::delay(kReactAfter),
      actions::callback([girl, expression = look.expression] {
        if (girl) girl->play(expression, false);
      }),
      actions::delay(kRestAfter),
      actions::callback([girl] {
        if (girl) girl->play(kRest, true);
      }),
  }));
}
