// The logo and loading sequence shown after the save file was read.
// Stand-in: it loads the sounds and the sprite banks at once and leads on to
// the language question or the title; the logos and their waits come with the
// boot screen itself.
#pragma once

#include "ui/screen.h"

class CBootScreen : public CScreen {
 public:
  void Update() override;
};
