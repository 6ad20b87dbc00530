// Script opcodes for the hero: facing, speed, flags, the jump limit, his
// items and his light.
#include <algorithm>

#include "actors/hero/actor_player.h"
#include "world/scripts/script_ops.h"
#include "world/world_game.h"

namespace {

constexpr uint32_t kHeroSlowed = 8;
constexpr uint32_t kHeroNoStandingJump = 0x80;
constexpr int32_t kItemCount = 5;
// The chapter and level where unlocking the weapon also draws it.
constexpr int32_t kDrawChapter = 9;
constexpr int32_t kDrawLevel = 3;

// Item i of the hero (0..4), or null outside them.
int32_t* HeroItem(CActorPlayer& hero, int32_t i) {
  int32_t* items[kItemCount] = {&hero.shotCount, &hero.throwCount, &hero.weaponUnlocked, &hero.itemCountA,
                                &hero.itemCountB};
  return i >= 0 && i < kItemCount ? items[i] : nullptr;
}

// 169 and 170: the degrees clamped to 0..359 and written back into the step.
int32_t ClampedHeading(const ScriptStepRun& run) {
  const int32_t degrees = std::clamp<int32_t>(run.Arg(0), 0, 359);
  run.step.args[0] = static_cast<int16_t>(degrees);
  return degrees * 4096 / 360;
}

void SetItem(CWorld& w, CActorPlayer& hero, int32_t item, int32_t full) {
  constexpr int32_t kFull[kItemCount] = {15, 15, -1, 5, 5};
  int32_t* value = HeroItem(hero, item);
  if (value == nullptr || item == 1) return;
  if (full == 0) {
    *value = 0;
    return;
  }
  *value = kFull[item];
  if (w.game != nullptr && w.game->chapter == kDrawChapter && w.game->level == kDrawLevel && item == 2) {
    hero.DrawWeapon();
    hero.SetActionMode(2, 1);
  }
}

}  // namespace

void RunHeroOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  if (run.step.opcode == 217) {
    w.scriptHeroSwitch = run.Arg(0) != 0 ? 1 : 0;
    return;
  }
  if (run.step.opcode == 512)
    for (int i = 0; i < 3; ++i) w.characterTint[i] = run.Arg(i);
  if (w.hero == nullptr) return;
  CActorPlayer& hero = *w.hero;
  switch (run.step.opcode) {
    case 160:  // speed in percent
      hero.animSpeed = static_cast<int32_t>(int64_t{run.Arg(0)} * 256 / 100);
      return;
    case 169:
    case 170: {
      const int32_t heading = ClampedHeading(run);
      hero.heading = heading;
      hero.desiredHeading = heading;
      if (run.step.opcode == 169) hero.bodyHeading = heading;
      return;
    }
    case 307:
      script_ops::SetFlag(hero.heroFlags, kHeroSlowed, run.Arg(0) == 0);
      return;
    case 311:
      script_ops::SetFlag(hero.heroFlags, kHeroNoStandingJump, run.Arg(0) == 0);
      return;
    case 308:
      hero.inFloorTrap = run.Arg(0) == 0 ? 1 : 0;
      return;
    case 312:
      hero.jumpLimit = run.Arg(0);
      return;
    case 313:
      SetItem(w, hero, run.Arg(0), run.Arg(1));
      return;
    case 328:
      if (int32_t* value = HeroItem(hero, run.Arg(0)))
        *value = run.Arg(2) != 0 ? *value + run.Arg(1) : run.Arg(1);
      return;
    case 414:  // the hero's light
    case 512:  // the characters' tint, the hero's light with it
      for (int i = 0; i < 3; ++i) hero.lightColour[i] = run.Arg(i);
      return;
    default:
      return;
  }
}
