// The demo's pole and hanging bar on level 0, and the path zone that turns
// the hero's road toward them, and what holds them up (drawn only).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/demo/demo_kit.h"
#include "tools/synthetic_level.h"

namespace tools {

// The turn onto the road's second leg: past the high block the hero runs
// along y 0 into a circle of 60 cm round x 1140, which sets him running
// along -y from wherever it takes him in (x 1080 to 1200), on that line.
constexpr int32_t kDemoTurnX = 1140, kDemoTurnRadius = 60;

// Level 0 (demo.index 0) gets them; level 1 nothing.
void AddPoles(DemoLevel& demo);
// The pole's and the bar's models, and the scenery that holds the pole.
void AddPoleModels(DemoModels& models);
// The bar's model, in level units from the bar's place: the bar itself
// (first), then the beam it hangs from and the beam's two posts.
std::vector<SyntheticBox> HangingBarBoxes();

}  // namespace tools
