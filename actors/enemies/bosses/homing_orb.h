// The rider's homing orb: it flies ahead along the track and homes in on the
// enemy the rider aimed at. The enemy it reaches notices the hit in its own
// update (FindHitActor) and marks the orb struck.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CRasterizer;

// The orb's model, and the sound of its hit on the enemy it reaches.
constexpr int32_t kHomingOrbModel = 253;
constexpr int32_t kOrbHitSound = 11;

// The orb's one animation, started when it is fired and again when it strikes.
enum class OrbAnim : int32_t {
  SHINE = 0,
};

constexpr int32_t operator+(OrbAnim a) {
  return static_cast<int32_t>(a);
}

enum class OrbState : int32_t {
  WAITING = 0,  // before its first shot
  FLYING = 1,
  STRUCK = 2,
};

class CHomingOrb : public CGameObject {
 public:
  explicit CHomingOrb(CObjectWorld* world = nullptr);
  ~CHomingOrb() override = default;

  // Slot 8: 0.
  int Update() override;
  // Slot 5.
  void Render(CRasterizer* renderer) override;

  // The rider fired it (placed and animated by him): it flies, toward the
  // target when there is one.
  void Launch(CGameObject* target);
  // An enemy reached it: the orb plays out its burst while it keeps
  // following.
  void MarkStruck();

  // The actor the orb has reached at the point (the enemy's own position):
  // the nearest targetable actor within 100 on x and y whose hit cylinder
  // holds the point with margin 40; null when none, or while the world
  // suppresses targeting.
  static CGameObject* FindHitActor(CHomingOrb* orb, const int32_t* point);

  OrbState orbState = OrbState::WAITING;
  CGameObject* orbTarget = nullptr;
};
