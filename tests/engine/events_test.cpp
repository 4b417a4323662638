// Touch and key dispatch: who hears a touch, in what order, and what is safe mid-dispatch.
#include <functional>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/scene_controller.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::EngineTest;
using Log = std::vector<std::string>;

// Feeds touches and keys to the shared EventDispatcher and compares what the listeners note with
// an expected log. The fixture starts a scene, builds listeners that append to one list, and
// offers a tap made of a begin, a move and an end. Listeners are registered either with a fixed
// priority or for a node, and the tests check how claims, drawing order, node state and the
// enabled flag decide who hears what. Several handlers change the dispatcher or the tree while a
// dispatch is running. The log is shared, so a test with several phases clears it between them.
class EventsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
  }
  static EventDispatcher& dispatcher() { return EventDispatcher::instance(); }

  // A listener that notes what it hears as "<name> began/moved/ended/cancelled".
  Ref<TouchListener> listener(const std::string& name, bool claims = false, bool swallows = true) {
    auto l = TouchListener::create();
    // Swallowing matters only together with a claim: a listener that returns false from its begin
    // handler lets the touch go on whatever this flag says.
    l->swallowsTouches = swallows;
    // The name is copied into the handler, while the log is reached through the fixture, so the
    // order of entries across listeners is the order of delivery.
    l->began = [this, name, claims](const Touch&) {
      heard.push_back(name + " began");
      return claims;
    };
    l->moved = [this, name](const Touch&) { heard.push_back(name + " moved"); };
    l->ended = [this, name](const Touch&) { heard.push_back(name + " ended"); };
    l->cancelled = [this, name](const Touch&) { heard.push_back(name + " cancelled"); };
    return l;
  }
  // The parent takes a reference through add, and the returned one is the test's own. A node
  // outlives its removal from the tree only while such a reference is held.
  Ref<Node> child(Node& parent, int z = 0, float globalZ = 0) {
    auto n = Node::create();
    n->setGlobalZOrder(globalZ);
    parent.add(n, z);
    return n;
  }
  // One whole touch. A listener that claims it notes three entries, one that refuses notes only
  // the begin.
  void tap() {
    dispatcher().touchBegan({10, 10});
    dispatcher().touchMoved({12, 12});
    dispatcher().touchEnded({12, 12});
  }

  Ref<Scene> scene;
  Log heard;
};

TEST_F(EventsTest, ClaimingAndSwallowingDecideWhoHearsTheRestOfATouch) {
  struct Listener {
    bool claims, swallows;
  };
  struct Case {
    const char* name;
    std::vector<Listener> listeners;  // fixed priorities 1, 2, 3
    Log heard;
  };
  const std::vector<Case> cases = {
      {"nobody claims", {{false, true}, {false, true}, {false, true}}, {"1 began", "2 began", "3 began"}},
      {"a swallowing claimer keeps it",
       {{true, true}, {true, true}, {false, true}},
       {"1 began", "1 moved", "1 ended"}},
      {"a claimer that does not swallow lets it go on",
       {{true, false}, {false, true}, {true, true}, {true, true}},
       {"1 began", "2 began", "3 began", "1 moved", "3 moved", "1 ended", "3 ended"}},
      {"only claimers hear the rest",
       {{false, true}, {true, false}, {false, false}},
       {"1 began", "2 began", "3 began", "2 moved", "2 ended"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Listeners of the previous case would otherwise still be registered and add their own
    // entries.
    dispatcher().removeAllListeners();
    heard.clear();
    int priority = 1;
    for (const auto& l : c.listeners) {
      // The priority doubles as the name. In the third case 1 claims without swallowing, 2
      // refuses, and 3 claims and swallows, so 4 hears nothing and the move and end go to 1 and 3.
      const int p = priority++;
      dispatcher().addTouchListener(listener(std::to_string(p), l.claims, l.swallows), p);
    }
    tap();
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(EventsTest, NodesDrawnOnTopHearFirstBetweenNegativeAndPositiveFixedPriorities) {
  // Drawing order of this tree, bottom to top: c (z -1), the scene, e (global z 5, on top of
  // all), f (z -1 under a), a, d (child of a), b (z 1); g has global z -3: under everything.
  auto e = child(*scene, 0, 5);
  // These three differ in local z only, so their order under the scene is c, a, b from bottom to
  // top, with the scene itself between c and a.
  auto a = child(*scene, 0);
  auto b = child(*scene, 1);
  auto c = child(*scene, -1);
  auto d = child(*a, 0);
  auto f = child(*a, -1);
  // The global z wins over the place in the tree: although b is its parent and near the top, this
  // node ends up under everything.
  auto g = child(*b, 0, -3);
  // Registered in an order unrelated to the answer.
  dispatcher().addTouchListener(listener("fixed 7"), 7);
  dispatcher().addTouchListener(listener("d"), d.get());
  dispatcher().addTouchListener(listener("fixed -1"), -1);
  dispatcher().addTouchListener(listener("scene"), scene.get());
  dispatcher().addTouchListener(listener("g"), g.get());
  dispatcher().addTouchListener(listener("a"), a.get());
  dispatcher().addTouchListener(listener("c"), c.get());
  dispatcher().addTouchListener(listener("fixed 1"), 1);
  dispatcher().addTouchListener(listener("b"), b.get());
  dispatcher().addTouchListener(listener("e"), e.get());
  dispatcher().addTouchListener(listener("f"), f.get());
  dispatcher().addTouchListener(listener("fixed -5"), -5);
  tap();
  // Nobody claims, so each listener notes only its begin. Nodes come in reverse drawing order,
  // with a child ahead of its parent unless its z is negative, as f shows by following a.
  EXPECT_EQ(heard, (Log{"fixed -5 began", "fixed -1 began", "e began", "b began", "d began", "a began", "f began",
                        "scene began", "c began", "g began", "fixed 1 began", "fixed 7 began"}));

  // Raising a node's z-order brings it to the front.
  heard.clear();
  // With z 5 this node now comes ahead of its sibling d and its parent a. It stays within a's
  // branch, so b with z 1 under the scene is still heard before it.
  f->setZOrder(5);
  c->setZOrder(2);
  tap();
  EXPECT_EQ(heard, (Log{"fixed -5 began", "fixed -1 began", "e began", "c began", "b began", "f began", "d began",
                        "a began", "scene began", "g began", "fixed 1 began", "fixed 7 began"}));
}

TEST_F(EventsTest, ListenersOfNodesThatAreNotRunningHearNothing) {
  auto detached = Node::create();
  auto otherScene = Scene::create();  // made, not run
  auto inOtherScene = child(*otherScene);
  auto paused = child(*scene);
  dispatcher().addTouchListener(listener("detached"), detached.get());
  dispatcher().addTouchListener(listener("other scene"), inOtherScene.get());
  dispatcher().addTouchListener(listener("paused"), paused.get());
  // Passing false keeps the listener registered while the node is out of the scene. The local
  // reference keeps the node itself alive.
  paused->removeFromParent(false);
  tap();
  EXPECT_TRUE(heard.empty());

  // Back in the running scene without a clean-up, its listener works again.
  scene->add(paused);
  tap();
  EXPECT_EQ(heard, (Log{"paused began"}));
}

TEST_F(EventsTest, RemovingEveryListenerFromABeganHandlerIsSafe) {
  auto remover = TouchListener::create();
  remover->began = [this](const Touch&) {
    heard.push_back("remover began");
    dispatcher().removeAllListeners();
    // The claim has no effect, because the listener is already gone from the dispatcher: neither
    // its move nor its end is heard.
    return true;
  };
  remover->moved = [this](const Touch&) { heard.push_back("remover moved"); };
  remover->ended = [this](const Touch&) { heard.push_back("remover ended"); };
  // Without swallowing, the silence of the listener at priority 2 can only come from its removal.
  remover->swallowsTouches = false;
  dispatcher().addTouchListener(remover, 1);
  remover = nullptr;  // the dispatcher held the only reference
  dispatcher().addTouchListener(listener("later", true), 2);
  auto n = child(*scene);
  dispatcher().addTouchListener(listener("node"), n.get());
  tap();
  // The node's listener is heard first because positive fixed priorities come after the nodes of
  // the scene. It had its turn before everything was removed.
  EXPECT_EQ(heard, (Log{"node began", "remover began"}));
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
  heard.clear();
  tap();
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, ListenersAddedDuringADispatchHearTheNextTouch) {
  auto adder = TouchListener::create();
  adder->swallowsTouches = false;
  adder->began = [this](const Touch&) {
    heard.push_back("adder began");
    // Priority 5 lies after the running handler's 1, so a dispatch that walked the live list would
    // reach the new listener in the same touch.
    dispatcher().addTouchListener(listener("added", true), 5);
    dispatcher().removeListener(nullptr);  // harmless
    return false;
  };
  dispatcher().addTouchListener(adder, 1);
  dispatcher().touchBegan({1, 1});
  dispatcher().touchEnded({1, 1});
  EXPECT_EQ(heard, (Log{"adder began"}));
  heard.clear();
  dispatcher().touchBegan({1, 1});
  dispatcher().touchEnded({1, 1});
  // The second begin adds yet another listener, which again stays silent for that touch. The first
  // added one claims, so it alone hears the end.
  EXPECT_EQ(heard, (Log{"adder began", "added began", "added ended"}));
}

TEST_F(EventsTest, AHandlerMayRemoveItsOwnNodeOrListenerMidTouch) {
  auto button = child(*scene);
  auto l = listener("button", true);
  // Captures a raw pointer, since a reference held by the handler would keep the node alive and
  // defeat the check on its deletion.
  l->began = [this, raw = button.get()](const Touch&) {
    heard.push_back("button began");
    raw->removeFromParent(true);  // its last reference goes: deleted at the end of the dispatch
    return true;
  };
  dispatcher().addTouchListener(l, button.get());
  l = nullptr;
  // Taken while the node is still referenced. Once the local reference is dropped, the scene holds
  // the node and the weak reference shows when it goes.
  WeakRef<Node> weak(button);
  button = nullptr;
  tap();
  // The handler claimed the touch, yet no move or end follows, because the listener went away with
  // its node.
  EXPECT_EQ(heard, (Log{"button began"}));
  EXPECT_FALSE(weak.alive());
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventsTest, RemovingANodeWithCleanUpRemovesItsListenersAndItsChildrens) {
  auto panel = child(*scene);
  auto button = child(*panel);
  dispatcher().addTouchListener(listener("panel"), panel.get());
  dispatcher().addTouchListener(listener("button"), button.get());
  auto key = KeyListener::create();
  key->pressed = [this](Key) { heard.push_back("key"); };
  dispatcher().addKeyListener(key, button.get());
  // The count covers touch and key listeners together: two of the first kind and one of the
  // second.
  EXPECT_EQ(dispatcher().listenerCount(), 3u);
  // Only the panel is removed, so the clean-up has to reach down to the button for the count to
  // fall to zero.
  panel->removeFromParent(true);
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
  scene->add(panel);  // even back in the scene: clean-up is for good
  tap();
  dispatcher().keyPressed(Key::Back);
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, ANodeDroppedWithoutCleanUpTakesItsListenersAlong) {
  auto panel = Node::create();
  // The use count shows whether the handler still exists: one for this pointer and one for the
  // copy inside the handler.
  auto token = std::make_shared<int>(0);
  auto l = listener("panel");
  l->ended = [token](const Touch&) {};
  dispatcher().addTouchListener(l, panel.get());
  l = nullptr;
  EXPECT_EQ(token.use_count(), 2);
  panel = nullptr;  // never added, never cleaned up
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
  // A count of one means that the listener was really destroyed, not just left out of the
  // dispatcher's count.
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(EventsTest, OneFingerAtATime) {
  std::vector<Touch> touches;
  auto l = TouchListener::create();
  l->began = [&](const Touch& t) {
    touches.push_back(t);
    return true;
  };
  l->moved = [&](const Touch& t) { touches.push_back(t); };
  l->ended = [&](const Touch& t) { touches.push_back(t); };
  dispatcher().addTouchListener(l, 1);

  dispatcher().touchBegan({10, 20});
  EXPECT_TRUE(dispatcher().touchDown());
  dispatcher().touchBegan({300, 300});  // a second finger: ignored
  dispatcher().touchMoved({15, 25});
  dispatcher().touchEnded({16, 26});
  EXPECT_FALSE(dispatcher().touchDown());
  // The ignored finger added no entry, so index 0 is the begin, 1 the move and 2 the end.
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[1].location, (Point{15, 25}));
  // The previous location is that of the event before, here the begin at (10, 20), while the start
  // location still has that value at the end of the touch.
  EXPECT_EQ(touches[1].previous, (Point{10, 20}));
  EXPECT_EQ(touches[2].location, (Point{16, 26}));
  EXPECT_EQ(touches[2].startLocation, (Point{10, 20}));
  EXPECT_EQ(touches[0].id, touches[2].id);

  // Once lifted, the next finger is a new touch.
  dispatcher().touchBegan({300, 300});
  ASSERT_EQ(touches.size(), 4u);
  EXPECT_EQ(touches[3].location, (Point{300, 300}));
  EXPECT_NE(touches[3].id, touches[0].id);
}

TEST_F(EventsTest, NothingIsDeliveredWhileTheDispatcherIsDisabled) {
  dispatcher().addTouchListener(listener("claimer", true), 1);
  auto key = KeyListener::create();
  key->pressed = [this](Key) { heard.push_back("key pressed"); };
  key->released = [this](Key) { heard.push_back("key released"); };
  dispatcher().addKeyListener(key, nullptr);

  // Disabled mid-touch: the claimer hears no more of it.
  dispatcher().touchBegan({1, 1});
  dispatcher().setEnabled(false);
  dispatcher().touchMoved({2, 2});
  dispatcher().touchEnded({2, 2});
  tap();
  dispatcher().keyPressed(Key::Back);
  dispatcher().keyReleased(Key::Back);
  // The interrupted touch is dropped silently: a cancel would have been logged too. The tap and
  // the key sent while disabled leave no trace either.
  EXPECT_EQ(heard, (Log{"claimer began"}));

  dispatcher().setEnabled(true);
  heard.clear();
  tap();
  dispatcher().keyPressed(Key::Back);
  EXPECT_EQ(heard, (Log{"claimer began", "claimer moved", "claimer ended", "key pressed"}));
}

TEST_F(EventsTest, ATouchBegunWhileDisabledIsNotDeliveredOnceEnabledAgain) {
  dispatcher().addTouchListener(listener("claimer", true), 1);
  dispatcher().setEnabled(false);
  dispatcher().touchBegan({1, 1});
  dispatcher().setEnabled(true);
  // The begin was dropped and not queued, so this move and the end belong to no touch that a
  // listener has claimed.
  dispatcher().touchMoved({2, 2});
  dispatcher().touchEnded({2, 2});
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, DisablingFromABeganHandlerStopsTheRestOfThatDispatch) {
  auto first = listener("first");
  first->began = [this](const Touch&) {
    heard.push_back("first began");
    dispatcher().setEnabled(false);
    // Returning false would normally pass the touch on to priority 2, so only the disabling keeps
    // the second listener silent.
    return false;
  };
  dispatcher().addTouchListener(first, 1);
  dispatcher().addTouchListener(listener("second", true), 2);
  tap();
  EXPECT_EQ(heard, (Log{"first began"}));
}

TEST_F(EventsTest, TheBackKeyReachesKeyListenersOfRunningNodes) {
  auto shown = child(*scene);
  auto hidden = Node::create();
  std::vector<std::pair<std::string, Key>> keys;
  // Notes the key along with the name, so the log shows both the order of delivery and which key
  // each listener was given.
  auto keyListener = [&](const std::string& name) {
    auto l = KeyListener::create();
    l->pressed = [&keys, name](Key k) { keys.push_back({name + " pressed", k}); };
    l->released = [&keys, name](Key k) { keys.push_back({name + " released", k}); };
    return l;
  };
  // A null node ties the listener to no node, so it hears keys whatever the scene holds.
  dispatcher().addKeyListener(keyListener("global"), nullptr);
  dispatcher().addKeyListener(keyListener("shown"), shown.get());
  // This node was never added to a scene. It stays alive through the local reference, so its
  // listener is silent because the node is not running, not because it was deleted.
  dispatcher().addKeyListener(keyListener("hidden"), hidden.get());
  dispatcher().keyPressed(Key::Back);
  dispatcher().keyReleased(Key::Back);
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, Key>>{{"global pressed", Key::Back},
                                                            {"shown pressed", Key::Back},
                                                            {"global released", Key::Back},
                                                            {"shown released", Key::Back}}));
}

TEST_F(EventsTest, AKeyHandlerMayRemoveOrClearEveryListener) {
  // Both ways of emptying the dispatcher are tried from inside a running handler, and they must
  // behave alike.
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear" : "removeAllListeners");
    heard.clear();
    auto first = KeyListener::create();
    first->pressed = [this, clear](Key) {
      heard.push_back("first");
      if (clear) dispatcher().clear();
      else dispatcher().removeAllListeners();
    };
    auto second = KeyListener::create();
    second->pressed = [this](Key) { heard.push_back("second"); };
    dispatcher().addKeyListener(first, nullptr);
    dispatcher().addKeyListener(second, nullptr);
    // Leaves the dispatcher with the only reference, so the handler gives up its own listener
    // while it runs. The second listener stays referenced here, so its silence comes from its
    // removal and not from its deletion.
    first = nullptr;
    dispatcher().keyPressed(Key::Back);
    EXPECT_EQ(heard, (Log{"first"}));
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
  }
}

}  // namespace
