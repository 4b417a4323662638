#pragma once
// The title screen: a boy and a girl beside a ticket machine and a popcorn machine, the game's
// title, and three things to touch: play (the level map), more fun (the store page of the
// maker's other apps) and the title itself (a short reaction). The children's eyes follow the
// finger. From here on the banner is allowed; the more-apps panel handles the back key.
#include <string>

#include "engine/particles.h"
#include "engine/timeline.h"
#include "toolkit/load_ad.h"

class MainMenu : public loadAd {
 public:
  // The store's search for the maker's apps, opened by the more-fun button.
  static constexpr const char* kStoreLink = "https://play.google.com/store/search?q=pub:Quorvik&c=apps";

  // A scene with a physics world holding a new main menu; null if it cannot be set up.
  static engine::Ref<engine::Scene> createScene();

  bool setUp() override;
  void entered() override;
  void enterTransitionFinished() override;
  // Refused while the touch gate is closed. Moves the eyes, then tests more fun, play and the
  // title, in that order; a hit on more fun does not stop the later tests.
  bool touchBegan(const engine::Touch& touch) override;
  void touchMoved(const engine::Touch& touch) override;
  // Eyes back to rest and the title's "touch" once.
  void touchEnded(const engine::Touch& touch) override;
  void touchCancelled(const engine::Touch& touch) override;

 private:
  engine::Node* lookUp(const std::string& name) const;
  void movePupils(engine::Point target);
  void startPlay();
  void startTitleReaction();
  void runCharacterCycles();

  engine::Ref<engine::Node> root_;
  // Children of root_, which this layer owns once it is added.
  engine::Node* title_ = nullptr;
  engine::Node* play_ = nullptr;
  engine::Node* moreFun_ = nullptr;
  engine::Node* boy_ = nullptr;
  engine::Node* girl_ = nullptr;
  engine::Node* popCorn_ = nullptr;
  engine::Node* ticket_ = nullptr;
  engine::Node* boyPupil_ = nullptr;
  engine::Node* girlPupil_ = nullptr;
  engine::Point boyRest_;
  engine::Point girlRest_;

  engine::Ref<engine::Timeline> titleTimeline_;
  engine::Ref<engine::Timeline> playTimeline_;
  engine::Ref<engine::Timeline> moreFunTimeline_;
  engine::Ref<engine::Timeline> boyTimeline_;
  engine::Ref<engine::Timeline> girlTimeline_;
  engine::Ref<engine::Timeline> popCornTimeline_;
  engine::Ref<engine::Timeline> ticketTimeline_;

  engine::Ref<engine::ParticleEmitter> starBurst_;
  engine::Ref<engine::ParticleEmitter> playHearts_;

  bool titleTapAllowed_ = true;
  bool leaving_ = false;
  bool laidOut_ = false;  // entered() lays the screen out once
};
