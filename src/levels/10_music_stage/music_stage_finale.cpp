// The end of level 10: the item grid with its two ticks, the song book, the finale, the photo,
// and the level's own script steps.
#include <string>

#include "engine/action.h"
#include "engine/events.h"
#include "levels/kit/item_application.h"
#include "levels/10_music_stage/music_stage.h"
#include "levels/10_music_stage/music_stage_finale_stages.h"
#include "photo/photo_capture.h"
#include "toolkit/leaving.h"
#include "toolkit/scene_exits.h"

using namespace engine;
using namespace music;

bool GamePlaySceneMusicStage::touchFinale(Point at) {
  const Point world = toWorld(at);
  if (flag(drumDesignReady) && touchGrid(world, false)) return true;
  if (flag(drumDesignReady) && inside(node("drumTick"), at)) {  // shown or not
    tapFirstTick();
    return true;
  }
  if (flag(sunglassesReady) && touchGrid(world, true)) return true;
  if (flag(sunglassesReady) && inside(node("stageTick"), at)) {
    tapSecondTick();
    return true;
  }
  // Only the current song's button can be picked up.
  songs_.pickUp(at);
  return true;
}

bool GamePlaySceneMusicStage::touchGrid(Point world, bool closeOnChoice) {
  const auto hit = grid_.touch(world, [this](int category, int item, Sprite* thumbnail) {
    stopSparkle();
    Sprite* target = nullptr;
    if (category >= 0 && category < kCategoryCount) target = node<Sprite>(kTargets[category]);
    updateTexture(category, grid_.itemImage(category, item), thumbnail, target);
  });
  using Hit = kit::ItemGrid::Hit;
  if (hit == Hit::Item && closeOnChoice) gridFunOut();
  if (hit == Hit::Category || hit == Hit::PageUp || hit == Hit::PageDown) {
    stopSparkle();
    return true;
  }
  return false;  // an item does not end the touch: the tick is tested next
}

void GamePlaySceneMusicStage::tapFirstTick() {
  playEffect(kPress);
  setFlag(drumDesignReady, false);
  if (Node* panel = grid_.panel()) panel->setVisible(false);
  if (Node* tick = node("drumTick")) tick->setVisible(false);
  // The sunglasses are chosen from the stage's own grid, with new thumbnails of the same items.
  grid_.setPanel(node("stageGrid"), node("stageGridUp"), node("stageGridDown"));
  buildGridSprites();
  runScript(node("drumTick"), kFirstTickThen);
}

void GamePlaySceneMusicStage::tapSecondTick() {
  playEffect(kPress);
  setFlag(sunglassesReady, false);
  if (Node* panel = grid_.panel()) panel->setVisible(false);
  if (Node* tick = node("stageTick")) tick->setVisible(false);
  runScript(node("stageTick"), kSecondTickThen);
}

void GamePlaySceneMusicStage::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                            Sprite* target) {
  kit::flyItem(this, imagePath, gridSprite, target, kit::Flight{},
                    [this, category, imagePath, landing = WeakRef<Sprite>(target)] {
    kit::playLandingSounds(*this);
    burst();
    if (Sprite* sprite = landing.get()) {  // null if it went during the flight
      sprite->setImage(imagePath);
      sprite->setVisible(true);
    }
    if (category == 0) {
      if (Node* button = grid_.categoryButton(0)) button->setVisible(false);
      if (auto* drum = node<Sprite>("stageDrum")) drum->setImage(imagePath);
      // The chosen design takes the place of the kit that was built, not a place on top of it.
      for (const char* built : {"drumPart0", "drumPart1", "drumPart2", "drumPart3", "repair"})
        if (Node* part = node(built)) part->setVisible(false);
    }
    // A tick tapped while the item flew has ended its task: a late landing shows it no more.
    const bool drumChoice = category == 0;
    if (Node* tick = node(drumChoice ? "drumTick" : "stageTick"); tick && flag(drumChoice ? drumDesignReady : sunglassesReady))
      tick->setVisible(true);
  });
}

void GamePlaySceneMusicStage::startDropIn(Node* piece) {
  if (!piece) return;
  const Point place = piece->position();
  piece->setVisible(true);
  piece->setOpacity(0);
  piece->setPosition(place + Point{0, kDropRise});
  piece->run(actions::spawn({actions::fadeIn(kDropFadeSeconds),
                             actions::eased(Ease::CubicIn, actions::moveTo(kDropSeconds, place))}));
}

void GamePlaySceneMusicStage::levelStep(int step) {
  constexpr int kDropPieces = static_cast<int>(std::size(kDropInPieces));
  if (step >= firstDropIn && step < dropIn(kDropPieces)) {
    startDropIn(node(kDropInPieces[step - firstDropIn]));
    return;
  }
  switch (step) {
    case taskReward:
      kit::playStageReward(*this, successBurst());
      return;
    case mendSkin:
      if (Node* skin = node("repair")) skin->run(actions::fadeOut(kSkinFadeSeconds));
      return;
    case nextSong:
      ++songIndex_;
      if (songIndex_ < kSongs) {
        setFlag(songReady(songIndex_), true);
        perform(playLooping(kBook, kSongReady[songIndex_]));
      } else {
        runScript(this, kFinale);
      }
      return;
    case enableCapture:
      captureEnabled_ = true;
      return;
    case photoFailedWayOut:
      photoWayOut();
      return;
    default:
      ErrandLevel::levelStep(step);
  }
}

// --- The photo ---------------------------------------------------------------------------------------

void GamePlaySceneMusicStage::startPhoto() {
  captureEnabled_ = false;
  photoUnderWay_ = true;
  if (camera_) camera_->stopAllActions();
  if (home_) home_->setVisible(false);
  if (camera_) camera_->setVisible(false);
  hideSoundBtn();
  if (tinyExp_) tinyExp_->setVisible(false);
  if (frame_) frame_->setVisible(true);
  // Only the height is squashed under a banner; the photo shows the scene at full height.
  setScaleY(1.0f);
  if (camera_) camera_->setScale(1.0f);
  playEffect(kShutter);
  photo::requestCapture(*this, [this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
}

void GamePlaySceneMusicStage::onScreenShot(bool succeeded, const std::string&) {
  if (!succeeded) {
    // The controls stay hidden for now; a moment later they come back so the player can try
    // again or go home, instead of being left with nothing to press.
    runScript(this, kPhotoFailed);
    return;
  }
  toolkit::Leaving how;
  how.keepEffects = true;  // the shutter plays on into the photo
  toolkit::leaveScene(*this, toolkit::sceneExits().photo, how);
}

void GamePlaySceneMusicStage::photoWayOut() {
  if (frame_) frame_->setVisible(false);
  if (home_) home_->setVisible(true);
  if (camera_) camera_->setVisible(true);
  showSoundBtn();
  if (tinyExp_) tinyExp_->setVisible(true);
  setSceneScale(this);
  perform(pulse("camera"));
  captureEnabled_ = true;
  photoUnderWay_ = false;
}
