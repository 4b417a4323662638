#pragma once
// What every grooming level (hair style, make-up, dress-up, boy spa) has, whichever of its two
// families it is of (stage_level.h: the stage-table levels; free_play_level.h: the free-play
// levels): the level's tree and its timelines, the item grid, home, next and the photo button,
// the photo frame and set, the success burst and the finger sparkle. Each level gives its own
// values: its scene file, the sound of leaving, where next leads, when a photo is saved.
//
// Closures capture the level, which is safe because leaving the scene stops every action of the
// layer's tree.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "levels/cues.h"
#include "levels/kit/item_grid.h"
#include "levels/level_base.h"
#include "photo/photo_capture.h"

namespace grooming {

// A timeline of the level's tree: `file` on the node at `node` below the tree ("" : the tree),
// the node and the timeline both registered under `key`; when `loop` is given it loops from
// set-up on.
struct TimelineRow {
  const char* key;
  const char* file;
  const char* node;
  const char* loop = "";
};

// The scene file's own timeline, on the tree, under this key; its animations are the levels'
// play() and loop() cues.
inline constexpr const char* kSceneTimeline = "scene";
// The lantern every grooming level swings; a level's timeline table names it where its
// swinging starts among the level's other loops.
inline constexpr TimelineRow kLantern{.key = "lantern", .file = "fanoos.csb", .node = "fanoos", .loop = "move"};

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
  };

  // Leaving, or the game ending (an exit panel's "yes", the window closed): a photo whose
  // thumbnail had still to send its "savePhoto" sends it now.
  void exitTransitionStarted() override;
  void gameEnding() override;

 protected:
  explicit GroomingLevel(Setting setting);

  // The shared pieces, as the level and its family use them.
  engine::Node* tree() const { return tree_.get(); }
  // The item grid, to read; it changes through the calls below, which keep the photo's copy of
  // its category buttons the same list.
  const kit::ItemGrid& grid() const { return grid_; }
  void setGridLayout(kit::ItemGrid::Layout layout) { grid_.setLayout(std::move(layout)); }
  void setGridPanel(engine::Node* panel, engine::Node* up, engine::Node* down) { grid_.setPanel(panel, up, down); }
  void setGridFolders(std::vector<std::string> folders) { grid_.setFolders(std::move(folders)); }
  void buildThumbnails() { grid_.buildThumbnails(); }
  // The buttons that open the grid's categories, which the photo hides and shows again.
  void setCategoryButtons(const std::vector<engine::Node*>& buttons);
  // Show the current grid page; hide the whole grid.
  void gridFun() { grid_.gridFun(); }
  void gridFunOut() { grid_.gridFunOut(); }
  engine::Sprite* home() const { return home_.get(); }
  engine::Sprite* next() const { return next_.get(); }
  engine::Sprite* capture() const { return capture_.get(); }
  engine::Sprite* frame() const { return frame_.get(); }
  engine::ParticleEmitter* explosion() const { return explosion_.get(); }
  engine::ParticleEmitter* fingerSparkle() const { return fingerSparkle_.get(); }
  // The success burst and the sparkle that restarts under the finger, made by the family.
  void keepEffects(engine::Ref<engine::ParticleEmitter> explosion, engine::Ref<engine::ParticleEmitter> fingerSparkle);
  // Whether the photo button may answer; from allowPhotos on, and again after each photo.
  bool photoAllowed() const { return photoAllowed_; }
  void allowPhotos() { photoAllowed_ = true; }

  // The level's tree from its scene file, given to the registry for its look-ups, with the
  // scene file's timeline (kSceneTimeline) and `timelines` on it, through the registry; the
  // loops of `timelines` start in their order. False (and a missing event) when the file cannot
  // be loaded.
  bool loadTree(std::span<const TimelineRow> timelines);
  // The node at `path` below `from` (the tree when null is not meant: a null `from` gives null),
  // reported as missing when absent (NodeRegistry::find); `file` names another tree.
  engine::Node* find(engine::Node* from, const std::string& path, const std::string& file = "") const {
    return registry().find(from, path, file);
  }
  engine::Sprite* findSprite(engine::Node* from, const std::string& path, const std::string& file = "") const {
    return registry().find<engine::Sprite>(from, path, file);
  }
  // Puts `node` at `at` on the layer at `z`; nothing when it is null.
  void place(engine::Node* node, engine::Point at, int z);

  // "home.png", "next_btn.png" and "capture.png" as nodes "home", "next" and "capture", not yet added.
  void makeControls();
  // "frame.png", the border a photo is taken in.
  void makeFrame();
  // The frame hidden at the origin, anchored there, at z-order 20.
  void placeFrame();
  // The photo set: the controls and the grid panel hidden for the photo, `touchParticle` stopped
  // for it, and the frame (the category buttons come with setCategoryButtons).
  void setUpPhoto(engine::Node* touchParticle);
  // The photo's other values: its two sounds, the panels it shows again afterwards, and whether
  // it empties the texture cache just before the capture.
  void setPhotoSounds(const char* shutter, const char* completion);
  void setPhotoRestoredPanels(photo::PhotoSet::Nodes panels) { photoSet_.restoredPanels = std::move(panels); }
  void emptyTextureCacheForPhoto() { photoSet_.emptyTextureCache = true; }

  // The grid's part of a touch at `world`: a chosen item stops the finger sparkle and goes to
  // `chosen`; a category button or an arrow stops it too and ends the touch there (false).
  bool gridTouch(engine::Point world, const kit::ItemGrid::ItemChosen& chosen);
  // The finger sparkle restarts under the finger before the controls see the touch (LevelBase).
  void fingerDown(TouchPoint touch) override;
  // A photo, while one may be taken.
  void startPhoto();

 private:
  // The capture's completion: controls back, and on success the thumbnail and "savePhoto".
  void onScreenShot(bool succeeded, const std::string& path);
  // Sends "savePhoto" for one of photosToSave_; for all of them.
  void saveTakenPhoto();
  void saveTakenPhotos();

  Setting setting_;
  kit::ItemGrid grid_;
  photo::PhotoSet photoSet_;
  engine::Ref<engine::Node> tree_;
  engine::Ref<engine::Sprite> home_, next_, capture_, frame_;
  engine::Ref<engine::ParticleEmitter> explosion_, fingerSparkle_;
  bool photoAllowed_ = false;
  // Photos taken whose thumbnail has not yet sent "savePhoto" (levels that save when it has
  // flown): each is saved once, when its thumbnail has flown, when the level is left or when the
  // game is ended.
  int photosToSave_ = 0;
};

}  // namespace grooming
