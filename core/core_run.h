// What the base code reads and keeps in the running game: the decoder
// buffers, the language pack, the save image, and the position and settings
// the profile records. The game object installs the source (core/game);
// while it answers null (no game) the base code does with its own.
#pragma once

#include <cstdint>

struct CDataStreamBuffers;
class CStringTable;
class CSaveData;

class CCoreRun {
 public:
  // The game's decoder buffers, or null while it has no context.
  virtual CDataStreamBuffers* StreamBuffers() = 0;
  virtual CStringTable* Strings() = 0;
  virtual CSaveData* Save() = 0;
  // The chapter (1..7, -1 before the first level) and the level within it.
  virtual int32_t& Chapter() = 0;
  virtual int32_t& Level() = 0;
  virtual int32_t& ControlScheme() = 0;
  // 1 while a saved game is being continued.
  virtual bool Continuing() const = 0;
  // A new profile forgets the chests' remainder.
  virtual void ClearChestRemainder() = 0;

 protected:
  ~CCoreRun() = default;
};

using CoreRunSource = CCoreRun* (*)();
void SetCoreRunSource(CoreRunSource source);
// The running game, or null.
CCoreRun* CurrentCoreRun();
