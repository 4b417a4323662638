/*
 * Runs the level as a chain of stages, each opened by a flag. Entering the scene finds the nodes
 * and starts the entry script, which sets the first flag; closing a stage then runs a script that
 * sets the next one. Some stages close by a tap, while the dye and the mask are picked up and
 * handed to the held tools. The flower and nail stages first fly a grid item onto the girl. The
 * tap that closes the nail stage also asks for the level-complete popup.
 */
#include "levels/02_hair_style/hair_style.h"

#include "levels/kit/item_application.h"
#include "levels/02_hair_style/hair_style_stages.h"

using namespace engine;
using toolkit::boxHolds;

namespace {
constexpr const char* kSceneFile = "hairStyle.csb";
using hair_style::kClick;
using hair_style::kGridTargets;
constexpr Point kDyeRest{374.13f, 128.95f};
constexpr Point kMaskRest{830.9f, 191.42f};
constexpr unsigned kLevel = 2;
constexpr double kPopupDelay = 4.0;
}  // namespace

GamePlaySceneHairStyle::GamePlaySceneHairStyle()
    : StageLevel({.sceneFile = kSceneFile,
                  .leaveSound = "sounds/selection.mp3",
                  .savePhotoAtOnce = true,
                  .nextLevel = 3}) {
  using namespace hair_style;
  // The tools are registered by address while still default-constructed. layOutNodes later assigns
  // into these same members, so the pointers stay valid.
  heldTools().hold(
      {{.tool = &dye_, .gate = dyeChoiceEnabled, .dragging = dyeDragging, .done = kDyeDone, .back = kDyeBack},
       {.tool = &mask_, .gate = maskEnabled, .dragging = maskDragging, .done = kMaskDone, .back = kMaskBack}});
}

bool GamePlaySceneHairStyle::setUp() {
  using namespace hair_style;
  return setUpStageLevel({.itemFolder = "hairStyle/",
                          .slots = {{81, 355}, {86, 229}, {81, 103}},
                          .soundButton = {60, 470},
                          .timelines = kTimelines,
                          .reaction = {.timeline = kGirl,
                                       .animation = "relex",
                                       .rest = "breathing",
                                       .restAfter = 2.0}});
}

void GamePlaySceneHairStyle::entered() {
  loadAd::entered();

  // Without a scene to enter, the entry script never runs, so cutEnabled stays false and no stage
  // opens.
  if (!enterStageLevel({140, 470})) return;
  layOutNodes();
  runScript(this, hair_style::kEntry);
}

void GamePlaySceneHairStyle::layOutNodes() {
  levels::NodeRegistry& nodes = registry();
  for (const char* name : {"flower", "drops", "steamer", "color_0", "color_1", "hair", "hair1"})
    nodes.lookUpAs(name, std::string("girl/centerB/bodyB/faceB/") + name);
  // The scripts name nodes by short keys: "hair_2" stands for girl/centerB/hairB/hair_2.
  for (int i = 0; i < 4; ++i) {
    const std::string name = "hair_" + std::to_string(i);
    nodes.lookUpAs(name, "girl/centerB/hairB/" + name);
  }
  nodes.lookUpNumbered("button_", 0, 8);
  nodes.lookUp({"nailL", "nailR", "hand_0", "hand_1", "dumy_0", "dumy_1", "tick", "jellL", "jellR", "hand1", "steamP",
                "grid", "btn_0", "btn_1"});

  auto opacity0 = [&](const char* name) {
    if (Node* n = node(name)) n->setOpacity(0);
  };
  // These start transparent because later steps bring them in: kShowerThen fades in the drops,
  // kCut fades in hair1, and the dye and mask tools below list the colours and jellies as growing.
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
  if (auto* steam = node<ParticleEmitter>("steamP")) steam->stop();

  // Must follow the lookups above, since node() finds these parts by their registered keys. The
  // hints are two different nodes: hand1 for the dye, hand_1 for the mask.
  dye_ = kit::RubbingTool(node("button_3"), node("dumy_0"), node("hand1"), kDyeRest,
                               {.growing = {node("color_0"), node("color_1")},
                                .fading = {node("hair"), node("hair1")},
                                .gauge = node("color_0")});
  mask_ = kit::RubbingTool(node("button_8"), node("dumy_1"), node("hand_1"), kMaskRest,
                                {.growing = {node("jellL"), node("jellR")}, .fading = {}, .gauge = node("jellL")});
}

// One touch runs through the tests in stage order. It cannot close two stages, because closing one
// clears its flag and the script waits before setting the next, at least 0.4 s after a wrong dye.
// The dragging flags keep a second touch from picking up a tool already held.
bool GamePlaySceneHairStyle::stageTouchBegan(TouchPoint touch) {
  const Point world = touch.world;
  const ApplyItem apply = [this](int category, const std::string& image, Sprite* from, Sprite* onto) {
    updateTexture(category, image, from, onto);
  };
  using namespace hair_style;
  for (const levels::TapStage* stage : {&kCutStage, &kShowerStage, &kSteamStage, &kNo4Stage, &kNo5Stage})
    tapStage(*stage, world);
  if (flag(dyeChoiceEnabled) && !flag(dyeDragging) && boxHolds(node("button_3"), world)) {
    pickUp(dye_, "popNo", dyeDragging);
    return true;
  }
  // A false result ends the touch here; otherwise it goes on to the tick test below, which can
  // close the stage.
  if (flag(flowerPickEnabled) && !gridStageTouch(world, "btn0Working", kGridTargets, apply)) return false;
  tapStage(kFlowersStage, world);
  for (const levels::TapStage* stage : {&kLiquidStage, &kFlowerToolStage}) tapStage(*stage, world);
  if (flag(maskEnabled) && !flag(maskDragging) && boxHolds(node("button_8"), world)) {
    pickUp(mask_, "maskWorking", maskDragging);
    return true;
  }
  if (flag(nailPickEnabled) && !gridStageTouch(world, "btn1Working", kGridTargets, apply)) return false;
  // The flower stage uses the same tick, so only the flag tells the two apart. Closing clears
  // nailPickEnabled, which keeps a second tap from ending the level again.
  if (tapStage(kNailsStage, world)) endLevel();
  return true;
}

void GamePlaySceneHairStyle::pickUp(kit::RubbingTool& tool, const std::string& animation, int dragging) {
  heldTools().pickUp(tool, dragging, kClick);
  if (Timeline* timeline = sceneTimeline()) timeline->play(animation, false);
  if (tool.hint()) tool.hint()->setVisible(true);
}

// kGridTargets makes category 0 the flower and category 1 nailL, so the landing callback has extra
// work only for nails: it gives nailR the same image. It holds its own copy of the path because
// the reference may not outlive the flight.
void GamePlaySceneHairStyle::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                           Sprite* target) {
  // The nail colour goes on both hands.
  flyStageItem(category, imagePath, gridSprite, target, {}, "tick", [this, category, imagePath] {
    if (category == 0) return;
    if (auto* right = node<Sprite>("nailR")) {
      right->setImage(imagePath);
      right->setVisible(true);
    }
  });
}

void GamePlaySceneHairStyle::endLevel() { openLevelUp(kLevel, kPopupDelay); }
