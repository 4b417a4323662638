#pragma once
// Bridge internals shared by its source files.
#include <jansson.h>

#include <optional>
#include <string>

#include "bridge/value.h"

namespace bridge {

// Received JSON to a value, allowing at most `levels` nested arrays and objects; nothing when
// the JSON nests deeper.
std::optional<Value> valueFromJson(const json_t* json, int levels);
// A value to JSON: dictionaries, arrays and strings convert; other values (and members or
// elements holding them, which are logged and left out) have no JSON form. A new reference, or null.
json_t* jsonFromValue(const Value& value);

// `text` made safe for one log line: control characters become '?', long text is cut.
std::string printable(const std::string& text);

}  // namespace bridge
