// What the world, the level scripts, the level objects and the playable
// characters may ask of an enemy or a boss. The enemies implement it; the
// callers above see nothing else of them. What the placed objects ask (dead
// or not, damage, the AI state, the stun) comes from CEnemyTarget.
#pragma once

#include <cstdint>
#include <optional>

#include "actors/actor.h"
#include "actors/enemy_states.h"
#include "world/objects/object_world.h"

class CAIBrain;
class CMemStream;

// Enemy kinds (one bit each); bosses carry 0x8000.
constexpr uint32_t kEnemyKindBoss = 0x8000;
// Kinds that a search still finds once dead.
constexpr uint32_t kEnemyKindRidingFoe = 4096;
constexpr uint32_t kEnemyKindPersistent = 16384;
// No position bound.
constexpr int32_t kNoPositionBound = -655360000;
// The flag bit of the duellist placed at a slot marked for it.
constexpr uint32_t kActorPlacedBySlot = 0x1000;

// How a level script moves an enemy: not at all, walking to a node, or
// playing an animation.
constexpr uint8_t kScriptedMoveNone = 0;
constexpr uint8_t kScriptedMoveToNode = 1;
constexpr uint8_t kScriptedMovePlaying = 3;

class CEnemy : public CActor, public CEnemyTarget {
 public:
  explicit CEnemy(CObjectWorld* owner = nullptr) : CActor(owner) {}
  ~CEnemy() override = default;

  // --- set-up by the level object factory ---
  // 0 or a negative code.
  virtual int Setup(int32_t recordType, int32_t variant) = 0;
  virtual void FaceInitialTarget(int32_t facePlayer) = 0;
  // Kind 1 to 12.
  virtual void SetBrain(int32_t kind) = 0;

  // --- predicates (IsDead: CEnemyTarget) ---
  bool CanBeAttacked() const override = 0;
  // Led by a brain of kind 2.
  bool IsHunting() const override = 0;
  bool IsUnaware() const override = 0;
  bool IsIdleOrMoving() const override = 0;

  // --- damage and death (TakeDamage: CEnemyTarget) ---
  // 1 after health minus amount; a boss may react on its own and return 0.
  int ReduceHealth(int32_t amount) override = 0;
  void Die(int32_t animation) override = 0;
  // Fades out and goes (removeNow), or lies dead with or without pickups.
  virtual void SetDead(int32_t removeNow, int32_t dropPickups) = 0;
  // Out of play at once; with dropPickups it leaves its orbs and potion drop.
  virtual void Despawn(int32_t dropPickups) = 0;
  void KnockOver(int32_t heading) override = 0;
  void KnockDown(int32_t heading) override = 0;
  virtual void KnockBack(int32_t heading) = 0;

  // --- commands (SetAIState, CmdPlayAnimation: CEnemyTarget) ---
  virtual void CmdIdle(int32_t force) = 0;
  void CmdFacePlayer() override = 0;
  virtual void CmdFall() = 0;
  virtual void CmdQueueAnimation(int32_t animation) = 0;
  virtual void ShowWeapon(int32_t on) = 0;
  // Posts a stimulus only while the stimulus flag is set.
  virtual void EmitStimulus(int32_t kind, int32_t x, int32_t y, int32_t z) = 0;
  virtual void UpdateAwareness() = 0;

  // --- combat tables ---
  // Per-mille chance to block the hero's blow; -1 asks for the enemy's own column.
  int32_t GetBlockChance(int32_t index) const override = 0;
  // The kind's 12 combat values; value 3 is the per-mille chance that a sweep
  // affects the enemy.
  virtual const int16_t* GetCombatParams(int32_t index) const = 0;
  // Value 3 of the record of the enemy's own level.
  int32_t SweepChance() const override {
    const int16_t* params = GetCombatParams(-1);
    return params != nullptr ? params[3] : 0;
  }

  // --- bosses (the boss base leaves the two hero hooks empty) ---
  void RequestState(int32_t state) override = 0;
  void OnGrabbedByHero() override = 0;
  virtual void OnHeldByHero() = 0;
  // A boss's state as the run log names it, given only when that state or
  // the boss's health changed since the log last named them (both then
  // count as named); an enemy that is no boss has none.
  virtual std::optional<int32_t> BossLogStateIfChanged() { return std::nullopt; }

  // --- what the level's sequences and scripts do to the enemy ---
  // A running sequence drives it (it is one of the cast in play), or no longer.
  void FollowSequence(bool driven) { sequenceDriven = driven ? 1 : 0; }
  // How a script moves it (kScriptedMoveNone, ...; a sequence may name any).
  void MoveByScript(uint8_t move) { scriptedMove = move; }
  bool WalksByScriptToNode() const { return scriptedMove == kScriptedMoveToNode; }
  // It runs rather than walks (non-zero).
  void RunByScript(int32_t run) { runFlag = run; }
  // A path mover carries it by step (world units, three) each frame, or no
  // longer.
  void DriftBy(const int32_t* step) {
    for (int i = 0; i < 3; ++i) drift[i] = step[i];
  }
  void StopDrifting() { drift[0] = drift[1] = drift[2] = 0; }
  // Back with one point of health, whatever it had (a scripted finisher
  // plays on an enemy that already fell).
  void ReviveWithOneHealth() { health = 1; }
  // --- what the level's placing and scripts do to the enemy ---
  // The duellist at a slot marked for it starts with its bit added.
  void MarkPlacedBySlot() { flags += kActorPlacedBySlot; }
  // The boss's record's parameter 2 (what some bosses make of it: the
  // giant's mode), given and read.
  void TakeBossParam(int32_t param) { bossParam = param; }
  int32_t BossParam() const { return bossParam; }
  // The riding foe's variant word (2: the pouncer, whom no orb goes for).
  int32_t RidingPhase() const { return ridingPhase; }
  // A rider orb chose it.
  void MarkOrbChosen() { orbFlag = 1; }
  bool OrbChosen() const { return orbFlag != 0; }
  // Its update enforces a brain of the kind from now on.
  void RequireBrain(int32_t kind) { requiredBrainKind = kind; }
  // No brain kind is enforced any more, and the brain becomes one of kind.
  void HandToBrain(int32_t kind) {
    requiredBrainKind = 0;
    SetBrain(kind);
  }
  // Its health percent that fires the low-health event.
  void FireLowHealthAt(uint8_t percent) { lowHealthPercent = percent; }
  // It posts stimuli (non-zero) or keeps quiet.
  void EmitStimuli(uint8_t on) { emitsStimuli = on; }
  // --- what the level's frame does to the enemy ---
  // Within the active range of the character under control this frame.
  void MarkInRange(bool near) { inRange = near ? 1 : 0; }
  // The run log has named its AI state as it is now.
  bool AiStateLogged() const { return aiState == loggedAiState; }
  void NoteAiStateLogged() { loggedAiState = aiState; }

  // --- the saved game: the flags word first, only that while inactive ---
  // 1.
  virtual int Save(CMemStream* stream) = 0;
  // 1, or 0 when the record names what the level does not have (the load
  // is then refused).
  virtual int Load(CMemStream* stream) = 0;

  // The fields behind the hero's target choice.
  int32_t CombatLevel() const final { return level; }
  int32_t DownedCountdown() const final { return knockdownTimer; }
  int32_t SecondCountdown() const final { return duelTimer; }
  bool IsEngaged() const final { return inRange != 0 && onScreen != 0; }
  void MarkHit() final {
    if (wasHit == 0) wasHit = 1;
  }

  // The fields behind CEnemyTarget's state and stun operations.
  int32_t GetAIState() const final { return aiState; }
  void SetPreviousAIState(int32_t state) final { savedAiState = state; }
  void ClearMotion() final {
    for (int32_t i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  }
  // The duel countdown and the character's timer word.
  void SetStunCounters(int32_t first, int32_t second) final {
    duelTimer = first;
    stateTimer = second;
  }

  // --- what its brain reads of it and does to it ---
  // The brain that leads it, or null.
  CAIBrain* Brain() const { return brain; }
  // The brain that led it let it go.
  void LeaveBrain() { brain = nullptr; }
  // It runs rather than walks to its nodes.
  bool RunsByScript() const { return runFlag != 0; }
  // The frames a creature waits after its strike.
  void WaitAfterStrike(int32_t frames) { duelTimer = frames; }

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;

 protected:
  // Written by the enemy itself and the classes made from it.
  int32_t level = 0;  // the row of the combat tables
  int32_t aiState = +AIState::SPAWNED;
  int32_t savedAiState = 0;    // the state to return to
  int32_t knockdownTimer = 0;  // -1 allows a finishing blow
  int32_t duelTimer = 0;
  uint8_t inRange = 0;   // within the active range of the character under control
  uint8_t onScreen = 0;  // passed its visibility test when last drawn
  uint8_t wasHit = 0;
  int32_t velocity[3] = {};      // 16.16 metres a frame, in the enemy's own frame
  int32_t acceleration[3] = {};  // added to the velocity each frame
  int32_t positionBound = kNoPositionBound;
  CAIBrain* brain = nullptr;
  int32_t bossParam = -1;   // parameter 2 of the boss's record
  int32_t orbFlag = 0;      // set when a rider orb chose it
  int32_t ridingPhase = 0;  // the kind-4096 riding enemy
  // Set by scripts.
  int32_t requiredBrainKind = 0;   // the brain kind the update enforces, 0 none
  uint8_t lowHealthPercent = 255;  // the health percent that fires the low-health event
  uint8_t emitsStimuli = 1;
  int32_t runFlag = 0;       // run rather than walk
  uint8_t scriptedMove = 0;  // kScriptedMoveNone, ...
  uint8_t sequenceDriven = 0;
  int32_t drift[3] = {};  // world units added to the position each frame
  // The AI state the run log last named for the enemy.
  int32_t loggedAiState = 0;
};

// Stores value in three consecutive ints (the world's zone-group values).
inline void FillInt3(int32_t* ints, int32_t value) {
  ints[0] = ints[1] = ints[2] = value;
}
