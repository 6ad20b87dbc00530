// The help menu: opens one of the two help texts in the paged help screen.
#pragma once

#include "core/text_ids.h"
#include "ui/menus/fade_menu.h"

// Set once the pause menu has opened the help menu; from then on the help
// menu leaves the music alone.

enum HelpText : int32_t {
  TEXT_HELP_TITLE = texts::kTextHelp,
  TEXT_HELP_CONTROLS = texts::kTextControls,
  TEXT_HELP_GAME = texts::kTextHints,
};

class CHelpMenu : public CFadeMenu {
 public:
  int32_t OnEnter() override;
  void Render() override;
  void OnResume() override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;

  void LayoutItems();
};
