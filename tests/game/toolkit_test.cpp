// The scene toolkit: the touch gate, node effects and the sound manager with its button.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/menu.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "harness/game_driver.h"
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

namespace {

using engine::Point;

// A scene of our own that carries a sound button, so the tests need no level.
class SoundScene : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<SoundScene>(false); }
  // Calls Layer::setUp by name and gives up if it fails, before anything is added to the layer.
  // The sound button sits at (100, 100), the point that the fixture's press() taps, so the two
  // must move together.
  bool setUp() override {
    if (!Layer::setUp()) return false;
    addSoundButton(100, 100, this);
    playbackGroundMusic("sounds/bg.mp3");
    return true;
  }
};

// Quadrant 1 is where both x and y are greater than the centre's, and the count goes on through
// smaller x, both smaller, then smaller y. A point that shares either coordinate with the centre,
// or is the centre, gives 0.
TEST(Quadrant, AroundAPoint) {
  const Point a{100, 100};
  struct Case {
    Point b;
    int quadrant;
  } cases[] = {{{150, 150}, 1}, {{50, 150}, 2}, {{50, 50}, 3}, {{150, 50}, 4},
               {{100, 100}, 0}, {{100, 150}, 0}, {{150, 100}, 0}};
  for (const Case& c : cases) EXPECT_EQ(Animations::getQuardent(a, c.b), c.quadrant) << c.b.x << "," << c.b.y;
}

TEST(Pupil, MovesTowardsTheFingerFromItsRest) {
  auto eye = engine::Node::create();
  eye->setPosition(200, 100);
  const Point rest{200, 100};
  // p is the pupil's own position taken in its own space, (400, 200) for a node at the root.
  Animations::iMover(2.0f, eye.get(), rest, {500, 300});
  // rest + range * (target - p) / (design size - p)
  EXPECT_FLOAT_EQ(eye->position().x, 200 + 2.0f * 100 / 560);
  // Worked through, y is 100 + 2 * (300 - 200) / (640 - 200), about 100.45, and x is 200 + 2 *
  // (500 - 400) / (960 - 400), about 200.36.
  EXPECT_FLOAT_EQ(eye->position().y, 100 + 2.0f * 100 / 440);
}

TEST(Pupil, OnTheSameLineGoesToItsWorldPoint) {
  auto parent = engine::Node::create();
  parent->setPosition(10, 20);
  auto eye = engine::Node::create();
  eye->setPosition(200, 100);
  parent->add(eye);
  // The pupil's own position taken in its own space: (200, 100) + its world offset.
  const Point world = eye->toWorld(eye->position());
  // World is (10 + 200 + 200, 20 + 100 + 100) = (410, 220). The first target shares its x and the
  // second its y, and either match alone sends the eye to that point instead of through the range
  // formula.
  for (Point target : {Point{world.x, 500}, Point{700, world.y}}) {
    // The call before moved the eye, and its reference point depends on where the eye stands.
    // Without this reset the second target would no longer be on the same line.
    eye->setPosition(200, 100);
    Animations::iMover(2.0f, eye.get(), {200, 100}, target);
    EXPECT_EQ(eye->position(), world);
  }
}

TEST(Pupil, StopsTheNodesActions) {
  harness::GameDriver driver(host::HostOptions{}, false);
  engine::SceneController::instance().runFirstScene(engine::Scene::create());
  auto eye = engine::Node::create();
  driver.scene()->add(eye);
  Animations::shakeNode(eye.get(), 5, 0, 0.5f);
  // Makes sure the shake is really running, or the count of 0 below would prove nothing.
  ASSERT_EQ(eye->runningActionCount(), 1u);
  Animations::iMover(2.0f, eye.get(), {0, 0}, {10, 10});
  EXPECT_EQ(eye->runningActionCount(), 0u);
}

TEST(ChildRect, MapsOnlyTheOriginThroughTheParent) {
  auto character = engine::Node::create();
  character->setPosition(300, 200);
  character->setScale(2);
  auto hand = engine::Node::create();
  hand->setContentSize({40, 30});
  hand->setPosition(10, 20);
  character->add(hand);
  // The hand's position goes through the parent's scale and offset: 300 + 2 * 10 = 320 and 200 + 2
  // * 20 = 240. The size stays 40 x 30 although the hand is drawn at twice that.
  const engine::Rect r = Animations::getChildRect(character.get(), hand.get());
  EXPECT_EQ(r.origin, (Point{320, 240}));
  EXPECT_EQ(r.size, (engine::Size{40, 30}));
}

TEST(TouchGate, EveryNewSceneObjectOpensIt) {
  harness::GameDriver driver(host::HostOptions{}, false);
  // The gate is static state shared by all scenes. Building a scene is enough to open it; the new
  // one is never run here.
  Animations::disableSceneTouch();
  EXPECT_FALSE(Animations::isSceneTouchEnable());
  auto scene = SoundScene::createScene();
  EXPECT_TRUE(Animations::isSceneTouchEnable());
}

class SoundButton : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = std::make_unique<harness::GameDriver>(host::HostOptions{}, false);
    auto& settings = engine::SettingsStore::instance();
    // Both settings are stored before the scene is built, because its setUp already adds the
    // button and asks for the music.
    settings.setBool("soundState", true);
    settings.setBool("effectState", true);
    engine::SceneController::instance().setFrameInterval(1.0 / 30);
    engine::Files::instance().addSearchPath("misc");
    engine::Files::instance().addSearchPath("sounds");
    engine::SceneController::instance().runFirstScene(SoundScene::createScene());
  }
  // Looks up the current layer on each call, so it follows enterScene to the new scene; it gives
  // null if the layer is of another class.
  SoundScene* scene() { return dynamic_cast<SoundScene*>(driver_->layer()); }
  void press() { driver_->tapAt({100, 100}); }
  std::unique_ptr<harness::GameDriver> driver_;
};

TEST_F(SoundButton, MutingHoldsIntoTheNextSceneWhichStartsNoMusic) {
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(scene()->soundItem()->normalImage()->imageName(), "soundOn.png");
  press();
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("soundState", true));
  // Muting shows as a background volume of 0, and the setting is stored as well, which is how the
  // next scene learns of it.
  EXPECT_EQ(engine::Audio::instance().backgroundMusicVolume(), 0.0f);
  EXPECT_EQ(scene()->soundItem()->normalImage()->imageName(), "soundOff.png");

  // Marked before the change of scene, so the music that the first scene started in SetUp is not
  // counted.
  const std::size_t mark = driver_->mark();
  ASSERT_TRUE(driver_->enterScene(SoundScene::createScene()));
  EXPECT_TRUE(driver_->eventsSince(mark, "music").empty());
  EXPECT_EQ(scene()->soundItem()->normalImage()->imageName(), "soundOff.png");

  // On again: the volume is back, but no scene has started the music since.
  press();
  EXPECT_EQ(engine::Audio::instance().backgroundMusicVolume(), 1.0f);
  EXPECT_TRUE(driver_->eventsSince(mark, "music").empty());
}

TEST_F(SoundButton, IgnoredWhileTheTouchGateIsClosed) {
  // Has to come after SetUp has built the scene, since a new scene would open the gate again.
  Animations::disableSceneTouch();
  press();
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("soundState", false));
  EXPECT_EQ(scene()->soundItem()->normalImage()->imageName(), "soundOn.png");
}

TEST_F(SoundButton, HiddenButtonDoesNotAnswer) {
  scene()->hideSoundBtn();
  press();
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("soundState", false));
  // The same tap works once the button is back, which shows that hiding it was what stopped the
  // first one.
  scene()->showSoundBtn();
  press();
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("soundState", true));
}

TEST(Effects, OffMeansNothingPlaysAndIdZero) {
  harness::GameDriver driver(host::HostOptions{}, false);
  engine::SettingsStore::instance().setBool("effectState", false);
  SoundScene quiet;
  const std::size_t mark = driver.mark();
  EXPECT_EQ(quiet.playEffect("sounds/selection.mp3", false), 0u);
  EXPECT_TRUE(driver.eventsSince(mark, "effect").empty());
  engine::SettingsStore::instance().setBool("effectState", true);
  // A second object is made after the setting changes, so the check holds whether the setting is
  // read at construction or at each play.
  SoundScene loud;
  EXPECT_NE(loud.playEffect("sounds/selection.mp3", false), 0u);
}

}  // namespace
