// The message screens: the memory-full screen (the stack's fallback, no way
// out), the low-memory screen (pushed when an allocation fails; any tap or the
// select action returns to the screen below) and the save-failed screen.
#pragma once

#include "ui/screen.h"

class CUiGame;
class CSprite;

// The font of the message screens (sprite bank 5), or null while it is not loaded.
CSprite* MessageFont(CUiGame* game);

class CMemoryFullScreen : public CScreen {
 public:
  void Update() override;
};

class CLowMemoryScreen : public CScreen {
 public:
  CLowMemoryScreen() { readBeforePressMs = kReadBeforePressMs; }
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  virtual void OnConfirm();  // 15
};

// What follows the save-failed message.
enum class SaveFailedEnd : uint8_t {
  kAnswered,  // the player answers it (a tap, select or back) and the game goes on below it
  kQuits,     // answered as above, and the answer ends the program
};

// Shown when "data.sav" could not be written, away from play (in play the
// play screen shows the message over the running level). Saving stays on:
// the next save tries again.
class CSaveFailedScreen : public CScreen {
 public:
  explicit CSaveFailedScreen(SaveFailedEnd end = SaveFailedEnd::kAnswered) : end(end) {
    readBeforePressMs = kReadBeforePressMs;
  }
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnAnswer();

  const char* text = nullptr;
  SaveFailedEnd end;
};
