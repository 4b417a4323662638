/*
 * Builds the cinema counter's scene and feeds touches to the stage tables. setUp() loads the tree,
 * registers its nodes by key and attaches a timeline to each moving part; entered() then places
 * everything, hides what scripts reveal later and starts the entry script. From there a touch goes
 * through the tap stages and then to the notes, and the flags decide which of them responds.
 * Scripts refer to nodes and timelines by key, so a key registered here has to match the one used
 * in the tables.
 */
#include "levels/07_juice/juice.h"

#include <cstdlib>

#include "engine/sprite.h"
#include "levels/07_juice/juice_stages.h"
#include "promotion/exit_menu.h"

using namespace engine;
using namespace juice;

GamePlaySceneJuice::GamePlaySceneJuice() : notes_(*this, kNoteSet) {
  // There are 21 flags at present, noteDragging3 being number 20. Adding more than the layer can
  // store stops the build here.
  static_assert(flagCount <= kMaxFlags);
  // stageTouchBegan() just picks a note up; registering notes_ here leaves the rest of the drag to
  // the base class.
  carry({&notes_});
}

// Returns false only when the base set-up fails. A home or next picture that did not load does not
// end the set-up, and entered() tests both again.
bool GamePlaySceneJuice::setUp() {
  if (!setUpErrandLevel()) return false;
  // The stage flags start cleared with the layer.

  home_ = Sprite::create("home.png");
  next_ = Sprite::create("next_btn.png");
  if (home_) home_->setName("home");
  if (next_) next_->setName("next");
  keep("home", home_.get());
  keep("next", next_.get());
  setControls(home_.get(), next_.get(), 8);
  addSoundButton(800, 550, this);
  playbackGroundMusic("sounds/bg.mp3");

  makeEffects("particles/explosion.plist", "particles/littleExp.plist");

  loadRoot("juiceDrink.csb");
  loadTimeline(kScene, "juiceDrink.csb", root());
  // Has to come after loadRoot() and before the loadTimeline() calls, which fetch their nodes
  // through the keys registered here.
  lookUp({"girlJuice", "girlMain", "boy", "sita", "juiceMac", "tickMac", "code", "moneyMac", "macNew", "salt", "dhakan",
          "glass1", "glass2", "popCorn"});
  // Both bounds count: 0 to 3 registers dumy_0 up to dumy_3, the last of which starts the popcorn
  // machine.
  lookUpNumbered("dumy_", 0, 3);
  lookUpNumbered("hand_", 0, 3);
  lookUpNumbered("tick_", 1, 2);
  lookUpNumbered("rupee_", 0, 2);
  lookUpNumbered("corn_", 0, 2);
  lookUp({"ticket"}, "tickMac");
  lookUpAs(kCodeKey1, "dumy_0", "code");
  lookUpAs(kCodeKey2, "dumy_1", "code");
  lookUpAs(kCodeHand1, "hand_0", "code");
  lookUpAs(kCodeHand2, "hand_1", "code");
  lookUpAs(kHeldTray, std::string(kGirlHand) + "tray", "girlJuice");
  lookUpAs(kHeldPopcorn, std::string(kGirlHand) + "popCorn", "girlJuice");

  loadTimeline("girlJuice", "girlJuice.csb", node("girlJuice"));
  loadTimeline("girlMain", "girlMain.csb", node("girlMain"));
  loadTimeline("boy", "boyMain.csb", node("boy"));
  loadTimeline(kCob, "sita.csb", node("sita"));
  loadTimeline(kJuice, "jucieMac.csb", node("juiceMac"));
  loadTimeline(kTicket, "tickMatchine.csb", node("tickMac"));
  loadTimeline(kCode, "code.csb", node("code"));
  loadTimeline(kMoney, "moneyMac.csb", node("moneyMac"));
  loadTimeline("macNew", "popCorn.csb", node("macNew"));
  placeTimelines();

  // Two figures stand for the girl. This one waits hidden until kGlass1Then swaps it for
  // "girlMain", and its loop is already running by then.
  if (Node* girl = node("girlJuice")) girl->setVisible(false);
  for (const char* looping : {"girlJuice", "girlMain", "boy"})
    if (Timeline* t = timeline(looping)) t->play("both", true);
  if (Timeline* machine = timeline("macNew")) machine->play("popCorn", true);
  // Runs unseen until kPopcornThen shows it for 3.83 s.
  if (Node* machine = node("macNew")) machine->setVisible(false);
  return true;
}

void GamePlaySceneJuice::entered() {
  ErrandLevel::entered();
  if (home_) {
    home_->setPosition(720, 550);
    add(home_, 1);
  }
  if (next_) {
    next_->setPosition(880, 550);
    next_->setScale(1);
    add(next_, 1);
  }
  loadInterAd(this, nullptr);
  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 100);
  placeEffects(5, 6);

  if (Node* tree = root()) {
    tree->setPosition(480, 320);
    tree->setAnchor({0.5f, 0.5f});
    add(retained(tree), 0);
  }
  if (Timeline* scene = timeline(kScene)) scene->goToFrameAndPause(0);

  // Each is revealed by a script: the corn pieces by the three cob taps, the tray and the popcorn
  // when the box is handed over.
  for (const char* hidden : {"corn_0", "corn_1", "corn_2", kHeldTray, kHeldPopcorn})
    if (Node* n = node(hidden)) n->setVisible(false);
  // The bobbing starts now, while the hands are hidden, so the scripts need no more than show()
  // and hide().
  for (const HandBob& bob : kHandBobs) {
    Node* hand = node(bob.hand);
    if (!hand) continue;
    hand->setVisible(false);
    shakeNode(hand, bob.dx, bob.dy, bob.seconds);
  }
  runScript(this, kEntryScript);
}

// One touch cannot run through two stages in a row, even where they share a node like "dumy_2":
// each later script in kStages waits at least a second before it raises the next flag.
bool GamePlaySceneJuice::stageTouchBegan(TouchPoint touch) {
  // Every live target is tested, in this order; one that fires does not stop the others.
  for (const TapStage& stage : kStages) tapStage(stage, touch.at);
  notes_.pickUp(touch.at);
  return true;
}

// The praise and success voices are drawn anew each time they play.
void GamePlaySceneJuice::levelStep(int step) {
  switch (step) {
    case praiseVoice:
      // The remainder is 0 to 5, so dec_0.mp3 to dec_5.mp3 are needed; a draw of 13 plays
      // dec_1.mp3. The success voices work alike with 0 to 2.
      playEffect("sounds/dec_" + std::to_string(lrand48() % 6) + ".mp3", false);
      return;
    case successVoice:
      playEffect("sounds/success_" + std::to_string(lrand48() % 3) + ".mp3", false);
      return;
    default:
      ErrandLevel::levelStep(step);
  }
}
