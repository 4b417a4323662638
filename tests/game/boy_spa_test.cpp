// Level 5, the boy's spa: the walkthrough in order, the three rubs, a second hairstyle, the
// hidden ticks, the tie taps, the hidden photo button, and leaving in the middle of a script.
#include "levels/boy_spa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/level_up.h"
#include "engine/sprite.h"
#include "harness/game_driver.h"
#include "harness/walkthrough.h"
#include "toolkit/animations.h"
#include "support/story.h"

using engine::Point;
using Stages = GamePlaySceneBoySpa::Stages;

namespace {

// Tapped by coordinates, so the test relies on the place alone and not on the button being shown.
constexpr Point kPhotoButton{780, 550};

// One step of the level as a player plays it: wait until `ready` opens, then close the stage.
struct PathStep {
  // A pointer to a member, read as stages().*ready. It names a flag without needing a level, which
  // lets one table serve every test and every newly built scene.
  bool Stages::*ready;
  std::function<void(harness::GameDriver&)> close;
};

// The assertion returns from this helper only; the calling test carries on after a failed tap.
void tapNode(harness::GameDriver& driver, const std::string& path) { ASSERT_TRUE(driver.tap(path)) << path; }

// Asks for 270 moves over the drop zone, more than the 251 counted moves the longest rub needs, so
// the stage is finished when this returns.
void rubOver(harness::GameDriver& driver, const std::string& tool) {
  std::string message;
  ASSERT_TRUE(harness::playStep(driver, harness::rub(tool, "dumy", 270), message)) << message;
}

// The order is the level's own, and positions in it matter: the hair choice stands at index 6,
// closed by choosing a style, and again at index 8, closed by the tick. A test below uses index 6
// directly, so inserting a step before it would break that test.
const std::vector<PathStep>& playerPath() {
  static const std::vector<PathStep> path = {
      {&Stages::foamEnabled, [](auto& d) { tapNode(d, "button_0"); }},
      {&Stages::shaveEnabled, [](auto& d) { tapNode(d, "button_1"); }},
      {&Stages::maskJarEnabled, [](auto& d) { tapNode(d, "button_2"); }},
      {&Stages::maskHandEnabled, [](auto& d) { rubOver(d, "maskHand"); }},
      {&Stages::showerEnabled, [](auto& d) { tapNode(d, "button_3"); }},
      {&Stages::towelEnabled, [](auto& d) { rubOver(d, "button_4"); }},
      {&Stages::hairChoiceEnabled, [](auto& d) { tapNode(d, "dumy_0"); }},
      {&Stages::combEnabled, [](auto& d) { rubOver(d, "button_5"); }},
      {&Stages::hairChoiceEnabled, [](auto& d) { tapNode(d, "tick"); }},
      {&Stages::watchPickEnabled, [](auto& d) { tapNode(d, "tick1"); }},
      {&Stages::tieStep1Enabled, [](auto& d) { tapNode(d, "dumy"); }},
      {&Stages::tieStep2Enabled, [](auto& d) { tapNode(d, "dumy"); }},
      {&Stages::tieStep3Enabled, [](auto& d) { tapNode(d, "dumy"); }},
      {&Stages::tiePickEnabled, [](auto& d) { tapNode(d, "tick1"); }},
  };
  return path;
}

// A recorded event as expected; a detail ending in '*' matches any detail with that start.
using tovarin::testing::Expected;
using tovarin::testing::matches;

// Resting places are reached by moving actions in floats, so a hundredth of a point of deviation
// is allowed.
bool near(Point a, Point b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// The level's own timelines (the map's keep playing while the level fades in).
bool levelAnimation(const std::string& detail) {
  // rfind with position 0 tests only the beginning of the text. The space after a name keeps "boy
  // " from matching "boySpa buttons_in", which has its own entry; "dumy_" has none because a
  // number follows, as in "dumy_1 touch".
  for (const char* node : {"boySpa ", "boy ", "dumy_", "tie ", "fanoos ", "levelUpMenu "})
    if (detail.rfind(node, 0) == 0) return true;
  return false;
}

class BoySpaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Marked before the level is entered, so the music, the first animations and any missing file
    // of the entry itself are inside the range.
    entered = driver.mark();
    ASSERT_TRUE(driver.enterLevel(5));
    ASSERT_EQ(driver.layerClass(), "GamePlaySceneBoySpa");
    // The loading overlay covers the level for its first 6.2 s.
    driver.advance(6.6);
  }

  // The unchecked cast is valid only while this level is the running layer, as SetUp asserts.
  // After an exit to another scene neither this nor stages() or node() may be used until the level
  // is entered again.
  GamePlaySceneBoySpa& level() { return *static_cast<GamePlaySceneBoySpa*>(driver.layer()); }
  const Stages& stages() { return level().stages(); }
  engine::Node* node(const std::string& name) { return level().layoutNode(name); }

  // Runs the game until the flag opens or the time is up, and returns whether it opened. The
  // result has to be asserted, since a timeout is not a failure by itself.
  bool waitFor(bool Stages::*flag, double seconds = 15) {
    return driver.advanceUntil([&] { return stages().*flag; }, seconds);
  }

  // Plays on as the player would, from the first stage of the path that is (or next becomes)
  // open, until `flag` opens.
  void reach(bool Stages::*flag) {
    const auto& path = playerPath();
    // The end of the path stands for "nothing open yet". If that is still so after 15 s, the loop
    // below does not run and the FAIL at the end reports it.
    std::size_t from = path.size();
    driver.advanceUntil(
        [&] {
          // Finds the first open stage in path order. As the hair choice is listed twice, an open
          // one is always taken for index 6, even after combing, and going on from there chooses a
          // style and combs again.
          for (from = 0; from < path.size() && !(stages().*(path[from].ready)); ++from) {
          }
          return from < path.size();
        },
        15);
    for (std::size_t i = from; i < path.size(); ++i) {
      ASSERT_TRUE(waitFor(path[i].ready)) << "stage " << i << " never opened";
      // Compared before closing, so the wanted stage is left open and untouched for the test.
      if (path[i].ready == flag) return;
      path[i].close(driver);
    }
    FAIL() << "the stage never opened";
  }

  Point zone() { return node("dumy")->worldBoundingBox().center(); }
  // Moves over the drop zone; the finger wiggles so that every move is a new point.
  void rubMoves(int count) {
    // The zone is looked up for each move, and the x swings 6 points to either side of its centre.
    for (int i = 0; i < count; ++i) driver.touchMove({zone().x + (i % 2 ? 6.0f : -6.0f), zone().y});
  }

  void noMissingSinceEntry() {
    // ADD_FAILURE does not stop the test, so one run lists every missing file.
    for (const auto& e : driver.eventsSince(entered, "missing")) ADD_FAILURE() << "missing " << e.detail;
  }

  int savePhotos(std::size_t since) {
    int count = 0;
    for (const auto& e : driver.eventsSince(since, "message"))
      if (e.detail == "{\"calling_method_name\":\"savePhoto\"}") ++count;
    return count;
  }

  harness::GameDriver driver;
  std::size_t entered = 0;
};

// The expected log of the whole level, in order and without gaps, apart from the kinds of event
// the test filters out. A new sound or animation in the level needs its entry here.
std::vector<Expected> walkthroughEvents() {
  const std::string click = "button_1.mp3";
  const std::string foam = "sounds/KZQ/boy-spa/foam-apply.mp3";
  const std::string drop = "sounds/KZQ/boy-spa/drop.mp3";
  auto fx = [](std::string detail) { return Expected{"effect", std::move(detail)}; };
  auto anim = [](std::string detail) { return Expected{"anim", "boySpa " + std::move(detail)}; };
  const Expected reacts{"anim", "boy spa"};
  const std::vector<Expected> reward = {fx("treatment_board.mp3"), fx("sounds/dec_*"), fx("sounds/success_*")};
  // The same three sounds as the reward but in the opposite order: it is used where a chosen watch
  // or tie lands, while the reward follows a finished rub.
  const std::vector<Expected> landing = {fx("sounds/success_*"), fx("sounds/dec_*"), fx("treatment_board.mp3")};
  const Expected savePhoto{"message", "{\"calling_method_name\":\"savePhoto\"}"};

  std::vector<Expected> all;
  // Takes lists instead of single events, so the shared reward and landing can stand between
  // events written out in place.
  auto add = [&](std::initializer_list<std::vector<Expected>> parts) {
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  };
  // The first group is the level's entry; the later ones follow the player's steps. savePhoto
  // stands twice after one capture because the message is sent at once and again when the
  // thumbnail has shrunk away.
  add({{{"scene", "GamePlaySceneBoySpa"}, anim("buttons_in"), fx("sounds/KZQ/boy-spa/speaking/start.mp3"),
        anim("ready_0")},
       {fx(click), anim("foam"), fx(foam), fx(foam), fx(foam), fx("sounds/KZQ/boy-spa/speaking/foam.mp3"),
        anim("ready_1"), reacts},
       {fx(click), anim("shaver"), fx("sounds/KZQ/boy-spa/speaking/shave.mp3"),
        fx("sounds/KZQ/boy-spa/Electri- Razor.mp3"), anim("ready_2"), reacts},
       {fx(click), anim("mask"), fx(drop), fx(drop), fx(drop), reacts},
       {fx(click)}, reward, {anim("ready_3"), reacts},
       {fx(click), anim("shower"), fx("sounds/KZQ/boy-spa/shower.mp3"), anim("ready_4"), reacts},
       {fx(click), anim("working_4")}, reward, {anim("button_out"), anim("button1_in"), reacts},
       {fx(click), {"anim", "dumy_1 touch"}, anim("ready_5"), reacts},
       {fx(click), anim("working_5")}, reward, {reacts},
       {fx("sounds/camera.mp3"), fx("sounds/completion.mp3"), {"capture", "GalleryImageName.png ok"}, savePhoto,
        savePhoto},
       {fx(click), anim("button1_out"), anim("ready_6")},
       {anim("working_6"), fx("selection.mp3"), anim("working_6"), fx("selection.mp3")}, landing,
       {anim("working_6"), fx(click), anim("boyMove"), anim("tie_in")},
       {fx(click), {"anim", "tie touch_0"}, fx(click), {"anim", "tie touch_1"}, fx(click), {"anim", "tie touch_2"},
        anim("tie_out"), anim("tie"), anim("ready_7")},
       {anim("working_7"), fx("selection.mp3"), anim("working_7"), anim("working_7"), fx("selection.mp3")}, landing,
       {anim("working_7"), fx(click), fx("congratulation.mp3"), {"anim", "levelUpMenu enter"},
        {"anim", "levelUpMenu star*"}}});
  return all;
}

TEST_F(BoySpaTest, WalkthroughReachesThePopupWithItsSoundsAnimationsAndMessagesInOrder) {
  EXPECT_TRUE(driver.sawEvent("music", "sounds/bg.mp3", entered));
  EXPECT_TRUE(driver.sawEvent("anim", "boy breathing", entered));
  EXPECT_TRUE(driver.sawEvent("anim", "fanoos move", entered));
  const harness::StepResult played = harness::play(driver, *harness::walkthroughFor(5));
  ASSERT_TRUE(played.succeeded) << played.message;

  // Everything the level does from its entry on, but the rub's sound (every 30th move), the
  // boy's breathing coming back after each reaction, and the ad messages.
  std::vector<engine::TraceEvent> seen;
  // The range begins before the scene change, so events from before the level are skipped until
  // its own scene event, which is the first one kept.
  bool inLevel = false;
  for (const auto& e : driver.eventsSince(entered)) {
    inLevel = inLevel || (e.kind == "scene" && e.detail == "GamePlaySceneBoySpa");
    if (!inLevel) continue;
    if (e.kind == "effect" && e.detail == "sounds/KZQ/boy-spa/brush-rub.mp3") continue;
    if (e.kind == "anim" && (e.detail == "boy breathing" || !levelAnimation(e.detail))) continue;
    // Only the photo's messages are compared; any other message is dropped.
    if (e.kind == "message" && e.detail.find("savePhoto") == std::string::npos) continue;
    if (e.kind == "effect" || e.kind == "anim" || e.kind == "message" || e.kind == "scene" || e.kind == "capture")
      seen.push_back(e);
  }
  const std::vector<Expected> expected = walkthroughEvents();
  // Runs to the longer of the two lists, so an extra event at the end fails as surely as a lost
  // one. The message then shows "nothing" on the shorter side.
  for (std::size_t i = 0; i < std::max(seen.size(), expected.size()); ++i) {
    const std::string saw = i < seen.size() ? seen[i].kind + " " + seen[i].detail : "nothing";
    const std::string wanted = i < expected.size() ? expected[i].kind + " " + expected[i].detail : "nothing";
    // The two bounds are tested first, and && stops there, so neither list is read past its end.
    ASSERT_TRUE(i < seen.size() && i < expected.size() && matches(expected[i], seen[i]))
        << "event " << i << ": expected " << wanted << ", saw " << saw;
  }
  noMissingSinceEntry();

  // The chosen watch and tie pattern landed on their targets.
  EXPECT_EQ(static_cast<engine::Sprite*>(node("watch"))->imageName(), "boySpa/item_0/2.png");
  auto* tie = static_cast<engine::Sprite*>(node("boyTie"));
  EXPECT_EQ(tie->imageName(), "boySpa/item_1/4.png");
  EXPECT_TRUE(tie->visible());
  EXPECT_EQ(node("hair_2")->opacity(), 255);

  LevelUp* popup = tovarin::testing::popupOf(&level());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->zOrder(), 20);
  EXPECT_TRUE(popup->touchEnabled());
  EXPECT_EQ(level().homeButton()->scale(), 0);
  EXPECT_EQ(level().nextButton()->scale(), 0);
}

// A drag tool's rub: how many counted moves it needs, what they change, and where it rests.
struct RubCase {
  std::string name;
  bool Stages::*enabled;
  bool Stages::*dragging;
  std::string tool;
  std::string gauge;
  // The change in the gauge's opacity: +1 for a mask or hair that appears, -1 for drops that are
  // wiped away.
  int step;  // per counted move
  // The last move does more than one step. Hair that starts at 0 and gains 1 a move stands at 250
  // after 250 moves, and the 251st must bring it to 255.
  int moves;  // counted moves from the stage's opening to completion
  std::string readyAgain;  // looping again after a release; "" for the mask hand's shake
  std::string restImage;   // "" for the mask hand
  Point rest;
  bool Stages::*opens;
};

TEST_F(BoySpaTest, EachRubKeepsItsProgressOverAReleaseAndCompletesOnItsLastCountedMove) {
  // All three cases run in one level without a restart, so they have to stay in the level's order.
  // Each goes on from the stage where the one before it ended.
  const std::vector<RubCase> cases = {
      {"mask", &Stages::maskHandEnabled, &Stages::maskDragging, "maskHand", "mask", +1, 251, "", "",
       {466.15f, 441.68f}, &Stages::showerEnabled},
      {"towel", &Stages::towelEnabled, &Stages::towelDragging, "button_4", "drops", -1, 246, "boySpa ready_4",
       "mainDress/tawalBtn.png", {122.97f, 134.69f}, &Stages::hairChoiceEnabled},
      // The path chooses "hair_1" before the comb.
      {"comb", &Stages::combEnabled, &Stages::combDragging, "button_5", "hair_1", +1, 251, "boySpa ready_5",
       "mainDress/combBtn.png", {158.11f, 120.74f}, &Stages::hairChoiceEnabled},
  };
  for (const RubCase& c : cases) {
    SCOPED_TRACE(c.name);
    reach(c.enabled);
    driver.advance(0.3);  // the fades of the stage before are over
    engine::Node* tool = node(c.tool);
    engine::Node* gauge = node(c.gauge);
    // The gauge's start is read and not assumed, which is why the earlier fades must be over: one
    // still running would shift every number below.
    const int start = gauge->opacity();

    driver.touchDown(driver.centerOf(*tool));
    ASSERT_TRUE(stages().*(c.dragging));
    rubMoves(100);
    EXPECT_EQ(gauge->opacity(), start + 100 * c.step);
    const std::size_t released = driver.mark();
    driver.touchUp(zone());
    driver.advance(0.25);
    EXPECT_FALSE(stages().*(c.dragging));
    EXPECT_TRUE(stages().*(c.enabled)) << "the tool can be picked up again";
    EXPECT_EQ(level().rubCount(), 100) << "the progress stays";
    // The mask hand has no looping hint and no resting picture, so a running action on it is the
    // sign that it invites the player again.
    if (c.readyAgain.empty()) {
      EXPECT_GT(tool->runningActionCount(), 0u) << "the mask hand shakes again";
    } else {
      EXPECT_TRUE(near(tool->position(), c.rest)) << tool->position().x << ", " << tool->position().y;
      EXPECT_TRUE(driver.sawEvent("anim", c.readyAgain, released));
      EXPECT_EQ(static_cast<engine::Sprite*>(tool)->imageName(), c.restImage);
    }

    driver.touchDown(driver.centerOf(*tool));
    // 100 moves were counted before the release and one is left for the next call: 251 - 101 = 150
    // for the mask and the comb, 246 - 101 = 145 for the towel.
    rubMoves(c.moves - 101);
    EXPECT_TRUE(stages().*(c.dragging)) << "one counted move short";
    rubMoves(1);
    EXPECT_FALSE(stages().*(c.dragging));
    EXPECT_FALSE(stages().*(c.enabled));
    // The next rub counts from zero, so the counter has to be cleared at completion although it
    // survives a release.
    EXPECT_EQ(level().rubCount(), 0);
    EXPECT_EQ(gauge->opacity(), c.step > 0 ? 255 : 0);
    driver.touchUp(zone());
    driver.advance(0.25);
    EXPECT_TRUE(near(tool->position(), c.rest)) << tool->position().x << ", " << tool->position().y;
    if (!c.restImage.empty()) {
      EXPECT_EQ(static_cast<engine::Sprite*>(tool)->imageName(), c.restImage);
    }
    ASSERT_TRUE(waitFor(c.opens, 5));
  }
  EXPECT_FALSE(node("maskHand")->visible()) << "the mask hand goes once the mask is on";
  // hair_1 is left out because it is the style the path chose and the comb has just brought in.
  for (const char* other : {"hair_0", "hair_2", "hair_3"}) EXPECT_EQ(node(other)->opacity(), 0) << other;
  EXPECT_TRUE(node("tick")->visible());
}

TEST_F(BoySpaTest, ASecondHairstyleCombsInWhileEveryOtherHairFadesOut) {
  reach(&Stages::hairChoiceEnabled);
  // Index 6 of the path is the first hair choice, and closing it taps "dumy_0", which leads to
  // hair_1.
  playerPath()[6].close(driver);  // "dumy_0": the first hairstyle
  ASSERT_TRUE(waitFor(&Stages::combEnabled));
  rubOver(driver, "button_5");
  ASSERT_TRUE(waitFor(&Stages::hairChoiceEnabled, 2));
  ASSERT_EQ(node("hair_1")->opacity(), 255);

  tapNode(driver, "dumy_2");
  // Choices count from 1, with 0 for none, so "dumy_2" is choice 3 and combs in hair_3.
  EXPECT_EQ(level().hairChoice(), 3);
  EXPECT_FALSE(node("tick")->visible());
  ASSERT_TRUE(waitFor(&Stages::combEnabled, 2));
  driver.touchDown(driver.centerOf(*node("button_5")));
  EXPECT_TRUE(node("dumHand")->visible());
  rubMoves(40);
  EXPECT_FALSE(node("dumHand")->visible()) << "a counted move hides the hint";
  EXPECT_EQ(node("hair_3")->opacity(), 40);
  // The old style loses exactly what the new one gains: after 40 moves they stand at 215 and 40.
  // The hairs that were already at 0 must stay there and not go below it.
  EXPECT_EQ(node("hair_1")->opacity(), 255 - 40);
  EXPECT_EQ(node("hair_0")->opacity(), 0);
  EXPECT_EQ(node("hair_2")->opacity(), 0);
  // 40 + 211 = 251, the number of moves a full combing takes.
  rubMoves(211);
  EXPECT_FALSE(stages().combDragging);
  EXPECT_EQ(node("hair_3")->opacity(), 255);
  for (const char* other : {"hair_0", "hair_1", "hair_2"}) EXPECT_EQ(node(other)->opacity(), 0) << other;
  driver.touchUp(zone());
}

TEST_F(BoySpaTest, TheHiddenTicksAnswerWhereTheyAre) {
  reach(&Stages::hairChoiceEnabled);
  ASSERT_FALSE(node("tick")->visible());
  const std::size_t before = driver.mark();
  // The tick is hidden because nothing was chosen yet, but a tap on its place still ends the
  // stage.
  tapNode(driver, "tick");
  EXPECT_FALSE(stages().hairChoiceEnabled);
  EXPECT_EQ(level().hairChoice(), 0);
  // hair_0 is what the boy wears before any choice, so it must still be fully opaque.
  EXPECT_EQ(node("hair_0")->opacity(), 255) << "no hairstyle was chosen";
  ASSERT_TRUE(waitFor(&Stages::watchPickEnabled, 3));
  EXPECT_TRUE(driver.sawEvent("anim", "boySpa button1_out", before));
  EXPECT_TRUE(node("arm")->visible());

  ASSERT_FALSE(node("tick1")->visible());
  // The same holds for the second tick: the watch stage closes without a watch, and the arm goes
  // with it.
  tapNode(driver, "tick1");
  EXPECT_FALSE(stages().watchPickEnabled);
  EXPECT_FALSE(node("watch")->visible());
  EXPECT_FALSE(node("arm")->visible());
  ASSERT_TRUE(waitFor(&Stages::tieStep1Enabled, 3));
  EXPECT_TRUE(node("hand")->visible());
}

TEST_F(BoySpaTest, TheThreeTieTapsComeOneAfterAnother) {
  reach(&Stages::tieStep1Enabled);
  // Marked before the first tap so that the counts below cover all the taps, including the one
  // that comes too soon.
  const std::size_t before = driver.mark();
  tapNode(driver, "dumy");
  EXPECT_FALSE(node("hand")->visible());
  tapNode(driver, "dumy");  // too soon: the first knot is still being made
  EXPECT_FALSE(stages().tieStep2Enabled);
  auto knots = [&](const std::string& animation) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise. The whole detail has to be equal, so the
    // tie's other animations are not counted.
    for (const auto& e : driver.eventsSince(before, "anim")) count += e.detail == "tie " + animation;
    return count;
  };
  EXPECT_EQ(knots("touch_0"), 1);
  EXPECT_EQ(knots("touch_1"), 0);

  ASSERT_TRUE(waitFor(&Stages::tieStep2Enabled, 1));
  EXPECT_TRUE(node("hand")->visible());
  tapNode(driver, "dumy");
  EXPECT_EQ(knots("touch_1"), 1);
  ASSERT_TRUE(waitFor(&Stages::tieStep3Enabled, 1));
  tapNode(driver, "dumy");
  EXPECT_EQ(knots("touch_2"), 1);
  EXPECT_FALSE(node("boyTie")->visible());
  ASSERT_TRUE(waitFor(&Stages::tiePickEnabled, 5));
  EXPECT_TRUE(node("boyTie")->visible());
  // The sum over the whole test shows that no knot was tied a second time while the later ones
  // were waited for.
  EXPECT_EQ(knots("touch_0") + knots("touch_1") + knots("touch_2"), 3);
}

TEST_F(BoySpaTest, ThePhotoButtonIsHiddenAtEntryYetAnswersAtItsPlace) {
  ASSERT_FALSE(level().photoButton()->visible());
  ASSERT_TRUE(stages().captureEnabled);
  // Set before the tap, so both later counts start from the same point: 1 at once, 2 after the
  // thumbnail, not 1 more each time.
  const std::size_t before = driver.mark();
  driver.tapAt(kPhotoButton);
  EXPECT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", before));
  EXPECT_EQ(savePhotos(before), 1) << "sent at once";
  EXPECT_TRUE(level().photoButton()->visible());
  // By the time the tap returns the photo is already over, so the frame must be hidden again and
  // touches must be enabled for the level to go on.
  EXPECT_FALSE(level().photoFrame()->visible());
  EXPECT_TRUE(Animations::isSceneTouchEnable());
  driver.advance(2.5);
  EXPECT_EQ(savePhotos(before), 2) << "and again as the thumbnail has shrunk away";
}

TEST_F(BoySpaTest, HomeAndNextLeaveInTheMiddleOfAScript) {
  struct Exit {
    Point at;
    std::string scene;
  };
  for (const Exit& exit : {Exit{{60, 550}, "GamePlaySceneSelection"}, Exit{{140, 550}, "GamePlaySceneCarRepairing"}}) {
    SCOPED_TRACE(exit.scene);
    // The first round uses the level SetUp opened. It ends on the map, so the second has to build
    // the level again and wait out the loading overlay once more.
    if (driver.layerClass() != "GamePlaySceneBoySpa") {
      ASSERT_TRUE(driver.enterScene(GamePlaySceneBoySpa::createScene()));
      driver.advance(6.6);
    }
    ASSERT_TRUE(waitFor(&Stages::foamEnabled));
    tapNode(driver, "button_0");
    // One second into the script that the foam button started, so the exit happens while its later
    // steps are still to come.
    driver.advance(1.0);
    const std::size_t before = driver.mark();
    driver.tapAt(exit.at);
    EXPECT_TRUE(driver.sawEvent("effect", "sounds/selection.mp3", before));
    EXPECT_TRUE(driver.waitForScene(exit.scene, 3));
  }
}

}  // namespace
