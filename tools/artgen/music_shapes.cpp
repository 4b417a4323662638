// The music show's shapes: instruments, stage dressing, sunglasses and the song book. Each is a
// few parts drawn in unit space (x right, y down, about [-1, 1]) and fitted into the picture as
// one figure, every part with the usual outline and soft shadow.
#include "tools/artgen/music_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/artgen/shape_kit.h"

namespace artgen {
namespace {

// Corners are left, top, right, bottom with y growing down, so t must be the smaller of t and b.
Region rect(double l, double t, double r, double b, double radius = 0) { return roundedBox({l, t, r, b}, radius); }

struct Part {
  Region region;
  Color fill;
  bool outlined = true;
};

// Collects parts in unit space and paints them later as one picture. add() only queues a part,
// while backdrop() draws at once and shrinks the box that draw() fits into, so it has to be called
// before draw(). The canvas is held by reference and must outlive the figure.
class Figure {
 public:
  Figure(Canvas& canvas, const Entry& entry, const Color& defaultFill, const Color& defaultSecond)
      : canvas_(canvas), look_(lookFor(entry, defaultFill, defaultSecond, true, false)), box_(contentBox(canvas, look_)) {}
  // A button's round or rounded disc behind the figure, which then fits inside it.
  void backdrop(const std::string& kind) {
    // The shorter side sizes the disc, and a kind other than "rounded" gives a circle. In a 200 by
    // 200 box the rounded inset is 28 and the circle's is 40; the 120 pixel square left has a half
    // diagonal of about 85, within the circle's radius of 100.
    const double side = std::min(box_.width(), box_.height());
    const Region disc = kind == "rounded" ? roundedBox(box_, side * 0.26) : circle(box_.centre(), side / 2);
    Look discLook = look_;
    discLook.fill = paletteColor("snow");
    discLook.outline = paletteColor("sky");
    discLook.gloss = true;
    drawBody(canvas_, disc, discLook);
    const double inset = side * (kind == "rounded" ? 0.14 : 0.2);
    box_ = box_.inset(inset);
    // Switched off after discLook was copied, so the disc keeps the entry's shadow setting and the
    // figure on top of it loses it.
    look_.shadow = false;
  }
  const Color& main() const { return look_.fill; }
  const Color& second() const { return look_.second; }
  void add(const Region& region, const Color& fill, bool outlined = true) { parts_.push_back({region, fill, outlined}); }

  // Measures all the parts together, then moves and scales them by the same amounts, so their
  // places relative to each other hold. A painter may therefore go beyond [-1, 1], as the violin
  // and the guitar do.
  void draw() {
    if (parts_.empty()) return;
    // Starts from a real part and not from an empty box at the origin, which would stretch the
    // bounds of a figure lying to one side.
    Box bounds = parts_[0].region.bounds();
    for (const Part& part : parts_) {
      const Box& b = part.region.bounds();
      bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                std::max(bounds.bottom, b.bottom)};
    }
    const Box content = box_;
    // One scale for both axes keeps the proportions. The piano is 2 wide and 1.4 high, so a 200 by
    // 200 box gives min(100, 142.9) = 100 pixels a unit. The 1e-6 floor avoids dividing by zero
    // for a flat figure.
    const double scale = std::min(content.width() / std::max(bounds.width(), 1e-6),
                                  content.height() / std::max(bounds.height(), 1e-6));
    auto placed = [&](const Region& r) {
      return place(translate(r, {-bounds.centre().x, -bounds.centre().y}), content.centre(), scale);
    };
    std::vector<Region> all;
    for (const Part& part : parts_) all.push_back(placed(part.region));
    // One shadow for the joined outline goes down before any part. Separate shadows would fall on
    // the parts already painted.
    drawShadow(canvas_, unite(all), look_);
    Look partLook = look_;
    partLook.shadow = false;
    // all[i] is the placed region of parts_[i], so both lists must keep the same order. Later
    // parts cover earlier ones.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      partLook.fill = parts_[i].fill;
      // The edge colour comes from the part's own fill, so partLook.fill has to be set first. A
      // flat part gets its fill at alpha 0 as outline.
      partLook.outline = parts_[i].outlined ? withAlpha(darker(parts_[i].fill, 0.45), 0.9) : withAlpha(partLook.fill, 0);
      // Fine details (keys, stripes, strings) have no outline to eat them.
      partLook.outlineWidth = parts_[i].outlined ? look_.outlineWidth : 0;
      drawBody(canvas_, all[i], partLook);
    }
  }

 private:
  Canvas& canvas_;
  Look look_;
  Box box_;
  std::vector<Part> parts_;
};

void piano(Figure& f) {
  f.add(rect(-1, -0.55, 1, 0.35, 0.08), f.main());  // the case
  f.add(rect(-0.9, -0.45, 0.9, -0.2, 0.04), darker(f.main(), 0.3));  // the music stand
  f.add(rect(-0.92, 0.05, 0.92, 0.3), paletteColor("white"));
  // Every third place is skipped (i = 2, 5, 8), which leaves six black keys in pairs, starting at
  // x -0.8 and -0.6, then -0.2 and 0, then 0.4 and 0.6.
  for (int i = 0; i < 9; ++i) {
    const double x = -0.8 + i * 0.2;
    if (i % 3 != 2) f.add(rect(x, 0.05, x + 0.09, 0.2), paletteColor("ink"), false);
  }
  f.add(rect(-0.9, 0.35, -0.78, 0.85, 0.04), f.main());
  f.add(rect(0.78, 0.35, 0.9, 0.85, 0.04), f.main());
}

void pianoCase(Figure& f) {
  // An upright piano waiting for its keys: the key bed is an empty grey slot.
  f.add(rect(-1, -0.6, 1, 0.5, 0.1), f.main());
  f.add(rect(-0.85, -0.45, 0.85, -0.15, 0.05), darker(f.main(), 0.35));
  f.add(rect(-0.92, 0.02, 0.92, 0.3, 0.03), lighter(paletteColor("grey"), 0.3));
  f.add(circle({-0.6, 0.4}, 0.05), paletteColor("sun"), false);
  f.add(circle({0.6, 0.4}, 0.05), paletteColor("sun"), false);
}

void keys(Figure& f) {
  f.add(rect(-1, -0.3, 1, 0.3, 0.05), paletteColor("white"));
  // Black keys repeat over seven white ones with gaps at 2 and 6. For i from 0 to 9 the places 2,
  // 6 and 9 stay empty, giving groups of two, three and two.
  for (int i = 0; i < 10; ++i) {
    const double x = -0.93 + i * 0.2;
    if (i % 7 != 2 && i % 7 != 6) f.add(rect(x, -0.3, x + 0.1, 0.05), paletteColor("ink"), false);
  }
}

void violin(Figure& f) {
  const Color wood = f.main();
  // The two ellipses overlap between y 0.05 and 0.2 and are joined into one region, so no outline
  // crosses the waist.
  f.add(unite({ellipse({-0.55, 0.05, 0.55, 0.95}), ellipse({-0.42, -0.5, 0.42, 0.2})}), wood);
  f.add(rect(-0.08, -1.3, 0.08, 0.1, 0.04), paletteColor("ink"));  // the neck
  f.add(circle({0, -1.35}, 0.11), darker(wood, 0.3));
  f.add(rect(-0.12, 0.55, 0.12, 0.7, 0.03), paletteColor("ink"));
  f.add(ellipse({-0.25, 0.15, -0.15, 0.4}), darker(wood, 0.5), false);
  f.add(ellipse({0.15, 0.15, 0.25, 0.4}), darker(wood, 0.5), false);
}

void guitar(Figure& f) {
  f.add(unite(circle({0, 0.45}, 0.55), circle({0, -0.15}, 0.4)), f.main());
  // The hole's top edge is at y 0.04 and the neck ends at 0.05, so the two just meet. Moving
  // either one means checking the other.
  f.add(circle({0, 0.2}, 0.16), paletteColor("ink"));
  f.add(rect(-0.09, -1.4, 0.09, 0.05, 0.03), darker(f.main(), 0.4));
  f.add(rect(-0.16, -1.6, 0.16, -1.35, 0.06), darker(f.main(), 0.5));
}

void drum(Figure& f) {
  f.add(rect(-1, -0.5, 1, 0.6, 0.12), f.main());
  // Each stripe is 0.07 wide and leans 0.2 to the right on its way down.
  for (int i = 0; i < 5; ++i) {
    const double x = -0.8 + i * 0.4;
    f.add(polygon({{x, -0.45}, {x + 0.2, 0.55}, {x + 0.27, 0.55}, {x + 0.07, -0.45}}), f.second(), false);
  }
  // Added after the stripes so that it hides their upper ends, which start at y -0.45 behind its
  // lower rim.
  f.add(ellipse({-1, -0.75, 1, -0.3}), lighter(f.second(), 0.6));
}

// Painted from back to front. The tom reaches down to y -0.12 and the bass drum up to -0.2, so the
// tom must come later to stand in front.
void drumKit(Figure& f) {
  const Color skin = lighter(f.second(), 0.7);
  f.add(rect(-0.05, -0.5, 0.05, 0.55), paletteColor("grey"));  // cymbal stand
  f.add(ellipse({-0.6, -0.75, 0.5, -0.55}), paletteColor("sun"));
  f.add(circle({0.35, 0.35}, 0.55), f.main());  // bass drum
  f.add(circle({0.35, 0.35}, 0.38), skin);
  f.add(rect(-0.95, -0.05, -0.25, 0.35, 0.08), f.main());  // snare
  f.add(ellipse({-0.95, -0.17, -0.25, 0.07}), skin);
  f.add(rect(-0.1, -0.45, 0.45, -0.12, 0.07), f.main());  // tom
  f.add(ellipse({-0.1, -0.55, 0.45, -0.35}), skin);
  f.add(circle({0.35, 0.35}, 0.12), f.second());
}

void cymbal(Figure& f) {
  f.add(ellipse({-1, -0.2, 1, 0.2}), f.main());
  f.add(ellipse({-0.15, -0.35, 0.15, -0.05}), darker(f.main(), 0.3));
}

// The upper cone ends at y -0.22 and the lower one starts at -0.15, so a gap of 0.07 stays between
// them.
void loudspeaker(Figure& f) {
  f.add(rect(-0.7, -1, 0.7, 1, 0.12), f.main());
  f.add(circle({0, -0.5}, 0.28), f.second());
  f.add(circle({0, -0.5}, 0.1), darker(f.second(), 0.5));
  f.add(circle({0, 0.35}, 0.5), f.second());
  f.add(circle({0, 0.35}, 0.2), darker(f.second(), 0.5));
}

void sunglasses(Figure& f) {
  // The bar runs behind both lenses. They are added later and cover it, except for the bridge
  // between x -0.1 and 0.1.
  f.add(capsule({-0.6, -0.3}, {0.6, -0.3}, 0.06), paletteColor("ink"));
  f.add(capsule({-1.05, -0.35}, {-0.85, -0.3}, 0.05), paletteColor("ink"));
  f.add(capsule({1.05, -0.35}, {0.85, -0.3}, 0.05), paletteColor("ink"));
  f.add(rect(-0.95, -0.4, -0.1, 0.3, 0.28), f.main());
  f.add(rect(0.1, -0.4, 0.95, 0.3, 0.28), f.main());
  f.add(ellipse({-0.8, -0.3, -0.5, -0.1}), withAlpha(paletteColor("white"), 0.6), false);
  f.add(ellipse({0.25, -0.3, 0.55, -0.1}), withAlpha(paletteColor("white"), 0.6), false);
}

void note(Figure& f) {
  f.add(rect(-1, -0.8, 1, 0.8, 0.35), f.second());
  f.add(ellipse({-0.45, 0.05, 0.05, 0.45}), f.main());
  // Stem and flag have no outline, so they run into the head and each other without a line between
  // them.
  f.add(rect(-0.04, -0.55, 0.06, 0.28), f.main(), false);
  f.add(polygon({{0.06, -0.55}, {0.5, -0.35}, {0.5, -0.18}, {0.06, -0.36}}), f.main(), false);
}

void songLine(Figure& f) {
  f.add(rect(-1, -0.35, 1, 0.35, 0.15), f.second());
  for (int i = 0; i < 5; ++i) {
    // Odd notes sit 0.1 higher than even ones. The stem is measured from the same x and y, so it
    // follows its note head.
    const double x = -0.75 + i * 0.35, y = (i % 2 ? -0.02 : 0.08);
    f.add(circle({x, y}, 0.12), f.main());
    f.add(rect(x + 0.08, y - 0.3, x + 0.11, y), f.main(), false);
  }
}

void book(Figure& f) {
  f.add(rect(-1.05, -0.95, 1.05, 0.95, 0.06), f.main());  // the cover
  // The pages stop 0.02 short of the middle on each side, and the strip of cover left between them
  // reads as the spine.
  f.add(rect(-0.98, -0.9, -0.02, 0.88, 0.04), f.second());
  f.add(rect(0.02, -0.9, 0.98, 0.88, 0.04), f.second());
  for (int i = 0; i < 6; ++i) {
    const double y = -0.65 + i * 0.27;
    f.add(rect(-0.85, y, -0.15, y + 0.02), withAlpha(paletteColor("ink"), 0.35), false);
    f.add(rect(0.15, y, 0.85, y + 0.02), withAlpha(paletteColor("ink"), 0.35), false);
  }
}

void garland(Figure& f) {
  // A string sagging a little in the middle, with coloured flags hanging from it.
  auto sag = [](double x) { return 0.15 - 0.12 * x * x; };
  // Eleven short straight pieces stand in for the curve. Each begins where the last one ended, so
  // the string has no gaps.
  for (int i = 0; i < 11; ++i) {
    const double x0 = -1.1 + i * 0.2, x1 = x0 + 0.2;
    f.add(capsule({x0, sag(x0)}, {x1, sag(x1)}, 0.02), paletteColor("ink"), false);
  }
  const char* colours[] = {"red", "sun", "sky", "grass", "pink", "orange", "lilac"};
  // The count must match the colour list. Flags are 0.24 wide and 0.3 apart, which leaves 0.06
  // between neighbours, and each top follows the string.
  for (int i = 0; i < 7; ++i) {
    const double x = -0.9 + i * 0.3, top = sag(x);
    f.add(polygon({{x - 0.12, top}, {x + 0.12, top}, {x, top + 0.3}}), paletteColor(colours[i]));
  }
}

void balloons(Figure& f) {
  const Point tops[] = {{-0.45, -0.55}, {0.4, -0.6}, {0, -0.1}};
  const Color colours[] = {f.main(), f.second(), paletteColor("sun")};
  for (int i = 0; i < 3; ++i) {
    // The string starts at the balloon's own middle and is added first, so the balloon hides its
    // upper end. All three meet at (0, 1.3).
    f.add(capsule(tops[i], {0, 1.3}, 0.015), paletteColor("ink"), false);
    f.add(ellipse({tops[i].x - 0.35, tops[i].y - 0.45, tops[i].x + 0.35, tops[i].y + 0.42}), colours[i]);
  }
}

void beam(Figure& f) {
  // Flat and partly see-through, so what is already on the canvas shows through the light.
  f.add(polygon({{-0.15, -1}, {0.15, -1}, {0.6, 1}, {-0.6, 1}}), withAlpha(f.main(), 0.45), false);
}

void curtains(Figure& f) {
  const Color red = f.main();
  f.add(polygon({{-1.5, -1}, {-1.05, -1}, {-1.2, 1}, {-1.5, 1}}), red);
  f.add(polygon({{1.5, -1}, {1.05, -1}, {1.2, 1}, {1.5, 1}}), red);
  f.add(rect(-1.5, -1, 1.5, -0.8, 0.05), darker(red, 0.2));
  // Circles of radius 0.15 set 0.3 apart just touch and fill the rail from -1.5 to 1.5. Their
  // upper halves merge with the rail in the same colour, and the lower halves make the scallops.
  for (int i = 0; i < 10; ++i) f.add(circle({-1.35 + i * 0.3, -0.8}, 0.15), darker(red, 0.2), false);
}

void hammer(Figure& f) {
  f.add(rect(-0.1, -0.35, 0.1, 1.0, 0.06), f.second());
  // Added after the handle, whose top end at y -0.35 it covers.
  f.add(rect(-0.7, -0.8, 0.7, -0.3, 0.12), f.main());
}

void legs(Figure& f) {
  for (double x : {-0.8, 0.8}) {
    f.add(rect(x - 0.1, -0.6, x + 0.1, 0.45, 0.05), f.main());
    f.add(ellipse({x - 0.2, 0.4, x + 0.2, 0.6}), darker(f.main(), 0.3));
  }
  // Comes last to cover the tops of the legs, which reach 0.05 into it.
  f.add(rect(-1, -0.75, 1, -0.55, 0.05), f.main());
}

void lid(Figure& f) {
  f.add(polygon({{-1, 0.3}, {1, 0.3}, {0.8, -0.3}, {-0.8, -0.3}}), f.main());
  f.add(rect(-0.55, -0.22, 0.55, 0.2, 0.04), f.second());
  for (int i = 0; i < 3; ++i) f.add(rect(-0.45, -0.14 + i * 0.12, 0.45, -0.12 + i * 0.12), paletteColor("ink"), false);
}

void strings(Figure& f) {
  f.add(rect(-0.5, -1, 0.5, -0.75, 0.1), f.second());
  f.add(rect(-0.5, 0.75, 0.5, 1, 0.1), f.second());
  // The strings run 0.05 into each bar and are painted over it, so they look fastened at both
  // ends.
  for (int i = 0; i < 4; ++i) {
    const double x = -0.36 + i * 0.24;
    f.add(rect(x - 0.03, -0.8, x + 0.03, 0.8), f.main(), false);
  }
}

void cloth(Figure& f) {
  f.add(rect(-0.9, -0.7, 0.9, 0.7, 0.25), f.main());
  // With corner radius 0.25 the sides are straight only from y -0.45 to 0.45. The first stripe
  // starts at -0.45 and the last ends at 0.45, so their square ends never stick out past a rounded
  // corner.
  for (int i = 0; i < 3; ++i) f.add(rect(-0.9, -0.45 + i * 0.4, 0.9, -0.35 + i * 0.4), f.second(), false);
}

// Maps a shape name to its painter and the names of its default main and second colours. A new
// shape needs a painter and a row here; drawing and listing both read this table. It is built on
// the first call and kept, so references into it stay valid.
const std::map<std::string, std::pair<void (*)(Figure&), std::pair<const char*, const char*>>>& painters() {
  static const std::map<std::string, std::pair<void (*)(Figure&), std::pair<const char*, const char*>>> all = {
      {"piano", {piano, {"brown", "white"}}},        {"keys", {keys, {"white", "ink"}}},
      {"violin", {violin, {"wood", "ink"}}},         {"guitar", {guitar, {"orange", "ink"}}},
      {"drum", {drum, {"red", "sun"}}},              {"drumKit", {drumKit, {"red", "sun"}}},
      {"cymbal", {cymbal, {"sun", "white"}}},        {"loudspeaker", {loudspeaker, {"ink", "grey"}}},
      {"sunglasses", {sunglasses, {"ink", "white"}}}, {"note", {note, {"purple", "cream"}}},
      {"songLine", {songLine, {"purple", "cream"}}}, {"book", {book, {"red", "cream"}}},
      {"garland", {garland, {"red", "sun"}}},        {"balloons", {balloons, {"pink", "sky"}}},
      {"beam", {beam, {"lemon", "white"}}},          {"curtains", {curtains, {"red", "sun"}}},
      {"hammer", {hammer, {"grey", "wood"}}},        {"cloth", {cloth, {"sky", "white"}}},
      {"strings", {strings, {"grey", "wood"}}},      {"legs", {legs, {"brown", "ink"}}},
      {"lid", {lid, {"brown", "cream"}}},           {"pianoCase", {pianoCase, {"brown", "white"}}},
  };
  return all;
}

}  // namespace

// The table row supplies the painter and the default colours. The painter only queues parts, and
// nothing of the figure reaches the canvas until draw().
bool drawMusicShape(Canvas& canvas, const Entry& entry) {
  const auto found = painters().find(entry.shape);
  if (found == painters().end()) return false;
  const auto& [paint, colours] = found->second;
  Figure figure(canvas, entry, paletteColor(colours.first), paletteColor(colours.second));
  // An empty background counts as "none". The disc has to be on the canvas before the figure, or
  // it would cover it.
  if (!entry.background.empty() && entry.background != "none") figure.backdrop(entry.background);
  paint(figure);
  figure.draw();
  return true;
}

// The names come out in the map's sorted order, not in the order of the rows.
std::vector<std::string> musicShapeNames() {
  std::vector<std::string> names;
  for (const auto& [name, painter] : painters()) names.push_back(name);
  return names;
}

}  // namespace artgen
