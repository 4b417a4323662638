#pragma once
// The stand-in for the app's Java side while the game runs on a desktop.
#include <string>
#include <vector>

namespace host {

// Installs the recording stand-in (answers nothing; every message is in the trace).
void installRecordingJavaSide();
void uninstallJavaSide();

}  // namespace host
