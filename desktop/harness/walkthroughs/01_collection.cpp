// Level 1, item collection: take the call, fill basket 1 from the shelf, then basket 2 with the
// things the girl asks for one by one; the drag after the seventh of those ends the level.
#include "harness/walkthrough.h"

namespace harness {

const Walkthrough& collectionWalkthrough() {
  static const Walkthrough walkthrough = [] {
    Walkthrough w{1, "GamePlaySceneCollection", {}};
    auto& s = w.steps;
    s.push_back(wait(7.0, "the loading overlay goes away"));
    s.push_back(tap("mobileBtn", "take the ringing phone"));
    s.push_back(waitForNode("mobile/tick", 10, "the boy has said hello"));
    s.push_back(tap("mobile/tick", "answer him"));
    s.push_back(wait(0.3));
    s.push_back(waitForNode("mobile/tick", 10, "the boy asks for food and toys"));
    s.push_back(tap("mobile/tick", "say yes"));
    // Each shelf group: its hand shows once the girl has thought of the right thing.
    const char* shelf[][2] = {{"hand_0", "item_0"}, {"hand_1", "item_1"}, {"hand_2", "item_2"}, {"hand_3", "item_12"}};
    for (const auto& [hand, item] : shelf) {
      s.push_back(waitForNode(hand, 20, std::string("the hand points at the shelf for ") + item));
      s.push_back(drag(item, "baskit0", 0.8, std::string("put ") + item + " into basket 1"));
    }
    // The second basket: each thing shows up when the girl asks for it.
    for (int n = 0; n < 7; ++n) {
      const std::string item = "item" + std::to_string(n);
      s.push_back(waitForNode(item, 20, item + " shows up"));
      s.push_back(drag(item, "baskit1", 0.8, "put " + item + " into basket 2"));
    }
    s.push_back(waitForNode("item7", 20, "item7 shows up"));
    s.push_back(drag("item7", "baskit1", 0.8, "the next drag ends the level"));
    s.push_back(waitForClass("LevelUp", 5, "the level-complete popup"));
    s.push_back(wait(2.0, "the popup shows its stars"));
    return w;
  }();
  return walkthrough;
}

}  // namespace harness
