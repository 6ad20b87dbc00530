// The green road of a riding track's first segment in a whole run's capture
// (the plain build's window, the frame turned a quarter: the window's
// columns run along the frame's up, so the road's far end lies towards
// larger columns). Two captures a few frames apart show the track moving
// when the road's far end has come down the frame towards the rider.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless.h"

struct TrackRoad {
  int count = 0;       // green pixels; 0 when the capture cannot be read
  int farColumn = -1;  // the column below which 98 in 100 of them lie
};

inline TrackRoad MeasureTrackRoad(const std::string& path) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  TrackRoad road;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return road;
  std::vector<int> perColumn(static_cast<size_t>(w), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint16_t p = px[static_cast<size_t>(y) * w + x];
      const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      if (g >= r + 16 && g >= b + 16) {
        ++perColumn[static_cast<size_t>(x)];
        ++road.count;
      }
    }
  }
  int seen = 0;
  for (int x = 0; x < w && road.farColumn < 0; ++x) {
    seen += perColumn[static_cast<size_t>(x)];
    if (100 * seen >= 98 * road.count) road.farColumn = x;
  }
  return road;
}
