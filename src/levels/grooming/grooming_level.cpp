/*
 * Holds the scene tree, controls, item grid and photo state that a grooming level works with, and
 * carries a photo from the button to its "savePhoto" message. Pieces are made first and placed
 * later: makeControls and makeFrame have to run before setUpPhoto, which copies the raw pointers
 * as they are at that moment. A photo goes from startPhoto through onScreenShot to saveTakenPhoto,
 * with photosToSave_ counting the messages still owed; leaving the level or ending the game sends
 * the rest.
 */
#include "levels/grooming/grooming_level.h"

#include "engine/scene_file.h"
#include "toolkit/messages.h"

using namespace engine;

namespace grooming {

GroomingLevel::GroomingLevel(Setting setting)
    : LevelBase(setting.leaveSound), setting_(setting), grid_(*this) {}

void GroomingLevel::keepEffects(Ref<ParticleEmitter> explosion, Ref<ParticleEmitter> fingerSparkle) {
  explosion_ = std::move(explosion);
  fingerSparkle_ = std::move(fingerSparkle);
}

bool GroomingLevel::loadTree(std::span<const TimelineRow> timelines) {
  tree_ = SceneFile::load(setting_.sceneFile);
  levels::NodeRegistry& nodes = registry();
  nodes.setTree(tree_.get(), setting_.sceneFile);
  Node* tree = tree_.get();
  if (!tree) return false;
  nodes.loadTimeline(kSceneTimeline, setting_.sceneFile, tree);
  for (const TimelineRow& row : timelines) {
    Node* on = *row.node ? find(tree, row.node) : tree;
    nodes.keep(row.key, on);
    nodes.loadTimeline(row.key, row.file, on);
  }
  // Attaching waits until the rows are registered, and the loops start in a second pass, because
  // the test below needs a timeline that already has its node.
  nodes.attachTimelines();
  for (const TimelineRow& row : timelines) {
    Timeline* timeline = nodes.timeline(row.key);
    // One whose node is missing (reported) stays still.
    if (timeline && timeline->attachedNode() && *row.loop) timeline->play(row.loop, true);
  }
  return true;
}

void GroomingLevel::place(Node* node, Point at, int z) {
  if (!node) return;
  node->setPosition(at);
  add(retained(node), z);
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

void GroomingLevel::makeFrame() { frame_ = Sprite::create("frame.png"); }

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
  photoSet_.frame = frame_.get();
}

void GroomingLevel::setCategoryButtons(const std::vector<Node*>& buttons) {
  grid_.setCategoryButtons(buttons);
  photoSet_.categoryButtons.assign(buttons.begin(), buttons.end());
}

void GroomingLevel::setPhotoSounds(const char* shutter, const char* completion) {
  photoSet_.shutterSound = shutter;
  photoSet_.completionSound = completion;
}

bool GroomingLevel::gridTouch(Point world, const kit::ItemGrid::ItemChosen& chosen) {
  const auto hit = grid_.touch(world, [this, &chosen](int category, int item, Sprite* thumbnail) {
    if (fingerSparkle_) fingerSparkle_->stop();
    chosen(category, item, thumbnail);
  });
  using Hit = kit::ItemGrid::Hit;
  // Any other result, a chosen item among them, gives true, so the caller goes on with its
  // remaining tests.
  if (hit != Hit::Category && hit != Hit::PageUp && hit != Hit::PageDown) return true;
  if (fingerSparkle_) fingerSparkle_->stop();
  return false;
}

void GroomingLevel::fingerDown(TouchPoint touch) {
  if (!fingerSparkle_) return;
  // Moved before the restart, so that new particles do not begin at the previous touch.
  fingerSparkle_->setPosition(touch.at);
  fingerSparkle_->reset();
}

void GroomingLevel::startPhoto() {
  photo::takePhoto(*this, photoSet_, photoAllowed_,
                   [this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
}

void GroomingLevel::onScreenShot(bool succeeded, const std::string&) {
  // Comes before the success test so that a failed capture gives the controls back too.
  photo::restoreAfterPhoto(*this, photoSet_, photoAllowed_);
  if (!succeeded) return;
  if (setting_.savePhotoAtOnce) {
    photo::showThumbnail(*this, photoSet_, true);
    return;
  }
  // Counted before the thumbnail is asked for, since saveTakenPhoto does nothing at zero. When
  // showThumbnail returns false, the count goes from 0 to 1 and straight back to 0, with one
  // message sent.
  ++photosToSave_;
  if (!photo::showThumbnail(*this, photoSet_, false, [this] { saveTakenPhoto(); })) saveTakenPhoto();
}

void GroomingLevel::saveTakenPhoto() {
  // A thumbnail's callback that comes after saveTakenPhotos has emptied the count sends nothing,
  // so no photo is saved twice.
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

}  // namespace grooming
