// The level select: the levels the chosen difficulty has opened, with the
// focused level's name, completion and share of collectibles found under the
// list; choosing one starts it.
#pragma once

#include "ui/menus/fade_menu.h"
#include "ui/menus/level_order.h"

// The share of collectibles found, 0..100 (0 when the level has none).
int32_t FoundPercent(int32_t found, int32_t total);

class CLevelSelect : public CFadeMenu {
 public:
  ~CLevelSelect() override;
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void OnResume() override;
  void PressZone(int32_t id, int32_t onPress) override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;

  // Places the rows of the window (every render does).
  void LayoutRows();
  void StartFocusedLevel();

  char* levelNames[kLevelNameSlots] = {};
  // Heights of the scroll arrows at the last render (-1 hidden or none).
  int32_t upArrowY = -1;
  int32_t downArrowY = -1;
};
