#pragma once
// A picture being drawn: premultiplied RGBA in floating point, painted region by region with
// 4x4 supersampling so that every edge comes out smooth.
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/color.h"
#include "tools/artgen/region.h"

namespace artgen {

class Canvas {
 public:
  // A fully transparent picture; sizes below 1 are taken as 1.
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // The whole picture as a box (0, 0, width, height).
  Box box() const { return {0, 0, double(width_), double(height_)}; }

  // Paints `color` over the picture where `region` covers it (source-over).
  void paint(const Region& region, const Color& color);
  // Same, with a colour chosen per pixel (gradients, shading); `shader` gets pixel centres.
  void paint(const Region& region, const std::function<Color(Point)>& shader);
  // A blurred paint: full strength `softness` pixels inside the edge, fading to nothing
  // `softness` pixels outside it (shadows, glows, soft particles).
  void paintSoft(const Region& region, const Color& color, double softness);
  // Multiplies every pixel's opacity by `alpha` (0..1).
  void fade(double alpha);
  // Draws `picture` scaled into `destination` (box-filtered; for the sample sheet).
  void drawPicture(const Canvas& picture, Box destination);

  // Straight-alpha RGBA bytes, rows top to bottom; fully transparent pixels are all zero.
  std::vector<uint8_t> toRgba() const;
  // Opacity of a pixel 0..1 (0 outside the picture).
  double alphaAt(int x, int y) const;
  // Straight colour of a pixel.
  Color colorAt(int x, int y) const;
  // Replaces one pixel (outside the picture: nothing).
  void setPixel(int x, int y, const Color& color);

 private:
  struct Pixel {
    float red = 0, green = 0, blue = 0, alpha = 0;  // premultiplied
  };
  void blend(int x, int y, const Color& color, double coverage);
  template <typename Coverage, typename Shade>
  void paintEach(const Box& bounds, Coverage coverage, Shade shade);

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

}  // namespace artgen
