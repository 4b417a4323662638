#pragma once
// Level 1, item collection. The boy phones the girl; after the call she thinks of the things she
// needs and the player drags each one into a basket: four from the shelf (one right item out of
// four look-alikes per group) into basket 1, then seven, one at a time, into basket 2. The first
// finger movement after the seventh of those counts ends the level with the level-complete popup.
// Home leaves for the level map, next for level 2, at any moment before the end.
#include <array>

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "levels/level_base.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneCollection : public levels::LevelBase {
 public:
  GamePlaySceneCollection() : LevelBase("sounds/selection.mp3") {}
  // The level in a scene with a physics world (unused here); null if it cannot be set up.
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<GamePlaySceneCollection>(true); }

  static constexpr int kGroups = 4;        // shelf groups A to D, one right item each
  static constexpr int kShelfItems = 16;   // "item_0" … "item_15"
  static constexpr int kSecondItems = 8;   // "item0" … "item7"
  static constexpr int kSecondDeliveries = 7;  // the level ends after this many into basket 2

  bool setUp() override;
  void entered() override;

 private:
  // A finished level takes no touch; any other touch is claimed.
  bool takesTouches() const override { return !finished_; }
  void fingerDown(TouchPoint touch) override;
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;
  struct GroupState {
    bool armed = false;    // its items answer taps
    bool carried = false;  // its right item follows the finger
    bool done = false;     // delivered, and its sequence has run to the end
  };

  void findNodes();
  // Stage tests of touch began, in their fixed order.
  void testPhoneCall(engine::Point world);
  void testShelf(engine::Point world);
  void testSecondBasket(engine::Point world);
  // The answer button's taps; `button` is the one just hit.
  void answerFirst(engine::Node* button);
  void answerSecond(engine::Node* button);
  void armGroup(int group);
  void deliverShelfItem(int group);
  void deliverSecondItem(int item);
  void offerSecondItem(int item);
  void finishLevel();
  // The drop burst and the cheer every delivery plays.
  void reward(bool withPickSound);
  void play(const engine::Ref<engine::Timeline>& timeline, const char* animation, bool loop);
  void setImage(engine::Sprite* sprite, const char* image);
  void setHandVisible(int group, bool visible);

  // Stage flags and counters; all cleared when the layer is set up.
  bool phoneReady_ = false;
  bool answerReady1_ = false;
  bool answerReady2_ = false;
  std::array<GroupState, kGroups> groups_{};
  bool secondBasketDone_ = false;
  int wanted_ = 0;
  int delivered_ = 0;
  std::array<bool, kSecondItems> offered_{};
  std::array<bool, kSecondItems> carried2_{};
  bool finished_ = false;
  bool laidOut_ = false;

  engine::Ref<engine::Sprite> home_;
  engine::Ref<engine::Sprite> next_;
  engine::Ref<engine::ParticleEmitter> burst_;
  engine::Ref<engine::ParticleEmitter> sparkle_;
  engine::Ref<engine::Node> root_;
  engine::Ref<engine::Timeline> timelineA_;  // the phone: mobileReady, mobile_in, mobile_out
  engine::Ref<engine::Timeline> timelineB_;  // the curtains: curten
  engine::Ref<engine::Timeline> girlTimeline_;
  engine::Ref<engine::Timeline> phoneTimeline_;
  std::array<engine::Ref<engine::Timeline>, 2> basketTimelines_;
  std::array<engine::Ref<engine::Timeline>, kShelfItems> shelfTimelines_;
  std::array<engine::Ref<engine::Timeline>, kSecondItems> secondTimelines_;

  // Nodes of root_'s tree (which this layer owns), held weakly: null when the scene file lacks
  // them or once they are gone.
  engine::WeakRef<engine::Node> girl_;
  engine::WeakRef<engine::Sprite> thought_;
  engine::WeakRef<engine::Node> phone_;
  engine::WeakRef<engine::Node> phoneButton_;
  engine::WeakRef<engine::Node> answerButton_;
  std::array<engine::WeakRef<engine::Node>, 2> baskets_{};
  std::array<engine::WeakRef<engine::Sprite>, 2> basketFronts_{};    // "box_0"
  std::array<engine::WeakRef<engine::Sprite>, 2> basketContents_{};  // "boxItem"
  std::array<engine::WeakRef<engine::Node>, kShelfItems> shelfItems_{};
  std::array<engine::WeakRef<engine::Node>, kSecondItems> secondItems_{};
  std::array<engine::WeakRef<engine::Node>, kGroups> hands_{};
};
