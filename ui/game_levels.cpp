// The front end's changes of level (start, restart, restart from the
// checkpoint and the preparation they share) and of the texts' language.
#include <bit>

#include "core/profile.h"
#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

// Chapter and level pairs whose chest bytes count toward the health bonus.
constexpr int kChestLevels[12][2] = {{1, 1}, {1, 2}, {3, 1}, {2, 1}, {2, 2}, {3, 2},
                                     {4, 1}, {5, 1}, {4, 2}, {5, 2}, {6, 1}, {6, 2}};

// Sprite banks of each level: two entries per (chapter, level); 0 is none.
constexpr int kLevelBanks[kChapterCount][2][2] = {
    {{0, 0}, {0, 0}},   {{30, 0}, {30, 0}}, {{32, 0}, {32, 0}}, {{32, 0}, {32, 0}},
    {{34, 0}, {35, 0}}, {{35, 0}, {36, 0}}, {{36, 0}, {36, 0}},
};

}  // namespace

int CUiGame::StartLevel(int newChapter, int newLevel) {
  const int chapterChanged = newChapter != chapter;
  if (world != nullptr) world->SaveProgress();
  chapter = newChapter;
  level = newLevel;
  if (world != nullptr) world->PlayFromStart();
  if (profile != nullptr) {
    const int difficulty = profile->difficulty;
    int chests = 0;
    for (const auto& pair : kChestLevels) {
      // (6, 2) on the hardest difficulty lies one past the table: no chests.
      const int index = (difficulty * 7 + pair[0]) * 2 + pair[1];
      if (index >= 0 && index < kProfileLevelSlots)
        chests += std::popcount(static_cast<unsigned>(profile->levelBits[index]));
    }
    const int bonus = GetChestHealthBonus();
    profile->bonusHealth = (chests / 3) * bonus;
    profile->bonusSteps = profile->bonusHealth * 6 / bonus;
    chestRemainder = chests % 3;
    profile->levelCounter = 0;
    profile->levelKills = 0;
    profile->levelSpare = 0;
  }
  playSegmentStart = 0;
  return PrepareLevel(chapterChanged, 0);
}

int CUiGame::RestartLevel() {
  if (world != nullptr) {
    world->SaveProgress();
    world->PlayAgainFromStart();
  }
  if (profile != nullptr) profile->RestoreLevelEntry();
  return PrepareLevel(0, 0);
}

int CUiGame::RestartFromCheckpoint(int continueFlag) {
  if (world != nullptr) world->PlayFromCheckpoint();
  return PrepareLevel(0, continueFlag);
}

int CUiGame::PrepareLevel(int, int continueFlag) {
  if (!continueFlag) {
    levelFlag = 0;
    playSegmentStart = 0;
  }
  const bool ridingChapter = chapter == 3 || chapter == 5;
  statusPanelState = kPanelHero;
  companionPanelOffset = -50;
  heroPanelOffset = 0;
  companionControlsState = ridingChapter ? kCompanionControlsRiding : kCompanionControlsOff;
  if (soundManager != nullptr) {
    soundManager->StopAll();
    soundManager->ResumeAll();
  }
  if (world != nullptr) {
    world->Unload(continueFlag);
    world->MarkRidingLevel(ridingChapter && (level == 0 || level == 1));
  }
  if (chapter >= 0 && chapter < kChapterCount && level >= 0 && level < 2) {
    for (int bank : kLevelBanks[chapter][level])
      if (bank > 0) bankWanted[bank] = 1;
  }
  // Failures are not fatal: a missing bank is drawn as nothing.
  (void)LoadSpriteBanks();
  (void)LoadSpriteBanks();
  return 1;
}

int CUiGame::SetLanguage(int language) {
  if (stringTable != nullptr) {
    stringTable->language = language;
    // Only the boot acts on a failed load: the banks keep what they held.
    (void)stringTable->LoadLanguagePack(1);
  }
  for (int bank : {0, 1, 5, 6, 7, 8, 9}) bankWanted[bank] = 1;
  return 1;
}

int CUiGame::LoadDefaultTexts() {
  if (stringTable == nullptr) return -1;
  stringTable->language = 0;
  for (int bank : {0, 1, 13, 14}) stringTable->wanted[bank] = 1;
  return stringTable->LoadLanguagePack(1) < 0 ? -1 : 0;
}
