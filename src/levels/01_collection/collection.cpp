#include "levels/01_collection/collection.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/hit_test.h"
#include "engine/action.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "levels/kit/drag.h"
#include "promotion/exit_menu.h"

using namespace engine;

namespace {

// One shelf group: its right item goes into basket 1, the three others are wrong.
struct ShelfGroup {
  int right;               // "item_" number of the right item
  int wrong[3];            // "item_" numbers of the wrong ones
  int hand;                // "hand_" number
  Point home;              // where the right item returns when dropped
  int pictureBasket;       // basket whose pictures change after the delivery
  const char* basketFront;
  const char* basketContent;
  const char* thought;     // what the girl thinks of next
  bool returnsHomeFirst;   // the delivery sequence starts with the item's way home
};

constexpr ShelfGroup kShelfGroups[GamePlaySceneCollection::kGroups] = {
    {0, {3, 6, 9}, 0, {742.36f, 256.84f}, 0, "collectItems/box_1.png", "collectItems/item_1.png",
     "collectItems/think_1.png", true},
    {1, {4, 7, 10}, 1, {833.51f, 84.63f}, 0, "collectItems/box_2.png", "collectItems/item_2.png",
     "collectItems/think_2.png", false},
    {2, {5, 8, 11}, 2, {667.8f, 217.19f}, 0, "collectItems/box_3.png", "collectItems/item_3.png",
     "collectItems/think_3.png", false},
    {12, {13, 14, 15}, 3, {567.9f, 412.72f}, 1, "collectItems/box0.png", "collectItems/item0.png",
     "collectItems/think0.png", false},
};

// Where each second-basket item returns when dropped.
constexpr Point kSecondHomes[GamePlaySceneCollection::kSecondItems] = {
    {422.55f, 79.54f}, {432.49f, 212.1f}, {341.35f, 142.51f}, {556.77f, 81.2f},
    {624.71f, 137.54f}, {843.44f, 159.08f}, {485.52f, 149.14f}, {443.26f, 289.77f},
};

constexpr Point kSoundButton{880, 550};
constexpr Point kHome{60, 550};
constexpr Point kNext{800, 550};
constexpr Point kCentre{480, 320};
constexpr double kReturnHome = 0.2;   // seconds for a dropped item to go home
constexpr double kWrongPause = 0.5;   // a wrong pick disarms its group this long
constexpr double kBasketTakes = 0.66;  // basket "come" before the cheer
constexpr double kThinking = 5.5;     // the girl's thought shows this long before the next target

// Whether `world` lies in the node's bounding box (taken in its parent's space).
bool hits(const Node* node, Point world) {
  return node && node->parent() && toolkit::boxHolds(node, world);
}


Ref<Timeline> attachTimeline(const std::string& file, Node* node) {
  if (!node) return nullptr;
  Ref<Timeline> timeline = Timeline::load(file);
  if (timeline) timeline->attachTo(node);
  return timeline;
}

}  // namespace

bool GamePlaySceneCollection::setUp() {
  if (!Layer::setUp()) return false;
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
    timelineA_ = attachTimeline("collection.csb", root_.get());
    timelineB_ = attachTimeline("collection.csb", root_.get());
    girl_ = registry().find(root_.get(), "girl");
    girlTimeline_ = attachTimeline("collecGirl.csb", girl_.get());
    play(girlTimeline_, "all", true);
    for (int b = 0; b < 2; ++b) {
      baskets_[b] = registry().find(root_.get(), "baskit" + std::to_string(b));
      basketTimelines_[b] = attachTimeline("baskit" + std::to_string(b) + ".csb", baskets_[b].get());
    }
    phone_ = registry().find(root_.get(), "mobile");
    phoneTimeline_ = attachTimeline("mobile.csb", phone_.get());
  }
  return true;
}

void GamePlaySceneCollection::entered() {
  loadAd::entered();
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
    emitter->stop();
  }
  if (root_) {
    root_->setPosition(kCentre);
    root_->setAnchor({0.5f, 0.5f});
    add(root_, 0);
    if (timelineA_) timelineA_->goToFrameAndPause(0);
  }
  findNodes();

  run(actions::sequence({actions::delay(0.5), actions::callback([this] {
                           play(timelineB_, "curten", true);
                           playEffect("sounds/KZQ/item-picking/speaking/start.mp3");
                           phoneReady_ = true;
                           play(timelineA_, "mobileReady", true);
                         })}));
}

void GamePlaySceneCollection::findNodes() {
  Node* root = root_.get();
  if (!root) return;
  thought_ = dynamic_cast<Sprite*>(registry().find(girl_.get(), "centerB/bodyB/faceB/item"));
  for (int b = 0; b < 2; ++b) {
    basketFronts_[b] = dynamic_cast<Sprite*>(registry().find(baskets_[b].get(), "box_0"));
    basketContents_[b] = dynamic_cast<Sprite*>(registry().find(baskets_[b].get(), "boxItem"));
  }
  for (int n = 0; n < kShelfItems; ++n) {
    const std::string name = "item_" + std::to_string(n);
    shelfItems_[n] = registry().find(root, name);
    shelfTimelines_[n] = attachTimeline(name + ".csb", shelfItems_[n].get());
  }
  for (int n = 0; n < kSecondItems; ++n) {
    const std::string name = "item" + std::to_string(n);
    secondItems_[n] = registry().find(root, name);
    secondTimelines_[n] = attachTimeline(name + ".csb", secondItems_[n].get());
  }
  phoneButton_ = registry().find(root, "mobileBtn");
  answerButton_ = registry().find(phone_.get(), "tick");
  for (int h = 0; h < kGroups; ++h) {
    Node* hand = registry().find(root, "hand_" + std::to_string(h));
    hands_[h] = hand;
    if (!hand) continue;
    hand->setVisible(false);
    shakeNode(hand, 250, 0, 0.8f);
  }
}

// Touches.

void GamePlaySceneCollection::fingerDown(TouchPoint touch) {
  if (!sparkle_) return;
  sparkle_->setPosition(touch.at);
  sparkle_->reset();
}

bool GamePlaySceneCollection::stageTouchBegan(TouchPoint touch) {
  testPhoneCall(touch.world);
  testShelf(touch.world);
  testSecondBasket(touch.world);
  return true;
}

void GamePlaySceneCollection::stageTouchMoved(TouchPoint touch) {
  const Point world = touch.world;
  if (sparkle_) sparkle_->setPosition(touch.at);
  for (int g = 0; g < kGroups; ++g) {
    if (!groups_[g].carried) continue;
    Node* item = shelfItems_[kShelfGroups[g].right].get();
    if (!kit::follow(item, world, baskets_[0].get())) continue;
    groups_[g].armed = false;
    groups_[g].carried = false;
    item->setScale(0);
    setHandVisible(g, false);
    play(girlTimeline_, "all", true);
    deliverShelfItem(g);
  }

  bool allGroupsDone = true;
  for (const GroupState& group : groups_) allGroupsDone = allGroupsDone && group.done;
  if (!finished_ && allGroupsDone && secondBasketDone_ && delivered_ == kSecondDeliveries) finishLevel();

  if (wanted_ < kSecondItems && carried2_[wanted_]) {
    Node* item = secondItems_[wanted_].get();
    if (kit::follow(item, world, baskets_[1].get())) {
      offered_[wanted_] = false;
      carried2_[wanted_] = false;
      item->setScale(0);
      deliverSecondItem(wanted_);
    }
  }
}

void GamePlaySceneCollection::stageTouchEnded(TouchPoint) {
  if (sparkle_) sparkle_->stop();
  for (int g = 0; g < kGroups; ++g) {
    if (!groups_[g].carried) continue;
    groups_[g].carried = false;
    setHandVisible(g, true);
    play(basketTimelines_[0], "yes", false);
    play(girlTimeline_, "popup", true);
    if (Node* item = shelfItems_[kShelfGroups[g].right].get())
      item->run(actions::sequence({actions::moveTo(kReturnHome, kShelfGroups[g].home),
                                   actions::callback([this, g] { setHandVisible(g, true); })}));
  }
  if (wanted_ < kSecondItems && carried2_[wanted_]) {
    carried2_[wanted_] = false;
    play(basketTimelines_[1], "yes", false);
    if (Node* item = secondItems_[wanted_].get()) item->run(actions::moveTo(kReturnHome, kSecondHomes[wanted_]));
  }
}

// Stage 1: the phone call.

void GamePlaySceneCollection::testPhoneCall(Point world) {
  Node* phoneButton = phoneButton_.get();
  if (phoneReady_ && hits(phoneButton, world)) {
    playEffect("button_1.mp3");
    phoneReady_ = false;
    phoneButton->run(actions::sequence({actions::callback([this] { play(timelineA_, "mobile_in", false); }),
                                        actions::delay(1.5), actions::callback([this] {
                                          play(phoneTimeline_, "boy0", false);
                                          playEffect("sounds/.mp3");
                                        }),
                                        actions::delay(0.66), actions::callback([this] {
                                          answerReady1_ = true;
                                          shakeNode(answerButton_.get(), 5, 0, 0.2f);
                                        })}));
  }
  Node* answerButton = answerButton_.get();
  if (answerReady1_ && hits(answerButton, world)) answerFirst(answerButton);
  if (answerReady2_ && hits(answerButton, world)) answerSecond(answerButton);
}

void GamePlaySceneCollection::answerFirst(Node* button) {
  playEffect("button_1.mp3");
  answerReady1_ = false;
  button->stopAllActions();
  button->run(actions::sequence({actions::callback([this] { play(phoneTimeline_, "girl0", false); }),
                                 actions::delay(1.0),
                                 actions::callback([this] { play(phoneTimeline_, "boy1", false); }),
                                 actions::delay(0.66), actions::callback([this] {
                                   answerReady2_ = true;
                                   shakeNode(answerButton_.get(), 5, 0, 0.2f);
                                 })}));
}

void GamePlaySceneCollection::answerSecond(Node* button) {
  playEffect("button_1.mp3");
  answerReady2_ = false;
  button->stopAllActions();
  button->run(actions::sequence({actions::callback([this] { play(phoneTimeline_, "girl1", false); }),
                                 actions::delay(2.0), actions::callback([this] {
                                   play(timelineA_, "mobile_out", false);
                                   setImage(thought_.get(), "collectItems/think_0.png");
                                 }),
                                 actions::delay(1.0),
                                 actions::callback([this] { play(girlTimeline_, "popup", true); }),
                                 actions::delay(kThinking), actions::callback([this] { armGroup(0); })}));
}

// Stage 2: the shelf groups.

void GamePlaySceneCollection::armGroup(int group) {
  groups_[group].armed = true;
  setHandVisible(group, true);
}

void GamePlaySceneCollection::testShelf(Point world) {
  for (int g = 0; g < kGroups; ++g) {
    const ShelfGroup& group = kShelfGroups[g];
    for (int wrong : group.wrong) {
      Node* item = shelfItems_[wrong].get();
      if (!groups_[g].armed || !hits(item, world)) continue;
      playEffect("button_1.mp3");
      groups_[g].armed = false;
      setHandVisible(g, false);
      play(shelfTimelines_[wrong], "no", false);
      item->run(actions::sequence({actions::delay(kWrongPause), actions::callback([this, g] { armGroup(g); })}));
    }
    Node* right = shelfItems_[group.right].get();
    if (groups_[g].armed && !groups_[g].carried && hits(right, world)) {
      playEffect("button_1.mp3");
      play(girlTimeline_, "all", true);
      play(basketTimelines_[0], "move", true);
      setHandVisible(g, false);
      // A new pick-up cancels the way home of an earlier drop, which would pull the item from the finger.
      right->stopAllActions();
      groups_[g].carried = true;
    }
  }
}

void GamePlaySceneCollection::deliverShelfItem(int g) {
  const ShelfGroup& group = kShelfGroups[g];
  Node* item = shelfItems_[group.right].get();
  if (!item) return;
  const bool last = g + 1 == kGroups;
  std::vector<Ref<Action>> steps;
  if (group.returnsHomeFirst) steps.push_back(actions::moveTo(kReturnHome, group.home));
  steps.push_back(actions::callback([this] { play(basketTimelines_[0], "come", false); }));
  steps.push_back(actions::delay(kBasketTakes));
  steps.push_back(actions::callback([this] {
    reward(true);
    play(basketTimelines_[0], "yes", false);
  }));
  steps.push_back(actions::delay(0.2));
  steps.push_back(actions::callback([this, g] {
    const ShelfGroup& row = kShelfGroups[g];
    setImage(basketFronts_[row.pictureBasket].get(), row.basketFront);
    setImage(basketContents_[row.pictureBasket].get(), row.basketContent);
    setImage(thought_.get(), row.thought);
  }));
  steps.push_back(actions::delay(1.0));
  steps.push_back(actions::callback([this, last] { play(girlTimeline_, "popup", !last); }));
  steps.push_back(actions::delay(kThinking));
  steps.push_back(actions::callback([this, g, last] {
    if (last) {
      play(girlTimeline_, "all", true);
      offerSecondItem(0);
    } else {
      armGroup(g + 1);
    }
    groups_[g].done = true;
  }));
  item->run(actions::sequence(std::move(steps)));
}

// Stage 3: the second basket.

void GamePlaySceneCollection::offerSecondItem(int item) {
  if (item < 0 || item >= kSecondItems) return;
  offered_[item] = true;
  play(secondTimelines_[item], "yes", true);
}

void GamePlaySceneCollection::testSecondBasket(Point world) {
  if (wanted_ >= kSecondItems) return;
  Node* item = secondItems_[wanted_].get();
  if (!offered_[wanted_] || carried2_[wanted_] || !hits(item, world)) return;
  playEffect("button_1.mp3");
  play(basketTimelines_[1], "move", true);
  item->stopAllActions();  // as on the shelf: no way home pulling at the finger
  carried2_[wanted_] = true;
}

void GamePlaySceneCollection::deliverSecondItem(int n) {
  Node* item = secondItems_[n].get();
  if (!item) return;
  auto asked = [this] { return wanted_ < kSecondItems; };  // one more item to ask for
  item->run(actions::sequence(
      {actions::callback([this] { play(basketTimelines_[1], "come", false); }), actions::delay(kBasketTakes),
       actions::callback([this] {
         reward(false);
         play(basketTimelines_[1], "yes", false);
         ++wanted_;
         ++delivered_;
       }),
       actions::delay(0.2), actions::callback([this, asked] {
         if (!asked()) return;
         const std::string number = std::to_string(wanted_);
         setImage(basketFronts_[1].get(), ("collectItems/box" + number + ".png").c_str());
         setImage(basketContents_[1].get(), ("collectItems/item" + number + ".png").c_str());
         setImage(thought_.get(), ("collectItems/think" + number + ".png").c_str());
       }),
       actions::delay(1.0), actions::callback([this, asked] {
         if (asked()) play(girlTimeline_, "popup", false);
       }),
       actions::delay(kThinking), actions::callback([this, asked] {
         play(girlTimeline_, "all", true);
         if (asked()) offerSecondItem(wanted_);
         secondBasketDone_ = true;
       })}));
}

// The end.

void GamePlaySceneCollection::finishLevel() {
  finished_ = true;
  phoneReady_ = answerReady1_ = answerReady2_ = false;
  groups_ = {};
  secondBasketDone_ = false;
  offered_ = {};
  carried2_ = {};
  if (!openLevelUp(1, 1.0)) logLine("collection: the level-complete popup could not be made");
}

// Small helpers.

void GamePlaySceneCollection::reward(bool withPickSound) {
  if (burst_) burst_->reset();
  playEffect("treatment_board.mp3");
  playEffect("sounds/dec_" + std::to_string(lrand48() % 6) + ".mp3");
  playEffect("sounds/success_" + std::to_string(lrand48() % 3) + ".mp3");
  if (withPickSound) playEffect("sounds/pick-items.mp3");
}

void GamePlaySceneCollection::play(const Ref<Timeline>& timeline, const char* animation, bool loop) {
  if (timeline) timeline->play(animation, loop);
}

void GamePlaySceneCollection::setImage(Sprite* sprite, const char* image) {
  if (sprite) sprite->setImage(image);
}

void GamePlaySceneCollection::setHandVisible(int group, bool visible) {
  if (Node* hand = hands_[kShelfGroups[group].hand].get()) hand->setVisible(visible);
}
