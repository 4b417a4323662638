// The typed look-ups of the node registry and the toolkit: a node of the kind asked for is
// given; a missing one, one of another kind and one that has gone give null, each reported as
// the look-up reports a missing node (once, naming the kind wanted), or not at all where the
// untyped look-up is silent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "support/engine_fixture.h"
#include "levels/node_registry.h"
#include "toolkit/node_lookup.h"

namespace {

using engine::Button;
using engine::Node;
using engine::ParticleEmitter;
using engine::Sprite;

// Holds a small tree that the registry has already searched: "inner" lies a level down under "box"
// and has no key, so it can be reached by path alone, while the key "nothing" matches no node.
class NodeRegistryTest : public tovarin::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = Node::create();
    face = add(root.get(), Sprite::createEmpty(), "face");
    spark = add(root.get(), ParticleEmitter::createWithSettings({}), "spark");
    Node* box = add(root.get(), Node::create(), "box");
    inner = add(box, Sprite::createEmpty(), "inner");
    add(root.get(), Sprite::createEmpty(), "gone");
    registry.setTree(root.get(), "test.csb");
    // "gone" is looked up while it is still in the tree, so the registry has found it before the
    // test removes it. The report for "nothing" also falls here, before the test starts
    // collecting.
    registry.lookUp({"face", "spark", "gone", "nothing"});
  }
  void TearDown() override {
    // The tree is let go before the base fixture shuts down, so no node outlives what that fixture
    // set up.
    root = nullptr;
    EngineTest::TearDown();
  }

  // The raw pointer handed back stays good because the tree holds the node; the fixture itself
  // keeps a reference to the root alone.
  static Node* add(Node* parent, engine::Ref<Node> child, const char* name) {
    child->setName(name);
    parent->add(child);
    return child.get();
  }

  engine::Ref<Node> root;
  Node *face = nullptr, *spark = nullptr, *inner = nullptr;
  levels::NodeRegistry registry;
};

TEST_F(NodeRegistryTest, TypedLookUpsGiveTheKindAskedForAndReportAnyOtherAsMissing) {
  // Removing the node after its look-up makes a key whose node has left. The registry must answer
  // null for it and not hand back the pointer it once found.
  root->child("gone")->removeFromParent();
  ASSERT_EQ(registry.node("gone"), nullptr);

  struct Case {
    const char* lookUp;
    std::function<Node*()> run;
    Node* given;
    std::vector<std::string> missing;
  };
  const levels::NodeRegistry& r = registry;
  // The look-ups are wrapped in lambdas so that they run one by one in the loop below, where their
  // reports can be told apart. For "emitter as a sprite", "spark" is found but is an emitter, so
  // the result is null with one report naming the wanted kind.
  const std::vector<Case> cases = {
      {"sprite by key", [&] { return r.node<Sprite>("face"); }, face, {}},
      {"emitter by key", [&] { return r.node<ParticleEmitter>("spark"); }, spark, {}},
      {"named emitter", [&] { return r.named<ParticleEmitter>("spark"); }, spark, {}},
      {"sprite on a path", [&] { return r.find<Sprite>(root.get(), "box/inner"); }, inner, {}},
      {"emitter as a sprite", [&] { return r.node<Sprite>("spark"); }, nullptr, {"node test.csb:spark is not a sprite"}},
      {"sprite as a named emitter", [&] { return r.named<ParticleEmitter>("face"); }, nullptr,
       {"node test.csb:face is not an emitter"}},
      {"sprite on a path as a button", [&] { return r.find<Button>(root.get(), "box/inner"); }, nullptr,
       {"node test.csb:box/inner is not a button"}},
      {"path in another file", [&] { return r.find<Sprite>(root.get(), "box/none", "other.csb"); }, nullptr,
       {"node other.csb:box/none"}},
      // Its look-up reported it already; node<T> says nothing more, named<T> says it again.
      {"never found, by key", [&] { return r.node<Sprite>("nothing"); }, nullptr, {}},
      {"never found, named", [&] { return r.named<Sprite>("nothing"); }, nullptr, {"node test.csb:nothing"}},
      {"gone, by key", [&] { return r.node<Sprite>("gone"); }, nullptr, {}},
      {"gone, named", [&] { return r.named<Sprite>("gone"); }, nullptr, {"node test.csb:gone"}},
      {"toolkit child", [&] { return toolkit::childOrReport<Sprite>(root.get(), "face", "other.csb"); }, face, {}},
      {"toolkit child of another kind", [&] { return toolkit::childOrReport<Button>(root.get(), "face", "other.csb"); },
       nullptr, {"node other.csb:face is not a button"}},
      {"toolkit path absent", [&] { return toolkit::pathOrReport<Sprite>(root.get(), "box/none", "other.csb"); },
       nullptr, {"node other.csb:box/none"}},
      {"toolkit child of no parent", [&] { return toolkit::childOrReport<Sprite>(nullptr, "face", "other.csb"); },
       nullptr, {}},
  };

  std::vector<std::string> missing;
  // Collecting starts after SetUp, so the first report of "nothing" is not in the list and the
  // silent cases can expect an empty one.
  collectTrace("missing", missing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lookUp);
    // Without this, reports of earlier cases would still be in the list and the exact comparison
    // would fail.
    missing.clear();
    EXPECT_EQ(c.run(), c.given);
    EXPECT_EQ(missing, c.missing);
  }
}

}  // namespace
