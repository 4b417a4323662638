#pragma once
// Walkthroughs: the touches and waits a player makes to play a level from its entry to its end,
// kept as data that the tests and the runner's autoplay both read.
#include <functional>
#include <string>
#include <vector>

#include "game_driver.h"

namespace harness {

struct Step {
  enum class Kind {
    Tap,           // tap the node at `path`
    TapAt,         // tap the design point `point`
    Drag,          // drag the node at `path` onto the node at `target` over `seconds`
    DragToPoint,   // drag the node at `path` to `point` over `seconds`
    Rub,           // press on `path`, move it back and forth over `target` `count` times, release
    Wait,          // let `seconds` pass
    WaitForNode,   // wait (up to `seconds`) until the node at `path` exists and is visible
    WaitForClass,  // wait (up to `seconds`) until a node of class `path` is in the scene
    WaitForScene,  // wait (up to `seconds`) until the running scene's layer is of class `path`
    Back,          // the back key
  };
  Kind kind = Kind::Wait;
  std::string path;
  std::string target;
  Point point;
  double seconds = 0;
  int count = 0;
  std::string note;  // what the player is doing, for failure reports
  // The level takes this touch wherever it lands (eyes that follow the finger, a photo button
  // that answers at its place while hidden): the node only says where, and need not be seen.
  bool anywhere = false;
};

// Short forms for writing walkthroughs as tables.
Step tap(const std::string& path, const std::string& note = "");
Step tapAt(Point point, const std::string& note = "");
Step drag(const std::string& path, const std::string& target, double seconds = 0.6, const std::string& note = "");
Step dragToPoint(const std::string& path, Point point, double seconds = 0.6, const std::string& note = "");
Step rub(const std::string& path, const std::string& target, int count, const std::string& note = "");
Step wait(double seconds, const std::string& note = "");
Step waitForNode(const std::string& path, double seconds = 10, const std::string& note = "");
Step waitForClass(const std::string& className, double seconds = 10, const std::string& note = "");
Step waitForScene(const std::string& className, double seconds = 15, const std::string& note = "");
Step back(const std::string& note = "");
// The same step, marked as a touch the level takes anywhere (Step::anywhere).
Step anywhere(Step step);

struct Walkthrough {
  unsigned level = 0;
  std::string sceneClass;   // the level's layer class, e.g. "GamePlaySceneCollection"
  std::vector<Step> steps;  // from the level's entry (fade finished) to its end
};

// The walkthrough of `level`, or null when the level has none yet.
const Walkthrough* walkthroughFor(unsigned level);
// Levels that have a walkthrough, in order.
std::vector<unsigned> levelsWithWalkthroughs();

struct StepResult {
  bool succeeded = true;
  std::size_t failedStep = 0;
  std::string message;
};
// Whether a step may touch a node the player cannot see (harness/sight.h). Autoplay touches
// by name as before; the tests ask for sight, so a stage that waits on a hidden node fails.
enum class Sight { Ignored, Required };
// Plays the steps on the running scene. Stops at the first step that cannot be done.
StepResult play(GameDriver& driver, const Walkthrough& walkthrough, Sight sight = Sight::Ignored);
// Does one step; false with `message` set when it cannot be done.
bool playStep(GameDriver& driver, const Step& step, std::string& message, Sight sight = Sight::Ignored);

// The walkthrough of a scene that a level leads to (the photo scene after level 10), played on
// after the level's own steps when they leave the player there; null for any other class.
const Walkthrough* followUpWalkthroughFor(const std::string& sceneClass);

// The first node of class `className` in the tree under `node` (depth first), or null.
engine::Node* findNodeOfClass(engine::Node* node, const std::string& className);
// True when a node of class `className` is anywhere in the running scene.
bool sceneHasClass(GameDriver& driver, const std::string& className);

}  // namespace harness
