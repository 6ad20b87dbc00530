#include "actors/enemies/ai/ai_flee.h"

#include "actors/enemies/actor_human.h"
#include "render/fixed_math.h"
#include "world/objects/object_world.h"

namespace {

// Nearer than this the actor picks a flee point every frame; farther than
// the second it stands still.
constexpr int32_t kFleeClose = 1000;
constexpr int32_t kFleeFar = 4000;
// The flee point: this far to the side, spread by these.
constexpr int32_t kFleeStep = 100;
constexpr int32_t kFleeSpreadX = 50;
constexpr int32_t kFleeSpreadY = 130;

}  // namespace

int64_t FlatSquaredTo(const CGameObject& a, const CGameObject& b) {
  const int64_t dx = int64_t{b.X()} - a.X(), dy = int64_t{b.Y()} - a.Y();
  return dx * dx + dy * dy;
}

void RunAwayFromHero(CActorHuman* actor, const CGameObject& hero, CWorldQueries* world) {
  if (actor == nullptr || world == nullptr) return;
  // The heading that points away from the hero.
  const int32_t away = (Atan2(hero.X() - actor->X(), hero.Y() - actor->Y()) + 3072) & kAngleMask;
  const int32_t x = away >= 1 && away <= 2047 ? actor->X() + kFleeStep : actor->X() - kFleeStep;
  const int32_t dx = world->RandomRange(-kFleeSpreadX, kFleeSpreadX);
  const int32_t dy = world->RandomRange(-kFleeSpreadY, kFleeSpreadY);
  actor->CmdRunTo(x + dx, actor->Y() + dy, actor->Z());
}

void CAIBrain9::Init() {
  CAIBrain::Init();
  timer = 0;
}

void CAIBrain9::Think() {
  CAIBrain::Think();
  CActorHuman* a = GetMember(0);
  if (a == nullptr || world == nullptr) return;
  // All calm: back to the patrol. The frame's flight still runs with the
  // actor.
  if (world->GetAlarmPercent() == 0 && a->AlertTimer() == 0) a->SetBrain(AI_BRAIN_PATROL);
  const CGameObject* hero = world->ObjectAt(LIST_HERO, 0);
  if (hero == nullptr) return;
  const int64_t d2 = FlatSquaredTo(*a, *hero);
  if (timer > 0) --timer;
  // Farther than 4000: 4001 or more.
  if (d2 >= Squared(kFleeFar + 1)) {
    a->CmdIdle(1);
    return;
  }
  if (d2 < Squared(kFleeClose) || timer == 0) {
    RunAwayFromHero(a, *hero, world);
    timer = kFleeRepick;
  }
}
