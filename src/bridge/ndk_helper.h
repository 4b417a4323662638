#pragma once
// The native message bridge: named messages to and from the app's Java side, one JSON text per
// message, {"calling_method_name": name, "calling_method_params": parameters}, the parameters key
// only when there are parameters. Replies are routed by name to handlers registered in groups.
//
// Everything here runs on the engine's main thread; the JNI entry hands replies made on other
// threads over to it.
#include <jansson.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bridge/value.h"
#include "engine/node.h"
#include "engine/object.h"

// A reply handler: called with its (alive) target and the reply's converted parameters (null
// when the reply had none).
using NDKSelector = std::function<void(engine::Node* target, const bridge::Value& parameters)>;

// One entry of the selector table.
class NDKCallbackNode {
 public:
  NDKCallbackNode(NDKSelector selector, std::string name, std::string group, engine::Node* target);
  const NDKSelector& getSelector() const { return selector_; }
  // The message name the entry answers to.
  const std::string& getName() const { return name_; }
  // The group the entry belongs to; used only for removal.
  const std::string& getGroup() const { return group_; }
  // The target, or null once it has been deleted (the entry holds no reference to it).
  engine::Node* getTarget() const { return target_.get(); }

 private:
  NDKSelector selector_;
  std::string name_;
  std::string group_;
  engine::WeakRef<engine::Node> target_;
};

// Sends one message to the Java side. An empty name sends nothing; null parameters send no
// "calling_method_params" key. Records a "message" trace event with the text sent.
void SendMessageWithParams(const std::string& name, const bridge::Value& parameters = {});

class NDKHelper {
 public:
  // Received texts longer than this are ignored (bytes of UTF-8).
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
  // Reply parameters nested deeper than this (arrays and objects) are ignored.
  static constexpr int kMaxParameterDepth = 64;

  // Appends an entry. The target is not owned; once it is deleted the entry's replies reach
  // nothing. Callers remove the group first, so a group holds one entry.
  static void AddSelector(const std::string& group, const std::string& name, NDKSelector selector,
                          engine::Node* target);
  // The same with a member function of the target's class, called on the target.
  template <std::derived_from<engine::Node> T>
  static void AddSelector(const std::string& group, const std::string& name,
                          void (T::*method)(engine::Node* node, const bridge::Value& parameters), T* target);
  // Removes every entry of the group.
  static void RemoveSelectorsInGroup(const std::string& group);
  // Empties the table (tests, shutdown).
  static void RemoveAllSelectors();
  // The table, in registration order.
  static const std::vector<NDKCallbackNode>& Selectors();

  // Routes one received message; either value may be null. A banner report (parameters holding
  // "bundleid") is handled by the bridge itself; any other reply runs the first entry of that
  // name on its target with the next action update.
  static void HandleMessage(const json_t* name, const json_t* parameters);
  // Parses one received text and routes it; malformed text is logged and changes nothing.
  static void ReceiveMessageText(const std::string& text);

  // Parameters to JSON: dictionaries, arrays and strings convert; other values (and members or
  // elements holding them) have no JSON form. A new reference, or null.
  static json_t* GetJsonFromObject(const bridge::Value& object);
  // Received JSON to parameters: objects, arrays and strings as such; integers, reals and
  // booleans as their text ("-3", "0.25", "1"/"0"); null (or no JSON) as the null value.
  // Nesting deeper than kMaxParameterDepth gives the null value.
  static bridge::Value GetObjectFromJson(const json_t* json);
};

template <std::derived_from<engine::Node> T>
void NDKHelper::AddSelector(const std::string& group, const std::string& name,
                            void (T::*method)(engine::Node*, const bridge::Value&), T* target) {
  AddSelector(
      group, name,
      // The member runs on the target it was registered with, held weakly as what it is: no
      // other node can stand in for it, and a deleted target is never called.
      [method, self = engine::WeakRef<T>(target)](engine::Node* node, const bridge::Value& parameters) {
        if (T* alive = self.get()) (alive->*method)(node, parameters);
      },
      target);
}
