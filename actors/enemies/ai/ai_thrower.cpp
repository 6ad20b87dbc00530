#include "actors/enemies/ai/ai_thrower.h"

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_flee.h"
#include "render/fixed_math.h"
#include "world/objects/object_world.h"

namespace {

// The run up is aimed about the hero, a quarter turn either way.
constexpr int32_t kRunUpSpread = 512;

}  // namespace

void CAIBrain12::Init() {
  CAIBrain::Init();
  throwTimer = -1;
}

void CAIBrain12::Think() {
  CAIBrain::Think();
  CActorHuman* a = GetMember(0);
  if (a == nullptr || a->IsDead() || (a->Flags() & kObjectActive) == 0) return;
  if (throwTimer >= 0) --throwTimer;
  const CGameObject* hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  if (hero == nullptr) return;
  const int64_t d2 = FlatSquaredTo(*a, *hero);
  if (d2 >= Squared(kThrowerRunUp)) {
    const int32_t toHero = Atan2(hero->X() - a->X(), hero->Y() - a->Y()) + 1024;
    a->TurnToHeading((toHero + Random(-kRunUpSpread, kRunUpSpread)) & kAngleMask);
    a->CmdRunTo(hero->X(), hero->Y(), hero->Z());
  } else if (d2 < Squared(kThrowerRunOff)) {
    a->SetAIState(AIState::BECOME_SOLDIER);
    a->BecomeAlerted();
  } else if (d2 < Squared(kThrowerThrow)) {
    // Too near to throw: the prop in hand is dropped out of play.
    if (a->State() == AIState::THROW_PROP) a->DiscardHeldObject();
    RunAwayFromHero(a, *hero, world);
  } else {
    a->FaceTowards(hero->X(), hero->Y());
    if (throwTimer < 0 && a->PickUpProp() != 0) throwTimer = kThrowerWait;
  }
}
