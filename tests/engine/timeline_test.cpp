/*
 * Plays keyframed animations on nodes of a running scene and checks the resulting frame numbers,
 * node poses, log lines and trace events. The fixture starts the scene and gathers events; a test
 * loads a tree and a timeline, attaches one to the other, starts it and steps the scene with
 * advanceFrames. Attaching has to come before play, and the node has to be in the running scene
 * before frames count. The expected numbers rest on level.csb holding toolsIn on frames 0 to 30
 * and ready_0 on frames 40 to 70.
 */
#include "engine/timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::SceneDataTest;

// Game frames at 1/30 s: a timeline moves on two of its 60-a-second frames per game frame.
class TimelineTest : public SceneDataTest {
 protected:
  void SetUp() override {
    SceneDataTest::SetUp();
    // Keeps just the two kinds the tests ask about, joined as "kind detail", so that happened()
    // can compare whole strings such as "anim root toolsIn".
    listenToTrace([this](const TraceEvent& event) {
      if (event.kind == "missing" || event.kind == "anim") events_.push_back(event.kind + " " + event.detail);
    });
    scene_ = startScene();
  }
  void TearDown() override {
    // The fixture's own reference goes first, so it no longer holds the scene while the base class
    // tears down.
    scene_ = nullptr;
    SceneDataTest::TearDown();
  }
  // The level's tree in the running scene, with a timeline of `file` attached to its root.
  Ref<Timeline> levelWithTimeline(const std::string& file = "level.csb") {
    level_ = SceneFile::load("level.csb");
    scene_->add(level_);
    Ref<Timeline> timeline = Timeline::load(file);
    // A file that can't be loaded gives a null timeline, which is returned unattached for the
    // caller to notice.
    if (timeline) timeline->attachTo(level_.get());
    return timeline;
  }
  bool happened(const std::string& event) const {
    return std::find(events_.begin(), events_.end(), event) != events_.end();
  }
  // Needs level_ to be set first, by levelWithTimeline() or by the test itself.
  Node* tools() const { return level_->child("tools"); }

  Ref<Scene> scene_;
  Ref<Node> level_;
  std::vector<std::string> events_;
};

TEST_F(TimelineTest, DescribesItsAnimations) {
  Ref<Timeline> timeline = Timeline::load("level.csb");
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->animationNames(), (std::vector<std::string>{"ready_0", "toolsIn"}));
  EXPECT_TRUE(timeline->has("toolsIn"));
  EXPECT_FALSE(timeline->has("nope"));
  // Frames 0 to 30 at 60 a second make 0.5 s; an unknown name gives 0 instead of failing.
  EXPECT_DOUBLE_EQ(timeline->duration("toolsIn"), 0.5);
  EXPECT_DOUBLE_EQ(timeline->duration("nope"), 0);
  EXPECT_EQ(timeline->lastFrame(), 70);
  EXPECT_FALSE(timeline->playing());
  EXPECT_EQ(timeline->currentFrame(), 0);
}

TEST_F(TimelineTest, PlayedOnceItStopsOnItsLastFrame) {
  Ref<Timeline> timeline = levelWithTimeline();
  std::vector<std::string> finished;
  timeline->setFinishedCallback([&](const std::string& animation) { finished.push_back(animation); });

  ASSERT_TRUE(timeline->play("toolsIn", false));
  EXPECT_TRUE(happened("anim root toolsIn"));
  EXPECT_EQ(tools()->position(), (Point{1100, 120}));  // the first frame's pose at once

  // 14 game frames of two steps reach frame 28, one step short of the end at 30; the fifteenth
  // lands on it exactly.
  advanceFrames(14);
  EXPECT_EQ(timeline->currentFrame(), 28);
  EXPECT_TRUE(timeline->playing());
  EXPECT_TRUE(finished.empty());

  advanceFrames(1);
  EXPECT_EQ(timeline->currentFrame(), 30);
  EXPECT_FALSE(timeline->playing());
  // The name outlives the end of the animation, so playing() is what tells whether it still runs.
  EXPECT_EQ(timeline->currentAnimation(), "toolsIn");
  EXPECT_EQ(tools()->position(), (Point{820, 120}));
  EXPECT_EQ(finished, std::vector<std::string>{"toolsIn"});

  // A finished timeline stops writing poses: a position set by hand now survives ten more frames,
  // and the call-back isn't repeated.
  tools()->setPosition(5, 5);
  advanceFrames(10);
  EXPECT_EQ(timeline->currentFrame(), 30);
  EXPECT_EQ(tools()->position(), (Point{5, 5}));
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(TimelineTest, LoopingWrapsToTheFirstFrameAndRewritesThePose) {
  Ref<Timeline> timeline = levelWithTimeline();
  bool finished = false;
  timeline->setFinishedCallback([&](const std::string&) { finished = true; });
  ASSERT_TRUE(timeline->play("ready_0", true));
  Node* hand = level_->findPath("tools/hand");
  EXPECT_TRUE(hand->visible());

  // The game hides the hand: the held "visible" keyframe leaves that alone within a round...
  hand->setVisible(false);
  // 40 + 15 * 2 = 70, the last frame of the round, which is still shown before the wrap.
  advanceFrames(15);
  EXPECT_EQ(timeline->currentFrame(), 70);
  EXPECT_FALSE(hand->visible());

  // ...and the next round starts from the whole pose. 72 is one frame past the 31-frame round.
  advanceFrames(1);
  EXPECT_EQ(timeline->currentFrame(), 41);
  EXPECT_TRUE(timeline->playing());
  EXPECT_TRUE(hand->visible());
  EXPECT_FALSE(finished);
}

TEST_F(TimelineTest, PlayingAnotherAnimationReplacesTheFirst) {
  Ref<Timeline> timeline = levelWithTimeline();
  std::vector<std::string> finished;
  timeline->setFinishedCallback([&](const std::string& animation) { finished.push_back(animation); });
  ASSERT_TRUE(timeline->play("toolsIn", false));
  advanceFrames(5);
  ASSERT_TRUE(timeline->play("ready_0", true));
  EXPECT_EQ(timeline->currentAnimation(), "ready_0");
  EXPECT_EQ(timeline->currentFrame(), 40);
  EXPECT_EQ(tools()->position(), (Point{820, 120}));  // frame 40's pose: after the slide-in
  // 80 steps from frame 40 take ready_0 round more than twice. The list stays empty because
  // toolsIn, cut off at frame 10, never reports an end, and a looping animation has none.
  advanceFrames(40);
  EXPECT_TRUE(timeline->playing());
  EXPECT_TRUE(finished.empty());
}

TEST_F(TimelineTest, GoToFramePausesAndResumeGoesOnOnlyAfterPause) {
  Ref<Timeline> timeline = levelWithTimeline();
  ASSERT_TRUE(timeline->play("toolsIn", false));
  advanceFrames(3);
  // Jumping to a frame writes its pose at once and drops the animation's name. After that resume()
  // has nothing to go on with, unlike after pause() further down, where it continues from frame
  // 44.
  timeline->goToFrameAndPause(15);
  EXPECT_FALSE(timeline->playing());
  EXPECT_EQ(timeline->currentFrame(), 15);
  EXPECT_EQ(timeline->currentAnimation(), "");
  EXPECT_FLOAT_EQ(tools()->position().x, 855);  // cubic out at half way: 1100 - 280 * 0.875
  timeline->resume();
  advanceFrames(5);
  EXPECT_EQ(timeline->currentFrame(), 15);
  EXPECT_FLOAT_EQ(tools()->position().x, 855);

  ASSERT_TRUE(timeline->play("ready_0", true));
  advanceFrames(2);
  timeline->pause();
  advanceFrames(5);
  EXPECT_EQ(timeline->currentFrame(), 44);
  timeline->resume();
  advanceFrames(1);
  EXPECT_EQ(timeline->currentFrame(), 46);
  EXPECT_TRUE(timeline->playing());

  // A frame past every animation holds the last keyframes.
  timeline->goToFrameAndPause(1000);
  EXPECT_EQ(tools()->position(), (Point{820, 120}));
}

TEST_F(TimelineTest, GoToFrameAndPlayRunsThroughTheWholeTimeline) {
  Ref<Timeline> timeline = levelWithTimeline();
  bool finished = false;
  timeline->setFinishedCallback([&](const std::string&) { finished = true; });
  // Without a named animation the range is the whole file, so the ten frames between toolsIn and
  // ready_0 are run through as well: 20 + 24 * 2 = 68.
  ASSERT_TRUE(timeline->goToFrameAndPlay(20));
  EXPECT_EQ(timeline->currentAnimation(), "");
  advanceFrames(24);
  EXPECT_EQ(timeline->currentFrame(), 68);
  // Five more game frames would make 78; the frame is held at the file's last, 70, and play stops
  // there.
  advanceFrames(5);
  EXPECT_EQ(timeline->currentFrame(), 70);
  EXPECT_FALSE(timeline->playing());
  EXPECT_FALSE(finished);  // the call-back is for named animations
}

TEST_F(TimelineTest, ATimelineOfAnotherFileDrivesTheSubtreeItIsAttachedTo) {
  // The eye images have to exist before blink swaps them, or the swap would be traced as a missing
  // image, which the last check rules out.
  writeImage("girl/eyes_open.png", 2, 2);
  writeImage("girl/eyes_closed.png", 2, 2);
  level_ = SceneFile::load("level.csb");
  scene_->add(level_);
  Node* girl = level_->child("girl");
  ASSERT_NE(girl, nullptr);
  {
    // Not kept by the test: the node it drives keeps it while it plays.
    Ref<Timeline> timeline = Timeline::load("girl.csb");
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(timeline->attachTo(girl));
    ASSERT_TRUE(timeline->play("breathing", true));
  }
  EXPECT_TRUE(happened("anim girl breathing"));
  advanceFrames(15);
  EXPECT_EQ(girl->findPath("head")->position(), (Point{0, 124}));
  EXPECT_EQ(girl->position(), (Point{480, 200}));  // the including file's placement stays

  // A second timeline on the same node, started while breathing still loops there; it changes the
  // eyes' image two steps in and has changed it back by the eighth.
  Ref<Timeline> blink = Timeline::load("girl.csb");
  ASSERT_TRUE(blink->attachTo(girl));
  ASSERT_TRUE(blink->play("blink", false));
  auto* eyes = dynamic_cast<Sprite*>(girl->findPath("head/eyes"));
  ASSERT_NE(eyes, nullptr);
  advanceFrames(1);
  EXPECT_EQ(eyes->imageName(), "girl/eyes_closed.png");
  advanceFrames(3);
  EXPECT_EQ(eyes->imageName(), "girl/eyes_open.png");
  EXPECT_FALSE(happened("missing image girl/eyes_closed.png"));
}

TEST_F(TimelineTest, EasingCurvesAndHeldPropertiesAtChosenFrames) {
  Ref<Node> curves = SceneFile::load("curves.csb");
  ASSERT_TRUE(curves);
  scene_->add(curves);
  Ref<Timeline> timeline = Timeline::load("curves.csb");
  ASSERT_TRUE(timeline->attachTo(curves.get()));
  // Missing nodes are reported once per name when the timeline is attached; the tracks of the
  // nodes that exist still work.
  EXPECT_EQ(countLogged("no node \"missingOne\" under \"curves\""), 1);  // one line for its two tracks

  struct Row {
    int frame;
    float linear, sineIn, quadOut, cubicInOut, step;
    int opacity, z;
  };
  // Rotations run from 0 to 100 over frames 0 to 10, each child with its own ease. At frame 2, t =
  // 0.2: quadOut gives 1 - 0.8 * 0.8 = 0.36, so 36, and cubicInOut gives 4 * 0.008 = 0.032, so
  // 3.2. Opacity is rounded: half of 255 is 127.5, stored as 128. Step and z hold their old value
  // until the next keyframe's frame, 10 and 5 here.
  const Row table[] = {
      {0, 0, 0, 0, 0, 0, 0, 1},
      {2, 20, 4.894f, 36, 3.2f, 0, 0, 1},
      {4, 40, 19.098f, 64, 25.6f, 0, 128, 1},
      {5, 50, 29.289f, 75, 50, 0, 191, 9},
      {8, 80, 69.098f, 96, 96.8f, 0, 255, 9},
      {10, 100, 100, 100, 100, 100, 255, 9},
      {12, 100, 100, 100, 100, 100, 255, 9},
  };
  for (const Row& row : table) {
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    // No frame is advanced in this loop, so the pose has to be written by the jump itself.
    timeline->goToFrameAndPause(row.frame);
    EXPECT_NEAR(curves->child("linear")->rotation(), row.linear, 0.01);
    EXPECT_NEAR(curves->child("sineIn")->rotation(), row.sineIn, 0.01);
    EXPECT_NEAR(curves->child("quadOut")->rotation(), row.quadOut, 0.01);
    EXPECT_NEAR(curves->child("cubicInOut")->rotation(), row.cubicInOut, 0.01);
    EXPECT_NEAR(curves->child("step")->rotation(), row.step, 0.01);
    EXPECT_EQ(curves->child("layered")->opacity(), row.opacity);
    EXPECT_EQ(curves->child("layered")->zOrder(), row.z);
  }
  timeline->goToFrameAndPause(5);
  EXPECT_EQ(curves->child("layered")->color(), (Color{100, 50, 25}));
}

TEST_F(TimelineTest, MissingAnimationsAndUnattachedTimelinesDoNotPlay) {
  Ref<Timeline> loose = Timeline::load("level.csb");
  EXPECT_FALSE(loose->play("toolsIn", false));
  EXPECT_TRUE(logged("before it was attached"));
  EXPECT_FALSE(loose->playing());

  Ref<Timeline> timeline = levelWithTimeline();
  ASSERT_TRUE(timeline->play("toolsIn", false));
  // A failed play leaves the running animation alone: toolsIn goes on and its start is traced just
  // once.
  EXPECT_FALSE(timeline->play("nope", true));
  EXPECT_TRUE(happened("missing animation level.csb:nope"));
  EXPECT_EQ(timeline->currentAnimation(), "toolsIn");
  EXPECT_TRUE(timeline->playing());
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "anim root toolsIn"), 1);
  EXPECT_FALSE(happened("anim root nope"));

  EXPECT_FALSE(Timeline::load("nowhere.csb"));
  EXPECT_TRUE(happened("missing timeline nowhere.csb"));
  // A file that exists but can't be parsed ends like an absent one: null, with the same event.
  EXPECT_FALSE(Timeline::load("malformed.csb"));
  EXPECT_TRUE(happened("missing timeline malformed.csb"));
}

TEST_F(TimelineTest, BadAnimationsTracksAndKeyframesAreLeftOut) {
  Ref<Node> root = SceneFile::load("bad_tracks.csb");
  scene_->add(root);
  Ref<Timeline> timeline = Timeline::load("bad_tracks.csb");
  ASSERT_TRUE(timeline);
  // One bad entry costs only itself: the two rejected animations are logged and "good" stays
  // playable.
  EXPECT_EQ(timeline->animationNames(), std::vector<std::string>{"good"});
  EXPECT_TRUE(logged("animation \"backwards\""));
  EXPECT_TRUE(logged("animation \"fractional\""));
  EXPECT_TRUE(logged("unknown property \"wobble\""));
  EXPECT_TRUE(logged("keyframe 1 needs"));
  EXPECT_TRUE(logged("keyframe 2 needs"));
  EXPECT_TRUE(logged("unknown ease \"wiggle\"; linear used"));
  EXPECT_TRUE(logged("track 2 is not an object"));
  ASSERT_TRUE(timeline->attachTo(root.get()));
  timeline->goToFrameAndPause(5);
  EXPECT_FLOAT_EQ(root->child("a")->rotation(), 45);  // the two good keyframes, sorted by frame
}

TEST_F(TimelineTest, AdvancesOnlyWhileTheNodeRunsAndStopsWithItsCleanUp) {
  Ref<Node> offstage = SceneFile::load("level.csb");
  Ref<Timeline> timeline = Timeline::load("level.csb");
  ASSERT_TRUE(timeline->attachTo(offstage.get()));
  ASSERT_TRUE(timeline->play("ready_0", true));
  // The node isn't in the scene yet, so play is accepted but the frame waits at 40; once added,
  // three game frames bring it to 46.
  advanceFrames(3);
  EXPECT_EQ(timeline->currentFrame(), 40);
  scene_->add(offstage);
  advanceFrames(3);
  EXPECT_EQ(timeline->currentFrame(), 46);

  // Stopping the node's actions doesn't touch its timelines, so the frame still moves from 46 to
  // 48.
  offstage->stopAllActions();
  advanceFrames(1);
  EXPECT_EQ(timeline->currentFrame(), 48);

  // Removal with clean-up stops the timeline for good: adding the node again doesn't restart it,
  // and the frame stays at 48 until play() is called.
  offstage->removeFromParent(true);
  advanceFrames(1);
  EXPECT_FALSE(timeline->playing());
  scene_->add(offstage);
  advanceFrames(3);
  EXPECT_EQ(timeline->currentFrame(), 48);
  // Played again after the clean-up, it runs again.
  ASSERT_TRUE(timeline->play("ready_0", true));
  advanceFrames(1);
  EXPECT_EQ(timeline->currentFrame(), 42);
}

TEST_F(TimelineTest, SeveralTimelinesDriveOneNodeSideBySide) {
  Ref<Timeline> first = levelWithTimeline();
  Ref<Timeline> second = Timeline::load("level.csb");
  ASSERT_TRUE(second->attachTo(level_.get()));
  ASSERT_TRUE(first->play("toolsIn", false));
  ASSERT_TRUE(second->play("ready_0", true));
  // Each timeline counts its own frames: 0 + 10 and 40 + 10. Attaching or playing the second
  // doesn't replace the first.
  advanceFrames(5);
  EXPECT_EQ(first->currentFrame(), 10);
  EXPECT_EQ(second->currentFrame(), 50);
}

TEST_F(TimelineTest, TheFinishedCallBackMayPlayTheNextAnimation) {
  Ref<Timeline> timeline = levelWithTimeline();
  // A raw pointer, because the timeline stores the call-back: a Ref captured there would make it
  // keep itself alive.
  Timeline* raw = timeline.get();
  timeline->setFinishedCallback([raw](const std::string& animation) {
    if (animation == "toolsIn") raw->play("ready_0", true);
  });
  ASSERT_TRUE(timeline->play("toolsIn", false));
  // The fifteenth frame ends toolsIn and the call-back starts ready_0 within it. The new animation
  // must survive the end of the old one, and it waits at 40 until the next game frame.
  advanceFrames(15);
  EXPECT_EQ(timeline->currentAnimation(), "ready_0");
  EXPECT_EQ(timeline->currentFrame(), 40);
  advanceFrames(1);
  EXPECT_EQ(timeline->currentFrame(), 42);
  EXPECT_TRUE(happened("anim root ready_0"));
}

}  // namespace
}  // namespace engine
