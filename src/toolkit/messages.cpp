#include "toolkit/messages.h"

#include <jansson.h>

#include "engine/trace.h"

// Until the bridge lands: messages are only traced, and replies are not routed.
namespace toolkit {

namespace {
void send(const std::string& name, bool adRequest) {
  json_t* message = json_object();
  json_object_set_new(message, "calling_method_name", json_string(name.c_str()));
  if (adRequest) {
    json_t* parameters = json_object();
    json_object_set_new(parameters, "bundleid", json_string("loadADMob"));
    json_object_set_new(message, "calling_method_params", parameters);
  }
  char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
  if (text) engine::Trace::record("message", text);
  free(text);
  json_decref(message);
}
}  // namespace

void sendMessage(const std::string& name) { send(name, false); }
void sendAdRequest(const std::string& name) { send(name, true); }
void listenForReply(const std::string&, const std::string&, engine::Node*, ReplyHandler) {}

}  // namespace toolkit
