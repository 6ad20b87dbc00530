#include "tests/pilot/track_eyes.h"

#include <algorithm>
#include <cstdlib>

#include "tests/pilot/fight_eyes.h"

namespace pilot {

namespace {

// Yellow or amber, also paled by the distance's haze: more red than blue,
// more green than blue, never much more green than red, and green at least
// half the red (the sky and the haze are bluer than red; the roads, posts
// and figures are not yellow; the rider's red, which a gate far off may
// show behind him when he rides high, has far less green than red).
bool Yellow(int r, int g, int b) {
  return r >= 70 && r - b >= 24 && g - b >= 10 && g <= r + 8 && 2 * g >= r;
}

// What lies behind a gate's opening: the sky and its haze, the posts and the
// roads, all bluish or grey (the rider's red and purple are neither this
// nor a wall, and count for nothing).
bool Air(int r, int g, int b) {
  return b >= r - 12 && g >= std::min(r, b) - 28;
}

// The part of the view where a gate far off or a beast shows: below the HUD,
// above the controls' row of the portrait panel, and (in the landscape
// builds) between the pad and the buttons.
Region LookRegion(const View& view, const Build& build) {
  const int viewH = static_cast<int>(view.height * build.viewHeight);
  const double side = build.frameTurned ? 0.2 : 0.02;
  return {static_cast<int>(view.width * side), static_cast<int>(viewH * 0.13),
          static_cast<int>(view.width * (1 - side)), static_cast<int>(viewH * 0.92)};
}

// The gate's frame spans 12.4 m by 8 m; inside it the band's columns and
// bands, as shares of the frame from its left and from its foot.
constexpr double kColumnEdges[4] = {100.0 / 1240, 280.0 / 1240, 960.0 / 1240, 1140.0 / 1240};
constexpr double kBandEdges[4] = {0.0, 290.0 / 800, 460.0 / 800, 760.0 / 800};

// The ways a gate can open: at the band's left edge, its right edge, both
// edges or all across; from the road to the frame's top, or only its top or
// its bottom band.
constexpr bool kSides[4][3] = {
    {true, false, false}, {false, false, true}, {true, false, true}, {true, true, true}};
constexpr bool kHeights[3][3] = {{false, false, true}, {true, false, false}, {true, true, true}};

// The inner part of a gate's cell (column from the left, band from the
// foot), clear of its borders.
struct CellBox {
  int x0, y0, x1, y1;  // inclusive
};
CellBox CellInside(const GateSight& gate, int column, int band) {
  const double w = gate.right - gate.left + 1, h = gate.bottom - gate.top + 1;
  const double x0 = kColumnEdges[column], x1 = kColumnEdges[column + 1];
  const double z0 = kBandEdges[band], z1 = kBandEdges[band + 1];
  return {gate.left + static_cast<int>(w * (x0 + (x1 - x0) * 0.2)),
          gate.bottom - static_cast<int>(h * (z1 - (z1 - z0) * 0.2)),
          gate.left + static_cast<int>(w * (x1 - (x1 - x0) * 0.2)),
          gate.bottom - static_cast<int>(h * (z0 + (z1 - z0) * 0.2))};
}

}  // namespace

std::string GateSight::Describe() const {
  std::string text;
  for (int band = 2; band >= 0; --band) {
    for (int column = 0; column < 3; ++column) text.push_back(open[column][band] ? '.' : '#');
    if (band > 0) text.push_back('/');
  }
  return text;
}

GateSight SeeFarGate(const View& view, const Build& build) {
  const Region region = LookRegion(view, build);
  const std::vector<Blob> blobs = Blobs(view, region, [](int r, int g, int b) { return Yellow(r, g, b); });
  // The far gate: a framed wall clear of the region's edges, 1.55 times as
  // wide as high (within the haze's blur), and of some size.
  const Blob* far = nullptr;
  for (const Blob& blob : blobs) {
    const int w = blob.right - blob.left + 1, h = blob.bottom - blob.top + 1;
    if (blob.touchesEdge || w < 40 || h < 24 || blob.count < 300) continue;
    const double aspect = static_cast<double>(w) / h;
    if (aspect < 1.25 || aspect > 1.9) continue;
    if (far == nullptr || w < far->right - far->left + 1) far = &blob;
  }
  GateSight sight;
  if (far == nullptr) return sight;
  sight.seen = true;
  sight.left = far->left;
  sight.top = far->top;
  sight.right = far->right;
  sight.bottom = far->bottom;
  // Each cell: wall, air, or hidden (behind the rider, or blurred).
  enum Cell { kWall, kAir, kHidden };
  Cell cells[3][3];
  for (int column = 0; column < 3; ++column) {
    for (int band = 0; band < 3; ++band) {
      const CellBox cell = CellInside(sight, column, band);
      int wall = 0, air = 0, all = 0;
      for (int y = cell.y0; y <= cell.y1; ++y) {
        for (int x = cell.x0; x <= cell.x1; ++x) {
          int r, g, b;
          view.At(x, y, &r, &g, &b);
          ++all;
          if (Yellow(r, g, b)) {
            ++wall;
          } else if (Air(r, g, b)) {
            ++air;
          }
        }
      }
      const int told = wall + air;
      cells[column][band] = kHidden;
      if (told < 6 || 10 * told < 3 * all) continue;
      if (5 * wall >= 4 * told) cells[column][band] = kWall;
      if (5 * wall <= told) cells[column][band] = kAir;
    }
  }
  // The one way of opening that every cell seen agrees with.
  int fits = 0;
  for (const auto& side : kSides) {
    for (const auto& height : kHeights) {
      bool agrees = true;
      for (int column = 0; column < 3 && agrees; ++column) {
        for (int band = 0; band < 3 && agrees; ++band) {
          const bool open = side[column] && height[band];
          if (cells[column][band] != kHidden && (cells[column][band] == kAir) != open) agrees = false;
        }
      }
      if (!agrees) continue;
      if (++fits == 1) {
        for (int column = 0; column < 3; ++column)
          for (int band = 0; band < 3; ++band) sight.open[column][band] = side[column] && height[band];
      }
    }
  }
  sight.clear = fits == 1;
  return sight;
}

int GateContrast(const View& view, const GateSight& sight) {
  if (!sight.seen) return 0;
  int64_t sums[2] = {}, counts[2] = {};  // walled, open
  for (int column = 0; column < 3; ++column) {
    for (int band = 0; band < 3; ++band) {
      const CellBox cell = CellInside(sight, column, band);
      const int open = sight.open[column][band] ? 1 : 0;
      for (int y = cell.y0; y <= cell.y1; ++y) {
        for (int x = cell.x0; x <= cell.x1; ++x) {
          int r, g, b;
          view.At(x, y, &r, &g, &b);
          sums[open] += (77 * r + 150 * g + 29 * b) >> 8;
          ++counts[open];
        }
      }
    }
  }
  if (counts[0] == 0 || counts[1] == 0) return 0;
  return static_cast<int>(sums[0] / counts[0] - sums[1] / counts[1]);
}

int SeeBeastBeside(const View& view, const Build& build) {
  // Anywhere in the 3D view below the HUD: no control shows crimson.
  const int viewH = static_cast<int>(view.height * build.viewHeight);
  const Region whole{0, static_cast<int>(viewH * 0.13), view.width, static_cast<int>(viewH * 0.95)};
  const std::vector<Blob> blobs =
      Blobs(view, whole, [](int r, int g, int b) { return RidingBeastCrimson(r, g, b); });
  // The rider, drawn in front, may cut a beast at his side in pieces: the
  // pieces count together, by where they lie (at his side, left, right).
  int totals[3] = {};  // left, here, right
  for (const Blob& blob : blobs) {
    if (blob.count < 100 || blob.bottom - blob.top + 1 < viewH / 24) continue;
    const int offset = (blob.left + blob.right) / 2 - view.width / 2;
    // At his side: within a fifth of the view's width of him (where a
    // pouncer rises a metre or two inside his band, within his slash's
    // reach); farther, across the band.
    totals[std::abs(offset) < view.width / 5 ? 1 : offset < 0 ? 0 : 2] += blob.count;
  }
  // As large as a figure beside him (some 2000 pixels in every build's
  // view), not one 20 m ahead (some 800).
  const int* most = std::max_element(totals, totals + 3);
  int side = 0;
  if (*most >= 1400) side = most == totals + 1 ? kBeastHere : most == totals ? -1 : 1;
  return side;
}

}  // namespace pilot
