// Reading the whole runs' captures: a 5-6-5 pixel's channels widened to 8
// bits, and the light band of the message box.
#pragma once

#include <cstdint>
#include <cstdlib>

struct Rgb {
  int r, g, b;
};
inline Rgb Channels(uint16_t p) {
  return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

// The message box's light band, 0x05DCF6, give or take what the 5-6-5 pixels
// and the capture's rounding lose.
inline bool BandLight(uint16_t p) {
  const Rgb c = Channels(p);
  return c.r < 16 && std::abs(c.g - 0xDC) <= 8 && std::abs(c.b - 0xF6) <= 12;
}
