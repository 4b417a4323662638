#include "levels/grooming/grooming_level.h"

#include <tuple>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "levels/kit/item_application.h"
#include "promotion/exit_menu.h"
#include "toolkit/messages.h"

using namespace engine;

namespace grooming {

GroomingLevel::GroomingLevel(Setting setting) : LevelBase(setting.leaveSound), grid_(*this), setting_(setting) {}

bool GroomingLevel::loadTree() {
  root_ = SceneFile::load(setting_.sceneFile);
  registry().setTree(root_.get(), setting_.sceneFile);
  return root_ != nullptr;
}

Ref<Timeline> GroomingLevel::attachTimeline(const std::string& file, Node* node) {
  Ref<Timeline> timeline = Timeline::load(file);
  if (timeline && node) timeline->attachTo(node);
  return timeline;
}

void GroomingLevel::place(Node* node, Point at, int z) {
  if (!node) return;
  node->setPosition(at);
  add(retained(node), z);
}

void GroomingLevel::setUpControlsAndEffects(Point soundButton) {
  addEdgeBox();
  toolkit::addQuietListeners(this);
  toolkit::addSceneTouchListener(this);
  makeControls();
  addSoundButton(soundButton.x, soundButton.y, this);
  playbackGroundMusic("sounds/bg.mp3");
  makeParticles();
  makeFrame();
}

void GroomingLevel::enterControlsAndEffects(Point photoAt) {
  placeControls(photoAt);
  loadInterAd(this, nullptr);
  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 100);
  placeParticles();
  placeFrame();
}

void GroomingLevel::makeControls() {
  home_ = Sprite::create("home.png");
  next_ = Sprite::create("next_btn.png");
  capture_ = Sprite::create("capture.png");
  if (home_) home_->setName("home");
  if (next_) next_->setName("next");
  if (capture_) capture_->setName("capture");
  setControls(home_.get(), next_.get(), setting_.nextLevel);
}

void GroomingLevel::makeParticles() {
  explosion_ = ParticleEmitter::create("particles/explosion.plist");
  tinyExp_ = ParticleEmitter::create("particles/tinyExp.plist");
  textSpark_ = ParticleEmitter::create("particles/textSpark.plist");
  textSpark2_ = ParticleEmitter::create("particles/textSpark.plist");
  littleExp_ = ParticleEmitter::create("particles/littleExp.plist");
  fingerSparkle_ = littleExp_.get();
}

void GroomingLevel::makeFrame() { frame_ = Sprite::create("frame.png"); }

void GroomingLevel::makeFreePlayEffects() {
  tinyExp_ = ParticleEmitter::create("tinyExp.plist");
  explosion_ = ParticleEmitter::create("particles/explosion.plist");
  fingerSparkle_ = tinyExp_.get();
}

void GroomingLevel::finishFreePlaySetUp() {
  if (root_) {
    Node* panel = find(root_.get(), "grid_right");
    grid_.setPanel(panel, find(panel, "arrow_up"), find(panel, "arrow_down"));
  }
  loadInterAd(this, nullptr);
  promotion::addExitPanel(this, 25);
}

void GroomingLevel::enterFreePlay(Timeline* sceneTimeline) {
  if (tinyExp_) {
    add(tinyExp_, 5);
    tinyExp_->stop();  // it sparkles under the finger only
  }
  if (explosion_) {
    explosion_->setPosition(480, 320);
    add(explosion_, 5);
    explosion_->stop();
  }
  if (root_) {
    add(root_, 1);
    if (sceneTimeline) sceneTimeline->attachTo(root_.get());
  }
}

void GroomingLevel::placeControls(Point photoAt) {
  place(home_.get(), {60, 550}, 1);
  if (next_) next_->setScale(1.0f);
  place(next_.get(), {140, 550}, 1);
  if (capture_) capture_->setVisible(false);
  place(capture_.get(), photoAt, 2);
  captureFlag() = true;
}

void GroomingLevel::placeParticles() {
  for (auto [particle, at, z] : {std::tuple{explosion_.get(), Point{480, 320}, 5},
                                 std::tuple{tinyExp_.get(), Point{480, 320}, 6},
                                 std::tuple{textSpark_.get(), Point{321, 388}, 6},
                                 std::tuple{littleExp_.get(), Point{480, 320}, 6}}) {
    if (!particle) continue;
    particle->setPosition(at);
    add(retained(particle), z);
    particle->stop();
  }
  if (textSpark2_) textSpark2_->setPosition(-20, -20);
}

void GroomingLevel::placeFrame() {
  if (!frame_) return;
  frame_->setAnchor({0, 0});
  frame_->setVisible(false);
  place(frame_.get(), {0, 0}, 20);
}

void GroomingLevel::setUpPhoto(Node* touchParticle) {
  photoSet_.controls = {home_.get(), next_.get(), capture_.get()};
  photoSet_.hiddenPanels = {grid_.panel()};
  photoSet_.touchParticle = touchParticle;
  const std::vector<Node*> buttons = grid_.categoryButtons();
  photoSet_.categoryButtons.assign(buttons.begin(), buttons.end());
  photoSet_.frame = frame_.get();
}

void GroomingLevel::fingerDown(TouchPoint touch) {
  if (!fingerSparkle_) return;
  fingerSparkle_->setPosition(touch.at);
  fingerSparkle_->reset();
}

bool GroomingLevel::touchControls(TouchPoint touch) {
  if (setting_.freePlay) {
    if (captureFlag() && !leavesByControls(touch.world)) pressFreePlayButton(touch.world);
    if (isSceneTouchEnable()) return false;
    playEffect("wrong_tap1.mp3");
    return true;
  }
  if (leavesByControls(touch.world)) return true;
  if (captureFlag() && kit::boxHolds(capture_.get(), touch.world)) startPhoto();
  return false;
}

void GroomingLevel::pressFreePlayButton(Point world) {
  if (kit::boxHolds(capture_.get(), world)) startPhoto();
}

void GroomingLevel::startPhoto() {
  photo::takePhoto(*this, photoSet_, captureFlag(),
                   [this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
}

void GroomingLevel::onScreenShot(bool succeeded, const std::string&) {
  photo::restoreAfterPhoto(*this, photoSet_, captureFlag());
  if (!succeeded) return;
  if (setting_.savePhotoAtOnce) {
    photo::showThumbnail(*this, photoSet_, true);
    return;
  }
  ++photosToSave_;
  if (!photo::showThumbnail(*this, photoSet_, false, [this] { saveTakenPhoto(); })) saveTakenPhoto();
}

void GroomingLevel::saveTakenPhoto() {
  if (photosToSave_ <= 0) return;
  --photosToSave_;
  toolkit::sendMessage("savePhoto");
}

void GroomingLevel::saveTakenPhotos() {
  while (photosToSave_ > 0) saveTakenPhoto();
}

void GroomingLevel::exitTransitionStarted() {
  // Leaving stopped the thumbnails' actions, and with them their "savePhoto".
  saveTakenPhotos();
  LevelBase::exitTransitionStarted();
}

// The thumbnails will not fly on: the process ends.
void GroomingLevel::gameEnding() { saveTakenPhotos(); }

void GroomingLevel::characterReacts(const char* sound) {
  Timeline* timeline = reaction_.timeline.get();
  if (timeline) timeline->play(reaction_.animation, false);
  if (*sound) playEffect(sound);
  Node* character = timeline ? timeline->attachedNode() : nullptr;
  if (!character) return;
  Ref<Timeline> held(timeline);
  auto rest = actions::callback([held, rest = reaction_.rest] { held->play(rest, true); });
  character->run(actions::sequence({actions::delay(reaction_.restAfter), rest}));
}

bool GroomingLevel::setUpStageLevel(const std::string& itemFolder, std::vector<Point> slots, Point soundButton) {
  if (!loadAd::setUp()) return false;
  TextureCache::instance().removeAll();
  std::vector<std::string> folders;
  for (int c = 0; c < 2; ++c) folders.push_back(itemFolder + "item_" + std::to_string(c) + "/");
  grid_.setLayout({2, 2, 3, std::move(slots), std::move(folders)});
  setUpControlsAndEffects(soundButton);
  loadStageTree();
  return true;
}

void GroomingLevel::setUpStageGrid() {
  Node* root = root_.get();
  Node* grid = find(root, "grid");
  grid_.setPanel(grid, find(root, "grid/up"), find(root, "grid/down"));
  grid_.setCategoryButtons({find(root, "btn_0"), find(root, "btn_1")});
  if (!grid) return;
  grid->setVisible(false);
  grid->setZOrder(2);
}

bool GroomingLevel::enterStageLevel(Point photoAt) {
  enterControlsAndEffects(photoAt);
  if (!root_) return false;
  root_->setAnchor({0.5f, 0.5f});
  place(root_.get(), {480, 320}, 0);
  if (Timeline* timeline = sceneTimeline()) timeline->goToFrameAndPause(0);
  grid_.buildThumbnails();
  return true;
}

void GroomingLevel::flyStageItem(int category, const std::string& imagePath, Sprite* gridSprite, Sprite* target,
                                 const kit::Flight& flight, const char* tick, std::function<void()> extra) {
  kit::flyItem(this, imagePath, gridSprite, target, flight,
          [this, category, imagePath, tick, extra = std::move(extra), landing = WeakRef<Sprite>(target)] {
            kit::playLandingSounds(*this);
            if (explosion_) explosion_->reset();
            if (Sprite* sprite = landing.get()) {
              sprite->setImage(imagePath);
              sprite->setVisible(true);
            }
            if (extra) extra();
            if (Node* button = grid_.categoryButton(category)) button->setVisible(false);
            if (Node* shown = node(tick)) shown->setVisible(true);
          });
}

void GroomingLevel::loadStageTree() {
  loadTree();
  for (auto& timeline : sceneTimelines_) timeline = attachTimeline(setting_.sceneFile, root_.get());
  registry().keepTimeline(kSceneTimeline, sceneTimelines_[0]);
}

bool GroomingLevel::gridStageTouch(Point touch, const char* working, const char* const (&targets)[2],
                                   const ApplyItem& apply) {
  if (Timeline* timeline = sceneTimeline()) timeline->play(working, false);
  const auto hit = grid_.touch(touch, [this, &apply, first = targets[0], second = targets[1]](int category, int item,
                                                                                             Sprite* thumbnail) {
    if (littleExp_) littleExp_->stop();
    auto* target = dynamic_cast<Sprite*>(node(category == 0 ? first : second));
    apply(category, grid_.itemImage(category, item), thumbnail, target);
  });
  using Hit = kit::ItemGrid::Hit;
  if (hit == Hit::Category || hit == Hit::PageUp || hit == Hit::PageDown) {
    if (littleExp_) littleExp_->stop();
    return false;
  }
  return true;
}

void GroomingLevel::stageReward() { kit::playStageReward(*this, explosion_.get()); }

void GroomingLevel::closeRub(kit::RubbingTool& tool, levels::Cues then) {
  if (Node* on = tool.tool()) runScript(on, then, tool.returnToRest());
}

void GroomingLevel::stageTouchMoved(TouchPoint touch) {
  if (littleExp_) littleExp_->setPosition(touch.at);
  for (const HeldTool& held : heldTools_) {
    if (!flag(held.dragging)) continue;
    if (held.tool->follow(touch.world, rubCount_, *this) != kit::RubbingTool::Move::Completed) continue;
    setFlag(held.gate, false);
    setFlag(held.dragging, false);
    performNow(held.doneNow);
    closeRub(*held.tool, held.done);
  }
}

void GroomingLevel::stageTouchEnded(TouchPoint) {
  if (tinyExp_) tinyExp_->stop();
  if (littleExp_) littleExp_->stop();
  for (const HeldTool& held : heldTools_) {
    if (!flag(held.dragging)) continue;
    setFlag(held.dragging, false);
    if (Node* hint = held.tool->hint()) hint->setVisible(false);
    performNow(held.droppedNow);
    held.tool->release([this, back = held.back] { performNow(back); });
  }
}

}  // namespace grooming
