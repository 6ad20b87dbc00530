// The language choice: on the first run before the title screen, and from the
// options. Choosing a language loads its pack at once and saves the settings.
#pragma once

#include "ui/menus/fade_menu.h"

constexpr int32_t kLanguageCount = 5;
// The phase in which the next render closes the menu.
constexpr int32_t kLanguagePhaseClose = 4;

class CLanguageMenu : public CFadeMenu {
 public:
  explicit CLanguageMenu(int32_t firstRunArg) : firstRun(firstRunArg != 0 ? 1 : 0) {}
  int32_t OnEnter() override;
  void Render() override;
  void OnResume() override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;
  void OnBack() override;

  uint8_t fromOptions = 0;
  uint8_t firstRun;
  int32_t windowFirst = 0;
  int32_t windowEnd = 0;

 private:
  int32_t RowTop(int32_t row) const;
  void PlaceRowZones();
};
