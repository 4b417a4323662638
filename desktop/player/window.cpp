/*
 * Puts the game's picture and the ad overlays on screen through SDL. GameWindow::present has the
 * frame renderer bring frame_ up to date, uploads it as a texture, stretches it over the window,
 * lays the banner and the check panel on top and ends in show, which reads back a copy if asked
 * and presents. An interstitial card takes a shorter path that leaves the frame alone. Textures
 * are kept between calls and refilled by textureOf; lastShown_, stale_ and shownOnce_ decide
 * whether a call can skip drawing altogether. The free functions hold the size arithmetic and need
 * no window.
 */
#include "window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/renderer.h"
#include "runner/labels.h"

namespace player {

namespace {
// The starting window size is also the cap that frameSizeFor puts on the drawn frame.
constexpr int kStartWidth = 960;
constexpr int kStartHeight = 640;
constexpr float kDesignHeight = 640;
constexpr int kBannerPoints = 50;
const runner::Colour kBannerFill{245, 245, 240};
const runner::Colour kBannerInk{70, 70, 80};
const runner::Colour kCardFill{38, 50, 72};
const runner::Colour kCardInk{255, 255, 255};
}  // namespace

engine::Point windowToPixels(float x, float y, PixelSize window, PixelSize drawable) {
  // A window side of 0 gets scale 1 instead of a division by zero. With a 960 wide window on 1920
  // drawable pixels the scale is 2, so x = 100 becomes 200.
  const float sx = window.width > 0 ? float(drawable.width) / float(window.width) : 1;
  const float sy = window.height > 0 ? float(drawable.height) / float(window.height) : 1;
  return {x * sx, y * sy};
}

PixelSize frameSizeFor(PixelSize drawable) {
  // Each axis is clamped by itself, so the proportions can change: 1920 × 400 gives a 960 × 400
  // frame. A side of 0 becomes 1, so the frame has at least one pixel.
  return {std::clamp(drawable.width, 1, kStartWidth), std::clamp(drawable.height, 1, kStartHeight)};
}

int bannerHeightFor(PixelSize drawable) {
  // At 1280 rows this is 50 × 1280 / 640 = 100; a tiny window still gets one row.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(kBannerPoints * drawable.height) / kDesignHeight)));
}

int bannerStripPixels(int drawableHeight, float sceneScaleY, int reportedPixels) {
  // std::clamp needs its upper bound to be no lower than 0. With 1280 rows, a scene scale of 0.9
  // leaves a strip of 128; a scale of 1 or more, or of 0 or less, falls through to the reported
  // height.
  const int height = std::max(0, drawableHeight);
  // The game fits its scene under the banner once, when the scene is entered, as a share of the
  // height; a window resized since keeps that share, so the strip follows the share.
  if (sceneScaleY > 0 && sceneScaleY < 1)
    return std::clamp(static_cast<int>(std::lround(height * (1.0 - sceneScaleY))), 0, height);
  return std::clamp(reportedPixels, 0, height);
}

std::unique_ptr<GameWindow> GameWindow::open(std::string& error, bool sayDriver) {
  // Owned from the start, so each early return below destroys whatever was already created.
  std::unique_ptr<GameWindow> window(new GameWindow());
  // Software unless SDL_RENDER_DRIVER names another, onto the window's own framebuffer (SDL
  // would otherwise back that with a GL renderer too) unless SDL_FRAMEBUFFER_ACCELERATION asks.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  // Both hints must be set before the window and renderer are created, as SDL consults them then.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  window->window_ = SDL_CreateWindow("Tovarin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth, kStartHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->window_, 240, 160);
  window->renderer_ = SDL_CreateRenderer(window->window_, -1, 0);
  if (!window->renderer_) {
    // Copied before the return destroys the window, since further SDL calls may replace the
    // message.
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (sayDriver && SDL_GetRendererInfo(window->renderer_, &info) == 0)
    engine::logLine(std::string("window: on SDL's ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                    " video, drawing with its " + info.name + " renderer");
  return window;
}

GameWindow::~GameWindow() {
  // Textures belong to the renderer and the renderer draws to the window, so they go in that
  // order. After a failed open some or all of these are still null and are skipped.
  for (SDL_Texture* texture : {frameTexture_, bannerLabel_, cardLabel_, cardNote_, checkTexture_})
    if (texture) SDL_DestroyTexture(texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

PixelSize GameWindow::windowSize() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

PixelSize GameWindow::drawableSize() const {
  PixelSize size;
  // If the renderer cannot tell its size, window coordinates serve as pixels, which amounts to a
  // scale of 1.
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) size = windowSize();
  return size;
}

unsigned GameWindow::id() const { return SDL_GetWindowID(window_); }

void GameWindow::toggleFullScreen() {
  // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so this is true in either
  // full-screen mode.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::logLine(std::string("window: cannot change full screen: ") + SDL_GetError());
}

// Loads `image` into the caller's cached `texture` and records its size. A streaming texture is
// reused while the size stays the same; a static one is made anew on each call. An empty image
// leaves the old texture as it is, and null comes back when SDL cannot create one.
SDL_Texture* GameWindow::textureOf(const engine::Image& image, SDL_Texture*& texture, PixelSize& size, bool streaming) {
  if (image.empty()) return texture;
  if (texture && (size.width != image.width || size.height != image.height || !streaming)) {
    SDL_DestroyTexture(texture);
    // Cleared so that a failed creation below does not leave the caller's member pointing at a
    // destroyed texture.
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width,
                                image.height);
    if (!texture) return nullptr;
    size = {image.width, image.height};
    // Streaming pictures (frame, check panel) replace what is below them; static ones are labels
    // with transparent surroundings and must blend.
    SDL_SetTextureBlendMode(texture, streaming ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  // The pitch is in bytes: four per pixel, with no padding between rows.
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  return texture;
}

void GameWindow::drawLabel(SDL_Texture* label, PixelSize labelSize, int centreX, int centreY, int maxWidth,
                           int maxHeight) {
  if (!label || labelSize.width <= 0 || labelSize.height <= 0) return;
  // The smaller ratio keeps the letters' proportions and fits both limits: a 300 × 100 label in
  // 600 × 150 has ratios 2 and 1.5 and is drawn 450 × 150.
  const float scale = std::min(float(maxWidth) / float(labelSize.width), float(maxHeight) / float(labelSize.height));
  const int w = std::max(1, int(float(labelSize.width) * scale)), h = std::max(1, int(float(labelSize.height) * scale));
  const SDL_Rect where{centreX - w / 2, centreY - h / 2, w, h};
  SDL_RenderCopy(renderer_, label, nullptr, &where);
}

void GameWindow::show(engine::Image* copy) {
  if (copy) {
    const PixelSize size = drawableSize();
    copy->width = size.width;
    copy->height = size.height;
    copy->pixels.assign(std::size_t(std::max(0, size.width)) * std::max(0, size.height) * 4, 0);
    // The pixels must be read before SDL_RenderPresent, after which the back buffer's contents are
    // no longer defined.
    if (copy->empty() ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels.data(), size.width * 4) != 0)
      *copy = engine::Image{};
  }
  SDL_RenderPresent(renderer_);
  if (reportFirstFrame_ && !shownOnce_) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("window first_frame_unix_ms=%.1f\n", std::chrono::duration<double, std::milli>(now).count());
    std::fflush(stdout);
  }
  shownOnce_ = true;
}

bool GameWindow::present(const AdOverlay& overlay, engine::Image* copy) {
  const PixelSize out = drawableSize();
  if (overlay.card) {
    // The card hides the game entirely, as a phone's full-screen ad does; the game runs on below.
    SDL_SetRenderDrawColor(renderer_, kCardFill.red, kCardFill.green, kCardFill.blue, 255);
    SDL_RenderClear(renderer_);
    if (!cardLabel_)
      textureOf(runner::labelImage("Interstitial ad", 720, 110, kCardInk), cardLabel_, cardLabelSize_, false);
    drawLabel(cardLabel_, cardLabelSize_, out.width / 2, out.height * 4 / 10, out.width * 7 / 10, out.height / 6);
    // The countdown text is rendered again only when its number changes; the initial −1 makes the
    // first card draw it.
    if (overlay.cardSecondsLeft != cardNoteSeconds_) {
      cardNoteSeconds_ = overlay.cardSecondsLeft;
      const std::string note = "Closes in " + std::to_string(cardNoteSeconds_) + " s - click to close";
      textureOf(runner::labelImage(note, 900, 36, kCardInk), cardNote_, cardNoteSize_, false);
    }
    drawLabel(cardNote_, cardNoteSize_, out.width / 2, out.height * 6 / 10, out.width * 6 / 10, out.height / 16);
    show(copy);
    stale_ = true;  // the game's frame is shown again when the card closes
    return true;
  }
  const PixelSize frameSize = frameSizeFor(out);
  // The frame is kept between calls, so only what changed in it is drawn, and it is sent to SDL
  // only when a pixel changed; with nothing new over it either, the window keeps what it shows.
  bool changed = true;
  // `changed` starts true, so the window is presented unless redrawFrame clears it. A missing
  // texture is uploaded even for an unchanged frame, which covers an earlier failed creation.
  if (engine::frameRenderer().redrawFrame(frame_, {float(frameSize.width), float(frameSize.height)}, changed)) {
    if (changed || !frameTexture_) textureOf(frame_, frameTexture_, frameTextureSize_, true);
  }
  const Shown now{out.width, out.height, overlay.bannerPixels};
  // Every condition must hold to skip. A requested copy forces a full draw because show reads the
  // back buffer, and an open check panel is drawn on each call.
  if (!changed && !copy && !overlay.checkPanel && shownOnce_ && !stale_ && now == lastShown_) return false;
  lastShown_ = now;
  stale_ = false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // No target rectangle means the whole window, so a 960 × 640 frame on 1920 × 1080 is stretched
  // by 2 across and about 1.69 down.
  if (frameTexture_) SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  if (overlay.bannerPixels > 0) {
    // Over the top rows, where the game squashes itself away from when a banner is shown.
    const int height = std::min(overlay.bannerPixels, out.height);
    const SDL_Rect strip{0, 0, out.width, height};
    SDL_SetRenderDrawColor(renderer_, kBannerFill.red, kBannerFill.green, kBannerFill.blue, 255);
    SDL_RenderFillRect(renderer_, &strip);
    if (!bannerLabel_)
      textureOf(runner::labelImage("Banner ad", 320, 36, kBannerInk), bannerLabel_, bannerLabelSize_, false);
    drawLabel(bannerLabel_, bannerLabelSize_, out.width / 2, height / 2, out.width / 2, height * 7 / 10);
  }
  drawCheck(overlay);
  if (overlay.checkPanel) stale_ = true;  // the frame comes back undimmed when the check goes
  show(copy);
  return true;
}

void GameWindow::drawCheck(const AdOverlay& overlay) {
  if (!overlay.checkPanel || overlay.checkPanel->empty()) return;
  const PixelSize out = drawableSize();
  // Without blending the alpha of 210 would be ignored and the fill would hide the game instead of
  // dimming it. The mode is put back afterwards because the other fills are meant to be opaque.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, kCardFill.red, kCardFill.green, kCardFill.blue, 210);
  const SDL_Rect all{0, 0, out.width, out.height};
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // A panel of a different size is uploaded even if the caller says it has not changed, since the
  // kept texture would not match it.
  const bool upload = overlay.checkPanelChanged || !checkTexture_ ||
                      checkTextureSize_.width != overlay.checkPanel->width ||
                      checkTextureSize_.height != overlay.checkPanel->height;
  if (upload && !textureOf(*overlay.checkPanel, checkTexture_, checkTextureSize_, true)) return;
  // The panel keeps its own pixel size; unlike the frame it is not stretched with the window.
  const SDL_Rect where{overlay.checkX, overlay.checkY, checkTextureSize_.width, checkTextureSize_.height};
  SDL_RenderCopy(renderer_, checkTexture_, nullptr, &where);
}

}  // namespace player
