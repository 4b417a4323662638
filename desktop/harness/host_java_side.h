#pragma once
// The stand-in for the app's Java side while the game runs on a desktop.
#include <string>

namespace bridge {
class RecordingJavaSide;
}

namespace host {

// Installs the recording stand-in: it answers nothing and keeps every message (also in the trace).
void installRecordingJavaSide();
void uninstallJavaSide();
// The installed recording stand-in, or null.
bridge::RecordingJavaSide* recordingJavaSide();
// Hands `json` to the library as if the Java side had sent it (on the main thread).
void replyFromJavaSide(const std::string& json);

}  // namespace host
