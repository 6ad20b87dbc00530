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

class CWorld;
class IHudPainter;
class CSaveData;
class CRasterizer;
class CSoundManager;
class CStringTable;
class CProfile;
class CSprite;
class CScreen;
class CLowMemoryScreen;
class CMemoryFullScreen;
class CChapterData;

constexpr int kScreenStackSize = 10;

// Results of loading the sprite banks.
constexpr int kBanksOk = 0;
constexpr int kBanksNoArchive =
    -1;  // "sprites.bar" missing or its table damaged, or "bbms.bar"'s table damaged
constexpr int kBanksNoTable = -2;  // no memory for the bank table
constexpr int kBanksNoBank = -3;   // no memory for a bank
constexpr int kBanksLoadFailed = -100;

// The game object has no constructor: CreateGame allocates it zero-filled and
// CGame::Init fills it. The fields the world reads lie in CWorldGame
// (world/world_game.h), those the front end reads in CUiGame (ui/ui_game.h);
// the game object carries out the operations those declare (the links that
// LinkLayersToGame sets). A method here of the same name as one of theirs is
// the one the links call.
class CGame : public CUiGame {
 public:
  // --- clock ---------------------------------------------------------------
  uint64_t pausedElapsed;  // game time stored by Pause (ms)
  uint32_t clockHeld;      // 1 between a Pause and its Resume: the clock stands still
  CLowMemoryScreen* lowMemoryScreen;
  // Depth buffer and its size in 32-bit words, as the renderer gave them.
  uint32_t* depthBuffer;
  uint32_t depthWords;
  uint8_t levelFlag;  // cleared again by PrepareLevel unless continuing

  uint8_t paused;
  char levelFileNames[kChapterCount][24];
  // Table of the archive last opened through it: "levels.bar" here, shared
  // with "sprites.bar".
  BarIndex barIndex;

  int32_t bankBitmap[kSpriteBankCount];
  // (the embedded texture arena and sprite arena lie here)

  uint32_t frameTime;
  uint32_t previousFrameTime;

  // --- fade counter ----------------------------------------------------------
  int32_t fadeMode;   // 0 none, 1 fade out, 2 fade in
  int32_t fadeLevel;  // -16 dark .. 0 normal
  int32_t fadePeriod;
  int32_t fadeNext;
  int32_t fadeTick;

  // --- screen stack ----------------------------------------------------------
  CMemoryFullScreen* memoryFullScreen;
  CScreen* screens[kScreenStackSize];
  int32_t topScreen;  // -1 empty
  // A screen answers only what was done once it could be seen: topDrawn is 1
  // once the top screen has been drawn as the top (every change of the stack
  // clears it), touchTaken while the touch under way went down on the top
  // screen after it was drawn.
  uint8_t topDrawn;
  uint8_t touchTaken;

  uint64_t pauseKeyDeadline;  // ms

  // --- life ------------------------------------------------------------------
  int Init();
  void Destroy();
  int CreateFrameBuffer();
  // The frame is memory the game does not own (a screen bitmap's pixels):
  // drawn into, never freed. 0 when there are no pixels.
  int CreateFrameBuffer(uint16_t* pixels);
  uint8_t frameOwned;  // 1 when the frame was allocated by the game

  // --- frame and clock -------------------------------------------------------
  void Tick();
  void Pause(int keepRunning);
  void Resume(int force);
  uint32_t UpdateMenuTiming();
  int GameplayFrame(int update);

  // --- fades -----------------------------------------------------------------
  void StartFade(int mode, int level, int period, int nextMode);
  void UpdateFade();

  // --- levels ----------------------------------------------------------------
  int GetLevelNumber(int chapter, int level) const;
  int StartLevel(int chapter, int level);
  int RestartLevel();
  int RestartFromCheckpoint(int continueFlag);
  int PrepareLevel(int chapterChanged, int continueFlag);
  // Chapter data (core/chapter_data.cpp). The openers read the table of
  // "levels.bar" into barIndex and stand at the chapter's entry + offset
  // (chapter < 0: the current one); null when the file or the entry is
  // missing.
  CDataStream* OpenLevelsStream(int32_t offset, int32_t chapter);
  CFileReader* OpenLevelsFile(int32_t offset, int32_t chapter);
  // kChapterOk, or the kChapter... code of the failing step.
  [[nodiscard]] int ReadChapterData(int32_t chapter);
  // As ReadChapterData; a failure frees the partly read record.
  [[nodiscard]] int LoadChapterData(int32_t chapter);

  // --- texts and sprite banks ------------------------------------------------
  int SetLanguage(int language);
  int LoadDefaultTexts();
  void ResetBankBitmaps();
  // Brings the banks in line with bankWanted: kBanksOk or a kBanks... failure.
  [[nodiscard]] int LoadSpriteBanks();
  [[nodiscard]] int LoadSpriteBanksAtBoot();  // LoadSpriteBanks, then the fonts' metrics
  [[nodiscard]] int LeaveLevel();             // back to the menus: the pack load's result
  void DrawLevelBackdrop();

  // --- screen stack ----------------------------------------------------------
  void PushScreen(CScreen* screen);
  void ReplaceScreen(CScreen* screen);
  void PopScreen();
  void PopAllScreens();
  CScreen* GetCurrentScreen() const;
  CScreen* GetPreviousScreen() const;
  void ShowMemoryFull();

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
};

// Keeps sound on (200) or off (0) in the game's profile and in the settings
// of the save image in memory: what the sound manager is told when the
// system volume switches the sound.
void RecordGameSoundSetting(void* game, bool on);

extern CGame* g_game;

// Makes the game the running one (g_game) and hands it down to the base code
// as its run (SetCoreRun); null takes it back.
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
