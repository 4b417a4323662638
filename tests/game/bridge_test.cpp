// The message bridge: what goes out on the wire, how replies are routed, and what bad replies
// cannot do.
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/java_side.h"
#include "bridge/ndk_helper.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "engine/trace.h"

namespace {

using bridge::Value;
using Array = bridge::Value::Array;
using Dictionary = bridge::Value::Dictionary;

// Goes out as the object {"bundleid":"loadADMob"} under "calling_method_params". A null Value in
// its place leaves that key out of the message.
const Value kBundle = Dictionary{{"bundleid", "loadADMob"}};

// Joins both arguments in raw, with no escaping or checking. The parameters must already be JSON
// text, which lets a test pass a bare number, a 3000-deep array or an oversized string just as
// easily as an object.
std::string reply(const std::string& name, const std::string& parametersJson) {
  return R"({"calling_method_name":")" + name + R"(","calling_method_params":)" + parametersJson + "}";
}

// A scene layer with the two handlers the toolkit registers, counting their calls.
class Overlay : public engine::Layer {
 public:
  // The two handlers record different arguments: this one the converted parameters, onCloseReturn
  // the node it was called with. An empty vector is the tests' proof that a handler did not run.
  void returnFromAD(engine::Node*, const Value& parameters) { adReplies.push_back(parameters); }
  void onCloseReturn(engine::Node* node, const Value&) { closedOn.push_back(node); }
  std::vector<Value> adReplies;
  std::vector<engine::Node*> closedOn;
};

// Settings, scene controller, selectors, Java side and log sink are all process-wide, so the
// fixture resets them both before and after a test. Tests that loop over cases repeat part of this
// reset by hand, because SetUp runs once per test and not once per case.
class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::instance().clear();
    engine::SceneController::instance().reset();
    NDKHelper::RemoveAllSelectors();
    // Installing returns the side that was active before; TearDown puts that one back.
    previousJavaSide = bridge::installJavaSide(&java);
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    // Detached first, so nothing logged by the rest of the teardown goes through the captured
    // fixture pointer.
    engine::setLogSink(nullptr);
    // `java` is a member and dies with the fixture; the bridge must stop pointing at it by then.
    bridge::installJavaSide(previousJavaSide);
    NDKHelper::RemoveAllSelectors();
    engine::SceneController::instance().reset();
    engine::SettingsStore::instance().clear();
  }

  // A running scene holding one overlay layer; the controller keeps both alive.
  Overlay* runOverlayScene() {
    auto scene = engine::Scene::create();
    auto overlay = engine::make<Overlay>();
    scene->add(overlay);
    engine::SceneController::instance().runFirstScene(scene);
    // A plain pointer: the local owner ends here and the running scene keeps the layer alive. It
    // may be used only until that scene is reset or replaced, or the layer is removed from it.
    return overlay.get();
  }
  void advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::SceneController::instance().advanceFrame();
  }
  // The settings the banner report writes are untouched.
  void expectNoBannerStored() {
    // Asks has() and not a getter, since a getter's fallback would look the same as a stored
    // value.
    EXPECT_FALSE(engine::SettingsStore::instance().has("adData"));
    EXPECT_FALSE(engine::SettingsStore::instance().has("scaleY"));
  }

  bridge::RecordingJavaSide java;
  bridge::JavaSide* previousJavaSide = nullptr;
  std::vector<std::string> logLines;
};

TEST_F(Bridge, EveryOutgoingMessageHasItsExactWireText) {
  struct Case {
    std::string name;
    Value parameters;
    std::string wire;
  };
  // Covers messages with and without parameters. In the last case the emoji U+1F600 lies beyond 16
  // bits and goes out as a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits 0x3D
  // give D83D and lower ten bits 0x200 give DE00.
  const std::vector<Case> cases = {
      {"loadAdMobBanner", kBundle,
       R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})"},
      {"showAd", {}, R"({"calling_method_name":"showAd"})"},
      {"hideAd", {}, R"({"calling_method_name":"hideAd"})"},
      {"requestAdMobInterstitial", kBundle,
       R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"},
      {"loadAdMobInterstitial", kBundle,
       R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"},
      {"savePhoto", {}, R"({"calling_method_name":"savePhoto"})"},
      // e acute and a character beyond U+FFFF, escaped.
      {"savePhoto", Dictionary{{"title", "caf\xC3\xA9 \xF0\x9F\x98\x80"}},
       R"({"calling_method_name":"savePhoto","calling_method_params":{"title":"caf\u00E9 \uD83D\uDE00"}})"},
  };
  std::vector<std::string> traced;
  // The trace must carry the same text as the wire, so both are collected and compared with one
  // list. The listener writes to a local vector and has to be removed before the test returns.
  const int listener = engine::Trace::addListener([&](const engine::TraceEvent& event) {
    if (event.kind == "message") traced.push_back(event.detail);
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SendMessageWithParams(c.name, c.parameters);
    expected.push_back(c.wire);
  }
  engine::Trace::removeListener(listener);
  EXPECT_EQ(java.messages(), expected);
  EXPECT_EQ(traced, expected);
}

TEST_F(Bridge, AMessageWithoutAUsableNameIsNotSent) {
  // An empty name, one with a byte that UTF-8 does not allow, and one cut off after the first byte
  // of a two-byte character. The failure text below gives only the length, as the bytes themselves
  // may not print.
  for (const std::string& name : {std::string(), std::string("hide\xFF"), std::string("\xC3")}) {
    const std::size_t linesBefore = logLines.size();
    SendMessageWithParams(name, kBundle);
    // The log is not cleared between names, hence the count taken before the call: a refused name
    // adds exactly one line.
    EXPECT_EQ(logLines.size(), linesBefore + 1) << "name of " << name.size() << " bytes";
  }
  EXPECT_TRUE(java.messages().empty());
}

TEST_F(Bridge, WithoutAJavaSideMessagesAreDroppedWithALogLine) {
  bridge::installJavaSide(nullptr);
  SendMessageWithParams("showAd");
  // An ASSERT, because the next line indexes the vector.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("no Java side"), std::string::npos) << logLines[0];
}

TEST_F(Bridge, ParametersConvertToJson) {
  struct Case {
    Value parameters;
    std::optional<std::string> json;  // nothing: no JSON form
  };
  // Strings, arrays and dictionaries have a JSON form; numbers, booleans and null do not. Dropped
  // array elements close the gap, so positions shift: in {"a", 3, true, null, {}} the empty
  // dictionary moves from index 4 to index 1. A dictionary key that is not UTF-8 drops its member.
  const std::vector<Case> cases = {
      {Dictionary{{"a", "x"}, {"list", Array{"1", Array{"2"}}}}, R"({"a":"x","list":["1",["2"]]})"},
      // Members and elements without a JSON form are left out.
      {Dictionary{{"n", 5}, {"r", 0.5}, {"t", true}, {"f", false}, {"z", Value()}, {"s", "kept"}}, R"({"s":"kept"})"},
      {Array{"a", 3, true, Value(), Dictionary{}}, R"(["a",{}])"},
      {Dictionary{{"bad\xFF", "key"}, {"good", "key"}}, R"({"good":"key"})"},
      {"text", R"("text")"},
      {"\xC3\xA9", R"("\u00E9")"},
      {"not UTF-8 \xFF", std::nullopt},
      {42, std::nullopt},
      {0.25, std::nullopt},
      {true, std::nullopt},
      {false, std::nullopt},
      {Value(), std::nullopt},
  };
  for (const Case& c : cases) {
    // The caller owns the returned reference and releases it below; a null pointer means the value
    // has no JSON form.
    json_t* json = NDKHelper::GetJsonFromObject(c.parameters);
    std::optional<std::string> text;
    if (json) {
      // jansson allocates the text with malloc, hence free as the deleter. JSON_ENCODE_ANY is
      // needed for the cases whose top level is a bare string, and JSON_SORT_KEYS makes the text
      // independent of the dictionary's order.
      std::unique_ptr<char, decltype(&std::free)> dumped(
          json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_ENCODE_ANY | JSON_SORT_KEYS), &std::free);
      text = dumped.get();
      json_decref(json);
    }
    EXPECT_EQ(text, c.json) << bridge::describe(c.parameters);
  }
}

TEST_F(Bridge, SendingParametersWithoutJsonFormLeavesTheKeyOut) {
  // Unlike an unusable name, which stops the whole message, unusable parameters cost only their
  // key: the message still goes out, with one log line.
  SendMessageWithParams("showAd", 42);
  EXPECT_EQ(java.messages(), std::vector<std::string>{R"({"calling_method_name":"showAd"})"});
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(Bridge, ReceivedJsonConvertsToParameters) {
  struct Case {
    std::string json;
    Value parameters;
  };
  // Scalars arrive as strings, whatever their JSON type, so a handler cannot tell true from 1 or
  // 2.0 from 2. Only null stays a null Value, also inside arrays, where it keeps its position. The
  // long integer is the largest signed 64-bit value and must keep all its digits.
  const std::vector<Case> cases = {
      {R"("text")", "text"},
      {"-42", "-42"},
      {"0", "0"},
      {"9223372036854775807", "9223372036854775807"},
      // Reals: 6 significant digits, exponent form below 1e-4 and from 1e6 on, no trailing zeros.
      {"0.5", "0.5"},
      {"100.0", "100"},
      {"-2.50", "-2.5"},
      {"3.14159265", "3.14159"},
      {"123456.0", "123456"},
      {"1234567.0", "1.23457e+06"},
      {"0.0001", "0.0001"},
      {"0.00001", "1e-05"},
      {"-1.5e300", "-1.5e+300"},
      {"true", "1"},
      {"false", "0"},
      {"null", Value()},
      {R"({"a":{"b":[1,"x",null,2.0]},"c":true})", Dictionary{{"a", Dictionary{{"b", Array{"1", "x", Value(), "2"}}}},
                                                               {"c", "1"}}},
      {"[]", Array{}},
  };
  for (const Case& c : cases) {
    json_error_t error;
    // Most cases are bare scalars, which jansson accepts at the top level only with
    // JSON_DECODE_ANY.
    json_t* json = json_loads(c.json.c_str(), JSON_DECODE_ANY, &error);
    ASSERT_NE(json, nullptr) << c.json;
    // The conversion only borrows the json_t, so the reference is released here afterwards.
    EXPECT_EQ(NDKHelper::GetObjectFromJson(json), c.parameters) << c.json;
    json_decref(json);
  }
  EXPECT_EQ(NDKHelper::GetObjectFromJson(nullptr), Value());
}

TEST_F(Bridge, BannerReportUnderAnyRegisteredNameStoresTheHeightInsteadOfCallingTheHandler) {
  // The same handler is registered under two names with the same result: the "bundleid" parameter
  // makes a reply a banner report, not its name.
  for (const std::string name : {"returnFromBanner", "onCloseReturn"}) {
    SCOPED_TRACE(name);
    engine::SettingsStore::instance().clear();
    engine::SceneController::instance().reset();
    NDKHelper::RemoveAllSelectors();
    java.clear();
    Overlay* overlay = runOverlayScene();
    NDKHelper::RemoveSelectorsInGroup("bannerSel");
    NDKHelper::AddSelector("bannerSel", name, &Overlay::onCloseReturn, overlay);

    NDKHelper::ReceiveMessageText(reply(name, R"({"bundleid":"150"})"));
    // A wrongly queued handler would have run within these frames, so the empty closedOn below
    // means that it was not called at all, not that it was still waiting.
    advanceFrames(3);

    EXPECT_EQ(engine::SettingsStore::instance().getInteger("adData"), 150);
    EXPECT_TRUE(engine::SettingsStore::instance().getBool("scaleY"));
    EXPECT_EQ(java.messages(), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
    EXPECT_TRUE(overlay->closedOn.empty());
  }
}

TEST_F(Bridge, BannerHeightIsReadLikeAtoiAndMayTakeAQuarterOfTheScreenAtMost) {
  struct Case {
    float windowHeight;  // pixels, on a 640-point-high design
    std::string bundleId;
    std::optional<int> stored;  // nothing: rejected
  };
  // The limit follows the window: 640 / 4 = 160 and 1080 / 4 = 270 are still stored, one more is
  // refused. As with atoi, leading blanks and a plus sign are skipped, reading stops at the first
  // non-digit, and text without digits gives 0, which counts as a valid height. Negative and
  // overflowing numbers are refused.
  const std::vector<Case> cases = {
      {640, R"("150")", 150},
      {640, R"("  42px")", 42},
      {640, R"("+7")", 7},
      {640, R"("abc")", 0},
      {640, R"("")", 0},
      // Up to a quarter of the screen: 639 of 640 would squash the scene to a line.
      {640, R"("160")", 160},
      {640, R"("161")", std::nullopt},
      {640, R"("639")", std::nullopt},
      {640, R"("640")", std::nullopt},
      {640, R"("-5")", std::nullopt},
      {640, R"("99999999999999999999")", std::nullopt},
      {640, "150", std::nullopt},  // not a string
      {640, "null", std::nullopt},
      // A 1080-pixel-high window: 1080 / 640 pixels a point over 640 points.
      {1080, R"("270")", 270},
      {1080, R"("271")", std::nullopt},
      {1080, R"("1079")", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundleId);
    engine::SettingsStore::instance().clear();
    engine::SceneController::instance().reset();
    engine::SceneController::instance().setWindowSizeInPixels({c.windowHeight * 1.5f, c.windowHeight});
    NDKHelper::RemoveAllSelectors();
    java.clear();
    logLines.clear();
    Overlay* overlay = runOverlayScene();
    NDKHelper::AddSelector("bannerSel", "returnFromBanner", &Overlay::onCloseReturn, overlay);

    // The quotes are part of bundleId, so the same digits can be sent as a JSON string or as a
    // number. No frame is advanced before the checks: the report is handled inside this call.
    NDKHelper::ReceiveMessageText(reply("returnFromBanner", R"({"bundleid":)" + c.bundleId + "}"));

    if (c.stored) {
      // The fallback of -1 keeps a stored 0 apart from a missing key.
      EXPECT_EQ(engine::SettingsStore::instance().getInteger("adData", -1), *c.stored);
      EXPECT_TRUE(engine::SettingsStore::instance().getBool("scaleY"));
      EXPECT_TRUE(logLines.empty());
    } else {
      expectNoBannerStored();
      EXPECT_EQ(logLines.size(), 1u);
    }
    // The banner is hidden either way: a rejected one must not cover the scene.
    EXPECT_EQ(java.messages(), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
  }
}

TEST_F(Bridge, ReRegisteringAGroupReplacesItsEntry) {
  Overlay* overlay = runOverlayScene();
  NDKHelper::RemoveSelectorsInGroup("bannerSel");
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", &Overlay::onCloseReturn, overlay);
  NDKHelper::RemoveSelectorsInGroup("AdSelectors");
  NDKHelper::AddSelector("AdSelectors", "returnFromAD", &Overlay::returnFromAD, overlay);
  // Removal goes by group, not by name: it takes out returnFromAD although the entry that follows
  // has another name. The bannerSel entry stays.
  NDKHelper::RemoveSelectorsInGroup("AdSelectors");
  NDKHelper::AddSelector("AdSelectors", "onCloseReturn", &Overlay::onCloseReturn, overlay);

  std::vector<std::string> entries;
  for (const NDKCallbackNode& entry : NDKHelper::Selectors()) entries.push_back(entry.getGroup() + "/" + entry.getName());
  // Entries are listed in the order they were added.
  EXPECT_EQ(entries, (std::vector<std::string>{"bannerSel/returnFromBanner", "AdSelectors/onCloseReturn"}));

  NDKHelper::ReceiveMessageText(R"({"calling_method_name":"returnFromAD"})");
  NDKHelper::ReceiveMessageText(R"({"calling_method_name":"onCloseReturn"})");
  advanceFrames(1);
  EXPECT_TRUE(overlay->adReplies.empty());
  // Only the replacement answered, and the node passed to it is the target it was registered with.
  EXPECT_EQ(overlay->closedOn, std::vector<engine::Node*>{overlay});
}

TEST_F(Bridge, AReplyRunsItsHandlerOnTheTargetWithTheNextActionUpdate) {
  Overlay* overlay = runOverlayScene();
  NDKHelper::AddSelector("AdSelectors", "returnFromAD", &Overlay::returnFromAD, overlay);

  // The parameters pass through the JSON conversion on their way, so the handler gets the strings
  // "1" and "3".
  NDKHelper::ReceiveMessageText(reply("returnFromAD", R"({"shown":true,"count":3})"));
  EXPECT_TRUE(overlay->adReplies.empty()) << "handlers never run inside the Java side's call";
  advanceFrames(1);

  EXPECT_EQ(overlay->adReplies, (std::vector<Value>{Dictionary{{"shown", "1"}, {"count", "3"}}}));
  NDKHelper::ReceiveMessageText(R"({"calling_method_name":"returnFromAD"})");
  advanceFrames(1);
  ASSERT_EQ(overlay->adReplies.size(), 2u);
  // A reply without "calling_method_params" still runs the handler, with a null Value.
  EXPECT_TRUE(overlay->adReplies[1].isNull());
}

TEST_F(Bridge, AReplyToALeftSceneReachesNothing) {
  int calls = 0;
  // A plain callable can be registered too. It counts in a local, so a call is noticed even when
  // the overlay is gone.
  auto count = [&](engine::Node*, const Value&) { ++calls; };
  auto& controller = engine::SceneController::instance();

  // The player left the scene before the Java side answered.
  Overlay* overlay = runOverlayScene();
  NDKHelper::AddSelector("AdSelectors", "onCloseReturn", count, overlay);
  controller.replaceScene(engine::Scene::create(), 0.5);
  // Enough frames to outlast the 0.5 s transition, after which the old scene is let go.
  advanceFrames(40);
  // The selector does not keep its target alive: the entry stays in the list and its target reads
  // as null. From here on `overlay` dangles until it is assigned again below.
  ASSERT_EQ(NDKHelper::Selectors().at(0).getTarget(), nullptr) << "the left scene was released";
  NDKHelper::ReceiveMessageText(R"({"calling_method_name":"onCloseReturn"})");
  advanceFrames(2);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("reaches nothing"), std::string::npos) << logLines[0];

  // The answer came, then the target went before the next frame.
  controller.reset();
  NDKHelper::RemoveAllSelectors();
  overlay = runOverlayScene();
  NDKHelper::AddSelector("AdSelectors", "onCloseReturn", count, overlay);
  NDKHelper::ReceiveMessageText(R"({"calling_method_name":"onCloseReturn"})");
  // The handler call is already waiting for the next frame; removing the layer now must keep it
  // from running.
  overlay->removeFromParent();
  advanceFrames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(Bridge, MalformedRepliesAreLoggedAndChangeNothing) {
  struct Case {
    const char* what;
    std::string text;
    const char* logged;  // part of the one log line expected
  };
  // The two depths meet different limits. 3000 levels are too many for the jansson parser itself;
  // 100 levels parse, and are then refused by the bridge's own limit of 64. The huge text is 70 *
  // 1024 = 71680 bytes, above the 65536 allowed.
  const std::string deepArray = std::string(3000, '[') + std::string(3000, ']');
  const std::string nestedArray = std::string(100, '[') + std::string(100, ']');
  const std::string hugeText = std::string(70 * 1024, 'x');
  // The logged part shows which check refused the text. Three cases carry a valid banner height of
  // 150 under a missing, non-string or unregistered name: the name has to pass before the height
  // is stored.
  const std::vector<Case> cases = {
      {"not JSON", "calling returnFromAD", "error: on line 1: "},
      {"empty text", "", "error: on line 1: "},
      {"cut short", R"({"calling_method_name":"returnFromAD")", "error: on line 1: "},
      {"second line broken", "{\n\"calling_method_name\":returnFromAD}", "error: on line 2: "},
      {"NUL in the name", R"({"calling_method_name":"returnFrom\u0000AD"})", "error: on line 1: "},
      // The parser quotes the bytes near the fault; an escape sequence must not reach a terminal.
      {"escape sequence", "{\"calling_method_name\":\x1b[2J\x1b]0;owned\x07}", "invalid token near '?'"},
      {"not an object", R"(["returnFromAD"])", "not a JSON object"},
      {"name not a string", R"({"calling_method_name":5,"calling_method_params":{"bundleid":"150"}})", "not a string"},
      {"no name", R"({"calling_method_params":{"bundleid":"150"}})", "without \"calling_method_name\""},
      {"unknown name", reply("returnFromNowhere", R"({"bundleid":"150"})"), "no handler"},
      {"deeper than the parser goes", reply("returnFromAD", deepArray), "maximum parsing depth"},
      {"deeper than handlers take", reply("returnFromAD", nestedArray), "deeper than 64"},
      {"over the size limit", reply("returnFromAD", "\"" + hugeText + "\""), "over the 65536-byte limit"},
  };
  Overlay* overlay = runOverlayScene();
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", &Overlay::onCloseReturn, overlay);
  NDKHelper::AddSelector("AdSelectors", "returnFromAD", &Overlay::returnFromAD, overlay);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that the count of one below belongs to this text alone.
    logLines.clear();
    NDKHelper::ReceiveMessageText(c.text);
    advanceFrames(2);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as below 0x20.
    for (char ch : logLines[0]) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << logLines[0];
    EXPECT_TRUE(overlay->adReplies.empty());
    EXPECT_TRUE(overlay->closedOn.empty());
    EXPECT_TRUE(java.messages().empty());
    expectNoBannerStored();
    // A refused reply leaves both registrations in place.
    EXPECT_EQ(NDKHelper::Selectors().size(), 2u);
  }
}

}  // namespace
