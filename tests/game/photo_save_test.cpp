// A photo that was taken reaches the gallery once. Make-up and dress-up send "savePhoto" when the
// thumbnail has flown (2.2 s after the photo); a player who leaves before then must not lose it,
// and one who leaves after must not save it twice.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "photo/photo_capture.h"
#include "support/level_test.h"
#include "support/story.h"

namespace {

using tovarin::testing::savePhotos;

// The photo button tapped `photos` times, each photo written before the next.
void takePhotos(harness::GameDriver& driver, int photos) {
  for (int photo = 0; photo < photos; ++photo) {
    const std::size_t asked = driver.mark();
    ASSERT_TRUE(driver.tap("capture"));
    ASSERT_TRUE(driver.sawEvent("capture", "GalleryImageName.png ok", asked));
  }
}

TEST(PhotoSave, APhotoTakenInMakeUpOrDressUpIsSavedOnceWhenTheLevelIsLeft) {
  struct Case {
    unsigned level;
    int photos;          // taken one after the other
    double leaveAfter;   // seconds after the last photo
    const char* button;  // home or next
    const char* scene;   // where it leads
  };
  const Case cases[] = {
      {3, 1, 0.0, "home", "GamePlaySceneSelection"},
      {3, 1, 1.5, "next", "GamePlaySceneDressUp"},
      {3, 2, 0.0, "home", "GamePlaySceneSelection"},
      {4, 1, 0.0, "next", "GamePlaySceneBoySpa"},
      {4, 1, 1.0, "home", "GamePlaySceneSelection"},
      {4, 1, photo::kThumbnailSeconds + 0.3, "home", "GamePlaySceneSelection"},  // saved before leaving
  };
  harness::GameDriver driver;
  ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.photos) + " photo(s), " + c.button +
                 " after " + std::to_string(c.leaveAfter) + " s");
    ASSERT_TRUE(driver.enterScene(game::buildLevelScene(c.level)));
    driver.advance(6.8);  // the loading overlay has gone and the level's entrance is over
    const std::size_t before = driver.mark();
    ASSERT_NO_FATAL_FAILURE(takePhotos(driver, c.photos));
    driver.advance(c.leaveAfter);
    ASSERT_TRUE(driver.tap(c.button));
    ASSERT_TRUE(driver.waitForScene(c.scene, 3));
    driver.advance(photo::kThumbnailSeconds);
    EXPECT_EQ(savePhotos(driver, before), c.photos);
  }
}

// Ending the game leaves no scene, so the level itself must send the photo's "savePhoto" before
// the game ends: from the exit panel's "yes", or when the host ends it (the window closed).
TEST(PhotoSave, APhotoTakenInMakeUpOrDressUpIsSavedOnceWhenTheGameEnds) {
  struct Case {
    unsigned level;
    int photos;
    double quitAfter;  // seconds after the last photo that the game is ended
    bool byExitPanel;  // else the host ends it, as the window's close does
  };
  const Case cases[] = {{3, 1, 0.0, true},  {3, 2, 0.5, true},  {4, 1, 1.0, true},
                        {4, 1, photo::kThumbnailSeconds + 0.3, true},
                        {3, 1, 0.0, false}, {4, 2, 0.5, false}, {4, 1, photo::kThumbnailSeconds + 0.3, false}};
  const auto& controller = engine::SceneController::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.photos) + " photo(s), ended " +
                 (c.byExitPanel ? "from the exit panel" : "by the host") + " after " + std::to_string(c.quitAfter) +
                 " s");
    harness::GameDriver driver;
    ASSERT_TRUE(driver.waitForScene("MainMenu", 20));
    ASSERT_TRUE(driver.enterScene(game::buildLevelScene(c.level)));
    driver.advance(6.8);  // the loading overlay has gone and the level's entrance is over
    const std::size_t before = driver.mark();
    ASSERT_NO_FATAL_FAILURE(takePhotos(driver, c.photos));
    driver.advance(c.quitAfter);
    if (c.byExitPanel) {
      driver.back();
      driver.advance(0.6);  // "exitIn" has brought "yes" on screen
    }
    int savedAfterTheEnd = 0;
    const int listener = engine::Trace::addListener([&](const engine::TraceEvent& e) {
      savedAfterTheEnd += e.kind == "message" && e.detail == tovarin::testing::kSavePhotoMessage && controller.ended();
    });
    bool ended = true;
    if (c.byExitPanel)
      ended = driver.tap("exitMenu/text/yes");
    else
      engine::SceneController::instance().end(0);
    driver.advance(photo::kThumbnailSeconds);
    engine::Trace::removeListener(listener);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(controller.ended());
    EXPECT_EQ(savePhotos(driver, before), c.photos);
    EXPECT_EQ(savedAfterTheEnd, 0);
  }
}

}  // namespace
