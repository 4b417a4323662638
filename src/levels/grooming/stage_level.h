#pragma once
// The grooming levels that run a stage table (hair style, boy spa): their set-up and entry, the
// landing of a chosen item, the rubbing tools held in the finger, and the character's reaction
// and the stage reward their cues name. Home, next and the hidden photo button work throughout.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "levels/grooming/grooming_level.h"
#include "levels/kit/item_application.h"
#include "levels/kit/rubbing.h"

namespace grooming {

// The click of a tool's tap.
inline constexpr const char* kToolClick = "button_1.mp3";

// "The character reacts with S": `animation` once on the timeline registered under `timeline`
// and S at once (none when S is ""); `restAfter` seconds later `rest` looping again.
struct CharacterReaction {
  const char* timeline = "";
  const char* animation = "";
  const char* rest = "";
  double restAfter = 0;
};

class StageLevel : public GroomingLevel {
 protected:
  explicit StageLevel(Setting setting) : GroomingLevel(setting) {}

  // The level's values of its set-up.
  struct StageSetUp {
    const char* itemFolder;            // the grid's two categories are itemFolder + "item_<c>/"
    std::vector<engine::Point> slots;  // two pages of three
    engine::Point soundButton;
    std::span<const TimelineRow> timelines;  // besides the scene timeline (GroomingLevel::loadTree)
    CharacterReaction reaction;              // what the `reacts` cue plays
  };
  // The set-up opening: the layer, an emptied texture cache, the item grid, the edge box, the
  // quiet contact and tilt listeners, the touch listener, the controls, the sound button, the
  // background music "sounds/bg.mp3", the particles, the frame, the tree with its timelines and
  // the tree's item panel. False when the layer failed; without its tree (reported) the level
  // stays empty.
  bool setUpStageLevel(StageSetUp setUp);
  // The entry: home at (60, 550) and next at (140, 550) at z-order 1, the photo button hidden at
  // `photoAt` at z-order 2 (it may answer from now on), the interstitial, the banner cover, the
  // exit panel at z-order 100, the particles and the frame; then the tree centred at z-order 0
  // with the scene timeline at its first frame, the grid's thumbnails and the photo set. False
  // when there is no tree.
  bool enterStageLevel(engine::Point photoAt);

  engine::Timeline* sceneTimeline() const { return timeline(kSceneTimeline); }
  // A level's updateTexture: the item flies from `gridSprite` to `target` with `flight`; on
  // landing come the landing sounds, the burst, the picture on the target (unless it went during
  // the flight), `extra`, the category's button hidden and the registered `tick` shown.
  void flyStageItem(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target,
                    const kit::Flight& flight, const char* tick, std::function<void()> extra = {});
  // A grid stage's touch: `working` plays, and a chosen item of category 0 or 1 goes to `apply`
  // (the level's updateTexture) with the registered sprite targets[category]. False when the
  // touch ends there (a category button or an arrow).
  using ApplyItem = std::function<void(int category, const std::string& imagePath, engine::Sprite* gridSprite,
                                       engine::Sprite* target)>;
  bool gridStageTouch(engine::Point touch, const char* working, const char* const (&targets)[2],
                      const ApplyItem& apply);

  // The stage's rubbing tools held in the finger (kit::HeldTools): each glides back to rest
  // before its `done` or `back` runs.
  kit::HeldTools& heldTools() { return heldTools_; }

  // Touches (LevelBase). Home and next leave (and spend the touch); else the photo button, while
  // it may, takes a photo and the stage tests still follow.
  bool touchControls(TouchPoint touch) override;
  // The finger sparkle (littleExp) follows and the held tools rub; at the end both sparkles stop
  // and a held tool is let go.
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;
  void characterReacts(const char* sound) override;
  // The burst (explosion) restarts with the reward's sounds.
  void stageReward() override;

 private:
  // The tree's item panel "grid" with its arrows "grid/up" and "grid/down" and the category
  // buttons "btn_0" and "btn_1", hidden above the tree at z-order 2.
  void setUpStageGrid();
  // The success burst (explosion), tinyExp, two text sparks and the finger sparkle (littleExp).
  void makeParticles();
  // Those particles, stopped: burst z 5, tinyExp z 6 and the sparkle z 6 at the centre, a text
  // spark at (321, 388) z 6, the other out of sight.
  void placeParticles();

  CharacterReaction reaction_;
  engine::Ref<engine::ParticleEmitter> tinyExp_, textSpark_, textSpark2_;
  kit::HeldTools heldTools_{*this};
};

}  // namespace grooming
