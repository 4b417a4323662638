// The scene graph's lifecycle corners.
#include "engine/node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/scheduler.h"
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

// The keepers of a node's work sit above the node and are reached only through what each hands
// in: a node that dies, never cleaned up, must still take its actions, timers and listeners along
// at once, and its clean-up too, so that no closure outlives it.
TEST_F(NodeTest, ANodeDroppedOrCleanedUpTakesItsActionsTimersAndListenersAlongAtOnce) {
  auto scene = startScene();
  struct Work {
    const char* name;
    std::function<void(Node&, std::shared_ptr<int>)> give;
  };
  const std::vector<Work> works = {
      {"action", [](Node& n, std::shared_ptr<int> t) { n.run(actions::sequence({actions::delay(1), actions::callback([t] {})})); }},
      {"timer", [](Node& n, std::shared_ptr<int> t) { n.scheduleOnce("later", 1, [t] {}); }},
      {"update", [](Node& n, std::shared_ptr<int> t) { n.scheduleUpdate([t](double) {}); }},
      {"touch listener",
       [](Node& n, std::shared_ptr<int> t) {
         auto l = TouchListener::create();
         l->began = [t](const Touch&) { return false; };
         EventDispatcher::instance().addTouchListener(l, &n);
       }},
  };
  for (const auto& work : works) {
    for (const bool cleanedUp : {false, true}) {
      SCOPED_TRACE(std::string(work.name) + (cleanedUp ? ", cleaned up" : ", dropped"));
      auto token = std::make_shared<int>(0);
      auto node = Node::create();
      scene->add(node);
      work.give(*node, token);
      ASSERT_EQ(token.use_count(), 2);
      node->removeFromParent(cleanedUp);
      if (!cleanedUp) node = nullptr;  // outside a frame: deleted at once
      EXPECT_EQ(token.use_count(), 1);
    }
  }
}

}  // namespace
