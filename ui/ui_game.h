// The game object as the front end sees it: the world's view, and the fields
// the screens, the menus and the HUD overlay read and write (the running
// level, the frame, the pause and save switches, the video request, the HUD's
// gauges and panels), the HUD overlay's operations (ui/hud.cpp) and the
// operations of the game object the screens call. The game object
// (core/game) derives from it and installs the links that carry those
// operations; while none are installed they do nothing and answer 0.
#pragma once

#include <cstdint>

#include "world/world_game.h"

class CWorld;
class IHudPainter;

class CUiGame : public CWorldGame {
 public:
  // --- run -------------------------------------------------------------------
  uint8_t savingEnabled;
  uint32_t pauseSeen;
  uint32_t pauseRequest;
  uint64_t pauseMenuTime;  // microseconds
  uint8_t startFlag;
  int16_t touchX;
  int16_t touchY;
  uint8_t quitRequest;
  int32_t videoState;
  char videoName[64];

  CWorld* world;
  IHudPainter* hudPainter;  // what the world's HUD draws with (the sprite banks)
  uint16_t* frameBuffer;

  // --- HUD state ---------------------------------------------------------------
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
  int32_t hintBlink;
  int32_t hintFrame;
  uint8_t overlaySide;  // 1 at creation

  // --- front end ---------------------------------------------------------------
  uint32_t newGame;          // 1 while a new game is started from the main menu
  int32_t levelStart[4];     // the current level's start record
  uint32_t scriptInputMask;  // keys a level script holds back

  // --- HUD overlay (ui/hud.cpp) ----------------------------------------------
  void UpdateHealthGauge();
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

  // --- operations of the game object (see CUiGameLinks) -------------------------
  int GameplayFrame(int update);
  int StartLevel(int chapter, int level);
  int RestartLevel();
  int RestartFromCheckpoint(int continueFlag);
  [[nodiscard]] int LoadChapterData(int32_t chapter);
  int SetLanguage(int language);
  int LoadDefaultTexts();
  [[nodiscard]] int LoadSpriteBanksAtBoot();
  [[nodiscard]] int LeaveLevel();
  void PopScreen();
  void PopAllScreens();
  CScreen* GetCurrentScreen() const;
  CScreen* GetPreviousScreen() const;
  void ShowMemoryFull();
};

// The game object's side of the operations above; each answers for the game
// it is given. The defaults do nothing and answer 0 (no game object).
class CUiGameLinks {
 public:
  virtual int GameplayFrame(CUiGame&, int) { return 0; }
  virtual int StartLevel(CUiGame&, int, int) { return 0; }
  virtual int RestartLevel(CUiGame&) { return 0; }
  virtual int RestartFromCheckpoint(CUiGame&, int) { return 0; }
  virtual int LoadChapterData(CUiGame&, int32_t) { return 0; }
  virtual int SetLanguage(CUiGame&, int) { return 0; }
  virtual int LoadDefaultTexts(CUiGame&) { return 0; }
  virtual int LoadSpriteBanksAtBoot(CUiGame&) { return 0; }
  virtual int LeaveLevel(CUiGame&) { return 0; }
  virtual void PopScreen(CUiGame&) {}
  virtual void PopAllScreens(CUiGame&) {}
  virtual CScreen* GetCurrentScreen(const CUiGame&) { return nullptr; }
  virtual CScreen* GetPreviousScreen(const CUiGame&) { return nullptr; }
  virtual void ShowMemoryFull(CUiGame&) {}

 protected:
  ~CUiGameLinks() = default;
};

// The game object installs its links once; null puts the defaults back.
void SetUiGameLinks(CUiGameLinks* links);
CUiGameLinks& UiGameLinks();
// The running game, or null. Every running game is a front end's game.
inline CUiGame* RunningUiGame() {
  return static_cast<CUiGame*>(RunningWorldGame());
}

inline int CUiGame::GameplayFrame(int update) {
  return UiGameLinks().GameplayFrame(*this, update);
}
inline int CUiGame::StartLevel(int inChapter, int inLevel) {
  return UiGameLinks().StartLevel(*this, inChapter, inLevel);
}
inline int CUiGame::RestartLevel() {
  return UiGameLinks().RestartLevel(*this);
}
inline int CUiGame::RestartFromCheckpoint(int continueFlag) {
  return UiGameLinks().RestartFromCheckpoint(*this, continueFlag);
}
inline int CUiGame::LoadChapterData(int32_t inChapter) {
  return UiGameLinks().LoadChapterData(*this, inChapter);
}
inline int CUiGame::SetLanguage(int language) {
  return UiGameLinks().SetLanguage(*this, language);
}
inline int CUiGame::LoadDefaultTexts() {
  return UiGameLinks().LoadDefaultTexts(*this);
}
inline int CUiGame::LoadSpriteBanksAtBoot() {
  return UiGameLinks().LoadSpriteBanksAtBoot(*this);
}
inline int CUiGame::LeaveLevel() {
  return UiGameLinks().LeaveLevel(*this);
}
inline void CUiGame::PopScreen() {
  UiGameLinks().PopScreen(*this);
}
inline void CUiGame::PopAllScreens() {
  UiGameLinks().PopAllScreens(*this);
}
inline CScreen* CUiGame::GetCurrentScreen() const {
  return UiGameLinks().GetCurrentScreen(*this);
}
inline CScreen* CUiGame::GetPreviousScreen() const {
  return UiGameLinks().GetPreviousScreen(*this);
}
inline void CUiGame::ShowMemoryFull() {
  UiGameLinks().ShowMemoryFull(*this);
}
