// What the placed objects ask of the running level and of the characters in
// it. The world answers for its lists, records and services; an enemy answers
// for itself. Both are reached only through these interfaces, so the objects
// stay below the world and the characters.
#pragma once

#include <cstdint>

#include "world/objects/enemy_world.h"
#include "world/objects/harm.h"

class CActorLady;
class CCollisionWorld;
class CGameObject;
class CObjectLibrary;
class CPickupManager;
class CPropHeroLink;
struct CameraRiseLink;
class CProfile;
class CSceneNode;
class CTrailMesh;
struct Mat34;
class CViewCamera;
struct FixedVec3;
struct LevelRecord;

// The world's object lists. Every object knows its list and its slot; saved
// games and scripts name objects by the two numbers.
enum WorldList : int32_t {
  LIST_HERO = 0,
  LIST_ACTORS = 1,  // enemies and bosses
  LIST_ROPES = 2,
  LIST_PROPS = 3,
  LIST_ANCHORS = 4,
  LIST_TRIGGERS = 5,
  LIST_BLOCKS = 6,
  LIST_BLADES = 7,
  LIST_STATICS = 8,
  LIST_LADY = 9,
  LIST_RIDER = 10,
  LIST_ORBS = 11,
};
constexpr int kWorldListCount = 12;
// The floor probe's answers where nothing lies below: no floor.
constexpr int32_t kNoFloorHeight = -655360;  // 16.16
constexpr int32_t kNoFloorLevel = -1000;     // level units

// The damage type of explosions and area blasts.
constexpr int32_t kDamageExplosion = 5;

// What the shared queries and blasts ask of an enemy of the actor list. The
// enemies' own interface (above the objects) derives from it.
class CEnemyTarget {
 public:
  virtual ~CEnemyTarget() = default;
  // No health left, or the AI in states 13 to 18.
  virtual bool IsDead() const = 0;
  virtual void TakeDamage(Harm harm, int32_t damageType) = 0;
  virtual int32_t GetAIState() const = 0;
  // Stores the state without side effects.
  virtual void SetAIState(int32_t state) = 0;
  virtual void SetPreviousAIState(int32_t state) = 0;
  // Zeroes the six words of motion state.
  virtual void ClearMotion() = 0;
  virtual void CmdPlayAnimation(int32_t animation, int32_t flags) = 0;
  virtual void SetStunCounters(int32_t first, int32_t second) = 0;
  // --- what the hero's moves do to an enemy ---
  // Turns to face the hero.
  virtual void CmdFacePlayer() {}
  // Thrown over, taking the heading as it falls.
  virtual void KnockOver(int32_t /*heading*/) {}
  // Thrown to the ground by a blow from the heading, facing the blow.
  virtual void KnockDown(int32_t /*heading*/) {}
};

// What props and pickups ask of the hero: his facing, his state, his body box
// and his health. The hero answers for himself.
class CHeroTarget {
 public:
  virtual ~CHeroTarget() = default;
  // The heading of his body (his facing for ledge tests).
  virtual int32_t BodyHeading() const = 0;
  virtual int32_t State() const = 0;
  virtual void SetState(int32_t state) = 0;
  virtual void PlayAnimation(int32_t animation, int32_t flags) = 0;
  // His velocity becomes 0.
  virtual void StopMotion() = 0;
  // His collision box (16.16, min x, max x, min y, max y, min z, max z) were
  // he standing at the point.
  virtual void BoxAt(const FixedVec3& point, int32_t* bounds) = 0;
  virtual bool IsDead() const = 0;
  // He stands on the floor (the props' doubles never leave it).
  virtual bool IsOnGround() const { return true; }
  virtual int32_t Health() const = 0;
  virtual int32_t MaxHealth() const = 0;
  virtual void AddHealth(int32_t amount) = 0;
  virtual void TakeDamage(Harm harm, int32_t damageType) = 0;
  // --- what the enemies see of him ---
  // His 16.16 velocity (three s32, metres a frame).
  virtual void PhysicsVelocity(int32_t* out) const { out[0] = out[1] = out[2] = 0; }
  // He cannot be seen (bit 2 of his state flags).
  virtual bool IsHidden() const { return false; }
  // --- blocks and blades ---
  // What moving blocks and pendulum blades do to him; a hero that stays out
  // of their way (the props' doubles) may leave them as they are.
  // His 16.16 physics position (three s32).
  virtual void PhysicsPosition(int32_t* out) const { out[0] = out[1] = out[2] = 0; }
  // His physics position moves by (dx, dy, dz), 16.16.
  virtual void MovePhysicsPosition(int32_t /*dx*/, int32_t /*dy*/, int32_t /*dz*/) {}
  // The frame turns him away from the heading and pushes him along it.
  virtual void SetPendingPush(int32_t /*heading*/) {}
  // The frame knocks him back from the object.
  virtual void SetPendingKnock(CGameObject* /*source*/) {}
  // --- what the enemies ask of him ---
  // He turns to the heading: his facing, his body and the heading he wants.
  virtual void FaceHeading(int32_t /*heading*/) {}
  // He is in one of his fighting states.
  virtual bool InCombatState() const { return false; }
  // His weapon's ribbon trail (null: none).
  virtual CTrailMesh* WeaponTrail() { return nullptr; }
  // The floor trap he stands in (null: none).
  virtual CGameObject* StandingFloorTrap() { return nullptr; }
};

// What props ask of a floor trap: whether it waits for something to land on
// it, whether it has gone off, and springing it.
class CFloorTrapTarget {
 public:
  virtual ~CFloorTrapTarget() = default;
  virtual bool IsArmed() const = 0;
  virtual bool IsSprung() const = 0;
  virtual void Trigger() = 0;
  virtual int32_t TrapZ() const = 0;
  // Its level record (its zone), or -1.
  virtual int32_t TrapRecord() const = 0;
};

// One entry of the path search's queue.
struct PathQueueEntry {
  int32_t node;
  int32_t depth;
  int32_t firstStep;
};

// The path search's scratch memory, kept by the world for the level: a queue
// with one entry per record and a visited mark per record. Reserve it when
// the records are read; the search itself allocates nothing.
class CPathScratch {
 public:
  CPathScratch() = default;
  ~CPathScratch();
  CPathScratch(const CPathScratch&) = delete;
  CPathScratch& operator=(const CPathScratch&) = delete;

  // Room for this many records: 0, or -1 without memory (the old room stays).
  int Reserve(int32_t records);
  void Free();

  PathQueueEntry* queue = nullptr;
  uint8_t* visited = nullptr;  // all 0 between searches
  int32_t capacity = 0;
};

// The enemies' own questions come from CEnemyWorld.
class CObjectWorld : public CEnemyWorld {
 public:
  virtual ~CObjectWorld() = default;
  // The objects of a world list in index order; an unknown list is empty.
  virtual int32_t ObjectCount(int32_t listId) const = 0;
  // Null for an unknown list, past the end or for an empty entry.
  virtual CGameObject* ObjectAt(int32_t listId, int32_t index) const = 0;
  // The enemy at this index of the actor list, or null.
  virtual CEnemyTarget* EnemyAt(int32_t index) const = 0;
  // Breaks the prop at this index of the prop list.
  virtual void BreakProp(int32_t index) = 0;
  // Raises the stimulus list's alarm to full.
  virtual void RaiseAlarm() = 0;
  // The level's records (null and 0 without a level).
  virtual LevelRecord* Records(int32_t* count) = 0;
  virtual CPathScratch* PathScratch() = 0;
  // --- world services ---
  // Floor height under (x, y), probed downward from z: in 16.16 (-655360
  // where there is no floor), and in level units (-1000 there). Callers
  // read those answers as no floor (kNoFloorHeight, kNoFloorLevel).
  virtual int32_t GetFloorHeight(int32_t x, int32_t y, int32_t z) = 0;
  virtual int32_t GetFloorHeightAt(int32_t x, int32_t y, int32_t z) = 0;
  // The nearest object of a list to self (planar, level units), or null;
  // the best squared distance goes to *outSquared (`largest` when none).
  virtual CGameObject* FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask,
                                         int32_t range, int64_t largest, int64_t* outSquared) const = 0;
  // The last active object of a list whose body box the 16.16 segment
  // enters (entry point to *hit), or null.
  virtual CGameObject* FindObjectOnSegment(const int32_t* from, const int32_t* to, int32_t list, int32_t* hit,
                                           int32_t narrow) = 0;
  // A particle burst of the level's effects (level units): its slot, or -1.
  virtual int SpawnParticles(int32_t type, int32_t x, int32_t y, int32_t z) = 0;
  // From a to b inclusive, in either order.
  virtual int32_t RandomRange(int32_t a, int32_t b) = 0;
  // A ribbon trail of the world's pool started at the point (x, y, z), or
  // null when all are busy; the owner gives it back with ReleaseTrail.
  virtual CTrailMesh* AcquireTrail(int32_t heading, const int32_t* start, int32_t owner) = 0;
  virtual void ReleaseTrail(const CTrailMesh* trail) = 0;
  virtual void FlashHurtVignette() = 0;
  // Percent 100 is normal speed.
  virtual void SetTimeScale(int32_t percent, int32_t immediate) = 0;
  // The game speed in 16.16 (1.0 normal).
  virtual int32_t GetTimeScale() const = 0;
  virtual void StartGaugeTimer(int32_t limit) = 0;
  virtual void SwitchCharacter(int resetOther) = 0;
  virtual void PostCue(int32_t id) = 0;
  // The icon node of a status icon kind (null for none).
  virtual CSceneNode* GetStatusIcon(int32_t kind) = 0;
  // A stimulus of this frame for the enemies to notice (level units).
  virtual void PostStimulus(int32_t kind, int32_t x, int32_t y, int32_t z) = 0;
  // Explodes a thrown object.
  virtual void DetonateProjectile(CGameObject* object) = 0;
  // The six marker nodes at position (x, y, z) with this opacity.
  virtual void DrawMarkerNodes(const int32_t* position, int32_t opacity) = 0;
  virtual CObjectLibrary* ObjectLibrary() = 0;
  virtual CViewCamera* ViewCamera() = 0;
  // A 2D line in the current debug colour (0xRRGGBB) on the screen.
  virtual void DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;

  // --- what props and pickups ask of the world ---
  virtual CCollisionWorld* Collision() = 0;
  // The record's zone holds the point (level units).
  virtual int32_t IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin) = 0;
  // Runs a level script (no caller: -1).
  virtual void RunScript(int32_t script, int32_t callerRecord, int32_t step) = 0;
  virtual int32_t FrameCounter() = 0;
  // Play time in milliseconds (the game clock).
  virtual uint32_t GameClock() = 0;
  // The prop-list slot that entry of the world's prop pool indices names.
  virtual int32_t PropPoolIndex(int32_t entry) = 0;
  virtual CProfile* Profile() = 0;
  // The hero, or null (riding levels).
  virtual CHeroTarget* HeroTarget() = 0;
  // The character under the player's control, or null.
  virtual CGameObject* ControlledCharacter() = 0;
  virtual bool IsRiding() const = 0;
  // The carry point of the game context (three s32).
  virtual void CarryPoint(int32_t* out) = 0;
  virtual void PlaySound(int32_t id) = 0;
  virtual bool IsSoundPlaying(int32_t id) = 0;
  // The message box is open and waits (its countdown at 0): drifting props
  // and path movers pause.
  virtual bool IsMessageHolding() = 0;
  // The character of record type 22, whose projectiles count as the hero's
  // side; null without one.
  virtual CGameObject* FriendlyShooter() = 0;
  // The health of the enemy at this index of the actor list (0 without one).
  virtual int32_t EnemyHealth(int32_t index) = 0;
  // The enemy at this index of the actor list posts a stimulus (only while its
  // stimulus flag is set).
  virtual void EnemyEmitStimulus(int32_t index, int32_t kind, int32_t x, int32_t y, int32_t z) = 0;
  virtual int32_t FloorTrapCount() = 0;
  virtual CFloorTrapTarget* FloorTrapAt(int32_t index) = 0;
  // The level's pickup pool, or null.
  virtual CPickupManager* Pickups() = 0;
  // A chest read back opened: counts it and marks its bit in the level's
  // opened bits.
  virtual void NoteChestOpened(int32_t chestIndex) = 0;
  // --- what the characters ask of the world ---
  // The profile's current weapon, 0 to 3.
  virtual int32_t CurrentWeapon() = 0;
  // The game's health gauge follows the hero's health.
  virtual void UpdateHealthGauge() = 0;
  // Raises the game's HUD refresh flag.
  virtual void RefreshHud() = 0;
  virtual void SetDeathTime(uint32_t time) = 0;
  // The weapon-capture flag and matrix of the game context.
  virtual uint8_t* WeaponCaptureFlag() = 0;
  virtual Mat34* WeaponCaptureMatrix() = 0;
  // The shared shadow node (null without one).
  virtual CSceneNode* ShadowNode() = 0;
  // Red, green and blue of the characters' parts.
  virtual int32_t* CharacterTint() = 0;
  // The health bar of a character at the point, value in per mille.
  virtual void DrawCharacterHealthBar(int32_t x, int32_t y, int32_t z, int32_t value) = 0;
  // Gives a projectile prop its flight: 16.16 velocity, prop state, broken
  // byte, no gravity with straight set, and its launcher.
  virtual void StartProjectile(CGameObject* prop, const int32_t* velocity, int32_t state, int32_t broken,
                               int32_t straight, CGameObject* launcher) = 0;
  // 930 at normal speed.
  virtual int32_t GameSpeed() = 0;
  virtual int32_t NoTargeting() = 0;
  virtual void SetInputDelay(int32_t frames) = 0;
  virtual int32_t CurrentChapter() = 0;
  // The level restarts from its checkpoint.
  virtual int32_t IsRestartingLevel() = 0;
  // The two bytes of the game's level state that a level start clears.
  virtual void ClearLevelStartBytes() = 0;
  // The heading of the gameplay camera.
  virtual int32_t CameraHeading() = 0;
  // The effects the hero brings into a level (effect objects and trail
  // chains): 0, or -1 without memory.
  virtual int CreateHeroEffects() = 0;
  // Shows effect object slot at a level position with a heading; the
  // effects manager answers it, until then nothing is shown.
  virtual void ShowEffectObject(int32_t /*slot*/, const int32_t* /*position*/, int32_t /*heading*/) {}
  // The local x and y range (level units: min x, max x, min y, max y) of a
  // held object; 0 when the object has none.
  virtual int GetHeldObjectLocalBox(const CGameObject* object, int32_t* box) = 0;
  virtual void ShowMessage(int32_t textId, int32_t side, int32_t speaker, int32_t speakers, int32_t flag) = 0;
  // The action prompt at (x, y) of the frame, of a kind, with an icon frame.
  virtual void ShowPrompt(int32_t x, int32_t y, int32_t kind, int32_t iconFrame) = 0;
  virtual void ClearPrompt() = 0;
  // Frame width and height of the build.
  virtual int32_t FrameWidth() = 0;
  virtual int32_t FrameHeight() = 0;
  // --- climbing ---
  // The level's scripts allow the jumps off walls and ladders (on by default).
  virtual bool WallJumpsAllowed() = 0;
  // --- effects ---
  // The level's effects answer these; a world without them does nothing.
  // Effect objects 0..11: made once, shown (showing a shown one restarts its
  // animation, but for slot 6) or hidden, placed (level units) and scaled
  // (256 = 1.0).
  virtual void CreateFxObject(int32_t /*slot*/) {}
  virtual void ShowFxObject(int32_t /*slot*/, int32_t /*on*/) {}
  virtual void PlaceFxObject(int32_t /*slot*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/,
                             int32_t /*heading*/) {}
  virtual void SetFxObjectParam(int32_t /*slot*/, int32_t /*value*/) {}
  // The bone glow on a character (modes 0..3), and its end.
  virtual void StartGlow(int32_t /*mode*/, CGameObject* /*target*/) {}
  virtual void StopGlow() {}
  // The hero's two trail chains follow an anchor point (level units).
  virtual void UpdateTrailA(int32_t /*x*/, int32_t /*y*/, int32_t /*z*/, int32_t /*heading*/) {}
  virtual void UpdateTrailB(int32_t /*x*/, int32_t /*y*/, int32_t /*z*/, int32_t /*heading*/) {}
  // The screen flash at a screen column (frames of fade-in, hold and
  // fade-out), and whether one runs.
  virtual void StartScreenFlash(int32_t /*column*/, int32_t /*fadeIn*/, int32_t /*hold*/,
                                int32_t /*fadeOut*/) {}
  virtual bool IsScreenFlashRunning() { return false; }
  // The hero's footprints: prints left (-1 unlimited), style, height offset.
  virtual void SetFootprintStyle(int32_t /*budget*/, int32_t /*style*/, int32_t /*height*/) {}
  // --- blocks and blades ---
  // The level's scene node of this index, or null (the world's doubles have
  // none).
  virtual CSceneNode* LevelNode(int32_t /*index*/) { return nullptr; }
  // The enemy at this index of the actor list falls.
  virtual void EnemyFall(int32_t /*index*/) {}

  // --- the hero's frame ---
  // A sound stops (negative ids: nothing).
  virtual void StopSound(int32_t /*id*/) {}
  // The run log's line for a change of the hero's state (level units).
  virtual void LogHeroState(int32_t /*state*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/) {}
  // The run log's line for the hero's health, written when it changes.
  virtual void LogHeroHealth(int32_t /*health*/) {}
  // The character-switch banner is showing.
  virtual bool IsSwitchBannerShowing() { return false; }
  // The world's input-lock countdown.
  virtual int32_t InputLockCountdown() { return 0; }

  // --- the rider ---
  // The gameplay camera's roll (0 without a camera), and setting it.
  virtual int32_t CameraRoll() { return 0; }
  virtual void SetCameraRoll(int32_t /*roll*/) {}
  // The frame's held and newly pressed key masks.
  virtual void FrameKeys(uint32_t* held, uint32_t* pressed) { *held = *pressed = 0; }
  // The foe the rider's slash strikes (null for none), clearing it and
  // setting it.
  virtual CGameObject* RiderTarget() { return nullptr; }
  virtual void ClearRiderTarget() {}
  virtual void SetRiderTarget(CGameObject* /*actor*/) {}
  // A boss of the actor list takes a requested state.
  virtual void RequestBossState(CGameObject* /*actor*/, int32_t /*state*/) {}
  // Whether a homing orb may choose the actor at this index of the actor
  // list (no orb chose it yet, and it is not the riding foe in its phase 2),
  // and marking it chosen.
  virtual bool OrbMayChoose(int32_t /*index*/) { return true; }
  virtual void MarkOrbChosen(int32_t /*index*/) {}
  // A homing orb starts its flight toward the target (null: none).
  virtual void LaunchHomingOrb(CGameObject* /*orb*/, CGameObject* /*target*/) {}
  // The run log's line for a change of the rider's animation (level units).
  virtual void LogRider(int32_t /*animation*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/) {}
  // --- the hero's poles and slides ---
  // The action prompt's sway (-10000..10000) and its timer (frames).
  virtual int32_t PromptSway() { return 0; }
  virtual int32_t PromptTimer() { return 0; }
  // The touch pad is held on one of its upward diagonals.
  virtual bool PadDiagonalHeld() { return false; }
  // --- the hero's fighting ---
  // The mash gauge of the action prompt (0 to 10000).
  virtual int32_t PromptMashValue() { return 0; }
  // The mash gauge takes a value (a boss's grab starts it at 5000).
  virtual void SetPromptMashValue(int32_t /*value*/) {}
  // The screen point (frame pixels) of a level position; false when the
  // world cannot project it.
  virtual bool ScreenPoint(const int32_t* /*position*/, int32_t* /*sx*/, int32_t* /*sy*/) { return false; }
  // The duel is won: the alarm gauge drops to 0, the battle music stops and
  // the music countdown starts again.
  virtual void CalmAfterDuel() {}
  // --- the hero's special and rope states ---
  // The level music stays stopped for this many frames (a finishing blow).
  virtual void SetMusicCountdown(int32_t /*frames*/) {}
  // The gameplay camera is placed at the point (level units) and then takes
  // this many follow updates.
  virtual void RefocusCamera(const int32_t* /*point*/, int32_t /*updates*/) {}
  // The interaction screen of the profile's current story entry goes over
  // the game.
  virtual void PushInteractionScreen() {}
  // The hero throws the Lady, or hands her the start of her own throw: her
  // state, animation (mode 17) and heading, her velocity and acceleration
  // (16.16, three each), the prop she acts from, and her physics position
  // when position is not null.
  virtual void LaunchLady(int32_t /*ladyState*/, int32_t /*animation*/, int32_t /*heading*/,
                          const int32_t* /*velocity*/, const int32_t* /*acceleration*/, CGameObject* /*prop*/,
                          const int32_t* /*position*/) {}
  // The enemy at this index of the actor list is knocked back along the
  // heading (the hero's rope caught it).
  virtual void EnemyKnockBack(int32_t /*index*/, int32_t /*heading*/) {}
  // The enemy at this index of the actor list is told the hero landed on
  // its head and holds on.
  virtual void EnemyHeldByHero(int32_t /*index*/) {}
  // --- the Lady ---
  // What she does with the props of their own kinds. A world without those
  // props answers that no placeable prop rests (so none is lifted), no lever
  // moves and no slider flies.
  // The placeable prop (kind 18) lies where it landed.
  virtual bool IsPlaceablePropResting(CGameObject* /*prop*/) { return false; }
  // It hovers at (x, y, z) (level units), and flies off to its target.
  virtual void PlacePlaceableProp(CGameObject* /*prop*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/) {}
  virtual void LaunchPlaceableProp(CGameObject* /*prop*/) {}
  // The lever (kind 512) is pulled: its state before the pull, or -1 when the
  // object is no lever.
  virtual int32_t PullLever(CGameObject* /*lever*/) { return -1; }
  // The slider (kind 22) becomes the world's cast slider and flies from the
  // start to the end (16.16).
  virtual void CastSlider(CGameObject* /*slider*/, const int32_t* /*from*/, const int32_t* /*to*/) {}
  // The run log's line for a change of her state (level units).
  virtual void LogLadyState(int32_t /*state*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/) {}
  // --- prop kinds ---
  // What the prop kinds, chests, levers and the world device ask of the
  // level; a world without them answers nothing.
  // The hero's and the controlled character's part, or null.
  virtual CPropHeroLink* HeroLink() { return nullptr; }
  // The prop the Lady last delivered, or null; and its clearing.
  virtual CGameObject* DeliveredObject() { return nullptr; }
  virtual void ClearDeliveredObject() {}
  // A boss stands at a trap; whether one did this frame, and its clearing.
  virtual void SetBossInReach() {}
  virtual bool BossInReach() { return false; }
  virtual void ClearBossInReach() {}
  // The Lady, or null (levels without her).
  virtual CActorLady* Companion() { return nullptr; }
  // The boss at this actor-list slot loses its maximum health / 3 + 1: the
  // health left.
  virtual int32_t HurtBossByTrap(int32_t /*actorIndex*/) { return 1; }
  virtual void ClearCameraSubject() {}
  // The profile's trap counter rises, and its best for the level with it.
  virtual void CountTrapKill() {}
  // A defeated boss counts: the profile's boss kills rise by one, and the
  // kill record of the difficulty, chapter and level with them.
  virtual void CountBossKill() {}
  // The gameplay camera's words that a rising flood moves; false without.
  virtual bool CameraRise(CameraRiseLink* /*out*/) { return false; }
  // The game action was newly pressed this frame.
  virtual bool ActionPressed(int32_t /*action*/) { return false; }
  // The chest-opened screen, with the chest's heading, goes on the stack.
  virtual void ShowChestOpened(int32_t /*heading*/) {}
  // A chest opened now: its bit in the level's opened bits (not counted).
  virtual void MarkChestBit(int32_t /*chestIndex*/) {}
  // The enemy of this actor-list slot comes in at the gate's record: 0 when
  // placed.
  virtual int PlaceGateEnemy(int32_t /*actorIndex*/, int32_t /*recordIndex*/) { return -1; }
  // The first argument of each step of a script (at most capacity): the count.
  virtual int32_t ScriptFirstArgs(int32_t /*script*/, int32_t* /*out*/, int32_t /*capacity*/) { return 0; }
  // An open message box starts closing.
  virtual void CloseMessageBox() {}
  // --- the enemies ---
  // A creature is near the hero in this frame.
  virtual void SetThreatNearby() {}
  // The alarm gauge of the stimulus list in percent.
  virtual int32_t GetAlarmPercent() { return 0; }
  // The level's single actor of kind 128.
  virtual void SetMarkedActor(CGameObject* /*actor*/) {}
  // An enemy waits for the world to name a throw target.
  virtual void RequestThrowTarget() {}
  // The throw target the world names for a waiting enemy (null: none), its
  // setting, and the wish for one answered.
  virtual CGameObject* ThrowTarget() { return nullptr; }
  virtual void SetThrowTarget(CGameObject* /*target*/) {}
  virtual void ClearThrowTargetRequest() {}
  // The boss whose health bar the HUD shows (null: none), and its setting.
  virtual CGameObject* BossBarHolder() { return nullptr; }
  virtual void SetBossBarHolder(CGameObject* /*boss*/) {}
  // The level scripts have switched the actors' collision off.
  virtual bool ActorCollisionOff() { return false; }
  // The aim state of thrown props: the object a heavy throw was aimed at
  // (null: none), and clearing it.
  virtual CGameObject* AimTarget() { return nullptr; }
  virtual void SetAimTarget(CGameObject* /*target*/) {}
  virtual void ClearAimTarget() {}
  // The hero's weapon-trail ribbon, which the hero's doubles wear too; null
  // without one.
  virtual CTrailMesh* HeroWeaponTrail() { return nullptr; }
};
