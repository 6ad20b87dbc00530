// The records of every level.
// Stand-in: the back action returns to the main menu; the tables come with
// the records screen.
#pragma once

#include "ui/screen.h"

class CRecordsScreen : public CMenuScreen {
 public:
  CRecordsScreen() : CMenuScreen(1) {}
};
