#include "levels/errands/errand_level.h"

#include "engine/texture.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "levels/errands/drag_pieces.h"
#include "toolkit/hit_test.h"
#include "toolkit/scene_entry.h"

using namespace engine;

namespace errands {

namespace {
constexpr float kHandBob = -5;
constexpr float kHandBobSeconds = 0.5f;
// The tick's invitation: wait, grow, wait, settle, each this long, bouncing.
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseGrow = 1.1f;
constexpr float kPulseRest = 1.0f;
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

bool ErrandLevel::flag(int which) const { return which >= 0 && which < kMaxFlags && flags_[which]; }

void ErrandLevel::setFlag(int which, bool on) {
  if (which < 0 || which >= kMaxFlags) {
    logLine("errand level: no stage flag " + std::to_string(which));
    return;
  }
  flags_[which] = on;
}

Node* ErrandLevel::node(std::string_view name) const {
  for (const auto& [key, found] : nodes_)
    if (key == name) return found.get();
  return nullptr;
}

Timeline* ErrandLevel::timeline(std::string_view key) const {
  for (const auto& named : timelines_)
    if (named.key == key) return named.timeline.get();
  return nullptr;
}

void ErrandLevel::makeEffects(const std::string& burstFile, const std::string& sparkleFile) {
  burst_ = ParticleEmitter::create(burstFile);
  sparkle_ = ParticleEmitter::create(sparkleFile);
}

bool ErrandLevel::loadRoot(const std::string& file) {
  rootFile_ = file;
  root_ = SceneFile::load(file);
  return root_ != nullptr;
}

void ErrandLevel::lookUp(std::initializer_list<const char*> names, const char* parent) {
  Node* in = *parent ? node(parent) : root_.get();
  for (const char* name : names) {
    Node* found = in ? in->child(name) : nullptr;
    if (!found) reportMissing("node " + rootFile_ + ":" + (*parent ? std::string(parent) + "/" : "") + name);
    nodes_.emplace_back(name, found);
  }
}

void ErrandLevel::lookUpNumbered(const std::string& prefix, int first, int last, const char* parent) {
  for (int i = first; i <= last; ++i) lookUp({(prefix + std::to_string(i)).c_str()}, parent);
}

void ErrandLevel::lookUpAs(const char* key, const std::string& path, const char* parent) {
  Node* in = *parent ? node(parent) : root_.get();
  Node* found = in ? in->findPath(path) : nullptr;
  if (found == in) found = nullptr;  // an empty path names no node of its own
  if (!found) reportMissing("node " + rootFile_ + ":" + (*parent ? std::string(parent) + "/" : "") + path);
  nodes_.emplace_back(key, found);
}

void ErrandLevel::keep(const char* name, Node* node) { nodes_.emplace_back(name, node); }

void ErrandLevel::loadTimeline(const std::string& key, const std::string& file, Node* node) {
  timelines_.push_back({key, Timeline::load(file), node});
}

void ErrandLevel::makeHand() {
  hand_ = Node::create();
  handPicture_ = Sprite::create("hand-XS.png");
  if (!hand_) return;
  hand_->setName("hand");
  if (handPicture_) hand_->add(handPicture_, 0);
  nodes_.emplace_back("hand", hand_.get());
}

void ErrandLevel::enterTreeLevel() {
  loadInterAd(this, nullptr);
  if (root()) add(retained(root()), 0);
  if (Node* next = node("next")) next->setPosition(next->position() + Point{kEdgeNudge, 0});
  if (Node* home = node("home")) home->setPosition(home->position() - Point{kEdgeNudge, 0});
  placeEffects(5, 6);
  placeTimelines();
  placeHand(7);
  toolkit::addBannerCover(this);
  toolkit::addExitPanel(this, 30, 10);
}

void ErrandLevel::placeEffects(int burstZ, int sparkleZ) {
  for (auto [effect, z] : {std::pair{burst_.get(), burstZ}, std::pair{sparkle_.get(), sparkleZ}}) {
    if (!effect) continue;
    effect->setPosition(480, 320);
    add(retained(effect), z);
    effect->stop();
  }
}

void ErrandLevel::placeTimelines() {
  for (auto& named : timelines_)
    if (named.timeline && named.node) named.timeline->attachTo(named.node);
}

void ErrandLevel::placeHand(int z) {
  if (!hand_) return;
  shakeNodeEase(handPicture_.get(), 0, kHandBob, kHandBobSeconds);
  hand_->setVisible(false);
  add(hand_, z);
}

void ErrandLevel::carry(std::initializer_list<DragPieces*> sets) { carried_.insert(carried_.end(), sets); }

void ErrandLevel::stageTouchMoved(TouchPoint touch) {
  moveSparkle(touch.at);
  for (DragPieces* set : carried_) set->drag(touch.at);
}

void ErrandLevel::stageTouchEnded(TouchPoint) {
  stopSparkle();
  for (DragPieces* set : carried_) set->letGo();
}

void ErrandLevel::levelStep(int step) { logLine("errand level: no level step " + std::to_string(step)); }

void ErrandLevel::perform(const Cue& cue) {
  using Kind = Cue::Kind;
  // A cue whose node is not there says so, as a look-up does.
  auto named = [&] {
    Node* found = node(cue.name);
    if (!found) reportMissing("node " + rootFile_ + ":" + cue.name);
    return found;
  };
  switch (cue.kind) {
    case Kind::playOnce:
    case Kind::playLooping:
      if (Timeline* t = timeline(cue.name)) t->play(cue.detail, cue.kind == Kind::playLooping);
      return;
    case Kind::pose:
      if (Timeline* t = timeline(cue.name)) t->goToFrameAndPause(cue.number);
      return;
    case Kind::sound:
      playEffect(cue.name, false);
      return;
    case Kind::loopSound:
      playEffect(cue.name, true);
      return;
    case Kind::stopSounds:
      stopAllEffect();
      return;
    case Kind::burst:
      burst();
      return;
    case Kind::show:
    case Kind::hide:
      if (Node* n = named()) n->setVisible(cue.kind == Kind::show);
      return;
    case Kind::place:
      if (Node* n = named()) n->setPosition(cue.x, cue.y);
      return;
    case Kind::scale:
      if (Node* n = named()) n->setScale(cue.x);
      return;
    case Kind::opacity:
      if (Node* n = named()) n->setOpacity(static_cast<uint8_t>(cue.x));
      return;
    case Kind::pulse:
      if (Node* n = named()) scaleUpDown(n, kPulseSeconds, kPulseGrow, kPulseRest);
      return;
    case Kind::stopActions:
      if (Node* n = named()) n->stopAllActions();
      return;
    case Kind::setFlag:
    case Kind::clearFlag:
      setFlag(cue.number, cue.kind == Kind::setFlag);
      return;
    case Kind::closeGate:
      disableSceneTouch();
      return;
    case Kind::openGate:
      enableSceneTouch();
      return;
    case Kind::levelUp:
      openLevelUp(static_cast<unsigned>(cue.number), cue.seconds);
      return;
    case Kind::call:
      levelStep(cue.number);
      return;
    case Kind::image:
      if (auto* sprite = dynamic_cast<Sprite*>(named())) sprite->setImage(cue.detail);
      return;
    case Kind::wait:
    case Kind::moveTo:
    case Kind::rotateBy:
      logLine("errand level: a timed cue cannot run at once; skipped");
      return;
  }
}

void ErrandLevel::performNow(Cues cues) {
  for (const Cue& cue : cues) perform(cue);
}

Ref<Action> ErrandLevel::scriptAction(Cues cues) {
  std::vector<Ref<Action>> steps;
  steps.reserve(cues.size());
  for (const Cue& cue : cues) {
    switch (cue.kind) {
      case Cue::Kind::wait:
        steps.push_back(actions::delay(cue.seconds));
        break;
      case Cue::Kind::moveTo:
        steps.push_back(actions::moveTo(cue.seconds, {cue.x, cue.y}));
        break;
      case Cue::Kind::rotateBy:
        steps.push_back(actions::rotateBy(cue.seconds, cue.x));
        break;
      default:
        steps.push_back(actions::callback([this, cue] { perform(cue); }));
    }
  }
  return actions::sequence(std::move(steps));
}

void ErrandLevel::runScript(Node* runner, Cues cues) {
  if (cues.empty()) return;
  (runner ? runner : this)->run(scriptAction(cues));
}

void ErrandLevel::runForever(Node* runner, Cues cues) {
  if (cues.empty()) return;
  (runner ? runner : this)->run(actions::forever(scriptAction(cues)));
}

bool ErrandLevel::tapStage(const TapStage& stage, Point at) {
  if (!flag(stage.gate) || !inside(node(stage.target), at)) return false;
  performNow(stage.now);
  Node* runner = *stage.runner ? node(stage.runner) : this;
  if (runner) runScript(runner, stage.then);
  return true;
}

Point ErrandLevel::inParentOf(const Node* node, Point at) const {
  const Node* parent = node ? node->parent() : nullptr;
  if (!parent || parent == this) return at;
  return parent->toNode(toWorld(at));
}

bool ErrandLevel::inside(const Node* node, Point at) const {
  return node && toolkit::rectHolds(node->boundingBox(), inParentOf(node, at));
}

bool ErrandLevel::overlaps(const Node* a, const Node* b) const {
  // Compared in world space, so that nodes of different parents compare; the layer's own scale
  // (a banner squash) maps both boxes alike.
  return a && b && a->worldBoundingBox().intersects(b->worldBoundingBox());
}

void ErrandLevel::restartSparkle(Point at) {
  if (!sparkle_) return;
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
