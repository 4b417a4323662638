// The engine's JSON readers: what each takes, what it refuses (leaving the value alone), and
// the parse's error report.
#include "engine/json_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonDocument;
using engine::JsonParseError;

// A failed parse is recorded with the parser's message but doesn't stop the test: the empty
// document is still returned to the caller.
JsonDocument parsed(const std::string& text, std::size_t flags = 0) {
  JsonParseError error;
  JsonDocument document = engine::parseJson(text, flags, error);
  EXPECT_TRUE(document) << text << ": " << error.text;
  return document;
}

TEST(JsonReading, IntegersFromScenesTakeWholeRealsAndStoredOnesOnlyIntegers) {
  const struct {
    const char* text;
    bool small;  // read as an int (scene files)
    bool stored;  // read as an int64_t (the settings file)
  } cases[] = {
      {"3", true, true},          {"3.0", true, false},    {"3.5", false, false},
      {"2000000000", false, true}, {"1099511627776", false, true}, {"\"3\"", false, false},
      {"true", false, false},
  };
  // 2000000000 would fit a 32-bit int, yet the int reader must refuse it, so its range is narrower
  // than the type's. 1099511627776 is 2^40, which needs the 64-bit reader.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Without JSON_DECODE_ANY the parser accepts just an array or object at the top level, and
    // these bare values would fail before reaching a reader.
    JsonDocument value = parsed(c.text, JSON_DECODE_ANY);
    int small = -7;
    int64_t stored = -7;
    EXPECT_EQ(engine::readInteger(value.get(), small), c.small);
    EXPECT_EQ(engine::readInteger(value.get(), stored), c.stored);
    if (!c.small) {
      EXPECT_EQ(small, -7) << "a refused value leaves the target alone";
    }
    if (!c.stored) {
      EXPECT_EQ(stored, -7);
    }
  }
}

TEST(JsonReading, ShapesAreCheckedAndAMissingMemberIsTheWrongShape) {
  JsonDocument doc = parsed(R"({"p": [1, 2], "s": [-1, 2], "c": [0, 128, 256], "b": false, "t": "a\u0000b"})",
                            JSON_ALLOW_NUL);
  engine::Point point;
  EXPECT_TRUE(engine::readPoint(json_object_get(doc.get(), "p"), point));
  EXPECT_EQ(point.x, 1);
  EXPECT_EQ(point.y, 2);
  engine::Size size{5, 5};
  EXPECT_FALSE(engine::readSize(json_object_get(doc.get(), "s"), size));
  EXPECT_EQ(size.width, 5);
  engine::Color color;
  EXPECT_FALSE(engine::readColor(json_object_get(doc.get(), "c"), color));
  // Starts as the opposite of the stored false, so the check below proves that the reader wrote to
  // it.
  bool flag = true;
  EXPECT_TRUE(engine::readBool(json_object_get(doc.get(), "b"), flag));
  EXPECT_FALSE(flag);
  std::string text;
  EXPECT_TRUE(engine::readText(json_object_get(doc.get(), "t"), text));
  EXPECT_EQ(text, std::string("a\0b", 3)) << "a NUL inside a string is kept";
  double number = 4;
  // json_object_get returns null for an absent key, so the readers must take a null value and
  // refuse it.
  EXPECT_FALSE(engine::readNumber(json_object_get(doc.get(), "absent"), number));
  EXPECT_FALSE(engine::readText(json_object_get(doc.get(), "absent"), text));
  EXPECT_EQ(number, 4);
}

TEST(JsonReading, AParseErrorSaysWhereAndDuplicatesAreRefusedWhenAsked) {
  JsonParseError error;
  EXPECT_FALSE(engine::parseJson("{\n\"a\": 1,\n}", 0, error));
  EXPECT_EQ(error.line, 3);
  EXPECT_FALSE(error.text.empty());
  EXPECT_TRUE(engine::parseJson(R"({"a": 1, "a": 2})", 0, error));
  EXPECT_FALSE(engine::parseJson(R"({"a": 1, "a": 2})", JSON_REJECT_DUPLICATES, error));
}

}  // namespace
