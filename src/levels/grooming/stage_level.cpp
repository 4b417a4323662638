/*
 * Sets up and enters a level driven by a stage table, then answers its touches. setUpStageLevel
 * makes the controls, particles, frame and tree; enterStageLevel puts them on the layer, so it has
 * to come second. During play a grid touch passes through gridStageTouch to the level's `apply`,
 * and flyStageItem carries an item to its target and finishes the work on landing. Moves and
 * releases go to the finger sparkle and to heldTools_.
 */
#include "levels/grooming/stage_level.h"

#include <tuple>

#include "engine/action.h"
#include "engine/texture.h"
#include "promotion/exit_menu.h"
#include "toolkit/scene_entry.h"

using namespace engine;

namespace grooming {

bool StageLevel::setUpStageLevel(StageSetUp setUp) {
  if (!loadAd::setUp()) return false;
  TextureCache::instance().removeAll();
  std::vector<std::string> folders;
  // An itemFolder of "hairStyle/" gives "hairStyle/item_0/" and "hairStyle/item_1/"; the index is
  // the category number.
  for (int c = 0; c < 2; ++c) folders.push_back(setUp.itemFolder + std::string("item_") + std::to_string(c) + "/");
  setGridLayout({.categoryCount = 2,
                 .pageCount = 2,
                 .itemsPerPage = 3,
                 .slots = std::move(setUp.slots),
                 .folders = std::move(folders)});
  addEdgeBox();
  toolkit::addQuietListeners(this);
  toolkit::addSceneTouchListener(this);
  makeControls();
  addSoundButton(setUp.soundButton.x, setUp.soundButton.y, this);
  playbackGroundMusic("sounds/bg.mp3");
  makeParticles();
  makeFrame();
  reaction_ = setUp.reaction;
  // The grid's panel, arrows and category buttons are nodes of the tree, so they can be looked up
  // only once it has loaded.
  if (loadTree(setUp.timelines)) setUpStageGrid();
  return true;
}

void StageLevel::makeParticles() {
  Ref<ParticleEmitter> explosion = ParticleEmitter::create("particles/explosion.plist");
  tinyExp_ = ParticleEmitter::create("particles/tinyExp.plist");
  textSpark_ = ParticleEmitter::create("particles/textSpark.plist");
  textSpark2_ = ParticleEmitter::create("particles/textSpark.plist");
  keepEffects(std::move(explosion), ParticleEmitter::create("particles/littleExp.plist"));
}

void StageLevel::setUpStageGrid() {
  Node* root = tree();
  Node* panel = find(root, "grid");
  setGridPanel(panel, find(root, "grid/up"), find(root, "grid/down"));
  setCategoryButtons({find(root, "btn_0"), find(root, "btn_1")});
  if (!panel) return;
  panel->setVisible(false);
  panel->setZOrder(2);
}

bool StageLevel::enterStageLevel(Point photoAt) {
  place(home(), {60, 550}, 1);
  if (next()) next()->setScale(1.0f);
  place(next(), {140, 550}, 1);
  if (capture()) capture()->setVisible(false);
  place(capture(), photoAt, 2);
  allowPhotos();
  loadInterAd(this, nullptr);
  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, 100);
  placeParticles();
  placeFrame();

  // Nothing above needs the tree, so a level whose scene file failed to load can still show home
  // and next.
  Node* root = tree();
  if (!root) return false;
  root->setAnchor({0.5f, 0.5f});
  place(root, {480, 320}, 0);
  if (Timeline* timeline = sceneTimeline()) timeline->goToFrameAndPause(0);
  buildThumbnails();
  setUpPhoto(fingerSparkle());
  return true;
}

void StageLevel::placeParticles() {
  for (auto [particle, at, z] : {std::tuple{explosion(), Point{480, 320}, 5},
                                 std::tuple{tinyExp_.get(), Point{480, 320}, 6},
                                 std::tuple{textSpark_.get(), Point{321, 388}, 6},
                                 std::tuple{fingerSparkle(), Point{480, 320}, 6}}) {
    if (!particle) continue;
    particle->setPosition(at);
    add(retained(particle), z);
    // Stopped once added: the emitters wait for a reset, as fingerDown gives the sparkle and a
    // landing gives the burst.
    particle->stop();
  }
  if (textSpark2_) textSpark2_->setPosition(-20, -20);
}

bool StageLevel::touchControls(TouchPoint touch) {
  if (leavesByControls(touch.world)) return true;
  if (photoAllowed() && toolkit::boxHolds(capture(), touch.world)) startPhoto();
  return false;
}

void StageLevel::characterReacts(const char* sound) {
  Timeline* timeline = this->timeline(reaction_.timeline);
  if (timeline) timeline->play(reaction_.animation, false);
  // The sound does not depend on the timeline: with none registered the character stays still but
  // is heard.
  if (*sound) playEffect(sound);
  Node* character = timeline ? timeline->attachedNode() : nullptr;
  if (!character) return;
  // The callback fires after this method has returned, so it holds its own reference to the
  // timeline. With restAfter at 2, the animation starts at once and the rest loop replaces it 2
  // seconds later.
  Ref<Timeline> held(timeline);
  auto rest = actions::callback([held, rest = reaction_.rest] { held->play(rest, true); });
  character->run(actions::sequence({actions::delay(reaction_.restAfter), rest}));
}

void StageLevel::flyStageItem(int category, const std::string& imagePath, Sprite* gridSprite, Sprite* target,
                              const kit::Flight& flight, const char* tick, std::function<void()> extra) {
  // `imagePath` is copied for the landing, but `tick` is captured as a bare pointer, so its text
  // must live until the flight ends, as a string literal does.
  kit::flyItem(this, imagePath, gridSprite, target, flight,
               [this, category, imagePath, tick, extra = std::move(extra), landing = WeakRef<Sprite>(target)] {
                 kit::playLandingSounds(*this);
                 if (ParticleEmitter* burst = explosion()) burst->reset();
                 if (Sprite* sprite = landing.get()) {
                   sprite->setImage(imagePath);
                   sprite->setVisible(true);
                 }
                 if (extra) extra();
                 if (Node* button = grid().categoryButton(category)) button->setVisible(false);
                 if (Node* shown = node(tick)) shown->setVisible(true);
               });
}

bool StageLevel::gridStageTouch(Point touch, const char* working, const char* const (&targets)[2],
                                const ApplyItem& apply) {
  // Plays on each touch that reaches this call, before it is known whether the grid was hit.
  if (Timeline* timeline = sceneTimeline()) timeline->play(working, false);
  return gridTouch(touch, [this, &apply, first = targets[0], second = targets[1]](int category, int item,
                                                                                  Sprite* thumbnail) {
    // With targets {"flower", "nailL"}, an item of category 0 goes to "flower" and one of category
    // 1 to "nailL".
    auto* target = node<Sprite>(category == 0 ? first : second);
    apply(category, grid().itemImage(category, item), thumbnail, target);
  });
}

void StageLevel::stageReward() { kit::playStageReward(*this, explosion()); }

void StageLevel::stageTouchMoved(TouchPoint touch) {
  if (ParticleEmitter* sparkle = fingerSparkle()) sparkle->setPosition(touch.at);
  heldTools_.rub(touch.world);
}

void StageLevel::stageTouchEnded(TouchPoint) {
  if (tinyExp_) tinyExp_->stop();
  if (ParticleEmitter* sparkle = fingerSparkle()) sparkle->stop();
  heldTools_.letGo();
}

}  // namespace grooming
