/*
 * Keeps one static brain for each kind from 1 to 12 and tracks each brain's members in an ordered
 * array of up to 16. Create hands back the same brain on every call for a kind.
 */
#include "actors/enemies/ai_brain.h"

namespace {

CAIBrain g_brains[kBrainKinds];

}  // namespace

CAIBrain* CAIBrain::Create(int32_t brainKind) {
  if (brainKind < 1 || brainKind > kBrainKinds) return nullptr;
  CAIBrain* brain = &g_brains[brainKind - 1];
  brain->kind = brainKind;
  return brain;
}

int CAIBrain::AddMember(CActorHuman* actor) {
  if (MemberIndex(actor) >= 0) return 1;
  if (actor == nullptr || memberCount >= kBrainMembers) return 0;
  members[memberCount++] = actor;
  return 1;
}

void CAIBrain::RemoveActor(const CActorHuman* actor) {
  const int32_t index = MemberIndex(actor);
  if (index < 0) return;
  // Later members each shift down one place, so the order is kept.
  for (int32_t i = index; i + 1 < memberCount; ++i) members[i] = members[i + 1];
  members[--memberCount] = nullptr;
}

int32_t CAIBrain::MemberIndex(const CActorHuman* actor) const {
  for (int32_t i = 0; i < memberCount; ++i) {
    if (members[i] == actor) return i;
  }
  return -1;
}
