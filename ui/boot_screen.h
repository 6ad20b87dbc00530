// The boot screen: after the save file has been read it loads the sounds and
// starts the sound thread, applies (or asks for) the language, opens the
// object and texture libraries and shows the two logos and the two notices
// for their minimum times, then leads to the language menu on the first run
// or to the title screen.
#pragma once

#include <cstdint>

#include "ui/screen.h"

class CBootScreen : public CScreen {
 public:
  ~CBootScreen() override;
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;

  // One step of the start-up; a negative result ends on the memory-full screen.
  int32_t Step();

  int32_t step = 0;  // -1 after OnEnter
  uint32_t noticeStart = 0;
  uint32_t secondNoticeStart = 0;
  uint32_t secondLogoStart = 0;
  uint32_t firstLogoStart = 0;
  uint32_t firstRun = 0;
};

// The data files the boot road reads, in the order they are checked.
extern const char* const kBootDataFiles[10];
// The first of them missing from the program's folder, or null.
const char* FindMissingDataFile();
// Says which file is missing, where, and how to make the demo set (debug
// output, which the desktop shows on stderr). True when one was missing.
bool ReportMissingDataFile();
