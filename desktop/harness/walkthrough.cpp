/*
 * Turns walkthrough steps, which are plain data, into calls on a GameDriver. The short forms fill
 * in Step values; play hands them to playStep in order on one driver, so each step meets the scene
 * as the earlier ones left it. playStep may first ask whyNotSeen whether the node can be seen,
 * then does the step and reports failure as false plus a message. play adds the step's number and
 * note to that message and does nothing after the first failure.
 */
#include "walkthrough.h"

#include "engine/scene_controller.h"
#include "sight.h"

namespace harness {

// The short forms fill Step by position: kind, path, target, point, seconds, count, note. Changing
// the order of the fields in Step means changing every one of these lists; `anywhere` comes last
// and keeps its default of false.
Step tap(const std::string& path, const std::string& note) { return {Step::Kind::Tap, path, "", {}, 0, 0, note}; }
Step tapAt(Point point, const std::string& note) { return {Step::Kind::TapAt, "", "", point, 0, 0, note}; }
Step drag(const std::string& path, const std::string& target, double seconds, const std::string& note) {
  return {Step::Kind::Drag, path, target, {}, seconds, 0, note};
}
Step dragToPoint(const std::string& path, Point point, double seconds, const std::string& note) {
  return {Step::Kind::DragToPoint, path, "", point, seconds, 0, note};
}
Step rub(const std::string& path, const std::string& target, int count, const std::string& note) {
  return {Step::Kind::Rub, path, target, {}, 0, count, note};
}
Step wait(double seconds, const std::string& note) { return {Step::Kind::Wait, "", "", {}, seconds, 0, note}; }
Step waitForNode(const std::string& path, double seconds, const std::string& note) {
  return {Step::Kind::WaitForNode, path, "", {}, seconds, 0, note};
}
// The class name travels in `path`, as it does for WaitForScene; playStep reads it back from
// there.
Step waitForClass(const std::string& className, double seconds, const std::string& note) {
  return {Step::Kind::WaitForClass, className, "", {}, seconds, 0, note};
}
Step waitForScene(const std::string& className, double seconds, const std::string& note) {
  return {Step::Kind::WaitForScene, className, "", {}, seconds, 0, note};
}
Step back(const std::string& note) { return {Step::Kind::Back, "", "", {}, 0, 0, note}; }
// Works on its own copy, so it can wrap any short form inside a table: anywhere(tap("capture")).
Step anywhere(Step step) {
  step.anywhere = true;
  return step;
}

namespace {

bool visibleInTree(const engine::Node* node) {
  for (; node; node = node->parent())
    if (!node->visible()) return false;
  return true;
}

}  // namespace

// Tests the node itself before its children, so a parent wins over a descendant of the same class.
// Hidden nodes count too, since visibility is not looked at.
engine::Node* findNodeOfClass(engine::Node* node, const std::string& className) {
  if (!node) return nullptr;
  if (engine::className(*node) == className) return node;
  for (const auto& child : node->children())
    if (engine::Node* found = findNodeOfClass(child.get(), className)) return found;
  return nullptr;
}

// With no running scene the driver's null goes straight through findNodeOfClass and the answer is
// false.
bool sceneHasClass(GameDriver& driver, const std::string& className) {
  return findNodeOfClass(driver.scene(), className) != nullptr;
}

// `message` is written only on failure, so a caller should pass an empty string for each step, as
// play does.
bool playStep(GameDriver& driver, const Step& step, std::string& message, Sight sight) {
  auto missing = [&](const std::string& path) {
    message = "no node '" + path + "' in " + driver.layerClass();
    return false;
  };
  // TapAt also touches the screen, but it names no node whose visibility could be checked.
  const bool touches = step.kind == Step::Kind::Tap || step.kind == Step::Kind::Drag ||
                       step.kind == Step::Kind::DragToPoint || step.kind == Step::Kind::Rub;
  // This runs before any touch is sent, so a refused step leaves the scene alone. Only the node at
  // `path` is checked, at its centre, and not the target. A node that is not found falls through
  // to the switch, which reports it as missing.
  if (sight == Sight::Required && touches && !step.anywhere) {
    if (const engine::Node* node = driver.find(step.path)) {
      const std::string why = whyNotSeen(*node, driver.centerOf(*node));
      if (!why.empty()) {
        message = "'" + step.path + "' cannot be seen at " + std::to_string(driver.time()) + " s: " + why;
        return false;
      }
    }
  }
  switch (step.kind) {
    case Step::Kind::Tap:
      if (!driver.tap(step.path)) return missing(step.path);
      return true;
    case Step::Kind::TapAt:
      driver.tapAt(step.point);
      return true;
    case Step::Kind::Drag:
      // The target is looked up first so that a false from dragTo can be blamed on `path`. When
      // both are missing, the message names the target.
      if (!driver.find(step.target)) return missing(step.target);
      if (!driver.dragTo(step.path, step.target, step.seconds)) return missing(step.path);
      return true;
    case Step::Kind::DragToPoint:
      if (!driver.drag(step.path, step.point, step.seconds)) return missing(step.path);
      return true;
    case Step::Kind::Rub: {
      engine::Node* tool = driver.find(step.path);
      if (!tool) return missing(step.path);
      engine::Node* over = driver.find(step.target);
      if (!over) return missing(step.target);
      const Point from = driver.centerOf(*tool);
      // The box is measured once, before the press, so the rubbing stays around this place even if
      // the target moves meanwhile.
      const engine::Rect box = over->worldBoundingBox();
      const Point centre = box.center();
      const float dx = box.size.width / 4, dy = box.size.height / 8;
      // One touch is held from here to touchUp: it goes down on the tool, carries it to the
      // target's centre, then rubs. With a count of 0 it is only carried there and released.
      driver.touchDown(from);
      driver.moveAlong({from, centre}, 0.3);
      // Visits four spots in turn: x changes side on every move, y on every second one. For a 200
      // by 80 box, dx is 50 and dy is 10, giving offsets (50, 10), (-50, 10), (50, -10), (-50,
      // -10), then the first again.
      for (int i = 0; i < step.count; ++i) {
        const float sx = (i % 2 == 0) ? dx : -dx;
        const float sy = ((i / 2) % 2 == 0) ? dy : -dy;
        driver.touchMove({centre.x + sx, centre.y + sy});
      }
      driver.touchUp(centre);
      return true;
    }
    case Step::Kind::Wait:
      driver.advance(step.seconds);
      return true;
    case Step::Kind::WaitForNode:
      if (driver.advanceUntil([&] { return visibleInTree(driver.find(step.path)); }, step.seconds)) return true;
      message = "node '" + step.path + "' did not show within " + std::to_string(step.seconds) + " s";
      return false;
    case Step::Kind::WaitForClass:
      if (driver.advanceUntil([&] { return sceneHasClass(driver, step.path); }, step.seconds)) return true;
      message = step.path + " did not appear within " + std::to_string(step.seconds) + " s";
      return false;
    case Step::Kind::WaitForScene:
      if (driver.waitForScene(step.path, step.seconds)) return true;
      message = "scene " + step.path + " did not come within " + std::to_string(step.seconds) + " s (at " +
                driver.layerClass() + ")";
      return false;
    case Step::Kind::Back:
      driver.back();
      return true;
  }
  return false;
}

StepResult play(GameDriver& driver, const Walkthrough& walkthrough, Sight sight) {
  for (std::size_t i = 0; i < walkthrough.steps.size(); ++i) {
    std::string message;
    if (!playStep(driver, walkthrough.steps[i], message, sight)) {
      const std::string& note = walkthrough.steps[i].note;
      // Steps are numbered from 1 in reports, so failedStep 0 is left to mean that none failed. A
      // second step noted "scissors" gives "step 2 (scissors): " and then the message.
      return {false, i + 1, "step " + std::to_string(i + 1) + (note.empty() ? "" : " (" + note + ")") + ": " + message};
    }
  }
  // A default StepResult means success, which is also the result for a walkthrough with no steps.
  return {};
}

}  // namespace harness
