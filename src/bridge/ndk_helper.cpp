/*
 * Sends named messages to the installed Java side as JSON text and routes named replies to
 * handlers kept in one process-wide table. A reply is parsed, matched by name and converted, then
 * its handler is queued as an action on the target node. Banner reports are instead handled at
 * once and answered with "hideAd". A handler has to be registered before its reply arrives,
 * because unmatched replies are logged and discarded, not kept.
 */
#include "bridge/ndk_helper.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bridge/banner_report.h"
#include "bridge/java_side.h"
#include "bridge/json_conversion.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace {

// Built on first use, so registration works whatever the order of static initialisation. Adding or
// removing entries invalidates references into it.
std::vector<NDKCallbackNode>& table() {
  static std::vector<NDKCallbackNode> entries;
  return entries;
}

}  // namespace

NDKCallbackNode::NDKCallbackNode(NDKSelector selector, std::string name, std::string group, engine::Node* target)
    : selector_(std::move(selector)), name_(std::move(name)), group_(std::move(group)), target_(target) {}

void SendMessageWithParams(const std::string& name, const bridge::Value& parameters) {
  if (name.empty()) {
    engine::logLine("bridge: a message without a name is not sent");
    return;
  }
  json_t* nameJson = json_stringn(name.data(), name.size());
  if (!nameJson) {
    engine::logFormat("bridge: message name \"%s\" is not UTF-8; not sent", bridge::printable(name).c_str());
    return;
  }
  json_t* message = json_object();
  // The object takes over the reference, here and for the parameters below, so releasing the
  // message later frees them too.
  json_object_set_new(message, "calling_method_name", nameJson);
  if (!parameters.isNull()) {
    if (json_t* converted = NDKHelper::GetJsonFromObject(parameters)) {
      json_object_set_new(message, "calling_method_params", converted);
    } else {
      engine::logFormat("bridge: the parameters of \"%s\" have no JSON form; sent without them",
                        bridge::printable(name).c_str());
    }
  }
  // jansson allocates the text and the caller frees it. A message without parameters reads
  // {"calling_method_name":"hideAd"}.
  std::unique_ptr<char, decltype(&std::free)> dumped(json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII),
                                                     &std::free);
  json_decref(message);
  if (!dumped) {
    engine::logFormat("bridge: \"%s\" could not be written as JSON; not sent", bridge::printable(name).c_str());
    return;
  }
  const std::string text(dumped.get());
  // Recorded before the receiver is looked up, so the trace also shows messages dropped for want
  // of a Java side.
  engine::Trace::record("message", text);
  bridge::JavaSide* side = bridge::installedJavaSide();
  if (!side) {
    engine::logFormat("bridge: no Java side; dropped %s", bridge::printable(text).c_str());
    return;
  }
  // Runs synchronously: a recording side's listener may answer from inside this call, and that
  // reply is then routed before the send returns.
  side->receive(text);
}

// Names are not checked for duplicates. With two entries of one name, the earlier one gets the
// replies until its group is removed.
void NDKHelper::AddSelector(const std::string& group, const std::string& name, NDKSelector selector,
                            engine::Node* target) {
  table().emplace_back(std::move(selector), name, group, target);
}

// A reply already queued still runs after this, since its action carries its own copy of the
// selector.
void NDKHelper::RemoveSelectorsInGroup(const std::string& group) {
  std::erase_if(table(), [&](const NDKCallbackNode& entry) { return entry.getGroup() == group; });
}

void NDKHelper::RemoveAllSelectors() { table().clear(); }

const std::vector<NDKCallbackNode>& NDKHelper::Selectors() { return table(); }

void NDKHelper::HandleMessage(const json_t* name, const json_t* parameters) {
  if (!name) {
    engine::logLine("bridge: reply without \"calling_method_name\"; ignored");
    return;
  }
  if (!json_is_string(name)) {
    engine::logLine("bridge: reply whose \"calling_method_name\" is not a string; ignored");
    return;
  }
  const std::string messageName(json_string_value(name), json_string_length(name));
  const auto& entries = table();
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const NDKCallbackNode& candidate) { return candidate.getName() == messageName; });
  // This comes before the banner check, so a banner report also needs an entry under its name;
  // without one nothing is stored and no "hideAd" goes out.
  if (entry == entries.end()) {
    engine::logFormat("bridge: no handler for reply \"%s\"; ignored", bridge::printable(messageName).c_str());
    return;
  }
  // A "bundleid" of JSON null is still present and takes this path; handleBannerReport then logs
  // that it is not a string.
  if (json_t* bundleId = json_is_object(parameters) ? json_object_get(parameters, "bundleid") : nullptr) {
    bridge::handleBannerReport(bundleId);  // the entry's own handler is not called
    SendMessageWithParams("hideAd");
    return;
  }
  // Converted now, not in the deferred callback: the JSON belongs to the caller, and
  // ReceiveMessageText releases it right after routing.
  auto converted = bridge::valueFromJson(parameters, kMaxParameterDepth);
  if (!converted) {
    engine::logFormat("bridge: parameters of reply \"%s\" nest deeper than %d levels; ignored",
                      bridge::printable(messageName).c_str(), kMaxParameterDepth);
    return;
  }
  engine::Node* target = entry->getTarget();
  if (!target) {
    engine::logFormat("bridge: the target of reply \"%s\" is gone; the reply reaches nothing",
                      bridge::printable(messageName).c_str());
    return;
  }
  // Deferred to the next action update; the action goes with its target, so a target deleted
  // before then runs nothing.
  target->run(engine::actions::sequence({engine::actions::callback(
      [selector = entry->getSelector(), weakTarget = engine::WeakRef<engine::Node>(target),
       values = std::move(*converted)] {
        // An empty selector is skipped because calling an empty std::function throws.
        if (engine::Node* alive = weakTarget.get(); alive && selector) selector(alive, values);
      })}));
}

void NDKHelper::ReceiveMessageText(const std::string& text) {
  // Checked before parsing, so an oversized text costs no parse; one of exactly 65536 bytes still
  // passes.
  if (text.size() > kMaxMessageBytes) {
    engine::logFormat("bridge: reply of %zu bytes is over the %zu-byte limit; ignored", text.size(),
                      kMaxMessageBytes);
    return;
  }
  json_error_t error;
  // With no flags jansson accepts only an object or array at the top: a bare "text" fails here,
  // while [] parses and is turned away below.
  json_t* root = json_loadb(text.data(), text.size(), 0, &error);
  if (!root) {
    // The parser quotes the text near the fault: a reply's control bytes must not reach the log.
    engine::logFormat("error: on line %d: %s\n", error.line, bridge::printable(error.text).c_str());
    return;
  }
  if (!json_is_object(root)) {
    engine::logLine("bridge: reply is not a JSON object; ignored");
  } else {
    HandleMessage(json_object_get(root, "calling_method_name"), json_object_get(root, "calling_method_params"));
  }
  // The name and parameters passed on were borrowed from this tree, so it may be released only
  // after HandleMessage returns.
  json_decref(root);
}

json_t* NDKHelper::GetJsonFromObject(const bridge::Value& object) { return bridge::jsonFromValue(object); }

bridge::Value NDKHelper::GetObjectFromJson(const json_t* json) {
  auto value = bridge::valueFromJson(json, kMaxParameterDepth);
  if (!value) {
    engine::logFormat("bridge: JSON nested deeper than %d levels; converted to nothing", kMaxParameterDepth);
    // The caller cannot tell this from a received JSON null; only the log line differs.
    return {};
  }
  return std::move(*value);
}
