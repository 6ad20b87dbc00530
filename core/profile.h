// The player profile: difficulty, progress per difficulty, the furthest
// position, health, unlocks, per-level records and the settings, saved as a
// fixed 1,145-byte record in the save data right after the 8-byte section
// header. Per-level tables are indexed chapter x 2 + level, per-difficulty
// tables (difficulty x 7 + chapter) x 2 + level.
#pragma once

#include <cstdint>

class CMemStream;
class CSaveData;

constexpr int kProfileLevels = 14;
constexpr int kProfileLevelSlots = 42;
constexpr int32_t kProfileRecordSize = 1145;
constexpr uint32_t kSavedGameMagic = 0x11223345;
constexpr uint8_t kLanguageNotChosen = 127;
constexpr uint32_t kUnlockCompletedBit = 0x10000000;

// What the level start takes from the game and the world.
struct LevelStartFlags {
  bool savedCheckpoint;         // the saved game is a checkpoint
  uint8_t* chapterSelectStart;  // the game's flag: the level was started from the chapter select
  uint8_t* replayFlag;          // the game's replay flag
  bool worldRestarting;         // the world's restart flag
};

class CProfile {
 public:
  CProfile();
  virtual ~CProfile();

  void Reset(bool full);
  int32_t GetMaxHealth() const;
  void SetMaxHealth(int32_t value);
  void AddChestBonus();
  void UpdateProgress(int32_t chapter, int32_t level);
  void UnlockNextDifficulty(int32_t stage);
  void RecordLevelReached(int32_t chapter, int32_t level);
  int32_t GetProgress() const;
  int32_t GetFurthestLevel() const;
  bool HasCompletedGame() const;
  // The probes read the section header of the game's save data.
  bool HasSavedGame() const;
  bool HasSavedCheckpoint() const;
  int32_t GetSavedChapter() const;
  int32_t GetSavedLevel() const;
  bool CanContinue() const;
  // riding: the world's riding flag; heroPower: the hero's power level (null
  // without a hero).
  void UpdateUnlockMask(bool riding, int32_t* heroPower);
  void OnLevelStart(const LevelStartFlags& flags);
  void RestoreLevelEntry();
  // Health per unit on the current difficulty: 60, 40, 20.
  int32_t HealthUnit() const;

  int32_t bonusHealth{};
  int32_t bonusSteps{};
  int32_t completed{};
  int32_t furthestChapter{};
  int32_t furthestLevel{};
  int32_t progress[3]{};
  uint8_t unsaved{};
  uint16_t collected{};
  uint16_t levelCounter{};
  uint8_t collected2{};
  uint8_t currentWeapon{};  // 0 to 3: the hero draws its slot, trails take its colours
  uint32_t unlockMask{};
  uint32_t seenUnlockMask{};
  int32_t healthUnits{};
  uint8_t interactionFlag{};
  uint8_t tutorialSeen{};  // the tutorial a script marked seen; in memory only
  uint8_t levelDone[kProfileLevelSlots]{};
  uint8_t entryItem[kProfileLevels]{};
  uint8_t entryMaskByte[kProfileLevels]{};
  int32_t entryHealth[kProfileLevels]{};
  int32_t entryCollected[kProfileLevels]{};
  int32_t entryCounter[kProfileLevels]{};
  int32_t levelScratch[kProfileLevels]{};  // in memory only
  uint8_t replayItem[kProfileLevels]{};
  uint8_t replayMaskByte[kProfileLevels]{};
  int32_t replayHealth[kProfileLevels]{};
  int32_t replayCollected[kProfileLevelSlots]{};
  int32_t bestCounter[kProfileLevelSlots]{};
  int32_t levelBonus[kProfileLevelSlots]{};
  int32_t levelBonusSteps[kProfileLevelSlots]{};
  int32_t levelScratch2[kProfileLevels]{};  // in memory only
  int32_t levelExtra[kProfileLevelSlots]{};
  int32_t difficultyScratch[3]{};  // in memory only
  int32_t scratchWord{};           // in memory only
  uint8_t levelBits[kProfileLevelSlots]{};
  int32_t slotScratch[3][kProfileLevelSlots]{};  // in memory only, per difficulty
  uint32_t levelKills{};                         // bosses defeated in the level
  // The boss kills' records by difficulty, chapter and level; in memory only.
  uint32_t bossKillRecords[kProfileLevelSlots]{};
  uint32_t levelSpare{};  // in memory only
  uint8_t grabFlag{};
  uint8_t difficulty{};
  uint8_t highestDifficulty{};
  int8_t menuIndex{};
  uint32_t savedWord{};
  uint8_t levelDataFlag{};
  uint8_t loadedFlag{};
  uint8_t controlScheme{};
  uint8_t language{};
  uint8_t sound{};

 private:
  void ClearDifficultySlots(int d);
  // The section header of the saved game; false when nothing is saved.
  bool ReadSavedHeader(uint8_t header[8]) const;
};

// Writes the record (taking the game's control scheme); returns 1.
int SaveProfile(CProfile* profile, CMemStream* stream);
// Patches the four settings into the record already in the save data.
void SaveProfileOnly(CProfile* profile, CMemStream* dataStream);
// Reads the record. full: take the control scheme and the difficulty;
// continuing: the game continues a saved game (takes the difficulty too).
// Keeps the current difficulty unless full is set or the game is continuing
// a saved game.
void LoadProfile(CProfile* profile, CMemStream* stream, bool full);
