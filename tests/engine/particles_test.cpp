/*
 * Runs particle emitters frame by frame and checks them through their counts and the quads they
 * draw. An emitter is made from settings or from a JSON file, added to the running scene by
 * addToScene, moved on with advanceFrames and read back with drawnQuads. Frames last 1/30 s, and
 * the expected numbers follow from that. Loading problems show up in two places: absent files in
 * the "missing" trace, bad contents in the log.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "support/drawing.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::drawnQuads;
using tovarin::testing::EngineTest;

// Takes the middle of the quad's local rectangle and maps it to the world, which gives the
// particle's position whatever its size or rotation. With offset (-5, -5) and size 10 by 10, the
// local middle is (0, 0).
Point quadCentre(const DrawQuad& quad) {
  return quad.toWorld.apply(Point{quad.offset.x + quad.size.width / 2, quad.offset.y + quad.size.height / 2});
}

class ParticlesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Lets the tests load sparkle.plist and explosion.plist by name; the other particle files are
    // written by the tests that use them.
    Files::instance().addAssetRoot(TOVARIN_TEST_DATA_DIR);
    scene_ = startScene();
    captureLog();
    collectTrace("missing", missing_);
  }
  // The scene reference goes first, so the fixture does not keep the scene alive while the base
  // class tears the engine down.
  void TearDown() override {
    scene_.reset();
    EngineTest::TearDown();
  }

  // Passes null through, so a failed load is reported by the caller's own check instead of
  // crashing here. The position is set before the add, so that the first particles are already
  // born at the right place.
  Ref<ParticleEmitter> addToScene(Ref<ParticleEmitter> emitter, Point at) {
    if (emitter) {
      emitter->setPosition(at);
      scene_->add(emitter);
    }
    return emitter;
  }

  Ref<Scene> scene_;
  std::vector<std::string> missing_;
};

// One particle, no randomness: born at the emitter, flying right at 30 points a second.
ParticleSettings oneSlowParticle() {
  ParticleSettings s;
  s.maxParticles = 1;
  // 1000 a second is about 33 in one frame, so the single slot is filled on the very first frame.
  s.emissionRate = 1000;
  s.life = 1;
  s.speed = 30;
  s.angle = 0;
  s.startSize = 10;
  s.endSize = 30;
  s.startColor = {1, 1, 1, 1};
  s.endColor = {1, 0, 0, 0};
  return s;
}

TEST_F(ParticlesTest, FileEmitterEmitsOverFramesAndDrawsEveryParticle) {
  auto emitter = addToScene(ParticleEmitter::create("particles/sparkle.plist"), {480, 320});
  ASSERT_TRUE(emitter);
  EXPECT_TRUE(emitter->active());
  EXPECT_EQ(emitter->particleCount(), 0u);

  advanceFrames(10);  // 30 a second: about one a frame
  // 30 a second over 10 frames of 1/30 s makes 10; the tolerance of 1 allows for how the first and
  // last frames round.
  EXPECT_NEAR(static_cast<double>(emitter->particleCount()), 10, 1);
  const auto quads = drawnQuads(*emitter);
  ASSERT_EQ(quads.size(), emitter->particleCount());
  bool someMoved = false;
  for (const auto& quad : quads) {
    ASSERT_TRUE(quad.texture);
    EXPECT_EQ(quad.texture->name(), "particles:soft dot");  // the file names no texture
    EXPECT_FALSE(quad.additive);
    const Point centre = quadCentre(quad);
    const float distance = std::hypot(centre.x - 480, centre.y - 320);
    EXPECT_LE(distance, 50 * 10 / 30.0 + 0.01);  // top speed × the oldest particle's age
    // Even at 60 degrees from vertical a particle still climbs at half its speed, so none may be
    // found below the emitter.
    EXPECT_GE(centre.y, 320 - 0.01);              // fired upwards, ±60 degrees
    someMoved = someMoved || distance > 1;
  }
  EXPECT_TRUE(someMoved);
}

TEST_F(ParticlesTest, ParticleMovesGrowsFadesAndFallsOverItsLife) {
  for (const bool withGravity : {false, true}) {
    SCOPED_TRACE(withGravity ? "with gravity" : "without gravity");
    ParticleSettings settings = oneSlowParticle();
    if (withGravity) settings.gravity = {0, -60};
    auto emitter = addToScene(ParticleEmitter::createWithSettings(settings), {100, 200});
    ASSERT_TRUE(emitter);

    // The frame that creates the particle does not age it: it is drawn at its start position, size
    // and opacity.
    advanceFrames(1);
    auto quads = drawnQuads(*emitter);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quadCentre(quads[0]).x, 100, 0.01);
    EXPECT_EQ(quads[0].opacity, 255);
    EXPECT_NEAR(quads[0].size.width, 10, 0.01);

    // 15 frames are 0.5 s of a 1 s life: x is 100 + 30 × 0.5 = 115, the width is halfway from 10
    // to 30, and opacity and green are half of 255. Gravity pulls it down by 60 × 0.5² / 2 = 7.5
    // points; asking for more than 5 leaves room for the error of stepping frame by frame.
    advanceFrames(15);  // half its life
    quads = drawnQuads(*emitter);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quadCentre(quads[0]).x, 115, 0.05);
    EXPECT_NEAR(quads[0].size.width, 20, 0.05);
    EXPECT_NEAR(quads[0].opacity, 128, 1);
    EXPECT_NEAR(quads[0].tint.g, 128, 1);  // white turning red
    if (withGravity) EXPECT_LT(quadCentre(quads[0]).y, 200 - 5);
    else EXPECT_NEAR(quadCentre(quads[0]).y, 200, 0.01);
    emitter->removeFromParent();
  }
}

TEST_F(ParticlesTest, StopLetsLiveParticlesDieOut) {
  auto emitter = addToScene(ParticleEmitter::create("particles/sparkle.plist"), {480, 320});
  ASSERT_TRUE(emitter);
  advanceFrames(15);
  const std::size_t live = emitter->particleCount();
  // Enough particles have to be alive here, or the checks that they outlast the stop would prove
  // little.
  ASSERT_GT(live, 5u);

  emitter->stop();
  EXPECT_FALSE(emitter->active());
  EXPECT_EQ(emitter->particleCount(), live);  // nothing is cut short
  advanceFrames(1);
  EXPECT_LE(emitter->particleCount(), live);
  EXPECT_GT(emitter->particleCount(), 0u);
  advanceFrames(31);  // past a whole life
  EXPECT_EQ(emitter->particleCount(), 0u);
  // A further second at zero shows that emission has really ended and that the count was not just
  // caught between two births.
  advanceFrames(30);
  EXPECT_EQ(emitter->particleCount(), 0u);
  EXPECT_TRUE(drawnQuads(*emitter).empty());

  emitter->start();  // the game's "restart": emitting again
  EXPECT_TRUE(emitter->active());
  advanceFrames(5);
  EXPECT_GT(emitter->particleCount(), 0u);
}

TEST_F(ParticlesTest, BurstEndsByItselfAndResetFiresItAgain) {
  // Made, added and stopped at once, as the scenes do: nothing shows until the reset.
  auto emitter = addToScene(ParticleEmitter::create("particles/explosion.plist"), {480, 320});
  ASSERT_TRUE(emitter);
  // No frame runs between making the emitter and stopping it, so no particle is ever born before
  // the reset.
  emitter->stop();
  advanceFrames(10);
  EXPECT_EQ(emitter->particleCount(), 0u);

  emitter->reset();
  EXPECT_TRUE(emitter->active());
  advanceFrames(1);
  EXPECT_EQ(emitter->particleCount(), 20u);  // 600 a second for one frame
  for (const auto& quad : drawnQuads(*emitter)) EXPECT_TRUE(quad.additive);
  // The burst lasts 0.1 s, which is 3 frames of 20 particles. The fourth frame adds none, so the
  // count stands at 60.
  advanceFrames(3);  // the 0.1 s duration is over
  EXPECT_FALSE(emitter->active());
  EXPECT_EQ(emitter->particleCount(), 60u);

  emitter->reset();  // mid-burst: cleared at once, then fired again
  EXPECT_EQ(emitter->particleCount(), 0u);
  EXPECT_TRUE(emitter->active());
  advanceFrames(1);
  EXPECT_EQ(emitter->particleCount(), 20u);
  // One frame of the burst has run, so its remaining 2 frames and the longest life take about 0.87
  // s, which fits in the 1 s given here.
  advanceFrames(30);  // every life is at most 0.8 s
  EXPECT_EQ(emitter->particleCount(), 0u);
  EXPECT_FALSE(emitter->active());
}

TEST_F(ParticlesTest, EmissionRepeatsUnderTheSameSeed) {
  // Plays six frames of the burst under a seed and flattens each quad into its centre, width,
  // green tint and two transform terms. The seed is set before the emitter is made, because making
  // it takes a draw. The floats are compared exactly, so the same seed must repeat the same
  // arithmetic, not merely a similar picture.
  auto run = [this](long seed) {
    srand48(seed);
    auto emitter = addToScene(ParticleEmitter::create("particles/explosion.plist"), {480, 320});
    advanceFrames(6);
    std::vector<float> picture;
    for (const auto& quad : drawnQuads(*emitter)) {
      const Point centre = quadCentre(quad);
      picture.insert(picture.end(), {centre.x, centre.y, quad.size.width, static_cast<float>(quad.tint.g),
                                     quad.toWorld.a, quad.toWorld.b});
    }
    emitter->removeFromParent();
    return picture;
  };
  const auto first = run(7);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run(7), first);
  // A different seed must change the picture; otherwise the equality above would also hold for an
  // emitter that ignored the seed.
  EXPECT_NE(run(8), first);
}

TEST_F(ParticlesTest, EmittingLeavesTheGamesRandomSequenceAlone) {
  // Works out in advance which number the game should get next: seed, skip one draw, note the
  // following one. The same seed is then used with a real emitter, and any draw it took from
  // lrand48 while emitting would shift the sequence and fail the last check.
  srand48(11);
  lrand48();  // the one draw an emitter takes when it is made
  const long expected = lrand48();

  srand48(11);
  auto emitter = addToScene(ParticleEmitter::create("particles/sparkle.plist"), {480, 320});
  advanceFrames(20);
  ASSERT_GT(emitter->particleCount(), 10u);
  EXPECT_EQ(lrand48(), expected);
}

TEST_F(ParticlesTest, FreeParticlesStayWhereBornRelativeOnesFollowTheEmitter) {
  for (const auto type : {ParticlePositionType::Free, ParticlePositionType::Relative}) {
    const bool free = type == ParticlePositionType::Free;
    SCOPED_TRACE(free ? "free" : "relative");
    ParticleSettings settings = oneSlowParticle();
    // With no speed of its own, the particle can only change place by following the emitter, so
    // its position after the move tells the two types apart.
    settings.speed = 0;
    settings.positionType = type;
    auto emitter = addToScene(ParticleEmitter::createWithSettings(settings), {100, 100});
    ASSERT_TRUE(emitter);
    advanceFrames(1);
    emitter->setPosition(300, 150);
    advanceFrames(1);
    const auto quads = drawnQuads(*emitter);
    ASSERT_EQ(quads.size(), 1u);
    const Point centre = quadCentre(quads[0]);
    EXPECT_NEAR(centre.x, free ? 100 : 300, 0.01);
    EXPECT_NEAR(centre.y, free ? 100 : 150, 0.01);
    emitter->removeFromParent();
  }
}

TEST_F(ParticlesTest, CountsStayWithinTheirCaps) {
  ParticleSettings settings = oneSlowParticle();
  settings.maxParticles = 5;
  auto small = addToScene(ParticleEmitter::createWithSettings(settings), {0, 0});
  // At 1000 a second, 10 frames would produce about 333 particles, so only the limit of 5 can hold
  // the count there.
  advanceFrames(10);
  EXPECT_EQ(small->particleCount(), 5u);

  // A file asking for absurd numbers gets the caps, with a log line for each.
  writeAsset("particles/greedy.plist", R"({"maxParticles": 1e12, "emissionRate": 1e12, "life": 1e9})");
  // Values that are too large are brought down to the caps and the emitter is still made, whereas
  // a value of the wrong type makes create return null.
  auto greedy = addToScene(ParticleEmitter::create("particles/greedy.plist"), {0, 0});
  ASSERT_TRUE(greedy);
  EXPECT_EQ(greedy->settings().maxParticles, ParticleSettings::kParticleCap);
  EXPECT_EQ(greedy->settings().life, ParticleSettings::kLifeCap);
  EXPECT_TRUE(logged("particles: particles/greedy.plist: \"maxParticles\""));
  EXPECT_TRUE(logged("particles: particles/greedy.plist: \"emissionRate\""));
  advanceFrames(4);  // 100000 a second would be 13333 by now
  EXPECT_EQ(greedy->particleCount(), static_cast<std::size_t>(ParticleSettings::kParticleCap));
}

TEST_F(ParticlesTest, NothingAdvancesWhileTheEmitterIsNotRunning) {
  auto emitter = ParticleEmitter::create("particles/sparkle.plist");
  ASSERT_TRUE(emitter);
  advanceFrames(10);
  EXPECT_EQ(emitter->particleCount(), 0u);

  // Taken out and put back without clean-up: it goes on where it was.
  scene_->add(emitter);
  advanceFrames(5);
  const std::size_t live = emitter->particleCount();
  EXPECT_GT(live, 0u);
  // Passing false skips the clean-up, and the local reference keeps the emitter alive, so its
  // particles stay frozen: ten frames outside the scene neither age them nor add any.
  emitter->removeFromParent(false);
  advanceFrames(10);
  EXPECT_EQ(emitter->particleCount(), live);
  scene_->add(emitter);
  advanceFrames(5);
  EXPECT_GT(emitter->particleCount(), live);
}

TEST_F(ParticlesTest, MissingFileGivesNullAndAMissingEvent) {
  EXPECT_FALSE(ParticleEmitter::create("particles/none.plist"));
  ASSERT_EQ(missing_.size(), 1u);
  EXPECT_EQ(missing_[0], "particle particles/none.plist");
}

TEST_F(ParticlesTest, MalformedFilesGiveNullAndOneClearLogLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text breaks one rule, and the log must say which. A repeated key is refused as invalid
  // JSON instead of letting the last value win.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"life\": 1,", "not valid JSON"},
      {"[1, 2, 3]", "not a JSON object"},
      {R"({"life": "long"})", "\"life\" must be a number"},
      {R"({"gravity": [0]})", "\"gravity\" must be a list of two numbers"},
      {R"({"startColor": [1, "red", 0]})", "\"startColor\" must be a list of three or four numbers"},
      {R"({"additive": 1})", "\"additive\" must be true or false"},
      {R"({"texture": 5})", "\"texture\" must be a string"},
      {R"({"positionType": "sideways"})", "\"positionType\" must be \"free\" or \"relative\""},
      {R"({"life": 1, "life": 2})", "not valid JSON"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string name = "particles/bad" + std::to_string(index++) + ".plist";
    writeAsset(name, c.text);
    // Cleared for each case, so that the count of one below covers this file alone.
    logLines.clear();
    EXPECT_FALSE(ParticleEmitter::create(name));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("particles: " + name + ": "), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find(c.says), std::string::npos) << logLines[0];
  }
  // A malformed file was found, only not understood, so it must not be reported as missing.
  EXPECT_TRUE(missing_.empty());
}

TEST_F(ParticlesTest, MisspeltKeysAreNamedButDoNotStopTheEmitter) {
  writeAsset("particles/typo.plist", R"({"lif": 2, "speed": 10})");
  auto emitter = ParticleEmitter::create("particles/typo.plist");
  ASSERT_TRUE(emitter);
  // The misspelt key is dropped, so life keeps its default of 1, while the speed from the same
  // file still takes effect.
  EXPECT_EQ(emitter->settings().life, 1);
  EXPECT_EQ(emitter->settings().speed, 10);
  EXPECT_TRUE(logged("particles: particles/typo.plist: unknown key \"lif\" ignored"));
}

TEST_F(ParticlesTest, TextureIsFoundBesideTheFileAndAMissingOneFallsBackToDots) {
  ASSERT_NO_FATAL_FAILURE(writeImage("particles/star.png", 4, 4));
  writeAsset("particles/starry.plist", R"({"texture": "star.png", "emissionRate": 30})");
  writeAsset("particles/lost.plist", R"({"texture": "nothing.png", "emissionRate": 30})");

  auto starry = addToScene(ParticleEmitter::create("particles/starry.plist"), {10, 10});
  ASSERT_TRUE(starry);
  ASSERT_TRUE(starry->texture());
  // The file says just "star.png"; the full name shows that it was looked up in the particle
  // file's own folder.
  EXPECT_EQ(starry->texture()->name(), "particles/star.png");
  EXPECT_TRUE(missing_.empty());

  auto lost = addToScene(ParticleEmitter::create("particles/lost.plist"), {10, 10});
  ASSERT_TRUE(lost);
  // The emitter is still made without its texture, and the trace gives the name as written in the
  // file.
  EXPECT_EQ(missing_, std::vector<std::string>{"image nothing.png"});
  // Three frames at 30 a second give about 3 particles, so there are quads whose fallback texture
  // can be examined.
  advanceFrames(3);
  const auto quads = drawnQuads(*lost);
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0].texture->name(), "particles:soft dot");
  EXPECT_EQ(quads[0].source.size.width, 32);
}

}  // namespace
}  // namespace engine
