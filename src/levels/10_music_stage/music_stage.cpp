/*
 * Sets up level 10's scene and turns touches into its steps. Set-up loads the root and its
 * timelines and registers nodes under names; entry then adds the sprites, finds the remaining
 * pieces and runs the intro script, which sets the first ready flag. From there the flags carry
 * control: a touch start is offered to the camera, then to the tasks in order, then to the finale,
 * and the script of a finished step sets the next flag. The script and piece tables refer to nodes
 * by the names registered here, so a name has to change in both places.
 */
#include "levels/10_music_stage/music_stage.h"

#include <string>

#include "engine/texture.h"
#include "engine/timeline.h"
#include "levels/10_music_stage/music_stage_finale_stages.h"
#include "levels/10_music_stage/music_stage_stages.h"
#include "promotion/exit_menu.h"

using namespace engine;
using namespace music;

namespace {
constexpr Point kHomeAt{720, 550};
constexpr Point kCameraAt{910, 550};
constexpr Point kSoundAt{800, 550};
constexpr float kHandShakeX = 200, kHandShakeSeconds = 0.4f;
// Out of 255, so a preview shows at roughly 63 percent.
constexpr uint8_t kPreviewOpacity = 160;

// For example, numbered("item_", 2) gives "item_2".
std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }
}  // namespace

GamePlaySceneMusicStage::GamePlaySceneMusicStage()
    : decorations_{kit::DragPieces(*this, kDecorationSets[0]), kit::DragPieces(*this, kDecorationSets[1]),
                   kit::DragPieces(*this, kDecorationSets[2])},
      treats_(*this, kTreatSet),
      pianoParts_(*this, kPianoSet),
      drumParts_(*this, kDrumSet),
      songs_(*this, kSongSet),
      grid_(*this),
      held_(*this) {
  // Flag values are used as indices up to flagCount, so a new flag beyond the limit stops the
  // build instead of failing during play.
  static_assert(flagCount <= kMaxFlags);
  // Pointers to this object's own members are handed over, so the sets must stay where they are
  // for as long as the level lives.
  carry({&decorations_[0], &decorations_[1], &decorations_[2], &treats_, &pianoParts_, &drumParts_, &songs_});
  // Its scripts take the cloth home; its resting picture comes back either way.
  held_.hold({{.tool = &cloth_,
               .gate = clothReady,
               .dragging = clothHeld,
               .doneNow = kCleanNow,
               .done = kCleanThen,
               .droppedNow = kCleanNow,
               .back = kClothBack,
               .glideHome = false}});
}

bool GamePlaySceneMusicStage::setUp() {
  if (!setUpErrandLevel()) return false;
  // The flags, the cloth's rub count, the song index and captureEnabled start cleared with the layer.

  home_ = Sprite::create("home.png");
  camera_ = Sprite::create("camera.png");
  if (home_) home_->setName("home");
  if (camera_) camera_->setName("camera");
  // Scripts reach these two sprites by name as they do the nodes of the tree; the finale's
  // pulse("camera") depends on it.
  keep("home", home_.get());
  keep("camera", camera_.get());
  setControls(home_.get(), nullptr, 0);  // the show has no next: its end is the photo
  addSoundButton(kSoundAt, this);
  makeEffects("particles/explosion.plist", "particles/littleExp.plist");
  tinyExp_ = ParticleEmitter::create("particles/tinyExp.plist");
  frame_ = Sprite::create("frame.png");
  playbackGroundMusic("sounds/bg.mp3");

  loadRoot("musicScene.csb");
  // Has to follow loadRoot, whose tree it searches, and come before the timelines below, which ask
  // for their nodes by these names.
  lookUpLayers();
  loadTimeline(kRoot, "musicScene.csb", root());
  loadTimeline(kGirl, "girlPiano.csb", node("girl"));
  loadTimeline(kBoy, "boyGatar.csb", node("boy"));
  loadTimeline(kLights, "lightShow.csb", node("lightShow"));
  loadTimeline(kSpeakers, "speakers.csb", node("speakers"));
  loadTimeline(kPiano, "gatar.csb", node("pianoLayer"));
  loadTimeline(kDrummer, "drum.csb", node("drummer"));
  loadTimeline(kViolin, "vailan.csb", node("vailanLayer"));
  loadTimeline(kDrums, "drumWorking.csb", node("drumLayer"));
  loadTimeline(kBook, "bookWorking.csb", node("bookLayer"));
  placeTimelines();
  // Needs the timelines loaded above. The girl, the boy and the speakers are already moving when a
  // later script shows them.
  performNow(kShowLoops);
  prepareGrid();
  return true;
}

void GamePlaySceneMusicStage::lookUpLayers() {
  lookUp({"girl", "boy", "lightShow", "speakers", "pianoLayer", "vailanLayer", "drumLayer", "bookLayer"});
  // The little drummer is the node "drum" inside the piano layer, so that layer must be registered
  // first.
  lookUpAs("drummer", "drum", "pianoLayer");
}

void GamePlaySceneMusicStage::prepareGrid() {
  kit::ItemGrid::Layout layout;
  layout.categoryCount = kCategoryCount;
  layout.pageCount = kPageCount;
  layout.itemsPerPage = kItemsPerPage;
  layout.slots.assign(std::begin(kSlots), std::end(kSlots));
  // Category 1, for example, reads its items from "music/item_1/".
  for (int c = 0; c < kCategoryCount; ++c) layout.folders.push_back(numbered(kFolderPrefix, c) + "/");
  grid_.setLayout(std::move(layout));
  lookUpAs("drumGrid", "grid", "drumLayer");
  lookUpAs("drumGridUp", "grid/up", "drumLayer");
  lookUpAs("drumGridDown", "grid/down", "drumLayer");
  // The drum design's button sits in the drum layer; the two sunglasses buttons on the next line
  // are looked up without a layer.
  lookUp({"btn_0"}, "drumLayer");
  lookUp({"btn_1", "btn_2"});
  // The grid starts on the drum layer's panel; tapFirstTick moves it to the stage's own panel.
  grid_.setPanel(node("drumGrid"), node("drumGridUp"), node("drumGridDown"));
  grid_.setCategoryButtons({node("btn_0"), node("btn_1"), node("btn_2")});
  if (Node* first = node("drumGrid")) {
    first->setVisible(false);
    first->setZOrder(kTargetZ);
  }
}

void GamePlaySceneMusicStage::entered() {
  ErrandLevel::entered();
  if (home_) {
    home_->setPosition(kHomeAt);
    add(retained(home_.get()), 1);
  }
  if (camera_) {
    camera_->setPosition(kCameraAt);
    add(retained(camera_.get()), 2);
  }
  loadInterAd(this, nullptr);
  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 100);
  placeEffects(5, 6);
  if (tinyExp_) {
    tinyExp_->setPosition(480, 320);
    add(retained(tinyExp_.get()), 6);
    tinyExp_->stop();
  }
  if (frame_) {
    frame_->setAnchor({0, 0});
    frame_->setPosition(0, 0);
    // Shown by startPhoto and hidden again by photoWayOut if the capture fails.
    frame_->setVisible(false);
    add(retained(frame_.get()), 20);
  }
  if (Node* tree = root()) {
    tree->setAnchor({0.5f, 0.5f});
    tree->setPosition(480, 320);
    // The tree lies lowest at 0, under home at 1, the camera at 2, the effects at 5 and 6 and the
    // frame at 20.
    add(retained(tree), 0);
  }
  perform(pose(kRoot, 0));
  buildGridSprites();
  lookUpPieces();
  // Comes last because the intro makes the first decoration ready, and by then its button, preview
  // and drop area must be registered.
  startIntro();
}

void GamePlaySceneMusicStage::buildGridSprites() { grid_.buildThumbnails(); }

void GamePlaySceneMusicStage::lookUpPieces() {
  lookUpNumbered("dButton_", 0, 2);
  lookUpNumbered("dumy_", 0, 2);
  lookUpAs("hintHand", "hand", "pianoLayer");
  lookUpAs("cloth", "button_0", "vailanLayer");
  lookUpAs("wireButton", "button_1", "vailanLayer");
  lookUp({"hemer", "repair"}, "drumLayer");
  for (int k = 0; k < 3; ++k) {
    lookUpAs(numbered("decoration", k).c_str(), numbered("item_", k));
    // In the piano layer item_0 and item_1 are the treats, so the piano parts start at item_2:
    // part 0 is item_2 and part 2 is item_4.
    lookUpAs(numbered("pianoPart", k).c_str(), numbered("item_", k + 2), "pianoLayer");
    lookUpAs(numbered("pianoButton", k).c_str(), numbered("button_", k), "pianoLayer");
  }
  for (int k = 0; k < 2; ++k) lookUpAs(numbered("treat", k).c_str(), numbered("item_", k), "pianoLayer");
  for (int k = 0; k < 4; ++k) {
    lookUpAs(numbered("dust", k).c_str(), numbered("dust_", k), "vailanLayer");
    lookUpAs(numbered("drumButton", k).c_str(), numbered("button_", k), "drumLayer");
    lookUpAs(numbered("drumPart", k).c_str(), numbered("drum_", k), "drumLayer");
  }
  for (int k = 0; k < kSongs; ++k) {
    lookUpAs(kSongPlaces[k], numbered("song_", k), "bookLayer");
    lookUpAs(kSongButtons[k], numbered("button_", k), "bookLayer");
  }
  lookUpAs("stageGrid", "grid");
  lookUpAs("stageGridUp", "grid/up");
  lookUpAs("stageGridDown", "grid/down");
  // Three nodes are called "drum": this one in the drum layer, "stageDrum" looked up without a
  // layer, and "drummer" in the piano layer. Their registered names keep them apart.
  lookUpAs("drumTarget", "drum", "drumLayer");
  lookUpAs("girlGlass", "centerB/bodyB/faceB/glass", "girl");
  lookUpAs("boyGlass", "centerB/bodyB/faceB/glass", "boy");
  lookUpAs("stageDrum", "drum");
  lookUpAs("drumTick", "tick", "drumLayer");
  lookUpAs("stageTick", "tick");

  // Names that find no node are skipped. With preview set, the piece is also made translucent, for
  // when it is shown as the outline of a held button; startDropIn later fades it in from zero.
  auto hideAll = [this](std::initializer_list<std::string> names, bool preview) {
    for (const std::string& name : names)
      if (Node* n = node(name)) {
        if (preview) n->setOpacity(kPreviewOpacity);
        n->setVisible(false);
      }
  };
  hideAll({"decoration0", "decoration1", "decoration2", "pianoPart0", "pianoPart1", "drumPart0", "drumPart1",
           "drumPart2", "drumPart3", "song0", "song1", "song2", "song3", "song4", "song5", "song6"},
          true);
  hideAll({"pianoPart2", "hintHand", "girl", "boy", "speakers", "drumTarget", "girlGlass", "boyGlass", "drumTick",
           "stageTick", "stageGrid"},
          false);
  if (Node* lights = node("lightShow")) lights->setVisible(true);
  // The shake is started once here, while the hand is hidden; the treat scripts just show and hide
  // it.
  if (Node* hand = node("hintHand")) shakeNode(hand, kHandShakeX, 0, kHandShakeSeconds);
  for (const char* tick : {"drumTick", "stageTick"})
    if (Node* n = node(tick)) n->setZOrder(kTargetZ);
  // Built here rather than in the constructor because it needs the nodes found above. The
  // assignment fills the same cloth_ whose address held_ already has. Rubbing fades all four dust
  // nodes, but dust0 alone is the gauge: the violin counts as clean once its opacity is 9 or less.
  cloth_ = kit::RubbingTool(node("cloth"), node("dust1"), nullptr, kClothHome,
                                 {.growing = {},
                                  .fading = {node("dust0"), node("dust1"), node("dust2"), node("dust3")},
                                  .gauge = node("dust0"),
                                  .until = kit::RubEffect::Until::AtMost,
                                  .threshold = kCleanAt},
                                 kRubSound);
}

// The script waits 0.5 s and then 1 s before it sets decoration0Ready, so no task answers a touch
// until then.
void GamePlaySceneMusicStage::startIntro() { runScript(this, kIntro); }

// --- Touches -----------------------------------------------------------------------------------------

bool GamePlaySceneMusicStage::stageTouchBegan(TouchPoint touch) {
  const Point at = touch.at;
  // captureEnabled_ is set by the finale's last cue, and again after a failed photo; startPhoto
  // clears it at once, so one tap asks for one capture.
  if (captureEnabled_ && inside(camera_.get(), at)) {
    startPhoto();
    return true;
  }
  if (pressTask(at)) return true;
  touchFinale(at);
  return true;
}

bool GamePlaySceneMusicStage::pressTask(Point at) {
  // Tasks 0 to 15 in order; only one is ever ready, so a touch starts at most one.
  auto heldNow = [this] {
    for (Flag held : kTaskHeld)
      if (flag(held)) return true;
    return false;
  };
  for (kit::DragPieces* set : {&decorations_[0], &decorations_[1], &decorations_[2], &treats_, &pianoParts_}) {
    set->pickUp(at);
    if (heldNow()) return true;
  }
  if (pressCloth(at)) return true;
  // Both wires use the same button, and the ready flag tells them apart. One tap cannot do both:
  // the first clears wire0Ready, and wire1Ready is set only after a 0.5 s wait.
  if (tapStage(kWire0, at) || tapStage(kWire1, at)) return true;
  drumParts_.pickUp(at);
  if (heldNow()) return true;
  return tapStage(kHammer, at);
}

bool GamePlaySceneMusicStage::pressCloth(Point at) {
  Node* cloth = node("cloth");
  // The second test keeps another touch from picking up a cloth that is already held.
  if (!flag(clothReady) || flag(clothHeld) || !inside(cloth, at)) return false;
  // Pressed again on its way home: neither the flight nor the hint after it may take it back.
  held_.pickUp(cloth_, clothHeld, nullptr, kClothPressed);
  return true;
}

void GamePlaySceneMusicStage::stageTouchMoved(TouchPoint touch) {
  ErrandLevel::stageTouchMoved(touch);
  // Rubbing takes the world position, while the press tests above use touch.at.
  held_.rub(touch.world);
}

void GamePlaySceneMusicStage::stageTouchEnded(TouchPoint touch) {
  ErrandLevel::stageTouchEnded(touch);
  if (tinyExp_) tinyExp_->stop();
  held_.letGo();
}
