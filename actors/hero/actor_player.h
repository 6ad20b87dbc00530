// The hero: the first playable character. What he shares with the Lady is
// their base, CActorPlayable (actors/playable.h). His fields, construction
// and destruction, virtual slots, collision box, floor and ceiling probes,
// saved record and drawing live in actor_player.cpp; the collision
// move and the environment tests in hero_movement.cpp; the context actions,
// path locks, movement limits and the level-start reset in hero_context.cpp;
// the target searches in hero_targets.cpp.
#pragma once

#include <cstdint>

#include "actors/actor.h"
#include "actors/hero/hero_states.h"
#include "actors/playable.h"
#include "world/collision/collision_world.h"
#include "world/objects/anchor_point.h"
#include "world/objects/harm.h"
#include "world/objects/rope.h"

class CMemStream;
class CRasterizer;
class CTrailMesh;
struct LevelRecord;

// 16.16 metres.
constexpr int32_t kMetre = 65536;
// No axis lock, no barrier, no gate: -10000.0 in 16.16.
constexpr int32_t kNoLimit = -655360000;
// The floor and ceiling probes' answers when nothing is found.
constexpr int32_t kNoFloor = -655360;
constexpr int32_t kNoCeiling = 65536000;
constexpr int32_t kHeroAttachmentSlots = 8;
// The hero's record with 8 attachment slots, no riding box and no references.
constexpr int32_t kHeroRecordMinimal = 593;
constexpr int32_t kHeroRecordLargest = 673;
// The embedded anchor's block in the record.
constexpr int32_t kAnchorBlockBytes = 144;
// The sound of his vault, which his landing cuts off.
constexpr int32_t kSoundVault = 25;

// The movement step's answer in blockAxis.
enum BlockAxis : int32_t {
  BLOCK_FREE = 0,
  BLOCK_BLOCKED = 1,
  BLOCK_Y_KEPT = 2,
  BLOCK_X_KEPT = 3,
  BLOCK_Z_KEPT = 4,
  BLOCK_STOPPED = 5,
};

class CActorPlayer;

// The hero a level starts with: made, reset for the level, with model 0 and
// the first appearance row (part 0 only); his rope is there from chapter 7
// on, except in levels 2 and 3 of chapter 9. 0, or -1 when memory runs out
// or the reset or the model fails (*out is null then).
int CreateHero(CObjectWorld* world, int32_t chapter, int32_t level, CActorPlayer** out);

// The unit steps by octant: (0, -1), (1, -1), (1, 0) ... (-1, -1).
extern const int32_t kOctantStep[8][2];

// A ledge query's contact is a ledge only on a box's top edge turned toward
// the one who looks along (dx, dy); a side wall alone is no ledge.
bool IsLedgeEdge(const BoxContact& contact, int32_t dx, int32_t dy);

class CActorPlayer : public CActorPlayable {
 public:
  explicit CActorPlayer(CObjectWorld* world = nullptr);
  ~CActorPlayer() override;

  // --- slots ---
  void SetAnimation(int32_t animation, int32_t flags) override;
  void DebugRender(CRasterizer* renderer) override;
  int IsPositionFree(const int32_t* point) override;
  int SaveState(CMemStream* stream) override;
  int LoadState(CMemStream* stream) override;
  int IsWeaponDrawn() override;
  void DrawWeapon() override;
  void HolsterWeapon() override;
  // Slot 34: drawn with his light colour; bare leaves out trail and rope.
  virtual void RenderTinted(CRasterizer* renderer, int32_t bare);
  // Slot 36: {min x, max x, min y, max y, min z, max z} at the point.
  virtual void GetCollisionBox(int32_t* box, int32_t px, int32_t py, int32_t pz);

  // --- the state machine (hero_frame.cpp) ---
  uint32_t HandleInput(uint32_t held, uint32_t pressed) override;
  int Update() override;
  // The previous state becomes the current one; then the new state's entry
  // effects. Sets no animation: callers do.
  void SetState(int32_t newState);
  void SetState(PlayerState s) { SetState(+s); }

  // --- state groups: each answers true when the state is one of its own ---
  // Standing, crouching, crawling, running, bumped (hero_ground.cpp).
  bool GroundInput(HeroInput& in);
  bool GroundUpdate();
  // Step-up, jumps, wall grab and climb, falls, landings, vault, thrown up
  // (hero_air.cpp).
  bool AirInput(HeroInput& in);
  bool AirUpdate();
  // Beams, ledges, ladders and climbable walls (hero_climb.cpp).
  bool ClimbInput(HeroInput& in);
  bool ClimbUpdate();

  // --- movement routines shared by the groups (hero_moves.cpp) ---
  void PlayIdleAnimation(int32_t animation);
  // 1 when a step up was started.
  int TryStepUp();
  // The obstacle behind the probed face: climbed as a step up when lower
  // than 2.75 m and at least 2.2 m deep, whatever its face's type; 1 when
  // the climb started.
  int ClimbLowObstacle();
  int32_t ObstacleTop();
  // 1 when a ledge was caught.
  int CatchLedgeAhead();
  int CatchLedgeBelow();
  int TryReverseLedge();
  void ProbeWallFaces(const int32_t* position);
  void PushOutOfEnemies(int32_t* newPos, int32_t* newVelocity, int32_t speed);
  int StartGrab();
  void SteerInPathZone(int32_t* heading);

  // --- damage (hero_damage.cpp) ---
  void TakeDamage(Harm harm, int32_t type);
  // A level script's change of health of either sign, taken the way a blow is
  // (scaled by the difficulty, with the hurt's show and reaction): a negative
  // amount hurts him, a positive one heals him.
  void TakeScriptedHealthChange(int32_t amount, int32_t type);
  void TakeHit(Harm harm, int32_t hurtAnimation);
  void HitReaction(int32_t amount, int32_t type);
  // The fall's damage and landing animation (hero_air.cpp).
  void LandFromFall();
  // Held up in a fall on the edges either side of a gap narrower than his
  // box: he is set on the nearest place ahead (or else behind) where he can
  // stand or fall on (hero_air.cpp). True when one was found.
  bool StepOffEdges();
  int IsDead() const;
  int IsCombatState(int32_t s) const;

  // --- probes and the saved record ---
  int32_t ProbeFloor(int32_t px, int32_t py, int32_t pz);
  int32_t ProbeCeiling(int32_t px, int32_t py, int32_t pz);
  void Save(CMemStream* stream);
  void Load(CMemStream* stream);
  // The held object's box at the point (all zero without one of kind 1 or 128).
  void GetHeldObjectBox(int32_t* box, int32_t px, int32_t py, int32_t pz);

  // --- movement step and environment tests ---
  int MoveTo(int32_t* p, int32_t* v);
  int CanBePushedOut() const;
  int GetWallFaceCode(int32_t faceHeading, int32_t px, int32_t py, int32_t pz, int32_t back,
                      CollisionHit* contact, int32_t forward);
  int TestWallGrab(int32_t faceHeading, int32_t px, int32_t py, int32_t pz, int32_t store);
  int TryGrabWall(int32_t animation);
  // point is 16.16; (dx, dy) a unit step. 1 when a top edge facing the hero
  // is there with room to hang below it.
  int FindLedge(const int32_t* point, int32_t dx, int32_t dy, BoxContact* contact);
  int CanClimbOntoLedge(const int32_t* point, int32_t dx, int32_t dy, BoxContact* contact);
  int GrabLedgeAt(int32_t faceHeading, int32_t dx, int32_t dy, int32_t reach);
  void FireSpecialShot();
  int TakeItem(int32_t animation, int32_t newState, int32_t which);
  // Props: 1 when a ledge prop is caught (poles, bars and tops are grabbed
  // on the way but answer 0); 1 when a climb prop is under the hero.
  int TryGrabProp();
  int TryGrabClimbProp();
  // 1 when the point a step ahead still lies on the climb prop's box.
  int IsOnClimbProp();
  // Speeds in 16.16: x and y as at heading 0, turned by the body heading, and
  // up. The thrown item, or null without one.
  CGameObject* ThrowItem(int32_t fx, int32_t fy, int32_t vz, int32_t asWeapon);
  // Sound 4 and an effect object at the middle of bones 1 and 2.
  void PlayImpactEffect(int32_t slot);
  int TryClimbUp();
  int DropFromLedge();
  void StartShimmy(int32_t quadrant, int32_t alternate);
  CGameObject* FindEnemyAt(const int32_t* point);
  // Every live targetable enemy within 300 of the hero whose hit cylinder
  // holds the point, the nearest first (at most capacity): the count.
  int32_t FindEnemiesAt(const int32_t* point, CGameObject** out, int32_t capacity);
  static void GetBoxSidePoint(int32_t* out, const int32_t* box, int32_t side, int32_t distance,
                              int32_t centre);
  int TestLandingBeyondBox(const int32_t* box, int32_t sx, int32_t sy);
  void SetActionMode(int32_t mode, int32_t enable);
  static int IsVulnerableAnimation(int32_t animation);
  int StartFallIfAboveFloor(int32_t animation);
  CGameObject* FindEnemyInFront(int32_t minDistance, int32_t maxDistance, int32_t* angleOut, int32_t height);
  void ChooseBeamAnimation(int32_t floorKindValue, const CollisionBox* box);
  int IsNotDownhill(int32_t dx, int32_t dy);
  void EnterDead();
  void ComputeTurnFlags(int32_t from, int32_t to, int32_t* turn, int32_t* standTurn);
  int IsWallAhead();
  void SweepStrike(int32_t wide);
  void StartFinisher(CActor* target, int32_t leap);

  // --- targets ---
  CGameObject* FindTarget(int32_t ignored, int32_t range, int32_t halfAngle);
  CGameObject* FindRopeTarget();
  int32_t FaceEachOther(CGameObject* target);

  // --- context actions, paths, limits, reset ---
  void UpdateContextAction();
  // Context rule for the props: a liftable prop squarely ahead (candidate 9)
  // and a breakable one in front (candidate 10); 1 when either is found.
  int FindPropAction();
  // The nearest item rack or dispenser in front with uses left, or null.
  CGameObject* FindUsableRack();
  void StopBeforeDrop();
  int IsInMoveZone(uint32_t mask);
  void SetScriptedTarget(int32_t flag, CGameObject* prop);
  int CheckScriptedTarget();
  void SteerOnCircle(int32_t* desired);
  void LockPathAxis();
  void UnlockPathAxis();
  // The axis locks, the barrier and the arena gates on the level position
  // the update has just computed; keeps the physics position in step.
  void ApplyMovementLimits();
  void GrabFromAbove();
  void SayFinisherLine();
  // 1 when an enemy for the finishing move is in front (candidate 1).
  int FindFinisherTarget();
  // 1 inside a quiet zone's circle with no other active actor within 300.
  int IsInQuietZone(const CGameObject* object);
  void StartScriptedSequence();
  void StartCarriedByLady();
  void PlayVaultAnimation();
  void KeepOnCircle();
  // 0, or -1 when memory runs out.
  int Reset(int32_t soft);

  // --- climb ---
  // The beam rules of the floor step (hero_climb.cpp): standing on a beam
  // (a box element of kind 4) takes the hero onto it by his state; standing
  // on anything else (another box, or null for any other floor) ends the
  // balance of state 17.
  void StepOnBeam(const CollisionBox* floorElement);
  // --- ground ---
  // The cases of the ground states and the pieces they share.
  void StandInput(HeroInput& in);
  void StandUpdate();
  void CrouchInput(HeroInput& in);
  void RunInput(HeroInput& in);
  void RunUpdate();
  void SprintInput(HeroInput& in);
  void SprintUpdate();
  void BumpedInput(HeroInput& in);
  int StandingJump();
  // A wall ahead taken hold of, stepped up or climbed; false when the face
  // ahead gives none of these and the jump goes on.
  bool ClimbFaceAhead();
  // Off the ground into the jump: velocity += facing x forward, z + lift.
  void TakeOff(int32_t forward, int32_t lift);
  void JumpUp(const HeroInput& in);
  bool CountChainedJump();
  int UseContextObject(const HeroInput& in);
  void DrawWeaponForFight();
  int ReadyShotOrTakeItem(const HeroInput& in, bool shotAnimation, const int32_t* shots,
                          int32_t itemAnimation, int32_t itemState);
  void FireReadiedShot(const int32_t* shots);
  // The fall: the fall animation (or the one given), the FALL state, and the
  // fall measured from where he is now.
  void StartFalling(int32_t animation = +HeroAnim::FALL);
  // The end of the turn on the spot that the standing input starts, which
  // turns him to the heading it was started for.
  void EndTurnOnTheSpot(int32_t endedAnimation);
  void SeizeGrabTarget();
  void StartGroundAttack(int32_t kind, int32_t flag);
  void SteerRun(int32_t h);
  void TurnRunTo(int32_t h);
  // The step up onto an obstacle of height h (16.16) above the hero.
  void StepOnto(int32_t h, int32_t top);
  // Places the hero 0.2 m outside the caught ledge's face and hangs him.
  void HangFromLedge(const BoxContact& contact, int keepMovingLedge);
  // Pushes one enemy in the way; false when the hero stays where he is.
  // False when the enemy held the hero up; true when he went on (it was
  // knocked over, knocked down or pushed aside).
  bool PushEnemy(CGameObject* enemy, int32_t* newPos, int32_t* newVelocity, int32_t speed);
  void TrackEnemyAhead();
  // The path zone the hero stands in, or null.
  LevelRecord* FindPathZone();
  // --- air and damage ---
  // The fall's band for a drop (16.16): -1 below 8 m, 0 for [8, 10) m ... 7
  // from 22 m on.
  static int32_t FallBand(int32_t drop);
  // The fall damage of a band at a difficulty (0 outside the table; a
  // difficulty outside 0-2 counts as 0).
  static Harm GetFallDamage(int32_t difficulty, int32_t band);
  // The profile's difficulty, 0 outside 0-2 or without a profile.
  int32_t Difficulty();
  // A fall's damage while still in the air (a band 0-7), with the death it
  // may bring.
  void HurtInTheAir(int32_t band);
  // The level lets the hero jump off walls and ladders.
  bool WallJumpsAllowed() const { return world != nullptr && world->WallJumpsAllowed(); }

  // --- frame ---
  // The steps of Update around the state's own case.
  void StepRidingBox();
  void StepFloorTraps();
  void StepMotion();
  void StepCatches();
  void StepFreePosition();
  void PlaceDisplay();
  // The collision world's box push-out from an occupied position: 1 when the
  // hero was moved to a free position.
  int PushOutOfBoxes();
  // Probes the floor from 1.1 m above and sets onGround from it.
  void ReprobeFloor();
  // He stands on the floor found below him (none found is no floor).
  bool OnFloor() const { return floorZ != kNoFloor && floorZ == physPos[2]; }
  // Combat hooks: the combat states' input and update and the enemy the jump
  // key grabs (hero_combat.cpp, hero_attacks.cpp).
  void CombatInput(HeroInput& in);
  void CombatUpdate();
  CGameObject* FindGrabTarget();
  // --- objects and poles ---
  // Lifting, carrying and throwing props, pushing and pulling blocks, the
  // timed objects, the throwable items and the racks (hero_objects.cpp).
  bool ObjectInput(HeroInput& in);
  bool ObjectUpdate();
  // The context action's entries: a liftable prop, a pushable block (only
  // square to an axis), and a rack or dispenser; 1 when the state began.
  int StartLift(CGameObject* prop);
  int StartBlockGrab(CGameObject* block);
  int StartRackUse(CGameObject* rack);
  // A ceiling under the top of the block held in states 101 and 103 lets
  // the block go (state 104).
  void CheckHeldCeiling();
  // Poles, the slide line, the trap floor, climbable blocks, climbing zones,
  // tops, hang bars, the ceiling traverse and the rotating beam
  // (hero_poles.cpp).
  bool PoleInput(HeroInput& in);
  bool PoleUpdate();
  // The jump off a climbing hold: off the ground, the ridden element
  // forgotten, the jump keys locked, the fall measured from here; the jump
  // counter cleared unless keepCounter.
  void LeaveHold(int32_t animation, bool keepCounter);

  // --- combat ---
  // The fighting rules (hero_attacks.cpp) and the fighting states
  // (hero_combat.cpp). 1 when ATTACK, SPECIAL or UP was pressed.
  int AttackFromInput(const HeroInput& in);
  // Kind 1 ATTACK, 2 SPECIAL, 3 UP: 1 when a move of the hero started.
  int StartAttack(int32_t attackKind, int32_t fresh);
  int ContinueCombo();
  bool IsComboWindowOpen() const;
  void StrikeEnemies();
  void KeepPairDistance(CActor* target, int32_t moveTargetFirst, int32_t apply);
  void ApplyRootMotion();
  void FaceNearestEnemy();
  // Places the hero at the actor's marker; the marker's facing in the world.
  int32_t SnapToActorBone(CActor* actor, int32_t marker);
  // 1 when a hunting enemy is near or the hero is engaged.
  int UpdateCombatAwareness();
  bool IsAttackAnimation() const;
  void PreRender(CRasterizer* renderer) override;
  // The state cases of the stealth hold's input and of the boss states'
  // update.
  bool StealthInput(HeroInput& in);
  bool BossUpdate();
  void AttackUpdate();
  // The struggle in a boss's hold, on the prompt's mash gauge.
  void BossStruggle();
  // The weapon trail's edge of this frame (bones 2, 6 and 4).
  void AddWeaponTrailEdge();

  // --- special states and ropes ---
  // Dying and dead, the device, chest, lever, guard, carried by the Lady and
  // landing on an enemy; the prop ledges and the Lady, the finishers, the
  // paired action, breaking objects and the sequences into combat
  // (hero_special.cpp).
  bool SpecialInput(HeroInput& in);
  bool SpecialUpdate();
  // One update of the leaping finisher (state 42).
  void UpdateFinisherLeap();
  // The root-motion move, swinging on a rope and throwing it (hero_rope.cpp).
  bool RopeInput(HeroInput& in);
  bool RopeUpdate();
  // 1 when a rope in reach took the hero (state 32).
  int TryGrabRope();
  // The own rope swings while he hangs from it and lies from him to its
  // anchor while the lay timer runs.
  void StepLaidRope();

  // --- rope2 ---
  // The nearest free anchor point ahead of the hero within the rope's reach,
  // or null (hero_rope.cpp).
  CGameObject* FindAnchorAhead();
  // The rope throw to an anchor (or a caught enemy): 1 when the hero swings
  // from it at once (state 32) or throws it (state 33), 0 with nothing to
  // throw to.
  int ThrowRope();
  // In the air and on a beam: an anchor in reach ahead posts its cue, and
  // JUMP pressed throws the rope to it; 1 when the throw started.
  int OfferRopeThrow(const HeroInput& in);

  // --- ownrope ---
  // Puts the embedded anchor 80 cm above the object (level and 16.16).
  void PlaceAnchorAbove(const CGameObject* object);

  // --- what the running level does to him (hero_level_calls.cpp) ---
  // Stood at a level point; his physics position goes with it.
  void PlaceAt(int32_t px, int32_t py, int32_t pz);
  void MatchPhysicsToPosition() override;
  // Moved down by so many level units, his physics height with him.
  void DropBy(int32_t levelUnits);
  // His physics position moved by a block or blade that carries him.
  void ShiftPhysics(int32_t dx, int32_t dy, int32_t dz);
  // His physics position and velocity as a prop sets them.
  void SetPhysicsPosition(const int32_t* p);
  void TakeVelocity(const int32_t* v);
  // Velocity, acceleration and movement words cleared.
  void StopMoving();
  // Only his velocity cleared.
  void StopMotion();
  // Back to standing with his motion cleared, when the player switches to
  // the Lady.
  void StopForSwitch();
  // A sequence ends: his hurt reaction and idle cleared, standing on the
  // ground, his motion and movement input cleared.
  void SettleStanding();
  // The camera turns his controls by the rotation (0: they do not turn).
  void TurnControlsWithCamera(int32_t rotation);
  // The player's input taken (1) or lost (0).
  void EnableInput(uint8_t on);
  // Headings: his own alone; his own and his body's; his own, his body's and
  // the one he wants, as an enemy turns him to it; the script's, which turns
  // his body too when asked.
  void TurnTo(int32_t h);
  void TurnBy(int32_t delta);
  void TurnBodyTo(int32_t h);
  void FaceHeading(int32_t h);
  void FaceScriptHeading(int32_t h, bool withBody);
  // The path heading another character or the save gives him, and a quarter
  // turn of it by a script.
  void TakePathHeading(int32_t h);
  void TurnPath(int32_t delta);
  // The path-axis lock at the start: x as given, y held where he stands.
  void HoldStartLine(int32_t lockX);
  // A blade's push toward the heading and a knock from the source, taken on
  // his next update.
  void PushToward(int32_t heading);
  void KnockFrom(CGameObject* source);
  // The fall is measured from this 16.16 height.
  void StartFallFrom(int32_t z16);
  // The move limits a prop sets; the usable prop withdrawn; the arena's enemy.
  void LimitMoves(int32_t xLimit, int32_t yLimit, uint8_t side);
  void NothingToUse();
  void MeetInArena(CActor* enemy);
  // The arena's limits (arenaLimits' order) and the gates that hold it, as the
  // arena's gates set and count them; a span is set by its low limit's index.
  int32_t ArenaLimit(int32_t which) const;
  void SetArenaSpan(int32_t lowLimit, int32_t low, int32_t high);
  void CountGateUp();
  void CountGateDown();
  int32_t GateCount() const;
  // His appearance row and mesh parts, then applied.
  void TakeAppearance(int32_t row, int32_t first, int32_t end);
  // The defeated enemy's appearance taken (when the actor is given), let go
  // of what he held, back to idle and standing.
  void HandOverFrom(const CActor* actor);
  // The scripted death with its timer; the dead wait cut short.
  void DieScripted(int32_t timer);
  void SkipDeathWait();
  // The weapon put away at a sequence's cue: holstered, hands empty, out of
  // combat.
  void PutWeaponAway();
  // Play starts with nothing in his hands.
  void EmptyHands();
  // What scripts set: the animation speed, a bit of his flags, the floor
  // trap he stands in, the jump limit, his light, the item counts (shots,
  // throws, the weapon, items A and B; out of 0..4 nothing), the walk along
  // a prop's path from one level point to another.
  void SetAnimationSpeed(int32_t speed);
  void SetHeroFlag(uint32_t mask, bool on);
  void SetInFloorTrap(uint8_t on);
  void LimitJumps(int32_t limit);
  void SetLightColour(int32_t red, int32_t green, int32_t blue);
  int32_t ItemCount(int32_t item) const;
  void SetItemCount(int32_t item, int32_t value);
  void WalkPropPath(CGameObject* prop, const int32_t* from, const int32_t* to);
  // What the checkpoint save changes of him and puts back afterwards.
  struct SavedPose {
    int32_t pos[3];
    int32_t phys[3], vel[3], acc[3];
    int32_t state, previous;
    int32_t animation, time;
  };
  SavedPose TakePose() const;
  // Stood at the level point at rest in the standing state, for the save.
  void StandForSave(int32_t px, int32_t py, int32_t pz);
  void RestorePose(const SavedPose& pose);

  // --- what the enemies and the Lady do to him (hero_level_calls.cpp) ---
  // Pushed along the heading at speed times his own speed of movement (the
  // rest of his velocity's height cleared); with accelerate his acceleration
  // is half of it.
  void PushedAlong(int32_t h, int32_t speed, bool accelerate);
  // Flung off a boss as at a jump's take-off: forward along his body's
  // heading and lifted, his body turned to the heading he wants, off the
  // ground and off what he rode, the fall measured from here.
  void FlungOff(int32_t forward, int32_t lift);
  // His physics position back over where this frame began (x and y), as a
  // boss keeps him out of its body or on its leash.
  void HeldAtFramePosition();
  // The boss that holds him, or null when none does.
  void HeldBy(CActor* boss);
  // His own heading and the one he wants turned to h; his body stays.
  void TurnWithoutBody(int32_t h);
  // The Lady boosts him off her hands (his velocity forward along his body's
  // heading and up), or he hops off her at the end of his throw (that much
  // more of both).
  void BoostedByLady(int32_t forward, int32_t lift);
  void HoppedOffLady(int32_t forward, int32_t lift);

  // --- what the others read of him ---
  int32_t State() const { return state; }
  int32_t PreviousState() const { return previousState; }
  int32_t BodyHeading() const { return bodyHeading; }
  int32_t DesiredHeading() const { return desiredHeading; }
  int32_t PathHeading() const { return pathHeading; }
  // 16.16 metres, and 16.16 metres a frame.
  const int32_t* PhysicsPosition() const { return physPos; }
  const int32_t* Velocity() const { return velocity; }
  bool IsOnGround() const { return onGround != 0; }
  bool IsOnPlatform() const { return onPlatform != 0; }
  bool HasMoveInput() const { return moveInput != 0; }
  int32_t FloorKind() const { return floorKind; }
  uint32_t HeroFlags() const { return heroFlags; }
  bool IsInFloorTrap() const { return inFloorTrap != 0; }
  CGameObject* FloorTrap() const { return floorTrap; }
  // The move limits a prop set (kNoLimit when none) and their side; the path
  // zone's flag.
  int32_t LimitX() const { return limitX; }
  int32_t LimitY() const { return limitY; }
  uint8_t LimitSide() const { return limitSide; }
  uint8_t PathFlag() const { return pathFlag; }
  // The fighting: the attack queued (1 ATTACK, 2 SPECIAL, 3 UP), the power
  // level, how long the second attack has been held, the enemy he grabs, the
  // boss that holds him and the arena's enemy.
  int32_t QueuedAttack() const { return queuedAttack; }
  int32_t PowerLevel() const { return powerLevel; }
  int32_t Attack2Hold() const { return attack2Hold; }
  CActor* GrabTarget() const { return grabTarget; }
  CActor* HoldingBoss() const { return holdingBoss; }
  CActor* ArenaEnemy() const { return arenaEnemy; }
  CTrailMesh* WeaponTrail() const { return weaponTrail; }
  CGameObject* ItemInHand() const { return itemInHand; }
  CGameObject* AttachedProp() const { return attachedProp; }

 private:
  // His own parts, each defined in its file, which work on his data beside
  // his methods: what the air states share (hero_air.cpp) and the cases of
  // the climbing, object and pole states with the steps they share
  // (hero_climb.cpp, hero_objects.cpp, hero_poles.cpp).
  struct Air;
  struct ClimbStates;
  struct ObjectStates;
  struct PoleStates;
  // The named steps of his longest updates, each in the file of the update
  // that takes it: the air states' (hero_air.cpp), ...
  bool StepUpUpdate(const Air& air);
  bool JumpUpdate(const Air& air);
  bool FallUpdate(const Air& air);
  bool WallGrabUpdate(const Air& air);
  bool LandingUpdate(const Air& air);
  bool WallClimbUpdate(const Air& air);
  bool LadyBoostUpdate(const Air& air);
  // ... the fight's (hero_combat.cpp), ...
  void BackToStance();
  void StanceUpdate(int aware, int32_t animation);
  void LeaveCombatUpdate(int32_t animation);
  void DrawWeaponUpdate();
  void DrawToGuardUpdate();
  void GuardHitUpdate();
  void BackToGuardUpdate();
  void CombatRunUpdate();
  void StealthGrabUpdate();
  void StealthEndUpdate();
  void KnockedDownUpdate(int32_t animation);
  void KnockedOutUpdate();
  void DazedUpdate();
  void RecoverUpdate();
  void LeadOnFromDuelMove();
  // ... the input's and the motion's (hero_frame.cpp), ...
  void AnswerGrabRequest();
  void DrawWeaponOnAttack(const HeroInput& in);
  void ApplyPushZones();
  void ApplyPendingPush();
  void HoldOnProps(int32_t (&p)[3], int32_t (&v)[3]);
  int32_t DampAndCapSpeed(const int32_t (&p)[3], int32_t (&v)[3]);
  void HoldAtEdge(const int32_t (&old)[3]);
  void RideFloorBox();
  void AnswerFloorBox(const int32_t (&old)[3]);
  // ... the attack's (hero_attacks.cpp), ...
  struct AttackTarget;
  int32_t AttackCodeFromState(int32_t attackKind) const;
  AttackTarget FindAttackTarget();
  int32_t AttackCodeOnTarget(const AttackTarget& t, int32_t code, int32_t attackKind) const;
  void AnswerDuelEnemy(const AttackTarget& t, int32_t code, int32_t attackKind);
  void BeginAttackMove(int32_t code);
  void FinishGrabber(const AttackTarget& t, int32_t attackKind);
  void AttackSweeper(const AttackTarget& t, int32_t code, int32_t attackKind);
  void StrikePairedEnemy(const AttackTarget& t, int32_t code);
  // ... the special states' (hero_special.cpp) and the hit's (hero_damage.cpp).
  void FollowCarryingLady();
  void LeaveLaunchingProp();
  void FinisherCloseUpdate(int32_t animation);
  void PairedActionUpdate(int32_t animation);
  void BreakObjectUpdate();
  void KnockedOff();
  void ThrowItemWhenHit(int32_t s);
  // His maker sets his appearance and parts for the level.
  friend int CreateHero(CObjectWorld* world, int32_t chapter, int32_t level, CActorPlayer** out);
  // The hand point in level units: the hold bone turned by the heading.
  void HandPoint(int32_t* out);
  // Stores the floor of the last probe as the hero's floor.
  void StoreFloor(int32_t f, const CollisionHit& hit);
  // The four corner probes of the ground states.
  void CornerSlide(int32_t* p, int32_t* v, int32_t f);
  void SlidePastBox(const int32_t* p, int32_t* v, const CollisionBox* box);
  void SetPhysAxis(int axis, int32_t levelValue);
  // The axis lock's hold on the line: the level position's axis set to the
  // line's value, unless that puts him inside something solid where he is
  // clear of it.
  void HoldOnLine(int axis, int32_t levelValue);
  void WriteAnchorBlock(CMemStream* stream) const;
  void ReadAnchorBlock(CMemStream* stream);
  // The record index of a path record, -1 for none or one not of the level.
  int32_t PathRecordIndex(const LevelRecord* record);

  // --- fields ---
  int32_t previousState = +PlayerState::STAND;
  int32_t state = +PlayerState::STAND;
  int32_t pendingState = -1;
  uint8_t animEnded = 0;
  uint8_t rootMotionFrame = 0;
  int32_t physPos[3] = {};
  int32_t velocity[3] = {};
  int32_t acceleration[3] = {};
  int32_t bodyHeading = 1024;
  int32_t desiredHeading = 1024;
  int32_t turnHeading = 0;
  int32_t sideDirection = 0;
  int32_t lastFreePos[3] = {};
  int32_t lastFreeHeading = 0;
  int32_t jumpValueA = 0;
  int32_t jumpValueB = 0;
  int32_t jumpGrace = 0;
  CollisionHit probeHit = {};
  int32_t floorZ = 0;
  int32_t floorPoint[3] = {};
  int32_t floorKind = 0;
  const CollisionTriangle* floorTriangle = nullptr;
  CollisionBox* floorBox = nullptr;
  CollisionBox* ridingBox = nullptr;
  int32_t ridingBoxPos[3] = {};
  CollisionBox* contactBox = nullptr;
  int32_t ledgeHeading = 0;
  int32_t hangHeight = 0;
  int32_t fallStartZ = 0;
  uint32_t heroFlags = 0;
  uint8_t onGround = 0;
  uint8_t inputOpposite = 0;
  int32_t queuedAttack = 1;
  int32_t blockAxis = BLOCK_FREE;
  int32_t ledgeProbe[8] = {-1, -1, 0, 0, 0, 0, 0, 0};
  int32_t runFrames = 0, walkFrames = 0, standFrames = 0;
  int32_t pushTimer = 0;
  int32_t pushState[4] = {};
  int32_t comboCounter = 0;
  int32_t attack2Hold = 0;
  uint8_t moveInput = 0;
  // A rope of the rope list, or his own.
  CGameObject* heldRope = nullptr;
  int32_t ropePush = 0;
  // Made by the full reset, owned and deleted by the hero.
  CRope* ownRope = nullptr;
  int32_t ropeShowTimer = 0, ropeLayTimer = 0;
  CGameObject* itemInHand = nullptr;
  CGameObject* knockSource = nullptr;
  uint8_t specialShotPending = 0;
  uint8_t specialShotFrame = 0;
  int32_t jumpLimit = 2;
  uint8_t inFloorTrap = 0;
  int32_t powerLevel = 0;
  int32_t shotCount = 0;
  int32_t throwCount = 0;
  int32_t weaponUnlocked = 0;
  int32_t itemCountA = 0, itemCountB = 0;
  CTrailMesh* weaponTrail = nullptr;
  int32_t comboLevel = -1;
  uint8_t knockPending = 0;
  int32_t grabFlag = 0;
  uint8_t onPlatform = 0;
  CGameObject* heldRef = nullptr;
  int32_t weaponRequest = 0;
  int32_t awarenessCounter = 0;
  uint8_t jumpKeyLock = 0;
  int32_t pushDirection = -1;
  int32_t frameStamp = 0;
  CGameObject* floorTrap = nullptr;
  int32_t controlRotation = 0;
  CAnchorPoint anchor;
  // The anchor the rope is thrown to: an anchor point of the level or the
  // embedded one.
  CGameObject* ropeAnchor = &anchor;
  CGameObject* anchorOwner = nullptr;
  int32_t turnWord = 0;
  uint8_t turnFlag = 0;
  int32_t turnValue = -1;
  CGameObject* contextCandidates[13] = {};
  uint8_t ropeAvailable = 0;
  uint8_t stepDownCount = 0;
  // Frames in a row the fall has been held up.
  uint8_t heldUpFrames = 0;
  uint8_t jumpBoostFrames = 0;
  int32_t lightColour[3] = {};
  uint8_t forceFlag = 0;
  CGameObject* attachedProp = nullptr;
  uint8_t scriptedArmed = 0;
  int32_t scriptedStart[3] = {};
  int32_t scriptedTarget[3] = {};
  int32_t scriptedWords[2] = {};
  uint8_t scriptedBytes[2] = {};  // the last is set once near the target
  int32_t propHangPos[3] = {};
  int32_t propPoint[3] = {};
  uint8_t movingLedge = 0;
  CGameObject* climbProp = nullptr;
  CGameObject* scriptedProp = nullptr;
  int32_t takeOffPos[3] = {};
  uint8_t poleFree = 0, propGrabbable = 0;
  uint8_t platformFlag = 0;
  CGameObject* lastDevice = nullptr;
  CGameObject* nearPlatform = nullptr;
  int32_t pathSide = 0;
  int32_t pathWords[5] = {};  // spare, radius (cm, -1 none), centre x, y, z (cm)
  LevelRecord* pathRecords[4] = {};
  uint8_t pathSteering = 0;
  int32_t pathHeading = 0;
  uint8_t pathFlag = 0;
  int32_t axisLockX = 0, axisLockY = 0;
  int32_t axisWord = 0;
  int32_t framePos[3] = {};
  int32_t limitedPos[3] = {};
  CActor* holdingBoss = nullptr;
  int32_t grabRequest = 0;
  CActor* grabTarget = nullptr;
  int32_t limitX = kNoLimit, limitY = kNoLimit;
  uint8_t limitSide = 0;
  int32_t arenaLimits[4] = {kNoLimit, kNoLimit, kNoLimit, kNoLimit};
  int32_t gateCount = 0;
  CActor* arenaEnemy = nullptr;

  // The element of the last wall face probed (with ledgeProbe: face heading,
  // face type, the probe's hit x, y, z), or null.
  CollisionBox* wallFaceBox = nullptr;
  // The heading the last bump came from.
  int32_t bumpHeading = 0;
  // The Lady is asked to throw the hero up (ATTACK in state 40).
  uint8_t throwRequest = 0;
  // The trap the hero stands in (the zone of floorTrap).
  CFloorTrapTarget* trapZone = nullptr;
  // The state the run log last saw.
  int32_t loggedState = -1;
  int32_t loggedHealth = -1;  // the health the run log last wrote
  // The approach still to close to a block (cm) and the game tick the timed
  // object was taken on.
  int32_t blockGap = 0;
  uint32_t timedPickTick = 0;
  // The enemy held in the stealth seizure.
  CActor* seizedEnemy = nullptr;
  // The animation and whole frame of the last strike: a frame that lasts two
  // updates strikes once.
  int32_t struckAnimation = -1;
  int32_t struckFrame = -1;
  // The leaping finisher has taken off (once in animation 38).
  uint8_t leapLaunched = 0;

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;
};
