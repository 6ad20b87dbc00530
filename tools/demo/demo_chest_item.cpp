#include "tools/demo/demo_chest_item.h"

#include <cmath>
#include <vector>

#include "tools/demo/demo_kit.h"

namespace tools {

namespace {

constexpr uint32_t kHeartColour = 0x3030E0;  // 0xBBGGRR: red
constexpr int32_t kDepth = 10;               // half the heart's depth
// Each piece is a box turned a quarter on its face (a diamond): its centre
// (x, z) and half its diagonal.
struct Piece {
  double x, z, r;
};
constexpr Piece kPieces[kDemoChestPieces] = {{-33, 27, 36}, {33, 27, 36}, {0, -18, 54}};
// The new piece starts this far out from its place and is in place a
// little after half the turn.
constexpr double kFlyIn = 100.0;
constexpr double kInPlaceAt = 0.6;

// The eight corners of a piece in the order of the plain box (the four at
// the back, then the four at the front), moved out by `out` from its place
// along the line from the heart's middle, and turned by `turn` of a turn
// about the upright axis. A piece not shown has every corner at the middle.
void AddPiece(std::vector<int16_t>& frame, const Piece& piece, double out, bool shown, double turn) {
  const double a = turn * 2.0 * 3.14159265358979323846;
  const double c = std::cos(a), s = std::sin(a);
  const double len = std::hypot(piece.x, piece.z);
  const double cx = piece.x + (len > 0 ? piece.x / len : 0) * out;
  const double cz = piece.z + (len > 0 ? piece.z / len : 1) * out;
  const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int face : {-1, 1}) {
    for (const auto& corner : corners) {
      double x = 0, y = 0, z = 0;
      if (shown) {
        // The box's square face stands in the heart's plane, turned a
        // quarter; its depth runs across it (so that its faces still look
        // outward).
        x = cx + piece.r * (corner[0] - corner[1]) / 2;
        z = cz + piece.r * (corner[0] + corner[1]) / 2;
        y = -face * kDepth;
      }
      frame.push_back(static_cast<int16_t>(std::lround(x * c - y * s)));
      frame.push_back(static_cast<int16_t>(std::lround(x * s + y * c)));
      frame.push_back(static_cast<int16_t>(std::lround(z)));
    }
  }
}

// A box closed on all six sides: the plain box with its bottom face too,
// facing out, so that the turning piece shows from behind as well.
MorphNodeSpec ClosedBoxNode(uint32_t colour, uint16_t texture, int32_t height) {
  MorphNodeSpec node = ShadedBoxNode(colour, texture, height);
  MorphPolygonSpec first = node.polygons[0], second = node.polygons[1];
  first.a = 0, first.b = 2, first.c = 1;
  second.a = 0, second.b = 3, second.c = 2;
  node.polygons.push_back(first);
  node.polygons.push_back(second);
  return node;
}

}  // namespace

Bytes BuildChestItemModel(uint16_t texture) {
  MorphModelSpec spec;
  for (int k = 0; k < kDemoChestPieces; ++k)
    spec.nodes.push_back(ClosedBoxNode(kHeartColour, texture, 2 * kDepth));
  for (int found = 0; found < kDemoChestPieces; ++found) {
    // A key frame each pass, the last one short of a whole turn.
    MorphAnimSpec turn;
    for (uint16_t f = 0; f < kDemoChestItemTurnFrames; ++f) {
      const double t = static_cast<double>(f) / kDemoChestItemTurnFrames;
      const double out = t < kInPlaceAt ? kFlyIn * (1.0 - t / kInPlaceAt) : 0.0;
      std::vector<int16_t> frame = {0, 0, 0};
      for (int k = 0; k < kDemoChestPieces; ++k)
        AddPiece(frame, kPieces[k], k == found ? out : 0.0, k <= found, t);
      turn.frames.push_back(frame);
    }
    spec.anims.push_back(turn);
  }
  return BuildMorphModelEntry(spec);
}

}  // namespace tools
