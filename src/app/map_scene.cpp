/*
 * Builds the level map and plays its show, which is kept as a table of steps rather than as code.
 * setUp loads the scene file, the timelines and the corner buttons; once the entering transition
 * has finished, runShow turns the table into one action sequence. One of its steps calls
 * armButtons, so the level buttons get their listeners only after the opening zoom's wait. A level
 * button or the home item then ends in toolkit::leaveScene, and leaving_ lets only the first
 * accepted level through.
 */
#include "app/map_scene.h"

#include "engine/action.h"
#include "engine/button.h"
#include "engine/events.h"
#include "engine/scene_file.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "promotion/exit_menu.h"
#include "toolkit/leaving.h"
#include "toolkit/node_lookup.h"
#include "toolkit/scene_entry.h"
#include "toolkit/scene_exits.h"

using namespace engine;

namespace {

constexpr const char* kSceneFile = "selection.csb";
constexpr const char* kClick = "sounds/selection.mp3";
constexpr unsigned kLevels = 10;
constexpr float kCornerButtonScale = 60.0f / 70.0f;  // home and sound in the top left corner

}  // namespace

// The start of a step is the sum of the waits before it. "zoom_out" starts at 0 s; the buttons are
// armed and both bird loops and "level_1" start at 3 s; "car1" follows at 4 s and "level_2" at
// 6.6666 s. A map step's wait must be long enough for its animation, because the next map step
// cuts it off, while a zero wait lets the next step start together with it.
const std::vector<GamePlaySceneSelection::ShowStep>& GamePlaySceneSelection::show() {
  using T = ShowTrack;
  // Each map step replaces whatever the map timeline was playing; the birds, the second birds
  // and the ships have timelines of their own and play on.
  static const std::vector<ShowStep> steps = {
      {T::Map, "zoom_out", false, 3},
      {T::ArmButtons, "", false, 0},
      {T::Birds, "bird", true, 0},
      {T::SecondBirds, "bird1", true, 0},
      {T::Map, "level_1", false, 1},
      {T::Map, "car1", false, 2.6666},
      {T::Map, "level_2", false, 1},
      {T::Map, "fish1", false, 1.2},
      {T::Map, "level_3", false, 1},
      {T::Ships, "ship1", false, 3.8333},
      {T::Map, "level_4", false, 1},
      {T::Map, "car2", false, 2.3333},
      {T::Map, "level_5", false, 1},
      {T::Map, "fish2", false, 1.3666},
      {T::Map, "level_6", false, 1},
      {T::Map, "car1", false, 2.6666},
      {T::Map, "fish1", false, 1.2},
      {T::Map, "level_7", false, 1},
      {T::Ships, "ship2", false, 4},
      {T::Map, "level_8", false, 1},
      {T::Map, "car2", false, 2.3333},
      {T::Map, "fish2", false, 1.3666},
      {T::Map, "level_9", false, 1},
      {T::Map, "car1", false, 2.6666},
      {T::Map, "fish1", false, 1.2},
      {T::Map, "level_10", false, 1},
      {T::Map, "car2", false, 2.3333},
      {T::Map, "fish2", false, 1.3666},
      {T::Map, "level_1", false, 1},
      {T::Map, "car1", false, 2.6666},
      {T::Map, "fish1", false, 1.2},
      {T::Map, "car2", false, 2.3333},
      {T::Map, "fish2", false, 1.3666},
      {T::Map, "level_2", false, 1},
      {T::Ships, "ship3", false, 10.8333},
      {T::Ships, "beach", true, 0},
  };
  // The table is built on the first call and lives until the program ends, so callers may keep the
  // reference.
  return steps;
}

Ref<Scene> GamePlaySceneSelection::createScene() { return toolkit::buildScene<GamePlaySceneSelection>(false); }

bool GamePlaySceneSelection::setUp() {
  if (!Layer::setUp()) return false;
  TextureCache::instance().removeAll();
  // The buttons take their touches themselves; the scene's own listener acts on nothing.
  toolkit::addSceneTouchListener(this);

  Ref<ImageMenuItem> home =
      ImageMenuItem::create("home.png", "home.png", [this](Object* sender) { eventHandler(sender); });
  Ref<Menu> menu = Menu::create();
  if (menu) {
    if (home) {
      home->setName("home");
      home->setPosition(40, 50);
      // The sound button sits 70 points away at (110, 50): both are drawn 60 points wide (the
      // pictures are 70), a small finger's size with 10 points between them.
      home->setScale(kCornerButtonScale);
      menu->add(home);
    }
    menu->setPosition(0, 0);
    add(menu, 4);
  }
  // Both members are weak: the layer keeps the menu, and the menu keeps the home item. If no menu
  // could be made, the home item goes when setUp returns and home_ reads as null.
  menu_ = menu.get();
  home_ = home.get();

  addSoundButton(110, 50, this);
  // The sound item may be null, so it is tested again after addSoundButton.
  if (soundItem()) soundItem()->setScale(kCornerButtonScale);
  playbackGroundMusic("sounds/bg.mp3");

  root_ = SceneFile::load(kSceneFile);
  mapTimeline_ = Timeline::load(kSceneFile);
  if (root_) {
    if (mapTimeline_) mapTimeline_->attachTo(root_.get());
    add(root_, 0);
  }
  const struct {
    Ref<Timeline>* timeline;
    const char* node;
    const char* file;
  } small[] = {{&birdTimeline_, "bird", "bird.csb"},
               {&secondBirdTimeline_, "bird1", "bird2.csb"},
               {&shipTimeline_, "ships", "ships.csb"}};
  // Each row points at a timeline member, which the loop fills directly. The timeline is loaded
  // even if its node is missing; it is then simply not attached.
  for (const auto& one : small) {
    Node* node = toolkit::childOrReport(root_.get(), one.node, kSceneFile);
    *one.timeline = Timeline::load(one.file);
    if (node && *one.timeline) (*one.timeline)->attachTo(node);
  }

  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 100);

  Ref<Sprite> hand = Sprite::create("hand-XS.png");
  if (hand) {
    hand->setName("hand");
    hand->setPosition(850, 139);
    add(hand, 7);
    shakeNodeEase(hand.get(), 0, -15, 0.5f);
    // Hidden until the action below shows it. On later visits in the same launch nothing does, so
    // it stays hidden.
    hand->setVisible(false);
    hand_ = hand.get();
  }
  // Once per launch: the launch writes "status" false.
  auto& settings = SettingsStore::instance();
  if (!settings.getBool("status", false)) {
    // Written at once and not when the hand appears, so leaving the map within the first second
    // still uses up this launch's showing.
    settings.setBool("status", true);
    run(actions::sequence({actions::delay(1.0), actions::callback([this] {
                             // The weak reference is read when the delay has passed, so a hand
                             // that has gone by then is skipped.
                             if (Sprite* shown = hand_.get()) shown->setVisible(true);
                           })}));
  }
  return true;
}

void GamePlaySceneSelection::enterTransitionFinished() {
  loadAd::enterTransitionFinished();
  runShow();
}

void GamePlaySceneSelection::runShow() {
  // Each table row becomes a callback, followed by a delay if its wait is above zero: the "car1"
  // row gives two actions, the ArmButtons row one.
  std::vector<Ref<Action>> steps;
  for (const ShowStep& step : show()) {
    Ref<Timeline> timeline;
    switch (step.track) {
      case ShowTrack::Map: timeline = mapTimeline_; break;
      case ShowTrack::Birds: timeline = birdTimeline_; break;
      case ShowTrack::SecondBirds: timeline = secondBirdTimeline_; break;
      case ShowTrack::Ships: timeline = shipTimeline_; break;
      case ShowTrack::ArmButtons: break;
    }
    if (step.track == ShowTrack::ArmButtons) {
      steps.push_back(actions::callback([this] { armButtons(); }));
    } else {
      const std::string animation = step.animation;
      const bool loop = step.loop;
      // The callback takes copies of the timeline, name and loop flag, since it runs long after
      // this loop has ended. A missing timeline skips its animation but not its delay, so the rest
      // of the show stays in time.
      steps.push_back(actions::callback([timeline, animation, loop] {
        if (timeline) timeline->play(animation, loop);
      }));
    }
    if (step.wait > 0) steps.push_back(actions::delay(step.wait));
  }
  // On the root, so that home (which stops the layer's actions) leaves the show running until
  // the scene goes.
  Node* stage = root_ ? root_.get() : static_cast<Node*>(this);
  stage->run(actions::sequence(std::move(steps)));
}

void GamePlaySceneSelection::armButtons() {
  armed_ = true;
  Node* water = toolkit::childOrReport(root_.get(), "water", kSceneFile);
  for (unsigned level = 1; level <= kLevels; ++level) {
    const std::string name = "Button_" + std::to_string(level);
    auto* button = toolkit::childOrReport<Button>(water, name, kSceneFile);
    // A missing button costs only its own level; the others are still armed.
    if (!button) continue;
    // level is captured by value, so "Button_4" reports 4. The kind of touch event is ignored:
    // whichever arrives first chooses the level, and leaving_ turns away those that follow.
    button->addTouchEventListener([this, level](Button*, ButtonTouch) { levelTouched(level); });
  }
}

void GamePlaySceneSelection::levelTouched(unsigned level) {
  chosenLevel_ = static_cast<int>(level) - 1;
  if (leaving_ || !isSceneTouchEnable()) return;
  leaving_ = true;
  // The home item is in this menu, so disabling it keeps home from starting a second departure
  // during the 0.2 s wait.
  if (Menu* menu = menu_.get()) menu->setEnabled(false);
  // The accepted level is kept here: nothing touched later may change where the map goes.
  toolkit::Leaving how;
  how.sounds = {kClick, "sounds/ex_0.mp3"};
  how.delay = 0.2;
  toolkit::leaveScene(*this, toolkit::sceneExits().levelFactory(level), how);
}

void GamePlaySceneSelection::eventHandler(Object* sender) {
  ImageMenuItem* home = home_.get();
  // The sender is compared by address, so a call from another object, or one after the home item
  // has gone, does nothing.
  if (!home || sender != home) return;
  // Disabled first, so that a second tap cannot start the departure again.
  home->setEnabled(false);
  toolkit::Leaving how;
  how.sounds = {kClick};
  toolkit::leaveScene(*this, toolkit::sceneExits().mainMenu, how);
}
