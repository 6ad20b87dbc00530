/*
 * Creates, runs and deletes the AI controllers. Each pooled kind has a doubly linked active list
 * and free list, found through its index in kPooledKinds. The hunt and shadow kinds each have one
 * shared controller, made on first request. ThinkAll runs every kind in kKindOrder. During that
 * pass passNext holds the controller to visit next, so Recycle can move a controller mid-pass
 * without breaking the walk. FreeAll and FreeEvery let each controller's members go before
 * deleting it.
 */
#include "actors/enemies/ai/ai_pools.h"

#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_duel.h"
#include "actors/enemies/ai/ai_flee.h"
#include "actors/enemies/ai/ai_grabber.h"
#include "actors/enemies/ai/ai_hunt.h"
#include "actors/enemies/ai/ai_patrol.h"
#include "actors/enemies/ai/ai_prowler.h"
#include "actors/enemies/ai/ai_thrower.h"
#include "actors/enemies/ai/ai_trail.h"
#include "actors/enemies/ai/ai_zone.h"
#include "core/alloc.h"

namespace {

// The order of the frame's pass and of the unload: the second hunt comes
// with the first.
constexpr int32_t kKindOrder[] = {
    AI_BRAIN_PATROL,     AI_BRAIN_HUNT,       AI_BRAIN_SHADOW,  AI_BRAIN_TRAIL,
    AI_BRAIN_ZONE_TAUNT, AI_BRAIN_ZONE_THROW, AI_BRAIN_PROWLER, AI_BRAIN_GRABBER,
    AI_BRAIN_FLEE,       AI_BRAIN_DUEL,       AI_BRAIN_THROWER,
};

template <class T>
CAIBrain* Make() {
  return GameNew<T>();
}

// The pooled kinds in the order of their lists, and how each is made (null
// without memory).
struct PooledKind {
  int32_t kind;
  CAIBrain* (*make)();
};
// The position in this table is the pool index, for example AI_BRAIN_PROWLER is 4. Kinds missing
// from it, such as hunt and shadow, get -1 from PoolIndex.
constexpr PooledKind kPooledKinds[kAIPooledKinds] = {
    {AI_BRAIN_PATROL, Make<CAIBrain1>},     {AI_BRAIN_TRAIL, Make<CAIBrain3>},
    {AI_BRAIN_ZONE_TAUNT, Make<CAIBrain5>}, {AI_BRAIN_ZONE_THROW, Make<CAIBrain6>},
    {AI_BRAIN_PROWLER, Make<CAIBrain7>},    {AI_BRAIN_GRABBER, Make<CAIBrain8>},
    {AI_BRAIN_FLEE, Make<CAIBrain9>},       {AI_BRAIN_DUEL, Make<CAIBrain11>},
    {AI_BRAIN_THROWER, Make<CAIBrain12>},
};

}  // namespace

int32_t CAIPools::PoolIndex(int32_t kind) {
  for (int32_t pool = 0; pool < kAIPooledKinds; ++pool) {
    if (kPooledKinds[pool].kind == kind) return pool;
  }
  return -1;
}

CAIBrain* CAIPools::Create(int32_t kind, CObjectWorld* world) {
  if (kind == AI_BRAIN_HUNT || kind == AI_BRAIN_SHADOW) {
    // This is a reference, so the assignment below stores the new controller into the pools member
    // itself.
    CAIBrain*& shared = kind == AI_BRAIN_HUNT ? hunt : shadow;
    if (shared == nullptr) {
      shared = kind == AI_BRAIN_HUNT ? static_cast<CAIBrain*>(GameNew<CAIBrain2>()) : GameNew<CAIBrain10>();
      if (shared == nullptr) return nullptr;
      shared->pools = this;
      shared->world = world;
      // Only a new one starts empty: the members stay from one call to the next.
      shared->Init();
    }
    return shared;
  }
  const int32_t pool = PoolIndex(kind);
  if (pool < 0) return nullptr;
  CAIBrain* brain = free[pool];
  if (brain != nullptr) {
    free[pool] = brain->next;
    if (brain->next != nullptr) brain->next->prev = nullptr;
  } else {
    // When the makePooled hook is set, it replaces the table's factory for every pooled kind.
    brain = makePooled != nullptr ? makePooled(kind) : kPooledKinds[pool].make();
    if (brain == nullptr) return nullptr;
  }
  brain->prev = nullptr;
  brain->next = active[pool];
  if (active[pool] != nullptr) active[pool]->prev = brain;
  active[pool] = brain;
  brain->pools = this;
  brain->world = world;
  brain->Init();
  return brain;
}

void CAIPools::UpdateAll(int32_t kind) {
  if (kind == AI_BRAIN_HUNT || kind == AI_BRAIN_SHADOW) {
    if (CAIBrain* shared = Shared(kind)) shared->Think();
    return;
  }
  const int32_t pool = PoolIndex(kind);
  if (pool < 0) return;
  // A Think may release its own controller (or another of the kind) to the
  // free list: the next one is read first, and moved on by Recycle.
  for (CAIBrain* brain = active[pool]; brain != nullptr; brain = passNext) {
    passNext = brain->next;
    brain->Think();
  }
  // Cleared so that a Recycle outside a pass never matches a controller left over from the last
  // pass.
  passNext = nullptr;
}

void CAIPools::ThinkAll() {
  for (int32_t kind : kKindOrder) UpdateAll(kind);
}

void CAIPools::Delete(CAIBrain* brain) {
  brain->ReleaseMembers();
  GameDelete(brain);
}

void CAIPools::FreeAll(int32_t kind) {
  if (kind == AI_BRAIN_HUNT || kind == AI_BRAIN_SHADOW) {
    CAIBrain*& shared = kind == AI_BRAIN_HUNT ? hunt : shadow;
    if (shared != nullptr) Delete(shared);
    shared = nullptr;
    return;
  }
  const int32_t pool = PoolIndex(kind);
  if (pool < 0) return;
  // The head is moved on before Delete, so the loop never reads the next pointer of a deleted
  // controller.
  for (CAIBrain** head : {&active[pool], &free[pool]}) {
    while (CAIBrain* brain = *head) {
      *head = brain->next;
      Delete(brain);
    }
  }
}

void CAIPools::FreeEvery() {
  for (int32_t kind : kKindOrder) FreeAll(kind);
  passNext = nullptr;
}

void CAIPools::Recycle(CAIBrain* brain) {
  const int32_t pool = brain != nullptr ? PoolIndex(brain->GetKind()) : -1;
  if (pool < 0) return;
  // Only a controller on the active list moves.
  if (brain->prev == nullptr && active[pool] != brain) return;
  // If the running pass would visit this controller next, it skips to the controller's successor
  // on the active list instead. Otherwise the pass would follow the controller onto the free list.
  if (brain == passNext) passNext = brain->next;
  if (brain->prev != nullptr) {
    brain->prev->next = brain->next;
  } else {
    active[pool] = brain->next;
  }
  if (brain->next != nullptr) brain->next->prev = brain->prev;
  brain->prev = nullptr;
  brain->next = free[pool];
  if (free[pool] != nullptr) free[pool]->prev = brain;
  free[pool] = brain;
}

void CAIPools::CallOffHunt() {
  // This cast relies on hunt only ever being made as a CAIBrain2, as Create does. Without a hunt
  // controller nothing happens.
  if (auto* brain = static_cast<CAIBrain2*>(hunt)) brain->RecallAll();
}

CAIBrain* CAIPools::ActiveHead(int32_t kind) const {
  const int32_t pool = PoolIndex(kind);
  return pool >= 0 ? active[pool] : nullptr;
}

CAIBrain* CAIPools::FreeHead(int32_t kind) const {
  const int32_t pool = PoolIndex(kind);
  return pool >= 0 ? free[pool] : nullptr;
}

CAIBrain* CAIPools::Shared(int32_t kind) const {
  if (kind == AI_BRAIN_HUNT) return hunt;
  return kind == AI_BRAIN_SHADOW ? shadow : nullptr;
}
