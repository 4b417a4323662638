/*
 * Turns one manifest entry into a finished picture. drawEntry picks a painter by the entry's shape
 * name, and that painter resolves optional fields with lookFor, works out the area it may fill,
 * paints its regions from back to front and puts pictures or the label on last. The painters share
 * one Painter, which carries references to the canvas, the entry and the log, so what they paint
 * lands directly in the picture that drawEntry returns. drawEntry calls itself through drawCopies
 * for repeated shapes and directly for an unknown shape, and fades the picture only after
 * everything else is painted.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/artgen/label.h"
#include "tools/artgen/objects.h"
#include "tools/artgen/music_shapes.h"
#include "tools/artgen/shape_kit.h"

namespace artgen {
namespace {

double shorterSide(const Box& box) { return std::min(box.width(), box.height()); }

// Holds references only, so it must not outlive the drawEntry call that builds it. Its methods are
// const yet still paint, because the canvas is reached through a reference.
struct Painter {
  Canvas& canvas;
  const Entry& entry;
  const LogLine& log;
  // May be null; pictures then logs each named emoji as not loaded and draws none.
  const PictureBook* book;

  // The entry's pictures of the picture set side by side in `box`, each with our outline and,
  // when `shadow`, a soft drop (nothing when the entry names none).
  void pictures(Box box, bool shadow) const {
    const std::size_t count = entry.emoji.size();
    // Returning on a zero count also protects the division by count below.
    if (count == 0 || box.width() < 2 || box.height() < 2) return;
    // Square cells side by side, the group centred, so two pictures sit together like words.
    const double side = std::min(box.width() / double(count), box.height());
    const double cell = side;
    // For two pictures in a box 100 wide and 40 high, side is min(50, 40) = 40 and start is 50 -
    // 40 = 10, so the cells run from 10 to 50 and from 50 to 90.
    const double start = box.centre().x - side * double(count) / 2;
    // Scaled from the cell, not from the whole picture as in lookFor, so the outline gets thinner
    // as more pictures share the box: a 60 pixel cell gives 2.1.
    const double outlineWidth = entry.outlineWidth.value_or(std::clamp(side * 0.035, 1.0, 4.0));
    const Color outline = entry.outline.value_or(withAlpha(paletteColor("ink"), 0.85));
    const double shadowOffset = shadow ? std::clamp(side * 0.04, 1.0, 8.0) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      // Without a book the iterator is only a placeholder; the test below checks book first, so
      // the placeholder is never compared or dereferenced.
      const auto found = book ? book->find(entry.emoji[i]) : PictureBook::const_iterator{};
      if (!book || found == book->end()) {
        // A missing picture leaves its cell empty and the others keep their places, since
        // positions depend on the index and not on what was drawn.
        log(entry.source + ": \"" + entry.file + "\": emoji \"" + entry.emoji[i] + "\" is not loaded, drawing none");
        continue;
      }
      const double left = start + cell * double(i);
      // The cell gives up shadowOffset at its lower edge, which leaves room in the box for the
      // drop below the picture.
      drawSetPicture(canvas, found->second, {left, box.top, left + cell, box.bottom - shadowOffset}, outline,
                     outlineWidth, shadowOffset);
    }
  }
  // Pictures above the label, or filling `box` when there is no label.
  void picturesAndLabel(Box box, const Look& look, bool shadow) const {
    if (entry.emoji.empty()) {
      label(box, look);
      return;
    }
    // Stacking would leave both parts very flat in a box this wide, so they share its width
    // instead.
    if (!entry.label.empty() && box.width() > box.height() * 2.2) {
      // A wide strip: the pictures on the left, the word (a seat's number) beside them.
      const double split = box.left + std::min(box.height() * double(entry.emoji.size()), box.width() * 0.55);
      // In a box 300 by 100, one emoji takes min(100, 165) = 100 pixels and the label the other
      // 200; two emoji want 200 but are held to 165, so the label keeps at least 45% of the width.
      pictures({box.left, box.top, split, box.bottom}, shadow);
      label({split, box.top, box.right, box.bottom}, look);
      return;
    }
    // With a label the pictures get the upper 70%. Without one the split is the bottom edge, and
    // the label call below gets an empty strip but returns at once.
    const double split = entry.label.empty() ? box.bottom : box.top + box.height() * 0.7;
    pictures({box.left, box.top, box.right, split}, shadow);
    label({box.left, split, box.right, box.bottom}, look);
  }

  // Draws the entry's label centred in `box` (nothing when there is no label).
  void label(Box box, const Look& look) const {
    if (entry.label.empty()) return;
    const double cell = drawLabel(canvas, entry.label, box, look.labelInk, entry.labelScale, canvas.box());
    // Only a warning: the drawing call has already been made. A cell size of zero is not reported.
    if (cell > 0 && cell < kSmallestReadableCell)
      log(entry.source + ": \"" + entry.file + "\": label \"" + entry.label + "\" is too long to read at this size");
  }
};

// Labels on light fills are ink; everywhere else white (its ink outline keeps it readable).
Color defaultLabelInk(const Color& fill) {
  // The alpha test matters for pale but nearly clear fills: luminance 0.9 at alpha 0.2 still gets
  // white, because what lies behind would show through.
  return luminance(fill) > 0.85 && fill.alpha > 0.3 ? paletteColor("ink") : paletteColor("white");
}

void drawPlain(const Painter& p, const std::string& shape) {
  // A rect runs to the picture's very edges and has no shadow by default; the other three stay
  // inside contentBox.
  const bool rectangle = shape == "rect";
  const Look look = lookFor(p.entry, paletteColor("sky"), paletteColor("white"), !rectangle, shape == "circle");
  const Box content = rectangle ? p.canvas.box() : contentBox(p.canvas, look);
  const double side = shorterSide(content);
  // Square corners are the final form for a rect; the branches below replace the region for the
  // other shapes.
  Region region = roundedBox(content, 0);
  Box labelBox = content.inset(look.outlineWidth + side * 0.08);
  if (shape == "rounded") {
    region = roundedBox(content, p.entry.radius.value_or(side * 0.2));
  } else if (shape == "circle") {
    region = circle(content.centre(), side / 2);
    // A square fits inside a circle up to about 0.707 of the radius, so 0.68 keeps the label's
    // corners just within the rim.
    const double half = side / 2 * 0.68;
    labelBox = {content.centre().x - half, content.centre().y - half, content.centre().x + half, content.centre().y + half};
  } else if (shape == "ellipse") {
    region = ellipse(content);
    // The box reaches 0.66 of the half width and 0.6 of the half height. Its corners give 0.66² +
    // 0.6² = 0.80, below 1, so they lie inside the ellipse.
    labelBox = {content.left + content.width() * 0.17, content.top + content.height() * 0.2,
                content.right - content.width() * 0.17, content.bottom - content.height() * 0.2};
  }
  drawBody(p.canvas, region, look);
  p.picturesAndLabel(labelBox, look, false);
}

// Declared early because drawButton calls it before its definition.
void drawPicture(const Painter& p, Box box);

// Paints its layers itself instead of calling drawBody, because the dark lip has to lie between
// the outline and the face.
void drawButton(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("sun"), paletteColor("white"), true, true);
  const Box content = contentBox(p.canvas, look);
  const double radius = p.entry.radius.value_or(std::min(content.height() * 0.38, content.width() * 0.3));
  const double bevel = std::max(1.5, content.height() * 0.1);
  const Region outer = roundedBox(content, radius);
  drawShadow(p.canvas, outer, look);
  if (look.outline.alpha > 0) p.canvas.paint(outer, look.outline);
  // Shrinking by the outline width leaves a ring of the outline colour visible around everything
  // painted from here on.
  const Region inside = grow(outer, -look.outlineWidth);
  // The darker lip along the bottom makes it look pressable.
  p.canvas.paint(inside, darker(look.fill, 0.28));
  // The face stops short of the bottom by the bevel, so the darker paint stays visible there. With
  // a content height of 100 the lip is 10 pixels high.
  const Box faceBox{content.left, content.top, content.right, content.bottom - bevel};
  // Shrunk by the same outline width as the region below it, so face and lip share their top and
  // side edges and differ only at the bottom.
  const Region face = grow(roundedBox(faceBox, radius), -look.outlineWidth);
  p.canvas.paint(face, look.fill);
  Look faceLook = look;
  faceLook.shadow = false;
  drawGloss(p.canvas, face, faceLook);
  const double side = shorterSide(faceBox);
  // With neither a picture nor emoji, the label gets the whole face.
  if (p.entry.picture.empty() && p.entry.emoji.empty()) {
    p.label(faceBox.inset(look.outlineWidth + side * 0.14), look);
    return;
  }
  // A picture says what the button does; the word under it is the second cue.
  const Box inner = faceBox.inset(look.outlineWidth + side * 0.05);
  const double split = p.entry.label.empty() ? inner.bottom : inner.top + inner.height() * 0.68;
  // Emoji win when the entry names both emoji and a picture.
  if (p.entry.emoji.empty()) drawPicture(p, {inner.left, inner.top, inner.right, split});
  else p.pictures({inner.left, inner.top, inner.right, split}, false);
  p.label({inner.left + inner.width() * 0.12, split, inner.right - inner.width() * 0.12, inner.bottom}, look);
}

// The button's picture: a thing, a symbol, a child or an open hand, in its own colours.
void drawPicture(const Painter& p, Box box) {
  const std::string& picture = p.entry.picture;
  Look look = lookFor(p.entry, paletteColor("white"), paletteColor("white"), false, false);
  // Order matters here: the object's own colours replace those from lookFor, then an explicit
  // pictureColor replaces the fill, and only then is the outline derived from the settled fill.
  if (isObjectShape(picture)) defaultObjectColours(picture, look.fill, look.second);
  if (p.entry.pictureColor) look.fill = *p.entry.pictureColor;
  look.outline = withAlpha(darker(look.fill, 0.45), 0.9);
  // The lower limit of 1 applies even when the button's outline is switched off and its width is
  // 0, so the picture on it still gets a line.
  look.outlineWidth = std::max(1.0, look.outlineWidth * 0.7);
  if (isObjectShape(picture)) {
    drawObject(p.canvas, picture, box, look);
  } else if (const std::optional<Region> symbol = symbolFor(picture)) {
    drawBody(p.canvas, fitInto(*symbol, box), look);
  } else if (picture == "character") {
    // The second colour is the hair, so it is set here rather than taken from the entry's color2.
    look.second = paletteColor("brown");
    drawCharacter(p.canvas, box, look, paletteColor("skin"));
  } else if (picture == "openHand") {
    // The hand falls back to skin instead of the fill resolved above.
    look.fill = p.entry.pictureColor.value_or(paletteColor("skin"));
    look.outline = paletteColor("ink");
    drawOpenHand(p.canvas, box, look, 270);
  } else {
    // Only the picture is dropped; drawButton goes on to draw the label in its usual place.
    p.log(p.entry.source + ": \"" + p.entry.file + "\": picture: unknown \"" + picture + "\", drawing none");
  }
}

void drawPanel(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("cream"), paletteColor("white"), true, false);
  const Box content = contentBox(p.canvas, look);
  const double side = shorterSide(content);
  const double radius = p.entry.radius.value_or(side * 0.12);
  drawBody(p.canvas, roundedBox(content, radius), look);
  // A thin inner trim gives the card a finished edge.
  const double trimInset = look.outlineWidth + std::max(2.0, side * 0.035);
  const double trim = std::max(1.0, side * 0.012);
  // Taking the inset off the radius keeps the inner corners parallel to the outer ones. With a
  // side of 200 and a 6 pixel outline, the inset is 13 and the radius goes from 24 to 11; a small
  // radius stops at 0.
  const Region inner = roundedBox(content.inset(trimInset), std::max(0.0, radius - trimInset));
  // A region minus its own shrunken copy leaves a ring exactly as wide as trim.
  p.canvas.paint(subtract(inner, grow(inner, -trim)), withAlpha(look.second, 0.8));
  p.picturesAndLabel(content.inset(trimInset + side * 0.08), look, false);
}

void drawItem(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("peach"), paletteColor("white"), true, true);
  const Box content = contentBox(p.canvas, look);
  const Point centre = content.centre();
  const double a = content.width() / 2, b = content.height() / 2, shorter = std::min(a, b);
  // The remainder gives 0 to 6.27, nearly a full turn in radians. The lumps are turned differently
  // from file to file but stay the same each time one file is drawn.
  const double phase = stableHash(p.entry.file) % 628 / 100.0;
  // A softly lumpy oval: friendlier than a plain ellipse, still clearly one object.
  const Region blob(
      [=](Point q) {
        // Dividing by the half sizes turns the oval into a unit circle, so its edge can be
        // compared with 1 in all directions.
        const double x = (q.x - centre.x) / a, y = (q.y - centre.y) / b;
        const double angle = std::atan2(y, x);
        // The edge varies between 0.91 and 1, so the blob never leaves the content box; the factor
        // 3 gives three lumps around it.
        const double edge = 1 - 0.045 * (1 + std::sin(3 * angle + phase));
        // Negative inside and positive outside. Multiplying by the shorter half side brings the
        // value back to roughly pixels, which the outline and gloss widths are measured in.
        return (std::sqrt(x * x + y * y) - edge) * shorter;
      },
      content);
  drawBody(p.canvas, blob, look);
  p.label({content.left + a * 0.3, content.top + b * 0.35, content.right - a * 0.3, content.bottom - b * 0.35}, look);
}

void drawBar(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("mint"), withAlpha(paletteColor("white"), 0.55), false, true);
  const Box content = contentBox(p.canvas, look);
  // Half the height gives fully round ends.
  const double radius = p.entry.radius.value_or(content.height() / 2);
  const Region track = roundedBox(content, radius);
  drawShadow(p.canvas, track, look);
  if (look.outline.alpha > 0) p.canvas.paint(track, look.outline);
  const Region inside = grow(track, -look.outlineWidth);
  const double share = p.entry.fill.value_or(1.0);
  // At a full share the fill covers the track, so the empty colour is skipped.
  if (share < 1) p.canvas.paint(inside, look.second);
  if (share > 0) {
    const Box filled{content.left, content.top, content.left + content.width() * share, content.bottom};
    // Cutting the fill with the inside keeps it off the outline and within the track's round end,
    // even when a small share makes the filled box narrower than the rounding.
    const Region fillRegion = intersect(inside, roundedBox(filled, radius));
    p.canvas.paint(fillRegion, look.fill);
    // A glossy band along the top, like a filled tube.
    const double inset = look.outlineWidth + content.height() * 0.14;
    const Box band{content.left + inset + radius * 0.3, content.top + inset, content.left + content.width() * share - inset - radius * 0.3,
                   content.top + content.height() * 0.42};
    // A short fill leaves no room for the band. With a 200 by 40 content, radius 20 and outline 2,
    // each end loses 7.6 + 6 = 13.6 pixels, so a share of 0.1 gives 20 - 27.2, a negative width,
    // and nothing is painted.
    if (band.width() > 0 && band.height() > 0)
      p.canvas.paint(roundedBox(band, band.height() / 2), withAlpha(paletteColor("white"), look.gloss ? 0.45 : 0));
  }
  p.label(content.inset(look.outlineWidth + content.height() * 0.12), look);
}

void drawFrame(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("wood"), paletteColor("cream"), false, true);
  const Box outerBox = p.canvas.box().inset(1);
  const double side = shorterSide(outerBox);
  // The upper limit keeps an opening of at least 2 pixels across the shorter side, unless the
  // picture is so small that the minimum of 1 takes over.
  const double border = std::max(1.0, std::min(p.entry.border.value_or(side * 0.06), side / 2 - 1));
  const double radius = p.entry.radius.value_or(border * 1.2);
  const Region outer = roundedBox(outerBox, radius);
  // The hole's radius is smaller by the border, so both edges of the frame curve around the same
  // centre.
  const Region hole = roundedBox(outerBox.inset(border), std::max(0.0, radius - border));
  const Region ring = subtract(outer, hole);
  if (look.outline.alpha > 0) p.canvas.paint(ring, look.outline);
  // The outer edge moves inwards and the hole is widened, so the outline shows along both edges of
  // the frame.
  const Region inside = subtract(grow(outer, -look.outlineWidth), grow(hole, look.outlineWidth));
  p.canvas.paint(inside, look.fill);
  if (look.gloss) drawGloss(p.canvas, inside, look);
  // A light trim line in the middle of the border.
  const double trim = std::max(1.0, border * 0.12);
  const Region middle = roundedBox(outerBox.inset(border * 0.5), std::max(0.0, radius - border * 0.5));
  // Growing and shrinking by half the trim centres the line on the middle of the border.
  p.canvas.paint(subtract(grow(middle, trim / 2), grow(middle, -trim / 2)), withAlpha(look.second, 0.85));
  const std::string corners = p.entry.corners.empty() ? "none" : p.entry.corners;
  if (corners != "none") {
    // A dot is a unit circle and passes through the same fitInto call as the named symbols.
    std::optional<Region> symbol = corners == "dot" ? std::optional<Region>(circle({0, 0}, 1)) : symbolFor(corners);
    if (!symbol) {
      p.log(p.entry.source + ": \"" + p.entry.file + "\": corners: unknown \"" + corners + "\", drawing dots");
      symbol = circle({0, 0}, 1);
    }
    Look cornerLook = look;
    // The ornaments take the trim's colour, with an outline derived from the frame's fill.
    cornerLook.fill = look.second;
    cornerLook.outline = darker(look.fill, 0.35);
    cornerLook.outlineWidth = std::max(1.0, look.outlineWidth * 0.8);
    // On the border's centre line, halfway round the rounded corner, and wholly inside the picture.
    const double centreRadius = std::max(0.0, radius - border / 2);
    // This is how far the centre line lies from each outer side at 45 degrees round the corner.
    // With border 12 and radius 14.4, centreRadius is 8.4 and the result is 6 + 8.4 × 0.293 =
    // 8.46.
    const double in = border / 2 + centreRadius * (1 - std::numbers::sqrt2 / 2);
    // Subtracting 1 keeps the ornament a pixel away from the outer sides; in the example above,
    // min(10.2, 7.46) gives 7.46.
    const double size = std::min(border * 0.85, in - 1);
    for (Point at : {Point{outerBox.left + in, outerBox.top + in}, Point{outerBox.right - in, outerBox.top + in},
                     Point{outerBox.left + in, outerBox.bottom - in}, Point{outerBox.right - in, outerBox.bottom - in}})
      drawBody(p.canvas, fitInto(*symbol, {at.x - size, at.y - size, at.x + size, at.y + size}), cornerLook);
  }
  // The label lies on the lower border strip, between the corners, not in the opening.
  p.label({outerBox.left + border, outerBox.bottom - border, outerBox.right - border, outerBox.bottom}, look);
}

void drawGradient(const Painter& p) {
  const Color top = p.entry.color.value_or(paletteColor("sky"));
  const Color bottom = p.entry.color2.value_or(lighter(top, 0.55));
  // y grows downwards, so the default of 90 degrees runs from top to bottom.
  const double angle = p.entry.direction.value_or(90) * std::numbers::pi / 180;
  const double dx = std::cos(angle), dy = std::sin(angle);
  const double w = p.canvas.width(), h = p.canvas.height();
  // Project onto the direction; the corners give the range so both ends reach their colour.
  const double low = std::min({0.0, dx * w, dy * h, dx * w + dy * h});
  // In a picture 200 by 100 at 90 degrees the range is 0 to 100, and a point at y = 25 mixes a
  // quarter of the second colour. At 180 degrees the range is -200 to 0, so the first colour is at
  // the right.
  const double high = std::max({0.0, dx * w, dy * h, dx * w + dy * h});
  p.canvas.paint(roundedBox(p.canvas.box(), 0), [=](Point q) {
    return mix(top, bottom, (q.x * dx + q.y * dy - low) / std::max(high - low, 1e-6));
  });
  // Seeding from the file name gives the same dots on each run.
  unsigned seed = stableHash(p.entry.file);
  // Each call advances the shared seed, relying on unsigned wraparound. The lowest 8 bits are
  // dropped because they repeat quickly in this kind of generator; the other 24 give a value from
  // 0 up to, but not including, 1.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1u << 24);
  };
  const double side = std::min(w, h);
  for (int i = 0; i < p.entry.dots; ++i) {
    // Braces guarantee that x is drawn before y. Adding, removing or reordering calls to next
    // changes all the dots that follow.
    const Point at{next() * w, next() * h};
    const double radius = side * (0.02 + 0.07 * next());
    p.canvas.paintSoft(circle(at, radius), withAlpha(paletteColor("white"), 0.12 + 0.16 * next()), radius * 0.3);
  }
  Look look = lookFor(p.entry, top, bottom, false, false);
  // Overrides the choice made by lookFor, which could be ink for a light top colour.
  look.labelInk = p.entry.labelColor.value_or(paletteColor("white"));
  p.picturesAndLabel(p.canvas.box().inset(side * 0.1), look, true);
}

// Pictures of the picture set alone, with our outline and shadow; a label is a band below.
void drawEmojiShape(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("white"), paletteColor("white"), true, false);
  Box box = p.canvas.box().inset(1);
  const Box whole = box;
  // The pictures give up 28% of the height and the label uses 26%, which leaves a small gap: in a
  // box 100 high they end at 72 and the label starts at 74.
  if (!p.entry.label.empty()) box.bottom -= whole.height() * 0.28;
  p.pictures(box, look.shadow);
  p.label({whole.left, whole.bottom - whole.height() * 0.26, whole.right, whole.bottom}, look);
}

void drawDot(const Painter& p) {
  const Color color = p.entry.color.value_or(paletteColor("white"));
  const Box box = p.canvas.box();
  const double radius = shorterSide(box) / 2 - 0.5;
  const Point centre = box.centre();
  // Full strength in the middle, fading smoothly to nothing at the rim.
  p.canvas.paint(circle(centre, radius), [=](Point q) {
    const double r = std::hypot(q.x - centre.x, q.y - centre.y) / radius;
    // The lower limit of 0 matters because a negative number raised to 1.6 is not a number.
    const double strength = std::pow(std::max(0.0, 1 - r * r), 1.6);
    // The gain of 1.25, capped at 1, gives a core of full strength out to about 0.36 of the
    // radius; halfway out the strength is about 0.79.
    return withAlpha(color, color.alpha * std::min(1.0, strength * 1.25));
  });
}

void drawSolid(const Painter& p) {
  p.canvas.paint(roundedBox(p.canvas.box(), 0), p.entry.color.value_or(paletteColor("black")));
}

void drawText(const Painter& p) {
  Look look = lookFor(p.entry, paletteColor("white"), paletteColor("white"), false, false);
  // The entry's colour is used for the letters here, since no body is painted; labelColor still
  // wins over it.
  look.labelInk = p.entry.labelColor.value_or(look.fill);
  p.label(p.canvas.box().inset(1), look);
}

// Icons: a symbol on a round (or rounded) button, or the symbol alone.
void drawIcon(const Painter& p, const Region& symbol, double defaultDegrees, bool turns) {
  const std::string background = p.entry.background.empty() ? "circle" : p.entry.background;
  const bool bare = background == "none";
  const Look look = lookFor(p.entry, paletteColor(bare ? "sun" : "sky"), paletteColor("white"), true, !bare);
  const Box content = contentBox(p.canvas, look);
  // The symbol already faces its default direction, so only the difference is turned. Symbols that
  // do not turn ignore the entry's direction.
  const double degrees = turns ? p.entry.direction.value_or(defaultDegrees) - defaultDegrees : 0;
  const Region turned = rotate(symbol, degrees, {0, 0});
  const double side = shorterSide(content);
  Box symbolBox = content;
  if (!p.entry.label.empty()) symbolBox.bottom -= content.height() * 0.28;
  if (bare) {
    drawBody(p.canvas, fitInto(turned, symbolBox), look);
  } else {
    const Point centre = content.centre();
    const Region base = background == "rounded" ? roundedBox(content, p.entry.radius.value_or(side * 0.26))
                                                : circle(centre, side / 2);
    if (background != "circle" && background != "rounded")
      p.log(p.entry.source + ": \"" + p.entry.file + "\": background: unknown \"" + background + "\", drawing a circle");
    drawBody(p.canvas, base, look);
    // Half the side of the symbol's square. On a circle its corners lie at 0.31 × 1.41 = 0.44 of
    // the side from the centre, inside the radius of 0.5.
    const double inner = side * (background == "rounded" ? 0.33 : 0.31);
    const Point symbolCentre = p.entry.label.empty() ? centre : Point{centre.x, centre.y - side * 0.1};
    const Region placed = fitInto(turned, {symbolCentre.x - inner, symbolCentre.y - inner, symbolCentre.x + inner,
                                           symbolCentre.y + inner});
    // The symbol sits pressed into the button: a darker copy just below it.
    p.canvas.paint(translate(placed, {0, std::max(1.0, side * 0.025)}), withAlpha(darker(look.fill, 0.45), 0.55));
    // Painted after the dark copy, so only the copy's lower edge remains visible. On a button the
    // symbol takes the second colour; a bare symbol takes the fill.
    p.canvas.paint(placed, look.second);
  }
  p.label({content.left + side * 0.12, content.bottom - content.height() * 0.34, content.right - side * 0.12,
           content.bottom - content.height() * 0.08},
          look);
}

// Star, heart, arrow and tie: a symbol filling the picture as a solid shape of its own.
void drawFigure(const Painter& p, const Region& symbol, const Color& defaultFill, bool turns) {
  const Look look = lookFor(p.entry, defaultFill, paletteColor("white"), true, true);
  const Box content = contentBox(p.canvas, look);
  const double degrees = turns ? p.entry.direction.value_or(0) : 0;
  // Turning comes before fitting, so the scale is chosen from the turned symbol's bounds.
  const Region placed = fitInto(rotate(symbol, degrees, {0, 0}), content);
  drawBody(p.canvas, placed, look);
  // The label follows the placed symbol, because fitting keeps proportions and may leave part of
  // the content box unused.
  const Box b = placed.bounds();
  p.label({b.left + b.width() * 0.28, b.top + b.height() * 0.3, b.right - b.width() * 0.28, b.bottom - b.height() * 0.3},
          look);
}

void drawHandShape(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("white"), paletteColor("sky"), true, false);
  Look handLook = look;
  // Replaces the darker fill that lookFor would give; an outline set in the entry is kept.
  if (!p.entry.outline) handLook.outline = paletteColor("ink");
  drawHand(p.canvas, contentBox(p.canvas, look), handLook, p.entry.direction.value_or(270));
}

void drawOpenHandShape(const Painter& p, bool nailsOnly) {
  // Both keep the hand's default shadow so that their content boxes, and so the nails, match.
  const Look look = lookFor(p.entry, paletteColor(nailsOnly ? "red" : "skin"), paletteColor("sky"), true, false);
  Look handLook = look;
  if (!p.entry.outline) handLook.outline = nailsOnly ? darker(look.fill, 0.4) : paletteColor("ink");
  const Box box = contentBox(p.canvas, look);
  if (nailsOnly) drawNails(p.canvas, box, handLook, p.entry.direction.value_or(270));
  else drawOpenHand(p.canvas, box, handLook, p.entry.direction.value_or(270));
}

// A thing drawn as a picture; a label, if any, is a second cue in a band along the bottom.
void drawObjectShape(const Painter& p) {
  Color fill = paletteColor("peach"), second = paletteColor("white");
  defaultObjectColours(p.entry.shape, fill, second);
  // The shape's own colours serve only as defaults, so color and color2 in the entry still win.
  const Look look = lookFor(p.entry, fill, second, true, false);
  Box box = contentBox(p.canvas, look);
  const Box content = box;
  if (!p.entry.label.empty()) box.bottom -= content.height() * 0.3;
  drawObject(p.canvas, p.entry.shape, box, look);
  p.label({content.left, content.bottom - content.height() * 0.28, content.right, content.bottom}, look);
}

void drawCharacterShape(const Painter& p) {
  const Look look = lookFor(p.entry, paletteColor("coral"), paletteColor("brown"), true, false);
  Box box = contentBox(p.canvas, look);
  if (!p.entry.label.empty()) box.bottom -= box.height() * 0.16;
  drawCharacter(p.canvas, box, look, p.entry.skin.value_or(paletteColor("skin")));
  // Computed again because box was shortened above, while the label band is measured from the full
  // height.
  const Box content = contentBox(p.canvas, look);
  p.label({content.left, content.bottom - content.height() * 0.15, content.right, content.bottom}, look);
}

// Built once, on the first call. The fixed names must be kept in step with the tests in drawEntry
// by hand; object names come from their own list.
const std::vector<std::string>& names() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> list = {
      "rect",  "rounded", "circle", "ellipse", "button", "panel",   "item",    "bar",
      "frame", "gradient", "dot",   "solid",   "text",   "star",    "heart",   "arrow",   "tie",
      "speaker", "speakerMuted", "home", "next", "refresh", "camera", "tick", "cross",
      "hand",  "openHand", "nails", "character", "emoji"};
    for (const std::string& name : objectShapeNames()) list.push_back(name);
    return list;
  }();
  return all;
}

}  // namespace

std::vector<std::string> shapeNames() {
  std::vector<std::string> all = names();
  for (const std::string& name : musicShapeNames()) all.push_back(name);
  return all;
}

Look lookFor(const Entry& entry, const Color& defaultFill, const Color& defaultSecond, bool defaultShadow,
             bool defaultGloss) {
  Look look;
  look.fill = entry.color.value_or(defaultFill);
  look.second = entry.color2.value_or(defaultSecond);
  // Takes over the fill's alpha, so a half transparent fill gets a half transparent outline.
  look.outline = entry.outline.value_or(withAlpha(darker(look.fill, 0.42), look.fill.alpha));
  look.labelInk = entry.labelColor.value_or(defaultLabelInk(look.fill));
  const double side = std::min(entry.width, entry.height);
  // A clear outline forces the width to 0 even when the entry gives one, so fills shrunk by this
  // width then reach the region's edge.
  look.outlineWidth = look.outline.alpha > 0 ? entry.outlineWidth.value_or(std::clamp(side * 0.035, 1.0, 6.0)) : 0;
  look.shadow = entry.shadow.value_or(defaultShadow);
  look.gloss = entry.gloss.value_or(defaultGloss);
  // Both shadow sizes are 0 without a shadow, and contentBox then keeps back only its 1 pixel
  // margin. A 100 pixel side gives an offset of 4.5 and a softness of 3.15.
  look.shadowOffset = look.shadow ? std::clamp(side * 0.045, 1.0, 12.0) : 0;
  look.shadowSoftness = look.shadow ? look.shadowOffset * 0.7 : 0;
  return look;
}

Box contentBox(const Canvas& canvas, const Look& look) {
  // For that 100 pixel picture the margin is 1 + 3.15 × 0.6 = 2.89 on each side, and the bottom
  // rises by a further 4.5 because the shadow falls only downwards.
  const double edge = 1 + look.shadowSoftness * 0.6;
  Box box = canvas.box().inset(edge);
  box.bottom -= look.shadowOffset;
  return box;
}

void drawShadow(Canvas& canvas, const Region& region, const Look& look) {
  if (!look.shadow) return;
  canvas.paintSoft(translate(region, {0, look.shadowOffset}), withAlpha(paletteColor("ink"), 0.28), look.shadowSoftness);
}

void drawGloss(Canvas& canvas, const Region& region, const Look& look) {
  if (!look.gloss) return;
  const Box& b = region.bounds();
  const double side = std::min(b.width(), b.height());
  const Region inner = grow(region, -std::max(1.0, side * 0.06));
  // Taking away a copy moved right and down leaves a thin crescent along the upper left; the shade
  // below moves its copy the other way for the lower right.
  canvas.paint(subtract(inner, translate(inner, {side * 0.05, side * 0.08})), withAlpha(paletteColor("white"), 0.4));
  canvas.paint(subtract(grow(region, -look.outlineWidth), translate(region, {-side * 0.03, -side * 0.06})),
               withAlpha(darker(look.fill, 0.3), 0.35));
}

void drawBody(Canvas& canvas, const Region& region, const Look& look) {
  drawShadow(canvas, region, look);
  if (look.outline.alpha > 0 && look.outlineWidth > 0) canvas.paint(region, look.outline);
  // The outline was painted over the whole region, so this smaller fill leaves it showing as a
  // ring.
  canvas.paint(grow(region, -look.outlineWidth), look.fill);
  drawGloss(canvas, grow(region, -look.outlineWidth), look);
}

Region fitInto(const Region& unitRegion, Box box) {
  const Box& b = unitRegion.bounds();
  // The smaller ratio keeps the proportions: bounds of 2 by 1 in a box of 100 by 100 give min(50,
  // 100) = 50. The tiny lower limits prevent division by zero for a region without width or
  // height.
  const double scale = std::min(box.width() / std::max(b.width(), 1e-6), box.height() / std::max(b.height(), 1e-6));
  const Point centre = box.centre();
  const Point middle = b.centre();
  // The bounds are first centred on the origin, so a symbol drawn off centre still ends up in the
  // middle of the box.
  return place(translate(unitRegion, {-middle.x, -middle.y}), centre, scale);
}

unsigned stableHash(const std::string& text) {
  unsigned hash = 2166136261u;
  // Reading bytes as unsigned gives the same result whether or not plain char is signed, and
  // overflow wraps by definition. Changing this step would rearrange the lumps and dots in
  // existing pictures.
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

namespace {

// The shape `copies` times side by side, `gap` pixels apart, centred in their cells (a pair of
// cheeks or eyes in one picture).
Canvas drawCopies(const Entry& entry, const LogLine& log, const PictureBook* book) {
  Entry one = entry;
  // Stops the recursion, because drawEntry comes back here only for more than one copy.
  one.copies = 1;
  // The gaps are taken off first: 101 pixels with two copies and a gap of 10 give cells of 45.5.
  // The caller guarantees at least two copies, so the division is valid.
  const double cell = (entry.width - entry.gap * (entry.copies - 1)) / entry.copies;
  // Also catches a negative cell, which occurs when the gaps alone are wider than the picture.
  if (cell < 1) {
    log(entry.source + ": \"" + entry.file + "\": too narrow for " + std::to_string(entry.copies) +
        " copies, drawing one");
    return drawEntry(one, log, book);
  }
  one.width = int(cell);
  // Drawn once and then pasted, so the copies are identical, a problem is logged once, and the
  // entry's alpha has already been applied.
  const Canvas picture = drawEntry(one, log, book);
  Canvas canvas(entry.width, entry.height);
  for (int i = 0; i < entry.copies; ++i) {
    // Rounding puts each copy on a whole pixel. In the example above the picture is 45 wide and
    // the left edges 0.25 and 55.75 become 0 and 56, so the second copy ends exactly at 101.
    const double left = std::round(i * (cell + entry.gap) + (cell - one.width) / 2);
    canvas.drawPicture(picture, {left, 0, left + one.width, double(entry.height)});
  }
  return canvas;
}

}  // namespace

Canvas drawEntry(const Entry& entry, const LogLine& log, const PictureBook* book) {
  if (entry.copies > 1) return drawCopies(entry, log, book);
  Canvas canvas(entry.width, entry.height);
  const Painter painter{canvas, entry, log, book};
  const std::string& shape = entry.shape;
  // The keys also decide which shapes go to drawIcon. A name added here must be known to
  // symbolFor, whose result is dereferenced without a test.
  static const std::map<std::string, double> kIconDirections = {
      {"speaker", 0}, {"speakerMuted", 0}, {"home", 270}, {"next", 0}, {"refresh", 0},
      {"camera", 270}, {"tick", 270}, {"cross", 270}};
  if (shape == "rect" || shape == "rounded" || shape == "circle" || shape == "ellipse") drawPlain(painter, shape);
  else if (shape == "button") drawButton(painter);
  else if (shape == "panel") drawPanel(painter);
  else if (shape == "item") drawItem(painter);
  else if (shape == "bar") drawBar(painter);
  else if (shape == "frame") drawFrame(painter);
  else if (shape == "gradient") drawGradient(painter);
  else if (shape == "dot") drawDot(painter);
  else if (shape == "solid") drawSolid(painter);
  else if (shape == "text") drawText(painter);
  else if (shape == "star") drawFigure(painter, *symbolFor("star"), paletteColor("sun"), false);
  else if (shape == "heart") drawFigure(painter, *symbolFor("heart"), paletteColor("pink"), false);
  else if (shape == "arrow") drawFigure(painter, *symbolFor("arrow"), paletteColor("mint"), true);
  else if (shape == "tie") drawFigure(painter, *symbolFor("tie"), paletteColor("red"), false);
  else if (kIconDirections.count(shape))
    drawIcon(painter, *symbolFor(shape), kIconDirections.at(shape), shape == "next");
  else if (shape == "hand") drawHandShape(painter);
  else if (shape == "openHand" || shape == "nails") drawOpenHandShape(painter, shape == "nails");
  else if (shape == "character") drawCharacterShape(painter);
  else if (shape == "emoji") drawEmojiShape(painter);
  else if (isObjectShape(shape)) drawObjectShape(painter);
  else if (drawMusicShape(canvas, entry)) {}
  else {
    log(entry.source + ": \"" + entry.file + "\": " +
        (shape.empty() ? std::string("no shape") : "unknown shape \"" + shape + "\"") +
        ", drawing a labelled rounded rectangle");
    // The shape given to the copy is one that drawEntry handles, so this recursion goes only one
    // level deep.
    Entry fallback = entry;
    fallback.shape = "rounded";
    if (fallback.label.empty()) {
      // With no label of its own, the entry gets its file name without folder and extension:
      // "ui/play.png" becomes "play".
      const std::size_t slash = entry.file.rfind('/');
      fallback.label = entry.file.substr(slash == std::string::npos ? 0 : slash + 1);
      fallback.label.resize(fallback.label.size() - 4);  // ".png"
    }
    // Returns before the fade below, since the inner call has already applied the same alpha.
    return drawEntry(fallback, log, book);
  }
  // Comes last so that the body, shadow, pictures and label fade together as one picture.
  if (entry.alpha < 1) canvas.fade(entry.alpha);
  return canvas;
}

}  // namespace artgen
