// The guard post's back yard (chapter 2, level 0): three of the post's folk
// who do not fight, beside the hero's road (it runs along y 0) past the
// post's gate, before the level's exit. A townsman runs from the hero while
// the alarm is up; a woman follows him along the way he went once he has
// been in the yard; a thrower keeps at throwing distance from him from then
// on and turns soldier when he reaches it. The level's start places them (as
// the post's other enemies, of townsmen's spawning records); the hero's
// first step into the yard sets the woman and the thrower going, and the
// yard's watch raises the alarm every frame he is in it.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// One of the yard's folk: where it stands, the point it faces as it is
// placed, and the set-up type it is placed as.
struct DemoYardActor {
  int32_t x, y;
  int32_t faceX, faceY;
  uint16_t setupType;
};
// The set-up types: a townsman, a woman, a thrower.
constexpr uint16_t kDemoTownsman = 2, kDemoWoman = 3, kDemoThrower = 23;
// The townsman 4.5 m to the road's -y side facing it, the woman 4.5 m to
// its +y side, the thrower 11 m off the road's -y side and 5 m farther on,
// so that it first runs up to the hero.
constexpr DemoYardActor kDemoYardActors[3] = {
    {1425, -450, 1425, 0, kDemoTownsman},
    {1475, 450, 1475, 0, kDemoWoman},
    {1875, -1100, 1875, 0, kDemoThrower},
};
// The yard on the road: x 1275..1525, 3.5 m past the post's gate (x 900),
// y -200..200.
constexpr int32_t kDemoYardX = 1400, kDemoYardY = 0;
constexpr int32_t kDemoYardHalfX = 125, kDemoYardHalfY = 200;

// Adds the yard's folk, their start and the yard's two zones to level 0 of
// the guard post (other levels are left alone).
void AddYardFolk(DemoLevel& demo);
// The thrower's stones: spare props of the level, out of play until it picks
// one up and throws it (it takes the second of the general throws while the
// second of the hero's first item pool is free, so the level keeps two of
// each). Added after every other record of the level, so that those keep
// their indices.
void AddYardThrows(DemoLevel& demo);
constexpr uint16_t kDemoStoneModelId = 886;
void AddYardModels(DemoModels& models);

}  // namespace tools
