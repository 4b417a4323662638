/*
 * Builds the scene of an errand level and moves its shared effects with the finger. Set-up makes
 * the tree, the two emitters and the hand and holds them in members; the entry then adds them to
 * the layer, so the make and load calls must come before enterTreeLevel. During play, touches go
 * to the sparkle and to the drag and rub sets handed over through carry. A piece that could not be
 * made stays null and is passed over.
 */
#include "levels/errands/errand_level.h"

#include "engine/texture.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "levels/kit/drag.h"
#include "levels/kit/drag_pieces.h"
#include "levels/kit/rubbing.h"
#include "promotion/exit_menu.h"
#include "toolkit/scene_entry.h"

using namespace engine;

namespace errands {

namespace {
constexpr float kHandBob = -5;
constexpr float kHandBobSeconds = 0.5f;
// Home and next of a tree level sit this much further out than the file has them.
constexpr float kEdgeNudge = 10;
}  // namespace

void ErrandLevel::listenForContactsAndTilt() { toolkit::addQuietListeners(this); }

bool ErrandLevel::setUpErrandLevel() {
  if (!Layer::setUp()) return false;
  TextureCache::instance().removeAll();
  addEdgeBox();
  listenForContactsAndTilt();
  toolkit::addSceneTouchListener(this);
  return true;
}

void ErrandLevel::makeEffects(const std::string& burstFile, const std::string& sparkleFile) {
  burst_ = ParticleEmitter::create(burstFile);
  sparkle_ = ParticleEmitter::create(sparkleFile);
}

bool ErrandLevel::loadRoot(const std::string& file) {
  root_ = SceneFile::load(file);
  // Runs even when the load gave null, so the registry gets the file name with either result; the
  // caller learns of the failure from the return value.
  registry().setTree(root_.get(), file);
  return root_ != nullptr;
}

void ErrandLevel::makeHand() {
  hand_ = Node::create();
  handPicture_ = Sprite::create("hand-XS.png");
  // Without a holder nothing is registered as "hand". A missing picture alone still leaves an
  // empty holder that scripts can name.
  if (!hand_) return;
  hand_->setName("hand");
  if (handPicture_) hand_->add(handPicture_, 0);
  keep("hand", hand_.get());
}

void ErrandLevel::enterTreeLevel() {
  loadInterAd(this, nullptr);
  if (root()) add(retained(root()), 0);
  // Only x changes: a next button at x 900 goes to 910, a home button at x 60 to 50.
  if (Node* next = node("next")) next->setPosition(next->position() + Point{kEdgeNudge, 0});
  if (Node* home = node("home")) home->setPosition(home->position() - Point{kEdgeNudge, 0});
  placeEffects(5, 6);
  placeTimelines();
  placeHand(7);
  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 30, 10);
}

void ErrandLevel::placeEffects(int burstZ, int sparkleZ) {
  for (auto [effect, z] : {std::pair{burst_.get(), burstZ}, std::pair{sparkle_.get(), sparkleZ}}) {
    if (!effect) continue;
    effect->setPosition(480, 320);
    add(retained(effect), z);
    // Stopped once added, so that neither emitter shows until a later reset starts it.
    effect->stop();
  }
}

void ErrandLevel::placeHand(int z) {
  if (!hand_) return;
  shakeNodeEase(handPicture_.get(), 0, kHandBob, kHandBobSeconds);
  hand_->setVisible(false);
  add(hand_, z);
}

void ErrandLevel::carry(std::initializer_list<kit::DragPieces*> sets, std::initializer_list<kit::RubRows*> rubs) {
  // Appends, so a second call adds to the earlier sets. Only the pointers are kept: the sets must
  // live as long as touches arrive.
  carried_.insert(carried_.end(), sets);
  rubbed_.insert(rubbed_.end(), rubs);
}

void ErrandLevel::stageTouchMoved(TouchPoint touch) {
  moveSparkle(touch.at);
  // No early exit: each set sees the move even after one has taken it. Sets work on the world
  // point, the sparkle on the layer's.
  for (kit::DragPieces* set : carried_)
    if (set->drag(touch.world)) stopSparkle();
  for (kit::RubRows* set : rubbed_)
    if (set->rub(touch.world)) stopSparkle();
}

void ErrandLevel::stageTouchEnded(TouchPoint) {
  stopSparkle();
  for (kit::DragPieces* set : carried_) set->letGo();
  for (kit::RubRows* set : rubbed_) set->letGo();
}

bool ErrandLevel::inside(const Node* node, Point at) const { return kit::inside(*this, node, at); }

void ErrandLevel::restartSparkle(Point at) {
  if (!sparkle_) return;
  // Moved before the reset, so the restarted sparkle begins under the finger and not at its last
  // place.
  sparkle_->setPosition(at);
  sparkle_->reset();
}

void ErrandLevel::moveSparkle(Point at) {
  if (sparkle_) sparkle_->setPosition(at);
}

void ErrandLevel::stopSparkle() {
  if (sparkle_) sparkle_->stop();
}

void ErrandLevel::burst() {
  if (burst_) burst_->reset();
}

}  // namespace errands
