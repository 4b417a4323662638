#pragma once
// The scene toolkit's few words with the app's Java side, over the message bridge.
#include <functional>
#include <string>

namespace bridge {
class Value;
}
namespace engine {
class Node;
}

namespace toolkit {

using ReplyHandler = std::function<void(engine::Node* target, const bridge::Value& parameters)>;

// Sends `name` with no parameters.
void sendMessage(const std::string& name);
// Sends `name` with {"bundleid": "loadADMob"}, the parameters of every ad request.
void sendAdRequest(const std::string& name);
// Replaces whatever `group` held with one entry: `name` answered by `handler` on `target`.
void listenForReply(const std::string& group, const std::string& name, engine::Node* target, ReplyHandler handler);

}  // namespace toolkit
