// CFootprints: the hero's footprints. It watches the two foot bones while he
// walks or runs and keeps a ring of eight prints, each left where a foot
// reached its lowest point. The level script and the hero set the budget of
// prints, their style and their height offset.
#pragma once

#include <cstdint>

class CActorPlayer;
class CWorld;

constexpr int32_t kFootprintSlots = 8;
// Bones of the first and the second foot.
constexpr int32_t kFirstFootBone = 10;
constexpr int32_t kSecondFootBone = 9;
// A print is 20 x 30 level units: its quad's corners.
constexpr int16_t kFootprintCorners[4][3] = {{-10, -15, 0}, {10, -15, 0}, {10, 15, 0}, {-10, 15, 0}};

struct Footprint {
  int16_t x = 0, y = 0, z = 0;  // level units
  int16_t heading = 0;
  uint8_t foot = 0;  // 1 first foot, 0 second
  uint8_t style = 0;
  int16_t life = 0;  // the slot is free while below 1
};

class CFootprints {
 public:
  CFootprints(CWorld* world, CActorPlayer* hero);

  // Budget 0, height 0, both feet rising, no prints.
  void Reset();
  // budget: prints left (-1 unlimited, 0 none).
  void SetStyle(int32_t budget, int32_t style, int32_t heightOffset);
  // Once per world update: reads the hero's animation, feet and heading.
  void Update();
  // The step of Update with the hero's animation, the feet's world positions
  // (level units, first foot first) and his heading.
  void Step(int32_t animation, const int32_t feet[2][3], int32_t heading);
  // Prints in use.
  int32_t PrintCount() const;

  CWorld* world;
  CActorPlayer* hero;
  Footprint prints[kFootprintSlots];
  uint8_t footStates[2] = {1, 1};  // 1 rising, 2 descending
  int8_t budget = 0;
  uint8_t style = 0;
  uint8_t heightOffset = 0;
  int32_t lastFeet[2][3] = {};

 private:
  void AddPrint(const int32_t* at, int32_t heading, uint8_t foot);
};
