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
  const int chapterChanged = newChapter != Chapter();
  if (world != nullptr) world->SaveProgress();
  SetChapter(newChapter);
  SetLevel(newLevel);
  if (world != nullptr) world->PlayFromStart();
  if (Profile() != nullptr) {
    const int difficulty = Profile()->difficulty;
    int chests = 0;
    for (const auto& pair : kChestLevels) {
      // (6, 2) on the hardest difficulty lies one past the table: no chests.
      const int index = (difficulty * 7 + pair[0]) * 2 + pair[1];
      if (index >= 0 && index < kProfileLevelSlots)
        chests += std::popcount(static_cast<unsigned>(Profile()->levelBits[index]));
    }
    const int bonus = GetChestHealthBonus();
    Profile()->bonusHealth = (chests / 3) * bonus;
    Profile()->bonusSteps = Profile()->bonusHealth * 6 / bonus;
    SetChestRemainder(chests % 3);
    Profile()->levelCounter = 0;
    Profile()->levelKills = 0;
    Profile()->levelSpare = 0;
  }
  ForgetPlayClock();
  return PrepareLevel(chapterChanged, 0);
}

int CUiGame::RestartLevel() {
  if (world != nullptr) {
    world->SaveProgress();
    world->PlayAgainFromStart();
  }
  if (Profile() != nullptr) Profile()->RestoreLevelEntry();
  return PrepareLevel(0, 0);
}

int CUiGame::RestartFromCheckpoint(int continueFlag) {
  if (world != nullptr) world->PlayFromCheckpoint();
  return PrepareLevel(0, continueFlag);
}

int CUiGame::PrepareLevel(int, int continueFlag) {
  if (!continueFlag) {
    levelFlag = 0;
    ForgetPlayClock();
  }
  const bool ridingChapter = Chapter() == 3 || Chapter() == 5;
  SetStatusPanel(kPanelHero);
  SetCompanionPanelOffset(-50);
  heroPanelOffset = 0;
  SetCompanionControls(ridingChapter ? kCompanionControlsRiding : kCompanionControlsOff);
  if (SoundManager() != nullptr) {
    SoundManager()->StopAll();
    SoundManager()->ResumeAll();
  }
  if (world != nullptr) {
    world->Unload(continueFlag);
    world->MarkRidingLevel(ridingChapter && (Level() == 0 || Level() == 1));
  }
  if (Chapter() >= 0 && Chapter() < kChapterCount && Level() >= 0 && Level() < 2) {
    for (int bank : kLevelBanks[Chapter()][Level()])
      if (bank > 0) WantBank(bank, 1);
  }
  // Failures are not fatal: a missing bank is drawn as nothing.
  (void)LoadSpriteBanks();
  (void)LoadSpriteBanks();
  return 1;
}

int CUiGame::SetLanguage(int language) {
  if (StringTable() != nullptr) {
    StringTable()->language = language;
    // Only the boot acts on a failed load: the banks keep what they held.
    (void)StringTable()->LoadLanguagePack(1);
  }
  for (int bank : {0, 1, 5, 6, 7, 8, 9}) WantBank(bank, 1);
  return 1;
}

int CUiGame::LoadDefaultTexts() {
  if (StringTable() == nullptr) return -1;
  StringTable()->language = 0;
  for (int bank : {0, 1, 13, 14}) StringTable()->wanted[bank] = 1;
  return StringTable()->LoadLanguagePack(1) < 0 ? -1 : 0;
}
