// The stage table of the boy's spa: every stage, the flag that opens it, what closes it and the
// timed script its closing runs. Animations play on the scene timeline unless a step names the
// timeline of a hairstyle choice or of the tie; "the boy reacts" is his "spa" wiggle.
#include "levels/boy_spa.h"

namespace {
constexpr const char* kFoam = "sounds/KZQ/boy-spa/foam-apply.mp3";
constexpr const char* kDrop = "sounds/KZQ/boy-spa/drop.mp3";
}  // namespace

void GamePlaySceneBoySpa::buildStageTable() {
  using grooming::call, grooming::fadeIn, grooming::fadeOut, grooming::loop, grooming::play, grooming::reacts,
      grooming::repeat, grooming::reward, grooming::show, grooming::sound, grooming::wait;
  // Sets the flag that opens the next stage.
  auto open = [this](bool Stages::*flag) { return call([this, flag] { stages_.*flag = true; }); };
  // Plays an animation once on a timeline other than the scene's.
  auto playTie = [this](const char* animation) { return call([this, animation] { playOn(tieTimeline_.get(), animation); }); };
  auto touchChoice = call([this] {
    if (hairChoice_ >= 1 && hairChoice_ <= 3) playOn(choiceTimelines_[hairChoice_ - 1].get(), "touch");
  });

  stageTable_ = {
      {"0", nullptr, "", {},
       {wait(0.5), play("buttons_in"), wait(2), sound("sounds/KZQ/boy-spa/speaking/start.mp3"),
        open(&Stages::foamEnabled), loop("ready_0")}},

      {"1", &Stages::foamEnabled, "button_0", {},
       {play("foam"), fadeIn("foam", 3), wait(0.5), sound(kFoam), repeat(2, {wait(1), sound(kFoam)}), wait(1),
        sound("sounds/KZQ/boy-spa/speaking/foam.mp3"), open(&Stages::shaveEnabled), loop("ready_1"), reacts()}},

      {"2", &Stages::shaveEnabled, "button_1", {},
       {play("shaver"), sound("sounds/KZQ/boy-spa/speaking/shave.mp3"), wait(1), fadeOut("foam", 4),
        fadeOut("shave", 4), sound("sounds/KZQ/boy-spa/Electri- Razor.mp3"), wait(4), open(&Stages::maskJarEnabled),
        loop("ready_2"), reacts()}},

      {"3", &Stages::maskJarEnabled, "button_2", {},
       {play("mask"), wait(1), sound(kDrop), wait(1), sound(kDrop), wait(1), sound(kDrop), wait(1.16),
        open(&Stages::maskHandEnabled), show("maskHand"), reacts()}},

      // Rubs: the completion runs once the tool has glided back to its rest.
      {"4", &Stages::maskHandEnabled, "maskHand", {},
       {reward(), open(&Stages::showerEnabled), loop("ready_3"), reacts()}},

      {"5", &Stages::showerEnabled, "button_3", {},
       {play("shower"), wait(0.83), fadeOut("mask", 4), fadeIn("drops", 4), sound("sounds/KZQ/boy-spa/shower.mp3"),
        wait(4), open(&Stages::towelEnabled), loop("ready_4"), reacts()}},

      {"6", &Stages::towelEnabled, "button_4", {},
       {reward(), wait(0.5), play("button_out"), wait(1), play("button1_in"), wait(1.66),
        open(&Stages::hairChoiceEnabled), show("hairHand"), reacts()}},

      // Tapped on "dumy_0", "dumy_1" or "dumy_2"; hairChoice_ is already the tapped one.
      {"7a", &Stages::hairChoiceEnabled, "dumy_0", {"hairHand", "tick"},
       {touchChoice, wait(0.3), open(&Stages::combEnabled), loop("ready_5"), reacts()}},

      {"7b", &Stages::combEnabled, "button_5", {},
       {reward(), open(&Stages::hairChoiceEnabled), show("hairHand"), show("tick"), reacts()}},

      {"8", &Stages::hairChoiceEnabled, "tick", {"tick", "hairHand"},
       {play("button1_out"), wait(1), open(&Stages::watchPickEnabled), show("arm"), loop("ready_6")}},

      {"9", &Stages::watchPickEnabled, "tick1", {"tick1", "grid", "watch", "arm"},
       {play("boyMove"), wait(1), play("tie_in"), wait(1), open(&Stages::tieStep1Enabled), show("hand")}},

      {"10", &Stages::tieStep1Enabled, "dumy", {"hand"},
       {playTie("touch_0"), wait(0.33), open(&Stages::tieStep2Enabled), show("hand")}},

      {"11", &Stages::tieStep2Enabled, "dumy", {"hand"},
       {playTie("touch_1"), wait(0.33), open(&Stages::tieStep3Enabled), show("hand")}},

      {"12", &Stages::tieStep3Enabled, "dumy", {"hand"},
       {playTie("touch_2"), wait(0.83), play("tie_out"), wait(1), play("tie"), wait(2), show("boyTie"),
        open(&Stages::tiePickEnabled), loop("ready_7")}},

      // The level ends as the tick is tapped (endLevel).
      {"13", &Stages::tiePickEnabled, "tick1", {"tick1", "grid"}, {}},
  };
}

const GamePlaySceneBoySpa::Stage* GamePlaySceneBoySpa::stage(const std::string& number) const {
  for (const Stage& s : stageTable_)
    if (s.number == number) return &s;
  return nullptr;
}
