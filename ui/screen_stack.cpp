// The screen stack of the game. The stack owns every screen pushed on
// it and destroys it when it leaves by a pop or a replace; the memory-full and
// low-memory screens belong to the game and are never destroyed here. A
// screen that finds, while it is made or entered, that it cannot open (its
// rows or touch zones find no room) is taken off again unshown, and the
// console says which and why.
#include "core/build_settings.h"
#include "host/file.h"
#include "ui/message_screens.h"
#include "ui/screen.h"
#include "ui/ui_game.h"

namespace {

// The top screen the run log last named, with the stack's depth.
CScreen* g_loggedTop = nullptr;

// Every change of the stack: the new top has not been drawn yet, and the
// touch under way went down on another screen.
void TopChanged(CUiGame& game) {
  game.NoteTopChanged();
}

void LogTopScreen(CUiGame& game) {
  CScreen* top = game.GetCurrentScreen();
  if (top == g_loggedTop) return;
  g_loggedTop = top;
  if (top == nullptr) return;
  host::RunLog("screen %d %s", ScreenTypeOf(top), ScreenName(top));
  // How many screens the stack holds under and with it (at most 10).
  host::RunLog("depth %d", game.TopScreenIndex() + 1);
}

bool GameOwned(const CUiGame& game, CScreen* screen) {
  return screen == game.MemoryFullScreen() || screen == game.LowMemoryScreen();
}

void DestroyScreen(CUiGame& game, CScreen* screen) {
  if (screen == g_loggedTop) g_loggedTop = nullptr;
  if (!GameOwned(game, screen)) delete screen;
}

// Takes the top screen off: OnExit, then its destruction.
void RemoveTop(CUiGame& game) {
  CScreen* leaving = game.ScreenAt(game.TopScreenIndex());
  game.TakeOffScreenAt(game.TopScreenIndex());
  TopChanged(game);
  leaving->OnExit();
  DestroyScreen(game, leaving);
}

// Where the screen stands on the stack, -1 when it is not there.
int32_t SlotOf(const CUiGame& game, const CScreen* screen) {
  int32_t slot = game.TopScreenIndex();
  while (slot >= 0 && game.ScreenAt(slot) != screen) --slot;
  return slot;
}

// Takes the screen of the slot, which could not open, off the stack, wherever
// its OnEnter left it (a screen it pushed over itself, such as the low-memory
// one, stays on top), and destroys it; it never opened, so it is told
// nothing. The screen it uncovers is resumed, as after a pop; with nothing
// left under it the memory-full screen shows, as after a push of no screen.
void TakeOffUnopened(CUiGame& game, int32_t slot) {
  CScreen* screen = game.ScreenAt(slot);
  host::Notice("%s: the screen %s could not open: %s; it is not shown\n", build::Current().programName,
               ScreenName(screen), screen->openFault);
  host::RunLog("screen not opened %s: %s", ScreenName(screen), screen->openFault);
  const bool wasTop = slot == game.TopScreenIndex();
  game.TakeOffScreenAt(slot);
  DestroyScreen(game, screen);
  if (!wasTop) return;
  TopChanged(game);
  if (game.TopScreenIndex() >= 0)
    game.ScreenAt(game.TopScreenIndex())->OnResume();
  else
    game.PushScreen(game.MemoryFullScreen());
}

}  // namespace

void CUiGame::SeenAfresh() {
  TopChanged(*this);
  bannerPromptShown = 0;
  bannerReady = 0;
  bannerStylusLifted = 0;
}

void CUiGame::PushScreen(CScreen* screen) {
  if (screen == nullptr) {
    PopAllScreens();
    screen = memoryFullScreen;
    // Before the fallback exists there is nothing to show.
    if (screen == nullptr) return;
  }
  if (topScreen + 1 >= kScreenStackSize) {
    // No caller pushes onto a full stack; the screen is refused.
    DestroyScreen(*this, screen);
    return;
  }
  screens[++topScreen] = screen;
  TopChanged(*this);
  LogTopScreen(*this);
  screen->OnEnter();
  // A screen its own OnEnter took off is destroyed already: only one still on
  // the stack is looked at.
  const int32_t slot = SlotOf(*this, screen);
  if (slot >= 0 && !GameOwned(*this, screen) && !screen->CanOpen()) TakeOffUnopened(*this, slot);
  LogTopScreen(*this);
}

void CUiGame::ReplaceScreen(CScreen* screen) {
  if (topScreen < 0) {
    // No caller replaces on an empty stack; the screen is refused.
    if (screen != nullptr) DestroyScreen(*this, screen);
    return;
  }
  RemoveTop(*this);
  PushScreen(screen);
}

void CUiGame::PopScreen() {
  if (topScreen < 0) return;
  RemoveTop(*this);
  if (topScreen >= 0) screens[topScreen]->OnResume();
  LogTopScreen(*this);
}

void CUiGame::PopAllScreens() {
  while (topScreen >= 0) PopScreen();
}

CScreen* CUiGame::GetCurrentScreen() const {
  return topScreen >= 0 ? screens[topScreen] : nullptr;
}

CScreen* CUiGame::GetPreviousScreen() const {
  return topScreen >= 1 ? screens[topScreen - 1] : nullptr;
}

void CUiGame::ShowMemoryFull() {
  PushScreen(memoryFullScreen);
}
