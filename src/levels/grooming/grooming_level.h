#pragma once
// What the grooming levels (hair style, make-up, dress-up, boy spa) share: the item grid, the
// photo button, the photo frame and its set, the particles and the level's tree; for the levels
// that run a stage table (hair style, boy spa), their set-up, entry, item landing, held rubbing
// tools, and the character's reaction and stage reward their cues name; for the free-play levels
// (make-up, dress-up), the rule of their controls. Each level gives its own values: its scene
// file, the sound of leaving, where its buttons stand, its z-orders.
//
// Closures capture the level, which is safe because leaving the scene stops every action of the
// layer's tree.
#include <string>
#include <utility>

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "levels/cues.h"
#include "levels/kit/item_application.h"
#include "levels/kit/item_grid.h"
#include "levels/kit/rubbing.h"
#include "levels/level_base.h"
#include "photo/photo_capture.h"
#include "toolkit/scene_entry.h"

namespace grooming {

// "The character reacts with S": `animation` once on the character's timeline and S at once
// (none when S is ""); `restAfter` seconds later `rest` looping again.
struct CharacterReaction {
  engine::Ref<engine::Timeline> timeline;
  const char* animation = "";
  const char* rest = "";
  double restAfter = 0;
};

// The stage-table levels' cue words: animations of the scene timeline (registered as
// kSceneTimeline) and the click of a tool's tap.
inline constexpr const char* kSceneTimeline = "scene";
inline constexpr const char* kToolClick = "button_1.mp3";
constexpr levels::Cue play(const char* animation) { return levels::playOnce(kSceneTimeline, animation); }
constexpr levels::Cue loop(const char* animation) { return levels::playLooping(kSceneTimeline, animation); }

class GroomingLevel : public levels::LevelBase {
 public:
  // The level's own values the shared pieces use.
  struct Setting {
    const char* sceneFile;   // the level's tree, named in its missing-node reports
    const char* leaveSound;  // the click of home and next
    bool savePhotoAtOnce;    // "savePhoto" as the thumbnail appears, or when it has flown
    unsigned nextLevel;      // where next leads
    // Free play (make-up, dress-up): home, next and the level's buttons answer only while a
    // photo may be taken, one per tap, and a tap that finds the touch gate closed is spent.
    bool freePlay = false;
  };

  // Show the current grid page; hide the whole grid.
  void gridFun() { grid_.gridFun(); }
  void gridFunOut() { grid_.gridFunOut(); }
  // The capture's completion: controls back, and on success the thumbnail and "savePhoto".
  void onScreenShot(bool succeeded, const std::string& path);
  // Leaving, or the game ending (an exit panel's "yes", the window closed): a photo whose
  // thumbnail had still to send its "savePhoto" sends it now.
  void exitTransitionStarted() override;
  void gameEnding() override;


 protected:
  explicit GroomingLevel(Setting setting);

  // The flag that lets the photo button answer (the level keeps it with its stage flags).
  virtual bool& captureFlag() = 0;

  // The level's tree from its scene file, given to the registry for its look-ups; false (and a
  // missing event) when the file cannot be loaded.
  bool loadTree();
  // The node at `path` below `from` (the tree when null is not meant: a null `from` gives null),
  // reported as missing when absent (NodeRegistry::find); `file` names another tree.
  engine::Node* find(engine::Node* from, const std::string& path, const std::string& file = "") const {
    return registry().find(from, path, file);
  }
  engine::Sprite* findSprite(engine::Node* from, const std::string& path, const std::string& file = "") const {
    return dynamic_cast<engine::Sprite*>(find(from, path, file));
  }
  // A timeline of `file`, attached to `node` when both exist; null when the file is missing.
  static engine::Ref<engine::Timeline> attachTimeline(const std::string& file, engine::Node* node);
  // Puts `node` at `at` on the layer at `z`; nothing when it is null.
  void place(engine::Node* node, engine::Point at, int z);

  // Set-up pieces.
  // What the spa levels set up first: the edge box, the quiet contact and tilt listeners, the
  // touch listener, the controls, the sound button at `soundButton`, the background music
  // "sounds/bg.mp3", the particles and the frame.
  void setUpControlsAndEffects(engine::Point soundButton);
  // "home.png", "next_btn.png" and "capture.png" as nodes "home", "next" and "capture", not yet added.
  void makeControls();
  // The success burst (explosion), tinyExp, two text sparks and the finger sparkle (littleExp).
  void makeParticles();
  // "frame.png", the border a photo is taken in.
  void makeFrame();
  // The free-play levels (make-up, dress-up): the finger sparkle "tinyExp.plist" and the burst.
  void makeFreePlayEffects();
  // Their set-up's end: the item panel "grid_right" of the tree with its arrows, the
  // interstitial, and the exit panel at z-order 25.
  void finishFreePlaySetUp();

  // Entry pieces.
  // What the spa levels do first on entry: placeControls(photoAt), the interstitial, the
  // banner cover, the exit panel at z-order 100, placeParticles and placeFrame.
  void enterControlsAndEffects(engine::Point photoAt);
  // Home at (60, 550) and next at (140, 550) at z-order 1, the photo button hidden at
  // `photoAt` at z-order 2; the photo button may answer from now on.
  void placeControls(engine::Point photoAt);
  // The particles of makeParticles, stopped: burst z 5, tinyExp z 6 and the sparkle z 6 at the
  // centre, a text spark at (321, 388) z 6, the other out of sight.
  void placeParticles();
  // The frame hidden at the origin, anchored there, at z-order 20.
  void placeFrame();
  // The free-play levels' entry: the sparkle and the burst stopped at z-order 5, the tree at
  // z-order 1 with `sceneTimeline` on it.
  void enterFreePlay(engine::Timeline* sceneTimeline);
  // The photo set: the controls, the grid panel and its category buttons hidden for the photo,
  // `touchParticle` stopped for it, and the frame.
  void setUpPhoto(engine::Node* touchParticle);

  // Touches (LevelBase). The finger sparkle (littleExp, or tinyExp in the free-play levels)
  // restarts under the finger before the controls see the touch.
  void fingerDown(TouchPoint touch) override;
  // Home and next leave (and spend the touch); else the photo button, while it may, takes a
  // photo and the stage tests still follow. In free play, home and next, then
  // pressFreePlayButton, answer only while a photo may be taken; a control that has closed the
  // touch gate gets the "not now" sound after its own, and the touch is spent.
  bool touchControls(TouchPoint touch) override;
  // A free-play tap that missed home and next, at `world`: the photo button by default.
  virtual void pressFreePlayButton(engine::Point world);
  void startPhoto();

  // ---- Stage-table levels (hair style, boy spa): tools, rubs and item grids in stages ----
  engine::Timeline* sceneTimeline() const { return sceneTimelines_[0].get(); }
  // The set-up opening of a stage-table level: the layer, an emptied texture cache, the item
  // grid (two categories from `itemFolder` + "item_<c>/", two pages of three at `slots`), the
  // controls and effects with the sound button at `soundButton`, and the tree with its
  // timelines (loadStageTree). False when the layer failed; without its tree (reported) the
  // level stays empty.
  bool setUpStageLevel(const std::string& itemFolder, std::vector<engine::Point> slots, engine::Point soundButton);
  // The tree's item panel "grid" with its arrows "grid/up" and "grid/down" and the category
  // buttons "btn_0" and "btn_1", hidden above the tree at z-order 2.
  void setUpStageGrid();
  // The entry of a stage-table level: the controls and effects with the photo button at
  // `photoAt`, the tree centred at z-order 0 with the scene timeline at its first frame, and the
  // grid's thumbnails. False when there is no tree.
  bool enterStageLevel(engine::Point photoAt);
  // The tree and the scene file's timelines on it, the first under kSceneTimeline.
  void loadStageTree();
  // A stage-table level's updateTexture: the item flies from `gridSprite` to `target` with
  // `flight`; on landing come the landing sounds, the burst, the picture on the target (unless it
  // went during the flight), `extra`, the category's button hidden and the registered `tick` shown.
  void flyStageItem(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target,
                    const kit::Flight& flight, const char* tick, std::function<void()> extra = {});
  // The reaction the `reacts` cue plays; `stageReward` restarts the burst (explosion) with the
  // reward's sounds.
  void setReaction(CharacterReaction reaction) { reaction_ = std::move(reaction); }
  void characterReacts(const char* sound) override;
  void stageReward() override;
  // The tool's rub is complete: the tool glides back to its rest, then `then` runs on it.
  void closeRub(kit::RubbingTool& tool, levels::Cues then);
  // A rubbing tool of a stage, held while flag `dragging` is set. Every move of the finger rubs
  // with it; when the rub completes, `gate` and `dragging` clear, `doneNow` runs and `done` runs
  // on the tool once it is back at rest (closeRub). Let go before that, `dragging` clears, its
  // hint hides, `droppedNow` runs and `back` once the tool has glided back.
  struct HeldTool {
    kit::RubbingTool* tool;
    int gate, dragging;
    levels::Cues doneNow, done, droppedNow, back;
  };
  // The level's held tools, in the order every move tests them.
  void holdTools(std::vector<HeldTool> tools) { heldTools_ = std::move(tools); }
  // Touches of a stage-table level: the finger sparkle (littleExp) follows and the held tools rub;
  // at the end both sparkles stop and a held tool is let go.
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;
  // A grid stage's touch: `working` plays, and a chosen item of category 0 or 1 goes to `apply`
  // (the level's updateTexture) with the registered sprite targets[category]. False when the
  // touch ends there (a category button or an arrow).
  using ApplyItem = std::function<void(int category, const std::string& imagePath, engine::Sprite* gridSprite,
                                       engine::Sprite* target)>;
  bool gridStageTouch(engine::Point touch, const char* working, const char* const (&targets)[2],
                      const ApplyItem& apply);

  int rubCount_ = 0;
  engine::Ref<engine::Timeline> sceneTimelines_[3];
  std::vector<HeldTool> heldTools_;
  // ---- end of stage-table levels ----

  kit::ItemGrid grid_;
  photo::PhotoSet photoSet_;
  engine::Ref<engine::Sprite> home_, next_, capture_, frame_;
  engine::Ref<engine::ParticleEmitter> explosion_, tinyExp_, textSpark_, textSpark2_, littleExp_;
  engine::Ref<engine::Node> root_;

 private:
  // Sends "savePhoto" for one of photosToSave_; for all of them.
  void saveTakenPhoto();
  void saveTakenPhotos();

  Setting setting_;
  engine::ParticleEmitter* fingerSparkle_ = nullptr;  // one of the emitters above
  // Photos taken whose thumbnail has not yet sent "savePhoto" (levels that save when it has
  // flown): each is saved once, when its thumbnail has flown, when the level is left or when the
  // game is ended.
  int photosToSave_ = 0;

  CharacterReaction reaction_;
};

}  // namespace grooming
