#pragma once
// The label font: a hand-made 5x7 bitmap face (printable ASCII) with two rows of descenders,
// proportionally spaced.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace artgen {

// Rows of a letter's capital height, and all rows including descenders.
constexpr int kCapRows = 7;
constexpr int kGlyphRows = 9;
// Empty columns between two letters, and the width of a space.
constexpr int kLetterGap = 1;
constexpr int kSpaceColumns = 3;

struct Glyph {
  int columns = 0;                      // ink width, 1..5 (0 for a space)
  std::array<uint8_t, kGlyphRows> rows{};  // bit c set: ink in column c (from the left)
  bool ink(int column, int row) const {
    return row >= 0 && row < kGlyphRows && column >= 0 && column < columns && (rows[row] >> column & 1);
  }
};

// The glyph of a character; characters the font lacks draw as '?'.
const Glyph& glyphFor(char32_t character);
// Decodes UTF-8; broken sequences become U+FFFD (which draws as '?').
std::u32string decodeUtf8(std::string_view text);
// Width in font columns of a run of text, gaps included.
int textColumns(std::u32string_view text);

}  // namespace artgen
