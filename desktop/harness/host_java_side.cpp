#include "host_java_side.h"

namespace host {

void installRecordingJavaSide() {}
void uninstallJavaSide() {}

}  // namespace host
