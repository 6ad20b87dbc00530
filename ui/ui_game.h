// The game object as the front end sees it: the world's view, and the fields
// the screens, the menus and the HUD overlay read and write (the running
// level, the frame, the pause and save switches, the video request, the HUD's
// gauges and panels), and what the front end does with them: the screen
// stack (ui/screen_stack.cpp), the play frame (ui/gameplay_screen.cpp), the
// change of level and language (ui/game_levels.cpp), the sprite banks
// (ui/sprite_banks.cpp) and the HUD overlay (ui/hud.cpp). The game object
// (core/game) derives from it and hands itself down as the running game
// (SetRunningUiGame) when it is made; the front end then hands the world its
// door (CWorldFrontEnd) on the same game.
#pragma once

#include <cstdint>

#include "ui/touch_tracker.h"
#include "world/world_game.h"

class CWorld;
class IHudPainter;
class CLowMemoryScreen;
class CMemoryFullScreen;

constexpr int kScreenStackSize = 10;

// Results of loading the sprite banks.
constexpr int kBanksOk = 0;
constexpr int kBanksNoArchive =
    -1;  // "sprites.bar" missing or its table damaged, or "bbms.bar"'s table damaged
constexpr int kBanksNoTable = -2;         // no memory for the bank table
constexpr int kBanksNoBank = -3;          // no memory for a bank
constexpr int kBanksLoadFailed = -100;    // a bank's entry in "sprites.bar" damaged
constexpr int kBanksBitmapFailed = -101;  // a bitmap bank's pixels in "bbms.bar" damaged

// A video asked of the phone: none, asked for, or played to its end.
enum VideoState : int32_t {
  kVideoNone = 0,
  kVideoAsked = 1,
  kVideoFinished = 3,
};

class CUiGame : public CWorldGame {
 public:
  // --- run -------------------------------------------------------------------
  // The player asked to quit: the program ends after this frame (its loop
  // reads it after the tick).
  void RequestQuit() { quitRequest = 1; }
  void ClearQuitRequest() { quitRequest = 0; }
  bool QuitRequested() const { return quitRequest != 0; }
  // Saving on (the game's start) or off (a damaged save file that could not
  // be kept aside: the game does not save over it).
  void AllowSaving() { savingEnabled = 1; }
  void StopSaving() { savingEnabled = 0; }
  bool SavingEnabled() const { return savingEnabled != 0; }
  // The clock was paused once (the window left, or the pause key).
  bool PauseSeen() const { return pauseSeen != 0; }
  void NotePauseSeen(bool seen) { pauseSeen = seen ? 1 : 0; }
  // A pause asked for from the background (the window left, the pause key
  // while play fades in): play opens the pause menu when it can, and an
  // interaction screen takes it as its pause. One asked for as the game went
  // to the background opens over play's fade-in too, so that the player who
  // comes back finds the menu on the first frame.
  void RequestPauseMenu() {
    if (pauseRequest == 0) pauseRequest = 1;
  }
  void RequestPauseMenuFromBackground() { pauseRequest = 2; }
  void ClearPauseRequest() { pauseRequest = 0; }
  bool PauseRequested() const { return pauseRequest != 0; }
  bool PauseRequestedFromBackground() const { return pauseRequest == 2; }
  // When the pause menu opened (microseconds of game time).
  uint64_t PauseMenuTime() const { return pauseMenuTime; }
  void KeepPauseMenuTime(uint64_t us) { pauseMenuTime = us; }
  // The HUD is to be drawn afresh (play resumed under it).
  bool HudAfresh() const { return startFlag != 0; }
  void SetHudAfresh(bool on) { startFlag = on ? 1 : 0; }
  int32_t VideoStateNow() const { return videoState; }  // VideoState
  const char* VideoName() const { return videoName; }

  // --- the parts the game object makes (or a test hands in) ----------------------
  CWorld* World() const { return world; }
  void UseWorld(CWorld* w) { world = w; }
  IHudPainter* HudPainter() const {
    return hudPainter;
  }  // the sprite banks' painter the world's HUD draws with
  void UseHudPainter(IHudPainter* painter) { hudPainter = painter; }
  uint16_t* FrameBuffer() const { return frameBuffer; }
  void UseFrameBuffer(uint16_t* pixels) { frameBuffer = pixels; }

  // --- HUD state (ui/hud.cpp) -------------------------------------------------------
  // The gauge's record of the hero's health (UpdateHealthGauge): its length,
  // the health it last saw, the frames since it changed, the flashes.
  int32_t HealthGauge() const { return healthGauge; }
  int32_t GaugeHealth() const { return gaugeHealth; }
  uint16_t GaugeTimer() const { return gaugeTimer; }
  uint8_t LossFlash() const { return lossFlash; }
  uint8_t GainFlash() const { return gainFlash; }
  int32_t HeroPanelOffset() const { return heroPanelOffset; }
  int32_t BannerX() const { return bannerX; }
  // The side the overlay's controls stand on (1 at creation).
  uint8_t OverlaySide() const { return overlaySide; }
  void SetOverlaySide(uint8_t side) { overlaySide = side; }
  // Releases the HUD's portrait banks (the game's end).
  void ReleasePortraitBanks();

  // --- front end ---------------------------------------------------------------
  // A new game is being started from the main menu (the difficulty and the
  // results it leads to know it).
  void SetStartingNewGame(bool starting) { newGame = starting ? 1 : 0; }
  bool StartingNewGame() const { return newGame != 0; }
  // The current level's start record.
  int32_t LevelStart(int i) const { return levelStart[i]; }
  void KeepLevelStart(const int32_t (&record)[4]) {
    for (int i = 0; i < 4; ++i) levelStart[i] = record[i];
  }
  // Keys a level script holds back.
  void SetScriptInputMask(uint32_t mask) { scriptInputMask = mask; }
  // The help menu was opened from the pause menu (it then keeps the music
  // that plays); it stays so once noted.
  bool HelpFromPause() const { return helpFromPause != 0; }
  void NoteHelpFromPause(bool fromPause) { helpFromPause = fromPause ? 1 : 0; }
  // The stylus as the ticks see it (ui/touch_tracker.cpp): the tick follows
  // the stylus the window last put, one touch-down and one touch-up a touch.
  const CTouchTracker& TouchTracker() const { return touchTracker; }
  void TrackTouch() { touchTracker.Update(StylusIsDown(), StylusPoint()); }
  void ResetTouchTracker() { touchTracker = CTouchTracker{}; }

  // --- HUD overlay (ui/hud.cpp) ----------------------------------------------
  // The gauge fields from the hero's health and maximum, handed down by the
  // world after a character's health changed.
  void UpdateHealthGauge(int32_t health, int32_t maxHealth);
  void UpdateCompanionControls();
  void DrawSwitchBanner();
  bool IsSwitchBannerActive() const;
  void StartSwitchBanner();
  void DrawStatusPanel();
  void DrawHealthBars(int32_t x, int32_t y, int32_t w);
  void DrawSoftKeys(int left, int right, int hints, int altLeft, int leftToo, int altRight);
  void DrawBackdropQuarters();
  void DrawMenuBackground(int unused);
  const char* RequestVideo(const char* name);
  void CancelVideo();
  bool IsVideoFinished() const;

  // --- screen stack (ui/screen_stack.cpp) ---------------------------------------
  // The memory-full and low-memory screens belong to the game; the stack owns
  // every other screen pushed on it and destroys it when it leaves.
  CMemoryFullScreen* MemoryFullScreen() const { return memoryFullScreen; }
  void UseMemoryFullScreen(CMemoryFullScreen* screen) { memoryFullScreen = screen; }
  CLowMemoryScreen* LowMemoryScreen() const { return lowMemoryScreen; }
  void UseLowMemoryScreen(CLowMemoryScreen* screen) { lowMemoryScreen = screen; }
  // The stack's screens from the bottom, and the top's index (-1: empty).
  CScreen* ScreenAt(int i) const { return screens[i]; }
  int32_t TopScreenIndex() const { return topScreen; }
  // The stack starts empty (the game object is made zero-filled).
  void StartWithEmptyStack() { topScreen = -1; }
  // Every change of the stack: the new top has not been drawn yet, and the
  // touch under way went down on another screen.
  void NoteTopChanged() {
    topDrawn = 0;
    touchTaken = 0;
  }
  // Takes the screen in slot off the stack, the screens above it moving down
  // one; the screen itself is left to the caller.
  void TakeOffScreenAt(int32_t slot) {
    for (int32_t i = slot; i < topScreen; ++i) screens[i] = screens[i + 1];
    screens[topScreen] = nullptr;
    --topScreen;
  }
  // A screen answers only what was done once it could be seen: the top has
  // been drawn as the top (every change of the stack forgets it), at the game
  // time it was first drawn; the touch under way went down on the top screen
  // after it was drawn.
  bool TopDrawn() const { return topDrawn != 0; }
  uint32_t TopShownAt() const { return topShownAt; }
  void MarkTopDrawn(uint32_t now) {
    topDrawn = 1;
    topShownAt = now;
  }
  bool TouchTaken() const { return touchTaken != 0; }
  void SetTouchTaken(bool taken) { touchTaken = taken ? 1 : 0; }
  // The game is back from the background: what the screen shows counts as
  // unseen until it is drawn again, so that the click that brought it back
  // (or a press under way) answers nothing. The top screen takes presses once
  // drawn again (one read first once it has shown for its time from then),
  // and the banner's "Tap to go on" once it has shown its time again.
  void SeenAfresh();
  void PushScreen(CScreen* screen);
  void ReplaceScreen(CScreen* screen);
  void PopScreen();
  void PopAllScreens();
  CScreen* GetCurrentScreen() const;
  CScreen* GetPreviousScreen() const;
  void ShowMemoryFull();

  // --- play (ui/gameplay_screen.cpp) ----------------------------------------------
  // One frame of play: the world's step (unless update is 0), its picture,
  // the message box, the pause menu when asked for, the fade.
  int GameplayFrame(int update);

  // --- levels and texts (ui/game_levels.cpp) ----------------------------------------
  // Cleared again by PrepareLevel unless continuing.
  bool LevelFlag() const { return levelFlag != 0; }
  void SetLevelFlag(bool on) { levelFlag = on ? 1 : 0; }
  int StartLevel(int chapter, int level);
  int RestartLevel();
  int RestartFromCheckpoint(int continueFlag);
  int PrepareLevel(int chapterChanged, int continueFlag);
  int SetLanguage(int language);
  int LoadDefaultTexts();

  // --- sprite banks (ui/sprite_banks.cpp) ---------------------------------------------
  // Each sprite bank's bitmap bank in "bbms.bar" (-1: none).
  int32_t BankBitmap(int bank) const { return bankBitmap[bank]; }
  void SetBankBitmap(int bank, int32_t bitmap) { bankBitmap[bank] = bitmap; }
  void ResetBankBitmaps();
  // Brings the banks in line with bankWanted: kBanksOk or a kBanks... failure.
  [[nodiscard]] int LoadSpriteBanks();
  [[nodiscard]] int LoadSpriteBanksAtBoot();  // LoadSpriteBanks, then the fonts' metrics
  [[nodiscard]] int LeaveLevel();             // back to the menus: the pack load's result
  void DrawLevelBackdrop();

 private:
  friend struct GameTestAccess;  // the tests' way in (tests/support/game_test_access.h)
  uint8_t helpFromPause;
  CTouchTracker touchTracker;
  uint32_t pauseSeen;
  uint64_t pauseMenuTime;  // microseconds
  uint8_t startFlag;
  int32_t videoState;  // VideoState
  char videoName[64];
  CWorld* world;
  IHudPainter* hudPainter;  // what the world's HUD draws with (the sprite banks)
  uint16_t* frameBuffer;
  int32_t healthGauge;
  int32_t gaugeHealth;
  uint16_t gaugeTimer;
  uint8_t lossFlash;
  uint8_t gainFlash;
  CSprite* portraitBanks[3];
  int32_t companionControlsPos;
  int32_t companionWords[3];
  int32_t heroPanelOffset;
  int32_t bonusBarTarget;
  int32_t bannerX;
  int32_t bannerBlink;
  // The banner at rest shows the name alone for a moment before its "Tap to
  // go on": the frames left of that moment. The prompt takes an answer once
  // it has shown for kReadBeforePressMs from its first drawn frame
  // (bannerPromptAt, the game time, once bannerPromptShown): bannerReady from
  // the frame after, and bannerStylusLifted once the stylus has been seen up
  // since (a touch begun before, meant for play, does not answer it).
  int32_t bannerReadFrames = 0;
  uint8_t bannerStylusLifted = 0;
  uint8_t bannerPromptShown = 0;
  uint8_t bannerReady = 0;
  uint32_t bannerPromptAt = 0;
  int32_t hintBlink;
  int32_t hintFrame;
  uint8_t overlaySide;  // 1 at creation
  int32_t levelStart[4];
  uint32_t scriptInputMask;
  CMemoryFullScreen* memoryFullScreen;
  CLowMemoryScreen* lowMemoryScreen;
  CScreen* screens[kScreenStackSize];
  int32_t topScreen;  // -1 empty
  uint8_t topDrawn;
  uint8_t touchTaken;
  uint32_t topShownAt;
  uint8_t levelFlag;
  int32_t bankBitmap[kSpriteBankCount];
  uint8_t savingEnabled;
  uint32_t pauseRequest;
  uint8_t quitRequest;
  uint32_t newGame;
};

// The game object hands itself down to the front end when it is made, and the
// front end hands the world its door on it (CWorldGame::UseFrontEnd); null takes
// the game back.
void SetRunningUiGame(CUiGame* game);
// The running game, or null.
CUiGame* RunningUiGame();
