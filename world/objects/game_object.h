// The base of every placed level object.
// Stand-in: the fields that stylus picking reads; models, animation, update
// and queries come with the world's objects.
#pragma once

#include <cstdint>

constexpr uint32_t kObjectActive = 0x80000000;       // flags bit 31
constexpr uint32_t kObjectNotPickable = 0x20000000;  // flags bit 29: excluded from tap picking

// Prop kinds that a tap picks.
constexpr uint32_t kPropChest = 1;
constexpr uint32_t kPropItemSocket = 14;
constexpr uint32_t kPropLever = 512;

class CGameObject {
 public:
  virtual ~CGameObject() = default;
  // One animation step of the object's model (the hero's own takes (1, 0)).
  // Stand-in: objects have no models yet, so the step only counts.
  virtual void AdvanceAnimation(int32_t step, int32_t flags) {
    (void)step;
    (void)flags;
    ++animationSteps;
  }

  uint32_t flags = 0;
  int32_t x = 0, y = 0, z = 0;  // world units
  uint32_t kind = 0;
  int32_t animationSteps = 0;
};
