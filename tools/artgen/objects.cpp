// Everyday things a child knows by their outline (scissors, a comb, a hammer, a bottle, bread,
// a dress...), each drawn in unit space as a few coloured parts and fitted into the picture.
#include "tools/artgen/objects.h"

#include <algorithm>
#include <map>

#include "tools/artgen/object_parts.h"

namespace artgen {
namespace {

using namespace things;

using Maker = Parts (*)(const Look&);

// Colours are kept as palette names and looked up only in defaultObjectColours, so the table
// itself holds no Color values.
struct Kind {
  Maker make;
  const char* fill;    // default colour names
  const char* second;
};

// The one place that ties a shape name to its maker: recognising, listing, default colours and
// drawing all read it, so a new thing needs a row here. The key is what callers ask for and may
// differ from the maker's name, as "oilCan" does for can. The table is built on the first call and
// never changes afterwards.
const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> all = {
      {"scissors", {scissors, "coral", "white"}},   {"showerHead", {showerHead, "sky", "water"}},
      {"comb", {comb, "orange", "white"}},          {"hammer", {hammer, "grey", "wood"}},
      {"spanner", {spanner, "grey", "white"}},      {"paintBrush", {paintBrush, "red", "wood"}},
      {"cloth", {cloth, "peach", "white"}},         {"towel", {towel, "peach", "white"}},
      {"bottle", {bottle, "orange", "white"}},      {"milk", {milk, "white", "sky"}},
      {"bread", {bread, "sand", "white"}},          {"apple", {apple, "red", "white"}},
      {"orange", {orange, "orange", "white"}},      {"lemon", {lemon, "lemon", "white"}},
      {"banana", {banana, "sun", "white"}},         {"carrot", {carrot, "orange", "white"}},
      {"cheese", {cheese, "sun", "white"}},         {"eggs", {eggs, "snow", "sand"}},
      {"fish", {fish, "sky", "white"}},             {"cake", {cake, "pink", "white"}},
      {"jar", {jar, "sun", "red"}},                 {"cup", {cup, "sky", "white"}},
      {"spoon", {spoon, "grey", "white"}},          {"plate", {plate, "white", "snow"}},
      {"ball", {ball, "coral", "white"}},           {"hat", {hat, "sun", "red"}},
      {"book", {book, "teal", "white"}},            {"teddy", {teddy, "wood", "white"}},
      {"drink", {drink, "orange", "white"}},        {"trolley", {trolley, "snow", "grey"}},
      {"dress", {dress, "pink", "white"}},          {"suit", {suit, "navy", "red"}},
      {"vest", {vest, "sky", "white"}},             {"purse", {purse, "orange", "brown"}},
      {"sponge", {sponge, "sun", "white"}},         {"oilCan", {can, "purple", "grey"}},
      {"screws", {screws, "grey", "white"}},        {"pliers", {pliers, "grey", "blue"}},
      {"toolBox", {toolBox, "red", "grey"}},        {"pump", {pump, "sky", "grey"}},
      {"bowl", {bowl, "peach", "mint"}},            {"steamer", {steamer, "snow", "white"}},
      {"dye", {dye, "pink", "white"}},              {"razor", {razor, "lilac", "grey"}},
      {"foam", {foam, "sky", "white"}},          {"broom", {broom, "sun", "wood"}},
      {"popcorn", {popcorn, "red", "cream"}},    {"lips", {lips, "red", "white"}},
      {"eye", {eye, "sky", "white"}},            {"blush", {blush, "rose", "sand"}},
      {"watch", {watch, "sky", "brown"}},        {"bin", {bin, "green", "white"}},
      {"needle", {needle, "red", "white"}},    {"glass", {glass, "orange", "white"}},
      {"potLid", {potLid, "sky", "grey"}},      {"filmReel", {filmReel, "grey", "ink"}},
      {"closedEye", {closedEye, "skin", "ink"}},     {"arm", {arm, "skin", "white"}},
      {"forearm", {forearm, "skin", "white"}},
  };
  return all;
}

}  // namespace

bool isObjectShape(const std::string& shape) { return kinds().count(shape) > 0; }

// Names come out in the map's sorted order, not in the order of the rows above.
std::vector<std::string> objectShapeNames() {
  std::vector<std::string> names;
  for (const auto& [name, kind] : kinds()) names.push_back(name);
  return names;
}

void defaultObjectColours(const std::string& shape, Color& fill, Color& second) {
  const auto found = kinds().find(shape);
  if (found == kinds().end()) return;
  fill = paletteColor(found->second.fill);
  second = paletteColor(found->second.second);
}

// Works in two rounds: the parts are first made and measured together in unit space, then each is
// moved and scaled by the same amounts, so they keep their places relative to one another. An
// unknown shape draws nothing.
void drawObject(Canvas& canvas, const std::string& shape, Box target, const Look& look) {
  const auto found = kinds().find(shape);
  if (found == kinds().end()) return;
  const Parts parts = found->second.make(look);
  // Starts inside out, so the first part's bounds replace all four sides and later parts can only
  // widen them.
  Box bounds{1e30, 1e30, -1e30, -1e30};
  for (const Part& part : parts) {
    const Box& b = part.region.bounds();
    bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
              std::max(bounds.bottom, b.bottom)};
  }
  // The tighter direction decides, which keeps the proportions: parts spanning 2 by 1 units in a
  // 200 by 200 target give min(100, 200) = 100, a 200 by 100 picture.
  const double scale = std::min(target.width() / bounds.width(), target.height() / bounds.height());
  const Point middle = bounds.centre(), centre = target.centre();
  // The measured middle is moved to the unit origin before scaling, because a thing need not be
  // drawn symmetrically around it; without this step a lopsided one would sit off the target's
  // centre.
  auto placed = [&](const Region& unit) {
    return place(translate(unit, {-middle.x, -middle.y}), centre, scale);
  };
  std::vector<Region> solid;
  for (const Part& part : parts)
    if (part.outlined) solid.push_back(placed(part.region));
  // The outlined parts are joined into one silhouette and shaded before any part is painted, so no
  // part casts a shadow on its neighbour. Flat details add nothing to it.
  if (look.shadow && !solid.empty()) drawShadow(canvas, unite(solid), look);
  for (const Part& part : parts) {
    Look partLook = look;
    // The common shadow is already down, so the copy handed on for this part must not ask for
    // another.
    partLook.shadow = false;
    partLook.fill = part.fill;
    partLook.outline = withAlpha(darker(part.fill, 0.5), 0.9);
    // Very pale parts swap the darkened fill for translucent ink, but only when the caller's
    // outline is not fully transparent. The caller's outline colour itself is not used here, just
    // its alpha.
    if (look.outline.alpha > 0 && luminance(part.fill) > 0.8) partLook.outline = withAlpha(paletteColor("ink"), 0.55);
    if (!part.outlined) {
      canvas.paint(placed(part.region), part.fill);
      continue;
    }
    drawBody(canvas, placed(part.region), partLook);
  }
}

}  // namespace artgen
