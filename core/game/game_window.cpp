// What the window procedures ask of the game: the screens on the stack, the
// running level's cut-scene and message box, the "tap to continue" prompt,
// and the stylus, whose press the level picks.
#include "core/game/game.h"
#include "core/string_table.h"
#include "ui/screen.h"
#include "world/world.h"

bool CGame::HasLevel() const {
  return World() != nullptr;
}

bool CGame::InCutScene() const {
  return World() != nullptr && World()->InCutScene();
}

bool CGame::TopScreenIs(int32_t type) const {
  CScreen* top = GetCurrentScreen();
  return top != nullptr && top->IsType(type) != 0;
}

bool CGame::PlayOnTheStack() const {
  if (World() == nullptr) return false;
  for (int32_t i = 0; i <= TopScreenIndex() && i < kScreenStackSize; ++i)
    if (ScreenAt(i) != nullptr && ScreenAt(i)->IsType(SCREEN_GAMEPLAY)) return true;
  return false;
}

bool CGame::LevelShowsMessage() const {
  return World() != nullptr && World()->MessageShowing();
}

bool CGame::LevelMessageReadable() const {
  return World() != nullptr && World()->MessageReadable();
}

bool CGame::LevelMessageHasPage() const {
  return World() != nullptr && World()->HasMessagePage();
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
  if (World() == nullptr || onControl || !(TopScreenIs(SCREEN_GAMEPLAY) || TopScreenIs(SCREEN_INTERACTION)))
    return press;
  press.pick = PickTap(*World(), Renderer(), at, TopScreenIs(SCREEN_GAMEPLAY));
  return press;
}
