// The difficulty choice before a new game or the level select. Difficulties
// above the first stay locked until the profile has opened them.
#pragma once

#include "ui/menus/fade_menu.h"

class CProfile;

constexpr int32_t kDifficultyCount = 3;

// Whether a difficulty (0..2) can be chosen on this profile.
bool DifficultyOpen(const CProfile& profile, int32_t difficulty);

class CDifficultyMenu : public CFadeMenu {
 public:
  explicit CDifficultyMenu(int32_t titleTextId);
  int32_t OnEnter() override;
  void Render() override;
  void OnResume() override;
  void PressZone(int32_t id, int32_t onPress) override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;
  // Rebuilds the main menu in place of the whole stack.
  void OnBack() override;

  const char* titleText;
};
