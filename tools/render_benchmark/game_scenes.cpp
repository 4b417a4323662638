// The game's own scenes through both renderers: every level played headless (as --autoplay
// all), and every 15th frame outside a fade drawn whole by ours and by SDL2's software renderer
// from the same quads (bilinear, alpha, additive, tint and opacity), each timed on its own.
#include "game_scenes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "harness/autoplay.h"
#include "harness/game_driver.h"

#ifdef RENDER_BENCHMARK_HAVE_SDL
#define SDL_MAIN_HANDLED
#include <SDL.h>
#endif

namespace benchmark {
namespace {

using Clock = std::chrono::steady_clock;
// The steady clock never steps back, so a difference is a true duration; it comes out in
// fractional milliseconds.
double since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both times are sums of each measured frame's best pass, in milliseconds, and become averages
// only when the table divides them by frames.
struct SceneFigures {
  int frames = 0;
  double ours = 0, sdl = 0;
};

#ifdef RENDER_BENCHMARK_HAVE_SDL
// SDL2's software renderer on a frame-sized surface, with the textures of the scene at hand.
class SdlFrame {
 public:
  // If the surface or the renderer cannot be made, renderer_ stays null, so callers must check
  // ready() before they prepare or draw.
  SdlFrame(int width, int height) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  // The order matters: destroying a renderer also frees its textures, so they go first, and the
  // surface goes last because the renderer draws into it.
  ~SdlFrame() {
    forgetTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ready() const { return renderer_ != nullptr; }
  void forgetTextures() {
    for (auto& [texture, uploaded] : textures_) SDL_DestroyTexture(uploaded.second);
    textures_.clear();
  }
  // Uploads what the quads need before the timing starts.
  void prepare(const std::vector<engine::DrawQuad>& quads) {
    // A texture is uploaded once and then found by its address until forgetTextures(). A failed
    // upload is stored as null, so it is not tried again and draw() skips it.
    for (const engine::DrawQuad& quad : quads)
      if (quad.texture && !textures_.count(quad.texture.get())) {
        // SDL blends straight alpha: the same pixels where opaque, the same work elsewhere.
        const engine::Image image = quad.texture->premultipliedImage();
        // This surface only borrows the image's pixels, in tightly packed rows of four bytes a
        // pixel, so image must outlive it. The SDL texture made from it holds its own copy.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                                  image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* uploaded = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (uploaded) SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
        textures_[quad.texture.get()] = {quad.texture, uploaded};
      }
  }
  // Draws in list order over opaque black. The quads must already be sorted and passed to
  // prepare(), since a textured quad without an upload is left out.
  void draw(const std::vector<engine::DrawQuad>& quads, const engine::Transform& designToPixels) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const engine::DrawQuad& quad : quads) {
      // Written as !(x > 0), the test also drops a size that is NaN.
      if (quad.opacity == 0 || !(quad.size.width > 0) || !(quad.size.height > 0)) continue;
      // Stretches the unit square over the quad: (0, 0) lands on its offset and (1, 1) on offset
      // plus size. f then carries that square through the world to pixels.
      const engine::Transform unit{quad.size.width, 0, 0, quad.size.height, quad.offset.x, quad.offset.y};
      const engine::Transform f = designToPixels * quad.toWorld * unit;
      // Texture x across is (a, b) in pixels, texture y down is (-c, -d).
      const float w = std::hypot(f.a, f.b), h = std::hypot(f.c, f.d);
      // SDL takes an upright box and turns it about its centre, so the box gets the transformed
      // side lengths around the transformed centre.
      const engine::Point centre = f.apply(engine::Point{0.5f, 0.5f});
      const SDL_FRect box{centre.x - w / 2, centre.y - h / 2, w, h};
      const double angle = std::atan2(f.b, f.a) * 180 / M_PI;
      // The sign of across times down tells a flip from a turn. Upright, a = 100 and d = -50 give
      // 5000, not mirrored. Flipped left to right, a = -100 gives -5000 and an angle of 180, and a
      // vertical flip turned by 180 degrees is that same horizontal flip.
      const bool mirrored = f.a * -f.d - f.b * -f.c < 0;
      const SDL_BlendMode blend = quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
      if (!quad.texture) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, quad.tint.r, quad.tint.g, quad.tint.b, quad.opacity);
        SDL_RenderFillRectF(renderer_, &box);
        continue;
      }
      SDL_Texture* texture = textures_[quad.texture.get()].second;
      if (!texture) continue;
      // The size is rounded, not cut off, so a width of 63.999 still takes 64 pixels.
      const SDL_Rect source{static_cast<int>(quad.source.minX()), static_cast<int>(quad.source.minY()),
                            static_cast<int>(std::lround(quad.source.size.width)),
                            static_cast<int>(std::lround(quad.source.size.height))};
      // Blend, tint and opacity are state kept on the texture, so they are set for each quad;
      // otherwise a quad sharing the texture would inherit the previous one's.
      SDL_SetTextureBlendMode(texture, blend);
      SDL_SetTextureColorMod(texture, quad.tint.r, quad.tint.g, quad.tint.b);
      SDL_SetTextureAlphaMod(texture, quad.opacity);
      if (angle == 0 && !mirrored) SDL_RenderCopyF(renderer_, texture, &source, &box);
      else SDL_RenderCopyExF(renderer_, texture, &source, &box, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    // SDL may hold queued drawing back until now, so presenting belongs inside the timed call.
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<const engine::Texture*, std::pair<engine::Ref<engine::Texture>, SDL_Texture*>> textures_;
};
#endif

// Scenes whose layers have the same class share one row of figures; without a scene or layer the
// name is empty.
std::string sceneName() {
  const engine::Scene* scene = engine::SceneController::instance().runningScene();
  const engine::Layer* layer = scene ? scene->layer() : nullptr;
  return layer ? engine::className(*layer) : "";
}

}  // namespace

// Measures from a hook that runs after frames while autoplay plays the levels, then prints the
// table. It returns 0 on each path, even without SDL or when autoplay stops early.
int compareOnGameScenes(int threads) {
#ifndef RENDER_BENCHMARK_HAVE_SDL
  (void)threads;
  std::printf("SDL2 software renderer: not in this build\n");
  return 0;
#else
  host::HostOptions options;
  harness::GameDriver driver(options, false);
  engine::SoftwareRenderer ours;
  ours.setThreadLimit(threads);
  engine::SceneController& controller = engine::SceneController::instance();
  // The hook scales to the window's pixel size, so a window larger than this would be cut off on
  // the SDL side.
  SdlFrame sdl(960, 640);
  if (!sdl.ready()) {
    std::printf("SDL2 software renderer: none could be made\n");
    return 0;
  }
  std::map<std::string, SceneFigures> figures;
  // The map sorts by name; this keeps the scenes in the order they first appeared, for printing.
  std::vector<std::string> order;
  std::string lastScene;
  engine::Image frame;
  engine::DrawList list;
  constexpr int repeats = 3;  // each renderer's best of three
  // The hook captures the locals by reference, so they must live as long as the driver runs
  // frames.
  driver.host().setAfterFrame([&] {
    if (controller.frameCount() % 15 != 0 || controller.fading() || !controller.runningScene()) return;
    const std::string name = sceneName();
    if (name != lastScene) {
      sdl.forgetTextures();
      lastScene = name;
    }
    const engine::Size pixels = controller.windowSizeInPixels(), design = controller.designSize();
    list.clear();
    // Gathering, sorting, decoding and uploading all come before the clock starts, so SDL's time
    // covers drawing alone.
    engine::SoftwareRenderer::collect(*controller.runningScene(), list);
    auto& quads = list.quads();
    // Stable, because quads of equal order must keep the sequence they were collected in, which
    // decides what covers what.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const engine::DrawQuad& a, const engine::DrawQuad& b) { return a.globalZOrder < b.globalZOrder; });
    for (const engine::DrawQuad& quad : quads)
      if (quad.texture) quad.texture->texels();  // decoded before the timing
    sdl.prepare(quads);
    // Design y points up and pixel y down, hence the negative scale and the shift by the height.
    // With a 480 by 320 design on 960 by 640 pixels, (0, 0) goes to (0, 640) and (480, 320) to
    // (960, 0).
    const engine::Transform designToPixels{pixels.width / design.width, 0, 0, -pixels.height / design.height, 0,
                                           pixels.height};
    double bestOurs = 1e9, bestSdl = 1e9;
    // The renderers take turns, so a slow spell on the machine tends to hit both, and the minimum
    // discards disturbed passes.
    for (int i = 0; i < repeats; ++i) {
      auto start = Clock::now();
      ours.drawFrame(frame, pixels);
      bestOurs = std::min(bestOurs, since(start));
      start = Clock::now();
      sdl.draw(quads, designToPixels);
      bestSdl = std::min(bestSdl, since(start));
    }
    // This check must precede figures[name], which inserts the entry.
    if (!figures.count(name)) order.push_back(name);
    SceneFigures& scene = figures[name];
    ++scene.frames;
    scene.ours += bestOurs;
    scene.sdl += bestSdl;
  });
  driver.host().launch();
  std::vector<unsigned> levels;
  std::string error;
  harness::parseLevelList("all", levels, error);
  const harness::AutoplayResult result = harness::autoplay(driver, levels);
  if (!result.succeeded) std::printf("(autoplay stopped early: %s)\n", result.failure.c_str());
  sdl.forgetTextures();
  std::printf("%-26s %6s %9s %9s %6s\n", "scene", "frames", "ours_ms", "sdl2_ms", "ratio");
  SceneFigures all;
  for (const std::string& name : order) {
    // A name enters order only with a counted frame, so frames is at least 1 here. A ratio above 1
    // means ours is faster: 2 ms against 5 ms prints 2.50.
    const SceneFigures& s = figures[name];
    std::printf("%-26s %6d %9.3f %9.3f %6.2f\n", name.c_str(), s.frames, s.ours / s.frames, s.sdl / s.frames,
                s.sdl / s.ours);
    all.frames += s.frames;
    all.ours += s.ours;
    all.sdl += s.sdl;
  }
  // The overall ratio divides the summed times, so scenes with more or slower frames weigh more
  // than in a mean of the rows.
  std::printf("game-scenes frames=%d ours_ms=%.3f sdl2_ms=%.3f renderer-ratio %.2f\n", all.frames,
              all.ours / std::max(1, all.frames), all.sdl / std::max(1, all.frames), all.sdl / all.ours);
  return 0;
#endif
}

}  // namespace benchmark
