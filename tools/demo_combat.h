// The fighting demo of the first demo level: the hero's weapon is unlocked
// as the level starts, and a breakable crate holding a pickup stands beside
// two pickups of their own, in a corner off the road that a jump from the
// hero's start (through a path zone held above the road) turns his road to.
#pragma once

#include "tools/demo_kit.h"

namespace tools {

// Level 0's fighting content (nothing in the other levels).
void AddCombatDemo(DemoLevel& demo);
// The crate's and the pickups' models.
void AddCombatModels(DemoModels& models);

}  // namespace tools
