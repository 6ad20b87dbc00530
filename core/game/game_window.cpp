// What the window procedures ask of the game: the screens on the stack, the
// running level's cut-scene and message box, the "tap to continue" prompt,
// and the stylus, whose press the level picks.
#include "core/game/game.h"
#include "core/string_table.h"
#include "ui/screen.h"
#include "world/world.h"

bool CGame::HasLevel() const {
  return world != nullptr;
}

bool CGame::InCutScene() const {
  return world != nullptr && world->InCutScene();
}

bool CGame::TopScreenIs(int32_t type) const {
  CScreen* top = GetCurrentScreen();
  return top != nullptr && top->IsType(type) != 0;
}

bool CGame::PlayOnTheStack() const {
  if (world == nullptr) return false;
  for (int32_t i = 0; i <= topScreen && i < kScreenStackSize; ++i)
    if (screens[i] != nullptr && screens[i]->IsType(SCREEN_GAMEPLAY)) return true;
  return false;
}

bool CGame::LevelShowsMessage() const {
  return world != nullptr && world->MessageShowing();
}

bool CGame::LevelMessageReadable() const {
  return world != nullptr && world->MessageReadable();
}

bool CGame::LevelMessageHasPage() const {
  return world != nullptr && world->HasMessagePage();
}

bool CGame::AnswerTapPrompt() {
  if (g_tapAsKeyRequest == 0 || InCutScene()) return false;
  g_tapAsKeyRequest = 0;
  PressAction(KEY_5);
  ReleaseAction(KEY_5);
  return true;
}

void CGame::MoveStylus(TouchPoint at, bool held) {
  if (held) SetStylusDown(true);
  KeepStylusPoint(at);
}

void CGame::LiftStylus() {
  SetStylusDown(false);
}

CGame::StylusPress CGame::PressStylus(TouchPoint at, bool onControl) {
  MoveStylus(at, true);
  StylusPress press{false, {0, false, 0, 0}};
  if (AnswerTapPrompt()) {
    press.answeredPrompt = true;
    return press;
  }
  // A tap acts in the level only while the level is what the player sees: a
  // menu or a question over it takes the tap for its own buttons, where a
  // key picked behind it would move its focus or choose for the player. A
  // press on a touch control is that control's only: in the riding chapters
  // the picking would steer from the rider as well.
  if (world == nullptr || onControl || !(TopScreenIs(SCREEN_GAMEPLAY) || TopScreenIs(SCREEN_INTERACTION)))
    return press;
  press.pick = PickTap(*world, renderer, at, TopScreenIs(SCREEN_GAMEPLAY));
  return press;
}
