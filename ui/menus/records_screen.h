// The records: the best score of every level for one difficulty at a time.
// Left and right switch the difficulty, up and down scroll the list; the rows
// cannot be chosen.
#pragma once

#include "ui/menus/fade_menu.h"
#include "ui/menus/level_order.h"

constexpr int32_t kRecordsZones = 17;  // 12 rows, 4 arrows, back

class CRecordsScreen : public CFadeMenu {
 public:
  ~CRecordsScreen() override;
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void OnResume() override;
  void PressZone(int32_t id, int32_t onPress) override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnItemActivated(int32_t id, uint32_t flags) override {}
  void FocusPrevious() override;
  void FocusNext() override;
  void OnLeft() override;
  void OnRight() override;

  // The digits with a comma before every group of three from the right, in
  // a new zero-filled 50-byte text (null without memory); freed with GameFree.
  static char* FormatThousands(const char* digits);
  void RefreshScores();
  void LayoutRows();

  char* levelNames[kLevelNameSlots] = {};
  char* scoreTexts[kLevelNameSlots] = {};
  int32_t recordCount = kOrderedLevels;
  int32_t shownDifficulty = 0;
  uint32_t leftArrowLit = 0;
  uint32_t rightArrowLit = 0;
  // Heights of the scroll arrows at the last render (-1 hidden).
  int32_t upArrowY = -1;
  int32_t downArrowY = -1;
};
