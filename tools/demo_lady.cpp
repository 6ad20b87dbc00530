#include "tools/demo_lady.h"

#include "tools/character_model_writer.h"

namespace tools {

namespace {

constexpr uint16_t kRecordLadyStart = 30;
// Her start on level 1: behind the wall of the hero's road (y 375-425), in
// the yard beyond it.
constexpr int32_t kStartX = -600, kStartY = 800;
// Two ledges 2 m high and 2 m deep across her yard, 4 m apart: too high for
// the hero to climb and too far apart to jump; she levitates up and over.
constexpr uint16_t kLedgeModel = 1734;
constexpr int32_t kLedgeHalfX = 100, kLedgeHalfY = 200, kLedgeHeight = 200;
constexpr int32_t kLedgeY = 850;
constexpr int32_t kNearLedgeX = -100, kFarLedgeX = 500;
constexpr uint32_t kLedgeColour = 0x7060C0;
constexpr uint8_t kPlainTop = 1, kNoSide = 0;

}  // namespace

void AddLadyFeatures(DemoLevel& demo) {
  if (demo.index != 1) return;
  demo.level.AddRecord(kRecordLadyStart, kStartX, kStartY, 0);
  for (int32_t x : {kNearLedgeX, kFarLedgeX}) {
    demo.AddCodedBox(
        {x - kLedgeHalfX, kLedgeY - kLedgeHalfY, 0, x + kLedgeHalfX, kLedgeY + kLedgeHalfY, kLedgeHeight},
        kLedgeModel, kPlainTop, kNoSide);
  }
}

void AddLadyModels(DemoModels& models) {
  CharacterModelSpec spec;
  // Two key frames in her idle and run (0 to 3), eight in the others.
  spec.frameCounts.assign(400, 8);
  for (int a = 0; a < 4; ++a) spec.frameCounts[static_cast<size_t>(a)] = 2;
  spec.texture = kDemoTexture;
  // A figure 1.65 m tall in a long dress, facing -y.
  spec.body = {
      {{-22, -14, 0}, {22, 14, 95}, 0xA02070},  {{-16, -9, 95}, {16, 9, 138}, 0xC04090},
      {{-25, -6, 95}, {-17, 6, 135}, 0xC04090}, {{17, -6, 95}, {25, 6, 135}, 0xC04090},
      {{-9, -9, 139}, {9, 9, 165}, 0x80B0F0},
  };
  // Her hands (1 and 2), shoulders (3) and waist (4).
  spec.markers[1] = {0, -12, 120};
  spec.markers[2] = {20, 0, 135};
  spec.markers[3] = {0, 0, 140};
  spec.markers[4] = {0, 0, 100};
  models.push_back({kLadyModelId, WriteCharacterModel(spec)});
  models.push_back(
      {kLedgeModel, BuildBoxModel(kLedgeHalfX, kLedgeHalfY, kLedgeHeight, kLedgeColour, kDemoTexture)});
}

}  // namespace tools
