#include "host_java_side.h"

#include <memory>

#include "bridge/java_side.h"
#include "bridge/ndk_helper.h"

namespace host {

namespace {
std::unique_ptr<bridge::RecordingJavaSide>& recording() {
  static std::unique_ptr<bridge::RecordingJavaSide> side;
  return side;
}
}  // namespace

void installRecordingJavaSide() {
  recording() = std::make_unique<bridge::RecordingJavaSide>();
  bridge::installJavaSide(recording().get());
}

void uninstallJavaSide() {
  // The bridge lets go of the raw pointer first, while the object still exists; the reset below
  // then destroys it.
  bridge::installJavaSide(nullptr);
  NDKHelper::RemoveAllSelectors();
  recording().reset();
}

bridge::RecordingJavaSide* recordingJavaSide() { return recording().get(); }

void replyFromJavaSide(const std::string& json) { NDKHelper::ReceiveMessageText(json); }

}  // namespace host
