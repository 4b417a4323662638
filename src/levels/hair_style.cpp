/*
 * Runs the hair style level as a chain of numbered stages, each with a script and most steps gated
 * by a flag in stages_. setUp loads the tree, the timelines and the stage table; entered places
 * the tree, fills layout_ and runs the script of stage "0". A touch then goes through
 * stageTouchBegan, which hands it to tapTool, pickUp, gridStageTouch or tickStage according to the
 * flags that are up. The dye and the mask are dragged: stageTouchMoved rubs with them and
 * stageTouchEnded puts back one that has not finished.
 */
#include "levels/hair_style.h"

#include "engine/action.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "levels/grooming/item_application.h"

using namespace engine;
using grooming::boxHolds;

namespace {
constexpr const char* kSceneFile = "hairStyle.csb";
constexpr const char* kClick = "button_1.mp3";
constexpr Point kDyeRest{374.13f, 128.95f};
constexpr Point kMaskRest{830.9f, 191.42f};
constexpr unsigned kLevel = 2;
constexpr double kPopupDelay = 4.0;
}  // namespace

// `true` sends "savePhoto" as the thumbnail appears, so photosToSave_ stays at 0 in this level; 3
// is where next leads.
GamePlaySceneHairStyle::GamePlaySceneHairStyle() : GroomingLevel({kSceneFile, "sounds/selection.mp3", true, 3}) {}

bool GamePlaySceneHairStyle::setUp() {
  if (!loadAd::setUp()) return false;
  TextureCache::instance().removeAll();

  stages_ = {};
  rubCount_ = 0;
  folders_.clear();
  for (int c = 0; c < 2; ++c) folders_.push_back("hairStyle/item_" + std::to_string(c) + "/");
  grid_.setLayout({2, 2, 3, {{81, 355}, {86, 229}, {81, 103}}, folders_});

  setUpControlsAndEffects({60, 470});

  root_ = SceneFile::load(kSceneFile);
  for (auto& timeline : timelines_) timeline = attachTimeline(kSceneFile, root_.get());
  if (!root_) return true;  // the level stays empty; the missing file is reported

  girl_ = lookUp(root_.get(), {"girl"});
  girlTimeline_ = Timeline::load("girlHair.csb");
  if (girlTimeline_ && girl_ && girlTimeline_->attachTo(girl_)) girlTimeline_->play("breathing", true);
  Node* lantern = lookUp(root_.get(), {"fanoos"});
  lanternTimeline_ = Timeline::load("fanoos.csb");
  if (lanternTimeline_ && lantern && lanternTimeline_->attachTo(lantern)) lanternTimeline_->play("move", true);

  Node* grid = lookUp(root_.get(), {"grid"});
  grid_.setPanel(grid, lookUp(root_.get(), {"grid", "up"}), lookUp(root_.get(), {"grid", "down"}));
  grid_.setCategoryButtons({lookUp(root_.get(), {"btn_0"}), lookUp(root_.get(), {"btn_1"})});
  if (grid) {
    grid->setVisible(false);
    grid->setZOrder(2);
  }
  buildStageTable();
  return true;
}

void GamePlaySceneHairStyle::entered() {
  loadAd::entered();

  enterControlsAndEffects({140, 470});
  // Without a tree setUp returned before buildStageTable, so there is no stage "0" to run below.
  if (!root_) return;
  root_->setAnchor({0.5f, 0.5f});
  place(root_.get(), {480, 320}, 0);
  if (Timeline* timeline = sceneTimeline()) timeline->goToFrameAndPause(0);

  grid_.buildThumbnails();
  // Has to precede runScript: the script finds its nodes by name in layout_, which is filled here.
  layOutNodes();
  runScript(this, stage("0")->script);
}

void GamePlaySceneHairStyle::layOutNodes() {
  Node* root = root_.get();
  auto face = [&](const char* name) { return lookUp(root, {"girl", "centerB", "bodyB", "faceB", name}); };
  auto rootChild = [&](const std::string& name) { return lookUp(root, {name.c_str()}); };
  // layout_ gathers nodes from three parents, the face, "hairB" and the root, under short names,
  // so later code can ask for "hair_2" without knowing that it sits below girl, centerB and hairB.
  for (const char* name : {"flower", "drops", "steamer", "color_0", "color_1", "hair", "hair1"}) layout_[name] = face(name);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "hair_" + std::to_string(i);
    layout_[name] = lookUp(root, {"girl", "centerB", "hairB", name.c_str()});
  }
  for (int i = 0; i < 9; ++i) layout_["button_" + std::to_string(i)] = rootChild("button_" + std::to_string(i));
  for (const char* name : {"nailL", "nailR", "hand_0", "hand_1", "dumy_0", "dumy_1", "tick", "jellL", "jellR",
                           "hand1", "steamP", "grid", "btn_0", "btn_1"})
    layout_[name] = rootChild(name);

  auto opacity0 = [&](const char* name) {
    if (Node* n = node(name)) n->setOpacity(0);
  };
  for (const char* name : {"drops", "color_0", "color_1", "hair1", "jellL", "jellR"}) opacity0(name);
  for (const char* name : {"hand_0", "hand_1"}) {
    if (Node* hand = node(name)) {
      hand->setVisible(false);
      shakeNode(hand, 0, 5, 0.2f);
    }
  }
  if (Node* tick = node("tick")) {
    tick->setZOrder(2);
    tick->setVisible(false);
  }
  shakeNode(node("hand1"), 5, 0, 0.2f);
  if (auto* steam = dynamic_cast<ParticleEmitter*>(node("steamP"))) steam->stop();

  // Built after layout_ is filled, as the tools take their nodes from it. For the dye, "color_0"
  // is both one of the growing nodes and the gauge; "jellL" has the same two roles for the mask.
  dye_ = grooming::RubbingTool(node("button_3"), node("dumy_0"), node("hand1"), kDyeRest,
                               {.growing = {node("color_0"), node("color_1")},
                                .fading = {node("hair"), node("hair1")},
                                .gauge = node("color_0")});
  mask_ = grooming::RubbingTool(node("button_8"), node("dumy_1"), node("hand_1"), kMaskRest,
                                {.growing = {node("jellL"), node("jellR")}, .fading = {}, .gauge = node("jellL")});
  setUpPhoto(littleExp_.get());
}

Node* GamePlaySceneHairStyle::layoutNode(const std::string& name) const {
  auto found = layout_.find(name);
  return found == layout_.end() ? nullptr : found->second;
}

grooming::ScriptCast GamePlaySceneHairStyle::cast() {
  grooming::ScriptCast cast;
  cast.timeline = sceneTimeline();
  cast.node = [this](const std::string& name) { return layoutNode(name); };
  cast.sounds = this;
  cast.burst = explosion_.get();
  // A reaction plays "relex" once and returns to looping "breathing" 2 seconds later.
  cast.reaction = {girlTimeline_.get(), "relex", "breathing", 2.0};
  return cast;
}

// `first` goes ahead of the script in the same sequence, so that a rubbed tool is back at rest
// before its script starts. With a null node nothing runs, not even steps that would raise a later
// stage's flag.
void GamePlaySceneHairStyle::runScript(Node* on, const grooming::Script& script, Ref<Action> first) {
  if (!on) return;
  Ref<Action> steps = grooming::buildScript(cast(), script);
  on->run(actions::sequence({first, steps}));
}

bool GamePlaySceneHairStyle::stageTouchBegan(TouchPoint touch) {
  const Point world = touch.world;
  for (const char* number : {"1", "2", "3", "4a", "4b"}) tapTool(number, world);
  if (stages_.dyeChoiceEnabled && !stages_.dyeDragging && boxHolds(node("button_3"), world)) {
    pickUp(dye_, "popNo", &Stages::dyeDragging);
    return true;
  }
  // A category button or an arrow ends the touch here, before the tick and the later tools are
  // tested.
  if (stages_.flowerPickEnabled && !gridStageTouch(world, "btn0Working")) return false;
  tickStage("5", world);
  for (const char* number : {"6", "7"}) tapTool(number, world);
  if (stages_.maskEnabled && !stages_.maskDragging && boxHolds(node("button_8"), world)) {
    pickUp(mask_, "maskWorking", &Stages::maskDragging);
    return true;
  }
  if (stages_.nailPickEnabled && !gridStageTouch(world, "btn1Working")) return false;
  // Taken before tickStage, which lowers the flag of the stage it finishes and hides the tick, so
  // that the answer still describes the touch as it came in.
  const bool nailsDone = stages_.nailPickEnabled && boxHolds(node("tick"), world);
  tickStage("9", world);
  if (nailsDone) endLevel();
  return true;
}

void GamePlaySceneHairStyle::tapTool(const std::string& number, Point touch) {
  const Stage* s = stage(number);
  if (!s || !(stages_.*(s->flag))) return;
  Node* button = node(s->node);
  if (!boxHolds(button, touch)) return;
  playEffect(kClick);
  // Lowered before the script starts, so a second tap while it runs does not start it again.
  stages_.*(s->flag) = false;
  for (const std::string& name : s->hideAtTap)
    if (Node* n = node(name)) n->setVisible(false);
  runScript(button, s->script);
}

// `dragging` names a member of Stages, so the dye and the mask share this code. It marks the tool
// as held until rub completes it or dropTool lets it go.
void GamePlaySceneHairStyle::pickUp(grooming::RubbingTool& tool, const std::string& animation,
                                    bool Stages::*dragging) {
  playEffect(kClick);
  if (Timeline* timeline = sceneTimeline()) timeline->play(animation, false);
  // A tool still gliding back from an earlier release stays in the finger.
  if (tool.tool()) tool.tool()->stopAllActions();
  if (tool.hint()) tool.hint()->setVisible(true);
  stages_.*dragging = true;
}

bool GamePlaySceneHairStyle::gridStageTouch(Point touch, const std::string& working) {
  if (Timeline* timeline = sceneTimeline()) timeline->play(working, false);
  const auto hit = grid_.touch(touch, [this](int category, int item, Sprite* thumbnail) {
    if (littleExp_) littleExp_->stop();
    auto* target = dynamic_cast<Sprite*>(node(category == 0 ? "flower" : "nailL"));
    updateTexture(category, grid_.itemImage(category, item), thumbnail, target);
  });
  using Hit = grooming::ItemGrid::Hit;
  if (hit == Hit::Category || hit == Hit::PageUp || hit == Hit::PageDown) {
    if (littleExp_) littleExp_->stop();
    return false;
  }
  return true;
}

// Stages "5" and "9" share one tick, and their flags decide which of them it finishes. The script
// runs on the tick itself, which is hidden but stays in the tree and can carry the actions.
void GamePlaySceneHairStyle::tickStage(const std::string& number, Point touch) {
  const Stage* s = stage(number);
  Node* tick = node("tick");
  if (!s || !(stages_.*(s->flag)) || !boxHolds(tick, touch)) return;
  playEffect(kClick);
  stages_.*(s->flag) = false;
  if (Node* grid = grid_.panel()) grid->setVisible(false);
  tick->setVisible(false);
  runScript(tick, s->script);
}

void GamePlaySceneHairStyle::stageTouchMoved(TouchPoint touch) {
  if (littleExp_) littleExp_->setPosition(touch.at);
  if (stages_.dyeDragging) rub(dye_, touch.world, "4c");
  if (stages_.maskDragging) rub(mask_, touch.world, "8");
}

void GamePlaySceneHairStyle::rub(grooming::RubbingTool& tool, Point touch, const std::string& number) {
  if (tool.follow(touch, rubCount_, *this) != grooming::RubbingTool::Move::Completed) return;
  const Stage* s = stage(number);
  if (!s) return;
  // Both flags go down: the finished stage is closed, and stageTouchEnded does not treat the tool
  // as dropped, which would set its waiting animation going. Number "4c" lowers dyeDragging, "8"
  // lowers maskDragging.
  stages_.*(s->flag) = false;
  (number == "4c" ? stages_.dyeDragging : stages_.maskDragging) = false;
  runScript(tool.tool(), s->script, tool.returnToRest());
}

void GamePlaySceneHairStyle::stageTouchEnded(TouchPoint) {
  if (tinyExp_) tinyExp_->stop();
  if (littleExp_) littleExp_->stop();
  if (stages_.dyeDragging) dropTool(dye_, &Stages::dyeDragging, "thinkReady");
  if (stages_.maskDragging) dropTool(mask_, &Stages::maskDragging, "maskReady");
}

// Puts back a tool let go before its rubbing was complete. The stage's own flag is left up, so the
// tool can be picked up again; `ready` is copied into the callback, which may run after this
// method has returned.
void GamePlaySceneHairStyle::dropTool(grooming::RubbingTool& tool, bool Stages::*dragging, const std::string& ready) {
  stages_.*dragging = false;
  if (tool.hint()) tool.hint()->setVisible(false);
  tool.release([this, ready] {
    if (Timeline* timeline = sceneTimeline()) timeline->play(ready, true);
  });
}

void GamePlaySceneHairStyle::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                           Sprite* target) {
  grooming::flyItem(this, imagePath, gridSprite, target, {}, [this, category, imagePath, target] {
    grooming::playLandingSounds(*this);
    if (explosion_) explosion_->reset();
    target->setImage(imagePath);
    target->setVisible(true);
    // Category 0 has one sprite to change, already done above; category 1 has a second nail, so
    // the picture set on the target goes to "nailR" as well.
    if (category == 0) {
      if (Node* button = grid_.categoryButton(0)) button->setVisible(false);
    } else {
      if (auto* right = dynamic_cast<Sprite*>(node("nailR"))) {
        right->setImage(imagePath);
        right->setVisible(true);
      }
      if (Node* button = grid_.categoryButton(1)) button->setVisible(false);
    }
    if (Node* tick = node("tick")) tick->setVisible(true);
  });
}

void GamePlaySceneHairStyle::endLevel() { openLevelUp(kLevel, kPopupDelay); }
