// Level 10, the music show: the stage dressed, the drummer fed, the piano built, the violin wiped
// and strung, the drum kit built and mended, a drum design and sunglasses chosen, seven songs in
// the book, and the photo that opens the photo scene.
#include <string>

#include "harness/walkthrough.h"

namespace harness {

namespace {
// Appends k in decimal, so numbered("button_", 2) gives "button_2"; the loops below build their
// node names with it.
std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }
}  // namespace

// Scripts level 10 in stage order, where each long wait covers the move from one workbench layer
// to the next. The node paths change their first part with the layer, so a block of steps only
// fits while its own layer is up.
const Walkthrough& musicStageWalkthrough() {
  // The lambda is called on the spot, once, because the loops could not stand in a braced list;
  // later calls return the same object.
  static const Walkthrough walkthrough = [] {
    Walkthrough w{10, "GamePlaySceneMusicStage", {}};
    auto add = [&](Step step) { w.steps.push_back(std::move(step)); };
    add(wait(6.6, "the loading card goes; the decoration buttons are in and the show is announced"));
    add(drag("musicScene/dButton_0", "musicScene/dumy_0", 0.6, "the bunting"));
    add(wait(1.5));
    add(drag("musicScene/dButton_1", "musicScene/dumy_1", 0.6, "the balloons"));
    add(wait(1.5));
    add(drag("musicScene/dButton_2", "musicScene/dumy_2", 0.6, "the speakers"));
    add(wait(3.2, "the piano's workbench comes"));
    add(drag("pianoLayer/item_0", "pianoLayer/drum", 0.6, "the star biscuit for the drummer"));
    add(wait(1.6));
    add(drag("pianoLayer/item_1", "pianoLayer/drum", 0.6, "the heart sweet for the drummer"));
    add(wait(3.3, "the piano parts slide in"));
    const char* pianoParts[] = {"the keys", "the legs", "the lid"};
    for (int k = 0; k < 3; ++k) {
      // The targets are two ahead of the buttons, since item_0 and item_1 were the drummer's food:
      // button_0 goes to item_2 and button_2 to item_4.
      add(drag("pianoLayer/" + numbered("button_", k), "pianoLayer/" + numbered("item_", k + 2), 0.6, pianoParts[k]));
      add(wait(1.3));
    }
    add(wait(5.0, "the piano goes to the stage, the girl sits down, the violin comes"));
    add(rub("vailanLayer/button_0", "vailanLayer/dust_1", 250, "wiping the dust off the violin"));
    add(wait(0.6));
    add(tap("vailanLayer/button_1", "the first strings"));
    add(wait(0.8));
    add(tap("vailanLayer/button_1", "the other strings"));
    add(wait(6.7, "the violin goes to the stage, the boy comes, then the drum kit"));
    const char* drumParts[] = {"the bass drum", "the snare drum", "the tom", "the cymbal"};
    for (int k = 0; k < 4; ++k) {
      // Here button and target share their number, unlike the piano parts.
      add(drag("drumLayer/" + numbered("button_", k), "drumLayer/" + numbered("drum_", k), 0.6, drumParts[k]));
      add(wait(2.4));
    }
    add(tap("drumLayer/hemer", "the hammer mends the torn skin"));
    add(wait(5.0));
    // The first number of a grid item is that of the button tapped before it: btn_0 then item_0_2,
    // and later btn_1 then item_1_1, btn_2 then item_2_4.
    add(tap("drumLayer/btn_0", "the drum designs"));
    add(tap("drumLayer/grid/item_0_2", "a green drum kit"));
    add(wait(1.0));
    add(tap("drumLayer/tick", "done with the drum kit"));
    add(wait(4.8, "the drum kit goes to the stage; the sunglasses' buttons come"));
    add(tap("musicScene/btn_1", "the girl's sunglasses"));
    add(tap("musicScene/grid/item_1_1", "red sunglasses for the girl"));
    add(wait(1.0));
    add(tap("musicScene/btn_2", "the boy's sunglasses"));
    // The page has to be turned before item_2_4 is tapped.
    add(tap("musicScene/grid/down", "the other page"));
    add(tap("musicScene/grid/item_2_4", "green sunglasses for the boy"));
    add(wait(1.0));
    add(tap("musicScene/tick", "done with the sunglasses"));
    add(wait(2.8, "the song book comes"));
    for (int k = 0; k < 7; ++k) {
      // Nodes count from 0 but the label from 1, so button_0 on song_0 is reported as "song 1" and
      // the last as "song 7".
      add(drag("bookLayer/" + numbered("button_", k), "bookLayer/" + numbered("song_", k), 0.6, numbered("song ", k + 1)));
      add(wait(1.3));
    }
    add(wait(3.8, "the book goes to the stage; the camera bounces"));
    add(tap("camera", "the photo of the show"));
    // Ends in the scene that snapShotWalkthrough names, which carries the same level number and
    // goes on from the photo.
    add(waitForScene("GamePlaySceneSnapShot", 3, "the photo scene"));
    return w;
  }();
  return walkthrough;
}

}  // namespace harness
