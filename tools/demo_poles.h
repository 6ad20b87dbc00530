// The demo's pole and hanging bar on level 0, and the path zone that turns
// the hero's road toward them, and the posts that hold them up (drawn only).
#pragma once

#include "tools/demo_kit.h"

namespace tools {

// Level 0 (demo.index 0) gets them; level 1 nothing.
void AddPoles(DemoLevel& demo);
// The pole's and the bar's models, and the scenery that holds them.
void AddPoleModels(DemoModels& models);

}  // namespace tools
