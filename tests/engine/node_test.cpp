// The scene graph's lifecycle corners.
#include "engine/node.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using NodeTest = tovarin::testing::EngineTest;

// Leaves its parent by itself when it exits (a pop-up that closes itself, say).
class SelfRemoving : public Node {
 public:
  void exited() override {
    Node::exited();
    removeFromParent(false);
  }
};

TEST_F(NodeTest, ANodeThatLeavesItsParentWhileExitingIsRemovedOnce) {
  auto scene = startScene();
  auto popUp = make<SelfRemoving>();
  auto sibling = Node::create();
  scene->add(popUp);
  scene->add(sibling);
  popUp->removeFromParent(true);
  EXPECT_EQ(popUp->parent(), nullptr);
  ASSERT_EQ(scene->childCount(), 1u);
  EXPECT_EQ(scene->children()[0], sibling);
}

}  // namespace
