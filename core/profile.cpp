/*
 * Keeps the player's profile: health, weapon, unlock mask and progress, snapshots of that state
 * taken at level starts for retries and replays, per-difficulty records, and the settings.
 * Progress, hero power and unlock bits come from the running game's chapter and level through
 * fixed tables. Most members reach that game through CurrentCoreRun and do nothing, or fall back
 * to defaults, without one. The saved record is moved field by field by one template, so
 * SaveProfile and LoadProfile share a layout. SaveProfileOnly patches the settings bytes in place,
 * and the saved-game queries read the 8-byte header at the start of record 0.
 */
#include "core/profile.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/core_run.h"
#include "core/save_data.h"
#include "host/file.h"

namespace {

// Progress stage reached by chapter x 2 + level.
constexpr int32_t kProgressStage[15] = {0, 0, 1, 2, 4, 5, 3, 6, 7, 9, 8, 10, 11, 12, 0};
// Health per unit by difficulty: five units are 300 on difficulty 0 and 100 on difficulty 2.
constexpr int32_t kHealthUnit[3] = {60, 40, 20};
constexpr int kChapters = 7;

// A level of the game's chapters, as the per-level tables hold them.
bool LevelInTables(int32_t chapter, int32_t level) {
  // Two levels per chapter, flattened to chapter * 2 + level, which must stay below
  // kProfileLevels.
  return chapter >= 0 && level >= 0 && level < 2 && chapter * 2 + level < kProfileLevels;
}

int32_t SlotOf(int32_t difficulty, int32_t chapter, int32_t level) {
  // Difficulty, chapter and level flattened with seven chapters per difficulty: difficulty 1,
  // chapter 3, level 1 gives (7 + 3) * 2 + 1 = 21.
  return (difficulty * 7 + chapter) * 2 + level;
}

// Hero power by chapter and level; 0 leaves it unchanged.
int32_t PowerFor(int32_t c, int32_t l) {
  // Tested from the highest power down, and the first match wins: chapter 9 gives 4 from level 4
  // on and 3 before it, while chapter 11 or later always gives 5.
  if (c >= 11 || (c == 10 && l >= 1)) return 5;
  if (c == 10 || (c == 9 && l >= 4)) return 4;
  if (c == 9 || c == 8 || (c == 7 && l >= 3)) return 3;
  if (c == 7 || (c >= 4 && c <= 6) || (c == 3 && l >= 3)) return 2;
  if (c == 3 || c == 2 || (c == 1 && l >= 2)) return 1;
  return 0;
}

// Bits 1 to 5 follow the power reached, and the others follow the chapter and level. Chapter 7,
// level 1, power 2 sets bits 0, 1, 2, 6, 7, 9, 10, 11 and 12.
uint32_t UnlockBitsFor(int32_t c, int32_t l, int32_t p) {
  uint32_t bits = 0;
  if (c >= 2) bits |= 1u << 0;
  for (int i = 1; i <= 5; ++i)
    if (p >= i) bits |= 1u << i;
  if (c >= 5) bits |= 1u << 6;
  if (c >= 6) bits |= 1u << 7;
  if (c >= 9) bits |= 1u << 8;
  if (c > 2 || (c == 2 && l >= 1)) bits |= 1u << 9;
  if (c >= 2) bits |= 1u << 10;
  if (c >= 3) bits |= 1u << 11;
  if (c > 7 || (c == 7 && l >= 1)) bits |= 1u << 12;
  if (c >= 9) bits |= 1u << 13;
  if (c > 9 || (c == 9 && l >= 2)) bits |= 3u << 14;
  return bits;
}

void SetLowByte(uint32_t& mask, uint8_t byte) {
  // Only bits 0 to 7 are replaced. The snapshots hold just that byte, so higher unlock bits earned
  // since then survive a restore.
  mask = (mask & ~0xFFu) | byte;
}

}  // namespace

CProfile::CProfile() {
  // The full reset runs first; the scheme and language set after it are what a new profile starts
  // with.
  Reset(true);
  controlScheme = 16;
  language = kLanguageNotChosen;
  bonusHealth = 0;
}

CProfile::~CProfile() = default;

int32_t CProfile::HealthUnit() const {
  // Difficulties above 2 use the hardest unit.
  return kHealthUnit[std::min<int>(difficulty, 2)];
}

void CProfile::ClearDifficultySlots(int d) {
  // Each difficulty owns kProfileLevels consecutive slots from d * kProfileLevels in every
  // per-difficulty table, the slotScratch tables included.
  for (int k = d * kProfileLevels; k < (d + 1) * kProfileLevels; ++k) {
    replayCollected[k] = bestCounter[k] = levelExtra[k] = levelBonus[k] = levelBonusSteps[k] = 0;
    levelDone[k] = 0;
    for (auto& table : slotScratch) table[k] = 0;
  }
}

void CProfile::Reset(bool full) {
  // Taken before the fields below are cleared: a partial reset of a finished game keeps
  // kUnlockCompletedBit as the only unlock.
  bool wasCompleted = HasCompletedGame();
  collected = levelCounter = 0;
  collected2 = currentWeapon = 0;
  unlockMask = seenUnlockMask = 0;
  if (!full && wasCompleted) unlockMask = kUnlockCompletedBit;

  furthestChapter = -1;
  furthestLevel = 0;
  interactionFlag = 0;
  tutorialSeen = 0;
  completed = 0;
  unsaved = 0;
  for (int i = 0; i < kProfileLevels; ++i) {
    entryItem[i] = entryMaskByte[i] = 0;
    entryHealth[i] = entryCollected[i] = entryCounter[i] = 0;
    replayItem[i] = replayMaskByte[i] = 0;
    // A replay starts with five units until an ordinary level start records another value.
    replayHealth[i] = 5;
  }
  // A full reset clears the records of all three difficulties; a partial one clears only those of
  // the current difficulty, which stays set.
  if (full) {
    for (int d = 0; d < 3; ++d) ClearDifficultySlots(d);
  } else {
    ClearDifficultySlots(std::min<int>(difficulty, 2));
  }

  std::fill(std::begin(levelScratch), std::end(levelScratch), 0);
  std::fill(std::begin(levelScratch2), std::end(levelScratch2), 0);
  std::fill(std::begin(difficultyScratch), std::end(difficultyScratch), 0);
  scratchWord = 0;
  std::fill(std::begin(levelBits), std::end(levelBits), 0);
  if (CCoreRun* run = CurrentCoreRun()) run->SetChestRemainder(0);
  healthUnits = 5;
  levelDataFlag = loadedFlag = 1;
  grabFlag = 0;
  menuIndex = 0;
  savedWord = 0;

  // A full reset also forgets the difficulties reached and opens only difficulty 0 at progress 1;
  // a partial one sets the current difficulty's progress back to 1.
  if (full) {
    highestDifficulty = difficulty = 0;
    progress[0] = 1;
    progress[1] = progress[2] = 0;
  } else {
    progress[std::min<int>(difficulty, 2)] = 1;
  }
  bonusHealth = bonusSteps = 0;
}

int32_t CProfile::GetMaxHealth() const {
  // Units times the difficulty's unit, plus the chest bonus: 5 units on difficulty 1 with a bonus
  // of 40 give 240.
  return bonusHealth + healthUnits * HealthUnit();
}

void CProfile::SetMaxHealth(int32_t value) {
  // Only whole units are kept, and bonusHealth is not subtracted: 250 on difficulty 1 sets 6
  // units.
  healthUnits = value / HealthUnit();
}

void CProfile::AddChestBonus() {
  // A chest adds one unit to bonusHealth, not to healthUnits; LoadProfile keeps the value held
  // before the load.
  bonusHealth += HealthUnit();
}

void CProfile::UpdateProgress(int32_t chapter, int32_t level) {
  int32_t i = chapter * 2 + level;
  // Before the first level there is no stage to raise.
  if (i < 0) return;
  int32_t& p = progress[std::min<int>(difficulty, 2)];
  // Indices 0 to 14 raise the stage from kProgressStage but never lower it. Chapter 3, level 0
  // (index 6, stage 3) after chapter 2, level 0 (stage 4) leaves 4. Past index 14 the stage
  // becomes 12.
  p = i - 2 < 13 ? std::max(p, kProgressStage[i]) : 12;
}

void CProfile::UnlockNextDifficulty(int32_t stage) {
  // Only a stage past 12, on a difficulty whose progress is 12, opens the next difficulty, and
  // highestDifficulty never goes past 2.
  if (stage <= 12 || progress[std::min<int>(difficulty, 2)] != 12) return;
  if (highestDifficulty < difficulty + 1 && highestDifficulty < 2) {
    highestDifficulty = static_cast<uint8_t>(difficulty + 1);
    // Past the hardest difficulty (the game finished on it) there is no
    // stage to open.
    if (highestDifficulty < 3) progress[highestDifficulty] = std::max(progress[highestDifficulty], 1);
  }
}

void CProfile::RecordLevelReached(int32_t chapter, int32_t level) {
  // Chapter 99, level 99 marks the game finished. From then on nothing else is recorded, unsaved
  // is left alone, and the progress getters answer 99.
  if ((chapter == 99 && level == 99) || completed != 0) {
    completed = 1;
    return;
  }
  // Positions compare as (chapter, level) pairs: an earlier one leaves the
  // furthest position as it is.
  if (chapter > furthestChapter || (chapter == furthestChapter && level > furthestLevel)) {
    furthestChapter = chapter;
    furthestLevel = level;
  }
  // Set even when the position did not advance.
  unsaved = 1;
}

int32_t CProfile::GetProgress() const {
  return completed ? 99 : progress[std::min<int>(difficulty, 2)];
}

int32_t CProfile::GetFurthestLevel() const {
  return completed ? 99 : furthestLevel;
}

bool CProfile::HasCompletedGame() const {
  return completed != 0 || highestDifficulty >= 2;
}

bool CProfile::ReadSavedHeader(uint8_t header[8]) const {
  CCoreRun* run = CurrentCoreRun();
  CSaveData* save = run != nullptr ? run->SaveData() : nullptr;
  // Record 0 must hold at least the 4-byte magic. Of the other header bytes, 4 is the level, 5 the
  // chapter, and 6 the byte HasSavedCheckpoint tests.
  if (save == nullptr || save->GetRecordLength(0) < 4) return false;
  CMemStream* stream = save->GetDataStream();
  stream->Rewind();
  stream->Read(header, 8);
  uint32_t magic;
  // The magic is compared in the host's byte order.
  std::memcpy(&magic, header, 4);
  return magic == kSavedGameMagic;
}

bool CProfile::HasSavedGame() const {
  uint8_t header[8];
  if (!ReadSavedHeader(header)) return false;
  int32_t level = header[4];
  int32_t chapter = header[5];
  if (chapter == 255) return false;
  // A position outside the game's chapters counts as nothing saved.
  if (chapter < 1 || chapter > kChapters || level > 1) return false;
  CCoreRun* run = CurrentCoreRun();
  // A const query with a side effect: when the running game has no chapter yet (-1 or 255), it is
  // moved to the saved position.
  if (run != nullptr && (run->Chapter() == -1 || run->Chapter() == 255)) {
    run->SetChapter(chapter);
    run->SetLevel(level);
  }
  // The first level counts as saved only when header byte 6 is set.
  if (chapter == 1 && level == 0) return header[6] != 0;
  return true;
}

bool CProfile::HasSavedCheckpoint() const {
  uint8_t header[8];
  return ReadSavedHeader(header) && header[6] != 0;
}

int32_t CProfile::GetSavedChapter() const {
  CCoreRun* run = CurrentCoreRun();
  CSaveData* save = run != nullptr ? run->SaveData() : nullptr;
  if (save == nullptr) return 1;
  // Read straight from the save data without the magic check. When HasSavedGame rejects the
  // header, a chapter byte of 9 gives 1 and a byte of 4 gives 4.
  int32_t chapter = save->dataStream->base[5];
  if (HasSavedGame()) return chapter;
  // Only chapters of the game are handed on.
  return chapter >= 2 && chapter <= kChapters ? chapter : 1;
}

int32_t CProfile::GetSavedLevel() const {
  CCoreRun* run = CurrentCoreRun();
  CSaveData* save = run != nullptr ? run->SaveData() : nullptr;
  if (save == nullptr) return 0;
  // Like GetSavedChapter: without an accepted save, any byte but 1 gives level 0.
  int32_t level = save->dataStream->base[4];
  if (HasSavedGame()) return level;
  return level == 1 ? 1 : 0;  // levels of a chapter are 0 and 1
}

// Chapter 1, level 0 is also what the probes give when nothing is saved, so
// there is then nothing to continue.
bool CProfile::CanContinue() const {
  return !(GetSavedChapter() == 1 && GetSavedLevel() == 0);
}

void CProfile::UpdateUnlockMask(bool riding, int32_t* heroPower) {
  CCoreRun* run = CurrentCoreRun();
  // Riding chapters leave the mask, the weapon and the power as they are.
  if (riding || run == nullptr) return;
  int32_t c = run->Chapter();
  int32_t l = run->Level();
  int32_t power = PowerFor(c, l);
  // A table value of 0 keeps the caller's power, and the unlock bits below use whatever power the
  // caller then holds; without heroPower no power bits are set.
  if (heroPower != nullptr && power != 0) *heroPower = power;
  if (c > 11) currentWeapon = 3;
  // Bits are only added here, never cleared.
  unlockMask |= UnlockBitsFor(c, l, heroPower != nullptr ? *heroPower : 0);
}

void CProfile::OnLevelStart(const LevelStartFlags& flags) {
  CCoreRun* run = CurrentCoreRun();
  int32_t chapter = run != nullptr ? run->Chapter() : -1;
  int32_t level = run != nullptr ? run->Level() : 0;
  // Levels outside the tables keep no records.
  if (!LevelInTables(chapter, level)) return;
  int32_t i = chapter * 2 + level;
  // Per-level tables use i and per-difficulty tables use j, so the replay's collected count and
  // the best counter are kept per difficulty, while the replay's item, mask and health are not.
  int32_t j = SlotOf(std::min<int>(difficulty, 2), chapter, level);

  // A start from a saved checkpoint neither takes nor restores the entry snapshot. Otherwise the
  // first start of a level not yet done records the state it was entered with, and the start of a
  // done level restores that state.
  if (!flags.savedCheckpoint) {
    if (levelDone[j] == 0) {
      entryItem[i] = currentWeapon;
      entryMaskByte[i] = static_cast<uint8_t>(unlockMask);
      entryHealth[i] = healthUnits;
      entryCollected[i] = collected;
      entryCounter[i] = levelCounter;
    } else {
      RestoreLevelEntry();
    }
    // A finished game keeps its completion bit, whatever the snapshot held.
    if (HasCompletedGame()) unlockMask |= kUnlockCompletedBit;
  }
  // A start from chapter select loads the replay snapshot and the best counter, clears the flag,
  // and records nothing.
  if (flags.chapterSelectStart != nullptr && *flags.chapterSelectStart != 0) {
    *flags.chapterSelectStart = 0;
    currentWeapon = replayItem[i];
    SetLowByte(unlockMask, replayMaskByte[i]);
    healthUnits = replayHealth[i];
    collected = static_cast<uint16_t>(replayCollected[j]);
    levelCounter = static_cast<uint16_t>(bestCounter[j]);
    return;
  }
  // A replay or a world restart clears the replay flag and keeps the replay snapshot taken at the
  // last ordinary start.
  if ((flags.replayFlag != nullptr && *flags.replayFlag != 0) || flags.worldRestarting) {
    if (flags.replayFlag != nullptr) *flags.replayFlag = 0;
    return;
  }
  // An ordinary start overwrites the replay snapshot with the state the level begins with.
  replayItem[i] = currentWeapon;
  replayMaskByte[i] = static_cast<uint8_t>(unlockMask);
  replayHealth[i] = healthUnits;
  replayCollected[j] = collected;
}

void CProfile::RestoreLevelEntry() {
  CCoreRun* run = CurrentCoreRun();
  int32_t chapter = run != nullptr ? run->Chapter() : -1;
  int32_t level = run != nullptr ? run->Level() : 0;
  if (!LevelInTables(chapter, level)) return;
  int32_t i = chapter * 2 + level;
  currentWeapon = entryItem[i];
  SetLowByte(unlockMask, entryMaskByte[i]);
  // At least 5 units come back, so a snapshot holding fewer, such as the 0 that Reset leaves,
  // restores 5.
  healthUnits = std::max(entryHealth[i], 5);
  collected = static_cast<uint16_t>(entryCollected[i]);
  levelCounter = static_cast<uint16_t>(entryCounter[i]);
}

// ---- the record ----

namespace {

// Moves the record's fields in record order through a writer or a reader, so
// that saving and loading cannot disagree on the layout.
template <class Io>
void TransferRecord(CProfile* p, Io& io) {
  // The order of these calls is the record layout, and SaveProfileOnly's fixed offsets depend on
  // it. Low8 fields keep one byte, so 300 reads back as 44.
  io.Low8(p->healthUnits);
  io(p->loadedFlag);
  io(p->furthestChapter);
  io(p->furthestLevel);
  io(p->progress);
  io(p->highestDifficulty);
  io.Low8(p->bonusHealth);
  io(p->grabFlag);
  io(p->levelDataFlag);
  io(p->collected);
  io(p->levelCounter);
  io(p->collected2);
  io(p->currentWeapon);
  io(p->unlockMask);
  io(p->seenUnlockMask);
  io(p->interactionFlag);
  io(p->difficulty);
  io(p->controlScheme);
  io(p->language);
  io(p->sound);
  io(p->levelDone);
  io(p->entryItem);
  io(p->entryMaskByte);
  io(p->entryHealth);
  io(p->entryCollected);
  io(p->entryCounter);
  io(p->replayItem);
  io(p->replayMaskByte);
  io(p->replayHealth);
  io.Part(p->replayCollected, kProfileLevels);  // the first difficulty's part only
  io(p->bestCounter);
  io(p->levelExtra);
  io(p->levelBonus);
  io(p->levelBonusSteps);
  io(p->savedWord);
  io(p->levelBits);
  io(p->levelKills);
}

// Reads or writes each field at its size in the record.
struct RecordIo {
  CMemStream* stream;
  bool reading;
  // The direction is fixed when the struct is built, so the same TransferRecord call either fills
  // or drains the stream.
  void Move(void* bytes, size_t n) {
    if (reading) {
      stream->Read(bytes, static_cast<int32_t>(n));
    } else {
      stream->Write(bytes, static_cast<int32_t>(n));
    }
  }
  template <class T>
  void operator()(T& value) {
    // Each field moves as its raw bytes in host order, and an array moves whole.
    Move(&value, sizeof value);
  }
  template <class T, size_t N>
  void Part(T (&table)[N], size_t count) {
    // Only the first count elements move; on reading, the rest of the table keeps its values.
    Move(table, sizeof(T) * count);
  }
  // A word kept as its low byte.
  void Low8(int32_t& value) {
    uint8_t byte = static_cast<uint8_t>(value);
    Move(&byte, 1);
    // Writing leaves the field untouched; reading replaces it with the byte, 0 to 255.
    if (reading) value = byte;
  }
};

}  // namespace

int SaveProfile(CProfile* p, CMemStream* s) {
  // The scheme the running game uses is the one saved, not the one last loaded.
  if (CCoreRun* run = CurrentCoreRun()) p->controlScheme = static_cast<uint8_t>(run->ControlScheme());
  host::DebugPrint("SaveProfile volume %d\n", p->sound);
  RecordIo writer{s, false};
  TransferRecord(p, writer);
  // Always reports success.
  return 1;
}

void SaveProfileOnly(CProfile* p, CMemStream* dataStream) {
  host::DebugPrint("SaveProfileOnly volume %d\n", p->sound);
  if (CCoreRun* run = CurrentCoreRun()) p->controlScheme = static_cast<uint8_t>(run->ControlScheme());
  // The settings' place in the save data: the 8-byte header, then record
  // bytes 41 to 44.
  uint8_t* data = dataStream->base;
  // Written straight into the buffer at fixed offsets, leaving the stream's position alone. These
  // offsets must move if any field before difficulty in TransferRecord changes size.
  data[52] = p->sound;
  data[51] = p->language;
  data[50] = p->controlScheme;
  data[49] = p->difficulty;
}

void LoadProfile(CProfile* p, CMemStream* s, bool full) {
  CCoreRun* run = CurrentCoreRun();
  const bool continuing = run != nullptr && run->Continuing() != 0;
  // Values held before the read, which the rules below put back over the record's.
  const int32_t bonusHealth = p->bonusHealth;  // the level start computes it again
  const uint8_t difficulty = p->difficulty;
  const uint8_t scheme = p->controlScheme;
  RecordIo reader{s, true};
  TransferRecord(p, reader);
  host::DebugPrint("LoadProfile volume %d\n", p->sound);

  p->loadedFlag = 1;
  p->bonusHealth = bonusHealth;
  // A partial load outside a continue keeps the difficulty chosen before. Otherwise the saved
  // difficulty is taken, and one above 2 becomes 0.
  if (!full && !continuing) {
    p->difficulty = difficulty;
  } else if (p->difficulty > 2) {
    p->difficulty = 0;  // out of range: not set
  }
  // A partial load keeps the scheme in use; a full load hands the saved scheme to the running
  // game.
  if (!full) {
    p->controlScheme = scheme;
  } else if (run != nullptr) {
    run->SetControlScheme(p->controlScheme);
  }
  // A language outside the packs counts as not chosen: the player is asked again.
  if (p->language > 4) p->language = kLanguageNotChosen;
  // A saved highest difficulty above 2 is dropped to 0.
  if (p->highestDifficulty > 2) p->highestDifficulty = 0;
}
