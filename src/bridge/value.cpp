/*
 * Implements the reading side of Value. Accessors never convert between kinds: a mismatch gives
 * the caller's fallback or a shared static empty object, and the index operators build on that to
 * give a shared null value. Lookups can therefore be chained through missing members without
 * checks. Returned references point either into the value itself or to one of those statics.
 */
#include "bridge/value.h"

#include <cstdio>

namespace bridge {
namespace {
// One static instance lets operator[] return a reference even when nothing was found.
const Value& nullValue() {
  static const Value value;
  return value;
}
}  // namespace

bool Value::boolean(bool fallback) const {
  const bool* held = std::get_if<bool>(&data_);
  return held ? *held : fallback;
}

int64_t Value::integer(int64_t fallback) const {
  const int64_t* held = std::get_if<int64_t>(&data_);
  return held ? *held : fallback;
}

double Value::real(double fallback) const {
  // Only a held double counts: Value(3).real() gives the fallback, not 3.0.
  const double* held = std::get_if<double>(&data_);
  return held ? *held : fallback;
}

const std::string& Value::string() const {
  static const std::string empty;
  const std::string* held = std::get_if<std::string>(&data_);
  return held ? *held : empty;
}

const Value::Array& Value::array() const {
  static const Array empty;
  const Array* held = std::get_if<Array>(&data_);
  return held ? *held : empty;
}

const Value::Dictionary& Value::dictionary() const {
  static const Dictionary empty;
  const Dictionary* held = std::get_if<Dictionary>(&data_);
  return held ? *held : empty;
}

const Value& Value::operator[](const std::string& key) const {
  // For any other kind this is the empty dictionary, so value["a"]["b"] on a null value is simply
  // null.
  const Dictionary& members = dictionary();
  auto found = members.find(key);
  return found == members.end() ? nullValue() : found->second;
}

const Value& Value::operator[](std::size_t index) const {
  const Array& elements = array();
  return index < elements.size() ? elements[index] : nullValue();
}

std::size_t Value::size() const {
  // Strings are not measured: the size of "abc" is 0.
  if (isArray()) return array().size();
  if (isDictionary()) return dictionary().size();
  return 0;
}

std::string describe(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return value.boolean() ? "true" : "false";
    case Value::Kind::Integer:
      return std::to_string(value.integer());
    case Value::Kind::Real: {
      char text[32];
      // 17 significant digits identify a double exactly, at the price of 0.1 printing as
      // 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", value.real());
      return text;
    }
    case Value::Kind::String:
      // Quotes inside the text are not escaped, so the output is not reliable JSON.
      return "\"" + value.string() + "\"";
    case Value::Kind::Array: {
      std::string text = "[";
      // A size above 1 means something follows the opening bracket, so a comma precedes each
      // element but the first.
      for (const Value& element : value.array()) text += (text.size() > 1 ? "," : "") + describe(element);
      return text + "]";
    }
    case Value::Kind::Dictionary: {
      std::string text = "{";
      // The map iterates in key order, so equal dictionaries give equal text.
      for (const auto& [key, member] : value.dictionary()) {
        text += (text.size() > 1 ? "," : "") + ("\"" + key + "\":") + describe(member);
      }
      return text + "}";
    }
  }
  return "?";
}

}  // namespace bridge
