#pragma once
// --screenshot-dir: the frame as PNG every so many seconds of game time.
#include <string>

namespace runner {

class Screenshots {
 public:
  // An empty folder turns screenshots off.
  Screenshots(std::string folder, double everySeconds);
  void afterFrame();
  int written() const { return written_; }

 private:
  std::string folder_;
  double every_;
  double next_;
  int written_ = 0;
};

}  // namespace runner
