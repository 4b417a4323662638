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

// `text` made safe for one log line: control characters become '?', long text is cut.
std::string printable(const std::string& text);

}  // namespace bridge
