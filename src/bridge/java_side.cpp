#include "bridge/java_side.h"

#include <utility>

namespace bridge {
namespace {
JavaSide*& current() {
  static JavaSide* side = nullptr;
  return side;
}
}  // namespace

JavaSide* installJavaSide(JavaSide* side) { return std::exchange(current(), side); }

JavaSide* installedJavaSide() { return current(); }

void RecordingJavaSide::receive(const std::string& json) {
  messages_.push_back(json);
  // A copy: the listener may replace itself.
  if (auto listener = listener_) listener(json);
}

}  // namespace bridge
