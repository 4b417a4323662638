/*
 * Plays the level by testing a touch against the stages in playing order, where a stage answers
 * only while its flag is set. A tap that fires clears that flag and runs the stage's script, which
 * sets the next flag after its waits. setUp() registers the nodes by name, entered() then builds
 * the three rubbing tools from them and starts the entry script, and stageTouchBegan() does the
 * rest. hairChoice_ ties the hairstyle tap to the animation in levelStep() and to the rub that
 * combEffect() builds.
 */
#include "levels/05_boy_spa/boy_spa.h"

#include "levels/05_boy_spa/boy_spa_stages.h"
#include "levels/kit/item_application.h"

using namespace engine;
using toolkit::boxHolds;

namespace {
constexpr const char* kSceneFile = "boySpa.csb";
using boy_spa::kClick;
using boy_spa::kGridTargets;
// The points the tools glide back to when let go.
constexpr Point kMaskHandRest{466.15f, 441.68f};
constexpr Point kTowelRest{122.97f, 134.69f};
constexpr Point kCombRest{158.11f, 120.74f};
constexpr unsigned kLevel = 5;
constexpr double kPopupDelay = 1.5;
// A chosen item flies from its thumbnail growing to the size it has on the boy.
constexpr kit::Flight kItemFlight{.startScale = 0.45f, .endScale = 0.75f, .seconds = 0.7};
}  // namespace

GamePlaySceneBoySpa::GamePlaySceneBoySpa()
    : StageLevel({.sceneFile = kSceneFile,
                  .leaveSound = "sounds/selection.mp3",
                  .savePhotoAtOnce = true,
                  .nextLevel = 6}) {
  using namespace boy_spa;
  // Only the addresses of the tools are stored here, while they are still empty. entered() assigns
  // into the same members, so these pointers stay valid. The towel has one cue list for both a
  // finished rub and an early let-go, since either must bring back its button picture.
  heldTools().hold({{.tool = &mask_,
                     .gate = maskHandEnabled,
                     .dragging = maskDragging,
                     .doneNow = kMaskDoneNow,
                     .done = kMaskDone,
                     .back = kMaskBack},
                    {.tool = &towel_,
                     .gate = towelEnabled,
                     .dragging = towelDragging,
                     .doneNow = kTowelPutDown,
                     .done = kTowelDone,
                     .droppedNow = kTowelPutDown,
                     .back = kTowelBack},
                    {.tool = &comb_,
                     .gate = combEnabled,
                     .dragging = combDragging,
                     .doneNow = kCombDoneNow,
                     .done = kCombDone,
                     .droppedNow = kCombPutDown,
                     .back = kCombBack}});
}

// Fails only when the base set-up fails; a missing node tree still counts as success.
bool GamePlaySceneBoySpa::setUp() {
  using namespace boy_spa;
  if (!setUpStageLevel({.itemFolder = "boySpa/",
                        .slots = {{84, 346}, {84, 232}, {84, 117}},
                        .soundButton = {700, 550},
                        .timelines = kTimelines,
                        .reaction = {.timeline = kBoy, .animation = "spa", .rest = "breathing", .restAfter = 1.0}}))
    return false;
  hairChoice_ = 0;
  if (!tree()) return true;  // the level stays empty; the missing file is reported

  // The nodes the stages, the tools and the grid name.
  levels::NodeRegistry& nodes = registry();
  for (const char* name : {"hair_0", "hair_1", "hair_2", "hair_3", "mask", "drops", "foam", "shave"})
    nodes.lookUpAs(name, std::string("boy/centerB/bodyB/faceB/") + name);
  nodes.lookUpAs("boyTie", "boy/centerB/bodyB/tie");
  nodes.lookUpNumbered("button_", 0, 5);
  // "boy", "tie" and the hairstyles "dumy_<i>" come with their timelines.
  nodes.lookUp({"watch", "maskHand", "dumy", "hairHand", "dumHand", "tick", "arm", "tick1", "hand", "grid", "btn_0",
                "btn_1"});
  // hair_0 keeps its opacity because it is the hair the boy arrives with; combing in a chosen
  // style fades it out.
  for (int i = 1; i <= 3; ++i)
    if (Node* hair = node("hair_" + std::to_string(i))) hair->setOpacity(0);
  // These three are made transparent, not invisible, because the scripts and the rubs bring them
  // in by opacity.
  for (const char* name : {"mask", "drops", "foam"})
    if (Node* n = node(name)) n->setOpacity(0);
  return true;
}

void GamePlaySceneBoySpa::entered() {
  loadAd::entered();
  // A second run would rebuild the tools and start the entry script again in the middle of play.
  if (laidOut_) return;  // laid out once, even if entered again
  laidOut_ = true;

  if (!enterStageLevel({780, 550})) return;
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
  // Hidden until their stage: kMaskJar shows maskHand, kTowelDone hairHand, kWatchDone hand, and
  // picking up the comb dumHand.
  for (const Hint& hint : {Hint{"maskHand", 30, 0, 0.3f}, Hint{"hairHand", 350, 0, 1.0f},
                           Hint{"dumHand", 10, 0, 0.2f}, Hint{"hand", 5, 0, 0.2f}}) {
    Node* n = node(hint.name);
    if (!n) continue;
    n->setVisible(false);
    shakeNode(n, hint.dx, hint.dy, hint.seconds);
  }

  mask_ = kit::RubbingTool(node("maskHand"), node("dumy"), nullptr, kMaskHandRest,
                                {.growing = {node("mask")}, .fading = {}, .gauge = node("mask")});
  // The towel is done once the drops' gauge is down to 9 or less, so they need not vanish fully.
  // kCombDoneNow later sets their opacity to 0.
  towel_ = kit::RubbingTool(node("button_4"), node("dumy"), nullptr, kTowelRest,
                                 {.growing = {},
                                  .fading = {node("drops")},
                                  .gauge = node("drops"),
                                  .until = kit::RubEffect::Until::AtMost,
                                  .threshold = 9});
  // hairChoice_ is still 0 here, so this effect is empty; the real one is set when the comb is
  // picked up.
  comb_ = kit::RubbingTool(node("button_5"), node("dumy"), node("dumHand"), kCombRest, combEffect());

  // Runs last, when nodes and tools are ready. Its waits add up to 2.5 s before foamEnabled is
  // set, and until then no stage answers a tap.
  runScript(this, boy_spa::kEntry);
}


void GamePlaySceneBoySpa::levelStep(int step) {
  if (step != boy_spa::touchChoice) return GroomingLevel::levelStep(step);
  // The range test keeps 0, no choice yet, from indexing before the table. A tap on dumy_1 stores
  // 2, which picks kChoices[1], the timeline of dumy_1.
  if (hairChoice_ >= 1 && hairChoice_ <= 3) playOn(timeline(boy_spa::kChoices[hairChoice_ - 1]), "touch");
}

void GamePlaySceneBoySpa::playOn(Timeline* timeline, const std::string& animation) const {
  if (timeline) timeline->play(animation, false);
}

bool GamePlaySceneBoySpa::stageTouchBegan(TouchPoint touch) {
  const Point world = touch.world;
  const ApplyItem apply = [this](int category, const std::string& image, Sprite* from, Sprite* onto) {
    updateTexture(category, image, from, onto);
  };
  using namespace boy_spa;
  for (const levels::TapStage* stage : {&kFoamStage, &kShaveStage, &kMaskJarStage}) tapStage(*stage, world);
  // The dragging flag keeps a tool that is already held from being picked up again. A pick-up
  // returns at once, so the later stages do not see this touch.
  if (flag(maskHandEnabled) && !flag(maskDragging) && boxHolds(mask_.tool(), world)) {
    heldTools().pickUp(mask_, maskDragging, kClick);
    return true;
  }
  tapStage(kShowerStage, world);
  if (flag(towelEnabled) && !flag(towelDragging) && boxHolds(towel_.tool(), world)) {
    heldTools().pickUp(towel_, towelDragging, kClick);
    playOn(sceneTimeline(), "working_4");
    // The towel in use has its own picture; kTowelPutDown restores the button's.
    if (Sprite* towel = node<Sprite>("button_4")) towel->setImage("mainDress/tawal.png");
    return true;
  }
  // Stored as i + 1 so that 0 can mean none and the number matches the hair node: dumy_0 stands
  // for hair_1.
  for (int i = 0; i < 3; ++i)
    if (tapStage(kChoiceStages[i], world)) hairChoice_ = i + 1;
  if (flag(combEnabled) && !flag(combDragging) && boxHolds(comb_.tool(), world)) {
    // Rebuilt at each pick-up, because after a finished combing the player may choose another
    // style and comb again.
    comb_.setEffect(combEffect());
    heldTools().pickUp(comb_, combDragging, kClick);
    playOn(sceneTimeline(), "working_5");
    if (Sprite* comb = node<Sprite>("button_5")) comb->setImage("mainDress/comb.png");
    if (Node* hint = node("dumHand")) hint->setVisible(true);
    return true;
  }
  // Shares hairChoiceEnabled with the three styles: once a style is combed in, the player either
  // picks another or taps the tick to go on.
  tapStage(kHairDoneStage, world);

  // The grid sees the touch first; when it returns false, the tick and the later stages are not
  // tested.
  if (flag(watchPickEnabled) && !gridStageTouch(world, "working_6", kGridTargets, apply)) return false;
  tapStage(kWatchDoneStage, world);
  // All three stages use the same node, yet one tap ties one step: the next flag is set only after
  // a wait of at least 0.33 s.
  for (const levels::TapStage& stage : kTieStages) tapStage(stage, world);

  if (flag(tiePickEnabled) && !gridStageTouch(world, "working_7", kGridTargets, apply)) return false;
  // This stage has an empty script, so endLevel() is what follows the tap.
  if (tapStage(kTiePickedStage, world)) endLevel();
  return true;
}

// With choice 2, hair_2 grows and is the gauge while hair_0, hair_1 and hair_3 fade. Choice 0
// would match hair_0 in the loop, which is why the effect is emptied at the end.
kit::RubEffect GamePlaySceneBoySpa::combEffect() const {
  kit::RubEffect effect;
  for (int i = 0; i < 4; ++i) {
    Node* hair = node("hair_" + std::to_string(i));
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

void GamePlaySceneBoySpa::updateTexture(int category, const std::string& imagePath, Sprite* gridSprite,
                                        Sprite* target) {
  // tick1 is the node whose tap closes both the watch and the tie pick.
  flyStageItem(category, imagePath, gridSprite, target, kItemFlight, "tick1");
}

void GamePlaySceneBoySpa::endLevel() { openLevelUp(kLevel, kPopupDelay); }
