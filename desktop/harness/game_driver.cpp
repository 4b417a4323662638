/*
 * Turns a player's actions into host inputs and frames, and reads the outcome back from the
 * running scene and the trace. A touch or the back key goes to host::send first and one frame
 * follows, so successive touches land on successive frames; taps, drags and paths are built from
 * those touches. Waits are counted in frames of the controller's interval, not in wall time, and
 * stop once the controller has ended. Nodes are looked up by path on each call, since any frame
 * may change the scene.
 */
#include "game_driver.h"

#include <cmath>

#include "engine/events.h"
#include "engine/scene_controller.h"
#include "game/scene_order.h"
#include "inputs.h"

namespace harness {

namespace {
// One controller serves the whole process and each new Host resets it, so a second driver would
// wipe the scene state of the first.
engine::SceneController& controller() { return engine::SceneController::instance(); }
}  // namespace

GameDriver::GameDriver(host::HostOptions options, bool launch) : host_(std::make_unique<host::Host>(std::move(options))) {
  if (launch) host_->launch();
}

GameDriver::~GameDriver() = default;

void GameDriver::advanceFrames(int frames) {
  for (int i = 0; i < frames && !controller().ended(); ++i) host_->frame();
}

void GameDriver::advance(double seconds) {
  // Rounds to the nearest frame: at 1/30 s, 0.5 s runs 15 frames and 0.01 s runs none.
  const int frames = static_cast<int>(std::lround(seconds / controller().frameInterval()));
  advanceFrames(frames);
}

bool GameDriver::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
  const int frames = static_cast<int>(std::ceil(maxSeconds / controller().frameInterval()));
  for (int i = 0; i <= frames; ++i) {
    // Tested before the frame, so a condition that already holds costs no time, and before the
    // ended check, so a wait for the end itself can succeed. Even a wait of 0 s runs one frame and
    // tests again.
    if (condition()) return true;
    if (controller().ended()) return false;
    host_->frame();
  }
  return condition();
}

bool GameDriver::waitForScene(const std::string& name, double maxSeconds) {
  return advanceUntil([&] { return !controller().fading() && layerClass() == name; }, maxSeconds);
}

double GameDriver::time() const { return controller().hostTime(); }

bool GameDriver::enterLevel(unsigned level) {
  if (!waitForScene("MainMenu", 20)) return false;
  engine::Ref<engine::Scene> scene = game::buildLevelScene(level);
  return scene && enterScene(scene);
}

bool GameDriver::enterScene(const engine::Ref<engine::Scene>& scene) {
  if (!scene) return false;
  controller().replaceScene(scene, 0.5);
  // Compares the scene object, not its class, so a running scene of the same class is not taken
  // for the new one.
  return advanceUntil([&] { return !controller().fading() && controller().runningScene() == scene.get(); }, 5);
}

void GameDriver::touchDown(Point at) {
  host::send({host::Input::Kind::Down, at});
  host_->frame();
}

void GameDriver::touchMove(Point to) {
  host::send({host::Input::Kind::Move, to});
  host_->frame();
}

void GameDriver::touchUp(Point at) {
  host::send({host::Input::Kind::Up, at});
  host_->frame();
}

void GameDriver::tapAt(Point at) {
  touchDown(at);
  touchUp(at);
}

bool GameDriver::tap(const std::string& path) {
  engine::Node* node = find(path);
  if (!node) return false;
  // The centre is worked out before the touch and the node is not used afterwards, as the frame
  // run by the touch may remove it.
  tapAt(centerOf(*node));
  return true;
}

void GameDriver::moveAlong(const std::vector<Point>& points, double seconds) {
  if (points.empty()) return;
  // At least one move is sent even for 0 s, so the finger still reaches the last point.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / controller().frameInterval())));
  if (points.size() == 1) {  // a path of one point: the finger rests there
    for (int f = 0; f < frames; ++f) touchMove(points[0]);
    return;
  }
  // Spread the frames along the polyline, one move a frame.
  std::vector<double> lengths{0};
  // lengths[i] is the distance along the path from its start to points[i]: (0,0), (30,0), (30,10)
  // give 0, 30, 40.
  for (std::size_t i = 1; i < points.size(); ++i)
    lengths.push_back(lengths.back() + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
  const double total = lengths.back();
  for (int f = 1; f <= frames; ++f) {
    // Equal distances per frame, whatever the spacing of the points: 4 frames over a length of 40
    // stop at 10, 20, 30 and 40, the last exactly on the end.
    const double at = total * f / frames;
    std::size_t i = 1;
    while (i + 1 < points.size() && lengths[i] < at) ++i;
    const double span = lengths[i] - lengths[i - 1];
    // Repeated points make a span of 0; taking its end avoids dividing by it.
    const double t = span > 0 ? (at - lengths[i - 1]) / span : 1;
    const Point p{static_cast<float>(points[i - 1].x + (points[i].x - points[i - 1].x) * t),
                  static_cast<float>(points[i - 1].y + (points[i].y - points[i - 1].y) * t)};
    touchMove(points.size() == 1 ? points[0] : p);
  }
}

bool GameDriver::drag(const std::string& path, Point to, double seconds) {
  engine::Node* node = find(path);
  if (!node) return false;
  const Point from = centerOf(*node);
  touchDown(from);
  moveAlong({from, to}, seconds);
  touchUp(to);
  return true;
}

bool GameDriver::dragTo(const std::string& fromPath, const std::string& toPath, double seconds) {
  engine::Node* target = find(toPath);
  if (!target) return false;
  // The destination is fixed before the finger goes down, so a target that moves during the drag
  // is not followed.
  return drag(fromPath, centerOf(*target), seconds);
}

void GameDriver::back() {
  // Press and release both arrive before the same frame, unlike a tap, which takes two.
  host::send({host::Input::Kind::BackDown});
  host::send({host::Input::Kind::BackUp});
  host_->frame();
}

void GameDriver::background() { host_->background(); }
void GameDriver::foreground() { host_->foreground(); }

engine::Scene* GameDriver::scene() const { return controller().runningScene(); }

engine::Layer* GameDriver::layer() const {
  engine::Scene* s = scene();
  return s ? s->layer() : nullptr;
}

std::string GameDriver::layerClass() const {
  engine::Layer* l = layer();
  return l ? engine::className(*l) : "";
}

engine::Node* findByPath(engine::Node* root, const std::string& path) {
  engine::Node* at = root;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty steps are skipped, so "/a//b" finds the same node as "a/b". A direct child wins over a
    // deeper node of the same name.
    if (!step.empty()) {
      engine::Node* next = at->child(step);
      at = next ? next : engine::findDescendant(at, step);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A path of slashes alone never leaves the root and gives null; an empty path gives the root
  // itself. A null root gives null.
  return at == root && !path.empty() ? nullptr : at;
}

engine::Node* GameDriver::find(const std::string& path) const { return findByPath(scene(), path); }

Point GameDriver::centerOf(const engine::Node& node) const {
  const engine::Size size = node.contentSize();
  return node.toWorld({size.width / 2, size.height / 2});
}

std::vector<TraceEvent> GameDriver::eventsSince(std::size_t mark, const std::string& kind) const {
  std::vector<TraceEvent> found;
  // `mark` is an index into the host's growing event list, so it stays valid as frames add events;
  // the matches are returned as copies.
  const auto& all = host_->events();
  for (std::size_t i = mark; i < all.size(); ++i)
    if (kind.empty() || all[i].kind == kind) found.push_back(all[i]);
  return found;
}

bool GameDriver::sawEvent(const std::string& kind, const std::string& detail, std::size_t since) const {
  const auto& all = host_->events();
  for (std::size_t i = since; i < all.size(); ++i)
    if (all[i].kind == kind && all[i].detail == detail) return true;
  return false;
}

engine::RecordingAudio* GameDriver::audio() const {
  // Null when the installed back end is not the recording one.
  return dynamic_cast<engine::RecordingAudio*>(&engine::Audio::instance().backEnd());
}

}  // namespace harness
