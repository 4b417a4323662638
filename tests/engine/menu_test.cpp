/*
 * Drives a menu by feeding touches to the shared EventDispatcher and watching where they end up.
 * The fixture puts one two-image item in a menu above a layer with its own listener: a press
 * lifted on the item raises activations_, and a touch the menu leaves alone raises belowHeard_.
 * The tests read these counters, together with the item's pressed state and the picture it draws,
 * to tell taking, activating and passing on apart.
 */
#include "engine/menu.h"

#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/scene_controller.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::EngineTest;

class MenuTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    // Both files must exist before the item is made, since a missing image makes create return
    // null.
    for (const char* name : {"soundOn.png", "soundOff.png"}) {
      ASSERT_NO_FATAL_FAILURE(writeImage(name, 40, 40));
    }
    captureLog();  // kept off standard error
    collectTrace("missing", missing_);

    // A scene with a layer that hears what the menu above it does not take.
    scene_ = Scene::create();
    layer_ = Layer::create();
    scene_->add(layer_);
    below_ = TouchListener::create();
    // Only the beginning of a touch is counted, so a tap that gets past the menu adds exactly 1.
    below_->began = [this](const Touch&) {
      ++belowHeard_;
      return true;
    };
    EventDispatcher::instance().addTouchListener(below_, layer_.get());

    // The sound button: an item at (100, 100) covering 80..120 on both axes, in a menu at z 2.
    item_ = ImageMenuItem::create("soundOn.png", "soundOff.png", [this](Object* sender) {
      ++activations_;
      sender_ = sender;
    });
    ASSERT_TRUE(item_);
    item_->setPosition(100, 100);
    menu_ = Menu::create({item_});
    ASSERT_TRUE(menu_);
    layer_->add(menu_, 2);
    startScene(scene_);
  }
  // The fixture object outlives TearDown, so its references are dropped by hand here; otherwise
  // they would still hold the nodes while the base class tears the engine down.
  void TearDown() override {
    item_.reset();
    menu_.reset();
    layer_.reset();
    scene_.reset();
    below_.reset();
    EngineTest::TearDown();
  }

  void tap(Point at) {
    EventDispatcher::instance().touchBegan(at);
    EventDispatcher::instance().touchEnded(at);
  }

  // Draws the item into a list of its own and names the texture of the single quad. No quad, or
  // more than one, gives "", so an item that draws nothing or both its images fails the comparison
  // too.
  std::string shownImage(const ImageMenuItem& item) const {
    DrawList list;
    item.draw(list, item.nodeToWorldTransform(), 255, Color{});
    return list.quads().size() == 1 ? list.quads()[0].texture->name() : "";
  }

  // These members are public because the case table's lambdas reach them through a MenuTest&;
  // protected access would not allow that from a test's derived class.
  Ref<Scene> scene_;
  Ref<Layer> layer_;
  Ref<Menu> menu_;
  Ref<ImageMenuItem> item_;
  Ref<TouchListener> below_;
  int belowHeard_ = 0;
  int activations_ = 0;
  Object* sender_ = nullptr;
  std::vector<std::string> missing_;
};

TEST_F(MenuTest, TapOnTheItemPressesItAndActivatesItOnTheLift) {
  EXPECT_EQ(shownImage(*item_), "soundOn.png");
  EventDispatcher::instance().touchBegan({110, 90});
  EXPECT_TRUE(item_->pressed());
  EXPECT_EQ(shownImage(*item_), "soundOff.png");
  EXPECT_EQ(activations_, 0);  // not before the lift

  EventDispatcher::instance().touchEnded({110, 90});
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(sender_, item_.get());
  EXPECT_FALSE(item_->pressed());
  EXPECT_EQ(shownImage(*item_), "soundOn.png");
  EXPECT_EQ(belowHeard_, 0);  // the menu swallowed it
}

// Shrunk to nothing (a bounce's first frame), the item is not there, where it stood or where its
// picture would lie unscaled.
TEST_F(MenuTest, AnItemShrunkToNothingTakesNoTouch) {
  item_->setScale(0);
  for (Point at : {Point{100, 100}, Point{20, 20}}) tap(at);
  EXPECT_EQ(activations_, 0);
  EXPECT_EQ(belowHeard_, 2);
  item_->setScale(1);
  tap({100, 100});
  EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, SlidingOffTheItemUnpressesItAndALiftThereActivatesNothing) {
  auto& events = EventDispatcher::instance();
  events.touchBegan({100, 100});
  events.touchMoved({300, 300});
  EXPECT_FALSE(item_->pressed());
  events.touchEnded({300, 300});
  EXPECT_EQ(activations_, 0);

  events.touchBegan({100, 100});
  events.touchMoved({300, 300});
  events.touchMoved({115, 85});  // back on
  EXPECT_TRUE(item_->pressed());
  events.touchEnded({115, 85});
  EXPECT_EQ(activations_, 1);

  events.touchBegan({100, 100});
  events.touchCancelled({100, 100});
  EXPECT_FALSE(item_->pressed());
  EXPECT_EQ(activations_, 1);
  // The touches at (300, 300) were over no item, yet the layer heard nothing: a touch the menu has
  // taken stays with it until it ends or is cancelled.
  EXPECT_EQ(belowHeard_, 0);
}

TEST_F(MenuTest, TouchesTheMenuCannotTakeGoToTheListenersBelow) {
  struct Case {
    const char* what;
    std::function<void(MenuTest&)> arrange;
    Point at;
  };
  const Case cases[] = {
      {"outside every item", [](MenuTest&) {}, {300, 300}},
      {"menu disabled", [](MenuTest& t) { t.menu_->setEnabled(false); }, {100, 100}},
      {"menu hidden", [](MenuTest& t) { t.menu_->setVisible(false); }, {100, 100}},
      {"layer hidden", [](MenuTest& t) { t.layer_->setVisible(false); }, {100, 100}},
      {"item disabled", [](MenuTest& t) { t.item_->setEnabled(false); }, {100, 100}},
      {"item hidden", [](MenuTest& t) { t.item_->setVisible(false); }, {100, 100}},
  };
  // Each case leaves one switch off, so all of them are turned back on before the next is
  // arranged. activations_ is not reset, as it must stay 0 through the whole table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu_->setEnabled(true);
    menu_->setVisible(true);
    layer_->setVisible(true);
    item_->setEnabled(true);
    item_->setVisible(true);
    belowHeard_ = 0;
    c.arrange(*this);
    tap(c.at);
    EXPECT_EQ(belowHeard_, 1);
    EXPECT_EQ(activations_, 0);
    EXPECT_FALSE(item_->pressed());
  }
}

TEST_F(MenuTest, DisablingTheMenuDuringATouchCancelsTheActivation) {
  EventDispatcher::instance().touchBegan({100, 100});
  menu_->setEnabled(false);  // what the interstitial overlay does when it comes up
  // The item is released as soon as the menu is disabled, not at the lift, so the lift that
  // follows finds nothing to activate.
  EXPECT_FALSE(item_->pressed());
  EventDispatcher::instance().touchEnded({100, 100});
  EXPECT_EQ(activations_, 0);
  EXPECT_FALSE(menu_->enabled());
}

TEST_F(MenuTest, CallBackMaySwapTheImagesForOneNewSprite) {
  // The sound toggle: one fresh sprite becomes both the normal and the pressed image.
  item_->setCallback([this](Object* sender) {
    // The cast holds because the sender is the item itself, as the first test checks.
    auto* item = static_cast<ImageMenuItem*>(sender);
    Ref<Sprite> off = Sprite::create("soundOff.png");
    item->setNormalImage(off);
    item->setPressedImage(off);
    ++activations_;
  });
  tap({100, 100});
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(shownImage(*item_), "soundOff.png");
  EXPECT_EQ(item_->normalImage(), item_->pressedImage());
  EventDispatcher::instance().touchBegan({100, 100});
  EXPECT_EQ(shownImage(*item_), "soundOff.png");
  EventDispatcher::instance().touchEnded({100, 100});
  EXPECT_EQ(activations_, 2);
}

TEST_F(MenuTest, CallBackMayRemoveTheMenu) {
  // Drops the fixture's last references while the menu is still handling the touch that called
  // back. The menu and item therefore have to survive until the dispatch is over, though nothing
  // here owns them any more.
  item_->setCallback([this](Object*) {
    ++activations_;
    menu_->removeFromParent();
    menu_.reset();
    item_.reset();
  });
  tap({100, 100});
  EXPECT_EQ(activations_, 1);
  SceneController::instance().advanceFrame();  // the menu is deleted here
  tap({100, 100});
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(belowHeard_, 1);
}

TEST_F(MenuTest, MenuPutBackAfterAnExitListensOnce) {
  menu_->removeFromParent(false);
  tap({100, 100});
  EXPECT_EQ(activations_, 0);
  EXPECT_EQ(belowHeard_, 1);

  // Taken while the menu is out of the scene, so the count excludes its listener. Exactly one more
  // after the add means that coming back neither skips the registration nor doubles it.
  const std::size_t listeners = EventDispatcher::instance().listenerCount();
  layer_->add(menu_, 2);
  EXPECT_EQ(EventDispatcher::instance().listenerCount(), listeners + 1);
  tap({100, 100});
  EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, TopmostItemTakesAnOverlappingTouch) {
  int lowerActivations = 0;
  auto lower = ImageMenuItem::create("soundOff.png", "soundOff.png", [&](Object*) { ++lowerActivations; });
  ASSERT_TRUE(lower);
  // The lower item covers 70..110 and the sound item 80..120, so (85, 85) lies on both and (72,
  // 72) on the lower one alone.
  lower->setPosition(90, 90);
  menu_->add(lower, -1);  // drawn under the sound item
  tap({85, 85});
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(lowerActivations, 0);
  tap({72, 72});  // only the lower item is there
  EXPECT_EQ(lowerActivations, 1);
}

TEST_F(MenuTest, ItemWithAMissingImageIsNotMade) {
  // Either missing image is enough to give null, and the trace names just the file that could not
  // be found.
  EXPECT_FALSE(ImageMenuItem::create("nope.png", "soundOn.png", nullptr));
  EXPECT_FALSE(ImageMenuItem::create("soundOn.png", "gone.png", nullptr));
  EXPECT_EQ(missing_, (std::vector<std::string>{"image nope.png", "image gone.png"}));
}

}  // namespace
}  // namespace engine
