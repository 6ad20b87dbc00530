#include "tools/demo/demo_kit.h"

#include "tools/character_model_writer.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

TextureRecord DemoTexture() {
  TextureRecord texture = SyntheticTexture();
  for (size_t i = 0; i < texture.palettes.size(); ++i) {
    const uint16_t grey = static_cast<uint16_t>(16 + i);
    texture.palettes[i] = static_cast<uint16_t>(0x8000 | grey << 10 | grey << 5 | grey);
  }
  return texture;
}

MorphNodeSpec ShadedBoxNode(uint32_t colour, uint16_t texture, int32_t height) {
  struct Face {
    uint16_t a, b, c;
    uint32_t shade;
  };
  static constexpr Face kFaces[] = {{4, 5, 6, 100}, {4, 6, 7, 100}, {0, 1, 5, 70}, {0, 5, 4, 70},
                                    {1, 2, 6, 55},  {1, 6, 5, 55},  {2, 3, 7, 45}, {2, 7, 6, 45},
                                    {3, 0, 4, 85},  {3, 4, 7, 85}};
  MorphNodeSpec node;
  node.vertexCount = 8;
  node.flags = 3;  // textured, vertex colours
  // The texture once across each face and a metre up it: corners 1, 2, 5
  // and 6 at its right edge, the top corners (4 to 7) at its height (a face
  // whose corners all sat on one texel would show that texel alone).
  const auto uv = [height](uint16_t corner, int k) -> uint16_t {
    const int side = corner & 3;
    if (k == 0) return side == 1 || side == 2 ? 1023 : 0;
    return corner >= 4 ? static_cast<uint16_t>(height * 1024 / 100) : 0;
  };
  for (const Face& face : kFaces) {
    MorphPolygonSpec polygon;
    polygon.a = face.a, polygon.b = face.b, polygon.c = face.c;
    polygon.textureId = texture;
    const uint16_t corners[3] = {face.a, face.b, face.c};
    for (int c = 0; c < 3; ++c) {
      polygon.uv[2 * c] = uv(corners[c], 0);
      polygon.uv[2 * c + 1] = uv(corners[c], 1);
    }
    for (uint32_t& c : polygon.colour) c = ShadeColour(colour, face.shade);
    node.polygons.push_back(polygon);
  }
  return node;
}

namespace {

// The fight camera's zone and the eye's move: its offset, reached at this
// many units a frame (the look stays on the followed point).
constexpr uint16_t kFightCameraHalf = 1600, kFightCameraHeight = 2000;
constexpr int32_t kFightCameraRaise = 1000, kFightCameraSpeed = 200;
// The way on's framing: how much farther back and higher the eye stands
// than in the fight, and how fast it gets there (about a second).
constexpr int32_t kWayOnBack = 2, kWayOnRaise = 2, kWayOnSpeed = 60;

uint16_t AddFramingZone(DemoLevel& demo, int32_t back, int32_t raise, int32_t speed, uint16_t flags) {
  const uint16_t index = demo.NextRecordIndex();
  BlobRecord& zone = demo.level.AddRecord(REC_SCRIPT_ZONE, 0, 0, 0, {0, 0, kFightCameraHeight});
  zone.flags = flags;
  zone.shape = kShapeBox;
  zone.extent1 = zone.extent2 = kFightCameraHalf;
  zone.script =
      demo.AddScript({{+ScriptOp::SET_CAMERA_OFFSET,
                       {0, Neg(-back), static_cast<uint16_t>(raise), static_cast<uint16_t>(speed), 0, 0}}});
  return index;
}

}  // namespace

void AddFightCamera(DemoLevel& demo, int32_t back) {
  const uint16_t fight = AddFramingZone(demo, back, kFightCameraRaise, kFightCameraSpeed, kZoneFiresInShape);
  if (demo.fallWatch == DemoLevel::kNoRecord) return;
  const uint16_t wayOn = AddFramingZone(demo, kWayOnBack * back, kWayOnRaise * kFightCameraRaise, kWayOnSpeed,
                                        kZoneFiresInShape | kRecordShut);
  BlobRecord& watch = demo.level.script.records[demo.fallWatch];
  std::vector<BlobStep>& steps = demo.level.script.scripts[watch.script].steps;
  steps.insert(steps.begin(), {{+ScriptOp::DISABLE_RECORD, {fight}}, {+ScriptOp::ENABLE_RECORD, {wayOn}}});
}

void AddProp(DemoLevel& demo, int32_t x, int32_t y, int32_t z, uint16_t model, uint16_t kind,
             uint16_t parameter) {
  demo.level.AddRecord(REC_PROP, x, y, z, {model, 0, 0, kind, 0, 0, parameter});
}

}  // namespace tools
