// A point of the level from which the hero's own rope can hang. The hero
// throws his rope only to anchor points without an event; one with an event
// runs that script when the rope reaches it.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CAnchorPoint : public CGameObject {
 public:
  explicit CAnchorPoint(CObjectWorld* world = nullptr);

  // Takes its place (level units) and the floor under it: always 0.
  int Init(int32_t px, int32_t py, int32_t pz);

  int32_t pos[3] = {};     // 16.16
  int32_t hangHeight = 0;  // level units: the floor under it, plus 8
  int32_t eventIndex = -1;

  // The record's script is its event.
  void TakeEvent(int32_t script) { eventIndex = script; }
  // Comes back as saved: flags, place (level units and 16.16), heading, hang
  // height, event, kind and record.
  void Restore(uint32_t savedFlags, const int32_t* place, const int32_t* fixedPlace, int32_t savedHeading,
               int32_t hang, int32_t event, uint32_t savedKind, int32_t record);
};
