/*
 * Converts between jansson's JSON trees and the bridge's Value, by recursion in both directions,
 * and trims text for log lines. Received integers, reals and booleans are flattened to strings, so
 * the two directions are not inverses: a JSON 5 received and then sent back goes out as "5". Too
 * much nesting rejects a whole incoming tree, while an outgoing part with no JSON form is logged
 * and left out of its container.
 */
#include "bridge/json_conversion.h"

#include <charconv>
#include <cstdio>
#include <version>

#include "engine/log.h"

namespace bridge {
namespace {

// General notation with 6 significant digits, as printf's "%g" writes it in the C locale.
std::string realText(double value) {
  // Six significant digits need at most 13 characters, as in "-1.23457e-308", so the buffer cannot
  // run short.
  char text[32];
#if defined(__cpp_lib_to_chars)
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  // to_chars writes no terminating zero; the end pointer it returns gives the length.
  return std::string(text, result.ptr);
#else
  // A standard library without floating-point to_chars (the browser build's): its printf is
  // always in the C locale.
  const int length = std::snprintf(text, sizeof text, "%.6g", value);
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
#endif
}

const char* kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Integer: return "integer";
    case Value::Kind::Real: return "real";
    case Value::Kind::String: return "string";
    case Value::Kind::Array: return "array";
    case Value::Kind::Dictionary: return "dictionary";
  }
  return "?";
}

}  // namespace

// Each container hands levels - 1 to its children and scalars use up none: with levels 1, [5]
// converts and [[5]] gives nothing. One failure deep down is passed up by every caller, so no
// partial tree comes back.
std::optional<Value> valueFromJson(const json_t* json, int levels) {
  if (!json) return Value();
  switch (json_typeof(json)) {
    case JSON_OBJECT: {
      if (levels <= 0) return std::nullopt;
      Value::Dictionary members;
      // jansson's iteration takes a non-const object but does not change it.
      json_t* object = const_cast<json_t*>(json);
      for (void* it = json_object_iter(object); it; it = json_object_iter_next(object, it)) {
        auto member = valueFromJson(json_object_iter_value(it), levels - 1);
        if (!member) return std::nullopt;
        members.emplace(std::string(json_object_iter_key(it), json_object_iter_key_len(it)), std::move(*member));
      }
      return Value(std::move(members));
    }
    case JSON_ARRAY: {
      if (levels <= 0) return std::nullopt;
      Value::Array elements;
      elements.reserve(json_array_size(json));
      for (std::size_t i = 0; i < json_array_size(json); ++i) {
        auto element = valueFromJson(json_array_get(json, i), levels - 1);
        if (!element) return std::nullopt;
        elements.push_back(std::move(*element));
      }
      return Value(std::move(elements));
    }
    case JSON_STRING:
      return Value(std::string(json_string_value(json), json_string_length(json)));
    case JSON_INTEGER:
      return Value(std::to_string(json_integer_value(json)));
    case JSON_REAL:
      // Digits past the sixth are rounded away and large values switch to an exponent: 0.1234567
      // becomes "0.123457", 1000000.0 becomes "1e+06".
      return Value(realText(json_real_value(json)));
    case JSON_TRUE:
      return Value("1");
    case JSON_FALSE:
      return Value("0");
    case JSON_NULL:
      return Value();
  }
  return Value();
}

std::string printable(const std::string& text) {
  constexpr std::size_t kLongest = 80;
  std::string safe = text.substr(0, kLongest);
  for (char& c : safe) {
    // The cast matters where char is signed: without it, UTF-8 bytes from 0x80 up would compare as
    // negative and turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text.size() > kLongest ? safe + "..." : safe;
}

// The caller owns the result and must release it or pass it on to a jansson "_new" function, as
// the recursive calls here do.
json_t* jsonFromValue(const Value& object) {
  switch (object.kind()) {
    case Value::Kind::String: {
      json_t* text = json_stringn(object.string().data(), object.string().size());
      if (!text) engine::logFormat("bridge: parameter text is not UTF-8; left out");
      return text;
    }
    case Value::Kind::Array: {
      json_t* array = json_array();
      for (const Value& element : object.array()) {
        json_t* converted = jsonFromValue(element);
        if (!converted) {
          engine::logFormat("bridge: a parameter array element (%s) has no JSON form; left out",
                            kindName(element.kind()));
          // Later elements move up: an array of "a", integer 5 and "b" is sent as ["a","b"].
          continue;
        }
        json_array_append_new(array, converted);
      }
      return array;
    }
    case Value::Kind::Dictionary: {
      json_t* dictionary = json_object();
      for (const auto& [key, member] : object.dictionary()) {
        json_t* converted = jsonFromValue(member);
        if (!converted) {
          engine::logFormat("bridge: parameter \"%s\" (%s) has no JSON form; left out",
                            printable(key).c_str(), kindName(member.kind()));
          continue;
        }
        // Takes the value even when it fails (a key that is not UTF-8).
        if (json_object_setn_new(dictionary, key.data(), key.size(), converted) != 0) {
          engine::logFormat("bridge: parameter key \"%s\" is not UTF-8; left out", printable(key).c_str());
        }
      }
      // Still an object, {}, when every member was left out.
      return dictionary;
    }
    default:
      // Null, bool, integer and real end here without a log line; the enclosing call logs them, as
      // it knows the key.
      return nullptr;
  }
}

}  // namespace bridge
