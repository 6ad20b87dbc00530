// Humanoid enemies, and the base of the bosses: the fields of an enemy, its
// set-up by record type and variant, the commands its brain, its script and
// the level scripts give it, and the questions the others ask of it.
#pragma once

#include <cstdint>

#include "actors/enemies/enemy.h"
#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"

class CActorPlayer;
struct CollisionBox;
struct CollisionHit;
struct LevelRecord;
struct ScriptHeader;
class CTrailMesh;

// Object flags of an enemy.
constexpr uint32_t kObjectTurnedSoldier = 0x00010000;  // bit 16: a bowman that joined the hunt
constexpr uint32_t kObjectImmune = 0x00400000;         // bit 22: no hits, no knock-downs
constexpr uint32_t kObjectDozing = 0x08000000;         // bit 27: a guard that sleeps
constexpr uint32_t kObjectHitImmune = 0x10000000;      // bit 28: no hits, no knock-downs
// Dying and removal: bit 26 shows the combat-event screen at death; bit 23 is
// a drawing option the actor script sets with bit 22.
constexpr uint32_t kObjectCombatEventDeath = 0x04000000;
constexpr uint32_t kObjectDrawOption = 0x00800000;

// The capture of the left-hand item by the prowling creature's kick: the kick
// starts it, the next drawing hides the item and from then on draws it where
// the world's capture holds it, until the kick is over.
enum class GrabEffectState : int32_t {
  NONE = 0,
  CAPTURE_STARTED = 1,
  DRAWN_AT_CAPTURE = 2,
};

// The enemy kinds (kindFlags), one bit each.
enum EnemyKind : uint32_t {
  ENEMY_KIND_TOWNSMAN = 1,
  ENEMY_KIND_SOLDIER = 2,
  ENEMY_KIND_WOMAN = 4,
  ENEMY_KIND_BOWMAN = 8,
  ENEMY_KIND_GUARD = 16,
  ENEMY_KIND_BRUTE = 32,
  ENEMY_KIND_ELITE = 64,
  ENEMY_KIND_MARKED = 128,
  ENEMY_KIND_THROWER = 256,
  ENEMY_KIND_DUELIST = 1024,
  ENEMY_KIND_ARMED_BOSS = 2048,
  ENEMY_KIND_RIDING_FOE = 4096,
  ENEMY_KIND_BOSS_35 = 8192,
  ENEMY_KIND_RIDING_BOSS = 16384,
  ENEMY_KIND_BOSS_38 = 32768,
};

// The combat record: 12 values; 0 the maximum health, 3 the per-mille chance
// that the hero's sweeping blow catches the enemy, 4 to 7 the combo's codes.
constexpr int32_t kCombatRecordValues = 12;
constexpr int32_t kCombatRecordCount = 18;
extern const int16_t kCombatRecords[kCombatRecordCount][kCombatRecordValues];

constexpr int32_t kAnimQueueCapacity = 10;

class CActorHuman : public CEnemy {
 public:
  explicit CActorHuman(CObjectWorld* owner = nullptr);
  // Leaves its brain.
  ~CActorHuman() override;

  // --- set-up ---
  // 0, -1 for a record type the class does not know, or the negative result
  // of a failed model or attachment load.
  int Setup(int32_t recordType, int32_t variant) override;
  int ResetState();
  // Four empty attachment slots: 0, or -1 without memory.
  int ResetAttachments();
  void FaceInitialTarget(int32_t facePlayer) override;
  void ShowWeapon(int32_t show) override;
  void SetAIState(int32_t state) override { aiState = state; }
  void SetAIState(AIState state) { aiState = static_cast<int32_t>(state); }
  AIState State() const { return static_cast<AIState>(aiState); }
  void LockCommands() { commandLock = 1; }
  void UnlockCommands() { commandLock = 0; }

  // Slot 3: the idle and move animations of the enemy's kind and combat.
  void SetAnimation(int32_t animation, int32_t flags) override;
  // Slot 4: stands still while the animation is frozen; with hold, an
  // animation played once stays on its last frame.
  int AdvanceAnimation(int32_t hold, int32_t rootMotion) override;

  // --- brains ---
  void SetBrain(int32_t kind) override;
  // Joins the kind's brain: the kind when already led by it, else whether it
  // joined.
  int JoinBrain(int32_t kind);
  void AttachBrain(CAIBrain* controller);
  int32_t BrainKind() const override;

  // --- commands ---
  // A timed animation runs: guarded commands do nothing.
  bool IsTimedAnimationRunning() const;
  void CmdIdle(int32_t force) override;
  void CmdAlert();
  void CmdAlertEnd();
  void CmdFacePlayer() override;
  void CmdWalkTo(int32_t px, int32_t py, int32_t pz);
  void CmdRunTo(int32_t px, int32_t py, int32_t pz);
  void CmdWalk();
  void CmdRun();
  void CmdJump();
  void CmdFall() override;
  void CmdFallOff();
  // The ledge is the collision world's contact with the moving box met.
  void CmdClimbUp(const CollisionHit* ledge, int32_t ledgeHeading);
  void CmdHang(const CollisionHit* ledge, int32_t ledgeHeading);
  void CmdClimbFinish();
  void CmdPlayAnimation(int32_t animation, int32_t flags) override;
  void CmdQueueAnimation(int32_t animation) override;
  void CmdPlayTimed(int32_t animation, int32_t frames);
  void CmdTaunt();
  void CmdDrawWeapon();
  void CmdSheathe(int32_t ignored);
  void CmdThrowAt(CGameObject* object, const int32_t* point);
  void CmdShootAt(CGameObject* object, const int32_t* point);
  void CmdRaiseBow();
  void CmdLowerBow();
  void CmdGrabHero();
  void CmdStun();
  void CmdAwaitTarget();
  int PickUpProp();
  void TryGrabHero();
  int TryJoinHunt();
  void AlertWatchers(int32_t px, int32_t py, int32_t pz);
  void Die(int32_t animation) override;
  void SetDead(int32_t removeNow, int32_t dropPickups) override;
  void FireDeathEvents();
  void StartMoveAnimation();
  void StartArmedIdle();

  // --- queries ---
  void GetTargetPoint(int32_t* outX, int32_t* outY, int32_t* outZ) const;
  int32_t DistanceToTarget() const;
  // 0 unseen, 1 in front, 2 seen all around (wide).
  int CanSeePoint(int32_t px, int32_t py, int32_t pz, int32_t wide) const;
  bool IsRunning() const { return State() == AIState::RUN; }
  bool IsDead() const override;
  bool IsDeadOrDying() const { return IsDead(); }
  static bool IsFightState(int32_t state);
  bool IsFree() const;
  bool IsIdleOrMoving() const override;
  bool IsHunting() const override;
  bool IsUnaware() const override;
  bool IsInAttackAnimation() const;
  bool IsMoveAnimation(int32_t animation) const;
  bool CanBeAttacked() const override;
  bool CanStartAttack() const;
  // The duel: the hero's states in which an enemy may begin an attack on him.
  static bool IsHeroOpenToAttack(int32_t heroState);
  // Slot 15.
  int CanBeHit() override;
  // Slot 11.
  int IsTargetable() override;
  bool IsPlayerInReach(CGameObject* other);
  bool IsPointOnHero(const int32_t* point) const;
  CGameObject* FindActorAtPoint(const int32_t* point) const;
  bool IsPointOutsideZone(int32_t px, int32_t py) const;
  bool IsOutsideZone() const { return IsPointOutsideZone(x, y); }
  bool HasSpecialVoice() const;
  void EmitStimulus(int32_t kindOfStimulus, int32_t px, int32_t py, int32_t pz) override;

  // --- movement against the collision world ---
  // The step (dx, dy) in the enemy's own frame, turned by moveHeading and
  // scaled down by 2^(12 + shift), with dz upward; refused steps tell the
  // brain why.
  void MoveWithCollision(int32_t moveHeading, int32_t dx, int32_t dy, int32_t dz, int32_t shift);
  // The fall (dz) and the shift of a walking step: sixteenths.
  static constexpr int32_t kMoveFall = -8;
  static constexpr int32_t kMoveShift = 4;
  // Slot 16: the body box at the foot point (16.16) touches nothing.
  int IsPositionFree(const int32_t* point) override;
  // Keeps only the part of the world step along the enemy's facing axis that
  // avoids the drop: 1 when one was kept.
  int ClampStepToFacingAxis(int32_t* dx, int32_t* dy);
  // A climbable edge ahead of the point (16.16) in the quarter direction.
  int ProbeLedgeAhead(const int32_t* point, int32_t dx, int32_t dy, struct BoxContact* contact);
  // Hangs below the edge ahead, turned to the nearest quarter: 1 when found.
  int SnapToLedge();

  // --- combat records ---
  const int16_t* GetCombatParams(int32_t index) const override;
  int32_t GetBlockChance(int32_t index) const override;

  // --- melee: the attack start, the fight states, strikes and counters ---
  // Turns the attack code into a paired move against the hero: 1 when one
  // started.
  int StartAttack(int32_t code);
  // 1 when the hero stands in the square in front; a blow of any harm then
  // hurts him.
  int HitHeroInFront(Harm harm, int32_t damageType, int32_t size);
  // Each frame: the weapon rule and the fight states 58 to 71.
  void UpdateFight();
  // The blow of the current move lands: blocked, countered or taken.
  void ResolveStrike();
  // The combo's next move: 1 when it started.
  int ContinueCombo();
  // The first move of an attack on the hero.
  void ChooseAttack();
  // The swing voice of the animation playing, when its window matches.
  void SwingVoice(bool guard);
  // The hero as a fighter (the hero list's hero), or null.
  CActorPlayer* Player() const;

  // --- the frame (slot 8) and the movement it carries out ---
  int Update() override;
  // Stands facing the point (x, y).
  void CmdFacePoint(int32_t px, int32_t py);
  // Moves by the current animation's root step and the pending push.
  void ApplyRootMotion();
  // One ballistic step of a jump or a fall.
  void UpdateAirborne();
  // The fall's cost on reaching the floor, and the landing.
  void OnLanding();

  // --- damage ---
  // A positive amount of health of a DamageType.
  void TakeDamage(Harm harm, int32_t damageType) override;
  // Slot 35: health minus amount, unbounded; 1.
  int ReduceHealth(int32_t amount) override;

  // --- hit reactions: staggers, pushes and falls (actor_human_hit.cpp) ---
  // Slot 14: a blow from `fromHeading` that pushes `push` (0: a blow that
  // does not push); knockHeading is the heading of a blow that floors. 1
  // when taken (or ignored as already handled), 0 when refused.
  int OnHit(int32_t knockHeading, int32_t fromHeading, int32_t push, int32_t heavy) override;
  // Floored facing the blow from the heading (animation 52).
  void KnockDown(int32_t fromHeading) override;
  // Floored, turned to the heading given (animation 72).
  void KnockOver(int32_t newHeading) override;
  // Floored and sliding away from the blow; a bowman joins the hunt.
  void KnockBack(int32_t fromHeading) override;
  void PlayHurtVoice();

  // --- perception and awareness (actor_human_perception.cpp) ---
  // Once a frame after every actor's update: the soldiers and bowmen weigh
  // what they see and hear, the townsmen notice the dying.
  void UpdateAwareness() override;
  // The soldiers' rule: the stimuli of the frame, then the hero in sight.
  void Perceive();
  // The dozing guard's rule.
  void UpdateSight();
  // The hero's position (level units, from his 16.16 one), his state (-1
  // without a hero) and whether he is hidden from sight.
  int32_t SeenHeroState(int32_t* position, bool* hidden) const;

  // The sight rules the level's scripts set: always alert to what it
  // hears or sees, the script its first sight of the hero runs (once), the
  // zone it watches, whether a suspicion stays one, and which of the hero's
  // moves count toward noticing him (the sight mode).
  void KeepAlert(uint8_t on) { alwaysAlert = on; }
  void RunScriptOnSight(int32_t script) { sightEvent = script; }
  void WatchZone(const LevelRecord* watched) { zone = watched; }
  void StaySuspicious(uint8_t on) { staysSuspicious = on; }
  void LookWith(int32_t mode) { sightMode = mode; }

  // --- throwing and aiming (actor_human_throw.cpp) ---
  // Lobs a prop of the world's general pool at the point from marker 1: the
  // prop, or null when all ten are in flight.
  CGameObject* ThrowProjectile(const int32_t* point);
  // aimPoint on the hero 120 above his feet, leading him by his velocity
  // over the flight at speed (16.16 metres a frame) and one frame more, then
  // facing it: 1; 0 and nothing changed when the aim target is not the hero
  // (no target, no shot).
  int UpdateAimPoint(int32_t speed);
  // The heavy projectile at the world's throw target (140 above its feet):
  // the trail behind it, null without a target, projectile or free trail.
  CTrailMesh* ThrowAtTarget();
  // The heavy projectile at aimPoint: 1 when one left.
  int ShootAtAimPoint();

  // --- what later behaviours of the enemy answer ---
  void RequestState(int32_t state) override {}  // the bosses answer it
  void OnGrabbedByHero() override {}            // the bosses answer it
  // The hero lands on its head: a plain enemy does nothing of its own.
  void OnHeldByHero() override {}

  // --- the creatures' brains ---
  // The hero knocked out: his state, and the knock-out animation.
  void KnockOutHero();

  // --- drawing: on screen, the duel's root motion, the health bar, the daze icon ---
  // Slot 5.
  void Render(CRasterizer* renderer) override;
  // Slot 33: the daze icon over a stunned or floored enemy.
  void PreRender(CRasterizer* renderer) override;
  // 1 in a duel state or for a townsman: the position is shifted for this
  // draw by (dx, dy), or moved for good with (0, 0) reported.
  int GetRenderOffset(int32_t* dx, int32_t* dy);
  // The enemy shows its health bar now (any kind).
  bool WantsHealthBar() const;

  // --- reaction and special states: knock-downs, ledges, bows, grabs, creatures ---
  // The step of a reaction or special state: false when the state has none here.
  bool RunSpecialStep();

  // --- dying, dead bodies and removal ---
  // Out of play: its waypoint slot, its brain, its attachments and model go;
  // with dropPickups the orbs of its kind and the potion drop stay behind.
  void Despawn(int32_t dropPickups) override;
  // The fade-out's step at the game speed (512 at normal speed).
  int32_t FadeOutStep() const;

  // --- the actor script ---
  // Slot 2: a step-by-step script goes to the patrol brain, any other runs
  // all its steps at once. Always 0.
  int AttachScript(int32_t scriptId) override;
  // Slot 34: the script's step; 1 when the opcode is an actor command.
  virtual int RunScriptCommand(const ScriptHeader* header, int32_t step);

  // --- animation events ---
  // Slot 9: the passive states' animations, and their sounds and effects.
  void Animate() override;
  void PlayAnimationSounds(int32_t animation);
  void PlayAnimationEndEffects(int32_t animation);
  void ShowEffectAtMarker(int32_t effectSlot, int32_t marker, int32_t show);
  void UpdateWeaponTrail(int32_t on);

  // --- the saved record ---
  // The record of the enemy in a checkpoint: the flags word alone while
  // inactive; 1.
  int Save(CMemStream* stream) override;
  // Reads the record back into an enemy of the level just set up: 1, or 0
  // when the record names a record type, a node or a queue the level or the
  // enemy cannot have.
  int Load(CMemStream* stream) override;

  // The hero (the world's hero list), or null.
  CActor* Hero() const;

  // --- what its brain reads of it and does to it ---
  // Its awareness of the hero: 0 unaware, 1 suspicious, 2 alerted.
  int32_t Awareness() const { return awareness; }
  // It forgets the hero, or is alerted to him at once.
  void ForgetHero() { awareness = 0; }
  void BecomeAlerted() { awareness = 2; }
  // The frames it stays alarmed after a noise or a sight.
  int32_t AlertTimer() const { return alertTimer; }
  // A suspicion stays one (the level's script said so).
  bool StaysSuspicious() const { return staysSuspicious != 0; }
  // The script its patrol runs step by step, and the step it is at.
  const ScriptHeader* Script() const { return script; }
  int32_t CurrentScriptStep() const { return scriptStep; }
  // The script starts again from its first step, or goes on to its next.
  void RestartScript() {
    scriptStep = 0;
    timedTicks = 0;
  }
  void NextScriptStep() {
    ++scriptStep;
    timedTicks = 0;
  }
  // The frames it has stood armed and idle, and their count begun again.
  int32_t ArmedIdleTicks() const { return armedIdleTicks; }
  void ResetArmedIdle() { armedIdleTicks = 0; }
  // The point it walks or runs to (level units), and the brain's choice of
  // one (its height kept, or given).
  const int32_t* TargetPoint() const { return targetPoint; }
  void MarkGoal(int32_t px, int32_t py) {
    targetPoint[0] = px;
    targetPoint[1] = py;
  }
  void MarkGoal(int32_t px, int32_t py, int32_t pz) {
    MarkGoal(px, py);
    targetPoint[2] = pz;
  }

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;

 private:
  // Written by the enemy itself (and by the tests, through their friend).
  const ScriptHeader* script = nullptr;
  int32_t scriptStep = 0;
  int32_t timedTicks = 0;
  int32_t timedLength = -1;
  int32_t scriptAnimArg = 0;
  int32_t armedIdleTicks = 0;
  uint8_t aimDone = 0;
  CGameObject* aimTarget = nullptr;
  int32_t aimPoint[3] = {};
  uint8_t commandLock = 0;
  int32_t targetPoint[3] = {};
  int32_t climbTopZ = 0;
  int32_t holdFacing = 0;
  uint8_t fallLanded = 0;
  int32_t fallStartZ = 0;
  int32_t ledgeProbeKind = 0;
  CollisionBox* ledgeBox = nullptr;
  int32_t hitStun = 0;
  int32_t hitHeading = 0;
  int32_t slideSpeed = 0;
  uint8_t slideOn = 0;
  int32_t poise = 1000;
  int32_t pushDistance = 0;
  int32_t comboStep = 0;
  GrabEffectState grabEffectState = GrabEffectState::NONE;
  int32_t initialTargetDistance = 0x7FFFFFFF;
  const LevelRecord* initialTarget = nullptr;
  int32_t lastSeenTick = 0;
  int32_t alertTimer = 0;
  int32_t awareness = 0;
  int32_t unseenTicks = 0;
  int32_t stuckAnchor[3] = {};
  int32_t stuckTicks = 0;
  uint8_t alwaysAlert = 0;
  const LevelRecord* zone = nullptr;
  int32_t sightEvent = 0;
  int32_t sightMode = 0;
  int32_t sightCounter = 0;
  uint8_t staysSuspicious = 0;
  int32_t recordType = 0;
  int32_t variant = 0;
  uint16_t animQueue[kAnimQueueCapacity] = {};
  uint8_t animQueueCount = 0;
  uint8_t onBoxKind4 = 0;
  int16_t previousAnim = 0;

 protected:
  // The point it holds to: the bosses keep their own spot in it.
  int32_t anchor[3] = {};

 public:
  // Runs the linked event (the level script the object holds, from its first
  // step, without a caller) and clears it. The duel controller runs its
  // fighter's when the hero beats it in an exchange.
  void RunLinkedEvent();

 protected:
  int32_t CurrentAnimation() const;
  // Starts the animation unless it already plays.
  void PlayUnlessPlaying(int32_t animation, int32_t flags = kLoopFlags);
  bool IsDozing() const;
  bool HasKind(uint32_t bits) const { return (kind & bits) != 0; }
  // A voice of the range (negative ids play nothing; the draw still counts).
  void RequestVoice(int32_t first, int32_t last);
  // The hero's state, or -1 without a hero.
  int32_t HeroState() const;
  void TurnToHero();
  // The walk or the run to the point (the box walk on a kind-4 box).
  void MoveTo(int32_t px, int32_t py, int32_t pz, bool run);
  // A throw or a shot at the point.
  void AimAt(CGameObject* object, const int32_t* point, int32_t animation, AIState state);
  // The integer square root of dx^2 + dy^2, the square held to 32 bits.
  static int32_t FlatDistance(int64_t dx, int64_t dy);

 private:
  int ApplySetupRow(int32_t type, int32_t variantValue);
  // The damage's low-health event: true while it holds back the reaction.
  bool FireLowHealthEvent();
  void ReactToDamage(int32_t damageType);
  void DieOfDamage(int32_t damageType);

  // --- throwing and aiming ---
  // The heavy projectile at the point from the hand of the throw animation,
  // with a trail behind it (*trail null without one): null when none left.
  CGameObject* LaunchHeavyProjectile(const int32_t* point, CTrailMesh** trail);

  // --- the frame's steps ---
  // The floor under the feet (level units); notes whether it is a walk box.
  int32_t FloorUnderFeet();
  bool IsOnWalkBox() const;
  void RunStateStep();
  void StepIdle();
  void ArmedIdleAtWrap();
  void CountArmedIdle();
  void IdleSound();
  // The heading toward the point, not reduced to a turn.
  int32_t DirectionTo(int32_t px, int32_t py) const;
  void TurnToHeroUnreduced();
  void AddDrift();
  // Back to standing, and the brain is told: true when it took the enemy on.
  bool FinishAction();
  // The queue moves on past the animation that ended: true when a next one
  // started, false when the queue is empty.
  bool StartNextQueued();
  void StepTimed(bool drifts);
  void StepQueue();
  // A speed at normal game speed scaled by the game speed.
  int32_t ScaledSpeed(int32_t speed) const;
  // The walking states' speed for the animation playing, 0 for root motion.
  int32_t WalkSpeed() const;
  void CheckProgress();
  void StepWalk();
  void FlightStep();
  // A blocked jump looks for a wall face it could climb (16.16 point).
  void LookForLedge(const int32_t* point);

  // --- the reaction and special states' steps ---
  void StepKnockedDown();
  // Lies still: 15 frames, or 40 + 1 after a slide.
  void LieDown();
  void StepClimbUp();
  void StepClimbPullUp();
  // Steps onto the ledge at the end of a climb.
  void StepOntoLedge();
  void StepHang();
  void StepRecover();
  void StepThrow();
  void StepBowShoot();
  void StepBowReload();
  void StepAwaitTarget();
  void StepThrowAtTarget();
  void StepThrowProp();
  void StepGrabAttack();
  // The grab lands on a hero close in front: he is knocked out.
  void GrabHero();
  void StepTransform();
  void StepBecomeSoldier();
  bool RunCreatureStep();
  // Whether the hero stands in the roar's reach, and what it does to him.
  void RoarAtHero();
  // The hero behind a creature after its strike starts the kick.
  void KickTest();
  void StepKickBack();
  void StepStruck();
  // Frame n of the animation is reached.
  bool FrameReached(int32_t frame) const;
  // A bone of an attachment slot (-1 hides it); nothing without the arrays.
  void SetAttachmentBone(int32_t slot, int32_t bone);
  // A ribbon trail for a projectile that left (none when all are busy).
  void GiveTrail(CGameObject* projectile, int32_t style);

  // --- dying and dead (states 13 to 18) ---
  void StepDeath();
  void StepDying();
  void StepDeadWaiting();
  void StepFadeOut();
  // The orbs and the potion drop of Despawn.
  void DropPickups();

  // --- animation events ---
  // The hero double wears the hero's model and his weapon trail.
  bool IsHeroDouble() const;
  // The marker's point in the world (level units); the position without one.
  void MarkerPoint(int32_t marker, int32_t* out);
};
