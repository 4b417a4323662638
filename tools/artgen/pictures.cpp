/*
 * Turns a named SVG into a canvas by running an outside rasteriser, and lays such a canvas into a
 * larger drawing with an outline and shadow. The rasterising half checks the name, lets the child
 * process write a temporary PNG, then reads that back and deletes it. The drawing half derives
 * both effects from the placed picture's alpha: the silhouette is grown, optionally blurred and
 * shifted, and tinted. The halves share no state; the canvas is all that passes between them.
 */
#include "tools/artgen/pictures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "tools/artgen/png_file.h"

extern char** environ;

namespace artgen {
namespace fs = std::filesystem;
namespace {

// Runs `argv` without a shell; its exit status, or -1 when it could not be started.
int runTool(const std::vector<std::string>& argv, std::string& error) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer. The other pointers borrow the strings in
  // `argv`, which therefore has to stay unchanged until the spawn call returns.
  args.push_back(nullptr);
  // The tool's own messages would break the quiet build: they go nowhere, the exit status tells.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself instead of setting errno, hence
  // strerror(started).
  if (started != 0) {
    error = "cannot run " + argv[0] + ": " + std::strerror(started);
    return -1;
  }
  int status = 0;
  // A signal can interrupt the wait while the child is still running, so EINTR just waits again.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) {
      error = "lost " + argv[0] + ": " + std::strerror(errno);
      return -1;
    }
  // A child ended by a signal also gives -1, but leaves `error` untouched; rasterise then words
  // the message itself.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The greatest alpha within `radius` of each pixel: the silhouette grown by the outline.
std::vector<float> grownAlpha(const Canvas& picture, double radius) {
  const int w = picture.width(), h = picture.height();
  const int reach = int(std::ceil(radius));
  std::vector<std::pair<int, int>> offsets;
  std::vector<float> weights;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // The outermost ring counts in part, so the grown edge stays smooth.
      const double weight = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
      // For radius 2 the offset (1, 1) weighs 1, (2, 0) weighs 0.5 and (2, 2) falls below zero and
      // is dropped, leaving a soft-edged disc.
      if (weight <= 0) continue;
      offsets.emplace_back(dx, dy);
      weights.push_back(float(weight));
    }
  std::vector<float> source(std::size_t(w) * h), grown(std::size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) source[std::size_t(y) * w + x] = float(picture.alphaAt(x, y));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      // Alpha times weight cannot exceed 1, so the search stops at the first full hit; inside a
      // solid picture that saves most of the disc.
      for (std::size_t i = 0; i < offsets.size() && best < 1; ++i) {
        const int sx = x + offsets[i].first, sy = y + offsets[i].second;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        best = std::max(best, source[std::size_t(sy) * w + sx] * weights[i]);
      }
      grown[std::size_t(y) * w + x] = best;
    }
  return grown;
}

// A box blur of `mask` (w × h), twice, so the shadow fades softly.
std::vector<float> blurred(std::vector<float> mask, int w, int h, int radius) {
  if (radius < 1) return mask;
  std::vector<float> line;
  for (int pass = 0; pass < 2; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      const int length = axis == 0 ? w : h, lines = axis == 0 ? h : w;
      // Holds the row or column as it was before this step. The running sum must subtract original
      // values, while at(i) is already overwriting the mask.
      line.assign(std::size_t(length), 0);
      for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& { return axis == 0 ? mask[std::size_t(l) * w + i] : mask[std::size_t(i) * w + l]; };
        for (int i = 0; i < length; ++i) line[std::size_t(i)] = at(i);
        double sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? line[std::size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
          at(i) = float(sum / (2 * radius + 1));
          const int out = i - radius, in = i + radius + 1;
          if (out >= 0) sum -= line[std::size_t(out)];
          if (in < length) sum += line[std::size_t(in)];
        }
      }
    }
  }
  return mask;
}

// A picture of `color` wherever `mask` covers, shifted down by `down` pixels.
Canvas maskPicture(const std::vector<float>& mask, int w, int h, const Color& color, int down) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each row reads from higher up: with `down` 3, row 10 takes mask row 7 and the top three
      // rows stay empty.
      const int from = y - down;
      if (from < 0 || from >= h) continue;
      const float a = mask[std::size_t(from) * w + x];
      if (a > 0) out.setPixel(x, y, withAlpha(color, color.alpha * a));
    }
  return out;
}

}  // namespace

bool isPictureName(const std::string& name) {
  // With neither '/' nor '.' allowed, a name joined to the folder stays directly inside it.
  if (name.empty() || name.size() > 64 || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::optional<Canvas> rasterise(const PictureSet& set, const std::string& name, int side, std::string& error) {
  if (!isPictureName(name)) {
    error = "\"" + name + "\" is not a picture name";
    return std::nullopt;
  }
  std::error_code code;
  const fs::path svg = fs::path(set.folder) / (name + ".svg");
  if (set.folder.empty() || !fs::is_regular_file(svg, code)) {
    error = set.folder.empty() ? "no picture set given (--pictures)" : "no picture \"" + name + "\" in " + set.folder;
    return std::nullopt;
  }
  // mkstemp fills in the six X's in place, so the string must be writable; afterwards it holds the
  // real path.
  std::string temporary = (fs::temp_directory_path(code) / "artgen-picture-XXXXXX").string();
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    error = std::string("cannot make a temporary file: ") + std::strerror(errno);
    return std::nullopt;
  }
  ::close(descriptor);
  const std::string size = std::to_string(side);
  const int status = runTool({set.rasteriser, "-w", size, "-h", size, "-f", "png", "-o", temporary, svg.string()}, error);
  std::optional<Picture> png = status == 0 ? readPng(temporary) : std::nullopt;
  // Removed before the outcome is looked at, so failed runs leave no file behind either.
  fs::remove(temporary, code);
  if (status != 0 || !png) {
    if (error.empty())
      error = set.rasteriser + (status == 0 ? " wrote no readable PNG" : " failed (status " + std::to_string(status) + ")") +
              " for " + svg.string();
    return std::nullopt;
  }
  Canvas canvas(png->width, png->height);
  for (int y = 0; y < png->height; ++y)
    for (int x = 0; x < png->width; ++x) {
      const uint8_t* p = &png->rgba[(std::size_t(y) * png->width + x) * 4];
      if (p[3]) canvas.setPixel(x, y, {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0});
    }
  return canvas;
}

void drawSetPicture(Canvas& canvas, const Canvas& picture, Box box, const Color& outline, double outlineWidth,
                    double shadowOffset) {
  // The extra half pixel leaves room for the partly weighted rim that grownAlpha adds beyond the
  // outline width.
  const double margin = outlineWidth + 0.5;
  const Box inner = box.inset(margin);
  const double scale = std::min(inner.width() / picture.width(), inner.height() / picture.height());
  // A box too small for its margins gives a negative scale; written this way round, the test also
  // catches NaN.
  if (!(scale > 0)) return;
  const double w = picture.width() * scale, h = picture.height() * scale;
  const Point centre = inner.centre();
  // Whole pixels, so the silhouette's edge lands where the box filter put it.
  const double left = std::round(centre.x - w / 2), top = std::round(centre.y - h / 2);
  // As large as the target canvas, so the masks made from it line up without offsets and have room
  // to spread past the picture.
  Canvas placed(canvas.width(), canvas.height());
  placed.drawPicture(picture, {left, top, left + std::round(w), top + std::round(h)});
  const int cw = canvas.width(), ch = canvas.height();
  const std::vector<float> grown = grownAlpha(placed, outlineWidth);
  if (shadowOffset > 0) {
    // The blur follows the offset: 5 pixels down gives a blur radius of 3.
    const Canvas shadow = maskPicture(blurred(grown, cw, ch, int(std::lround(shadowOffset * 0.6))), cw, ch,
                                      withAlpha(paletteColor("ink"), 0.28), int(std::lround(shadowOffset)));
    canvas.drawPicture(shadow, canvas.box());
  }
  // The outline is the whole grown silhouette in one colour, so the picture must be drawn after it
  // to cover the middle.
  if (outlineWidth > 0 && outline.alpha > 0) canvas.drawPicture(maskPicture(grown, cw, ch, outline, 0), canvas.box());
  canvas.drawPicture(placed, canvas.box());
}

}  // namespace artgen
