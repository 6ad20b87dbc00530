// The prowling creature's brain. It leads one creature that rests, prowls
// toward the hero around obstacles once he comes within 800 and, within 300,
// roars or strikes; a strike that lands knocks the hero out. It feels its way
// with three short rays through the collision world and prefers the free
// directions that bring it nearer to the hero. The grabbing creature's brain
// (ai_grabber.h) roams the same way.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

class CActorHuman;
class CGameObject;

// ProbeClearance's answer when no ray meets anything.
constexpr int32_t kProbeClear = 0x7FFFFFFF;
// The direction is searched again at the latest after this long (game clock
// milliseconds).
constexpr int32_t kRoamProbeInterval = 500;
// The point the creature walks to lies this far ahead in its direction.
constexpr int32_t kRoamAhead = 200;
// The resting creature notices a hero within this height, and prowls while
// he stays within the wider one.
constexpr int32_t kRestHeight = 179;
constexpr int32_t kProwlHeight = 180;

// What both creatures share: one member, no step down at a drop, and the
// roaming direction chosen among five around the last one.
class CRoamingAIBrain : public CPooledAIBrain {
 public:
  // A drop never makes the creature step down.
  void OnMemberAtDrop(int32_t i, int32_t drop) override;
  void Init() override;

  // The free distance (world units) along the direction from the member, or
  // kProbeClear: three rays of 2 m, 0.5 m above the feet, from its centre and
  // 0.4 m to either side; the first that hits tells the distance to its hit.
  // The direction is a turn of 4096 measured as (cos, sin), as the walk's
  // point ahead is.
  int32_t ProbeClearance(int32_t direction) const;
  // Keeps roamHeading while it is clear and searched less than 500 ms ago;
  // otherwise tries it and 256 and 512 either side, the freest first and,
  // among equally free, the one whose point ahead lies nearest the hero;
  // turns back when none is clear. Then the member walks toward the point
  // 200 ahead.
  void Roam(CActorHuman* member, const CGameObject* hero);

  int32_t lastProbeTime = 0;
  int32_t roamHeading = 0;

 protected:
  // Member 0 and the hero, with (dx, dy) = member - hero, its length and
  // the height difference; false without a member.
  struct Sight {
    CActorHuman* member = nullptr;
    CGameObject* hero = nullptr;
    int32_t dx = 0, dy = 0, dz = 0;
    int32_t distance = 0;
  };
  bool Look(Sight* out) const;
  // The member turns to face the hero.
  static void FaceHero(CActorHuman* member, const Sight& sight);
  // The game clock (0 without a world).
  int32_t Now() const;
  // The integer length of (dx, dy), however far.
  static int32_t Distance(int64_t dx, int64_t dy);
};

class CAIBrain7 : public CRoamingAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_PROWLER; }
  void Init() override;
  void Think() override;

  // The strike under way has been tested against the hero.
  uint8_t strikeDone = 0;

 private:
  void ThinkResting(const Sight& sight, int32_t roll);
  void ThinkProwling(const Sight& sight, int32_t roll);
  void ThinkStriking(CActorHuman* member, int32_t roll);
  void StartStrike(CActorHuman* member);
};
