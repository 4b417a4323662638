#pragma once
// Timeline animations of scene files (format in docs/scene-files.md).
//
// A scene file's timeline is a set of keyframed tracks, each changing one property of one
// node, and a list of named animations, each a range of frames [from, to] of those tracks.
// Frames run at kFramesPerSecond (60) whatever the game's frame interval: at 30 game frames
// a second a playing timeline moves on two frames per game frame.
//
// The pose at a frame: a tracked property takes the value of its last keyframe at or before
// the frame, eased towards the next keyframe (per keyframe curve; "visible", "image" and "z"
// always hold until the next keyframe); before its first keyframe it holds the first one's
// value. While playing, a property is written when its keyframe changes and, between keyframes
// that ease, on every frame; while a value is held, the game's own changes to it stay until
// the next keyframe. Starting an animation, each new round of a loop and going to a frame
// write the whole pose.
//
// Tracks name their nodes by a path relative to the node the timeline is attached to ("" is
// that node, "a/b" its child "a"'s child "b"), so a timeline may drive a subtree of another
// file that holds the same names (a character included in a level's scene).
//
// A playing timeline advances once per game frame while the attached node is running (a timer
// of that node keyed "timeline:N", one per timeline, so several timelines may drive one node
// and none takes the node's single update slot). Stopping the node's actions
// (Node::stopAllActions) does not stop it; removing the node with clean-up, or
// Node::unscheduleAll, does, by the next frame. While it plays, the attached node keeps the
// timeline alive: attaching and playing without keeping a reference is fine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/object.h"

namespace engine {

struct TimelineData;

class Timeline : public Object {
 public:
  static constexpr int kFramesPerSecond = 60;
  using FinishedCallback = std::function<void(const std::string& animation)>;

  // A new, unattached timeline of the scene file `file` (one without a "timeline" gives an
  // empty one). Null, with a `missing` event "timeline FILE", when the file is absent or
  // malformed. Each call makes an independent instance.
  static Ref<Timeline> load(const std::string& file);
  ~Timeline() override;

  // Binds the tracks to the nodes under `node` (see the top of this file). Tracks whose node
  // is not there are skipped, with one log line per missing node. Attaching again moves the
  // timeline to the new node and stops it. False (logged) for a null node.
  bool attachTo(Node* node);
  // The node attached to, or null (never attached, or it is gone).
  Node* attachedNode() const { return attached_.get(); }
  const std::string& file() const { return file_; }

  // Plays `animation` from its first frame, once or looping; replaces whatever was playing.
  // Applies the first frame's pose at once and records the trace event "anim" with
  // "NODE_NAME ANIMATION". False, changing nothing, when the file has no such animation (a
  // `missing` event "animation FILE:ANIMATION") or the timeline is not attached (logged).
  // Once: stops on the last frame, with its pose applied. Looping: after the last frame comes
  // the first again, so one round takes (to - from + 1) frames.
  bool play(const std::string& animation, bool loop);
  // Applies the pose of `frame` (frames of the whole timeline; below 0 counts as 0) now and
  // stops; currentAnimation() becomes "". Logged and ignored when not attached.
  void goToFrameAndPause(int frame);
  // Applies the pose of `frame` and plays on through the whole timeline to lastFrame(), once
  // or, with loop, wrapping to frame 0; currentAnimation() becomes "". False (logged) when not
  // attached.
  bool goToFrameAndPlay(int frame, bool loop = false);
  // Stops advancing, keeping the pose and the frame; resume() goes on from there.
  void pause();
  // Goes on after pause(); does nothing after a once-played animation ended or a
  // goToFrameAndPause.
  void resume();

  // The frame shown (of the whole timeline); 0 before anything was played.
  int currentFrame() const { return frame_; }
  // True while advancing (not paused, not ended, not stopped by the node's clean-up).
  bool playing() const { return playing_; }
  // The animation last started with play(), while it plays or rests on its last frame; "" otherwise.
  const std::string& currentAnimation() const { return animation_; }
  bool has(const std::string& animation) const;
  // Seconds from the first to the last frame of `animation`, (to - from) / 60; 0 when absent.
  double duration(const std::string& animation) const;
  // The animations' names, sorted.
  std::vector<std::string> animationNames() const;
  // The last frame of any animation or keyframe.
  int lastFrame() const;

  // Called when an animation played once reaches its last frame (not for loops, not when
  // replaced or paused), in the frame update that reaches it. Capture the scene weakly or by
  // raw pointer: the timeline may be kept by the node the scene owns.
  void setFinishedCallback(FinishedCallback callback) { finished_ = std::move(callback); }

 public:
  Timeline();

 private:
  struct Binding {
    std::size_t track;
    WeakRef<Node> node;
    int lastKey = -2;  // keyframe last written; -2: none yet
  };
  friend struct TimelineSchedule;

  bool start(int from, int to, bool loop, int frame, const std::string& animation);
  void advance(double seconds);
  void applyPose(int frame, bool whole);
  void schedule();
  void unschedule();
  void scheduleDropped(unsigned long generation);

  std::shared_ptr<const TimelineData> data_;
  std::string file_;
  std::string key_;  // the attached node's timer key, one per timeline
  WeakRef<Node> attached_;
  std::vector<Binding> bindings_;
  std::string animation_;
  int from_ = 0, to_ = 0;
  bool loop_ = false;
  double position_ = 0;  // frames, with the fraction not shown yet
  int frame_ = 0;
  bool playing_ = false;
  bool paused_ = false;  // by pause(), so resume() may go on
  unsigned long generation_ = 0;  // of the current timer; older timers' ends are ignored
  FinishedCallback finished_;
};

}  // namespace engine
