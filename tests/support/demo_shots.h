// Reading the whole runs' captures of the demo set in the larger builds:
// pixels of a colour counted in a box, and the menu backdrop's steps.
#pragma once

#include <cstdint>
#include <vector>

namespace demo_shots {

// Pixels of `colour` in the box [x0, x1) x [y0, y1) of a picture `width`
// pixels wide.
inline int Count(const std::vector<uint16_t>& picture, int width, uint16_t colour, int x0, int y0, int x1,
                 int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += picture[size_t(y) * width + x] == colour ? 1 : 0;
  return n;
}

// Pixels of the box that are none of the menu backdrop's sixteen steps as
// `shown` (a demo colour 0xRRGGBB as the build shows it) gives them.
template <class Shown>
int OffTheBackdrop(const std::vector<uint16_t>& picture, int width, Shown shown, int x0, int y0, int x1,
                   int y1) {
  std::vector<uint16_t> steps;
  for (uint32_t i = 0; i < 16; ++i)
    steps.push_back(shown((10 + i * 3) << 16 | (20 + i * 4) << 8 | (60 + i * 8)));
  int other = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      bool step = false;
      for (uint16_t s : steps) step = step || picture[size_t(y) * width + x] == s;
      other += step ? 0 : 1;
    }
  return other;
}

}  // namespace demo_shots
