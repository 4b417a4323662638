/*
 * Feeds synthetic touches through the EventDispatcher and checks a Button by the phases it
 * reports, the image it draws and the touches it leaves to a listener on the scene behind it. The
 * fixture builds one scene with a counting scene listener and an empty holder node, and creates
 * the button without attaching it, so a test decides when and how the button enters the tree.
 * Phases land in phases_ and touches that reach the scene in sceneTouches_; a swallowed touch
 * shows in the first and not in the second.
 */
#include "engine/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::EngineTest;

// A 100 x 50 button centred on (200, 200): its box spans x 150..250, y 175..225.
class ButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"button.png", "button_on.png", "button_off.png"}) {
      // An ASSERT that fails inside a helper ends only the helper, so the wrapper is needed to end
      // SetUp too and not go on without the image.
      ASSERT_NO_FATAL_FAILURE(writeImage(name, 100, 50, {200, 200, 200, 200}));
    }
    scene_ = startScene();

    // The scene's own listener, below the button in drawing order: hears what the button leaves.
    sceneListener_ = TouchListener::create();
    sceneListener_->began = [this](const Touch&) {
      ++sceneTouches_;
      return true;
    };
    EventDispatcher::instance().addTouchListener(sceneListener_, scene_.get());

    holder_ = Node::create();
    scene_->add(holder_);
    button_ = Button::create("button.png", "button_on.png", "button_off.png");
    button_->setPosition(200, 200);
    // SetUp is also called by hand between the cases of a table test, where the member
    // initialisers do not run again; without these resets one case's counts would leak into the
    // next.
    sceneTouches_ = 0;
    phases_.clear();
    // The listener keeps a plain pointer, used only to compare addresses. A Ref held by the
    // button's own listener would keep the button alive by itself.
    button_->addTouchEventListener([this, expected = button_.get()](Button* sender, ButtonTouch phase) {
      EXPECT_EQ(sender, expected);
      phases_.push_back(phase);
    });
  }
  void TearDown() override {
    button_ = nullptr;
    holder_ = nullptr;
    scene_ = nullptr;
    sceneListener_ = nullptr;
    EngineTest::TearDown();
  }
  // Presses and lifts at one point with no move between, so a button that takes the tap reports
  // Began and Ended without Moved.
  static void tap(Point at) {
    EventDispatcher::instance().touchBegan(at);
    EventDispatcher::instance().touchEnded(at);
  }
  // Draws the button alone into a fresh list and reads the texture of the first quad, so the tests
  // see the picture really drawn and not a state flag. A button that draws nothing gives an empty
  // name.
  std::string shownImage() const {
    DrawList list;
    button_->draw(list, button_->nodeToWorldTransform(), 255, {});
    return list.quads().empty() ? "" : list.quads().front().texture->name();
  }

  Ref<Scene> scene_;
  Ref<Node> holder_;
  Ref<Button> button_;
  Ref<TouchListener> sceneListener_;
  int sceneTouches_ = 0;
  std::vector<ButtonTouch> phases_;
};

TEST_F(ButtonTest, ATapInsideBeginsAndEndsAndIsSwallowed) {
  holder_->add(button_);
  EXPECT_EQ(button_->contentSize(), (Size{100, 50}));
  // The left edge is 200 - 50 = 150, so x lies exactly on the border, while y = 224 is one below
  // the top edge at 200 + 25 = 225.
  EventDispatcher::instance().touchBegan({150, 224});  // edges count
  EXPECT_TRUE(button_->held());
  EXPECT_EQ(shownImage(), "button_on.png");
  EventDispatcher::instance().touchMoved({160, 210});
  EventDispatcher::instance().touchEnded({160, 210});
  EXPECT_EQ(phases_, (std::vector<ButtonTouch>{ButtonTouch::Began, ButtonTouch::Moved, ButtonTouch::Ended}));
  EXPECT_FALSE(button_->held());
  EXPECT_EQ(shownImage(), "button.png");
  EXPECT_EQ(sceneTouches_, 0);

  tap({400, 400});  // outside: not the button's
  EXPECT_EQ(phases_.size(), 3u);
  EXPECT_EQ(sceneTouches_, 1);
}

TEST_F(ButtonTest, ReleasedOutsideOrCancelledReportsCancelled) {
  holder_->add(button_);
  EventDispatcher::instance().touchBegan({200, 200});
  EventDispatcher::instance().touchMoved({300, 300});
  // Moving off the button ends the held look, yet the touch stays the button's: it still reports
  // Moved, and the lift out there becomes Cancelled.
  EXPECT_FALSE(button_->held());
  EXPECT_EQ(shownImage(), "button.png");
  EventDispatcher::instance().touchEnded({300, 300});
  EXPECT_EQ(phases_, (std::vector<ButtonTouch>{ButtonTouch::Began, ButtonTouch::Moved, ButtonTouch::Cancelled}));

  phases_.clear();
  EventDispatcher::instance().touchBegan({200, 200});
  EventDispatcher::instance().touchCancelled({200, 200});
  EXPECT_EQ(phases_, (std::vector<ButtonTouch>{ButtonTouch::Began, ButtonTouch::Cancelled}));

  // Disabled while the finger is down: lifting inside does not count as a press.
  phases_.clear();
  EventDispatcher::instance().touchBegan({200, 200});
  button_->setEnabled(false);
  EventDispatcher::instance().touchEnded({200, 200});
  EXPECT_EQ(phases_, (std::vector<ButtonTouch>{ButtonTouch::Began, ButtonTouch::Cancelled}));
}

TEST_F(ButtonTest, HiddenDisabledDetachedOrShrunkButtonsTakeNoTouch) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // The lambdas capture the fixture and not the button, so they act on the nodes that SetUp has
  // just rebuilt for their case.
  const Case cases[] = {
      {"hidden", [this] { holder_->add(button_); button_->setVisible(false); }},
      {"parent hidden", [this] { holder_->add(button_); holder_->setVisible(false); }},
      {"disabled", [this] { holder_->add(button_); button_->setEnabled(false); }},
      {"touch disabled", [this] { holder_->add(button_); button_->setTouchEnabled(false); }},
      {"never added", [] {}},
      {"removed", [this] { holder_->add(button_); button_->removeFromParent(false); }},
      {"shrunk to nothing", [this] { holder_->add(button_); button_->setScale(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the scene by hand for a fresh start. The framework's own SetUp ran before the loop
    // and its TearDown runs after it, so the calls stay paired.
    TearDown();
    SetUp();
    c.arrange();
    tap({200, 200});
    EXPECT_TRUE(phases_.empty());
    EXPECT_EQ(sceneTouches_, 1);  // the touch went on to the scene
  }
}

TEST_F(ButtonTest, DisabledShowsItsDisabledImageAndFallsBackToNormal) {
  holder_->add(button_);
  button_->setEnabled(false);
  EXPECT_EQ(shownImage(), "button_off.png");
  Ref<Button> plain = Button::create("button.png");
  plain->setEnabled(false);
  DrawList list;
  plain->draw(list, plain->nodeToWorldTransform(), 255, {});
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads().front().texture->name(), "button.png");
}

TEST_F(ButtonTest, AListenerMayRemoveTheButtonAndReenteringKeepsOneListener) {
  holder_->add(button_);
  holder_->removeFromParent(false);
  scene_->add(holder_);  // entered again: still one listener, so one Began per touch
  tap({200, 200});
  EXPECT_EQ(phases_, (std::vector<ButtonTouch>{ButtonTouch::Began, ButtonTouch::Ended}));

  phases_.clear();
  // The fixture's listener stays registered beside this one, which is how phases_ still records
  // the Began below.
  button_->addTouchEventListener([](Button* sender, ButtonTouch phase) {
    if (phase == ButtonTouch::Began) sender->removeFromParent(true);  // a scene change, say
  });
  // Removing the button inside its own listener can now drop the last lasting reference while the
  // touch is being reported. The dispatch must survive that, and no Ended may follow.
  button_ = nullptr;  // only the tree holds it now
  EventDispatcher::instance().touchBegan({200, 200});
  EventDispatcher::instance().touchEnded({200, 200});
  EXPECT_EQ(phases_, std::vector<ButtonTouch>{ButtonTouch::Began});
  EXPECT_EQ(holder_->childCount(), 0u);
}

TEST_F(ButtonTest, SceneFileButtonsKeepTheirStateAndImages) {
  writeAsset("buttons.csb", R"({"root": {"name": "root", "children": [
    {"kind": "button", "name": "Button_1", "normal": "button.png", "disabled": "button_off.png",
     "position": [200, 200], "enabled": false},
    {"kind": "button", "name": "Button_2", "normal": "button.png", "position": [500, 200], "touchEnabled": false}
  ]}})");
  Ref<Node> root = SceneFile::load("buttons.csb");
  ASSERT_TRUE(root);
  scene_->add(root);
  // The cast gives null when the loader made another kind of node, so the checks below also prove
  // that the file's kind became a Button.
  auto* first = dynamic_cast<Button*>(root->child("Button_1"));
  auto* second = dynamic_cast<Button*>(root->child("Button_2"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first->enabled());
  EXPECT_TRUE(second->enabled());
  EXPECT_FALSE(second->touchEnabled());
  int heard = 0;
  first->addTouchEventListener([&](Button*, ButtonTouch) { ++heard; });
  second->addTouchEventListener([&](Button*, ButtonTouch) { ++heard; });
  tap({200, 200});
  tap({500, 200});
  EXPECT_EQ(heard, 0);
  first->setEnabled(true);
  tap({200, 200});
  // Began and Ended from the first button, now enabled; the two earlier taps added nothing.
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace engine
