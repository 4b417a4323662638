#pragma once
// The app's Java side as the bridge sees it: something that receives message texts.
//
// Two kinds exist: the JNI one (installed when the Java VM loads this library, see jni_entry.cpp)
// and RecordingJavaSide, which keeps the texts in memory for the desktop runner and the tests.
#include <functional>
#include <string>
#include <vector>

namespace bridge {

class JavaSide {
 public:
  virtual ~JavaSide() = default;
  // Delivers one outgoing message text (compact, ASCII-only JSON). Never blocks for an answer.
  virtual void receive(const std::string& json) = 0;
};

// Makes `side` the receiver of every outgoing message; not owned, must outlive its
// installation. Null: messages are dropped with a log line. Returns the previous receiver.
JavaSide* installJavaSide(JavaSide* side);
// The installed receiver, or null.
JavaSide* installedJavaSide();

// Keeps every message text, in order; an optional listener sees each one as it arrives (a fake
// Java side answers from there with NDKHelper::ReceiveMessageText).
class RecordingJavaSide : public JavaSide {
 public:
  void receive(const std::string& json) override;
  const std::vector<std::string>& messages() const { return messages_; }
  void clear() { messages_.clear(); }
  void setListener(std::function<void(const std::string& json)> listener) { listener_ = std::move(listener); }

 private:
  std::vector<std::string> messages_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace bridge
