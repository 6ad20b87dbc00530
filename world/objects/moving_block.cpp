/*
 * Moves a block along a chain of level records, each leg running from a record to its first link,
 * and carries a collision box and an optional scene node with it. Init reads the first leg through
 * SetPath and finds the box; only Init finds the box, so a block loaded without Init moves no box.
 * Update first waits out the leg's wait, then steps one frame along the leg; at the leg's end it
 * moves on to the linked record and runs that record's script. After each step PlaceBox moves the
 * box and the node, then a plain block carries a falling hero, while a crusher harms or kills a
 * hero it touches. Save and Load keep the leg and its progress as 17 words.
 */
#include "world/objects/moving_block.h"

#include "core/save_data.h"
#include "render/scene_node.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

// Bit 4 of a record's flags. It is read again at every new leg and on Load, so each leg can switch
// whether the box blocks.
constexpr uint32_t kRecordSolid = 16;  // the leg's box stands in the way
// A hero who can get out of a crush takes 5 points and a push. One with no way out takes 1000, the
// same as the pendulum's blow.
constexpr Harm kCrushDamage{5};
constexpr Harm kCrushKill{1000};
constexpr int32_t kNoNode = -1;
// Save and Load both use this count and the word order below, so the saved layout changes only
// with both of them.
constexpr int32_t kRecordWords = kMovingBlockRecordBytes / 4;
static_assert(kRecordWords == 17, "node, record, wait, frames, counter and four triples");

}  // namespace

CMovingBlock::CMovingBlock(CObjectWorld* world) : CGameObject(world) {}

CMovingBlock::~CMovingBlock() = default;

// Returns -1 when the record is negative, lies outside the world's records, or no collision box
// lies at its point, and 0 otherwise. pathRecord is cleared first, so the check after SetPath
// tells whether SetPath took the record.
int CMovingBlock::Init(int32_t blockGroup, int32_t record, int32_t isCrusher, int32_t alongY,
                       int32_t isLethal) {
  group = blockGroup;
  crusher = isCrusher != 0 ? 1 : 0;
  yAxis = alongY != 0 ? 1 : 0;
  lethal = isLethal != 0 ? 1 : 0;
  recordIndex = record;
  pathRecord = -1;
  SetPath(record);
  if (record < 0 || pathRecord != record) return -1;
  for (int i = 0; i < 3; ++i) current[i] = legStart[i];
  x = static_cast<int32_t>(static_cast<int64_t>(current[0]) * 100 / 65536);
  y = static_cast<int32_t>(static_cast<int64_t>(current[1]) * 100 / 65536);
  z = static_cast<int32_t>(static_cast<int64_t>(current[2]) * 100 / 65536);
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  box = collision != nullptr ? collision->FindBoxAtPoint(current[0], current[1], current[2]) : nullptr;
  if (box == nullptr) return -1;
  // The box is kept as offsets from the block's point so that PlaceBox can carry it rigidly. For
  // example, a box spanning 3 to 5 around a start at 4 stores -1 and +1.
  boxOffset[0] = box->minX - current[0];
  boxOffset[1] = box->minY - current[1];
  boxOffset[2] = box->minZ - current[2];
  boxOffset[3] = box->maxX - current[0];
  boxOffset[4] = box->maxY - current[1];
  boxOffset[5] = box->maxZ - current[2];
  // A crusher's box blocks movement only on a solid leg. Otherwise Crush enables it just for its
  // own test.
  if (crusher != 0) CCollisionWorld::SetBoxEnabled(box, solid != 0);
  return 0;
}

// Starts the leg from record toward its first link. A record without a valid link gives a leg of
// no length, which still lasts one frame. An out-of-range record leaves every field unchanged.
void CMovingBlock::SetPath(int32_t record) {
  int32_t count = 0;
  const LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  if (records == nullptr || record < 0 || record >= count) return;
  const LevelRecord& from = records[record];
  const LevelRecord* to = &from;
  if (from.linkCount > 0 && from.links != nullptr && from.links[0] >= 0 && from.links[0] < count) {
    to = &records[from.links[0]];
  }
  pathRecord = record;
  legStart[0] = LevelToFixed(from.x);
  legStart[1] = LevelToFixed(from.y);
  legStart[2] = LevelToFixed(from.z);
  legDelta[0] = LevelToFixed(to->x) - legStart[0];
  legDelta[1] = LevelToFixed(to->y) - legStart[1];
  legDelta[2] = LevelToFixed(to->z) - legStart[2];
  int64_t squared = 0;
  // Each square is shifted down 16, which keeps the sum in the same fixed-point scale as the
  // deltas before the root is taken.
  for (int32_t d : legDelta) squared += (static_cast<int64_t>(d) * d) >> 16;
  const int64_t distance = FixedSqrt(squared);
  const int16_t speedParam = from.paramCount > 2 && from.params != nullptr ? from.params[2] : 0;
  int64_t speed = LevelToFixed(speedParam);
  // No speed covers the leg at once; a leg of no length takes one frame too.
  if (speed == 0) speed = distance;
  // The frame count is the distance over the speed, rounded. For example, distance 10 and speed 3
  // give (10 + 1.5) / 3, which truncates to 3 frames.
  int64_t frames = speed != 0 ? (distance + speed / 2) / speed : 1;
  if (frames < 1) frames = 1;
  if (frames > INT32_MAX) frames = INT32_MAX;
  legFrames = static_cast<int32_t>(frames);
  frameCounter = 0;
  // Parameter 1 is the number of frames the block stands at the leg's start. A negative value
  // stops the block for good, as Update reads it.
  wait = from.paramCount > 1 && from.params != nullptr ? from.params[1] : 0;
  solid = (from.flags & kRecordSolid) != 0 ? 1 : 0;
}

// A negative index means no node and returns 0. An index the level lacks returns -1 and keeps any
// earlier node. The offset is taken from the block's current x, y, z, so the block must already
// stand at its start.
int CMovingBlock::AttachNode(int32_t nodeIndex) {
  if (nodeIndex < 0) return 0;
  CSceneNode* found = world != nullptr ? world->LevelNode(nodeIndex) : nullptr;
  if (found == nullptr) return -1;
  node = found;
  nodeOffset[0] = node->GetX() - x;
  nodeOffset[1] = node->GetY() - y;
  nodeOffset[2] = node->GetZ() - z;
  return 0;
}

void CMovingBlock::PlaceBox() {
  if (box != nullptr) {
    // The disabled state is read before the bounds change and set back afterward, so a disabled
    // box stays disabled after the move.
    const bool disabled = CCollisionWorld::IsBoxDisabled(box);
    box->minX = current[0] + boxOffset[0];
    box->minY = current[1] + boxOffset[1];
    box->minZ = current[2] + boxOffset[2];
    box->maxX = current[0] + boxOffset[3];
    box->maxY = current[1] + boxOffset[4];
    box->maxZ = current[2] + boxOffset[5];
    if (disabled) CCollisionWorld::SetBoxEnabled(box, false);
    CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
    if (collision != nullptr) collision->UpdateBox(box);
  }
  if (node != nullptr) node->SetPosition(nodeOffset[0] + x, nodeOffset[1] + y, nodeOffset[2] + z);
}

// A wait of -1 marks the path's end and stops the block permanently.
int CMovingBlock::Update() {
  if (wait > 0) {
    --wait;
    return 0;
  }
  if (wait < 0 || legFrames < 1) return 0;

  // The last step of a leg never reaches its end point. With legFrames 4, t runs 0, 0.25, 0.5 and
  // 0.75, and the next frame starts the linked leg at t 0, which is that end point. The new leg's
  // wait counts from the following frame.
  if (frameCounter >= legFrames) {
    int32_t count = 0;
    const LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
    const LevelRecord* at =
        records != nullptr && pathRecord >= 0 && pathRecord < count ? &records[pathRecord] : nullptr;
    const int32_t next = at != nullptr && at->linkCount > 0 && at->links != nullptr ? at->links[0] : -1;
    if (next < 0 || next >= count) {
      // The path ends here.
      wait = -1;
      return 0;
    }
    SetPath(next);
    // The new record's script runs as the block arrives at it.
    if (records[next].script >= 0) world->RunScript(records[next].script, -1, 0);
  }

  // t is the fraction of the leg covered, scaled by 65536.
  const int64_t t = static_cast<int64_t>(frameCounter) * 65536 / legFrames;
  ++frameCounter;
  for (int i = 0; i < 3; ++i) current[i] = legStart[i] + static_cast<int32_t>((legDelta[i] * t) >> 16);
  x = FixedToLevel(current[0]);
  y = FixedToLevel(current[1]);
  z = FixedToLevel(current[2]);
  PlaceBox();
  // Without a box, the block moves only its point and its node.
  if (box == nullptr) return 0;

  if (crusher == 0) {
    CarryFallingHero();
  } else {
    Crush();
    // A crusher that is not solid serves only the crush test.
    if (solid == 0) CCollisionWorld::SetBoxEnabled(box, false);
  }
  return 0;
}

// Only a falling hero is carried. When his box at his physics position overlaps the block's box,
// he moves by one frame's share of the leg, legDelta / legFrames truncated. The box is enabled for
// the test and then put back as it was.
void CMovingBlock::CarryFallingHero() {
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (hero == nullptr || hero->State() != kHeroFall) return;
  const bool disabled = CCollisionWorld::IsBoxDisabled(box);
  CCollisionWorld::SetBoxEnabled(box, true);
  int32_t p[3];
  hero->PhysicsPosition(p);
  int32_t h[6];
  hero->BoxAt(FixedVec3{p[0], p[1], p[2]}, h);
  if (BoxOverlaps(*box, h)) {
    hero->MovePhysicsPosition(legDelta[0] / legFrames, legDelta[1] / legFrames, legDelta[2] / legFrames);
  }
  if (disabled) CCollisionWorld::SetBoxEnabled(box, false);
}

// Contact is tested on x and y only. Along the block's axis (x, or y when yAxis is set), a hero
// whose box reaches past the block on either side can get out. A non-lethal block then takes 5
// points and pushes him toward the side he sticks out of: +x (or +y) when he is past the max edge.
// A hero held within the block's span, or any hero of a lethal block, takes 1000. The box stays
// enabled afterward.
void CMovingBlock::Crush() {
  CCollisionWorld::SetBoxEnabled(box, true);
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (hero == nullptr) return;
  int32_t p[3];
  hero->PhysicsPosition(p);
  int32_t h[6];
  hero->BoxAt(FixedVec3{p[0], p[1], p[2]}, h);
  const CollisionBox& b = *box;
  const bool contact =
      h[kBoundMinX] < b.maxX && b.minX < h[kBoundMaxX] && h[kBoundMinY] < b.maxY && b.minY < h[kBoundMaxY];
  if (!contact) return;
  bool sticksOut = false;
  int32_t push = 0;
  if (yAxis == 0) {
    sticksOut = b.maxX < h[kBoundMaxX] || h[kBoundMinX] < b.minX;
    push = b.maxX < h[kBoundMaxX] ? kHeadingPlusX : kHeadingMinusX;
  } else {
    sticksOut = b.maxY < h[kBoundMaxY] || h[kBoundMinY] < b.minY;
    push = b.maxY < h[kBoundMaxY] ? kHeadingPlusY : kHeadingMinusY;
  }
  if (sticksOut && lethal == 0) {
    hero->TakeDamage(kCrushDamage, kDamageThrownObject);
    hero->SetPendingPush(push);
  } else {
    hero->TakeDamage(kCrushKill, kDamageThrownObject);
  }
}

int CMovingBlock::Save(CMemStream* stream) const {
  // The node is saved as the index held in bits 16..27 of its modelRef, which Load hands back to
  // LevelNode. No node saves -1.
  const int32_t nodeIndex = node != nullptr ? static_cast<int32_t>(node->modelRef >> 16 & 0xFFF) : kNoNode;
  // The block's kind and its box come from Init. Only the leg and its progress are saved, in the
  // order Load reads them back by position.
  const int32_t words[kRecordWords] = {nodeIndex,     pathRecord,   wait,        legFrames,   frameCounter,
                                       legStart[0],   legStart[1],  legStart[2], legDelta[0], legDelta[1],
                                       legDelta[2],   current[0],   current[1],  current[2],  nodeOffset[0],
                                       nodeOffset[1], nodeOffset[2]};
  for (int32_t w : words) stream->WriteU32(static_cast<uint32_t>(w));
  return 1;
}

// Returns 0 and changes nothing when the stream ran past its end, the record is out of range, the
// frame count is below 1, or the counter lies outside 0..frames. A counter equal to frames is
// accepted, and the next Update moves on to the linked leg.
int CMovingBlock::Load(CMemStream* stream) {
  int32_t words[kRecordWords];
  for (int32_t& w : words) w = static_cast<int32_t>(stream->ReadU32());
  if (stream->position > stream->capacity) return 0;
  const int32_t nodeIndex = words[0], record = words[1], frames = words[3], counter = words[4];
  int32_t count = 0;
  const LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  if (records == nullptr || record < 0 || record >= count) return 0;
  if (frames < 1 || counter < 0 || counter > frames) return 0;

  pathRecord = record;
  wait = words[2];
  legFrames = frames;
  frameCounter = counter;
  for (int i = 0; i < 3; ++i) {
    legStart[i] = words[5 + i];
    legDelta[i] = words[8 + i];
    current[i] = words[11 + i];
    nodeOffset[i] = words[14 + i];
  }
  // The leg's record says whether its box stands in the way.
  solid = (records[record].flags & kRecordSolid) != 0 ? 1 : 0;
  // A node the level does not have reads as none.
  node = nodeIndex >= 0 && world != nullptr ? world->LevelNode(nodeIndex) : nullptr;
  x = FixedToLevel(current[0]);
  y = FixedToLevel(current[1]);
  z = FixedToLevel(current[2]);
  PlaceBox();
  return 1;
}
