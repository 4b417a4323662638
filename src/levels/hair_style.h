#pragma once
// Level 2, the girl's spa and hair style: nine tools one after another (scissors, shower,
// steamer, three hair dyes of which the right one is rubbed on, a hair flower from the item
// grid, a bowl of liquid, a flower tool, a jelly mask that is rubbed on, a nail colour from the
// grid), then the level-complete popup. Home, next and a hidden photo button work throughout.
#include <map>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "levels/grooming/grooming_level.h"
#include "levels/grooming/rubbing.h"
#include "levels/grooming/stage_script.h"
#include "toolkit/scene_entry.h"

class GamePlaySceneHairStyle : public grooming::GroomingLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneHairStyle>(); }

  // The stage flags: a flag makes its touch target live; the script that ends a stage sets the next.
  struct Stages {
    bool captureEnabled = false;
    bool cutEnabled = false;
    bool showerEnabled = false;
    bool steamEnabled = false;
    bool dyeChoiceEnabled = false;
    bool dyeDragging = false;
    bool flowerPickEnabled = false;
    bool liquidEnabled = false;
    bool flowerToolEnabled = false;
    bool maskEnabled = false;
    bool maskDragging = false;
    bool nailPickEnabled = false;
  };

  GamePlaySceneHairStyle();

  bool setUp() override;
  void entered() override;

  // Flies item `imagePath` of `category` from `gridSprite` onto `target` and applies it there.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target);

  const Stages& stages() const { return stages_; }
  int rubCount() const { return rubCount_; }
  engine::Timeline* sceneTimeline() const { return timelines_[0].get(); }
  // A node of the layout table by name, or null.
  engine::Node* layoutNode(const std::string& name) const;
  engine::ParticleEmitter* touchSparkle() const { return littleExp_.get(); }

 private:
  // Touches (LevelBase): the stage tests, after home, next and the photo button.
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

  // One row of the stage table: how the stage closes, on which node, the flag that makes it
  // live, the nodes hidden at the closing tap, and the script the closing runs.
  struct Stage {
    enum class Closing { Entry, Tap, Rub, Tick };
    std::string number;
    Closing closing;
    std::string node;
    bool Stages::*flag;
    std::vector<std::string> hideAtTap;
    grooming::Script script;
  };

  void buildStageTable();
  const Stage* stage(const std::string& number) const;
  void layOutNodes();
  grooming::ScriptCast cast();
  void runScript(engine::Node* on, const grooming::Script& script, engine::Ref<engine::Action> first = nullptr);
  // A tap on the tool of stage `number` while its flag is set: click, flag cleared, script.
  void tapTool(const std::string& number, engine::Point touch);
  void pickUp(grooming::RubbingTool& tool, const std::string& animation, bool Stages::*dragging);
  void rub(grooming::RubbingTool& tool, engine::Point touch, const std::string& number);
  void dropTool(grooming::RubbingTool& tool, bool Stages::*dragging, const std::string& ready);
  // The grid stage's touch; false when the touch ends there (a category button or an arrow).
  bool gridStageTouch(engine::Point touch, const std::string& working);
  void tickStage(const std::string& number, engine::Point touch);
  void endLevel();
  bool& captureFlag() override { return stages_.captureEnabled; }
  engine::Node* node(const std::string& name) const { return layoutNode(name); }

  Stages stages_;
  int rubCount_ = 0;
  grooming::RubbingTool dye_;
  grooming::RubbingTool mask_;
  std::vector<Stage> stageTable_;

  engine::Ref<engine::Timeline> timelines_[3];
  engine::Ref<engine::Timeline> girlTimeline_, lanternTimeline_;
  engine::Node* girl_ = nullptr;
  std::vector<std::string> folders_;
  std::map<std::string, engine::Node*> layout_;  // nodes of root_'s tree
};
