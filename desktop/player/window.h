#pragma once
// The player's window: shows the game's frame stretched over the whole window (exact fit, as
// the game's design area is stretched over a phone's screen), with the Java side's stand-in's
// banner strip over the top rows and its interstitial card over everything.
//
// The frame is drawn at the window's pixel size but never larger than the 960 × 640 design size
// on either axis, and SDL stretches it (linear filtering) to the window: the software renderer
// costs about 10–20 ms for 960 × 640, so a full-screen window stays at the game's 30 frames a
// second. The frame is kept between frames and only what changed in it is drawn again; a frame
// in which nothing changed is neither sent to SDL nor shown again.
//
// SDL's software renderer draws onto the window's own surface: our frames are made by the CPU,
// and it starts in a fraction of a millisecond where a GL renderer without a GPU (Mesa's
// software GL) takes 40–50 ms to start and copies each frame once more. SDL_RENDER_DRIVER
// chooses another. The stand-in ad labels are drawn when first shown.
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace player {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// A pointer position in window coordinates as drawable pixels (they differ on high-density screens).
engine::Point windowToPixels(float x, float y, PixelSize window, PixelSize drawable);
// The size the game's frame is drawn at for a drawable of `drawable` pixels.
PixelSize frameSizeFor(PixelSize drawable);
// The stand-in banner's height in device pixels: 50 design points at the window's vertical scale.
int bannerHeightFor(PixelSize drawable);
// The rows the banner strip covers in a drawable `drawableHeight` pixels tall: exactly the rows a
// scene squashed to `sceneScaleY` leaves free at the top, whatever size the window had when it
// was squashed; `reportedPixels` (clamped to the window) over a scene that is not squashed.
int bannerStripPixels(int drawableHeight, float sceneScaleY, int reportedPixels);

// What the Java side's stand-in shows over the game.
struct AdOverlay {
  int bannerPixels = 0;         // height of the banner strip over the top; 0: none
  bool card = false;            // the interstitial card covers the window
  int cardSecondsLeft = 0;
  // The grown-up check's panel, over everything at (checkX, checkY) with the rest dimmed; null: none.
  const engine::Image* checkPanel = nullptr;
  bool checkPanelChanged = true;  // else the panel shown last is shown again
  int checkX = 0, checkY = 0;
};

class GameWindow {
 public:
  // Opens the window (title "Tovarin", 960 × 640, resizable); null with `error` set when there is
  // no display or SDL's video cannot start. `sayDriver`: log SDL's video driver and renderer.
  static std::unique_ptr<GameWindow> open(std::string& error, bool sayDriver = false);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  PixelSize windowSize() const;
  PixelSize drawableSize() const;
  unsigned id() const;
  // The SDL window itself (tests resize it).
  SDL_Window* sdlWindow() const { return window_; }
  void toggleFullScreen();
  // Draws the game's current frame and the overlay and shows them; with `copy`, also reads
  // back what is shown, at the drawable size (emptied when the renderer cannot). Only what
  // changed in the frame is drawn again; false (nothing sent to the window) when neither the
  // frame, the overlay nor the size changed since the last call and no redraw was asked for.
  bool present(const AdOverlay& overlay, engine::Image* copy = nullptr);
  // The window lost what it showed (exposed, resized): the next present shows the frame again.
  void redrawNext() { stale_ = true; }
  // Prints "window first_frame_unix_ms=T" (wall clock) on standard output when the first frame
  // is shown (the benchmark's start-up time).
  void reportFirstFrame() { reportFirstFrame_ = true; }

 private:
  GameWindow() = default;
  SDL_Texture* textureOf(const engine::Image& image, SDL_Texture*& texture, PixelSize& size, bool streaming);
  void show(engine::Image* copy);
  void drawLabel(SDL_Texture* label, PixelSize labelSize, int centreX, int centreY, int maxWidth, int maxHeight);
  void drawCheck(const AdOverlay& overlay);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;
  PixelSize frameTextureSize_;
  engine::Image frame_;
  SDL_Texture* bannerLabel_ = nullptr;
  PixelSize bannerLabelSize_;
  SDL_Texture* cardLabel_ = nullptr;
  PixelSize cardLabelSize_;
  SDL_Texture* cardNote_ = nullptr;
  PixelSize cardNoteSize_;
  int cardNoteSeconds_ = -1;
  SDL_Texture* checkTexture_ = nullptr;
  PixelSize checkTextureSize_;
  // What the window shows besides the frame, to tell whether it must be shown again.
  struct Shown {
    int width = 0, height = 0, bannerPixels = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown lastShown_;
  bool stale_ = false;
  bool reportFirstFrame_ = false;
  bool shownOnce_ = false;
};

}  // namespace player
