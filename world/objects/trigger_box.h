// A push zone of the level: an axis-aligned box that moves the hero or the
// Lady standing in it by its strength along its direction every frame (a
// current, a wind, a sliding slope). The box has no frame logic of its own;
// the characters read the boxes of the trigger list, and level scripts change
// the strength and direction of a group of boxes while the level runs.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CMemStream;

// Bytes of a trigger box's record in the saved game.
constexpr int32_t kTriggerBoxRecordBytes = 8;

class CTriggerBox : public CGameObject {
 public:
  explicit CTriggerBox(CObjectWorld* world = nullptr);
  ~CTriggerBox() override;

  // Centre (level units), sizes, strength (level units a frame), direction
  // and group as the level record gives them. Returns 0.
  int Init(int32_t cx, int32_t cy, int32_t cz, int32_t sizeX, int32_t sizeY, int32_t sizeZ, int32_t push,
           int32_t pushDirection, int32_t pushGroup);
  // What a level script changes for a group: a negative value keeps the old.
  void SetPush(int32_t levelStrength, int32_t newDirection);

  // The saved record: strength, then direction. Load: 1, or 0 when the
  // record is cut short (the box keeps its values).
  void Save(CMemStream* stream) const;
  int Load(CMemStream* stream);

  void DebugRender(CRasterizer* renderer) override;

  int32_t zone[6] = {};  // 16.16: min x, max x, min y, max y, min z, max z
  int32_t strength = 0;  // 16.16 a frame, 0 pushes nothing
  int32_t direction = 0;
  int32_t group = 0;
};
