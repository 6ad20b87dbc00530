// The game object: the one central object of a run. It owns the world, the
// save container, the renderer, the sound manager, the language pack, the 2D
// context, the sprite banks, the arenas, the frame buffer, the profile, the
// screen stack with its two fallback screens, the input state and the clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/input.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/tap_picking.h"

class CWorld;
class IHudPainter;
class CSaveData;
class CRasterizer;
class CSoundManager;
class CStringTable;
class CProfile;
class CSprite;
class CScreen;
class CChapterData;

// The game object has no constructor: CreateGame allocates it zero-filled and
// CGame::Init fills it. It is built on the views the layers below have of it:
// the base code's (CCoreRun, core/core_run.h), the world's (CWorldGame,
// world/world_game.h) and the front end's (CUiGame, ui/ui_game.h), which do
// their work on it; the game object makes and owns the parts, runs the tick
// and pauses and resumes the clock.
class CGame : public CUiGame {
 public:
  // --- clock ---------------------------------------------------------------
  // The game stands still between a Pause that stops it and its Resume.
  bool Paused() const { return paused != 0; }
  // The clock stands still between a Pause and its Resume, at the game time
  // the Pause stored (ms).
  bool ClockHeld() const { return clockHeld != 0; }
  uint64_t PausedElapsed() const { return pausedElapsed; }
  // The game time of this tick and of the tick before.
  uint32_t FrameTime() const { return frameTime; }
  uint32_t PreviousFrameTime() const { return previousFrameTime; }
  // Until when the pause key held down counts as a press (ms; 0: none).
  uint64_t PauseKeyDeadline() const { return pauseKeyDeadline; }
  // The depth buffer and its size in 32-bit words, as the renderer gave them.
  const uint32_t* DepthBuffer() const { return depthBuffer; }
  uint32_t DepthWords() const { return depthWords; }
  // The level files' names by chapter.
  const char* LevelFileName(int chapter) const { return levelFileNames[chapter]; }
  // The frame was allocated by the game (else it is a screen bitmap's).
  bool FrameOwned() const { return frameOwned != 0; }

  // --- life ------------------------------------------------------------------
  int Init();
  void Destroy();
  int CreateFrameBuffer();
  // The frame is memory the game does not own (a screen bitmap's pixels):
  // drawn into, never freed. 0 when there are no pixels.
  int CreateFrameBuffer(uint16_t* pixels);

  // --- frame and clock -------------------------------------------------------
  // Latches the keys, then updates and draws the top screen.
  void Tick();
  void Pause(int keepRunning);
  void Resume(int force);
  uint32_t UpdateMenuTiming();

  // --- input -----------------------------------------------------------------
  // Latches the keys pressed and released since the last tick.
  void UpdateInput();
  void SetDefaultKeyBindings();
  void PressAction(uint32_t bits);
  void ReleaseAction(uint32_t bits);
  // Key bindings (core/game/game_input.cpp).
  int32_t GetActionKeyIndex(int32_t action) const;
  int BindActionKeys(int32_t action, uint32_t keys, int conflictMode, int32_t scheme, int keepPadBit);
  void ResetKeyBindings(int32_t scheme);

  // --- what the window procedures ask (core/game/game_window.cpp) -------------
  // The window reaches the screens and the running level only through these
  // calls: it never holds the world.
  bool HasLevel() const;
  bool InCutScene() const;
  // A screen is on top and answers IsType(type).
  bool TopScreenIs(int32_t type) const;
  // The play screen lies somewhere on the stack (under a menu, say).
  bool PlayOnTheStack() const;
  // The level shows a message box; one that can have been read (its close
  // key closes it rather than pausing); one with a page to turn.
  bool LevelShowsMessage() const;
  bool LevelMessageReadable() const;
  bool LevelMessageHasPage() const;
  // While the "tap to continue" prompt has been looked up (g_tapAsKeyRequest,
  // core/string_table.h) and no cut-scene runs, the request is answered:
  // cleared, and key 5 pressed and released at once; true then.
  bool AnswerTapPrompt();
  // The stylus moved to `at` (held: its button is down, which marks the
  // stylus down), and lifted.
  void MoveStylus(TouchPoint at, bool held);
  void LiftStylus();
  // What a press of the stylus came to: the prompt answered, or the level's
  // pick (a key of 0: nothing).
  struct StylusPress {
    bool answeredPrompt;
    TapPick pick;
  };
  // A press at `at` that the window's own controls and corners left over:
  // the stylus down there; the "tap to continue" prompt answered
  // (AnswerTapPrompt); else, unless the press was a touch control's
  // (onControl) or the level is not what the player sees (the play screen or
  // an interaction screen on top), the level picks at `at`. The window
  // presses the pick's key.
  StylusPress PressStylus(TouchPoint at, bool onControl);

 private:
  friend struct GameTestAccess;  // the tests' way in (tests/support/game_test_access.h)
  uint64_t pausedElapsed;        // game time stored by Pause (ms)
  uint32_t clockHeld;            // 1 between a Pause and its Resume: the clock stands still
  uint32_t* depthBuffer;
  uint32_t depthWords;
  uint8_t paused;
  char levelFileNames[kChapterCount][24];
  // (the embedded texture arena and sprite arena lie here)
  uint32_t frameTime;
  uint32_t previousFrameTime;
  uint64_t pauseKeyDeadline;  // ms
  uint8_t frameOwned;         // 1 when the frame was allocated by the game
};

// Keeps sound on (200) or off (0) in the game's profile and in the settings
// of the save image in memory: what the sound manager is told when the
// system volume switches the sound.
void RecordGameSoundSetting(void* game, bool on);

extern CGame* g_game;

// Makes the game the running one (g_game) and hands it down to the base code
// as its run (SetCoreRun), to the world (SetRunningWorldGame) and to the front
// end (SetRunningUiGame), which hands the world its door on it; null takes it
// back.
void SetRunningGame(CGame* game);

// 0 on success, -1 when the object or its initialisation failed (the object
// then stays allocated and g_game set).
int CreateGame();
void DestroyGame(CGame* game);

// Links the layers below the game object to it: a failed allocation puts up
// the low-memory screen; the renderer reads the running game; the world and
// the front end call the game object through their links, and the world puts
// up the front end's screens. Each program (and each test program) makes this
// call once at its start, before anything else; the links stay idle while no
// game object exists.
void LinkLayersToGame();

// Clears the 256-byte buffer, copies the program folder and appends name.
char* MakeDataPath(char* buffer, const char* name);
