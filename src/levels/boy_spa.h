#pragma once
// Level 5, the boy's spa: shaving foam, a shaver, a face mask rubbed on with the mask hand, a
// shower, a towel that rubs the face dry, one of three hairstyles combed in, a watch from the
// item grid, three taps that knot a tie and a tie pattern from the grid; then the
// level-complete popup. Home, next and a hidden photo button work throughout.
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

class GamePlaySceneBoySpa : public grooming::GroomingLevel {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildSceneWithWorld<GamePlaySceneBoySpa>(); }

  // The stage flags: a flag makes its touch target live; the script that ends a stage sets the next.
  struct Stages {
    bool captureEnabled = false;
    bool foamEnabled = false;
    bool shaveEnabled = false;
    bool maskJarEnabled = false;
    bool maskHandEnabled = false;
    bool showerEnabled = false;
    bool towelEnabled = false;
    bool hairChoiceEnabled = false;
    bool combEnabled = false;
    bool watchPickEnabled = false;
    bool tieStep1Enabled = false;
    bool tieStep2Enabled = false;
    bool tieStep3Enabled = false;
    bool tiePickEnabled = false;
    bool maskDragging = false;
    bool towelDragging = false;
    bool combDragging = false;
  };

  GamePlaySceneBoySpa();

  bool setUp() override;
  void entered() override;

  // Flies item `imagePath` of `category` from `gridSprite` onto `target` and applies it there.
  void updateTexture(int category, const std::string& imagePath, engine::Sprite* gridSprite, engine::Sprite* target);

  const Stages& stages() const { return stages_; }
  // The hairstyle chosen last: 0 none yet, 1..3.
  int hairChoice() const { return hairChoice_; }
  int rubCount() const { return rubCount_; }
  engine::Timeline* sceneTimeline() const { return timelines_[0].get(); }
  // A node of the level by name, or null: root children by their names, the face's parts
  // ("hair_0" … "hair_3", "mask", "drops", "foam", "shave") and the boy's tie as "boyTie".
  engine::Node* layoutNode(const std::string& name) const;

 private:
  // Touches (LevelBase): the stage tests, after home, next and the photo button.
  bool stageTouchBegan(TouchPoint touch) override;
  void stageTouchMoved(TouchPoint touch) override;
  void stageTouchEnded(TouchPoint touch) override;

  // One row of the stage table: the flag that opens the stage, the node its closing touches,
  // the nodes hidden at a closing tap, and the script the closing runs (for a rub, after the
  // tool has glided back to its rest).
  struct Stage {
    std::string number;
    bool Stages::*flag;
    std::string node;
    std::vector<std::string> hideAtTap;
    grooming::Script script;
  };

  void buildStageTable();
  const Stage* stage(const std::string& number) const;
  void layOutNodes();
  grooming::ScriptCast cast();
  void runScript(engine::Node* on, const grooming::Script& script, engine::Ref<engine::Action> first = nullptr);
  // A tap on the node of stage `number` while its flag is set; true when it closed the stage.
  bool tapStage(const std::string& number, engine::Point touch);
  // Closes stage `s` with a tap on `on`: click, flag cleared, nodes hidden, script run on `on`.
  void closeByTap(const Stage& s, engine::Node* on);
  void pickUp(grooming::RubbingTool& tool, bool Stages::*dragging);
  void rubMask(engine::Point touch);
  void rubTowel(engine::Point touch);
  void rubComb(engine::Point touch);
  void completeRub(grooming::RubbingTool& tool, const std::string& number);
  // The comb's rub for the chosen hairstyle: it in, every other hair node out.
  grooming::RubEffect combEffect() const;
  // The grid stage's touch; false when the touch ends there (a category button or an arrow).
  bool gridStageTouch(engine::Point touch, const std::string& working);
  void playOn(engine::Timeline* timeline, const std::string& animation) const;
  void endLevel();
  bool& captureFlag() override { return stages_.captureEnabled; }
  engine::Node* node(const std::string& name) const { return layoutNode(name); }
  engine::Sprite* sprite(const std::string& name) const;

  Stages stages_;
  int hairChoice_ = 0;
  int rubCount_ = 0;
  bool laidOut_ = false;
  grooming::RubbingTool mask_;
  grooming::RubbingTool towel_;
  grooming::RubbingTool comb_;
  std::vector<Stage> stageTable_;

  engine::Ref<engine::Timeline> timelines_[3];
  engine::Ref<engine::Timeline> boyTimeline_, lanternTimeline_, tieTimeline_;
  engine::Ref<engine::Timeline> choiceTimelines_[3];
  std::map<std::string, engine::Node*> layout_;  // nodes of root_'s tree
};
