// The language choice, asked on the first run and from the options.
// Stand-in: its five items come with the front end.
#pragma once

#include "ui/screen.h"

class CLanguageMenu : public CMenuScreen {
 public:
  explicit CLanguageMenu(int32_t firstRun) : CMenuScreen(1), firstRun(firstRun) {}

  int32_t firstRun;
};
