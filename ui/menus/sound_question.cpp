#include "ui/menus/sound_question.h"

#include "core/build_settings.h"
#include "core/input.h"
#include "host/file.h"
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
    CYesNoDialog::Update();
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
  Answer(true);
}

void CSoundQuestionDialog::OnNo() {
  Answer(false);
}

// Only the first answer counts: it puts the title screen in the question's
// place at once.
void CSoundQuestionDialog::Answer(bool withSound) {
  if (answerState <= 0) return;
  answerState = 0;
  CUiGame* g = game;
  if (CSoundManager* sound = g->SoundManager()) {
    sound->soundOn = withSound ? 1 : 0;
    sound->volume = withSound ? kVolumeOn : 0;
    // Switched on, the volume goes to the channels before every sound stops;
    // switched off, after.
    if (withSound) sound->SetVolume();
    sound->StopAll();
    if (!withSound) sound->SetVolume();
    host::RunLog("volume %d", sound->volume.load());
  }
  g->ReplaceScreen(new CTitleScreen);  // this dialog is gone now
}
