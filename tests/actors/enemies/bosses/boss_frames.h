// What the bosses' tests ask of a boss as it plays: the animation it shows
// and how many updates it stays in its state.
#pragma once

#include <cstdint>

#include "actors/actor.h"
#include "render/anim_instance.h"

namespace boss_test {

// The animation an actor plays, -1 with none.
inline int32_t AnimOf(const CActor* a) {
  return a->Anim() != nullptr ? a->Anim()->animation : -1;
}

// Updates the boss until its state changes (at most limit): the count.
template <class Boss>
int FramesInState(Boss* boss, int limit = 400) {
  const int32_t from = boss->bossState;
  int n = 0;
  while (boss->bossState == from && n < limit) {
    boss->Update();
    ++n;
  }
  return n;
}

}  // namespace boss_test
