// Script opcodes for the playable characters: input, control, the path
// heading, placing and turning the hero, his damage, health and appearance,
// the scripted death and the Lady's carry and take-off.
#include <iterator>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "render/anim_instance.h"
#include "world/game_camera.h"
#include "world/scripts/script_ops.h"

namespace {

constexpr int32_t kQuarterTurn = 1024;
constexpr int32_t kHurtSound = 33;
constexpr int32_t kScriptDeadTimer = 100;

// Script appearance index to row of the characters' appearance table.
constexpr int32_t kHeroAppearances[] = {1,  1,  13, 14, 15, 0,  16, 17, 18, 19, 20, 11, 22, 23, 24, 25, 28,
                                        29, 30, 31, 32, 33, 34, 35, 36, 40, 39, 2,  3,  26, 43, 44, 45};

// The Lady as a character (her list's first object), or null.
CActorLady* Lady(CWorld& w) {
  return static_cast<CActorLady*>(w.ObjectAt(LIST_LADY, 0));
}

// ENABLE_INPUT: the character placed by record a0 takes or loses the player's input.
void EnableInput(CWorld& w, const ScriptStepRun& run) {
  const LevelRecord* record = script_ops::RecordAt(w, run.Arg(0));
  if (record == nullptr) return;
  const uint8_t on = run.Arg(1) != 0 ? 1 : 0;
  if (w.Hero() != nullptr && w.Hero()->RecordIndex() == record->id) {
    w.Hero()->EnableInput(on);
  } else if (CActorLady* lady = Lady(w); lady != nullptr && lady->RecordIndex() == record->id) {
    lady->EnableInput(on);
  }
}

// TURN_PATH: the controlled character's path heading turns a quarter (not wrapped).
void TurnPath(CWorld& w, int32_t a0) {
  const int32_t delta = a0 != 0 ? -kQuarterTurn : kQuarterTurn;
  if (w.HeroUnderControl()) {
    if (w.Hero() != nullptr) w.Hero()->TurnPath(delta);
  } else {
    if (w.Companion() != nullptr) w.Companion()->TurnPath(delta);
  }
}

}  // namespace

// PLACE_HERO: the hero put down at a point, settled when he stands or idles, and the
// camera with him.
void CWorld::ScriptOps::PlaceHero(CWorld& w, CActorPlayer& hero, const ScriptStepRun& run) {
  const int32_t at[3] = {run.Arg(0), run.Arg(1), run.Arg(2)};
  hero.PlaceAt(at[0], at[1], at[2]);
  if (hero.State() == +PlayerState::STAND || hero.State() == +PlayerState::COMBAT_STANCE ||
      hero.State() == +PlayerState::BREAK_OBJECT) {
    // Twice, so the previous state is standing as well.
    hero.SetState(PlayerState::STAND);
    hero.SetState(PlayerState::STAND);
  }
  if (w.gameCamera != nullptr) w.gameCamera->PlaceAt(at);
}

namespace {

// SET_HERO_APPEARANCE: -1 is the bare first part of row 0; an index outside the table
// changes nothing.
void SetAppearance(CActorPlayer& hero, int32_t index) {
  int32_t row = 0;
  if (index != -1) {
    if (index < 0 || index >= static_cast<int32_t>(std::size(kHeroAppearances))) return;
    row = kHeroAppearances[index];
  }
  if (row < 0 || row >= kAppearanceRows) return;
  const int32_t first = kActorAppearance[row][1];
  hero.TakeAppearance(row, first, index == -1 ? 1 : first + kActorAppearance[row][2]);
}

// CHANGE_HEALTH: a0 != 0 heals the hero; a0 = 0 hurts whoever is under control. The
// script's a1 is taken as it stands: a negative hurt heals through the hurt's
// path.
void ChangeHealth(CWorld& w, int32_t a0, int32_t a1) {
  if (a0 != 0) {
    if (w.Hero() != nullptr) w.Hero()->AddHealth(a1);
  } else if (w.HeroUnderControl()) {
    if (w.Hero() != nullptr) w.Hero()->TakeDamage(Harm{a1}, 0);
  } else {
    // Her damage counts only while she is under control (her own rule).
    if (w.Companion() != nullptr) w.Companion()->TakeDamage(Harm{a1}, 0);
  }
}

}  // namespace

// SCRIPTED_DEATH: the narrator's last words and the hero's scripted death; nothing
// while a sequence plays.
void CWorld::ScriptOps::ScriptedDeath(CWorld& w, CActorPlayer& hero, int32_t text) {
  if (w.SequenceRuns()) return;
  w.ShowMessage(text, 0, kNarrator, 0, 1);
  w.messageReady = 0;
  hero.DieScripted(kScriptDeadTimer);
}

void CWorld::ScriptOps::RunCastOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  switch (run.Op()) {
    case ScriptOp::ENABLE_INPUT:
      EnableInput(w, run);
      return;
    case ScriptOp::SWITCH_CHARACTER:
      w.SwitchCharacter(1);
      return;
    case ScriptOp::TURN_PATH:
      TurnPath(w, run.Arg(0));
      return;
    case ScriptOp::CHANGE_HEALTH:
      ChangeHealth(w, run.Arg(0), run.Arg(1));
      return;
    case ScriptOp::LADY_TAKE_OFF:
      // Her take-off is her levitation: its animation, then the state.
      if (w.companion != nullptr) w.companion->StartLevitation();
      return;
    default:
      break;
  }
  if (w.hero == nullptr) return;
  CActorPlayer& hero = *w.hero;
  switch (run.Op()) {
    case ScriptOp::TURN_HERO:  // face record a0 and turn by a1, or take a1 as the heading
      if (run.Arg(0) < 0) {
        hero.TurnTo(run.Arg(1));
      } else if (const LevelRecord* record = script_ops::RecordAt(w, run.Arg(0))) {
        hero.FaceTowards(record->x, record->y);
        hero.TurnBy(run.Arg(1));
      }
      return;
    case ScriptOp::PLACE_HERO:
      PlaceHero(w, hero, run);
      return;
    case ScriptOp::HURT_HERO_AS_BLOW:  // health changed by a0 (negative hurts) as by a blow of type a1
      hero.TakeScriptedHealthChange(run.Arg(0), run.Arg(1));
      return;
    case ScriptOp::SET_HERO_APPEARANCE:
      SetAppearance(hero, run.Arg(0));
      return;
    case ScriptOp::SET_HERO_HEALTH:  // health set to a0, with the hurt sound when it drops
      if (hero.Health() > run.Arg(0)) w.PlaySound(kHurtSound);
      hero.SetHealth(run.Arg(0));
      return;
    case ScriptOp::HERO_STAND:  // back to standing, letting go of what he holds
      hero.ReleaseGrab();
      hero.SetState(PlayerState::STAND);
      hero.SetAnimation(+HeroAnim::IDLE, kLoopFlags);
      return;
    case ScriptOp::SCRIPTED_DEATH:
      ScriptedDeath(w, hero, run.Arg(0));
      return;
    case ScriptOp::CARRIED_BY_LADY:
      hero.StartCarriedByLady();
      return;
    default:
      return;
  }
}
