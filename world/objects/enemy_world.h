// What the enemies ask of the running level beyond what every placed object
// asks: the level script database, the stimuli of the frame, the running
// sequence, the combat-event screen and the AI controllers' pools (the
// alarm, the kind-128 slot and the throw target are CObjectWorld's). The world answers; a world without a
// level (the objects' tests) answers nothing.
#pragma once

#include <cstdint>

#include "world/objects/script_header.h"

class CAIPools;
class CEnemy;
struct CollisionHit;

class CEnemyWorld {
 public:
  virtual ~CEnemyWorld() = default;

  // --- the level script database ---
  // index >= 0: that script (null when the level has no such script);
  // index < 0: a pick by weight among the scripts of the kind and sub-kind.
  virtual ScriptHeader* GetScript(int32_t /*kind*/, int32_t /*subKind*/, int32_t /*index*/) {
    return nullptr;
  }
  // The index of the script, or -1.
  virtual int32_t IndexOfScript(const ScriptHeader* /*script*/) const { return -1; }
  // Reloads the record's counters (one slot's, or all with slot -1); a record
  // the level does not have is left alone.
  virtual void ResetRecordCounter(int32_t /*record*/, int32_t /*slot*/) {}

  // --- stimuli of this frame and the alarm ---
  virtual int32_t StimulusCount() const { return 0; }
  // Entry i's kind and position (level units); outputs untouched past the end.
  virtual void GetStimulus(int32_t /*i*/, int32_t* /*kind*/, int32_t* /*x*/, int32_t* /*y*/,
                           int32_t* /*z*/) const {}

  // The pools of the AI controllers that lead the enemies, or null (no
  // enemy then gets a controller).
  virtual CAIPools* AIPools() { return nullptr; }

  // What the last floor probe (GetFloorHeight) met: a triangle or a moving
  // box; null when the world keeps none.
  virtual const CollisionHit* FloorContact() const { return nullptr; }

  // A cut-scene sequence runs.
  virtual bool IsSequenceRunning() const { return false; }
  // The combat-event screen of a dying enemy goes over the game.
  virtual void PushCombatEventScreen(CEnemy* /*enemy*/) {}
  // The gameplay camera shakes (amplitude, sustained or decaying); a world
  // without a camera does nothing.
  virtual void ShakeCamera(int32_t /*amplitude*/, int32_t /*sustain*/) {}
};
