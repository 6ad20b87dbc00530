#include "ui/menus/yes_no_dialog.h"

#include <cstdlib>

#include "core/input.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/world.h"

// The window procedure clears it too.
uint8_t g_yesHighlighted = 0;

namespace {

constexpr int32_t kButtonHeight = 50;
// Where the buttons' frames are drawn: below the screen's middle, drawn
// mirrored (Yes also with flag 16).
constexpr int32_t kYesFrameY = 26, kNoFrameY = 86;
constexpr uint32_t kYesFrameFlags = 17, kNoFrameFlags = 1;
int32_t LitButtonFrame() {
  return build::Current().smallMenus ? 24 : 0;
}
// The answer not lit is framed by the menus' plain row in every build, so
// that both answers read as buttons (the larger builds have no plain row of
// their own in their menus).
constexpr int32_t kOtherButtonFrame = 23;
constexpr int32_t kSavingAfterLeaving = -16;

void DrawButton(CUiGame* game, const char* text, int32_t frameY, uint32_t frameFlags, int32_t textY,
                bool lit) {
  if (CSprite* frames = MenuBank(game, kBankSoftKeys)) {
    const int32_t frame = lit ? LitButtonFrame() : kOtherButtonFrame;
    frames->DrawFrame(frame, build::FrameWidth() / 2, frameY, frameFlags);
  }
  if (CSprite* font = MenuBank(game, lit ? kBankFocusFont : kBankItemFont))
    font->DrawString(text, build::FrameWidth() / 2, textY, kAlignCentre, 0);
}

// Leaves the level for the main menu, focused on its first item, and writes
// the save file while saving is enabled.
void LeaveToMainMenu(CUiGame* game) {
  (void)game->LeaveLevel();  // a failed pack load keeps the texts held
  if (CMenuScreen* menu = ReturnToMainMenu(game, MAIN_MENU_BELOW)) menu->SetFocus(0);
  if (game->SavingEnabled()) game->PushScreen(new CSavingScreen(kSavingAfterLeaving));
}

// The world goes on from the level being played.
void KeepLevelForRestart(CUiGame* game) {
  if (game->World() == nullptr) return;
  game->World()->GoOnAt(game->Chapter(), game->Level());
}

}  // namespace

// --- CYesNoDialog -------------------------------------------------------------

CYesNoDialog::CYesNoDialog(const char* message, int32_t id, int32_t mode, int32_t bank)
    : CMenuScreen(0),
      messageText(message != nullptr ? message : GetText(id)),
      textId(message != nullptr ? 0 : id),
      fontBank(bank),
      buttonMode(mode) {
  // A question (and the results, which are one to the framework) is read
  // before it is answered.
  readBeforePressMs = kReadBeforePressMs;
}

int32_t CYesNoDialog::OnEnter() {
  g_yesHighlighted = 0;
  if (AllocItems(2) != 0) return -1;
  if (buttonMode == kDialogNoButtons) return 0;
  items[0] = MenuItem{TEXT_YES, 0, 24, GetText(TEXT_YES)};
  items[1] = MenuItem{TEXT_NO, 0, 24, GetText(TEXT_NO)};
  AddZone(TEXT_YES, 0, 0, 0, 0);
  AddZone(TEXT_NO, 0, 0, 0, 0);
  OnResume();
  return 0;
}

void CYesNoDialog::OnResume() {
  PlaceButton(TEXT_YES, kYesFrameY, kYesFrameFlags, build::FrameHeight() / 2 + 3);
  PlaceButton(TEXT_NO, kNoFrameY, kNoFrameFlags, build::FrameHeight() / 2 + 63);
  FocusAnswer(1);
}

// The lit answer is the one the select key gives: the keys that move the
// focus move the light, and a press on a button moves the focus to it.
void CYesNoDialog::FocusAnswer(int32_t item) {
  focus = item;
  g_yesHighlighted = item == 0 ? 1 : 0;
}

// The buttons stand one above the other: up and down move the focus too,
// as left and right do.
void CYesNoDialog::Update() {
  if (buttonMode == kDialogButtons && !IsActionPressed(GAME_ACTION_MENU_BACK)) {
    if (IsActionPressed(GAME_ACTION_MENU_UP))
      FocusPrevious();
    else if (IsActionPressed(GAME_ACTION_MENU_DOWN))
      FocusNext();
  }
  CMenuScreen::Update();
}

void CYesNoDialog::FocusPrevious() {
  CMenuScreen::FocusPrevious();
  FocusAnswer(focus);
}

void CYesNoDialog::FocusNext() {
  CMenuScreen::FocusNext();
  FocusAnswer(focus);
}

// A button answers where it is drawn: over what its lit frame covers at its
// place (so that the unlit button answers over the same box it lights up
// in). Without the frames the
// buttons take a strip two thirds of the screen wide under the message.
void CYesNoDialog::PlaceButton(int32_t id, int32_t frameDy, uint32_t frameFlags, int32_t stripY) {
  if (CSprite* frames = MenuBank(game, kBankSoftKeys)) {
    int32_t box[4];
    frames->GetFrameDrawnRect(box, LitButtonFrame(), build::FrameWidth() / 2,
                              build::FrameHeight() / 2 + frameDy, frameFlags);
    if (box[2] > box[0] && box[3] > box[1]) {
      SetZoneRect(id, box[0], box[1], box[2] - box[0], box[3] - box[1]);
      return;
    }
  }
  const int32_t stripWidth = 2 * build::FrameWidth() / 3;
  SetZoneRect(id, (build::FrameWidth() - stripWidth) / 2, stripY, stripWidth, kButtonHeight);
}

void CYesNoDialog::Render() {
  CUiGame* g = game;
  if (g->PauseSeen()) {
    // The game was paused meanwhile: No again.
    FocusAnswer(1);
    g->NotePauseSeen(0);
  }
  g->Surface().SetColor(0);
  g->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());

  CSprite* font = MenuBank(g, fontBank);
  pulseCounter = (pulseCounter + 1) % 4;
  if (CSprite* arrows = MenuBank(g, kBankArrows)) {
    const int32_t d = std::abs(2 - pulseCounter);
    arrows->SetPaletteColor(0, 2, (6 - d) * 30, 0, 0);
    arrows->SelectPalette(0);
  }
  if (font != nullptr && messageText != nullptr) {
    const int32_t savedLines = font->lineSpacing;
    font->lineSpacing = 6;
    font->charSpacing = 2;
    int32_t w = 0, h = 0;
    font->MeasureString(messageText, &w, &h);
    if (CSprite* wrapFont = MenuBank(g, kBankItemFont)) {
      uint16_t lines[CSprite::kLineTableEntries];
      wrapFont->WrapText(messageText, lines, build::FrameWidth() - 102);
      font->DrawTextLines(messageText, lines, build::FrameWidth() / 2 + 1,
                          (2 * build::FrameHeight() / 3 - h) >> 1, 0, -1, kAlignCentre | kAlignMiddle);
    }
    font->lineSpacing = savedLines;
  }
  if (buttonMode != kDialogButtons) return;
  const bool yesLit = g_yesHighlighted != 0;
  DrawButton(g, GetText(TEXT_YES), build::FrameHeight() / 2 + kYesFrameY, kYesFrameFlags,
             build::FrameHeight() / 2 + 15, yesLit);
  DrawButton(g, GetText(TEXT_NO), build::FrameHeight() / 2 + kNoFrameY, kNoFrameFlags,
             build::FrameHeight() / 2 + 75, !yesLit);
}

void CYesNoDialog::OnZonePressed(int32_t id, int32_t) {
  if (id == TEXT_YES) FocusAnswer(0);
  if (id == TEXT_NO) FocusAnswer(1);
}

void CYesNoDialog::OnZoneReleased(int32_t id, TouchZone*) {
  if (id == TEXT_YES)
    OnYes();
  else if (id == TEXT_NO)
    OnNo();
}

// The select keys answer the lit button in every dialog (No as it opens, so
// that a key pressed by chance never erases, quits or starts a game over the
// saved one); the pause key, the phone's left soft key, is Yes.
void CYesNoDialog::OnItemActivated(int32_t id, uint32_t) {
  if (IsActionPressed(GAME_ACTION_PAUSE) || id == TEXT_YES)
    OnYes();
  else if (id == TEXT_NO)
    OnNo();
}

void CYesNoDialog::OnYes() {
  StopSounds(game);
  PlaySound(game, SFX_MENU_SELECT);
  game->PopScreen();
}

void CYesNoDialog::OnNo() {
  game->PopScreen();
}

// --- CNewGameDialog -----------------------------------------------------------

CNewGameDialog::CNewGameDialog() : CYesNoDialog(GetText(TEXT_NEW_GAME_QUESTION), TEXT_NEW_GAME_QUESTION) {}

int32_t CNewGameDialog::OnEnter() {
  return CYesNoDialog::OnEnter() < 0 ? -1 : 0;
}

void CNewGameDialog::Render() {
  PlayMenuMusic(game, false);
  CYesNoDialog::Render();
  if (CSprite* font = MenuBank(game, kBankItemFont))
    font->DrawString(GetText(TEXT_NEW_GAME_TITLE), build::FrameWidth() / 2, 45, kAlignCentre | kAlignMiddle,
                     0);
}

void CNewGameDialog::OnYes() {
  CUiGame* g = game;
  g->SetChapter(1);
  g->SetLevel(0);
  if (g->World() != nullptr) {
    g->World()->GoOnAt(1, 0);
  }
  if (g->Profile() != nullptr) g->Profile()->Reset(false);
  const int saved = g->World() != nullptr ? g->World()->SaveProgress() : 0;
  g->StartLevel(1, 0);
  g->ReplaceScreen(new CLoadingScreen(0, 0, 0));  // this dialog is gone now
  // A save the world could not build is not written: the old file stays.
  if (saved && g->SavingEnabled()) g->PushScreen(new CSavingScreen(0));
}

// --- CEraseDataDialog ---------------------------------------------------------

CEraseDataDialog::CEraseDataDialog() : CYesNoDialog(GetText(TEXT_ERASE_QUESTION), TEXT_ERASE_QUESTION) {}

void CEraseDataDialog::Render() {
  PlayMenuMusic(game, false);
  CYesNoDialog::Render();
}

void CEraseDataDialog::OnYes() {
  CUiGame* g = game;
  if (g->Profile() != nullptr) g->Profile()->Reset(true);
  g->SetChapter(-1);
  g->SetLevel(0);
  if (g->World() != nullptr) {
    g->World()->SaveProgress();
    // Where play would go on is forgotten with the rest: a later settings
    // save (a header and the profile) must not name the erased game's next
    // level, or Continue would come back and lead there.
    g->World()->GoOnAt(1, 0);
  }
  if (g->SaveData() != nullptr) g->SaveData()->Clear();
  StopSounds(g);
  PlaySound(g, SFX_MENU_SELECT);
  if (g->SavingEnabled()) {
    g->ReplaceScreen(new CSavingScreen(0));
  } else {
    // Nothing can be written: the data is erased in memory and the question
    // closes all the same.
    g->PopScreen();
  }
}

// --- the delayed dialogs ------------------------------------------------------

void CDelayedDialog::OnNo() {
  if (answerState > 0) game->PopScreen();
}

CQuitDialog::CQuitDialog() : CDelayedDialog(TEXT_QUIT_QUESTION) {
  // Drawn at once, so that the frame of the tick that opens it shows it.
  if (game != nullptr) CYesNoDialog::Render();
}

void CQuitDialog::OnYes() {
  if (answerState <= 0) return;
  StopSounds(game);
  if (game->SoundManager() != nullptr) game->SoundManager()->volume = 0;  // nothing more plays
  answerState = 0;
}

namespace {

// The leaving dialogs count down, then wait until every sound has stopped.
// Returns true when the dialog may act.
bool CountDownToSilence(CDelayedDialog& dialog) {
  if (dialog.answerState > kAnswerDelay) --dialog.answerState;
  if (dialog.answerState > kAnswerDelay) return false;
  CSoundManager* sound = dialog.game->SoundManager();
  if (sound != nullptr && !sound->IsSilent()) {
    sound->StopAll();
    return false;
  }
  return true;
}

}  // namespace

void CQuitDialog::Update() {
  if (answerState > 0) {
    CYesNoDialog::Update();
    return;
  }
  if (!CountDownToSilence(*this)) return;
  CUiGame* g = game;
  // Quitting keeps the saved game: a checkpoint in the save image (the
  // running level's last, or its start) is written as it stands, so that
  // Continue goes on from it as after leaving for the main menu. Without
  // one the header and the profile are saved.
  const bool checkpointKept = g->Profile() != nullptr && g->Profile()->HasSavedCheckpoint();
  const int built = checkpointKept ? 1 : g->World() != nullptr ? g->World()->SaveCheckpoint(1, 1) : 0;
  // The saving screen's write step, without a saving screen: on success this
  // dialog is popped; on a second failure the save-failed message takes its
  // place, and the program ends when the player has answered it. Nothing of
  // the dialog is touched afterwards. A checkpoint the world could not build
  // is not written: the old file stays.
  if (built && g->SavingEnabled()) {
    CSavingScreen step(0);
    step.failureEnd = SaveFailedEnd::kQuits;
    if (!step.Save()) return;
  }
  g->RequestQuit();
}

CBackToMenuDialog::CBackToMenuDialog() : CDelayedDialog(TEXT_BACK_TO_MENU_QUESTION) {
  if (game != nullptr) CYesNoDialog::Render();
}

void CBackToMenuDialog::OnYes() {
  game->Context()->menuFirstRow = -1;
  if (answerState <= 0) return;
  StopSounds(game);
  PlaySound(game, SFX_MENU_SELECT);
  answerState = 0;
}

void CBackToMenuDialog::Update() {
  if (answerState > 0) {
    CYesNoDialog::Update();
    return;
  }
  if (CountDownToSilence(*this)) LeaveToMenu();
}

void CBackToMenuDialog::LeaveToMenu() {
  LeaveToMainMenu(game);
}

void CRestartLevelDialog::OnYes() {
  if (answerState <= 0) return;
  answerState = 0;
  StopSounds(game);
  PlaySound(game, SFX_MENU_SELECT);
}

void CRestartLevelDialog::Update() {
  if (answerState > 0) {
    CYesNoDialog::Update();
    return;
  }
  if (--answerState == kAnswerDelay) Act();
}

void CRestartLevelDialog::Act() {
  CUiGame* g = game;
  KeepLevelForRestart(g);
  g->RestartLevel();
  ReturnToMainMenu(g, MAIN_MENU_BELOW);
  g->PushScreen(new CLoadingScreen(1, -16, 0));
}

void CRetryDialog::Act() {
  CUiGame* g = game;
  KeepLevelForRestart(g);
  g->RestartFromCheckpoint(1);
  g->SetCheckpointRestart(1);
  ReturnToMainMenu(g, MAIN_MENU_BELOW);
  g->PushScreen(new CLoadingScreen(1, -16, 1));
  if (g->Profile() != nullptr) ++g->Profile()->levelSpare;  // the level's retry count
}

void CRetryDialog::OnNo() {
  if (answerState > 0) LeaveToMainMenu(game);
}
