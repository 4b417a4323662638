// toolkit::leaveScene on a bare scene: what goes at once, what plays on through a wait, and what
// a scene that cannot be made, or no scene to go to, leaves behind.
#include "toolkit/leaving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "harness/game_driver.h"

namespace {

// Hears every touch and ticks every 0.1 s while its actions run.
class Ticking : public loadAd {
 public:
  bool setUp() override {
    if (!Layer::setUp()) return false;
    toolkit::addSceneTouchListener(this);
    run(engine::actions::forever(engine::actions::sequence(
        {engine::actions::delay(0.1), engine::actions::callback([this] { ++ticks; })})));
    return true;
  }
  bool touchBegan(const engine::Touch&) override {
    ++heard;
    return true;
  }
  int heard = 0;
  int ticks = 0;
};

engine::Ref<engine::Scene> nextScene() { return toolkit::buildScene<loadAd>(false); }
engine::Ref<engine::Scene> noScene() { return nullptr; }

class SceneLeaving : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    engine::SettingsStore::instance().setBool("effectState", true);  // what the launch writes
    ASSERT_TRUE(driver.enterScene(toolkit::buildScene<Ticking>(false)));
    ticking = dynamic_cast<Ticking*>(driver.layer());
    ASSERT_TRUE(ticking);
    hum = engine::Audio::instance().playEffect("sounds/selection.mp3", true);
  }
  void TearDown() override { engine::setLogSink({}); }

  bool stopped(unsigned id) const {
    for (const auto& e : driver.audio()->effects)
      if (e.id == id) return e.stopped;
    ADD_FAILURE() << "no effect " << id;
    return false;
  }
  unsigned lastEffect() const { return driver.audio()->effects.back().id; }

  harness::GameDriver driver{{}, false};
  std::vector<std::string> log;
  Ticking* ticking = nullptr;
  unsigned hum = 0;
};

TEST_F(SceneLeaving, WithAWaitTheSceneGoesDeafAtOnceAndAnimatesOnThroughTheFade) {
  toolkit::Leaving how;
  how.sounds = {"sounds/selection.mp3"};
  how.delay = 1.0;
  how.closeGate = true;
  int atFade = 0;
  how.atFade = [&] { ++atFade; };
  const std::size_t mark = driver.mark();
  toolkit::leaveScene(*ticking, &nextScene, how);
  EXPECT_FALSE(Animations::isSceneTouchEnable());
  EXPECT_TRUE(stopped(hum)) << "what played before is stopped";
  EXPECT_FALSE(stopped(lastEffect())) << "the scene's own sound is not";

  const int heard = ticking->heard;
  driver.tapAt({480, 320});
  EXPECT_EQ(ticking->heard, heard) << "no listener during the wait";
  const int ticks = ticking->ticks;
  driver.advance(0.8);
  EXPECT_GT(ticking->ticks, ticks) << "the scene plays on while it waits";
  EXPECT_TRUE(driver.eventsSince(mark, "scene").empty());
  EXPECT_EQ(atFade, 0);

  driver.advance(0.3);
  EXPECT_EQ(atFade, 1);
  EXPECT_EQ(driver.eventsSince(mark, "scene").size(), 1u) << "the fade has begun";
  // It animates on through the fade, until it is released.
  EXPECT_GT(ticking->runningActionCount(), 0u);
}

TEST_F(SceneLeaving, WithoutAWaitEverythingStopsAtOnceAndAGapInTheOrderIsLogged) {
  const struct {
    const char* name;
    toolkit::SceneFactory next;
    bool moves;
  } cases[] = {{"next scene", &nextScene, true}, {"no scene", &noScene, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    log.clear();
    toolkit::Leaving how;
    how.sounds = {"sounds/selection.mp3"};
    const std::size_t mark = driver.mark();
    toolkit::leaveScene(*ticking, c.next, how);
    const int ticks = ticking->ticks;
    driver.advance(0.3);  // inside the fade: the old scene is still there
    EXPECT_EQ(ticking->ticks, ticks) << "the actions stop with the leave";
    EXPECT_TRUE(stopped(hum));
    EXPECT_EQ(driver.eventsSince(mark, "scene").size(), c.moves ? 1u : 0u);
    EXPECT_EQ(log.size(), c.moves ? 0u : 1u);
  }
}

// With nowhere to go (the game has not set the scene exits) the scene stays whole: it still
// hears, plays and sounds, and says why once.
TEST_F(SceneLeaving, WithNowhereToGoTheSceneStaysAsItWas) {
  log.clear();
  toolkit::Leaving how;
  how.sounds = {"sounds/selection.mp3"};
  how.closeGate = true;
  const std::size_t mark = driver.mark();
  toolkit::leaveScene(*ticking, nullptr, how);
  EXPECT_TRUE(Animations::isSceneTouchEnable());
  EXPECT_FALSE(stopped(hum));
  const int ticks = ticking->ticks, heard = ticking->heard;
  driver.advance(0.3);
  driver.tapAt({480, 320});
  EXPECT_GT(ticking->ticks, ticks);
  EXPECT_GT(ticking->heard, heard);
  EXPECT_TRUE(driver.eventsSince(mark, "scene").empty());
  EXPECT_TRUE(driver.eventsSince(mark, "effect").empty()) << "no click for a leave that does not happen";
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
