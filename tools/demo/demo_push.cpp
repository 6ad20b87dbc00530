#include "tools/demo/demo_push.h"

#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

constexpr uint16_t kPropKindBlock = 1024;
constexpr uint32_t kBlockColour = 0x3050A0;  // 0xBBGGRR: a brick red

}  // namespace

void AddPushBlock(DemoLevel& demo) {
  if (demo.index != 0) return;
  // Parameters: model, variant, second value, kind (low and high words),
  // heading in degrees, parameter.
  demo.level.AddRecord(REC_PROP, kPushBlockX, kPushBlockY, 0,
                       {kPushBlockModelId, 0, 0, kPropKindBlock, 0, 0, 0});
}

void AddPushBlockModels(DemoModels& models) {
  models.push_back({kPushBlockModelId, BuildBoxModel(kPushBlockHalf, kPushBlockHalf, kPushBlockHeight,
                                                     kBlockColour, kDemoTexture)});
}

}  // namespace tools
