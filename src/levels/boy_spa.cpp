/*
 * Runs one dress-up level as a chain of stages, each guarded by a flag in stages_. A touch is
 * tested against the flagged stages; a tap or a finished rub clears its flag and runs that stage's
 * script, whose timed steps set the next flag, so control passes through the scripts rather than
 * through direct calls. setUp loads the tree, fills the node map and builds the stage table;
 * entered then hides the hints, builds the rubbing tools and starts script "0", and so needs setUp
 * to have run first. Rubs are driven from the move handler, and the two grid stages fly a picked
 * item onto the boy.
 */
#include "levels/boy_spa.h"

#include "engine/action.h"
#include "engine/scene_file.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "levels/grooming/item_application.h"

using namespace engine;
using grooming::boxHolds;

namespace {
constexpr const char* kSceneFile = "boySpa.csb";
constexpr const char* kClick = "button_1.mp3";
constexpr Point kMaskHandRest{466.15f, 441.68f};
constexpr Point kTowelRest{122.97f, 134.69f};
constexpr Point kCombRest{158.11f, 120.74f};
constexpr unsigned kLevel = 5;
constexpr double kPopupDelay = 1.5;
// A chosen item flies from its thumbnail growing to the size it has on the boy.
constexpr grooming::Flight kItemFlight{0.45f, 0.75f, 0.7};
}  // namespace

GamePlaySceneBoySpa::GamePlaySceneBoySpa() : GroomingLevel({kSceneFile, "sounds/selection.mp3", true, 6}) {}

bool GamePlaySceneBoySpa::setUp() {
  if (!loadAd::setUp()) return false;
  // Emptied before this level loads its own scene and images; done later, it would drop textures
  // just cached.
  TextureCache::instance().removeAll();

  // With every flag false no stage reacts to a touch until script "0" opens the foam stage.
  stages_ = {};
  hairChoice_ = 0;
  rubCount_ = 0;
  std::vector<std::string> folders;
  // The position in this list is the category number: "boySpa/item_0/" feeds the watch and
  // "boySpa/item_1/" the tie, matching the choice made in gridStageTouch.
  for (int c = 0; c < 2; ++c) folders.push_back("boySpa/item_" + std::to_string(c) + "/");
  grid_.setLayout({2, 2, 3, {{84, 346}, {84, 232}, {84, 117}}, folders});

  setUpControlsAndEffects({700, 550});

  root_ = SceneFile::load(kSceneFile);
  for (auto& timeline : timelines_) timeline = attachTimeline(kSceneFile, root_.get());
  if (!root_) return true;  // the level stays empty; the missing file is reported

  Node* root = root_.get();
  boyTimeline_ = attachTimeline("spaBoy.csb", lookUp(root, {"boy"}));
  if (boyTimeline_) boyTimeline_->play("breathing", true);
  // Index i belongs to "dumy_i", while hairChoice_ counts from 1, so the scripts read
  // choiceTimelines_[hairChoice_ - 1].
  for (int i = 0; i < 3; ++i) {
    const std::string name = "dumy_" + std::to_string(i);
    choiceTimelines_[i] = attachTimeline(name + ".csb", lookUp(root, {name}));
  }
  lanternTimeline_ = attachTimeline("fanoos.csb", lookUp(root, {"fanoos"}));
  if (lanternTimeline_) lanternTimeline_->play("move", true);
  tieTimeline_ = attachTimeline("tie.csb", lookUp(root, {"tie"}));

  // Must come before the first node() call, which reads only the map filled here.
  layOutNodes();
  // Starts at 1 because "hair_0" is the hair the boy arrives with and stays visible until a
  // combed-in style fades it out.
  for (int i = 1; i <= 3; ++i)
    if (Node* hair = node("hair_" + std::to_string(i))) hair->setOpacity(0);
  for (const char* name : {"mask", "drops", "foam"})
    if (Node* n = node(name)) n->setOpacity(0);

  Node* grid = node("grid");
  grid_.setPanel(grid, lookUp(root, {"grid", "up"}), lookUp(root, {"grid", "down"}));
  grid_.setCategoryButtons({node("btn_0"), node("btn_1")});
  if (grid) {
    grid->setVisible(false);
    grid->setZOrder(2);
  }
  buildStageTable();
  return true;
}

// Caches raw pointers into root_'s tree, so they are good only while that tree lives. The tie on
// the boy is stored as "boyTie" because the root has a child of its own called "tie".
void GamePlaySceneBoySpa::layOutNodes() {
  Node* root = root_.get();
  for (const char* name : {"hair_0", "hair_1", "hair_2", "hair_3", "mask", "drops", "foam", "shave"})
    layout_[name] = lookUp(root, {"boy", "centerB", "bodyB", "faceB", name});
  layout_["boyTie"] = lookUp(root, {"boy", "centerB", "bodyB", "tie"});
  for (int i = 0; i < 6; ++i) layout_["button_" + std::to_string(i)] = lookUp(root, {"button_" + std::to_string(i)});
  for (const char* name : {"watch", "maskHand", "dumy", "hairHand", "dumHand", "tick", "arm", "tick1", "hand",
                           "dumy_0", "dumy_1", "dumy_2", "grid", "btn_0", "btn_1", "tie", "boy"})
    layout_[name] = lookUp(root, {name});
}

void GamePlaySceneBoySpa::entered() {
  loadAd::entered();
  if (laidOut_) return;  // laid out once, even if entered again
  laidOut_ = true;

  enterControlsAndEffects({780, 550});
  // A failed load also left the stage table unbuilt, so nothing below may run without root_.
  if (!root_) return;
  root_->setAnchor({0.5f, 0.5f});
  place(root_.get(), {480, 320}, 0);
  if (Timeline* timeline = sceneTimeline()) timeline->goToFrameAndPause(0);

  grid_.buildThumbnails();
  for (const char* name : {"watch", "boyTie", "tick", "arm"})
    if (Node* n = node(name)) n->setVisible(false);
  if (Node* tick1 = node("tick1")) {
    tick1->setZOrder(2);
    tick1->setVisible(false);
  }
  struct Hint {
    const char* name;
    float dx, dy, seconds;
  };
  for (const Hint& hint : {Hint{"maskHand", 30, 0, 0.3f}, Hint{"hairHand", 350, 0, 1.0f},
                           Hint{"dumHand", 10, 0, 0.2f}, Hint{"hand", 5, 0, 0.2f}}) {
    Node* n = node(hint.name);
    if (!n) continue;
    n->setVisible(false);
    // The shake starts while the hint is still hidden; later scripts only have to show the node.
    shakeNode(n, hint.dx, hint.dy, hint.seconds);
  }

  mask_ = grooming::RubbingTool(node("maskHand"), node("dumy"), nullptr, kMaskHandRest,
                                {.growing = {node("mask")}, .fading = {}, .gauge = node("mask")});
  // The towel fades the drops instead of growing something, so its rub is set to finish when the
  // gauge falls to the threshold rather than rises to one.
  towel_ = grooming::RubbingTool(node("button_4"), node("dumy"), nullptr, kTowelRest,
                                 {.growing = {},
                                  .fading = {node("drops")},
                                  .gauge = node("drops"),
                                  .until = grooming::RubEffect::Until::AtMost,
                                  .threshold = 9});
  // No hairstyle is chosen yet, so this effect is empty; each pick-up of the comb replaces it.
  comb_ = grooming::RubbingTool(node("button_5"), node("dumy"), node("dumHand"), kCombRest, combEffect());

  setUpPhoto(littleExp_.get());

  // Dereferenced unchecked: root_ is set, so setUp reached buildStageTable, and row "0" is in it.
  runScript(this, stage("0")->script);
}

Node* GamePlaySceneBoySpa::layoutNode(const std::string& name) const {
  auto found = layout_.find(name);
  return found == layout_.end() ? nullptr : found->second;
}

// Null both for a missing node and for one that is not a Sprite, so callers need a single check.
Sprite* GamePlaySceneBoySpa::sprite(const std::string& name) const { return dynamic_cast<Sprite*>(node(name)); }

grooming::ScriptCast GamePlaySceneBoySpa::cast() {
  grooming::ScriptCast cast;
  cast.timeline = sceneTimeline();
  cast.node = [this](const std::string& name) { return layoutNode(name); };
  cast.sounds = this;
  cast.burst = explosion_.get();
  cast.reaction = {boyTimeline_.get(), "spa", "breathing", 1.0};
  return cast;
}

// The steps run as an action of `on`, so stopping that node's actions also drops the steps still
// to come. `first` goes ahead of the script; rubs use it for the glide back.
void GamePlaySceneBoySpa::runScript(Node* on, const grooming::Script& script, Ref<Action> first) {
  if (!on) return;
  Ref<Action> steps = grooming::buildScript(cast(), script);
  on->run(actions::sequence({first, steps}));
}

void GamePlaySceneBoySpa::playOn(Timeline* timeline, const std::string& animation) const {
  if (timeline) timeline->play(animation, false);
}

// Tests run in stage order, and picking up a tool ends the search. Scripts open the next flag from
// a later step, so one touch doesn't run through several stages.
bool GamePlaySceneBoySpa::stageTouchBegan(TouchPoint touch) {
  const Point world = touch.world;
  for (const char* number : {"1", "2", "3"}) tapStage(number, world);
  if (stages_.maskHandEnabled && !stages_.maskDragging && boxHolds(mask_.tool(), world)) {
    pickUp(mask_, &Stages::maskDragging);
    return true;
  }
  tapStage("5", world);
  if (stages_.towelEnabled && !stages_.towelDragging && boxHolds(towel_.tool(), world)) {
    pickUp(towel_, &Stages::towelDragging);
    playOn(sceneTimeline(), "working_4");
    if (Sprite* towel = sprite("button_4")) towel->setImage("mainDress/tawal.png");
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    Node* choice = node("dumy_" + std::to_string(i));
    // The flag is read again on each pass: closing "7a" clears it, so overlapping choices can't
    // both be taken, and stage "8", which shares the flag, can't close on the same touch.
    if (!stages_.hairChoiceEnabled || !boxHolds(choice, world)) continue;
    // Set before the script starts, because its first step reads it. Tapping "dumy_1" gives 2,
    // which plays choiceTimelines_[1] and later combs in "hair_2".
    hairChoice_ = i + 1;
    // Row "7a" names only "dumy_0", so the node actually tapped is passed in.
    closeByTap(*stage("7a"), choice);
  }
  if (stages_.combEnabled && !stages_.combDragging && boxHolds(comb_.tool(), world)) {
    // Rebuilt at each pick-up because finishing a comb reopens the hairstyle choice, and the next
    // combing may be for another style.
    comb_.setEffect(combEffect());
    pickUp(comb_, &Stages::combDragging);
    playOn(sceneTimeline(), "working_5");
    if (Sprite* comb = sprite("button_5")) comb->setImage("mainDress/comb.png");
    if (Node* hint = node("dumHand")) hint->setVisible(true);
    return true;
  }
  tapStage("8", world);

  // The grid gets the touch before "tick1" does, so a tap on an arrow or category button can't
  // also close the stage.
  if (stages_.watchPickEnabled && !gridStageTouch(world, "working_6")) return false;
  tapStage("9", world);
  for (const char* number : {"10", "11", "12"}) tapStage(number, world);

  if (stages_.tiePickEnabled && !gridStageTouch(world, "working_7")) return false;
  // Row "13" has an empty script, so the level's end is called from here instead.
  if (tapStage("13", world)) endLevel();
  return true;
}

// Needs a row with a flag: row "0" holds a null member pointer, which must not be applied to
// stages_, so it is started directly from entered.
bool GamePlaySceneBoySpa::tapStage(const std::string& number, Point touch) {
  const Stage* s = stage(number);
  if (!s || !(stages_.*(s->flag))) return false;
  Node* on = node(s->node);
  if (!boxHolds(on, touch)) return false;
  closeByTap(*s, on);
  return true;
}

void GamePlaySceneBoySpa::closeByTap(const Stage& s, Node* on) {
  playEffect(kClick);
  // Cleared before the script runs, so repeated taps during its waits are ignored.
  stages_.*(s.flag) = false;
  for (const std::string& name : s.hideAtTap)
    if (Node* n = node(name)) n->setVisible(false);
  runScript(on, s.script);
}

void GamePlaySceneBoySpa::pickUp(grooming::RubbingTool& tool, bool Stages::*dragging) {
  playEffect(kClick);
  // Stops the mask hand's shake, or a tool still gliding back from an earlier release.
  if (tool.tool()) tool.tool()->stopAllActions();
  stages_.*dragging = true;
}

bool GamePlaySceneBoySpa::gridStageTouch(Point touch, const std::string& working) {
  // Played at every touch while a grid stage is open, even one that hits nothing in the grid.
  playOn(sceneTimeline(), working);
  const auto hit = grid_.touch(touch, [this](int category, int item, Sprite* thumbnail) {
    if (littleExp_) littleExp_->stop();
    updateTexture(category, grid_.itemImage(category, item), thumbnail, sprite(category == 0 ? "watch" : "boyTie"));
  });
  using Hit = grooming::ItemGrid::Hit;
  if (hit == Hit::Category || hit == Hit::PageUp || hit == Hit::PageDown) {
    if (littleExp_) littleExp_->stop();
    return false;
  }
  return true;
}

// At most one drag flag is set at a time, since the tools' stages are open one after another and
// completion clears both the stage flag and the drag flag.
void GamePlaySceneBoySpa::stageTouchMoved(TouchPoint touch) {
  if (littleExp_) littleExp_->setPosition(touch.at);
  if (stages_.maskDragging) rubMask(touch.world);
  if (stages_.towelDragging) rubTowel(touch.world);
  if (stages_.combDragging) rubComb(touch.world);
}

void GamePlaySceneBoySpa::rubMask(Point touch) {
  if (mask_.follow(touch, rubCount_, *this) != grooming::RubbingTool::Move::Completed) return;
  // Clearing both flags at once keeps the remaining moves of this touch from rubbing again, and
  // keeps its end from calling release over the glide that completeRub starts.
  stages_.maskHandEnabled = false;
  stages_.maskDragging = false;
  if (mask_.tool()) mask_.tool()->setVisible(false);
  completeRub(mask_, "4");
}

void GamePlaySceneBoySpa::rubTowel(Point touch) {
  if (towel_.follow(touch, rubCount_, *this) != grooming::RubbingTool::Move::Completed) return;
  stages_.towelEnabled = false;
  stages_.towelDragging = false;
  if (Sprite* towel = sprite("button_4")) towel->setImage("mainDress/tawalBtn.png");
  completeRub(towel_, "6");
}

void GamePlaySceneBoySpa::rubComb(Point touch) {
  if (comb_.follow(touch, rubCount_, *this) != grooming::RubbingTool::Move::Completed) return;
  // The towel's rub ends at a threshold of 9, not 0, so a faint trace of the drops may be left; it
  // is cleared here.
  if (Node* drops = node("drops")) drops->setOpacity(0);
  stages_.combEnabled = false;
  stages_.combDragging = false;
  if (Sprite* comb = sprite("button_5")) comb->setImage("mainDress/combBtn.png");
  completeRub(comb_, "7b");
}

// The next stage opens only after the glide, as the script follows it in the same sequence on the
// tool's node.
void GamePlaySceneBoySpa::completeRub(grooming::RubbingTool& tool, const std::string& number) {
  if (const Stage* s = stage(number)) runScript(tool.tool(), s->script, tool.returnToRest());
}

grooming::RubEffect GamePlaySceneBoySpa::combEffect() const {
  grooming::RubEffect effect;
  for (int i = 0; i < 4; ++i) {
    Node* hair = node("hair_" + std::to_string(i));
    // With hairChoice_ 2, "hair_2" grows and is the gauge while "hair_0", "hair_1" and "hair_3"
    // fade, so a style combed in earlier gives way to the new one.
    if (i == hairChoice_) {
      effect.growing.push_back(hair);
      effect.gauge = hair;
    } else {
      effect.fading.push_back(hair);
    }
  }
  // With no hairstyle chosen there is nothing to comb in: the gauge stays empty.
  if (hairChoice_ == 0) effect = {};
  return effect;
}

// A drag flag still set here means the rub was not finished. The stage flag stays set, so the tool
// can be picked up again.
void GamePlaySceneBoySpa::stageTouchEnded(TouchPoint) {
  if (tinyExp_) tinyExp_->stop();
  if (littleExp_) littleExp_->stop();
  if (stages_.maskDragging) {
    stages_.maskDragging = false;
    // pickUp stopped the hint's shake, so an unfinished rub has to start it anew.
    mask_.release([this] { shakeNode(mask_.tool(), 30, 0, 0.3f); });
  }
  if (stages_.towelDragging) {
    stages_.towelDragging = false;
    if (Sprite* towel = sprite("button_4")) towel->setImage("mainDress/tawalBtn.png");
    // Picking up the towel replaced the looping "ready_4" with "working_4"; this brings the loop
    // back.
    towel_.release([this] {
      if (Timeline* timeline = sceneTimeline()) timeline->play("ready_4", true);
    });
  }
  if (stages_.combDragging) {
    stages_.combDragging = false;
    if (Node* hint = node("dumHand")) hint->setVisible(false);
    if (Sprite* comb = sprite("button_5")) comb->setImage("mainDress/combBtn.png");
    comb_.release([this] {
      if (Timeline* timeline = sceneTimeline()) timeline->play("ready_5", true);
    });
  }
}

void GamePlaySceneBoySpa::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                        Sprite* target) {
  // The callback runs at the end of the flight, after this call has returned, so it holds its own
  // copy of the path rather than the reference parameter.
  grooming::flyItem(this, imagePath, gridSprite, target, kItemFlight, [this, category, imagePath, target] {
    grooming::playLandingSounds(*this);
    if (explosion_) explosion_->reset();
    target->setImage(imagePath);
    target->setVisible(true);
    if (Node* button = grid_.categoryButton(category)) button->setVisible(false);
    // "tick1" is what closes both grid stages, "9" and "13", so it appears once an item has
    // landed.
    if (Node* tick1 = node("tick1")) tick1->setVisible(true);
  });
}

void GamePlaySceneBoySpa::endLevel() { openLevelUp(kLevel, kPopupDelay); }
