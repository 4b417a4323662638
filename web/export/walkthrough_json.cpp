// tovarin-walkthrough LEVEL: prints the level's walkthrough (desktop/harness/walkthroughs) as
// JSON, so that the browser test replays the very steps the headless tests play.
#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "harness/walkthrough.h"

namespace {

// Gives the text for a step's "kind" field. With no default case, compilers can warn about an
// enumerator left out; a value outside the enum yields "?".
const char* kindName(harness::Step::Kind kind) {
  using Kind = harness::Step::Kind;
  switch (kind) {
    case Kind::Tap: return "tap";
    case Kind::TapAt: return "tapAt";
    case Kind::Drag: return "drag";
    case Kind::DragToPoint: return "dragToPoint";
    case Kind::Rub: return "rub";
    case Kind::Wait: return "wait";
    case Kind::WaitForNode: return "waitForNode";
    case Kind::WaitForClass: return "waitForClass";
    case Kind::WaitForScene: return "waitForScene";
    case Kind::Back: return "back";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count or text without leading digits gives 0, which ends in the usage message
  // and exit code 2. Digits followed by letters still count: "12abc" is 12.
  const long level = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
  const harness::Walkthrough* walkthrough = level > 0 ? harness::walkthroughFor(static_cast<unsigned>(level)) : nullptr;
  if (!walkthrough) {
    std::fprintf(stderr, "usage: tovarin-walkthrough LEVEL (a level with a walkthrough)\n");
    return 2;
  }
  json_t* steps = json_array();
  for (const harness::Step& step : walkthrough->steps) {
    // The array takes over the reference json_pack returns, so steps need no decref. Jansson
    // copies the strings, and "f" reads a double.
    json_array_append_new(steps, json_pack("{s:s, s:s, s:s, s:f, s:f, s:f, s:i, s:s}", "kind", kindName(step.kind),
                                           "path", step.path.c_str(), "target", step.target.c_str(), "x",
                                           double(step.point.x), "y", double(step.point.y), "seconds", step.seconds,
                                           "count", step.count, "note", step.note.c_str()));
  }
  // "o" hands `steps` over to the new object, so the single json_decref below releases the whole
  // tree.
  json_t* all = json_pack("{s:i, s:s, s:o}", "level", int(walkthrough->level), "sceneClass",
                          walkthrough->sceneClass.c_str(), "steps", steps);
  // json_dumps returns malloc'd text, hence std::free as the deleter, or null on failure, which
  // becomes exit code 1.
  std::unique_ptr<char, decltype(&std::free)> text(json_dumps(all, JSON_INDENT(1)), &std::free);
  json_decref(all);
  if (!text) return 1;
  std::puts(text.get());
  return 0;
}
