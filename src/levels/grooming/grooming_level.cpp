#include "levels/grooming/grooming_level.h"

#include <tuple>

#include "app/node_lookup.h"
#include "engine/action.h"
#include "engine/trace.h"

using namespace engine;

namespace grooming {

GroomingLevel::GroomingLevel(Setting setting) : LevelBase(setting.leaveSound), grid_(*this), setting_(setting) {}

Node* GroomingLevel::lookUp(Node* from, std::initializer_list<std::string> names) const {
  Node* at = from;
  std::string path;
  for (const std::string& name : names) {
    path += path.empty() ? name : "/" + name;
    at = at ? at->child(name) : nullptr;
    if (!at) {
      reportMissing(std::string("node ") + setting_.sceneFile + ":" + path);
      return nullptr;
    }
  }
  return at;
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
  toolkit::addExitPanel(this, 100);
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
    Node* panel = game::pathOrReport(root_.get(), "grid_right", setting_.sceneFile);
    grid_.setPanel(panel, game::pathOrReport(panel, "arrow_up", setting_.sceneFile),
                   game::pathOrReport(panel, "arrow_down", setting_.sceneFile));
  }
  loadInterAd(this, nullptr);
  toolkit::addExitPanel(this, 25);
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
  photoSet_.categoryButtons = grid_.categoryButtons();
  photoSet_.frame = frame_.get();
}

void GroomingLevel::fingerDown(TouchPoint touch) {
  if (!fingerSparkle_) return;
  fingerSparkle_->setPosition(touch.at);
  fingerSparkle_->reset();
}

bool GroomingLevel::touchControls(TouchPoint touch) {
  if (leavesByControls(touch.world)) return true;
  if (captureFlag() && boxHolds(capture_.get(), touch.world)) startPhoto();
  return false;
}

bool GroomingLevel::spentByClosedGate() {
  if (isSceneTouchEnable()) return false;
  playEffect("wrong_tap1.mp3");
  return true;
}

void GroomingLevel::startPhoto() {
  photo::takePhoto(*this, photoSet_, captureFlag(),
                   [this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
}

void GroomingLevel::onScreenShot(bool succeeded, const std::string&) {
  photo::restoreAfterPhoto(*this, photoSet_, captureFlag());
  if (!succeeded) return;
  photo::showThumbnail(*this, photoSet_, setting_.savePhotoAtOnce);
}

}  // namespace grooming
