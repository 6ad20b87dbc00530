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

// SET_HERO_HEADING and SET_HERO_FACING: the degrees clamped to 0..359 and
// written back into the step.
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
  if (w.Game() != nullptr && w.Game()->Chapter() == kDrawChapter && w.Game()->Level() == kDrawLevel &&
      item == 2) {
    hero.DrawWeapon();
    hero.SetActionMode(2, 1);
  }
}

}  // namespace

void CWorld::ScriptOps::RunHeroOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  if (run.Op() == ScriptOp::ALLOW_TURN_AROUND) {
    w.scriptHeroSwitch = run.Arg(0) != 0 ? 1 : 0;
    return;
  }
  if (run.Op() == ScriptOp::SET_CHARACTER_TINT)
    for (int i = 0; i < 3; ++i) w.characterTint[i] = run.Arg(i);
  if (w.hero == nullptr) return;
  CActorPlayer& hero = *w.hero;
  switch (run.Op()) {
    case ScriptOp::SET_HERO_ANIMATION_SPEED:  // speed in percent
      hero.SetAnimationSpeed(static_cast<int32_t>(int64_t{run.Arg(0)} * 256 / 100));
      return;
    case ScriptOp::SET_HERO_HEADING:
    case ScriptOp::SET_HERO_FACING: {
      const int32_t heading = ClampedHeading(run);
      hero.FaceScriptHeading(heading, run.Op() == ScriptOp::SET_HERO_HEADING);
      return;
    }
    case ScriptOp::SET_HERO_SLOWED:
      hero.SetHeroFlag(kHeroSlowed, run.Arg(0) == 0);
      return;
    case ScriptOp::SET_NO_STANDING_JUMP:
      hero.SetHeroFlag(kHeroNoStandingJump, run.Arg(0) == 0);
      return;
    case ScriptOp::SET_IN_FLOOR_TRAP:
      hero.SetInFloorTrap(run.Arg(0) == 0 ? 1 : 0);
      return;
    case ScriptOp::SET_JUMP_LIMIT:
      hero.LimitJumps(run.Arg(0));
      return;
    case ScriptOp::SET_HERO_ITEM:
      SetItem(w, hero, run.Arg(0), run.Arg(1));
      return;
    case ScriptOp::CHANGE_HERO_ITEM:
      if (const int32_t item = run.Arg(0); IsHeroItem(item))
        hero.SetItemCount(item, run.Arg(2) != 0 ? hero.ItemCount(item) + run.Arg(1) : run.Arg(1));
      return;
    case ScriptOp::SET_HERO_LIGHT:      // the hero's light
    case ScriptOp::SET_CHARACTER_TINT:  // the characters' tint, the hero's light with it
      hero.SetLightColour(run.Arg(0), run.Arg(1), run.Arg(2));
      return;
    default:
      return;
  }
}
