#include "ui/menus/sound_question.h"

#include "core/build_settings.h"
#include "core/input.h"
#include "sound/sound_manager.h"
#include "ui/title_screen.h"
#include "ui/ui_game.h"

namespace {

constexpr int32_t kVolumeOn = 200;

}  // namespace

CMenuScreen* NewScreenAfterBoot() {
  if (build::Current().soundQuestion) return new CSoundQuestionDialog;
  return new CTitleScreen;
}

// An answer replaces the dialog at once, so the count after it never ends.
void CSoundQuestionDialog::Update() {
  if (answerState > 0) {
    CMenuScreen::Update();
    return;
  }
  if (answerState > kAnswerDelay) --answerState;
}

// The pause key answers Yes whatever was chosen; the back key No unless Yes
// was.
void CSoundQuestionDialog::OnItemActivated(int32_t id, uint32_t) {
  if (IsActionPressed(GAME_ACTION_PAUSE) || id == TEXT_YES)
    OnYes();
  else if (IsActionPressed(GAME_ACTION_MENU_BACK) || id == TEXT_NO)
    OnNo();
}

void CSoundQuestionDialog::OnYes() {
  if (answerState <= 0) return;
  answerState = 0;
  CUiGame* g = game;
  if (CSoundManager* sound = g->soundManager) {
    sound->soundOn = 1;
    sound->volume = kVolumeOn;
    sound->SetVolume();
    sound->StopAll();
  }
  g->ReplaceScreen(new CTitleScreen);  // this dialog is gone now
}

void CSoundQuestionDialog::OnNo() {
  if (answerState <= 0) return;
  answerState = 0;
  CUiGame* g = game;
  if (CSoundManager* sound = g->soundManager) {
    sound->soundOn = 0;
    sound->volume = 0;
    sound->StopAll();
    sound->SetVolume();
  }
  g->ReplaceScreen(new CTitleScreen);  // this dialog is gone now
}
