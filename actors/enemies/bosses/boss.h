// The base of the bosses: a humanoid enemy whose own state machine replaces
// the humanoid update. It holds what those machines share: the boss state
// that the machine switches on and that others may request, the frame's
// perception of the hero, pushing the hero out of the boss's body and back
// into its arena, turning toward him, the safe-step test, the anchored
// update, the count of a defeated boss, the grab with the mash gauge, the hit
// effect at a model node, the weapon trail and the thrown weapon.
#pragma once

#include <cstdint>

#include "actors/enemies/actor_human.h"

class CActorPlayer;
class CActorRider;
class CHomingOrb;
class CRasterizer;
class CTrailMesh;

// The thrown weapon: the attachment slot and bone it is held at, where it
// leaves the hand (ahead, up) and the sound of its hit.
constexpr int32_t kWeaponSlot = 3;
constexpr int32_t kWeaponBone = 1;
constexpr int32_t kWeaponForward = 100;
constexpr int32_t kWeaponHeight = 100;
constexpr int32_t kSoundHit = 6;
// A guarding hero turned further than this from the boss's strike takes
// none of it, and shows this impact effect.
constexpr int32_t kGuardAngle = 1920;
constexpr int32_t kGuardImpactEffect = 5;
// A prompt's offset left of and above the boss's screen point.
constexpr int32_t kPromptLeft = 50;
constexpr int32_t kPromptUp = 100;
// The state every boss's machine starts in. Each boss names it for itself:
// boss 35's IDLE, boss 38's IDLE animation, the riding foe's FOE_WAITING;
// boss 29 leaves it for its guard as it is set up, and the duellist and
// boss 37 follow their animations instead.
constexpr int32_t kBossFirstState = 0;
// The anchor's x while no position is anchored yet.
constexpr int32_t kBossAnchorUnset = -655360000;
// The flags word's dead bit of the bosses that are struck by the rider's orbs,
// set with their defeat.
constexpr uint32_t kObjectDead = kObjectBroken;
// Health the hero's blow takes from a boss.
constexpr int32_t kHeroBlowDamage = 20;
// The mash gauge at the start of a grab, and the prompt that shows it.
constexpr int32_t kGrabMashStart = 5000;
constexpr int32_t kGrabPromptKind = 16;
constexpr int32_t kGrabPromptFrame = 6;
// The swing of a boss's weapon trail: the animation (and its frames, -1 for
// the whole animation), the two model nodes the edge runs between and the
// turn added to the heading.
struct BossTrailSwing {
  int32_t animation;
  int32_t firstFrame;
  int32_t lastFrame;
  int32_t nodeA;
  int32_t nodeB;
  int32_t turn;
};

// The model object a boss throws (its attachment slot 3) while in flight.
struct BossThrownWeapon {
  CGameObject* object = nullptr;
  int32_t target[3] = {};
  int32_t start[3] = {};
  int32_t speed = 0;  // world units a frame
  int32_t inFlight = 0;
  int32_t spin = 0;  // about x, 4096 a turn
};

// What a frame of the thrown weapon's flight came to.
enum class WeaponFlight : int32_t {
  NONE = 0,     // not in flight
  FLYING = 1,   // moved toward the target, or put on it
  ARRIVED = 2,  // it lay on the target when the frame began
};

class CActorBoss : public CActorHuman {
 public:
  explicit CActorBoss(CObjectWorld* owner = nullptr);
  // Deletes the trail.
  ~CActorBoss() override;

  // Slot 3: a different animation clears animEnded, then it starts.
  void SetAnimation(int32_t animation, int32_t flags) override;
  // Slot 8: the boss classes run their own machines; the base does nothing.
  int Update() override;
  // The state LogState names, when it or the health changed since the run
  // log last named them.
  std::optional<int32_t> BossLogStateIfChanged() final;
  // The state the run log names: the boss state, unless a boss's machine
  // follows something else.
  virtual int32_t LogState() const { return bossState; }

  // --- the boss's own slots ---
  void OnGrabbedByHero() override {}
  void OnHeldByHero() override {}
  // The class's own set-up after the humanoid one: 0 or a negative status.
  virtual int Init() { return 0; }
  // The factory hands over the positions of the record's linked markers
  // (index 0 and 1); a boss that walks no segment ignores them.
  virtual void SetSegmentPoint(int32_t /*index*/, const int32_t* /*point*/) {}

  // The state the machine switches on.
  void RequestState(int32_t state) override { bossState = state; }

  // --- turning and looking ---
  // Turns toward the character under control (the Lady, too); the heading is
  // kept within a turn.
  void FaceControlled();
  void FacePoint(int32_t px, int32_t py);
  // Nonzero when the line from the boss to the hero, both raised by 180, hits
  // something.
  int IsSightBlocked(CActor* hero);
  // 1 when the hero is near enough to be seen (or holds the grab point of a
  // kind-32768 boss).
  int IsHeroNear(CActor* hero);
  // 1 when the step (dx, dy) (16.16 metres) is free and its floor lies within
  // 1.1 m of the boss.
  int CanStepTo(int32_t dx, int32_t dy);
  // Keeps the hero from stepping into the boss (radius) or away beyond the
  // leash; -1 switches either off.
  void KeepHeroOut(int32_t radius, int32_t leash);
  // The frame's perception: sight, distance, the attack band, the floor
  // ahead and behind.
  void Perceive();

  // --- shared procedures of the machines ---
  // The anchored update: at the start of a frame the position goes back to
  // the anchor; at its end the anchor takes the position and the root motion
  // is taken off the drawn one.
  void HoldAnchor();
  void StoreAnchor();
  // A defeated boss counts in the profile.
  void CountKill();
  // Refuses a blow of `amount` and holds the hero instead: the boss plays
  // holdAnimation and enters holdState; the hero struggles on the mash gauge.
  void GrabHero(int32_t amount, int32_t holdAnimation, int32_t holdState);
  // The effect object of the slot at a model node of the current pose.
  void ShowHitEffect(int32_t slot, int32_t node, int32_t turn);
  // The trail (made when missing) set up: 0, or -1 without memory.
  int SetupTrail();
  // Each frame: the trail follows the swing, or rests outside it.
  void UpdateWeaponTrail(const BossTrailSwing& swing);
  void RenderTrail(CRasterizer* renderer);
  // The thrown weapon leaves from the boss (forward along its facing axis,
  // raised by height) toward the target at speed.
  void LaunchWeapon(BossThrownWeapon& weapon, int32_t forward, int32_t height, const int32_t* target,
                    int32_t speed);
  WeaponFlight StepWeapon(BossThrownWeapon& weapon);
  // Drawn while in flight; its spin grows unless holdSpin.
  void RenderWeapon(CRasterizer* renderer, BossThrownWeapon& weapon, bool holdSpin);

  // --- the riding levels ---
  // The rider of the riding level, or null.
  CActorRider* Rider() const;
  // The first active orb of the world's orbs that reached the boss where it
  // stands, or null.
  CHomingOrb* FirstOrbHit();

  // --- the camera ---
  // The fight begins as the boss first sees the hero: from then on the path
  // camera frames the two together (the world's camera subject), until the
  // boss leaves play or something else takes the camera.
  void FrameWithHeroOnSight();
  // The camera frames the hero alone again (the boss lying felled where he
  // fell, in sight of the hero who stands by him).
  void ReleaseCamera();

  // --- defeat ---
  // The boss leaves play: not active, and dead; the camera frames the hero
  // alone again.
  void RemoveDefeated();
  // Health from anything but the hero's blow (props, traps, blasts, thrown
  // objects) takes the humanoid's own steps; a boss they kill dies through
  // its own machine.
  void TakeDamage(Harm harm, int32_t damageType) override;
  // A death ordered by the humanoid's steps or a script: the boss's own.
  void Die(int32_t animation) override;
  // The class's dying path when its health ran out outside its own machine;
  // the base leaves play at once (whoever killed it counts it).
  virtual void StartDying();
  // A boss weighs no stimuli.
  void UpdateAwareness() override {}

  // The facing quadrant's axis steps (x, y) of a heading.
  static void FacingAxis(int32_t heading, int32_t* dirX, int32_t* dirY);
  // The integer length of (dx, dy, dz), the square held to 32 bits.
  static int32_t Distance(int64_t dx, int64_t dy, int64_t dz = 0);

  // The key frame of the current animation.
  int32_t Frame() const;
  // This update's step reached the key frame: a frame that lasts several
  // updates (slow game speed) strikes once.
  bool ReachedFrame(int32_t frame) const;

  // Counters and coordinates each class uses for its own purpose.
  int32_t work[6] = {};
  uint8_t heroSeen = 0;
  uint8_t heroInRange = 0;
  uint8_t floorAhead = 0;
  uint8_t floorBehind = 0;
  int32_t heroDistance = 0;
  int32_t pushRadius = 0;   // -1 none
  int32_t leashRadius = 0;  // -1 none
  int32_t rangeMax = 0;
  int32_t rangeMin = 355;
  int32_t rangeNear = 150;
  uint8_t animEnded = 0;
  CTrailMesh* trail = nullptr;
  int32_t bossState = kBossFirstState;
  // Cleared while the boss is hidden: nothing of it is drawn.
  uint8_t bossVisible = 1;
  // The state and health the run log last named for it.
  int32_t loggedState = -1;
  int32_t loggedHealth = -1;
  // Set while a death is ordered within this TakeDamage, which then starts
  // no second one.
  uint8_t diedInDamage = 0;
  // The boss has taken the camera (once a fight).
  uint8_t framedWithHero = 0;

 protected:
  // The hero as a fighter, or null.
  CActorPlayer* HeroPlayer() const;
  // The floor under (x + dx, y + dy) (level units) lies within `limit` level
  // units of the boss, probed from 1.8 m above it.
  bool FloorLevelAt(int32_t dx, int32_t dy, int32_t limit);
};
