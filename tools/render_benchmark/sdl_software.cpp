// The same scene through SDL2's software renderer, for comparison.
#include "scene_plan.h"

#ifdef RENDER_BENCHMARK_HAVE_SDL
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#endif

namespace benchmark {

#ifdef RENDER_BENCHMARK_HAVE_SDL
namespace {

// The surface only borrows the image's pixels, while the texture gets its own copy, so the surface
// can be freed at once. Returns null when SDL cannot make the surface or the texture; the caller
// owns the texture.
SDL_Texture* upload(SDL_Renderer* renderer, const engine::Image& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

// Times only clearing, drawing and presenting; uploads and turning the pieces stay outside the
// clock. Also returns -1 when the target or its renderer cannot be made. `frames` must be above 0,
// since the total is divided by it.
double sdlSoftwareMilliseconds(const Plan& plan, int frames) {
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // bilinear, as ours
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    if (target) SDL_FreeSurface(target);
    return -1;
  }
  SDL_Texture* background = upload(renderer, plan.background);
  std::vector<SDL_Texture*> pictures;
  for (const auto& picture : plan.pictures) {
    pictures.push_back(upload(renderer, picture));
    SDL_SetTextureScaleMode(pictures.back(), SDL_ScaleModeLinear);
  }
  SDL_SetTextureScaleMode(background, SDL_ScaleModeLinear);
  // The plan is const, so the turns add up in a copy.
  std::vector<Piece> pieces = plan.pieces;
  double total = 0;
  for (int frame = 0; frame < frames; ++frame) {
    for (auto& piece : pieces)
      piece.rotation += plan.turnPerFrame;
    const auto start = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    for (const auto& piece : pieces) {
      SDL_Texture* texture = pictures[static_cast<std::size_t>(piece.picture)];
      const engine::Image& image = plan.pictures[static_cast<std::size_t>(piece.picture)];
      const float w = float(image.width) * piece.scale, h = float(image.height) * piece.scale;
      // SDL's y runs down from the top and the box starts at its corner: a 64-pixel picture at
      // scale 1 with y 600 has its centre at 40 and its top at 8.
      const SDL_FRect box{piece.x - w / 2, (640 - piece.y) - h / 2, w, h};
      // Blend mode and opacity belong to the texture, which many pieces share, so both are set
      // again before each draw.
      SDL_SetTextureBlendMode(texture, piece.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(texture, piece.opacity);
      if (piece.rotation == 0) SDL_RenderCopyF(renderer, texture, nullptr, &box);
      else SDL_RenderCopyExF(renderer, texture, nullptr, &box, piece.rotation, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);  // runs the queued drawing
    // Read after the present, because the copies above may only have been queued until then.
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (const char* out = std::getenv("RENDER_BENCHMARK_SDL_BMP")) SDL_SaveBMP(target, out);
  for (SDL_Texture* texture : pictures) SDL_DestroyTexture(texture);
  SDL_DestroyTexture(background);
  // Destroying the renderer also frees its textures, so they go before it; the surface it draws
  // into goes last.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return total / frames;
}
#else
double sdlSoftwareMilliseconds(const Plan&, int) { return -1; }
#endif

}  // namespace benchmark
