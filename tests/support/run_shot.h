// A whole run's capture read back, and the colours of the second demo
// level that its pixel tests look for: the door by the road and the message
// box's band.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/shot_pixels.h"

namespace run_shot {

// The door by the second level's road: blue 0x1040E0, darker on its faces.
inline bool DoorBlue(uint16_t p) {
  const Rgb c = Channels(p);
  return c.b >= 32 && c.b >= 2 * c.r + 8 && c.b >= 2 * c.g + 8;
}
struct Shot {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  bool ok = false;
  template <class F>
  int Count(F&& f) const {
    int n = 0;
    for (uint16_t p : px) n += f(p) ? 1 : 0;
    return n;
  }
  // Window columns at least two thirds of the band colour: the message box's
  // frame lines, which the plain build's window shows turned a quarter.
  int BandColumns() const {
    int columns = 0;
    for (int x = 0; x < w; ++x) {
      int lit = 0;
      for (int y = 0; y < h; ++y) lit += BandLight(px[static_cast<size_t>(y) * w + x]) ? 1 : 0;
      if (3 * lit >= 2 * h) ++columns;
    }
    return columns;
  }
};

inline Shot Read(const std::string& path) {
  Shot s;
  s.ok = host::headless::ReadPng(path, &s.px, &s.w, &s.h) && s.w > 0 && s.h > 0;
  return s;
}

}  // namespace run_shot
