// The credits: the credit texts scroll upward over black, the version after
// one of them, and start again when the last has gone; back returns to the
// main menu under them (a new one when there is none).
#pragma once

#include <cstdint>

#include "ui/screen.h"

constexpr const char* kGameVersion = "2.0.0";

class CCreditsScreen : public CMenuScreen {
 public:
  CCreditsScreen();
  void Update() override;
  void Render() override;
  void OnBack() override;
  // The same operation as OnBack, in a slot of its own (21).
  virtual void OnBackKey() { OnBack(); }

  int32_t scrollY;  // y of the first credit line

 private:
  void BackToMainMenu();
};

// The version line: text, the version and two line marks, in a buffer of 50
// bytes (cut short when the text leaves no room).
void FormatVersionLine(char (&out)[50], const char* text);
