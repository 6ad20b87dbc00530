#include "tools/demo/demo_lessons.h"

#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// The climbing block is the prop kind 0x2000: not solid, it catches the
// hero jumping or falling into it, and gives way 8 s after he first stands
// on its top. Its record's height is its top; its model hangs below it.
constexpr uint16_t kKindClimbBlock = 0x2000;
constexpr uint16_t kClimbBlockModel = 877;
constexpr uint32_t kClimbBlockColour = 0x305878;  // 0xBBGGRR: weathered wood

// A prop record: model, variant, parameter 2, kind (low and high words),
// heading in degrees, parameter 6.

}  // namespace

void AddLessons(DemoLevel& demo) {
  if (demo.index != 0) return;
  AddProp(demo, kDemoLessonChestX, kDemoLessonChestY, 0, kDemoChestModel, kKindChest);
  AddProp(demo, kDemoLessonRoadX, kDemoClimbBlockY, kDemoClimbBlockTop, kClimbBlockModel, kKindClimbBlock);
}

void AddLessonModels(DemoModels& models) {
  // Standing (from the floor up to its top), shaking while it counts down,
  // and sinking 3 m into the ground as it gives way. It stands on the way,
  // and nothing stops the hero at it: running on he passes through it, and
  // he hangs from its near end inside it. It is open toward the camera,
  // which looks on the way from its -x side: seen from there it reads as
  // a whole block, and he stays in sight in front of its far side.
  constexpr int16_t kTop = kDemoClimbBlockTop;
  std::vector<DemoBoxFrame> sinking;
  for (int16_t k = 0; k <= 6; ++k) sinking.push_back({kTop, static_cast<int16_t>(-kTop - 50 * k)});
  models.push_back(
      {kClimbBlockModel,
       BuildAnimatedBoxModel(
           kDemoClimbBlockHalfX, kDemoClimbBlockHalfY, kClimbBlockColour,
           {{{kTop, -kTop}, {kTop, -kTop}}, {{kTop, -kTop}, {kTop, -kTop + 3}, {kTop, -kTop}}, sinking},
           true)});
}

}  // namespace tools
