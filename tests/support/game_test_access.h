// The tests' way into the game object's state: the game object's views keep
// their data private and name this struct their friend, so that a test can
// set up what no call of the game gives (the keys latched this frame, the
// play clock's parts, a screen put on the stack by hand).
// InsideGame(game).held is the game's own field, by reference; game code
// never includes this header.
#pragma once

#include "core/game/game.h"

struct GameTestAccess {
  explicit GameTestAccess(CGame& g)
      : chapterData(g.chapterData),
        randomState(g.randomState),
        pressed(g.pressed),
        held(g.held),
        newPresses(g.newPresses),
        newReleases(g.newReleases),
        keyNameBuffer(g.keyNameBuffer),
        playSegmentStart(g.playSegmentStart),
        playTime(g.playTime),
        inGameMenu(g.inGameMenu),
        menuStamp(g.menuStamp),
        bankWanted(g.bankWanted),
        fadeMode(g.fadeMode),
        fadeNext(g.fadeNext),
        lossFlash(g.lossFlash),
        gainFlash(g.gainFlash),
        screens(g.screens),
        topScreen(g.topScreen),
        paused(g.paused),
        clockHeld(g.clockHeld) {}
  CChapterData* (&chapterData)[kChapterCount];
  uint32_t& randomState;
  uint32_t& pressed;
  uint32_t& held;
  uint32_t& newPresses;
  uint32_t& newReleases;
  char (&keyNameBuffer)[68];
  int32_t& playSegmentStart;
  uint32_t& playTime;
  uint32_t& inGameMenu;
  uint32_t& menuStamp;
  uint8_t (&bankWanted)[kSpriteBankCount];
  int32_t& fadeMode;
  int32_t& fadeNext;
  uint8_t& lossFlash;
  uint8_t& gainFlash;
  CScreen* (&screens)[kScreenStackSize];
  int32_t& topScreen;
  uint8_t& paused;
  uint32_t& clockHeld;
};

inline GameTestAccess InsideGame(CGame& game) {
  return GameTestAccess(game);
}
