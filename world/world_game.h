// The game object as the world sees it: the fields of the run that the world
// reads and writes (chapter and level, the services the game owns, the input
// latches, the play clock, the HUD's marks and panels), and what the world
// asks of the front end over it, through the door the front end hands down
// on the game (UseFrontEnd); a game without one does nothing and answers 0.
#pragma once

#include <cstdint>

#include "core/core_run.h"
#include "core/input.h"
#include "render/surface.h"

class CChapterData;
class CDataStream;
class CGameContext;
class CProfile;
class CRasterizer;
class CSaveData;
class CScreen;
class CSoundManager;
class CSprite;
class CStringTable;

constexpr int kSpriteBankCount = 86;
// The sprite bank of the level's message font.
constexpr int32_t kLevelMessageFontBank = 9;
// The bit of inGameMenu that a running sequence timer sets.
constexpr uint32_t kSequenceTimerBit = 2;
// A HUD mark that shows no portrait.
constexpr uint16_t kNoPortrait = 0xFFFF;

// The banner that hands control between the hero and the Lady. Any other
// value counts as showing, and draws only its bands.
enum SwitchBannerState : int32_t {
  kBannerNone = 0,      // none asked for
  kBannerAsked = 1,     // asked for; it enters on its next frame
  kBannerEntering = 2,  // sliding in from the right
  kBannerAtRest = 3,    // names whom the player leads, then asks for the tap
  kBannerLeaving = 4,   // answered, sliding out to the left
  kBannerGone = 5,      // gone; the panels have been told to change
};

// The Lady's controls on the HUD.
enum CompanionControlsState : int32_t {
  kCompanionControlsOff = 0,       // the hero's controls
  kCompanionControlsAsked = 1,     // hers asked for: they begin to slide in
  kCompanionControlsEntering = 2,  // sliding in
  kCompanionControlsLeaving = 3,   // sliding out, the hero's coming back
  kCompanionControlsShown = 4,     // hers, with their hints
  kCompanionControlsRiding = 6,    // the riding chapters' controls
};

// The status panel at the top: the hero's or the Lady's, and the slide
// between them.
enum StatusPanelState : int32_t {
  kPanelCompanion = 1,           // hers shown
  kPanelHero = 2,                // his shown
  kPanelToCompanion = 3,         // change to hers: his at rest, hers hidden
  kPanelToHero = 4,              // change to his: hers at rest, his hidden
  kPanelSlidingToCompanion = 5,  // his slides out, then hers in
  kPanelSlidingToHero = 6,       // hers slides out, then his in
};

// The game object has no constructor: it is allocated zero-filled and filled
// by its Init.
class CWorldFrontEnd;
struct CWorldScreenMakers;

class CWorldGame : public CCoreRun {
 public:
  // --- the stylus, as the window last put it -----------------------------------
  // Down (pressed, or moved with its button down) or lifted, and its point at
  // the window's scale; the touch tracker, the screens, the sequencer and the
  // touch controls read them.
  void SetStylusDown(bool down) { stylusDown = down ? 1 : 0; }
  void KeepStylusPoint(TouchPoint at) {
    touchX = at.x;
    touchY = at.y;
  }
  bool StylusIsDown() const { return stylusDown != 0; }
  TouchPoint StylusPoint() const { return {touchX, touchY}; }

  // --- play clock (world/world_game.cpp) ------------------------------------------
  // The time played in a level counts in segments: a segment runs from its
  // start until the play clock stops (the pause menu, a sequence, the level's
  // end), and adds to the time played. The in-game menu flags (bit 0 the
  // pause menu, kSequenceTimerBit a running sequence) hold the clock while
  // any is set.
  uint32_t InGameMenu() const { return inGameMenu; }
  void RaiseMenuFlags(uint32_t bits) { inGameMenu |= bits; }
  void LowerMenuFlags(uint32_t bits) { inGameMenu &= ~bits; }
  void ClearMenuFlags() { inGameMenu = 0; }
  // No flag, and no stop stamp: the clock runs on from its segment's start.
  void ClearPlayClockHolds() {
    inGameMenu = 0;
    menuStamp = 0;
  }
  // The tick's look at the flags: the first tick one is set stops the clock;
  // the first tick none is, a new segment starts at now (true then).
  bool FollowMenuFlags(uint32_t now);
  // The game time the clock stopped at, 0 while it runs.
  uint32_t PlayClockStamp() const { return menuStamp; }
  // Stops the clock once: the stamp is now, the running part is added to the
  // time played.
  void StopPlayClock();
  // The time played so far, the running part included.
  uint32_t PlayClock() const;
  // Milliseconds since the running segment started.
  uint32_t SincePlaySegmentStart() const { return GameTime() - static_cast<uint32_t>(playSegmentStart); }
  // A new segment starts now (play begins after a wait that is no play).
  void RunPlayClockFromNow() { playSegmentStart = static_cast<int32_t>(GameTime()); }
  // The next level's start counts its time from 0.
  void ForgetPlayClock() { playSegmentStart = 0; }
  // A level starts: from 0 when its clock was forgotten, else (a retry from
  // the checkpoint) on from the time played, from now.
  void StartLevelPlayClock();
  // The time played in the level just finished (ms), which the results show.
  uint32_t LevelTime() const { return levelTime; }
  void KeepLevelTime(uint32_t ms) { levelTime = ms; }

  // --- services ----------------------------------------------------------------
  // The parts the game object makes (or a test hands in).
  CSprite** SpriteBanks() const { return spriteBanks; }  // kSpriteBankCount entries
  CSprite* SpriteBank(int bank) const { return spriteBanks[bank]; }
  void UseSpriteBanks(CSprite** banks) { spriteBanks = banks; }
  // The sprite banks the next load brings in.
  bool BankWanted(int bank) const { return bankWanted[bank] != 0; }
  void WantBank(int bank, bool wanted) { bankWanted[bank] = wanted ? 1 : 0; }
  CRasterizer* Renderer() const { return renderer; }
  void UseRenderer(CRasterizer* r) { renderer = r; }
  CSoundManager* SoundManager() const { return soundManager; }
  void UseSoundManager(CSoundManager* sounds) { soundManager = sounds; }
  // The 2D drawing context bound to the frame buffer.
  CSurface& Surface() { return surface; }
  const CSurface& Surface() const { return surface; }
  CProfile* Profile() const { return profile; }
  void UseProfile(CProfile* p) { profile = p; }
  CGameContext* Context() const { return context; }
  void UseContext(CGameContext* c) { context = c; }

  // --- HUD state ---------------------------------------------------------------
  int32_t CompanionControls() const { return companionControlsState; }  // CompanionControlsState
  void SetCompanionControls(int32_t state) { companionControlsState = state; }
  int32_t StatusPanel() const { return statusPanelState; }  // StatusPanelState
  void SetStatusPanel(int32_t state) { statusPanelState = state; }
  int32_t CompanionPanelOffset() const { return companionPanelOffset; }
  void SetCompanionPanelOffset(int32_t offset) { companionPanelOffset = offset; }
  int32_t SwitchBanner() const { return switchBannerState; }  // SwitchBannerState
  void SetSwitchBanner(int32_t state) { switchBannerState = state; }
  // The portraits the HUD shows (kNoPortrait: none).
  uint16_t HudMark(int i) const { return hudMarks[i]; }
  const uint16_t* HudMarks() const { return hudMarks; }  // three
  void ClearHudMarks() { hudMarks[0] = hudMarks[1] = hudMarks[2] = kNoPortrait; }
  void SetHudMark(int i, uint16_t mark) { hudMarks[i] = mark; }

  // --- front end ---------------------------------------------------------------
  // The level restarts from its checkpoint.
  bool RestartingFromCheckpoint() const { return checkpointRestart != 0; }
  void SetCheckpointRestart(bool on) { checkpointRestart = on ? 1 : 0; }
  // The characters' footsteps play this sound and the one after it; the
  // level sets it as it starts.
  void UseFootstepSound(int32_t sound) { footstepSound = sound; }
  int32_t FootstepSound() const { return footstepSound; }

  // --- fade counter (world/world_game.cpp) -----------------------------------------
  enum FadeMode : int32_t { kFadeNone = 0, kFadeOut = 1, kFadeIn = 2 };
  int32_t CurrentFade() const { return fadeMode; }  // a FadeMode
  int32_t FadeLevel() const { return fadeLevel; }   // -16 dark .. 0 normal
  int32_t FadePeriod() const { return fadePeriod; }
  int32_t FadeTick() const { return fadeTick; }
  void StartFade(int mode, int level, int period, int nextMode);
  // No fade: the mode, the level, the next mode and the tick back to 0 (the
  // period stays).
  void StopFade() { fadeMode = fadeLevel = fadeNext = fadeTick = 0; }
  // One tick of the fade: a step every fadePeriod ticks, then the next mode.
  void UpdateFade();

  // --- the front end's door (given by the front end, see CWorldFrontEnd) ---------
  // The front end hands its door and the makers of the screens the world puts
  // up (world/world_screen_makers.h) down on the game (SetRunningUiGame).
  void UseFrontEnd(CWorldFrontEnd* door) { frontEnd = door; }
  CWorldFrontEnd* FrontEnd() const { return frontEnd; }
  void UseScreenMakers(const CWorldScreenMakers* makers) { screenMakers = makers; }
  const CWorldScreenMakers* ScreenMakers() const { return screenMakers; }
  [[nodiscard]] int LoadSpriteBanks();
  void PushScreen(CScreen* screen);
  void ReplaceScreen(CScreen* screen);
  // In blit mode 0 unless told (the half-size pass copies it in mode 1).
  void DrawLevelBackdrop(int32_t blitMode = 0);
  // The hero's health and maximum, as they now are.
  void UpdateHealthGauge(int32_t health, int32_t maxHealth);
  void DrawStatusPanel();
  bool IsSwitchBannerActive() const;
  void StartSwitchBanner();

 private:
  friend struct GameTestAccess;  // the tests' way in (tests/support/game_test_access.h)
  int32_t playSegmentStart;
  uint32_t playTime;
  uint32_t inGameMenu;  // kSequenceTimerBit: the sequence timer runs
  uint32_t menuStamp;
  uint32_t levelTime;  // play time of the level just finished (ms)
  CSprite** spriteBanks;
  uint8_t bankWanted[kSpriteBankCount];
  CRasterizer* renderer;
  CSoundManager* soundManager;
  CSurface surface;
  CProfile* profile;
  CGameContext* context;
  int32_t companionControlsState;
  int32_t statusPanelState;
  int32_t companionPanelOffset;
  int32_t switchBannerState;
  uint16_t hudMarks[3];       // kNoPortrait at start
  uint8_t checkpointRestart;  // 1 while the level restarts from its checkpoint
  int32_t fadeMode;
  int32_t fadeLevel;
  int32_t fadePeriod;
  int32_t fadeNext;
  int32_t fadeTick;
  int32_t footstepSound;
  CWorldFrontEnd* frontEnd;
  const CWorldScreenMakers* screenMakers;
  uint32_t stylusDown;
  int16_t touchX;
  int16_t touchY;
};

// What the world asks of the front end over it, for the game it is given:
// the level's sprite banks and backdrop, the stack of the screens the world
// puts up (made by the screen makers), the HUD's gauge, panel and banner. The
// front end implements it and hands it down on the game it is given
// (SetRunningUiGame).
class CWorldFrontEnd {
 public:
  virtual int LoadSpriteBanks(CWorldGame& game) = 0;
  virtual void PushScreen(CWorldGame& game, CScreen* screen) = 0;
  virtual void ReplaceScreen(CWorldGame& game, CScreen* screen) = 0;
  virtual void DrawLevelBackdrop(CWorldGame& game, int32_t blitMode) = 0;
  virtual void UpdateHealthGauge(CWorldGame& game, int32_t health, int32_t maxHealth) = 0;
  virtual void DrawStatusPanel(CWorldGame& game) = 0;
  virtual bool IsSwitchBannerActive(const CWorldGame& game) = 0;
  virtual void StartSwitchBanner(CWorldGame& game) = 0;

 protected:
  ~CWorldFrontEnd() = default;
};

// The game object hands itself down to the world when it is made; null takes
// it back.
void SetRunningWorldGame(CWorldGame* game);
// The running game, or null.
CWorldGame* RunningWorldGame();

inline int CWorldGame::LoadSpriteBanks() {
  return frontEnd != nullptr ? frontEnd->LoadSpriteBanks(*this) : 0;
}
inline void CWorldGame::PushScreen(CScreen* screen) {
  if (frontEnd != nullptr) frontEnd->PushScreen(*this, screen);
}
inline void CWorldGame::ReplaceScreen(CScreen* screen) {
  if (frontEnd != nullptr) frontEnd->ReplaceScreen(*this, screen);
}
inline void CWorldGame::DrawLevelBackdrop(int32_t blitMode) {
  if (frontEnd != nullptr) frontEnd->DrawLevelBackdrop(*this, blitMode);
}
inline void CWorldGame::UpdateHealthGauge(int32_t health, int32_t maxHealth) {
  if (frontEnd != nullptr) frontEnd->UpdateHealthGauge(*this, health, maxHealth);
}
inline void CWorldGame::DrawStatusPanel() {
  if (frontEnd != nullptr) frontEnd->DrawStatusPanel(*this);
}
inline bool CWorldGame::IsSwitchBannerActive() const {
  return frontEnd != nullptr && frontEnd->IsSwitchBannerActive(*this);
}
inline void CWorldGame::StartSwitchBanner() {
  if (frontEnd != nullptr) frontEnd->StartSwitchBanner(*this);
}
