// The stage table of the hair-style level: every stage, how it closes and the timed script its
// closing runs. Animations play on the scene timeline unless they belong to the girl's reaction.
#include "levels/hair_style.h"

namespace {
// Stage 1 sounds it eight times: once as each half of the cut starts, and three more times after
// each start, 1 s apart, through repeat(3, ...).
constexpr const char* kScissor = "sounds/KZQ/girl-spa/scissor-loop.mp3";
// Stage 2 sounds it at the start and again after 3 s; the waits come to 6.16 s before steamEnabled
// opens.
constexpr const char* kShower = "sounds/KZQ/boy-spa/shower.mp3";
// Five plays in stage 3: one at once, then four from the repeat, each after a 1 s wait.
constexpr const char* kSteamer = "sounds/KZQ/girl-spa/steamer.mp3";
// Stage 6 plays it three times with 1 s between, then waits 1.33 s before flowerToolEnabled opens.
constexpr const char* kBubbles = "sounds/KZQ/girl-spa/bubbles.mp3";
}  // namespace

// Fills stageTable_ so that flags chain the rows: the script of one stage opens the flag that
// gates a later one. Stage 1, for example, is gated by cutEnabled and opens showerEnabled, the
// gate of stage 2. The flag steps capture this, so the scripts may run only while this scene
// object lives.
void GamePlaySceneHairStyle::buildStageTable() {
  using Closing = Stage::Closing;
  using grooming::call, grooming::fadeIn, grooming::fadeOut, grooming::hide, grooming::loop, grooming::play,
      grooming::reacts, grooming::repeat, grooming::resetParticle, grooming::reward, grooming::show,
      grooming::sound, grooming::stopParticle, grooming::wait;
  // Sets the flag that opens the next stage.
  auto open = [this](bool Stages::*flag) { return call([this, flag] { stages_.*flag = true; }); };

  // Every script that opens a flag does so after its last wait, so a touch during the timed part
  // finds the next gate still shut. Rows 4a, 4b and 4c share dyeChoiceEnabled: the first two set
  // it again after 0.4 s so the player can choose once more, and only 4c moves on, by opening
  // flowerPickEnabled. Row 9 opens nothing, which ends the chain.
  stageTable_ = {
      {"0", Closing::Entry, "", nullptr, {},
       {wait(0.5), play("button_in"), wait(1.66), sound("sounds/KZQ/girl-spa/speaking/start.mp3"),
        open(&Stages::cutEnabled), loop("ready_0")}},

      {"1", Closing::Tap, "button_0", &Stages::cutEnabled, {},
       {play("cizer"), wait(0.5), fadeOut("hair_0", 4), fadeOut("hair_1", 4), sound(kScissor),
        repeat(3, {wait(1), sound(kScissor)}), wait(1), fadeOut("hair_2", 4), fadeOut("hair_3", 4), fadeIn("hair1", 4),
        sound(kScissor), repeat(3, {wait(1), sound(kScissor)}), wait(1.33), open(&Stages::showerEnabled),
        loop("ready_1"), reacts("sounds/sounds/5.mp3"), sound("sounds/sounds/1.mp3")}},

      {"2", Closing::Tap, "button_1", &Stages::showerEnabled, {},
       {play("shower"), sound(kShower), fadeIn("drops", 6), wait(3), sound(kShower), wait(3.16),
        open(&Stages::steamEnabled), show("hand_0"), reacts("sounds/sounds/2.mp3")}},

      {"3", Closing::Tap, "button_2", &Stages::steamEnabled, {"button_2", "hand_0"},
       {show("steamer"), resetParticle("steamP"), fadeOut("drops", 5), sound(kSteamer),
        repeat(4, {wait(1), sound(kSteamer)}), wait(1), show("button_2"), hide("steamer"), stopParticle("steamP"),
        play("button_out"), wait(1), play("color_in"), wait(1), play("think"), wait(1),
        open(&Stages::dyeChoiceEnabled), loop("thinkReady"), reacts("sounds/sounds/3.mp3")}},

      {"4a", Closing::Tap, "button_4", &Stages::dyeChoiceEnabled, {},
       {play("no4"), wait(0.4), open(&Stages::dyeChoiceEnabled), loop("thinkReady"), reacts("sounds/sounds/4.mp3")}},

      {"4b", Closing::Tap, "button_5", &Stages::dyeChoiceEnabled, {},
       {play("no5"), wait(0.4), open(&Stages::dyeChoiceEnabled), loop("thinkReady"), reacts("sounds/sounds/5.mp3")}},

      // The completion runs after the dye has glided back to its rest.
      {"4c", Closing::Rub, "button_3", &Stages::dyeChoiceEnabled, {},
       {reward(), wait(1), open(&Stages::flowerPickEnabled), loop("btn0Ready")}},

      {"5", Closing::Tick, "tick", &Stages::flowerPickEnabled, {},
       {play("color_out"), wait(1), play("bowl_in"), open(&Stages::liquidEnabled), loop("liquidReady"),
        reacts("sounds/sounds/1.mp3")}},

      {"6", Closing::Tap, "button_6", &Stages::liquidEnabled, {},
       {play("liquid"), sound(kBubbles), wait(1), sound(kBubbles), wait(1), sound(kBubbles), wait(1.33),
        open(&Stages::flowerToolEnabled), loop("flowerReady"), reacts("sounds/sounds/2.mp3")}},

      {"7", Closing::Tap, "button_7", &Stages::flowerToolEnabled, {},
       {play("flower"), wait(2), sound("sounds/KZQ/girl-spa/speaking/flowers.mp3"), play("hand_in"), wait(6.66),
        play("jel_in"), wait(1), open(&Stages::maskEnabled), loop("maskReady"), reacts("sounds/sounds/3.mp3")}},

      {"8", Closing::Rub, "button_8", &Stages::maskEnabled, {},
       {reward(), fadeOut("jellL", 5), fadeOut("jellR", 5), play("mask_out"), wait(1), open(&Stages::nailPickEnabled),
        loop("btn1Ready")}},

      // The level ends as the tick is tapped (endLevel).
      {"9", Closing::Tick, "tick", &Stages::nailPickEnabled, {}, {reacts("sounds/sounds/4.mp3")}},
  };
}

// Walks the table from the top and compares the whole string, so "4" finds nothing while "4a",
// "4b" and "4c" each find their row. The pointer leads into stageTable_, so don't keep it across
// another buildStageTable.
const GamePlaySceneHairStyle::Stage* GamePlaySceneHairStyle::stage(const std::string& number) const {
  // The loop variable has to be a reference: the address of a copy would dangle after the return.
  for (const Stage& s : stageTable_)
    if (s.number == number) return &s;
  // No row has this number; a caller has to test for null before using the result.
  return nullptr;
}
