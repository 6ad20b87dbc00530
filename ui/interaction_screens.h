// The in-game sequence screens the hero pushes over play: the interaction
// screen (a scripted two-character pose with the character it holds) and the
// grab screen. While one is on top the world is neither updated nor drawn:
// the last picture stays, only the music goes on, and the pause key opens the
// pause menu.
#pragma once

#include "ui/screen.h"

class CActor;
class CActorPlayer;

// What both sequence screens share: they answer IsType(9) and stop the level
// music when they come on top.
class CSequenceScreen : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_INTERACTION; }
  int32_t OnEnter() override;

 protected:
  // The music step and the pause check of every tick; true when the pause
  // menu was opened. It works through the game alone, so that a screen that
  // has just replaced itself can still run it.
  static bool MusicAndPause(CUiGame* game);
};

class CInteractionScreen : public CSequenceScreen {
 public:
  // flag: a profile byte the hero passes; nothing here depends on it.
  explicit CInteractionScreen(uint8_t flag) : flag(flag) {}
  void Update() override;

  uint8_t flag;
};

class CGrabScreen : public CSequenceScreen {
 public:
  // The hero passes (6, 4, its grab target, itself, W, 1); the screen keeps
  // them, and nothing in it depends on them.
  CGrabScreen(int32_t kind, int32_t mode, CActor* target, CActorPlayer* hero, int32_t width, int32_t flag);
  // Rebuilds itself when the control scheme changed (in the pause menu).
  void Update() override;

  int32_t builtForScheme;
  int32_t kind;
  int32_t mode;
  CActor* target;
  CActorPlayer* hero;
  int32_t width;
  int32_t flag;
};
