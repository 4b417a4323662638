/*
 * Stamps each input with the current frame count and shows it to the watcher, then passes touches
 * and the back key to the engine's event dispatcher. The count and the watcher are shared by the
 * whole process.
 */
#include "inputs.h"

#include "engine/events.h"

namespace host {

namespace {
std::function<void(const Input&)>& watcher() {
  static std::function<void(const Input&)> w;
  return w;
}
long frames = 0;
}  // namespace

void note(Input input) {
  input.frame = frames;
  if (watcher()) watcher()(input);
}

void send(Input input) {
  auto& events = engine::EventDispatcher::instance();
  // The watcher hears of the input before the game reacts, so anything noted during the reaction
  // comes after it.
  note(input);
  switch (input.kind) {
    case Input::Kind::Down: events.touchBegan(input.at); break;
    case Input::Kind::Move: events.touchMoved(input.at); break;
    case Input::Kind::Up: events.touchEnded(input.at); break;
    case Input::Kind::Cancel: events.touchCancelled(input.at); break;
    case Input::Kind::BackDown: events.keyPressed(engine::Key::Back); break;
    case Input::Kind::BackUp: events.keyReleased(engine::Key::Back); break;
    default: break;
  }
}

void setInputWatcher(std::function<void(const Input&)> w) { watcher() = std::move(w); }

long framesSoFar() { return frames; }
void countFrame() { ++frames; }
void resetFrameCount() { frames = 0; }

}  // namespace host
