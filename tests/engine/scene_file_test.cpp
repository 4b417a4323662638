/*
 * Checks how SceneFile::load turns a scene file into a tree of nodes, and what is left of that
 * tree when the file or something it names is faulty. A test gets its files from the fixture's
 * data or writes them itself, loads one by name, then looks at three things: the returned tree,
 * the names gathered in missing_, and the captured log lines. An absent, unparsable or rootless
 * file gives a null result, while faults further inside cost at most one value or one subtree.
 */
#include "engine/scene_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::SceneDataTest;

class SceneFileTest : public SceneDataTest {
 protected:
  void SetUp() override {
    SceneDataTest::SetUp();
    // The base SetUp has to run first. Collection starts before any load, so a test sees every
    // "missing" entry its own loads cause.
    collectTrace("missing", missing_);
  }
  // Matches a whole entry, not a part of one, so callers pass the kind and the path together, as
  // in "image girl/eyes_open.png".
  bool missing(const std::string& what) const {
    return std::find(missing_.begin(), missing_.end(), what) != missing_.end();
  }

  std::vector<std::string> missing_;
};

TEST_F(SceneFileTest, LoadsNestedNodesAnIncludedSubtreeAndEveryKind) {
  // The sizes double as expected values: 96 by 64 must come back as the background's content size,
  // and 30 by 90 as the body's.
  writeImage("level/background.png", 96, 64);
  writeImage("tools/brush.png", 40, 20);
  writeImage("tools/brush_on.png", 40, 20);
  writeImage("hand.png", 8, 8);
  writeImage("girl/body.png", 30, 90);
  writeImage("girl/head.png", 20, 20);
  writeImage("girl/eyes_open.png", 10, 4);
  std::vector<std::string> particleFiles;
  // The factory returns a bare node, so the position and global z checked on "steamP" further down
  // can only have been applied by the loader. It refers to a local vector and must not be called
  // once this test has returned.
  SceneFile::setParticleFactory([&](const std::string& file) {
    particleFiles.push_back(file);
    return Node::create();
  });

  Ref<Node> root = SceneFile::load("level.csb");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "root");
  EXPECT_EQ(root->contentSize(), (Size{960, 640}));
  ASSERT_EQ(root->childCount(), 4u);
  // Drawing order: the background's z of -1 puts it first.
  EXPECT_EQ(root->children()[0]->name(), "background");

  auto* background = dynamic_cast<Sprite*>(root->child("background"));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->contentSize(), (Size{96, 64}));
  EXPECT_EQ(background->anchor(), (Point{0, 0}));
  EXPECT_EQ(background->zOrder(), -1);

  // The included root takes the including entry's name and placement, keeps its own children.
  Node* girl = root->child("girl");
  // The null checks are ASSERTs because the lines after them dereference the pointer; an EXPECT
  // would carry on and crash.
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(root->child("girlRoot"), nullptr);
  EXPECT_EQ(girl->position(), (Point{480, 200}));
  EXPECT_FLOAT_EQ(girl->scaleX(), 0.8f);
  EXPECT_FLOAT_EQ(girl->scaleY(), 0.8f);
  EXPECT_EQ(girl->tag(), 7);
  ASSERT_NE(girl->findPath("head/eyes"), nullptr);
  EXPECT_EQ(girl->findPath("head")->position(), (Point{0, 120}));
  EXPECT_EQ(girl->findPath("body")->contentSize(), (Size{30, 90}));

  Node* tools = root->child("tools");
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->zOrder(), 2);
  auto* button = dynamic_cast<Button*>(tools->child("Button_1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->contentSize(), (Size{40, 20}));
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(button->touchEnabled());

  // Each property of the hand differs from what an untouched node would plausibly have, so a
  // property the loader skipped shows up as a failure.
  auto* hand = dynamic_cast<Sprite*>(root->findPath("tools/hand"));
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->visible());
  EXPECT_FLOAT_EQ(hand->rotation(), 15);
  EXPECT_EQ(hand->opacity(), 200);
  EXPECT_EQ(hand->color(), (Color{255, 200, 100}));
  EXPECT_TRUE(hand->flippedX());
  EXPECT_EQ(hand->position(), (Point{30, -40}));

  Node* steam = root->child("steamP");
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->position(), (Point{480, 420}));
  EXPECT_FLOAT_EQ(steam->globalZOrder(), 3);
  EXPECT_EQ(particleFiles, std::vector<std::string>{"particles/steam.plist"});

  EXPECT_TRUE(missing_.empty());
  // The streamed message is evaluated only when the check fails, which means logLines has an entry
  // and front() is valid.
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(SceneFileTest, MissingImagesAndParticlesStillYieldTheirNodes) {
  // No images written and no particle factory: every picture is missing, the tree holds.
  Ref<Node> root = SceneFile::load("level.csb");
  ASSERT_TRUE(root);
  EXPECT_TRUE(missing("image level/background.png"));
  EXPECT_TRUE(missing("image girl/eyes_open.png"));
  EXPECT_NE(dynamic_cast<Sprite*>(root->child("background")), nullptr);
  EXPECT_NE(root->findPath("girl/head/eyes"), nullptr);
  EXPECT_NE(root->findPath("tools/Button_1"), nullptr);
  ASSERT_NE(root->child("steamP"), nullptr);
  EXPECT_EQ(root->child("steamP")->position(), (Point{480, 420}));
}

TEST_F(SceneFileTest, AbsentOrMalformedFilesAreMissingWithAClearLine) {
  EXPECT_FALSE(SceneFile::load("nowhere.csb"));
  EXPECT_TRUE(missing("scene file nowhere.csb"));

  // An unparsable file is traced under the same "scene file" wording as an absent one; only the
  // log line tells the two apart.
  EXPECT_FALSE(SceneFile::load("malformed.csb"));
  EXPECT_TRUE(missing("scene file malformed.csb"));
  // The JSON error's own line number and text.
  EXPECT_TRUE(logged("scene file malformed.csb: malformed JSON at line 5")) << (logLines.empty() ? "" : logLines.back());
  EXPECT_TRUE(logged("expected"));
}

TEST_F(SceneFileTest, UnknownKindsAndBadValuesAreLoggedAndTheTreeHolds) {
  Ref<Node> root = SceneFile::load("odd_kind.csb");
  ASSERT_TRUE(root);
  Node* ghost = root->child("ghost");
  ASSERT_NE(ghost, nullptr);
  // An unknown kind costs the node its type only. Its position and its children are still read.
  EXPECT_EQ(ghost->position(), (Point{5, 6}));
  EXPECT_NE(ghost->child("insideGhost"), nullptr);
  EXPECT_TRUE(logged("node \"ghost\": unknown kind \"hologram\"; loaded as a plain node"));
  EXPECT_FALSE(logged("\"beam\""));

  Node* after = root->child("after");
  ASSERT_NE(after, nullptr);
  // The rejected position stays at (0, 0), yet the scale of 2 by 3 on the same node is applied, so
  // one bad value does not stop the rest.
  EXPECT_EQ(after->position(), (Point{0, 0}));
  EXPECT_FLOAT_EQ(after->scaleX(), 2);
  EXPECT_FLOAT_EQ(after->scaleY(), 3);
  EXPECT_TRUE(logged("node \"after\": bad value for \"position\""));
  EXPECT_TRUE(logged("node \"after\": unknown property \"positon\""));
  EXPECT_TRUE(missing_.empty());
}

TEST_F(SceneFileTest, IncludeCyclesEndAndMissingIncludesLeaveAPlaceholder) {
  Ref<Node> root = SceneFile::load("cycle_a.csb");
  ASSERT_TRUE(root);
  Node* b = root->child("b");
  ASSERT_NE(b, nullptr);
  // The three children are "backToA", "self" and "lost". The first two close an indirect and a
  // direct cycle, and each stays in the tree as a node without children.
  ASSERT_EQ(b->childCount(), 3u);
  EXPECT_EQ(b->child("backToA")->childCount(), 0u);
  EXPECT_EQ(b->child("self")->childCount(), 0u);
  EXPECT_TRUE(logged("\"cycle_a.csb\" is already being loaded (an include cycle)"));
  EXPECT_TRUE(logged("\"cycle_b.csb\" is already being loaded (an include cycle)"));

  Node* lost = b->child("lost");
  ASSERT_NE(lost, nullptr);
  // The placeholder keeps the placement given by the including entry, even though the file it
  // names was not found.
  EXPECT_EQ(lost->position(), (Point{3, 4}));
  EXPECT_TRUE(missing("scene file nowhere.csb"));
}

TEST_F(SceneFileTest, DeepNestingIsCutOff) {
  // Written to the temporary root: a chain of nodes far deeper than any editor makes.
  std::string text = "{\"root\": {\"name\": \"n0\"";
  const int depth = SceneFile::kMaxNodeDepth + 50;
  // Node n0 is the root and each pass opens one more child without closing it; the second loop
  // closes them all. With a depth of 1 the text would be {"root": {"name": "n0", "children":
  // [{"name": "n1"}]}}.
  for (int i = 1; i <= depth; ++i) text += ", \"children\": [{\"name\": \"n" + std::to_string(i) + "\"";
  for (int i = 1; i <= depth; ++i) text += "}]";
  text += "}}";
  writeAsset("deep.csb", text);

  Ref<Node> root = SceneFile::load("deep.csb");
  ASSERT_TRUE(root);
  int levels = 0;
  // Counts steps down from the root, not nodes, so a result of kMaxNodeDepth means the root plus
  // that many descendants were kept.
  for (Node* at = root.get(); at->childCount() > 0; at = at->children()[0].get()) ++levels;
  EXPECT_EQ(levels, SceneFile::kMaxNodeDepth);
  EXPECT_TRUE(logged("nested too deep"));
}

// A file read again is parsed once, so its loads must not share a tree, and a file rewritten
// with text of the same length is read anew.
TEST_F(SceneFileTest, LoadsOfOneFileAreSeparateTreesAndARewriteIsSeen) {
  writeAsset("again.csb", R"({"root": {"name": "r", "position": [1, 2], "children": [{"name": "c"}]}})");
  Ref<Node> first = SceneFile::load("again.csb");
  ASSERT_TRUE(first);
  // Both a property and a child are changed, so a second load that shared any part of the first
  // tree would show (50, 60) or lack a child named "c".
  first->setPosition(50, 60);
  first->child("c")->setName("renamed");
  Ref<Node> second = SceneFile::load("again.csb");
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(second->position(), (Point{1, 2}));
  EXPECT_NE(second->child("c"), nullptr);

  // Only the digits differ, 1 and 2 becoming 7 and 8, so comparing file lengths would not reveal
  // the change.
  writeAsset("again.csb", R"({"root": {"name": "r", "position": [7, 8], "children": [{"name": "c"}]}})");
  Ref<Node> third = SceneFile::load("again.csb");
  ASSERT_TRUE(third);
  EXPECT_EQ(third->position(), (Point{7, 8}));
  // This is valid JSON, but its root is a string and not an object. The load must fail and not
  // fall back on the tree parsed earlier.
  writeAsset("again.csb", R"({"root": "broken"})");
  EXPECT_FALSE(SceneFile::load("again.csb"));
  EXPECT_TRUE(missing("scene file again.csb"));
}

TEST_F(SceneFileTest, TheDocumentedExampleLoadsCleanly) {
  const auto doc = readFile(TOVARIN_TEST_DATA_DIR "/../../docs/scene-files.md");
  ASSERT_TRUE(doc);
  // Takes the last json block of the document, so the full example has to stay the final one
  // there. The 8 used below is the length of the opening fence with its line break: with start at
  // 100 and end at 150, the copied text begins at 108 and is 42 long.
  const std::size_t start = doc->rfind("```json\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = doc->find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  writeAsset("example.csb", doc->substr(start + 8, end - start - 8));

  Ref<Node> root = SceneFile::load("example.csb");
  ASSERT_TRUE(root);
  EXPECT_NE(root->findPath("girl/head/eyes"), nullptr);
  EXPECT_NE(dynamic_cast<Button*>(root->findPath("tools/Button_1")), nullptr);
  // The example's images and particle file are not among the fixtures; nothing else may go wrong.
  for (const auto& line : logLines)
    EXPECT_TRUE(line.rfind("missing: image ", 0) == 0 || line.rfind("missing: particle ", 0) == 0) << line;
}

}  // namespace
}  // namespace engine
