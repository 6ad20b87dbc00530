// CFootprints: the hero's footprints. It watches the two foot bones while he
// walks or runs and keeps a ring of eight prints, each left where a foot
// reached its lowest point. The level script and the hero set the budget of
// prints, their style and their height offset. A print ages one step a world
// update and gives up its slot when its life runs out; each live print is
// drawn as a flat 20 x 30 quad turned to the hero's heading.
#pragma once

#include <cstdint>

class CActorPlayer;
class CMesh;
class CMeshInstance;
class CRasterizer;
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
  ~CFootprints();
  CFootprints(const CFootprints&) = delete;
  CFootprints& operator=(const CFootprints&) = delete;

  // Budget 0, height 0, both feet rising, no prints.
  void Reset();
  // budget: prints left (-1 unlimited, 0 none); style: the texture of the
  // level's library that the prints show.
  void SetStyle(int32_t budget, int32_t style, int32_t heightOffset);
  // Once per world update: ages the prints, then reads the hero's animation,
  // feet and heading.
  void Update();
  // The step of Update with the hero's animation, the feet's world positions
  // (level units, first foot first) and his heading.
  void Step(int32_t animation, const int32_t feet[2][3], int32_t heading);
  // Every live print loses one step of life; at 0 its slot is free.
  void Age();
  // Once per drawn frame: each live print's quad at its place, turned to its
  // heading, with its style's texture. The prints handed to the renderer
  // (none without a hero).
  int32_t Render(CRasterizer* renderer);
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
  // The print quad (two triangles over the four corners), shared by one
  // instance per slot so that each print keeps its own texture until the
  // translucent pass; null without memory (nothing is drawn then).
  CMesh* quad = nullptr;
  CMeshInstance* quads[kFootprintSlots] = {};

 private:
  void AddPrint(const int32_t* at, int32_t heading, uint8_t foot);
  void BuildQuad();
};
