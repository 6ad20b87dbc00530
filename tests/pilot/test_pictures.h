// Small pictures for the pilots' eyes' tests: a picture of one colour, and
// boxes painted on it, as a shot holds them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tests/pilot/screen.h"

namespace pilot_test {

struct Colour {
  uint8_t r, g, b;
};

// A picture `width` by `height` all of `colour`.
inline pilot::Picture PlainPicture(int width, int height, Colour colour) {
  pilot::Picture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < p.rgb.size(); i += 3) {
    p.rgb[i] = colour.r;
    p.rgb[i + 1] = colour.g;
    p.rgb[i + 2] = colour.b;
  }
  return p;
}

// Paints the box from (x0, y0) to (x1, y1) (the second exclusive), clipped
// to the picture.
inline void Paint(pilot::Picture& p, int x0, int y0, int x1, int y1, Colour c) {
  for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
      const size_t i = (static_cast<size_t>(y) * p.width + x) * 3;
      p.rgb[i] = c.r;
      p.rgb[i + 1] = c.g;
      p.rgb[i + 2] = c.b;
    }
}

}  // namespace pilot_test
