// The fighting demo of the first demo level: the hero's weapon is unlocked
// as the level starts, and a breakable crate holding a pickup stands beside
// two pickups of their own, in the fighting corner on his road, past the
// push block on its second leg (tools/demo/demo_lessons.h).
#pragma once

#include "tools/demo/demo_kit.h"

namespace tools {

// Level 0's fighting content (nothing in the other levels).
void AddCombatDemo(DemoLevel& demo);
// The crate's and the pickups' models.
void AddCombatModels(DemoModels& models);
// The hero's weapon trail's texture (id 45), appended to a texture list of
// ascending ids whose last id is below it.
void AddCombatTextures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures);

}  // namespace tools
