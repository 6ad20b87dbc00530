// The in-game tab menu: three screens over play between which left and right
// switch — the prompt tab (opened by the world at a prompt), the unlocks tab
// (the ten unlockable items) and the info pages tab. They take input only;
// the frame play drew last stays on the screen.
#pragma once

#include "ui/screen.h"

class CWorld;

constexpr int32_t kUnlockItems = 10;
constexpr int32_t kTabPostMenuUpdates = 5;

// The unlocks tab's items in list order: (item id, unlock bit).
struct UnlockItem {
  int32_t id;
  int32_t bit;
};
extern const UnlockItem kUnlockTable[kUnlockItems];

class CInGameTabMenu : public CMenuScreen {
 public:
  CInGameTabMenu();
  void Render() override {}
  void UnloadLevel() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  // Closes the tab: play resumes under it.
  void OnBack() override;

  virtual void NextTab() = 0;      // 21
  virtual void PreviousTab() = 0;  // 22

  CWorld* world;

 protected:
  // Puts the tab in this one's place (the memory-full screen without memory).
  void SwitchTo(CScreen* tab);
  bool UnlockPending() const;
};

class CUnlocksTab : public CInGameTabMenu {
 public:
  explicit CUnlocksTab(int32_t unused = 0) {}
  int32_t OnEnter() override;
  void Update() override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void NextTab() override;
  void PreviousTab() override;
};

class CInfoPagesTab : public CInGameTabMenu {
 public:
  explicit CInfoPagesTab(int32_t page = -1) : page(page) {}
  void Update() override;
  void OnResume() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override { CInGameTabMenu::OnZoneReleased(id, zone); }
  void NextTab() override;
  void PreviousTab() override;

  int32_t page;  // -1: browsing
};

class CPromptTab : public CUnlocksTab {
 public:
  CPromptTab() : CUnlocksTab(1) {}
  int32_t OnEnter() override { return 0; }  // no items
  void NextTab() override;
  void PreviousTab() override;
};
