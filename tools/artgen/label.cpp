#include "tools/artgen/label.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/font.h"

namespace artgen {
namespace {

constexpr int kLineGap = 3;       // font rows between lines (room for descenders)
constexpr int kMostLines = 4;
constexpr double kOutline = 0.55;  // outline thickness in font cells

std::vector<std::u32string> splitWords(const std::u32string& paragraph) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t c : paragraph) {
    if (c == U' ') {
      if (!word.empty()) words.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Greedy wrapping of each paragraph at `limit` columns (a word longer than that gets a line alone).
std::vector<std::u32string> wrap(const std::vector<std::vector<std::u32string>>& paragraphs, int limit) {
  std::vector<std::u32string> lines;
  for (const auto& words : paragraphs) {
    std::u32string line;
    for (const auto& word : words) {
      const std::u32string candidate = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && textColumns(candidate) > limit) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

double cellFor(const std::vector<std::u32string>& lines, double width, double height) {
  int widest = 1;
  for (const auto& line : lines) widest = std::max(widest, textColumns(line));
  const int rows = int(lines.size()) * kCapRows + (int(lines.size()) - 1) * kLineGap;
  // The outline sticks out half a cell on each side; keep it inside the box too.
  return std::min(width / (widest + 2 * kOutline), height / (rows + 2 * kOutline));
}

// The ink cells of one laid-out line, as a grid of font columns.
struct LineInk {
  double left = 0, top = 0;  // pixels
  int columns = 0;
  std::vector<uint8_t> ink;  // columns * kGlyphRows
  bool at(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns && row < kGlyphRows && ink[std::size_t(row) * columns + column];
  }
};

LineInk inkOf(const std::u32string& line, double left, double top) {
  LineInk result{left, top, textColumns(line), {}};
  result.ink.assign(std::size_t(result.columns) * kGlyphRows, 0);
  int column = 0;
  for (char32_t c : line) {
    const Glyph& glyph = glyphFor(c);
    for (int row = 0; row < kGlyphRows; ++row)
      for (int x = 0; x < glyph.columns; ++x)
        if (glyph.ink(x, row)) result.ink[std::size_t(row) * result.columns + column + x] = 1;
    column += glyph.columns + kLetterGap;
  }
  return result;
}

// Signed distance to the union of ink cells, looking at cells within `reach` of the point.
Region inkRegion(std::vector<LineInk> lines, double cell, double reach) {
  Box bounds{1e30, 1e30, -1e30, -1e30};
  for (const LineInk& line : lines) {
    bounds.left = std::min(bounds.left, line.left);
    bounds.top = std::min(bounds.top, line.top);
    bounds.right = std::max(bounds.right, line.left + line.columns * cell);
    bounds.bottom = std::max(bounds.bottom, line.top + kGlyphRows * cell);
  }
  const int span = int(std::ceil(reach / cell)) + 1;
  return Region(
      [lines = std::move(lines), cell, span, reach](Point p) {
        double nearest = reach + cell;  // "far": beyond anything the caller grows by
        for (const LineInk& line : lines) {
          const double localX = (p.x - line.left) / cell, localY = (p.y - line.top) / cell;
          if (localY < -span || localY > kGlyphRows + span) continue;
          const int column = int(std::floor(localX)), row = int(std::floor(localY));
          if (line.at(column, row)) {
            // Inside a cell: the distance to its own edge is a safe bound.
            const double fx = localX - column, fy = localY - row;
            return -std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy)) * cell;
          }
          for (int r = row - span; r <= row + span; ++r)
            for (int c = column - span; c <= column + span; ++c) {
              if (!line.at(c, r)) continue;
              const double dx = std::max({c - localX, 0.0, localX - (c + 1)});
              const double dy = std::max({r - localY, 0.0, localY - (r + 1)});
              nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy) * cell);
            }
        }
        return nearest;
      },
      bounds);
}

}  // namespace

LabelLayout fitLabel(std::string_view text, double width, double height) {
  std::vector<std::vector<std::u32string>> paragraphs;
  std::u32string all = decodeUtf8(text);
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    paragraphs.push_back(splitWords(all.substr(start, end - start)));
    start = end + 1;
  }
  int words = 0, total = 0;
  for (const auto& paragraph : paragraphs) {
    words += int(paragraph.size());
    // A joined word brings a space and a letter gap on each side of it.
    for (const auto& word : paragraph) total += textColumns(word) + kSpaceColumns + 2 * kLetterGap;
  }
  LabelLayout best;
  if (words == 0) return best;
  // Try one to four lines (as evenly filled as greedy wrapping allows) and keep the biggest letters.
  for (int count = 1; count <= std::min(kMostLines, words); ++count) {
    const auto lines = wrap(paragraphs, std::max(1, total / count));
    const double cell = cellFor(lines, width, height);
    if (cell > best.cell * 1.05 || best.lines.empty()) best = {lines, cell};
  }
  return best;
}

double drawLabel(Canvas& canvas, std::string_view text, Box box, const Color& ink, double scale, Box limit) {
  LabelLayout layout = fitLabel(text, box.width(), box.height());
  if (layout.lines.empty() || layout.cell <= 0) return 0;
  double cell = layout.cell * std::max(scale, 0.05);
  cell = std::min(cell, cellFor(layout.lines, limit.width(), limit.height()));
  const int lineCount = int(layout.lines.size());
  const double blockHeight = (lineCount * kCapRows + (lineCount - 1) * kLineGap) * cell;
  std::vector<LineInk> lines;
  const Point centre = box.centre();
  for (int i = 0; i < lineCount; ++i) {
    const double lineWidth = textColumns(layout.lines[i]) * cell;
    const double top = centre.y - blockHeight / 2 + i * (kCapRows + kLineGap) * cell;
    lines.push_back(inkOf(layout.lines[i], centre.x - lineWidth / 2, top));
  }
  const double outline = std::max(1.0, cell * kOutline);
  const Region letters = inkRegion(std::move(lines), cell, outline);
  const Color edge = luminance(ink) > 0.55 ? withAlpha(paletteColor("ink"), 0.9 * ink.alpha)
                                           : withAlpha(paletteColor("white"), 0.95 * ink.alpha);
  // A faint drop under the outline lifts the word off busy backgrounds.
  canvas.paint(translate(grow(letters, outline), {0, cell * 0.35}), withAlpha(paletteColor("ink"), 0.25 * ink.alpha));
  canvas.paint(grow(letters, outline), edge);
  canvas.paint(letters, ink);
  return cell;
}

}  // namespace artgen
