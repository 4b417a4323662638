/*
 * Plays level 1 as a set of stages, each opened by a flag and described by the tables in
 * collection_stages.h. setUp loads the scene file and the timelines that do not belong to single
 * items; the first entered places the nodes, keeps the rest by name and starts the entry script.
 * From then on a touch is tested against the open stages, a movement carries the picked item
 * towards its basket, and a lift sends it home. Scripts and touch handlers meet in the flags: a
 * script sets one after its waits, and the handlers read it at a later touch.
 */
#include "levels/01_collection/collection.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "levels/01_collection/collection_stages.h"
#include "levels/kit/drag.h"
#include "promotion/exit_menu.h"
#include "toolkit/hit_test.h"

using namespace engine;
using namespace collection;

namespace {

constexpr Point kSoundButton{880, 550};
constexpr Point kHome{60, 550};
constexpr Point kNext{800, 550};
// The middle of the 960 by 640 design resolution that launch sets.
constexpr Point kCentre{480, 320};

}  // namespace

bool GamePlaySceneCollection::setUp() {
  // flagCount is 34 now: 3 for the phone, 3 sets of 4 for the shelf, 2 sets of 8 for basket 2 and
  // the last 3. Flags added beyond the base's room stop the build here.
  static_assert(flagCount <= kMaxFlags);
  if (!Layer::setUp()) return false;
  // Done before this level makes its first sprite, so none of its own pictures are dropped.
  TextureCache::instance().removeAll();
  toolkit::addSceneTouchListener(this);
  // The scene's physics world is never used: its contact call-backs do nothing.
  auto contacts = ContactListener::create();
  if (contacts) {
    contacts->contactBegan = [] { return true; };
    contacts->contactSeparated = [] {};
    EventDispatcher::instance().addContactListener(contacts, this);
  }

  home_ = Sprite::create("home.png");
  next_ = Sprite::create("next_btn.png");
  if (home_) home_->setName("home");
  if (next_) next_->setName("next");
  setControls(home_.get(), next_.get(), 2);
  addSoundButton(kSoundButton, this);
  playbackGroundMusic("sounds/bg.mp3");
  burst_ = ParticleEmitter::create("particles/explosion.plist");
  sparkle_ = ParticleEmitter::create("particles/littleExp.plist");

  root_ = SceneFile::load("collection.csb");
  registry().setTree(root_.get(), "collection.csb");
  if (root_) {
    registry().loadTimeline(kScene, "collection.csb", root_.get());
    // A second timeline on the same file and root, so the curtains can keep looping while kScene
    // moves the phone in and out.
    registry().loadTimeline(kCurtains, "collection.csb", root_.get());
    registry().keep("girl", registry().find(root_.get(), "girl"));
    registry().loadTimeline(kGirl, "collecGirl.csb", node("girl"));
    registry().attachTimelines();
    if (Timeline* girl = timeline(kGirl)) girl->play("all", true);
    for (const char* basket : {kBasket0, kBasket1}) {
      // keep comes first because node(basket) on the next line looks the basket up under that key.
      registry().keep(basket, registry().find(root_.get(), basket));
      registry().loadTimeline(basket, std::string(basket) + ".csb", node(basket));
    }
    registry().keep("mobile", registry().find(root_.get(), "mobile"));
    registry().loadTimeline(kPhone, "mobile.csb", node("mobile"));
    registry().attachTimelines();
  }
  return true;
}

void GamePlaySceneCollection::entered() {
  loadAd::entered();
  // A second pass would add the nodes again and restart the entry script, which would set
  // phoneReady in the middle of the level.
  if (laidOut_) return;  // laid out once, even if entered again
  laidOut_ = true;

  for (const auto& [button, at] : {std::pair{home_, kHome}, std::pair{next_, kNext}}) {
    if (!button) continue;
    button->setPosition(at);
    button->setScale(1.0f);
    add(button, 1);
  }
  loadInterAd(this, nullptr);
  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 100);
  for (const auto& [emitter, z] : {std::pair{burst_, 5}, std::pair{sparkle_, 6}}) {
    if (!emitter) continue;
    emitter->setPosition(kCentre);
    add(emitter, z);
    // Stopped at once, so the emitters stay quiet until burst or fingerDown resets them.
    emitter->stop();
  }
  if (root_) {
    root_->setPosition(kCentre);
    root_->setAnchor({0.5f, 0.5f});
    add(root_, 0);
    if (Timeline* scene = timeline(kScene)) scene->goToFrameAndPause(0);
  }
  // The nodes must be kept before the script opens the first stage, whose tap is on "mobileBtn".
  findNodes();
  runScript(this, kEntryScript);
}

void GamePlaySceneCollection::findNodes() {
  Node* root = root_.get();
  if (!root) return;
  registry().keep("thought", registry().find(node("girl"), "centerB/bodyB/faceB/item"));
  // Both baskets use the same child names, so each child is kept under a numbered key. The scripts
  // can then change front0 without touching front1.
  for (const auto& [basket, front, content] :
       {std::tuple{kBasket0, "front0", "content0"}, std::tuple{kBasket1, "front1", "content1"}}) {
    registry().keep(front, registry().find(node(basket), "box_0"));
    registry().keep(content, registry().find(node(basket), "boxItem"));
  }
  // Every item's timeline is kept under the item's name.
  auto keepItem = [&](const std::string& name) {
    registry().keep(name, registry().find(root, name));
    registry().loadTimeline(name, name + ".csb", node(name));
  };
  // The underscore matters: item_0 to item_15 are on the shelf, while item0 to item7 belong to
  // basket 2. They share one registry without a clash.
  for (int n = 0; n < kShelfItems; ++n) keepItem("item_" + std::to_string(n));
  for (const SecondItem& item : kSecondItems) keepItem(item.item);
  registry().attachTimelines();
  registry().keep("mobileBtn", registry().find(root, "mobileBtn"));
  registry().keep("tick", registry().find(node("mobile"), "tick"));
  for (const ShelfGroup& group : kShelfGroups) {
    Node* hand = registry().find(root, group.hand);
    registry().keep(group.hand, hand);
    if (!hand) continue;
    hand->setVisible(false);
    // The shaking starts while the hand is hidden; the scripts later only show and hide it.
    shakeNode(hand, 250, 0, 0.8f);
  }
}

bool GamePlaySceneCollection::stageHit(const Node* node, Point world) const {
  // A null node counts as a miss, so an item absent from the scene file just cannot be tapped.
  return node && node->parent() && toolkit::boxHolds(node, world);
}

void GamePlaySceneCollection::burst() {
  if (burst_) burst_->reset();
}

// Touches.

bool GamePlaySceneCollection::takesTouches() const { return !flag(finished); }

void GamePlaySceneCollection::fingerDown(TouchPoint touch) {
  if (!sparkle_) return;
  sparkle_->setPosition(touch.at);
  sparkle_->reset();
}

// One touch cannot pass through two phone stages, though both answers are on "tick": the first
// clears its flag at once and opens the second only after waits of 1.0 and 0.66 seconds.
bool GamePlaySceneCollection::stageTouchBegan(TouchPoint touch) {
  const Point world = touch.world;
  tapStage(kPhoneCall, world);
  tapStage(kAnswer1, world);
  tapStage(kAnswer2, world);
  testShelf(world);
  testSecondBasket(world);
  return true;
}

void GamePlaySceneCollection::stageTouchMoved(TouchPoint touch) {
  const Point world = touch.world;
  if (sparkle_) sparkle_->setPosition(touch.at);
  for (const ShelfGroup& group : kShelfGroups) {
    if (!flag(group.carried)) continue;
    Node* item = node(group.right);
    if (!kit::follow(item, world, node(kBasket0))) continue;
    // taken clears the carried flag at once, so the next movement cannot deliver the item again
    // while its script is still running.
    performNow(group.taken);
    runScript(item, group.delivered);
  }

  // Relies on the four groupDone flags being consecutive in the enum. secondBasketDone is already
  // true after the first item's script, so allDelivered, set by the seventh item, is what decides
  // the moment. finishLevel clears the carried flags too, so the loop below then finds nothing to
  // move.
  bool allGroupsDone = true;
  for (int done = groupDone0; done <= groupDone3; ++done) allGroupsDone = allGroupsDone && flag(done);
  if (!flag(finished) && allGroupsDone && flag(secondBasketDone) && flag(allDelivered)) finishLevel();

  for (const SecondItem& second : kSecondItems) {
    if (!flag(second.carried)) continue;
    Node* item = node(second.item);
    if (!kit::follow(item, world, node(kBasket1))) continue;
    performNow(second.taken);
    runScript(item, second.delivered);
  }
}

void GamePlaySceneCollection::stageTouchEnded(TouchPoint) {
  if (sparkle_) sparkle_->stop();
  for (const ShelfGroup& group : kShelfGroups) {
    if (!flag(group.carried)) continue;
    // dropped clears only the carried flag and leaves the group armed, so the item can be picked
    // up again. item_1, for example, glides back to (833.51, 84.63) in 0.2 seconds. An item
    // delivered during the drag is no longer carried and is skipped.
    performNow(group.dropped);
    runScript(node(group.right), group.goHome);
  }
  for (const SecondItem& second : kSecondItems) {
    if (!flag(second.carried)) continue;
    performNow(second.dropped);
    runScript(node(second.item), second.goHome);
  }
}

// Stage 2: a wrong item says no and disarms its group a moment; the right one is picked up.
void GamePlaySceneCollection::testShelf(Point world) {
  for (const ShelfGroup& group : kShelfGroups) {
    for (const WrongPick& wrong : group.wrong) {
      // A wrong pick clears the armed flag at once, so the tests after it in this group fail for
      // the same touch. Tapping item_6 runs kRearm0 on item_6, which arms group 0 again after 0.5
      // seconds.
      tapStage({wrong.item, group.armed, wrong.now, wrong.item, group.rearm}, world);
    }
    // Picking up leaves the group armed, so it is the carried test that stops another touch from
    // repeating the pick-up.
    if (!flag(group.carried)) tapStage({group.right, group.armed, group.pickUp, "", {}}, world);
  }
}

// Stage 3: the item offered is picked up (as on the shelf, no way home pulls at the finger).
void GamePlaySceneCollection::testSecondBasket(Point world) {
  for (const SecondItem& second : kSecondItems) {
    // The offered flag stays set until the basket takes the item, so an item in hand has to be
    // passed over here.
    if (flag(second.carried)) continue;
    tapStage({second.item, second.offered, second.pickUp, "", {}}, world);
  }
}

// The end: every stage closes and the popup comes.
void GamePlaySceneCollection::finishLevel() {
  // The loop also clears finished, so that flag has to be set after it.
  for (int f = 0; f < flagCount; ++f) setFlag(f, false);
  setFlag(finished, true);
  if (!openLevelUp(1, 1.0)) logLine("collection: the level-complete popup could not be made");
}
