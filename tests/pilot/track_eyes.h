// A rider's eyes: what a player sees of a riding track in a shot of the
// phone's screen. The gates across the track (tools/demo/demo_riding.h) are
// the only yellow and amber things on it; one far off shows as a small
// framed wall, and where its wall is missing lies the way through. A beast
// that rises beside the rider shows crimson at his side, as large as he is.
// Nothing here knows the level: it reads pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pilot {

// A picture, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

// A binary PPM (P6, 255) as the game's `shot FILE.ppm` writes it; false when
// the file is not one.
bool ReadPpm(const std::string& path, Picture* picture);

// How a build shows its play: whether its frame lies turned a quarter on the
// screen held upright (the plain and landscape builds), and how much of the
// upright frame the 3D view fills from the top (the portrait build's panel
// takes the rest).
struct Build {
  bool frameTurned = true;
  double viewHeight = 1.0;
};
// The screen as the player holds it to play: the frame upright (a view of
// the shot, which it does not copy).
class View {
 public:
  View(const Picture& screen, const Build& build);
  int width = 0, height = 0;
  void At(int x, int y, int* r, int* g, int* b) const {
    // The frame's top lies along the screen's right edge when it is turned:
    // the view's (x, y) is the screen's (width - 1 - y, x).
    const size_t i = turned_ ? (static_cast<size_t>(x) * screenWidth_ + (screenWidth_ - 1 - y)) * 3
                             : (static_cast<size_t>(y) * screenWidth_ + x) * 3;
    *r = rgb_[i];
    *g = rgb_[i + 1];
    *b = rgb_[i + 2];
  }

 private:
  const uint8_t* rgb_;
  size_t screenWidth_;
  bool turned_;
};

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

// A beast beside the rider: -1 on his left, 1 on his right, kBeastHere
// right at his side (within a couple of metres), 0 none.
constexpr int kBeastHere = 2;
int SeeBeastBeside(const View& view, const Build& build);

}  // namespace pilot
