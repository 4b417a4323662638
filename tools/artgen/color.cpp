/*
 * Parses colour text and derives new colours from existing ones. Palette names and hex digits both
 * pass through fromRgb into straight-alpha components from 0 to 1. The shading helpers build on
 * mix, and then restore the original opacity.
 */
#include "tools/artgen/color.h"

#include <algorithm>
#include <cctype>

namespace artgen {
namespace {

struct NamedColor {
  const char* name;
  unsigned rgb;
};

// Soft, saturated-but-not-loud colours that sit well together on a child's screen.
constexpr NamedColor kPalette[] = {
    {"pink", 0xff8fb8},  {"rose", 0xf25f8c},   {"coral", 0xff7f6b},  {"red", 0xf0524f},
    {"orange", 0xffa23f}, {"peach", 0xffc7a3}, {"sun", 0xffd23f},    {"lemon", 0xfff27a},
    {"cream", 0xfff4dc},  {"sand", 0xf2d59b},  {"wood", 0xc98a52},   {"brown", 0x8a5a3c},
    {"grass", 0x6fcf5a},  {"mint", 0x7ee0b5},  {"green", 0x34b36f},  {"teal", 0x2fb8b0},
    {"sky", 0x6cc6f2},    {"water", 0x4aa8e8}, {"blue", 0x4c7ef3},   {"navy", 0x2e4a7d},
    {"lilac", 0xb99cf0},  {"purple", 0x8e62d9}, {"skin", 0xf6c9a0},  {"tan", 0xd9a070},
    {"grey", 0xa9abbd},   {"snow", 0xf5f8ff},  {"white", 0xffffff},  {"ink", 0x2f2a44},
    {"black", 0x000000},
};

// 0xff8fb8 becomes red 255/255 = 1, green 143/255 = 0.56 and blue 184/255 = 0.72.
Color fromRgb(unsigned rgb, double alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Takes either letter case: "1f" gives 1 * 16 + 15 = 31. The length is the caller's job; eight
// digits just fill a 32-bit value.
std::optional<unsigned> parseHex(const std::string& digits) {
  unsigned value = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return value;
}

}  // namespace

std::optional<Color> parseColor(const std::string& text) {
  if (text == "none" || text == "transparent") return Color{0, 0, 0, 0};
  if (!text.empty() && text[0] == '#') {
    const std::string digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    auto value = parseHex(digits);
    if (!value) return std::nullopt;
    if (digits.size() == 6) return fromRgb(*value);
    // Opacity sits in the last two digits: "#ff000080" is red at 128/255, about 0.5.
    return fromRgb(*value >> 8, (*value & 0xff) / 255.0);
  }
  // Names must match exactly, so "Pink" is not found.
  for (const auto& entry : kPalette)
    if (text == entry.name) return fromRgb(entry.rgb);
  return std::nullopt;
}

std::vector<std::string> paletteNames() {
  std::vector<std::string> names;
  for (const auto& entry : kPalette) names.emplace_back(entry.name);
  return names;
}

Color paletteColor(const std::string& name) {
  // An unknown name falls back to the palette's "ink" value, so callers need not handle failure.
  return parseColor(name).value_or(fromRgb(0x2f2a44));
}

// Blends opacity along with colour; a quarter of the way from 0.2 to 0.6 is 0.3.
Color mix(const Color& from, const Color& to, double amount) {
  amount = std::clamp(amount, 0.0, 1.0);
  auto blend = [amount](double a, double b) { return a + (b - a) * amount; };
  return {blend(from.red, to.red), blend(from.green, to.green), blend(from.blue, to.blue),
          blend(from.alpha, to.alpha)};
}

Color lighter(const Color& color, double amount) {
  // The white is opaque, so mix would also raise the opacity; withAlpha puts the original back.
  return withAlpha(mix(color, Color{1, 1, 1, 1}, amount), color.alpha);
}

Color darker(const Color& color, double amount) {
  // Shades towards the palette's ink, not pure black.
  return withAlpha(mix(color, paletteColor("ink"), amount), color.alpha);
}

Color withAlpha(const Color& color, double alpha) {
  return {color.red, color.green, color.blue, std::clamp(alpha, 0.0, 1.0)};
}

double luminance(const Color& color) {
  return 0.299 * color.red + 0.587 * color.green + 0.114 * color.blue;
}

Color contrastingInk(const Color& background) {
  // "sun" has luminance 0.81 and gets dark ink; "blue" has 0.49 and gets white. Opacity plays no
  // part.
  return luminance(background) > 0.62 ? paletteColor("ink") : paletteColor("white");
}

}  // namespace artgen
