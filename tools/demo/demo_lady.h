// The Lady in the demo: her start on level 1, beside the hero's road, with a
// gap between two high ledges that she crosses by levitating, a lever on the
// second one, the zones that switch control to her and back, a fence at
// each end of her yard and a beam over her line; and her models.
#pragma once

#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_text_ids.h"

namespace tools {

// The Lady's model: the body of boxes with every animation she plays
// (ids below 400), which also serves the rider's mount.
constexpr uint16_t kLadyModelId = 7;
// The message that shows as control comes to her on level 1 is
// kLadyErrandText (tools/demo/demo_text_ids.h), the second of that level's
// own text bank (after the cut-scene's line).

void AddLadyFeatures(DemoLevel& demo);
void AddLadyModels(DemoModels& models);

}  // namespace tools
