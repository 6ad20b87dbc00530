// A rider's eyes: what a player sees of a riding track in a shot of the
// phone's screen. The gates across the track (tools/demo/demo_riding.h) are
// the only yellow and amber things on it; one far off shows as a small
// framed wall, and where its wall is missing lies the way through. A beast
// that rises beside the rider shows crimson at his side, as large as he is.
// Nothing here knows the level: it reads pixels.
#pragma once

#include <string>

#include "tests/pilot/screen.h"

namespace pilot {

// Where a gate opens: its 3 x 3 cells by column (0 the band's left edge, 1
// its middle, 2 its right edge) and band (0 the bottom, 1 the middle, 2 the
// top); true where there is no wall.
struct GateSight {
  bool seen = false;                             // a gate far off is in view
  bool clear = false;                            // its cells read plainly (each nearly all wall or all air)
  int left = 0, top = 0, right = 0, bottom = 0;  // its frame in the view
  bool open[3][3] = {};
  std::string Describe() const;  // "L..|..." rows from the top, for the log
};
// The farthest gate in view that stands clear of the view's edges and of
// the HUD and the controls (a small framed wall, wider than high).
GateSight SeeFarGate(const View& view, const Build& build);

// How plainly a gate seen reads: the mean brightness (luma, 0 to 255) of
// its walled cells less that of its open ones, each cell's inner part as
// SeeFarGate reads it. Near 0 the opening hardly differs from the wall
// around it, whatever their colours; 0 for a gate not seen.
int GateContrast(const View& view, const GateSight& sight);

// A beast beside the rider: -1 on his left, 1 on his right (across the
// band), kBeastHere at his side (within a couple of metres, its middle
// within a fifth of the view's width of him), 0 none.
constexpr int kBeastHere = 2;
int SeeBeastBeside(const View& view, const Build& build);

}  // namespace pilot
