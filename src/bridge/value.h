#pragma once
// The values that travel as message parameters: null, bool, integer, real, string, array and
// dictionary. A null value stands for "no object" (absent parameters, a JSON null).
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

class Value {
 public:
  enum class Kind { Null, Bool, Integer, Real, String, Array, Dictionary };
  using Array = std::vector<Value>;
  // Keys are UTF-8 text; their order on the wire is not significant.
  using Dictionary = std::map<std::string, Value>;

  // The null value: "no object".
  Value() = default;
  Value(bool value) : data_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T value) : data_(static_cast<int64_t>(value)) {}
  Value(double value) : data_(value) {}
  // Strings are UTF-8 text.
  Value(const char* text) : data_(std::string(text ? text : "")) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(Array elements) : data_(std::move(elements)) {}
  Value(Dictionary members) : data_(std::move(members)) {}

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isDictionary() const { return kind() == Kind::Dictionary; }

  // The held value, or the fallback / an empty one when the value is of another kind.
  bool boolean(bool fallback = false) const;
  int64_t integer(int64_t fallback = 0) const;
  double real(double fallback = 0) const;
  const std::string& string() const;
  const Array& array() const;
  const Dictionary& dictionary() const;

  // A dictionary's member, or the null value when missing or when this is no dictionary.
  const Value& operator[](const std::string& key) const;
  // An array's element, or the null value when out of range or when this is no array.
  const Value& operator[](std::size_t index) const;
  // Elements of an array or members of a dictionary; 0 for other kinds.
  std::size_t size() const;

  bool operator==(const Value& other) const = default;

 private:
  // The order matches Kind.
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Dictionary> data_;
};

// "null", "true", 42, 0.5, "text", [..], {..}: a readable form for logs and test failures.
std::string describe(const Value& value);

}  // namespace bridge
