// The character base: what the hero, the Lady, the rider and the enemies
// share. Health, the appearance (which mesh parts are built and drawn, a
// variant and a texture swap), a four-step animation sequence, attachments
// drawn at bones, one held object, a grab partner, the status icon over the
// head, the shadow, the hit cylinder, projectiles and sight tests, and the
// character's record in the saved game.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "world/objects/game_object.h"
#include "world/objects/object_ref.h"

class CMemStream;
class CRasterizer;
struct Mat34;

// v is one of the set.
inline bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// The state timer the hero's and the Lady's death starts.
constexpr int32_t kDeadTimer = 100;
// The characters' probes of walls and ledges start at head height: 1.8 m (16.16).
constexpr int32_t kProbeRaise = 117964;
// A character's status icons and health bar float over it: this many level
// units over its feet at scale 32 (1.0), each raised or lowered by its own.
constexpr int32_t kIconHeight = 180;
// In the dark chapter the hero and the townsfolk wear the dark texture.
constexpr int32_t kDarkChapter = 6;
constexpr int32_t kDarkTexture = 31;

// The animation an object plays, -1 without one.
inline int32_t CurrentAnimation(const CGameObject* o) {
  return o->Anim() != nullptr ? o->Anim()->animation : -1;
}
inline int32_t CurrentAnimation(const CGameObject& o) {
  return CurrentAnimation(&o);
}
// The whole key frame the object's animation has reached, -1 without one.
inline int32_t WholeFrame(const CGameObject* o) {
  return o->Anim() != nullptr ? o->Anim()->time >> 10 : -1;
}

// Rows of the characters' appearance table: a leading 0, the first mesh part,
// the part count, the variant, and a texture swap (from, to).
constexpr int32_t kAppearanceRows = 46;
extern const int32_t kActorAppearance[kAppearanceRows][6];

// Action modes of the hero.
enum ActionMode : uint8_t {
  ACTION_SPECIAL_SHOT = 0,
  ACTION_ITEM = 1,
  ACTION_WEAPON = 2,
  ACTION_THROWABLE_A = 3,
  ACTION_THROWABLE_B = 4,
  ACTION_NONE = 5,
};

// Kinds of held objects drawn at the hold bone and at the grip.
constexpr uint32_t kHeldAtBoneA = 0x2000000;
constexpr uint32_t kHeldAtBoneB = 0x4000000;
constexpr uint32_t kHeldLiftable = 128;
constexpr uint32_t kHeldChest = 1;

// Projectile kinds with pools of their own.
constexpr uint32_t kProjectileShot = 4096;
constexpr uint32_t kProjectileThrown = 2048;

// Draw flags of characters (the attachments and trails draw with the
// mesh's kDrawCullBack alone).
constexpr uint32_t kDrawPlayable = 0xE000000;
constexpr uint32_t kDrawCharacter = 0x6000000;

// Level units (centimetres) to 16.16 metres, truncated toward zero, and back.
inline int32_t LevelToFixed(int32_t levelUnits) {
  return static_cast<int32_t>(int64_t{levelUnits} * 65536 / 100);
}
inline int32_t FixedToLevel(int32_t fixed) {
  return static_cast<int32_t>(int64_t{fixed} * 100 >> 16);
}

// The character's part of the saved game: u8 action mode, u8 attachment
// count, the bones (s32 each), u16 maximum health, u16 health, s32 timer.
constexpr int32_t CharacterRecordBytes(int32_t attachments) {
  return 10 + 4 * attachments;
}

class CActor : public CGameObject {
 public:
  explicit CActor(CObjectWorld* world = nullptr);
  // Slot 0: deletes the attachment objects and both attachment arrays.
  ~CActor() override;

  // Slot 1: builds the parts that the appearance row names.
  int SetModel(int32_t modelId) override;
  // Slot 5.
  void Render(CRasterizer* renderer) override;
  // Slot 6: the box of the current animation.
  void DebugRender(CRasterizer* renderer) override;
  // Slot 12: the hit cylinder, margin + 40 wide, from margin below the feet
  // to margin + 160 above.
  int ContainsPoint(const int32_t* point, int32_t margin) override;
  // Slot 17: the character record; 1.
  virtual int SaveState(CMemStream* stream);
  // Slot 18.
  virtual int LoadState(CMemStream* stream);
  // Slot 19.
  virtual int IsVisible(CRasterizer* renderer);
  // Slot 20: min and max are three values each, in model units.
  virtual int IsBoxOnScreen(CRasterizer* renderer, const int32_t* min, const int32_t* max);
  // Slots 21-23: attachment slot 3 is the weapon.
  virtual int IsWeaponDrawn();
  virtual void DrawWeapon();
  virtual void HolsterWeapon();
  // Slots 24-26: the four-step sequence; the starts return 1 when the first
  // id started, AdvanceSequence 1 when the sequence has finished.
  virtual int StartSequenceList(const int32_t* ids);
  virtual int StartSequence(int32_t a0, int32_t a1, int32_t a2, int32_t a3);
  virtual int AdvanceSequence(int32_t ended);
  // Slot 27.
  virtual int IsAtKeyFrame(int32_t n);
  // Slot 28: the appearance row's texture swap on every part.
  virtual void ApplyAppearance();
  // Slots 29-32: health stays within 0 and the maximum.
  virtual void SetHealth(int32_t value);
  virtual void AddHealth(int32_t delta);
  virtual int32_t GetMaxHealth() const;
  virtual void SetMaxHealth(int32_t value);
  // Slot 33: before the parts are drawn.
  virtual void PreRender(CRasterizer* renderer);

  // What the hero's searches ask of a character of the actor list; the
  // enemies answer for themselves.
  virtual bool CanBeAttacked() const { return false; }
  virtual bool IsHunting() const { return false; }
  virtual bool IsUnaware() const { return false; }
  virtual bool IsIdleOrMoving() const { return false; }
  virtual int32_t CombatLevel() const { return 0; }
  virtual int32_t DownedCountdown() const { return 0; }
  // Dies playing the animation (the enemies).
  virtual void Die(int32_t animation) {}
  // --- what the hero's fighting asks of a character of the actor list ---
  // 1 after health minus amount (a boss may react on its own and answer 0).
  virtual int ReduceHealth(int32_t amount) { return 0; }
  // Per-mille chance to block the hero's blow; -1: the character's own column.
  virtual int32_t GetBlockChance(int32_t index) const { return 0; }
  // Per-mille chance that the hero's sweeping blow affects the character.
  virtual int32_t SweepChance() const { return 1000; }
  // The boss state the boss's update switches on.
  virtual void RequestState(int32_t state) {}
  // The boss's state countdown (frames).
  virtual void SetStateCountdown(int32_t frames) {}
  // Called on an enemy the hero starts to grab.
  virtual void OnGrabbedByHero() {}
  // The second countdown, the kind of the leading brain (-1 without one),
  // both engagement flags set, and the was-hit byte raised.
  virtual int32_t SecondCountdown() const { return 0; }
  virtual int32_t BrainKind() const { return -1; }
  virtual bool IsEngaged() const { return false; }
  virtual void MarkHit() {}
  // Marker n of the model's node 0 in the current pose (model space); 0 and
  // the identity at the character's position without one.
  virtual int GetMarkerPose(int32_t marker, Mat34* out) { return GetBoneMatrix(marker, out); }

  // 0, the negative SetModel result, or -1 without memory; the arrays must
  // already hold the slot (-1 otherwise).
  int AttachModel(int32_t modelId, int32_t slot, int32_t bone);
  void ShowAttachment(int32_t slot, int32_t bone);
  void HideAttachment(int32_t slot);
  int IsFirstAttachmentShown();
  // Allocates count empty slots, every bone -1, after freeing the old ones:
  // 0, or -1 without memory (no slots then).
  int AllocAttachments(int32_t count);
  void FreeAttachments();
  void ReleaseGrab();
  void SetMoveVelocity(int32_t speed, int32_t heading);
  void ShowStatusIcon(int32_t iconKind, int32_t ticks);
  void UpdateStatusIcon();
  void RenderStatusIcon(CRasterizer* renderer);
  void DrawHealthBar(CRasterizer* renderer);
  // A free projectile of the kind's pool, thrown from the bone toward the
  // target (level units); null when the pool is exhausted.
  CGameObject* LaunchProjectile(const int32_t* target, uint32_t projectileKind, int32_t bone);
  int IsSegmentBlocked(const int32_t* from, const int32_t* to, CGameObject** hitObject, int32_t levelOnly);
  int IsLineOfSightBlocked(const CGameObject* other, int32_t height);
  static int IsInRangeAndCone(const int32_t* point, const int32_t* origin, int32_t heading, int32_t halfAngle,
                              int32_t range, int32_t height);

  // The bone's matrix of the current pose; the identity at the character's
  // position (and 0) when the pose has no such bone.
  int GetBoneMatrix(int32_t bone, Mat34* out);
  // The bone's position (level units, model space); 0 without such a bone.
  int GetBonePosition(int32_t bone, int32_t* out);
  // Draws the object's parts at the bone; stores the bone's offset with store.
  void RenderAtBone(CRasterizer* renderer, CGameObject* object, int32_t bone, int32_t store);
  void RenderHeldAtGrip(CRasterizer* renderer, CGameObject* object, int32_t bone, const int32_t* offset,
                        int32_t store);

  // Puts shadowPos on the floor under (px, py) probed downward from pz
  // (level units); with no floor below there is no shadow.
  void PlaceShadow(int32_t px, int32_t py, int32_t pz);

  // --- what the level does to a character ---
  // Placed at the level's start: the first slot of its list, no node ahead,
  // facing the start heading.
  void TakeStartSlot(int32_t list);
  // Stands at the record's point and remembers which record placed it.
  void StandAtRecord(const LevelRecord& record, int32_t index);
  // The physics position (16.16) follows the level position; only the
  // playable characters keep one.
  virtual void MatchPhysicsToPosition() {}
  // Play starts at full health: the maximum taken from where the character
  // keeps it, then health filled from empty by amount (up to the maximum).
  void FillHealthForPlay(int32_t amount);
  // The animation runs again after a frozen frame.
  void Unfreeze() { animFrozen = 0; }
  // Its drawn scale (32 = 1.0) from now on, and the scale it grows or
  // shrinks toward.
  void ScaleTo(int32_t newScale) { actorScale = newScale; }
  void GrowToward(int32_t target) { targetScale = target; }
  // It may use the prop now.
  void OfferUse(CGameObject* prop);
  // It may no longer, when the prop is still the one it was offered.
  void WithdrawUse(const CGameObject* prop);

  // --- what another character does to it ---
  // Locked together with the partner for a paired move or a grab (the
  // partner's side is the partner's own call).
  void PairWith(CActor* partner) { grabPartner = partner; }
  // The paired move it plays its side of (the row of the move tables).
  void PlayPairedMove(int32_t move) { hitKind = move; }
  // The paired move's blow lands on it.
  void MarkPairedHit() { pairedHit = 1; }
  // It fights from now on.
  void EnterCombat() { inCombat = 1; }
  // The attachment in the slot drawn at another bone (nothing without the
  // slot).
  void MoveAttachment(int32_t slot, int32_t bone);
  // The step SetMoveVelocity gave it for this frame is dropped (a grabbed
  // enemy held at the hero's side).
  void HaltMove() { moveVelocity[0] = moveVelocity[1] = 0; }

  // --- what its brain does to it ---
  // The object in its hand leaves play and the hand is empty.
  void DiscardHeldObject();
  // The status icon it shows stays for this many ticks from now.
  void KeepStatusIcon(int32_t ticks) { statusIconTicks = static_cast<int16_t>(ticks); }
  // A count of repeats (or frames) starts, and each CountDown takes one off
  // and answers what is left.
  void StartCountdown(int32_t count) { stateTimer = count; }
  int32_t CountDown() { return --stateTimer; }

  // --- what the others read of it ---
  int32_t Health() const { return health; }
  int32_t Appearance() const { return appearance; }
  uint8_t ActionMode() const { return actionMode; }
  // The object in its hand, null without one.
  CGameObject* HeldObject() const { return heldObject; }
  // Where the held object sits from its position: the bone's offset and the
  // grip's (level units, three values).
  void HeldObjectOffset(int32_t* out) const {
    for (int i = 0; i < 3; ++i) out[i] = boneOffset[i] + gripOffset[i];
  }
  // The character it is locked with in a paired move or a grab, null
  // without one.
  CActor* GrabPartner() const { return grabPartner; }
  // The step it moves by this frame besides its animation (level units, x
  // and y).
  const int32_t* MoveVelocity() const { return moveVelocity; }
  int16_t StatusIcon() const { return statusIcon; }

 protected:
  // The draw flags of the character: the playable ones draw differently.
  virtual uint32_t CharacterDrawFlags() const { return kDrawCharacter; }
  // The appearance row, or null when the index is outside the table.
  const int32_t* AppearanceRow() const;
  // The part range from the appearance row (0 .. count).
  void SetPartRangeFromAppearance();

  // Its data: the characters made from it work on their own; the others
  // read and change it through the calls above.
  uint8_t inputEnabled = 1;
  int32_t hitKind = 0;
  int32_t sequenceStep = 0;
  int32_t sequenceAnims[4] = {};
  int32_t appearance = 1;
  int32_t moveVelocity[2] = {};
  CGameObject* heldObject = nullptr;
  int32_t holdBone = 0;
  int32_t gripOffset[3] = {};
  int32_t boneOffset[3] = {};
  uint8_t gripBone = 255;
  uint8_t animFrozen = 0;
  uint8_t actionMode = ACTION_NONE;
  CGameObject** attachments = nullptr;
  int32_t* attachmentBones = nullptr;
  uint8_t attachmentCount = 0;
  uint8_t firstPart = 0;
  uint8_t endPart = 0;
  CActor* grabPartner = nullptr;
  int32_t health = 0;
  int32_t maxHealth = 0;
  int32_t actorScale = 32;
  // The scale a character grows or shrinks toward (32 = 1.0), 0 none.
  int32_t targetScale = 0;
  uint8_t inCombat = 0;
  uint8_t pairedHit = 0;
  int16_t statusIcon = 0;
  int16_t statusIconTicks = 0;
  int32_t stateTimer = 0;
  uint8_t canUse = 0;
  CGameObject* usableProp = nullptr;
  // Characters whose shadow takes their position at each draw (the enemies).
  uint8_t shadowFollow = 0;

 private:
  // What only the base works on: the shadow's point and whether it lies on
  // a floor (over no floor none is drawn), and the status icon's frame.
  int32_t shadowPos[3] = {};
  uint8_t shadowOnFloor = 1;
  int16_t statusIconFrame = 0;

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;
};
