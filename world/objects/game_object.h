// The base of every object placed in a level: props, traps, trigger boxes,
// ropes, anchor points, blocks, blades, static props, homing orbs and the
// characters. It holds the place in the world's lists, the activity flags,
// position, heading, scale, model and animation, the waypoint reservation and
// the level record, and answers the shared queries objects make on one
// another: the nearest object in a cone, the blasts of an explosion and the
// walk over the level's waypoints.
#pragma once

#include <cstdint>

#include "world/objects/object_world.h"

class CAnimInstance;
class CMeshInstance;
class CRasterizer;
struct ProjVertex;
struct LevelRecord;

constexpr uint32_t kObjectActive = 0x80000000;  // bit 31: updated, drawn and found by queries
constexpr uint32_t kObjectBroken = 0x20000000;  // bit 29: queries skip it
// Tap picking skips broken objects too.
constexpr uint32_t kObjectNotPickable = kObjectBroken;
constexpr uint32_t kObjectSelect102 = 0x04000000;  // bit 26: kept by query filter 102
constexpr uint32_t kObjectSelect101 = 0x02000000;  // bit 25: kept by query filter 101
constexpr uint32_t kObjectConstructed = 0x01000000;
constexpr uint32_t kObjectBlastImmune = 0x00020000;  // bit 17: no area blast, no stun
constexpr uint32_t kObjectInitialFlags = kObjectActive | kObjectConstructed;

// The fade level of an object drawn whole.
constexpr int16_t kFadeOpaque = 0x1F00;
// A FindNearest cone that takes every direction.
constexpr int32_t kNoCone = 4096;

// The headings along the level's axes and halfway between them, named by the
// way an object turned to them faces: a heading h faces (sin h, -cos h), 4096
// a turn, so 0 faces -y, a quarter turn +x, a half turn +y and three quarters
// -x. A ledge, a camera or a push along an axis holds one of the four.
constexpr int32_t kHeadingMinusY = 0;
constexpr int32_t kHeadingPlusXMinusY = 512;
constexpr int32_t kHeadingPlusX = 1024;
constexpr int32_t kHeadingPlusXPlusY = 1536;
constexpr int32_t kHeadingPlusY = 2048;
constexpr int32_t kHeadingMinusXPlusY = 2560;
constexpr int32_t kHeadingMinusX = 3072;
constexpr int32_t kHeadingMinusXMinusY = 3584;

// Query filters of FindNearest; any other value selects by kind.
constexpr int32_t kFilterAll = -1;
constexpr int32_t kFilterScriptMark = 100;
constexpr int32_t kFilterSelect101 = 101;
constexpr int32_t kFilterSelect102 = 102;

// Prop kinds that a tap picks.
constexpr uint32_t kPropChest = 1;
constexpr uint32_t kPropItemSocket = 14;
constexpr uint32_t kPropLever = 512;

// SetModel results.
constexpr int kModelIdTooLarge = -100;
constexpr int kModelNotLoadable = -101;
constexpr int kModelNoInstance = -102;

// Model ids the object library holds.
constexpr uint32_t kMaxModelId = 999;

class CGameObject {
 public:
  explicit CGameObject(CObjectWorld* world = nullptr);
  // Slot 0: frees the animation and the mesh parts.
  virtual ~CGameObject();
  CGameObject(const CGameObject&) = delete;
  CGameObject& operator=(const CGameObject&) = delete;

  // Slot 1: 0, or kModelIdTooLarge, kModelNotLoadable, -1 (no part array),
  // -4 (no part), -5 (a part cannot bind its mesh), kModelNoInstance. The
  // parts made before a failure stay until the next SetModel.
  virtual int SetModel(int32_t modelId);
  // Slot 2.
  virtual int AttachScript(int32_t scriptId);
  // Slot 3: flags 17 loop, 1 play once.
  virtual void SetAnimation(int32_t animation, int32_t flags);
  // Slot 4: one step; non-zero when the animation reached its end.
  virtual int AdvanceAnimation(int32_t spare, int32_t rootMotion);
  // Slot 5.
  virtual void Render(CRasterizer* renderer);
  // Slot 6: the object's axes.
  virtual void DebugRender(CRasterizer* renderer);
  // Slot 7: the frame's held and pressed keys; answers the keys the object
  // takes out of them (the frame's keys lose them).
  virtual uint32_t HandleInput(uint32_t held, uint32_t pressed);
  // Slot 8.
  virtual int Update();
  // Slot 9.
  virtual void Animate();
  // Slot 10.
  virtual void UpdateViewCamera();
  // Slot 11.
  virtual int IsTargetable();
  // Slot 12: point is x, y, z; z is not tested.
  virtual int ContainsPoint(const int32_t* point, int32_t margin);
  // Slot 13: the squared distance to the centre when the ray's line passes
  // within radius of it, else -1. direction is a Q12 unit vector.
  virtual int64_t RayDistance(const int32_t* origin, const int32_t* direction, const int32_t* offset,
                              int32_t radius);
  // Slot 14.
  virtual int OnHit(int32_t angle, int32_t direction, int32_t strength, int32_t flag);
  // Slot 15.
  virtual int CanBeHit();
  // Slot 16.
  virtual int IsPositionFree(const int32_t* point);

  // The model's parts for nodes firstNode .. firstNode + count - 1 (count -1:
  // every node); results as SetModel. Nodes the model lacks stay empty parts.
  int BuildModelParts(int32_t modelId, int32_t firstNode, int32_t count);
  void SnapToGround();
  // A floor lies below the object (probed as SnapToGround probes).
  bool HasFloorBelow();
  void FaceTowards(int32_t px, int32_t py);
  // Starts from the node at its slot: the node is its home and the next.
  void TakeNode(int32_t node, int32_t nodeSlot);
  int32_t GetRootOffsetX(int32_t always);
  int32_t GetRootOffsetY(int32_t always);
  // rootTotal's x and y turned by angle; scale 32 keeps the length.
  void GetRotatedRootOffset(int32_t* outX, int32_t* outY, int32_t angle, int32_t scale);
  // 1 unless the object's level record is disabled.
  int IsEnabled();
  void DrawDebugBox(CRasterizer* renderer, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1,
                    int32_t z1);

  // The first (nearest = 0) or nearest object of a world list around pos
  // (x, y, z) within radius and height, in a cone of cone heading units
  // either side of heading (2048 or more: any direction); null if none.
  CGameObject* FindNearest(const int32_t* pos, int32_t heading, int32_t listId, int32_t filter,
                           int32_t radius, int32_t cone, int32_t height, int32_t nearest);
  CGameObject* FindNearestFromSelf(int32_t listId, int32_t filter, int32_t radius, int32_t cone,
                                   int32_t height, int32_t nearest);
  // Breaks the bombable props and blasts the enemies around the object.
  void BlastArea(int32_t radius, int32_t height);
  // Stuns the enemies whose line to the hero crosses the box around the object.
  void StunActorsAcross(int32_t radius, int32_t height);

  // --- waypoints (the level's records) ---
  void GetNodePosition(int32_t* outX, int32_t* outY, int32_t* outZ);
  // The first free neighbour of homeNode with a free slot, or -1.
  int32_t FindFreeNeighbourNode();
  // The first step from `from` toward homeNode over walkable records, or -1.
  int32_t PathStep(int32_t from);
  // The reserved slot, or -1 for a node without slots.
  int32_t ReserveNode(int32_t node);

  // --- what the level and its scripts do to a placed object ---
  // It takes its place in a world list.
  void JoinList(int32_t list, int32_t index) {
    listId = list;
    listIndex = index;
  }
  // In play (updated, drawn and found by queries), or out of it.
  void EnterPlay() { flags |= kObjectActive; }
  void LeavePlay() { flags &= ~kObjectActive; }
  // In play with every other flag cleared.
  void EnterPlayAfresh() { flags = kObjectActive; }
  // A flag bit the level's scripts set or clear.
  void SwitchFlag(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
  // Queries no longer skip it.
  void LetQueriesFind() { flags &= ~kObjectBroken; }
  // The level record that placed it.
  void NoteRecord(int32_t index) { recordIndex = index; }
  // Stands at the point (level units).
  void StandAt(int32_t px, int32_t py, int32_t pz) {
    x = px;
    y = py;
    z = pz;
  }
  // Placed by the record: the record's node is its home and the next, at the
  // node's slot.
  void TakeRecordNode(int32_t record, int32_t nodeSlot) {
    homeNode = record;
    nextNode = record;
    recordIndex = record;
    slot = nodeSlot;
  }
  // Moved by (dx, dy) level units over the floor (knocked aside, carried).
  void ShiftBy(int32_t dx, int32_t dy) {
    x += dx;
    y += dy;
  }
  // The riding level scrolls it back toward the rider by distance.
  void ScrollBack(int32_t distance) { y -= distance; }
  // Its home becomes the node (it stays where it is).
  void MoveHome(int32_t node) { homeNode = node; }
  void TurnToHeading(int32_t newHeading) { heading = newHeading; }
  // Drawn at the scale (256: the model's own size).
  void ScaleTo(int32_t newScale) { scale = newScale; }
  // Turns by amount heading units.
  void TurnBy(int32_t amount) { heading = (heading + amount) & 4095; }
  // Faces against the heading (as one facing whoever looks that way).
  void FaceAgainst(int32_t otherHeading) { heading = (otherHeading - 2048) & 4095; }
  // Comes into sight from nothing, or shows at once and stays shown.
  void StartFadeIn() {
    fadeSpeed = 128;
    fadeLevel = 0;
  }
  void ShowWithoutFade() {
    fadeLevel = kFadeOpaque;
    fadeSpeed = 0;
  }
  // Shown at once at the fade level (kFadeOpaque is fully shown).
  void ShowPartFaded(int16_t level) { fadeLevel = level; }
  // Not seen at all, until it fades in again.
  void FadeOutNow() { fadeLevel = 0; }
  // A step of step toward fully shown.
  void FadeInBy(int32_t step) {
    const int32_t level = fadeLevel + step;
    fadeLevel = static_cast<int16_t>(level < kFadeOpaque ? level : kFadeOpaque);
  }
  // Awake (updated each frame) or asleep (only animated).
  void SetAwake(bool on) { awake = on ? 1 : 0; }
  // The event script it runs (its linked event).
  void SetScript(int32_t script) { scriptIndex = script; }
  // The script's mark on it.
  void MarkForScript(bool on) { scriptMark = on ? 1 : 0; }
  // Becomes a thing of another kind (a carried item made a bomb, a pool entry
  // a potion).
  void BecomeKind(uint32_t newKind) { kind = newKind; }
  // Belongs to the level from now on (a pooled object made before it).
  void JoinWorld(CObjectWorld* level) { world = level; }
  // The mark a saved record gives back, as saved.
  void RestoreScriptMark(uint8_t mark) { scriptMark = mark; }
  // SnapToGround keeps it on the floor, or leaves it where it is.
  void KeepOnGround(bool on) { snapToGround = on ? 1 : 0; }
  // Off its way over the waypoints: no next node.
  void ClearNextNode() { nextNode = -1; }
  // On its way home the next node it walks to.
  void HeadFor(int32_t node) { nextNode = node; }
  // The home, next node, slot and level record a saved record gives back.
  void RestoreWaypoints(int32_t home, int32_t next, int32_t nodeSlot, int32_t record) {
    homeNode = home;
    nextNode = next;
    slot = nodeSlot;
    recordIndex = record;
  }

  // --- what the others read of it ---
  int32_t ListId() const { return listId; }
  int32_t ListIndex() const { return listIndex; }
  uint32_t Flags() const { return flags; }
  CObjectWorld* World() const { return world; }
  int32_t X() const { return x; }
  int32_t Y() const { return y; }
  int32_t Z() const { return z; }
  int32_t Heading() const { return heading; }
  int32_t Scale() const { return scale; }
  uint32_t Kind() const { return kind; }
  CMeshInstance* const* MeshParts() const { return meshParts; }
  int32_t MeshPartCount() const { return meshPartCount; }
  int32_t HomeNode() const { return homeNode; }
  int32_t NextNode() const { return nextNode; }
  int32_t Slot() const { return slot; }
  int32_t RecordIndex() const { return recordIndex; }
  int32_t ScriptIndex() const { return scriptIndex; }
  CAnimInstance* Anim() const { return anim; }
  uint8_t KeepsOnGround() const { return snapToGround; }
  uint8_t ScriptMark() const { return scriptMark; }
  const int32_t* RootTotal() const { return rootTotal; }
  const int32_t* RootDelta() const { return rootDelta; }
  int16_t FadeSpeed() const { return fadeSpeed; }
  int16_t FadeLevel() const { return fadeLevel; }
  uint8_t Awake() const { return awake; }

  // The tests reach its data through this one friend
  // (tests/support/object_test_access.h).
  friend struct ObjectTestAccess;

 protected:
  // Deletes the mesh parts and the animation instance.
  void FreeModel();

  // The data, in the order every placed object holds it. What the objects
  // made from it work on themselves (flags, position, heading, kind, record,
  // script, animation and its root motion, fade) is protected; the rest is
  // its own, changed through the calls above.
 private:
  int32_t listId = 0;
  int32_t listIndex = 0;

 protected:
  uint32_t flags = kObjectInitialFlags;
  CObjectWorld* world = nullptr;
  int32_t x = 0, y = 0, z = 0;  // level units, z up
  int32_t heading = 0;

 private:
  int32_t scale = 256;

 protected:
  uint32_t kind = 0;

 private:
  CMeshInstance** meshParts = nullptr;
  int32_t meshPartCount = 0;
  int32_t homeNode = 0;
  int32_t nextNode = 0;
  int32_t slot = 0;

 protected:
  int32_t recordIndex = -1;
  int32_t scriptIndex = -1;
  CAnimInstance* anim = nullptr;

 private:
  uint8_t snapToGround = 1;
  uint8_t scriptMark = 0;

 protected:
  int32_t rootTotal[3] = {};
  int32_t rootDelta[3] = {};
  int16_t fadeSpeed = 128;
  int16_t fadeLevel = kFadeOpaque;

 private:
  uint8_t awake = 1;

  // The record at index, or null out of range.
  LevelRecord* RecordAt(int32_t index);
  // Frees the old waypoint or slot reservation.
  void ReleaseReservation();
  bool InRange(const int32_t* pos, const CGameObject* other, int32_t radius, int32_t height) const;
};

// (x, y) turned by angle: Q12 sine and cosine, rounded.
void RotateVector2D(int32_t* v, int32_t angle);
// (dx, dy) turned by angle and scaled by scale / 2^21 (scale 32 = 1.0).
void RotateScaleOffset(int32_t* outX, int32_t* outY, int32_t angle, int32_t dx, int32_t dy, int32_t scale);
// The point (px, py, pz) through the renderer's current matrix, mapped to
// the screen.
ProjVertex TransformPoint(CRasterizer* renderer, int32_t px, int32_t py, int32_t pz);
