#include "tools/demo/demo_objects.h"

#include <algorithm>
#include <array>

#include "tools/demo/demo_numbers.h"
#include "tools/morph_model_writer.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

using Frame = DemoBoxFrame;

// Model ids of the objects (props and traps take ids up to 999).
constexpr uint16_t kStepModel = 1351;              // 2 m x 2 m, 1 m high: the blocks either side of the pit
constexpr uint16_t kChestModel = kDemoChestModel;  // a chest whose lid rises as it opens
constexpr uint16_t kCrusherModel = 873;            // a 1 m block that drops and rises
constexpr uint16_t kPlatformModel = 874;           // 1 m x 2 m slab, 20 cm thick
constexpr uint16_t kHighStepModel = 1352;          // 1.5 m x 2 m, 2 m high: the step past the far block
constexpr uint16_t kTrapIdleModel = 875;           // a flat plate
constexpr uint16_t kTrapSprungModel = 876;
constexpr uint16_t kCrusherMarkModel = 1353;  // the yellow patch on the block's top under the crusher
constexpr uint16_t kWellWallModel = 1354;     // the wall beyond the sinking platform

constexpr int32_t kStepHalf = 100, kStepHeight = 100;
constexpr int32_t kPitHalf = 75;  // the pit between the blocks is 1.5 m wide
// The step is deeper than the 1.1 m that his climb from the far block
// carries him, so that he comes out on its top.
constexpr int32_t kHighStepHalfX = 75, kHighStepHeight = 200;
constexpr int32_t kClimbOnto = 110;  // how far on his climb onto a 1 m rise carries him
constexpr int32_t kPlatformHalfX = 50, kPlatformHalfY = 100, kPlatformThickness = 20;
constexpr int16_t kCrusherDrop = 250;   // how far its drop brings it down
constexpr int32_t kHeroJumpRise = 230;  // how high the hero's jump rises
constexpr int32_t kCharacterHalf = 45;  // half the side of a character's box
constexpr int32_t kCrusherHalf = 40;    // half the side of the crusher's box
// The crusher's patch: where it crushes (its box and half of his) on the
// block's top, from the block's near edge; across the road the same reach,
// its box and half of his either side.
constexpr int32_t kCrusherMarkMinX = kDemoNearBlockX - 100;
constexpr int32_t kCrusherMarkMaxX = kDemoCrusherX + kCrusherHalf + kCharacterHalf;
constexpr int16_t kCrusherMarkHalfX = (kCrusherMarkMaxX - kCrusherMarkMinX) / 2;
constexpr int16_t kCrusherMarkHalfY = kCrusherHalf + kCharacterHalf;
// The crusher's drawn block covers its whole patch: its box, which the game
// measures, is 80 cm across, but whoever it crushes has his box under it and
// may stand with his body beside it; drawn over the patch, the falling block
// comes down on every hero it crushes, never beside him.
constexpr int16_t kCrusherShownOffsetX = kCrusherMarkMinX + kCrusherMarkHalfX - kDemoCrusherX;
constexpr int32_t kWellWallHalfX = 10, kWellWallHalfY = 1800;

// Record types and prop kinds as the factory reads them.
constexpr uint16_t kKindCrusher = 10;
constexpr uint16_t kKindSinking = 17;
constexpr uint16_t kRopeSegments = 10;
constexpr uint16_t kTrapZoneHalf = 60;
constexpr uint32_t kTrapPlateColour = 0x1858B0, kTrapSpikesColour = 0x2020F0;  // 0xBBGGRR
constexpr int16_t kTrapSpikesHeight = 45;

// A prop record: model, variant, parameter 2, kind, kind high, heading, parameter 6.

}  // namespace

namespace {

MorphModelSpec AnimatedBoxSpec(int16_t halfX, int16_t halfY, uint32_t colour,
                               const std::vector<std::vector<DemoBoxFrame>>& anims, bool openToMinusX) {
  MorphModelSpec spec;
  MorphNodeSpec node;
  node.vertexCount = 8;
  node.flags = 3;  // textured, vertex colours
  // The top and the four sides (-y, +x, +y, -x), as two triangles each;
  // open to -x, the last is the +x side's inner face.
  std::array<std::array<uint16_t, 4>, 5> quads = {
      {{4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}};
  if (openToMinusX) quads[4] = {5, 6, 2, 1};
  const uint32_t shades[5] = {100, 70, 55, 45, 85};
  // Each face shows the texture once a metre, as the level's boxes do (1024
  // a texture's width), over its size in the first key frame: a face whose
  // corners all sat on one texel would show that texel alone.
  const int32_t height = !anims.empty() && !anims[0].empty() ? anims[0][0].top : 100;
  const int32_t across[5][2] = {{2 * halfX, 2 * halfY},
                                {2 * halfX, height},
                                {2 * halfY, height},
                                {2 * halfX, height},
                                {2 * halfY, height}};
  const auto place = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 1, 6399) * 1024 / 100); };
  for (size_t q = 0; q < quads.size(); ++q) {
    const uint16_t u = place(across[q][0]), v = place(across[q][1]);
    const std::array<std::array<uint16_t, 2>, 4> uvs = {{{0, 0}, {u, 0}, {u, v}, {0, v}}};
    const uint32_t shaded = ((colour & 0xFF) * shades[q] / 100) |
                            ((colour >> 8 & 0xFF) * shades[q] / 100) << 8 |
                            ((colour >> 16 & 0xFF) * shades[q] / 100) << 16;
    for (const std::array<int, 3>& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      MorphPolygonSpec polygon;
      polygon.a = quads[q][tri[0]];
      polygon.b = quads[q][tri[1]];
      polygon.c = quads[q][tri[2]];
      polygon.textureId = kDemoTexture;
      for (int k = 0; k < 3; ++k) {
        polygon.uv[2 * k] = uvs[static_cast<size_t>(tri[k])][0];
        polygon.uv[2 * k + 1] = uvs[static_cast<size_t>(tri[k])][1];
      }
      for (uint32_t& c : polygon.colour) c = shaded;
      node.polygons.push_back(polygon);
    }
  }
  spec.nodes.push_back(node);
  for (const std::vector<DemoBoxFrame>& frames : anims) {
    MorphAnimSpec anim;
    for (const DemoBoxFrame& f : frames) {
      const int16_t bottom = f.lift, top = static_cast<int16_t>(f.lift + f.top);
      const int16_t mx = static_cast<int16_t>(-halfX), my = static_cast<int16_t>(-halfY);
      anim.frames.push_back({0,     0,     0,      mx,    my,    bottom, halfX, my,    bottom,
                             halfX, halfY, bottom, mx,    halfY, bottom, mx,    my,    top,
                             halfX, my,    top,    halfX, halfY, top,    mx,    halfY, top});
    }
    spec.anims.push_back(anim);
  }
  return spec;
}

}  // namespace

Bytes BuildAnimatedBoxModel(int16_t halfX, int16_t halfY, uint32_t colour,
                            const std::vector<std::vector<DemoBoxFrame>>& anims, bool openToMinusX) {
  return BuildMorphModelEntry(AnimatedBoxSpec(halfX, halfY, colour, anims, openToMinusX));
}

Bytes BuildAnimatedBoxModel(int16_t halfX, int16_t halfY, uint32_t colour,
                            const std::vector<std::vector<DemoBoxFrame>>& anims, const DemoFloorMark& mark) {
  MorphModelSpec spec = AnimatedBoxSpec(halfX, halfY, colour, anims, false);
  // The mark: one square facing up, flat, in its colour over the texture,
  // which it shows once a metre as the level's boxes do.
  MorphNodeSpec node;
  node.vertexCount = 4;
  node.flags = 3;  // textured, vertex colours
  const auto across = static_cast<uint16_t>(std::clamp(2 * mark.half, 1, 6399) * 1024 / 100);
  const std::array<std::array<uint16_t, 2>, 4> uvs = {{{0, 0}, {across, 0}, {across, across}, {0, across}}};
  for (const std::array<uint16_t, 3>& tri :
       {std::array<uint16_t, 3>{0, 1, 2}, std::array<uint16_t, 3>{0, 2, 3}}) {
    MorphPolygonSpec polygon;
    polygon.a = tri[0];
    polygon.b = tri[1];
    polygon.c = tri[2];
    polygon.textureId = kDemoTexture;
    for (size_t k = 0; k < 3; ++k) {
      polygon.uv[2 * k] = uvs[tri[k]][0];
      polygon.uv[2 * k + 1] = uvs[tri[k]][1];
    }
    for (uint32_t& c : polygon.colour) c = mark.colour;
    node.polygons.push_back(polygon);
  }
  spec.nodes.push_back(node);
  const int16_t h = mark.half, l = static_cast<int16_t>(-mark.half);
  for (MorphAnimSpec& anim : spec.anims)
    for (std::vector<int16_t>& frame : anim.frames)
      frame.insert(frame.end(), {l, l, mark.lift, h, l, mark.lift, h, h, mark.lift, l, h, mark.lift});
  return BuildMorphModelEntry(spec);
}

namespace {

// The crusher: its 80 cm box (the first node, which the game measures) inside
// a drawn block over its whole patch (the second), both moving alike.
Bytes BuildCrusherModel(const std::vector<std::vector<Frame>>& anims) {
  constexpr uint32_t kColour = 0x404080;  // dark brown
  MorphModelSpec spec = AnimatedBoxSpec(kCrusherHalf, kCrusherHalf, kColour, anims, false);
  const MorphModelSpec shown = AnimatedBoxSpec(kCrusherMarkHalfX, kCrusherMarkHalfY, kColour, anims, false);
  spec.nodes.push_back(shown.nodes[0]);
  for (size_t a = 0; a < spec.anims.size(); ++a) {
    for (size_t f = 0; f < spec.anims[a].frames.size(); ++f) {
      std::vector<int16_t>& frame = spec.anims[a].frames[f];
      const std::vector<int16_t>& more = shown.anims[a].frames[f];
      // Past the root's three values, the shown block's corners, moved along x.
      for (size_t k = 3; k < more.size(); ++k)
        frame.push_back(static_cast<int16_t>(more[k] + ((k - 3) % 3 == 0 ? kCrusherShownOffsetX : 0)));
    }
  }
  return BuildMorphModelEntry(spec);
}

}  // namespace

void AddDemoObjects(DemoLevel& demo) {
  if (demo.index != 1) return;
  // The pit: a gap between two raised blocks the hero stands on, a rope
  // hanging over its middle.
  static_assert(kDemoNearBlockX == kDemoRopeX - kPitHalf - kStepHalf, "the near block's edge is the pit's");
  static_assert(kDemoFarBlockX == kDemoRopeX + kPitHalf + kStepHalf, "the far block's edge is the pit's");
  static_assert(kDemoPitNearX == kDemoNearBlockX + kStepHalf && kDemoPitFarX == kDemoFarBlockX - kStepHalf,
                "the floor's hole lies between the blocks");
  for (int32_t cx : {kDemoNearBlockX, kDemoFarBlockX}) {
    demo.AddCodedBox(
        {cx - kStepHalf, kDemoPitY - kStepHalf, 0, cx + kStepHalf, kDemoPitY + kStepHalf, kStepHeight},
        kStepModel, 1, 1);
  }
  demo.level.AddRecord(REC_ROPE_ANCHOR, kDemoRopeX, kDemoPitY, kDemoRopeTop, {kRopeSegments});
  // The high step past the far block, and the sinking platform a gap off
  // it, level with its top. Loaded, the platform sinks 2 m below where it rests:
  // resting 2 m up, it stops with its top on the floor.
  static_assert(kDemoHighStepX == kDemoFarBlockX + kStepHalf + kHighStepHalfX,
                "the step lies against the far block");
  static_assert(kDemoSinkingX == kDemoHighStepX + kHighStepHalfX + kDemoSinkingGap + kPlatformHalfX,
                "the platform lies the gap past the step");
  static_assert(2 * kHighStepHalfX > kClimbOnto, "his climb onto the step ends on its top");
  static_assert(kDemoSinkingGap > kCharacterHalf,
                "a character's box standing on the platform never reaches over the step");
  static_assert(kDemoSinkingRestZ == kHighStepHeight, "the platform rests level with the step");
  static_assert(kDemoSinkingRestZ - kDemoSinkingDepth == 0, "it sinks to the floor, not under it");
  demo.AddCodedBox({kDemoHighStepX - kHighStepHalfX, kDemoPitY - kStepHalf, 0,
                    kDemoHighStepX + kHighStepHalfX, kDemoPitY + kStepHalf, kHighStepHeight},
                   kHighStepModel, 1, 1);
  AddProp(demo, kDemoSinkingX, kDemoPitY, kDemoSinkingRestZ, kPlatformModel, kKindSinking);
  // The well's far side: a wall across the whole yard, higher than his jump
  // from the step takes him (2 m and 2.3 m more), too thin to stand on and
  // with faces he cannot climb, right behind the platform.
  static_assert(kDemoWellWallX - kWellWallHalfX == kDemoSinkingX + kPlatformHalfX,
                "the wall stands right behind the platform");
  static_assert(kDemoWellWallX + kWellWallHalfX == kDemoRoadEndX, "the wall stands at the floor's end");
  static_assert(kDemoWellWallHeight > kHighStepHeight + kHeroJumpRise, "no jump from the step clears it");
  static_assert(kDemoSinkingGap < 2 * kCharacterHalf, "he cannot drop into the gap beside the platform");
  demo.AddCodedBox({kDemoWellWallX - kWellWallHalfX, -kWellWallHalfY, 0, kDemoWellWallX + kWellWallHalfX,
                    kWellWallHalfY, kDemoWellWallHeight},
                   kWellWallModel, 1, 0);
  // The floor trap: its zone is a box 60 either way around it.
  BlobRecord& trap =
      demo.level.AddRecord(REC_FLOOR_TRAP, kDemoTrapX, kDemoPitY, 0, {kTrapIdleModel, kTrapSprungModel});
  trap.shape = kShapeBox;
  trap.extent1 = kTrapZoneHalf;
  trap.extent2 = kTrapZoneHalf;
  // The crusher over the near block: its drop (2.5 m) brings it down on the
  // block's top.
  static_assert(kDemoCrusherZ - kCrusherDrop == kStepHeight, "it falls onto the block's top");
  static_assert(kDemoCrusherX - kCrusherHalf < kDemoNearBlockX && kDemoCrusherX > kDemoNearBlockX - kStepHalf,
                "it hangs over the block's near part");
  // Whoever stands on the road against the block's face (his box up to the
  // face) is never under it: only the patch on the block's top is its reach.
  static_assert(kDemoCrusherX - kCrusherHalf > kDemoNearBlockX - kStepHalf,
                "it falls wholly on the block's top");
  AddProp(demo, kDemoCrusherX, kDemoPitY, kDemoCrusherZ, kCrusherModel, kKindCrusher);
  // Its patch on the block's top, drawn only, seen from afar: where whoever
  // stands when it falls is crushed (its box and half of his).
  GeometryNode mark;
  mark.modelId = kCrusherMarkModel;
  mark.x = static_cast<int16_t>(kCrusherMarkMinX + kCrusherMarkHalfX);
  mark.y = static_cast<int16_t>(kDemoPitY);
  mark.z = static_cast<int16_t>(kStepHeight);
  demo.level.nodes.push_back(mark);
  AddProp(demo, kDemoChestX, kDemoChestY, 0, kChestModel, kKindChest);
}

void AddDemoObjectModels(DemoModels& models) {
  models.push_back({kStepModel, BuildBoxModel(kStepHalf, kStepHalf, kStepHeight, 0x707090, kDemoTexture)});
  models.push_back(
      {kHighStepModel, BuildBoxModel(kHighStepHalfX, kStepHalf, kHighStepHeight, 0x707090, kDemoTexture)});
  models.push_back({kPlatformModel, BuildBoxModel(kPlatformHalfX, kPlatformHalfY, kPlatformThickness,
                                                  0x40A0C0, kDemoTexture)});
  // The chest: closed (animation 0 opens it, the lid rising from 50 to 80),
  // then open.
  models.push_back(
      {kChestModel,
       BuildAnimatedBoxModel(40, 30, 0x2080C0, {{{50, 0}, {60, 0}, {70, 0}, {80, 0}}, {{80, 0}, {80, 0}}})});
  // The crusher, dark brown: resting; shaking, a judder of up to 30 cm down
  // and back every four frames that shows from afar while it waits to fall;
  // dropping 250 to the floor in ten frames; rising again.
  std::vector<Frame> drop, rise;
  constexpr int16_t kDropStep = kCrusherDrop / 10;
  for (int16_t k = 0; k <= 10; ++k) drop.push_back({100, static_cast<int16_t>(-kDropStep * k)});
  for (int16_t k = 10; k >= 0; --k) rise.push_back({100, static_cast<int16_t>(-kDropStep * k)});
  const std::vector<std::vector<Frame>> crusherAnims = {
      {{100, 0}, {100, 0}}, {{100, 0}, {100, -30}, {100, -10}, {100, -25}, {100, 0}}, drop, rise};
  models.push_back({kCrusherModel, BuildCrusherModel(crusherAnims)});
  models.push_back(
      {kCrusherMarkModel, BuildBoxModel(kCrusherMarkHalfX, kCrusherMarkHalfY, 1, 0x10B0E0, kDemoTexture)});
  models.push_back({kWellWallModel, BuildBoxModel(kWellWallHalfX, kWellWallHalfY, kDemoWellWallHeight,
                                                  0x506878, kDemoTexture)});
  // The floor trap reads as one: a rust-orange plate on the road (the
  // crusher's patch is yellow: both mark a danger), which slows whoever walks
  // on it; once an arrow lands on it, bright red spikes rise from it to knee
  // height and stay, and they hurt whoever stands among them.
  models.push_back({kTrapIdleModel, BuildAnimatedBoxModel(kTrapZoneHalf, kTrapZoneHalf, kTrapPlateColour,
                                                          {{{3, 0}, {3, 0}}, {{3, 0}, {3, 0}}})});
  models.push_back(
      {kTrapSprungModel, BuildAnimatedBoxModel(kTrapZoneHalf, kTrapZoneHalf, kTrapSpikesColour,
                                               {{{3, 0}, {kTrapSpikesHeight, 0}},
                                                {{kTrapSpikesHeight, 0}, {kTrapSpikesHeight, 0}}})});
}

}  // namespace tools
