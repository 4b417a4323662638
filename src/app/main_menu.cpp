/*
 * Builds the title screen in stages: setUp loads the files and finds the nodes, the first
 * entered() adds and places them, and enterTransitionFinished starts the repeating animations.
 * Touches go through touchBegan, which moves the pupils and then branches to the store link,
 * startPlay or startTitleReaction. startPlay hands over to toolkit::leaveScene and leaves the
 * clearing up to a callback. Nodes, timelines and emitters may each be null when something failed
 * to load, so a missing part costs only its own effect.
 */
#include "app/main_menu.h"

#include "engine/action.h"
#include "engine/events.h"
#include "engine/link_opener.h"
#include "engine/scene_file.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "promotion/main_ad.h"
#include "toolkit/hit_test.h"
#include "toolkit/leaving.h"
#include "toolkit/messages.h"
#include "toolkit/node_lookup.h"
#include "toolkit/scene_entry.h"
#include "toolkit/scene_exits.h"

using namespace engine;

namespace {

constexpr const char* kSceneFile = "mainMenu.csb";
constexpr const char* kPupilPath = "centerB/bodyB/faceB/lensB/lens";
constexpr float kPupilRange = 2.0f;
constexpr const char* kClick = "sounds/selection.mp3";

SettingsStore& settings() { return SettingsStore::instance(); }

// A timeline file's animation, played only when both exist (a missing file was reported when
// it was loaded).
void play(const Ref<Timeline>& timeline, const char* animation, bool loop = false) {
  if (timeline) timeline->play(animation, loop);
}

// The callback holds its own Ref, so the timeline lives as long as the action does. With a null
// timeline the step does nothing but keeps its place, so the delays around it still hold.
Ref<Action> playing(const Ref<Timeline>& timeline, const char* animation, bool loop = false) {
  return actions::callback([timeline, animation, loop] { play(timeline, animation, loop); });
}

bool hits(const Node* node, Point at) { return node && toolkit::rectHolds(node->boundingBox(), at); }

}  // namespace

Ref<Scene> MainMenu::createScene() { return toolkit::buildScene<MainMenu>(true); }

Node* MainMenu::lookUp(const std::string& name) const { return toolkit::childOrReport(root_.get(), name, kSceneFile); }

bool MainMenu::setUp() {
  if (!Layer::setUp()) return false;
  // The cache is emptied before this screen loads anything, so the call cannot drop what setUp
  // itself has just put there.
  TextureCache::instance().removeAll();
  settings().setBool("bannerAllowed", true);
  toolkit::addSceneTouchListener(this);

  starBurst_ = ParticleEmitter::create("particles/starsExplosion.plist");
  playHearts_ = ParticleEmitter::create("particles/playHeart.plist");

  root_ = SceneFile::load(kSceneFile);
  title_ = lookUp("title");
  play_ = lookUp("playBtn");
  moreFun_ = lookUp("moreFun");
  boy_ = lookUp("boy");
  girl_ = lookUp("girl");
  popCorn_ = lookUp("popCorn");
  ticket_ = lookUp("ticket");
  titleTimeline_ = Timeline::load("text.csb");
  playTimeline_ = Timeline::load("playBtn.csb");
  moreFunTimeline_ = Timeline::load("moreFun.csb");
  boyTimeline_ = Timeline::load("boyMain.csb");
  girlTimeline_ = Timeline::load("girlMain.csb");
  popCornTimeline_ = Timeline::load("popCorn.csb");
  ticketTimeline_ = Timeline::load("tickMatchine.csb");
  // These two timelines are attached at once; the other five wait for entered(), which attaches
  // them after adding root_.
  if (popCornTimeline_ && popCorn_) popCornTimeline_->attachTo(popCorn_);
  if (ticketTimeline_ && ticket_) ticketTimeline_->attachTo(ticket_);
  return true;
}

void MainMenu::entered() {
  loadAd::entered();
  // The base class sees every call, but the layout must run once: a second pass would add root_,
  // the emitters and the panel again.
  if (laidOut_) return;
  laidOut_ = true;
  playbackGroundMusic("sounds/bg.mp3");

  if (starBurst_) {
    starBurst_->setPosition(320, 440);
    add(starBurst_, 6);
    // Added but silent: the burst is started at the end of a title reaction, and the hearts below
    // by startPlay.
    starBurst_->stop();
  }
  if (playHearts_) {
    const Point at = play_ ? play_->position() : Point{};
    // With the play button at (400, 200) the hearts sit at (460, 255).
    playHearts_->setPosition(at.x + 60, at.y + 55);
    add(playHearts_, 6);
    playHearts_->stop();
  }

  if (root_) add(root_, 0);
  // The table points at the Ref members themselves, and the loop skips a pair when either its
  // timeline or its node is missing.
  const std::pair<Ref<Timeline>*, Node*> attachments[] = {
      {&boyTimeline_, boy_}, {&girlTimeline_, girl_}, {&titleTimeline_, title_},
      {&playTimeline_, play_}, {&moreFunTimeline_, moreFun_}};
  for (const auto& [timeline, node] : attachments)
    if (*timeline && node) (*timeline)->attachTo(node);

  addSoundButton(880, 510, this);

  boyPupil_ = toolkit::pathOrReport(boy_, kPupilPath, "boyMain.csb");
  girlPupil_ = toolkit::pathOrReport(girl_, kPupilPath, "girlMain.csb");
  // The rest positions have to be read before the first touch moves a pupil. movePupils works from
  // them and touchEnded returns to them, so reading them later would make a displaced position the
  // new rest.
  if (boyPupil_) boyRest_ = boyPupil_->position();
  if (girlPupil_) girlRest_ = girlPupil_->position();

  toolkit::addBannerCover(this);

  settings().setBool("bannerAllowed", true);
  Ref<mainAd> panel = mainAd::createmainAd(nullptr, this);
  settings().setBool("isAdShowing", false);
  settings().setBool("isOnMain", true);
  toolkit::sendMessage("hideAd");
  setScaleY(1.0f);
  if (panel) add(panel, 30);
}

void MainMenu::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  playEffect("sounds/welcome.mp3", false);
  play(moreFunTimeline_, "moreAni", true);
  play(playTimeline_, "playAni", true);

  // "income" starts 0.5 s after the transition and the looping "constant" 2.5 s after it (0.5 +
  // 2.0).
  run(actions::sequence({actions::delay(0.5), playing(titleTimeline_, "income"), actions::delay(2.0),
                         playing(titleTimeline_, "constant", true)}));
  runCharacterCycles();
}

// The boy's cycle lasts 9.67 s and the girl's 9.16 s, so the two drift against each other.
void MainMenu::runCharacterCycles() {
  // Callbacks take no time of their own, so a cycle is as long as its delays: 2.0 + 2.0 + 2.0 +
  // 0.17 + 3.5 = 9.67 s. A changed delay shifts every later step and the length of the cycle.
  run(actions::forever(actions::sequence(
      {playing(boyTimeline_, "breathing"), actions::delay(2.0), playing(boyTimeline_, "relex"), actions::delay(2.0),
       playing(boyTimeline_, "breathing"), playing(ticketTimeline_, "tick"), actions::delay(2.0),
       playing(boyTimeline_, "breathing"), actions::delay(0.17), playing(boyTimeline_, "ticket"),
       actions::delay(3.5)})));
  // 2.0 + 2.0 + 1.0 + 4.16 = 9.16 s, which is 0.51 s shorter than the boy's cycle; after two
  // rounds the girl is 1.02 s ahead.
  run(actions::forever(actions::sequence(
      {playing(girlTimeline_, "breathing"), playing(popCornTimeline_, "popCorn"), actions::delay(2.0),
       playing(girlTimeline_, "breathing"), actions::delay(2.0), playing(girlTimeline_, "breathing"),
       actions::delay(1.0), playing(girlTimeline_, "popCorns"), actions::delay(4.16)})));
}

void MainMenu::movePupils(Point target) {
  // The rest position is passed, not the current one, so each call starts from the same reference
  // however often the finger moves.
  if (boyPupil_) iMover(kPupilRange, boyPupil_, boyRest_, target);
  if (girlPupil_) iMover(kPupilRange, girlPupil_, girlRest_, target);
}

bool MainMenu::touchBegan(const Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  const Point at = toNode(touch.location);
  movePupils(at);

  if (hits(moreFun_, at)) {
    stopAllEffect();
    playEffect(kClick, false);
    openLink(kStoreLink);
  }
  if (hits(play_, at)) {
    startPlay();
    return false;
  }
  // The hit test also proves title_ non-null, which startTitleReaction relies on when it runs an
  // action on it. While a reaction is playing, a tap here still moves the eyes but starts no
  // second one.
  if (hits(title_, at) && titleTapAllowed_) startTitleReaction();
  return true;
}

void MainMenu::startPlay() {
  leaving_ = true;
  // Nothing on this screen answers touches or keys any more; it plays on for a second.
  toolkit::Leaving how;
  how.sounds = {kClick};
  how.delay = 1.0;
  how.closeGate = true;
  // Clearing up waits for the fade: stopping the actions right away would freeze the characters
  // during the second in which the screen plays on.
  how.atFade = [this] {
    loadBannerAd(this);
    settings().setBool("isOnMain", false);
    toolkit::sendMessage("showAd");
    stopActionsOfTree();
    unscheduleAll();
  };
  toolkit::leaveScene(*this, toolkit::sceneExits().home, how);
  if (playHearts_) playHearts_->start();
}

void MainMenu::startTitleReaction() {
  // Only the last callback of the sequence below sets this back to true, about 0.5 s later. If the
  // title's actions are stopped before that, the title takes no more taps.
  titleTapAllowed_ = false;
  if (starBurst_) starBurst_->stop();
  playEffect("sounds/title.mp3", false);
  title_->run(actions::sequence({playing(titleTimeline_, "touch"), actions::delay(0.5),
                                 playing(titleTimeline_, "constant", true), actions::callback([this] {
                                   titleTapAllowed_ = true;
                                   if (starBurst_) starBurst_->start();
                                 })}));
}

void MainMenu::touchMoved(const Touch& touch) { movePupils(toNode(touch.location)); }

void MainMenu::touchEnded(const Touch&) {
  // The pupils are set straight back to rest, without an animation. A cancelled touch takes the
  // same path, so the eyes do not stay turned.
  if (boyPupil_) boyPupil_->setPosition(boyRest_);
  if (girlPupil_) girlPupil_->setPosition(girlRest_);
  play(titleTimeline_, "touch");
}

void MainMenu::touchCancelled(const Touch& touch) { touchEnded(touch); }
