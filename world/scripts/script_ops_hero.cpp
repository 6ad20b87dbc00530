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

// Whether i is one of the hero's items (0..4).
bool IsHeroItem(int32_t i) {
  return i >= 0 && i < kItemCount;
}

// 169 and 170: the degrees clamped to 0..359 and written back into the step.
int32_t ClampedHeading(const ScriptStepRun& run) {
  const int32_t degrees = std::clamp<int32_t>(run.Arg(0), 0, 359);
  run.step.args[0] = static_cast<int16_t>(degrees);
  return degrees * 4096 / 360;
}

void SetItem(CWorld& w, CActorPlayer& hero, int32_t item, int32_t full) {
  constexpr int32_t kFull[kItemCount] = {15, 15, -1, 5, 5};
  if (!IsHeroItem(item) || item == 1) return;
  if (full == 0) {
    hero.SetItemCount(item, 0);
    return;
  }
  hero.SetItemCount(item, kFull[item]);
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
      hero.SetAnimationSpeed(static_cast<int32_t>(int64_t{run.Arg(0)} * 256 / 100));
      return;
    case 169:
    case 170: {
      const int32_t heading = ClampedHeading(run);
      hero.FaceScriptHeading(heading, run.step.opcode == 169);
      return;
    }
    case 307:
      hero.SetHeroFlag(kHeroSlowed, run.Arg(0) == 0);
      return;
    case 311:
      hero.SetHeroFlag(kHeroNoStandingJump, run.Arg(0) == 0);
      return;
    case 308:
      hero.SetInFloorTrap(run.Arg(0) == 0 ? 1 : 0);
      return;
    case 312:
      hero.LimitJumps(run.Arg(0));
      return;
    case 313:
      SetItem(w, hero, run.Arg(0), run.Arg(1));
      return;
    case 328:
      if (const int32_t item = run.Arg(0); IsHeroItem(item))
        hero.SetItemCount(item, run.Arg(2) != 0 ? hero.ItemCount(item) + run.Arg(1) : run.Arg(1));
      return;
    case 414:  // the hero's light
    case 512:  // the characters' tint, the hero's light with it
      hero.SetLightColour(run.Arg(0), run.Arg(1), run.Arg(2));
      return;
    default:
      return;
  }
}
