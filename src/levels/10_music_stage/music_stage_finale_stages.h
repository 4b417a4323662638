#pragma once
// The end of level 10 as tables: the item grid's sizes, the two ticks, the seven songs of the
// song book and the finale that wakes the camera. Used by music_stage.cpp and
// music_stage_finale.cpp only.
#include <array>

#include "levels/10_music_stage/music_stage_stages.h"

namespace music {

// --- The item grid: drum designs, the girl's and the boy's sunglasses -------------------------------

inline constexpr int kCategoryCount = 3;
inline constexpr int kPageCount = 2;
inline constexpr int kItemsPerPage = 3;
inline constexpr engine::Point kSlots[kItemsPerPage] = {{40, 353}, {40, 243}, {40, 110}};
inline constexpr const char* kFolderPrefix = "music/item_";
inline constexpr int kTargetZ = 2;  // the ticks and the first grid
// Where each category's choice goes: the drum, the girl's and the boy's glasses.
inline constexpr const char* kTargets[kCategoryCount] = {"drumTarget", "girlGlass", "boyGlass"};

// After the first tick: the drum kit goes to the stage, the sunglasses' buttons come.
inline constexpr Cue kFirstTickThen[] = {
    wait(0.5f), playOnce(kRoot, "drum_out"), wait(1.0f), playOnce(kRoot, "drumDumy_in"), wait(2.0f),
    playOnce(kRoot, "btn_in"), wait(1.0f), set(sunglassesReady),
};
// After the second tick: the buttons go, the song book comes.
inline constexpr Cue kSecondTickThen[] = {
    wait(0.5f), playOnce(kRoot, "btn_out"), wait(1.0f), playOnce(kRoot, "book_in"), wait(1.0f),
    set(song0Ready), playLooping(kBook, "ready_0"),
};

// --- The song book ------------------------------------------------------------------------------------

inline constexpr float kSongX = 45.87f;
inline constexpr float kSongY[kSongs] = {429.9f, 375.06f, 316.22f, 257.39f, 202.55f, 151.71f, 100.88f};
inline constexpr const char* kSongButtons[kSongs] = {"songButton0", "songButton1", "songButton2", "songButton3",
                                                            "songButton4", "songButton5", "songButton6"};
inline constexpr const char* kSongPlaces[kSongs] = {"song0", "song1", "song2", "song3", "song4", "song5", "song6"};
inline constexpr const char* kSongReady[kSongs] = {"ready_0", "ready_1", "ready_2", "ready_3",
                                                          "ready_4", "ready_5", "ready_6"};
inline constexpr const char* kSongWorking[kSongs] = {"working_0", "working_1", "working_2", "working_3",
                                                            "working_4", "working_5", "working_6"};

struct SongScripts {
  std::array<Script, kSongs> pressed{}, now{}, landed{}, returned{};
};

constexpr SongScripts songScripts() {
  SongScripts s;
  for (int k = 0; k < kSongs; ++k) {
    s.pressed[k].add(playOnce(kBook, kSongWorking[k]));
    s.now[k].add(scale(kSongButtons[k], 0));
    s.now[k].add(call(dropIn(kFirstSongDrop + k)));
    s.landed[k].add(wait(kDropSeconds));
    s.landed[k].add(call(taskReward));
    s.landed[k].add(call(nextSong));
    // Let go away from its place: home in 0.2 s, and the same song's hint 0.2 s later.
    s.returned[k].add(hide(kSongPlaces[k]));
    s.returned[k].add(moveTo(kSongX, kSongY[k], kReturnSeconds));
    s.returned[k].add(wait(kReturnSeconds));
    s.returned[k].add(playLooping(kBook, kSongReady[k]));
  }
  return s;
}
inline constexpr SongScripts kSongScripts = songScripts();

constexpr Piece songPiece(int k) {
  return {.node = kSongButtons[k], .outline = kSongPlaces[k], .holdFrame = -1, .rest = {kSongX, kSongY[k]},
          .hint = kSongReady[k], .placed = "", .afterPlaced = kSongScripts.landed[k].view(),
          .pickedUp = kSongScripts.pressed[k].view(), .returned = kSongScripts.returned[k].view(),
          .placedNow = kSongScripts.now[k].view()};
}
inline constexpr Piece kSongPieces[kSongs] = {songPiece(0), songPiece(1), songPiece(2), songPiece(3),
                                                     songPiece(4), songPiece(5), songPiece(6)};
inline constexpr PieceSet kSongSet{.pieces = kSongPieces, .timeline = kBook, .target = "", .firstEnabled = song0Ready,
                                   .firstDragging = song0Held, .hideOutlineOnPlacing = false,
                                   .sparkleWhileHeld = true, .pickUpSound = kPress};

// After the seventh song: the book goes to the stage and the camera starts to bounce.
inline constexpr Cue kFinale[] = {
    wait(0.5f), playOnce(kRoot, "book_out"), wait(1.0f), playOnce(kRoot, "bookDumy_in"), wait(2.0f),
    pulse("camera"), call(enableCapture),
};

// --- The photo ----------------------------------------------------------------------------------------

inline constexpr const char* kShutter = "sounds/camera.mp3";
// A photo that could not be written: after this long the controls come back for another try.
inline constexpr float kPhotoRetrySeconds = 1.0f;
inline constexpr Cue kPhotoFailed[] = {wait(kPhotoRetrySeconds), call(photoFailedWayOut)};

}  // namespace music
