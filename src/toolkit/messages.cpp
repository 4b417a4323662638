/*
 * Thin wrappers over the message bridge: two send a named message to the Java side, the third
 * registers the handler for its answer.
 */
#include "toolkit/messages.h"

#include "bridge/ndk_helper.h"

namespace toolkit {

void sendMessage(const std::string& name) { SendMessageWithParams(name); }

void sendAdRequest(const std::string& name) {
  SendMessageWithParams(name, bridge::Value::Dictionary{{"bundleid", "loadADMob"}});
}

void listenForReply(const std::string& group, const std::string& name, engine::Node* target, ReplyHandler handler) {
  // Clearing the group first keeps repeated calls from stacking handlers for one name.
  NDKHelper::RemoveSelectorsInGroup(group);
  NDKHelper::AddSelector(group, name, std::move(handler), target);
}

}  // namespace toolkit
