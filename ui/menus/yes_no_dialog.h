// The yes/no questions of the front end: a message on a black screen and the
// Yes and No buttons. Touch, the select action and the back action all end in
// OnYes or OnNo.
//
// The delayed dialogs (quit, back to menu, restart level, retry) keep showing
// for 17 updates after Yes before they act; the ones that leave also wait
// until every sound has stopped.
#pragma once

#include "core/text_ids.h"
#include "ui/screen.h"

// 1 while the Yes button is drawn highlighted (shared by every dialog; the
// window procedure clears it when the window gets the focus).
extern uint8_t g_yesHighlighted;

enum DialogText : int32_t {
  TEXT_YES = texts::kTextYes,
  TEXT_NO = texts::kTextNo,
  TEXT_NEW_GAME_QUESTION = texts::kTextNewGameQuestion,
  TEXT_NEW_GAME_TITLE = texts::kTextNewGameTitle,
  TEXT_ERASE_QUESTION = texts::kTextEraseQuestion,
  TEXT_QUIT_QUESTION = texts::kTextQuitQuestion,
  TEXT_BACK_TO_MENU_QUESTION = texts::kTextLeaveQuestion,
  TEXT_RESTART_QUESTION = texts::kTextRestartQuestion,
  TEXT_RETRY_QUESTION = texts::kTextRetryQuestion,
};

constexpr int32_t kDialogButtons = 2;
constexpr int32_t kDialogNoButtons = -1;
// Updates a delayed dialog keeps showing after Yes.
constexpr int32_t kAnswerDelay = -17;

class CYesNoDialog : public CMenuScreen {
 public:
  // The message is the given text, or the text of textId when none is given.
  CYesNoDialog(const char* message, int32_t textId, int32_t buttonMode = kDialogButtons,
               int32_t fontBank = 5);
  int32_t IsType(int32_t type) override { return type == SCREEN_DIALOG; }
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void OnResume() override;
  void OnZonePressed(int32_t id, int32_t onPress) override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void OnBack() override { OnNo(); }
  void OnLeft() override {}
  void OnRight() override {}
  void FocusPrevious() override;
  void FocusNext() override;

  virtual void OnYes();  // 21
  virtual void OnNo();   // 22

  const char* messageText;
  int32_t pulseCounter = 0;
  int32_t textId;
  int32_t fontBank;
  int32_t buttonMode;

 private:
  void PlaceButton(int32_t id, int32_t frameDy, uint32_t frameFlags, int32_t stripY);
  // Focuses item 0 (Yes) or 1 (No) and lights it.
  void FocusAnswer(int32_t item);
};

class CNewGameDialog : public CYesNoDialog {
 public:
  CNewGameDialog();
  int32_t OnEnter() override;
  void Render() override;
  void OnYes() override;
};

class CEraseDataDialog : public CYesNoDialog {
 public:
  CEraseDataDialog();
  void Render() override;
  void OnYes() override;
};

// The base of the delayed dialogs: No closes while the question is open.
class CDelayedDialog : public CYesNoDialog {
 public:
  explicit CDelayedDialog(int32_t textId) : CYesNoDialog(nullptr, textId), answerState(1) {}
  void OnNo() override;

  int32_t answerState;  // 1 open, 0 after Yes, then down to -17
};

class CQuitDialog : public CDelayedDialog {
 public:
  CQuitDialog();
  void Update() override;
  void OnYes() override;
};

class CBackToMenuDialog : public CDelayedDialog {
 public:
  CBackToMenuDialog();
  void Update() override;
  void OnYes() override;
  virtual void LeaveToMenu();  // 23
};

class CRestartLevelDialog : public CDelayedDialog {
 public:
  CRestartLevelDialog() : CDelayedDialog(TEXT_RESTART_QUESTION) {}
  void Update() override;
  void OnYes() override;

 protected:
  explicit CRestartLevelDialog(int32_t textId) : CDelayedDialog(textId) {}
  virtual void Act();
};

class CRetryDialog : public CRestartLevelDialog {
 public:
  CRetryDialog() : CRestartLevelDialog(TEXT_RETRY_QUESTION) {}
  void OnNo() override;

 protected:
  void Act() override;
};
