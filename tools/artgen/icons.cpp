// Symbols and figures, drawn in unit space: x and y in [-1, 1], y growing downwards.
#include <cmath>
#include <numbers>

#include "tools/artgen/object_parts.h"
#include "tools/artgen/shape_kit.h"

namespace artgen {
namespace {

// Shared with the object pictures.
using things::box;
using things::softPolygon;

// Ten corners alternate between radius 1 and 0.5, 36 degrees apart, starting at -90 degrees, which
// is straight up because y grows downwards. The top corner would lie at y = -1 but the lowest ones
// just at 0.81, so the 0.1 shift centres the star at about -0.9..0.91.
Region star() {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double radius = i % 2 == 0 ? 1.0 : 0.5;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle) + 0.1});
  }
  return softPolygon(std::move(points), 0.07);
}

// Samples a closed curve at 96 steps of t. The formula has y growing upwards, hence the minus
// sign. At t = 0 it gives y = -5, which becomes (-5 + 2.5) / 17 = -0.15, the notch; x peaks at 16
// / 17 = 0.94.
Region heart() {
  std::vector<Point> points;
  for (int i = 0; i < 96; ++i) {
    const double t = i * 2 * std::numbers::pi / 96;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
    points.push_back({x / 17.0, (y + 2.5) / 17.0});
  }
  return polygon(std::move(points));
}

Region arrow() {
  return softPolygon({{-0.95, -0.3}, {0.05, -0.3}, {0.05, -0.78}, {0.98, 0}, {0.05, 0.78}, {0.05, 0.3}, {-0.95, 0.3}},
                     0.07);
}

// A necktie: its knot on top, the blade widening to a point below.
Region tie() {
  const Region knot = softPolygon({{-0.25, -1.0}, {0.25, -1.0}, {0.16, -0.7}, {-0.16, -0.7}}, 0.05);
  const Region blade = softPolygon({{-0.15, -0.64}, {0.15, -0.64}, {0.44, 0.6}, {0, 1.0}, {-0.44, 0.6}}, 0.05);
  return unite(knot, blade);
}

// Common to both speaker symbols, so they differ just in what stands to its right. The box runs to
// x = -0.45 while the cone starts at -0.55; the overlap joins them without a gap.
Region speakerBody() {
  return unite(box(-0.95, -0.32, -0.45, 0.32, 0.08),
               softPolygon({{-0.55, -0.32}, {0.0, -0.78}, {0.0, 0.78}, {-0.55, 0.32}}, 0.07));
}

Region speaker() {
  return unite({speakerBody(), arc({-0.05, 0}, 0.42, -45, 45, 0.17), arc({-0.05, 0}, 0.78, -48, 48, 0.17)});
}

Region speakerMuted() {
  return unite({speakerBody(), capsule({0.28, -0.32}, {0.9, 0.32}, 0.1), capsule({0.28, 0.32}, {0.9, -0.32}, 0.1)});
}

Region home() {
  const Region roof = softPolygon({{-0.98, -0.02}, {0, -0.88}, {0.98, -0.02}}, 0.08);
  const Region walls = box(-0.66, -0.2, 0.66, 0.82, 0.07);
  // The chimney's foot at y = -0.3 lies below the roof's slope, which runs from about -0.56 to
  // -0.35 across its width, so no gap shows between them.
  const Region chimney = box(0.36, -0.8, 0.6, -0.3, 0.03);
  // The door is cut after the union, so it goes through whatever part lies there. It reaches y =
  // 0.9, past the walls' foot at 0.82, which leaves the doorway open at the bottom.
  return subtract(unite({roof, walls, chimney}), box(-0.2, 0.28, 0.2, 0.9, 0.08));
}

Region next() {
  return softPolygon({{-0.62, -0.85}, {0.85, 0}, {-0.62, 0.85}}, 0.14);
}

Region refresh() {
  const Region ring = arc({0, 0}, 0.68, 20, 300, 0.26);
  // The arrow head at the ring's end (300 degrees), pointing along the turn.
  const double end = 300 * std::numbers::pi / 180;
  // The point where the ring stops, about (0.34, -0.59). It becomes the middle of the arrow head's
  // base; the head's own point lies 0.5 further along the tangent.
  const Point tip{0.68 * std::cos(end), 0.68 * std::sin(end)};
  const Point along{-std::sin(end), std::cos(end)};   // clockwise tangent
  const Point across{std::cos(end), std::sin(end)};
  const Region head = softPolygon({{tip.x + across.x * 0.42, tip.y + across.y * 0.42},
                                   {tip.x + along.x * 0.5, tip.y + along.y * 0.5},
                                   {tip.x - across.x * 0.42, tip.y - across.y * 0.42}},
                                  0.05);
  return unite(ring, head);
}

Region camera() {
  const Region body = unite(box(-0.95, -0.45, 0.95, 0.7, 0.18), box(-0.38, -0.72, 0.22, -0.3, 0.1));
  const Region lensHole = circle({0, 0.12}, 0.44);
  // The inner lens is added after the hole is cut, otherwise the hole would remove it too. Radii
  // 0.44 and 0.27 leave an empty ring 0.17 wide.
  return unite(subtract(subtract(body, lensHole), circle({0.64, -0.22}, 0.09)), circle({0, 0.12}, 0.27));
}

Region tick() {
  // Both strokes share the end (-0.2, 0.55), so their round caps form the corner.
  return unite(capsule({-0.7, 0.02}, {-0.2, 0.55}, 0.16), capsule({-0.2, 0.55}, {0.75, -0.55}, 0.16));
}

Region cross() {
  return unite(capsule({-0.62, -0.62}, {0.62, 0.62}, 0.17), capsule({-0.62, 0.62}, {0.62, -0.62}, 0.17));
}

// Maps unit-space parts of one figure onto the picture the same way.
struct Placement {
  double degrees;
  // Where the unit-space origin lands in the picture, which is the figure's middle only when its
  // bounds are centred on the origin.
  Point centre;
  double scale;
  // Turns about the origin before scaling and moving, the same order in which placementFor
  // measured the figure.
  Region operator()(const Region& unit) const { return place(rotate(unit, degrees, {0, 0}), centre, scale); }
};

// Finds the placement that makes the turned silhouette as large as fits in the target, centred and
// undistorted. The silhouette needs a width and height above zero, since both are divided by.
// Parts left out of it are not considered in the fit.
Placement placementFor(const Region& silhouette, double degrees, Box target) {
  const Region turned = rotate(silhouette, degrees, {0, 0});
  const Box& b = turned.bounds();
  const double scale = std::min(target.width() / b.width(), target.height() / b.height());
  const Point middle = b.centre();
  const Point centre = target.centre();
  // Moves the origin so that the middle of the bounds meets the target's centre. With scale 25, a
  // middle of (0, 0.5) and a target centre of (50, 50), the origin goes to (50, 37.5).
  return {degrees, {centre.x - middle.x * scale, centre.y - middle.y * scale}, scale};
}

}  // namespace

std::optional<Region> symbolFor(const std::string& shape) {
  if (shape == "star") return star();
  if (shape == "heart") return heart();
  if (shape == "arrow") return arrow();
  if (shape == "tie") return tie();
  if (shape == "speaker") return speaker();
  if (shape == "speakerMuted") return speakerMuted();
  if (shape == "home") return home();
  if (shape == "next") return next();
  if (shape == "refresh") return refresh();
  if (shape == "camera") return camera();
  if (shape == "tick") return tick();
  if (shape == "cross") return cross();
  return std::nullopt;
}

void drawHand(Canvas& canvas, Box target, const Look& look, double degrees) {
  // Drawn pointing up with the index finger along the thumb's side, the other three fingers
  // curled into a row of knuckles and the thumb folded across the palm: a plain "look here".
  const Region finger = capsule({-0.34, -0.95}, {-0.34, -0.05}, 0.2);
  const Region palm = box(-0.56, -0.32, 0.58, 0.6, 0.3);
  const Region knuckles =
      unite({circle({-0.02, -0.28}, 0.17), circle({0.22, -0.26}, 0.17), circle({0.44, -0.18}, 0.15)});
  const Region thumb = capsule({0.36, 0.22}, {-0.22, 0.16}, 0.15);
  const Region cuff = box(-0.46, 0.54, 0.48, 0.97, 0.1);
  const Region hand = unite({finger, palm, knuckles});
  // The hand is drawn pointing up, which is 270 degrees when angles run clockwise from the right,
  // so 270 means no turn. The thumb lies wholly within the palm and can't change the bounds.
  const Placement placement = placementFor(unite(hand, cuff), degrees - 270, target);
  const double unit = placement.scale;
  Look handLook = look;
  // One shadow for the joined outline, painted before the parts. The parts then have theirs
  // switched off, or they would cast shadows on one another.
  drawShadow(canvas, unite(placement(hand), placement(cuff)), look);
  handLook.shadow = false;
  handLook.gloss = false;
  Look cuffLook = handLook;
  cuffLook.fill = look.second;
  // Back to front: the palm covers the cuff's upper edge, and the thumb comes last so that its
  // outline shows across the palm.
  drawBody(canvas, placement(cuff), cuffLook);
  drawBody(canvas, placement(hand), handLook);
  drawBody(canvas, placement(thumb), handLook);
  // Creases between the curled fingers, and the index finger's nail.
  const Color crease = withAlpha(look.outline, 0.6);
  // A thickness in pixels, divided by the scale because the placement multiplies it again. With
  // outline width 4 and scale 50 it is 1.6 / 50 = 0.032 units; the 0.7 floor keeps creases visible
  // in small pictures.
  const double line = std::max(0.7, look.outlineWidth * 0.4) / unit;
  canvas.paint(placement(capsule({0.1, -0.26}, {0.1, -0.08}, line)), crease);
  canvas.paint(placement(capsule({0.33, -0.22}, {0.33, -0.05}, line)), crease);
  canvas.paint(placement(ellipse({-0.45, -0.93, -0.23, -0.68})), withAlpha(paletteColor("white"), 0.55));
}

namespace {

// An open hand, fingers up and spread, palm towards the viewer, thumb on the left. The nails
// are given as centres, half sizes and tilts so that a picture of painted nails can match them.
struct Finger {
  // Centres of the round ends, so the finger reaches one radius beyond `tip`. They must differ,
  // since nailOf divides by their distance.
  Point base, tip;
  double radius;
};
constexpr Finger kFingers[] = {
    {{-0.44, 0.26}, {-0.9, -0.1}, 0.165},    // thumb
    {{-0.32, -0.1}, {-0.52, -0.7}, 0.16},    // index
    {{-0.07, -0.15}, {-0.08, -0.9}, 0.165},  // middle
    {{0.18, -0.12}, {0.34, -0.8}, 0.16},     // ring
    {{0.38, 0.0}, {0.68, -0.48}, 0.135},     // little
};

Region openHandPalm() { return box(-0.54, -0.24, 0.52, 0.62, 0.36); }
Region openHandSleeve() { return box(-0.38, 0.56, 0.36, 0.98, 0.1); }

Region openHandFingers() {
  std::vector<Region> fingers;
  for (const Finger& f : kFingers) fingers.push_back(capsule(f.base, f.tip, f.radius));
  return unite(fingers);
}

// One nail: an oval near the fingertip, along the finger.
Region nailOf(const Finger& f) {
  const double dx = f.tip.x - f.base.x, dy = f.tip.y - f.base.y, length = std::hypot(dx, dy);
  // Pulled back from the tip by 0.35 of the radius. The nail then ends 0.85 - 0.35 = 0.5 radius
  // beyond the tip, leaving half a radius of skin at the fingertip.
  const Point centre{f.tip.x - dx / length * f.radius * 0.35, f.tip.y - dy / length * f.radius * 0.35};
  const double halfWidth = f.radius * 0.68, halfLength = f.radius * 0.85;
  const Region upright = ellipse({centre.x - halfWidth, centre.y - halfLength, centre.x + halfWidth, centre.y + halfLength});
  // Upright is along -y; turn it to the finger's direction.
  const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi + 90;
  // For the middle finger, which leans slightly left, atan2 gives about -90.8 degrees, so its nail
  // turns by about -0.8.
  return rotate(upright, degrees, centre);
}

// Both drawOpenHand and drawNails fit the whole hand through this, nails or not, so the same
// target and degrees line the two pictures up. A change to the silhouette moves both alike.
Placement openHandPlacement(Box target, double degrees) {
  return placementFor(unite({openHandPalm(), openHandFingers(), openHandSleeve()}), degrees - 270, target);
}

}  // namespace

void drawOpenHand(Canvas& canvas, Box target, const Look& look, double degrees) {
  const Placement placement = openHandPlacement(target, degrees);
  const double unit = placement.scale;
  const Region hand = unite(openHandPalm(), openHandFingers());
  // As in drawHand, one shadow for the whole outline comes first and the parts are drawn without
  // their own.
  drawShadow(canvas, unite(placement(hand), placement(openHandSleeve())), look);
  Look part = look;
  part.shadow = false;
  part.gloss = false;
  Look sleeve = part;
  sleeve.fill = look.second;
  drawBody(canvas, placement(openHandSleeve()), sleeve);
  drawBody(canvas, placement(hand), part);
  // A hint of the thumb's joint.
  const Color crease = withAlpha(look.outline, 0.45);
  const double line = std::max(0.7, look.outlineWidth * 0.35) / unit;
  canvas.paint(placement(capsule({-0.36, 0.18}, {-0.2, 0.42}, line)), crease);
  // Bare nails, a little lighter than the skin.
  Look nail = part;
  nail.fill = mix(look.fill, paletteColor("white"), 0.55);
  nail.outline = withAlpha(look.outline, 0.55);
  nail.outlineWidth = std::max(0.8, look.outlineWidth * 0.5);
  for (const Finger& f : kFingers) drawBody(canvas, placement(nailOf(f)), nail);
}

void drawNails(Canvas& canvas, Box target, const Look& look, double degrees) {
  // Painted nails exactly where drawOpenHand puts the bare ones, for a picture laid over it.
  const Placement placement = openHandPlacement(target, degrees);
  // Keeps the caller's fill as the polish, unlike the bare nails, whose fill is mixed from the
  // skin colour.
  Look nail = look;
  nail.shadow = false;
  nail.gloss = false;
  nail.outlineWidth = std::max(0.8, look.outlineWidth * 0.5);
  for (const Finger& f : kFingers) {
    const Region placed = placement(nailOf(f));
    drawBody(canvas, placed, nail);
    // The highlight is set from the bounds after placing, so it stays towards the picture's upper
    // left however the hand is turned.
    const Box b = placed.bounds();
    canvas.paint(circle({b.left + b.width() * 0.38, b.top + b.height() * 0.36}, std::min(b.width(), b.height()) * 0.14),
                 withAlpha(paletteColor("white"), 0.7));
  }
}

void drawCharacter(Canvas& canvas, Box target, const Look& look, const Color& skin) {
  // A child of about four heads: big friendly head, simple body, dot eyes and a smile.
  const Region head = circle({0, -0.5}, 0.4);
  // A circle slightly larger than the head and 0.04 higher, cut off at y = -0.55, so the hair
  // stands out around the crown and leaves the face free.
  const Region hairCap = intersect(circle({0, -0.54}, 0.43), box(-0.5, -1.0, 0.5, -0.55));
  const Region fringe = unite({circle({-0.2, -0.6}, 0.13), circle({0.0, -0.64}, 0.12), circle({0.2, -0.6}, 0.13)});
  const Region hair = unite({hairCap, fringe, circle({-0.37, -0.5}, 0.1), circle({0.37, -0.5}, 0.1)});
  const Region body = softPolygon({{-0.3, -0.1}, {0.3, -0.1}, {0.44, 0.55}, {-0.44, 0.55}}, 0.1);
  const Region arms = unite(capsule({-0.28, 0.0}, {-0.56, 0.38}, 0.09), capsule({0.28, 0.0}, {0.56, 0.38}, 0.09));
  const Region hands = unite(circle({-0.58, 0.42}, 0.1), circle({0.58, 0.42}, 0.1));
  const Region legs = unite(capsule({-0.17, 0.5}, {-0.17, 0.86}, 0.1), capsule({0.17, 0.5}, {0.17, 0.86}, 0.1));
  const Region shoes = unite(ellipse({-0.36, 0.82, -0.04, 0.98}), ellipse({0.04, 0.82, 0.36, 0.98}));
  const Region silhouette = unite({head, hair, body, arms, hands, legs, shoes});
  const Placement placement = placementFor(silhouette, 0, target);
  const double unit = placement.scale;

  Look part = look;
  part.shadow = false;
  part.gloss = false;
  part.outline = look.outline.alpha > 0 ? paletteColor("ink") : look.outline;
  part.outline = withAlpha(part.outline, 0.8);
  // Works on a fresh copy of `part` at each call, so one part's fill doesn't carry over to the
  // next.
  auto draw = [&](const Region& region, const Color& fill) {
    Look partLook = part;
    partLook.fill = fill;
    drawBody(canvas, placement(region), partLook);
  };
  // The ground shadow takes the place of the parts' own shadows. It isn't in the silhouette, so it
  // doesn't shrink the figure, and it comes first so that the shoes cover it.
  if (look.shadow)
    canvas.paintSoft(placement(ellipse({-0.5, 0.9, 0.5, 1.04})), withAlpha(paletteColor("ink"), 0.22), unit * 0.04);
  // Later parts hide the joints of earlier ones: shoes over the leg ends, hands over the arm ends,
  // the body over shoulders and hips, then head and hair.
  draw(legs, paletteColor("navy"));
  draw(shoes, darker(look.second, 0.2));
  draw(arms, look.fill);
  draw(hands, skin);
  draw(body, look.fill);
  draw(head, skin);
  draw(hair, look.second);
  const Color ink = paletteColor("ink");
  for (double side : {-1.0, 1.0}) {
    canvas.paint(placement(circle({0.14 * side, -0.42}, 0.055)), ink);
    // The glint is offset by +0.02 in both eyes rather than mirrored, as if lit from one side.
    canvas.paint(placement(circle({0.14 * side + 0.02, -0.44}, 0.018)), paletteColor("white"));
    canvas.paintSoft(placement(circle({0.25 * side, -0.32}, 0.06)), withAlpha(paletteColor("pink"), 0.6), unit * 0.03);
  }
  // With y growing downwards, 25 to 155 degrees is the lower part of the circle, so the mouth
  // curves up at its ends.
  canvas.paint(placement(arc({0, -0.36}, 0.12, 25, 155, 0.04)), ink);
}

}  // namespace artgen
