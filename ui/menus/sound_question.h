// The question at every start of the stylus builds: play with sound? Yes
// switches the sound on at full volume, No switches it off; either answer
// leads to the title screen.
#pragma once

#include "core/text_ids.h"
#include "ui/menus/yes_no_dialog.h"

enum : int32_t { TEXT_SOUND_QUESTION = texts::kTextPlayWithSound };

class CSoundQuestionDialog : public CDelayedDialog {
 public:
  CSoundQuestionDialog() : CDelayedDialog(TEXT_SOUND_QUESTION) {}
  // A dialog (11); type 10 is asked of no screen.
  int32_t IsType(int32_t type) override { return type == 10 || type == SCREEN_DIALOG; }
  void Update() override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void OnYes() override;
  void OnNo() override;

 private:
  // Sound on at volume 200 or off at 0, every sound stopped, the choice kept
  // in the profile and written to the run log; then the title screen.
  void Answer(bool withSound);
};

// The title screen, or the sound question where the build asks it first.
CMenuScreen* NewScreenAfterBoot();
