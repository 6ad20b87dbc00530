#include "tools/demo/demo_chest_item.h"

#include <cmath>
#include <vector>

#include "tools/demo/demo_kit.h"

namespace tools {

namespace {

constexpr uint32_t kItemColour = 0x40C0F0;  // 0xBBGGRR: gold

// The corners of the upright box turned by a fraction of a turn about its
// upright axis, centred on its middle height: the root, then the four base
// corners and the four top corners.
std::vector<int16_t> TurnedFrame(double turn) {
  const double a = turn * 2.0 * 3.14159265358979323846;
  const double c = std::cos(a), s = std::sin(a);
  const double h = kDemoChestItemHalf;
  const int16_t bottom = static_cast<int16_t>(-kDemoChestItemHeight / 2);
  const int16_t top = static_cast<int16_t>(kDemoChestItemHeight / 2);
  std::vector<int16_t> frame = {0, 0, 0};
  const double corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int16_t z : {bottom, top}) {
    for (const auto& corner : corners) {
      frame.push_back(static_cast<int16_t>(std::lround(corner[0] * c - corner[1] * s)));
      frame.push_back(static_cast<int16_t>(std::lround(corner[0] * s + corner[1] * c)));
      frame.push_back(z);
    }
  }
  return frame;
}

}  // namespace

Bytes BuildChestItemModel(uint16_t texture) {
  MorphModelSpec spec;
  spec.nodes.push_back(ShadedBoxNode(kItemColour, texture, kDemoChestItemHeight));
  // The three turns alike: a key frame each pass, the last one short of a
  // whole turn so that the next turn's first frame follows on smoothly.
  MorphAnimSpec turn;
  for (uint16_t f = 0; f < kDemoChestItemTurnFrames; ++f)
    turn.frames.push_back(TurnedFrame(static_cast<double>(f) / kDemoChestItemTurnFrames));
  spec.anims = {turn, turn, turn};
  return BuildMorphModelEntry(spec);
}

}  // namespace tools
