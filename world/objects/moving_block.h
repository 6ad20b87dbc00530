// A moving block: one box of the collision world carried along a path of
// level records, leg by leg. A plain block carries a falling hero with it;
// a crusher hurts the hero it squeezes, or kills him when he is wholly inside
// it or the block is lethal. A block may carry a scene node of the level.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CMemStream;
class CSceneNode;
struct CollisionBox;

// Bytes of a moving block's record in the saved game.
constexpr int32_t kMovingBlockRecordBytes = 68;

class CMovingBlock : public CGameObject {
 public:
  explicit CMovingBlock(CObjectWorld* world = nullptr);
  ~CMovingBlock() override;

  // Starts on its own record's leg and takes the collision box at its start
  // point: 0, or -1 when no box holds that point (or the record is missing).
  int Init(int32_t blockGroup, int32_t record, int32_t isCrusher, int32_t alongY, int32_t isLethal);
  // A leg from the record toward its first link; a record without a link
  // gives a leg that stays where it starts. A record out of range changes
  // nothing.
  void SetPath(int32_t record);
  // The level's scene node follows the block at its present offset: 0, or -1
  // when there is no such node (a negative index does nothing).
  int AttachNode(int32_t nodeIndex);
  // It waits the frames before it moves on: 0 lets it move, a negative count
  // stops it for good.
  void HoldFor(int32_t frames) { wait = frames; }

  int Update() override;
  // Always 1.
  int Save(CMemStream* stream) const;
  // 1, or 0 when the record is cut short or names a path record or a leg
  // that cannot be (the block keeps its state).
  int Load(CMemStream* stream);

  CollisionBox* box = nullptr;
  int32_t boxOffset[6] = {};  // 16.16: min x, min y, min z, max x, max y, max z
  CSceneNode* node = nullptr;
  int32_t nodeOffset[3] = {};  // level units
  int32_t wait = 0;            // frames; negative: stopped for good
  int32_t legFrames = 0;
  int32_t frameCounter = 0;
  int32_t legStart[3] = {};  // 16.16
  int32_t legDelta[3] = {};
  int32_t current[3] = {};
  uint8_t crusher = 0;
  uint8_t yAxis = 0;
  uint8_t lethal = 0;
  uint8_t solid = 1;
  // The record the present leg starts from, and the group scripts address.
  int32_t pathRecord = -1;
  int32_t group = 0;

 private:
  void PlaceBox();
  void CarryFallingHero();
  void Crush();
};
