// The event sequencer: plays one of the level's scripted sequences (camera
// flights, actor moves, messages, sounds, scenery changes) at a time. Entries
// run in lanes (1 camera, 2 messages, 3 delays, 4 world, 5 actors, 6 scripts
// and cast); lanes without a handler finish their entries at once. A script
// that starts a sequence suspends and is resumed when the sequence ends or
// is skipped.
#pragma once

#include <cstdint>

#include "core/input.h"

class CGameObject;
class CWorld;
struct SequenceEntry;
struct SequenceRecord;

constexpr int32_t kSequenceCastSlots = 32;
// Updates a sequence runs before a touch or the skip key may skip it.
constexpr int32_t kSequenceSkipFrom = 16;
// The skip key (the right soft key, which the skip corner presses).
constexpr uint32_t kSequenceSkipKey = KEY_SOFT_RIGHT;

class CEventSequencer {
 public:
  explicit CEventSequencer(CWorld* world = nullptr);

  // 1 for an index outside the level's sequences (nothing happens), else 0.
  int Start(int32_t index, int32_t value);
  // One update of the running sequence; 1.
  int Update();
  // 1 when the player skipped (the next update finishes the sequence).
  int CheckSkip(uint32_t* held, uint32_t* pressed);
  // Runs the closing track and, unless the level is being left, ends the
  // sequence and resumes the suspended script.
  void Finish();

  int32_t startValue = 0;
  int32_t running = 0;
  SequenceRecord* sequence = nullptr;
  int32_t castCount = 0;
  CGameObject* castObjects[kSequenceCastSlots] = {};
  int32_t castIds[kSequenceCastSlots] = {};
  CWorld* world = nullptr;
  int32_t orbitFrom = 0, orbitTo = 0, orbitRadius = 0;
  int32_t frame = 0;  // -1 asks for the end
  uint8_t closing = 0;
  int32_t eyeFrom[3] = {}, eyeTo[3] = {};
  int32_t targetTo[3] = {}, targetFrom[3] = {};
  int32_t messageClosed = 0;
  int32_t messageEntry = -1;
  uint8_t clearPaths = 0;
  uint8_t dropHero = 0;

 private:
  SequenceEntry* MainEntry(int32_t i) const;
  void StartEntry(SequenceEntry* entry, int32_t index);
  void CompleteEntry(int32_t index);
  // The lanes' start handlers: true when the entry is done at once.
  bool StartLane(SequenceEntry* entry, int32_t index);
  // The lanes' wait handlers: true when the entry is done.
  bool WaitLane(SequenceEntry* entry);
  bool StartCamera(SequenceEntry* e);
  bool WaitCamera(SequenceEntry* e);
  bool StartMessage(SequenceEntry* e, int32_t index);
  bool WaitMessage(SequenceEntry* e);
  bool StartWorld(SequenceEntry* e);
  bool StartActor(SequenceEntry* e);
  bool WaitActor(SequenceEntry* e);
  bool StartScript(SequenceEntry* e);
  void SettleHero();
  void BindCast();
  // The object bound to the cast id, or null.
  CGameObject* CastById(int32_t castId) const;
  int32_t chainDepth = 0;
  int32_t chainBudget = 0;
};

// Argument n of a track entry, 0 past its arguments.
int32_t EntryArg(const SequenceEntry* entry, int32_t n);
