/*
 * Checks the profile record that the save carries: SaveProfile and LoadProfile against a
 * byte-by-byte table, full and partial loads, the range checks on language and difficulty, and the
 * profile's progress, health, unlock and level-start logic. The fixture builds a CGame with a
 * CSaveData and makes it the running game, because the profile code reads the chapter, level and
 * control scheme from it and probes the save image for a saved game. Record serialises into the
 * fixture's shared buffer, and later LoadProfile calls read that buffer back, so a test calls
 * Record before it loads.
 */
#include "core/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/game/game.h"
#include "core/save_data.h"
#include "host/headless.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ProfileTest : public ::testing::Test {
 protected:
  // Starts each test from a reset headless host with chapter -1, so the saved-game probes may
  // adopt a chapter, and wires the save into the game before the game becomes the running one.
  void SetUp() override {
    host::headless::Reset();
    game = std::make_unique<CGame>();
    game->SetChapter(-1);
    game->SetControlScheme(1);
    save = GameNew<CSaveData>();
    ASSERT_EQ(save->Init(), 0);
    game->UseSaveData(save);
    SetRunningGame(game.get());
  }
  // Clears the running game before freeing the save the game still points at.
  void TearDown() override {
    SetRunningGame(nullptr);
    GameDelete(save);
  }

  // Expects SaveProfile to return 1 and write exactly kProfileRecordSize bytes; the bytes stay in
  // buffer for a following LoadProfile.
  Bytes Record(CProfile& p) {
    CMemStream stream(buffer, sizeof buffer);
    EXPECT_EQ(SaveProfile(&p, &stream), 1);
    EXPECT_EQ(stream.Tell(), kProfileRecordSize);
    return Bytes(buffer, buffer + kProfileRecordSize);
  }

  // Writes a saved game's section header and a profile record as the world does.
  void WriteSavedGame(uint8_t level, uint8_t chapter, uint8_t checkpoint) {
    save->Clear();
    CMemStream* s = save->GetDataStream();
    // The magic, level, chapter, checkpoint and zero pad take 8 bytes. In save->image the data
    // starts at offset 6, so the magic is at 6, the level at 6 + 4 and the profile at 6 + 8.
    s->WriteU32(kSavedGameMagic);
    s->WriteU8(level);
    s->WriteU8(chapter);
    s->WriteU8(checkpoint);
    s->WriteU8(0);
    CProfile p;
    SaveProfile(&p, s);
    save->EndWrite();
  }

  std::unique_ptr<CGame> game;
  CSaveData* save = nullptr;
  // Large enough for one record, and shared by every Record and LoadProfile in a test.
  uint8_t buffer[2048] = {};
};

// The record's layout, field by field.
TEST_F(ProfileTest, RecordIsByteExact) {
  CProfile p;
  p.healthUnits = 0x1A1;  // one byte is kept
  p.furthestChapter = 0x01020304;
  // Stored as its two's-complement bytes, 0xFFFFFFFE.
  p.furthestLevel = -2;
  p.progress[0] = 0x11;
  p.progress[1] = 0x2233;
  p.progress[2] = 12;
  p.highestDifficulty = 2;
  // As with healthUnits, only the low byte 0xF0 reaches byte 23.
  p.bonusHealth = 0x1F0;
  p.grabFlag = 7;
  p.levelDataFlag = 8;
  p.collected = 0xA1B2;
  p.levelCounter = 0xC3D4;
  p.collected2 = 19;
  p.currentWeapon = 3;
  p.unlockMask = 0x8000FFFF;
  p.seenUnlockMask = 0x12345678;
  p.interactionFlag = 9;
  p.difficulty = 1;
  p.language = 4;
  p.sound = 200;
  for (int k = 0; k < kProfileLevelSlots; ++k) {
    p.levelDone[k] = static_cast<uint8_t>(k + 1);
    p.replayCollected[k] = 1000 + k;
    p.bestCounter[k] = 2000 + k;
    p.levelExtra[k] = 3000 + k;
    p.levelBonus[k] = 4000 + k;
    p.levelBonusSteps[k] = 5000 + k;
    p.levelBits[k] = static_cast<uint8_t>(0x80 | k);
  }
  for (int i = 0; i < kProfileLevels; ++i) {
    p.entryItem[i] = static_cast<uint8_t>(10 + i);
    p.entryMaskByte[i] = static_cast<uint8_t>(30 + i);
    p.entryHealth[i] = 100 + i;
    p.entryCollected[i] = 200 + i;
    p.entryCounter[i] = 300 + i;
    p.replayItem[i] = static_cast<uint8_t>(50 + i);
    p.replayMaskByte[i] = static_cast<uint8_t>(70 + i);
    p.replayHealth[i] = 400 + i;
  }
  p.savedWord = 0xCAFEF00D;
  p.levelKills = 77;
  // Byte 42 takes the control scheme from the game, not from p, and SaveProfile also copies it
  // into p.controlScheme.
  game->SetControlScheme(2);

  Bytes want(kProfileRecordSize, 0);
  std::vector<int> covered(kProfileRecordSize, 0);
  // Lays v into want little-endian, low byte first, and counts every byte it claims so that
  // overlaps and gaps show.
  auto put = [&](int at, int size, uint32_t v) {
    for (int i = 0; i < size; ++i) {
      want[at + i] = static_cast<uint8_t>(v >> (8 * i));
      covered[at + i] += 1;
    }
  };
  struct Field {
    int at, size;
    uint32_t value;
  };
  // Fixed fields by offset, size and value. Byte 1 is 1 even though p sets nothing for it, and a
  // fresh record shows the same.
  for (Field f : {Field{0, 1, 0xA1},
                  {1, 1, 1},
                  {2, 4, 0x01020304},
                  {6, 4, 0xFFFFFFFE},
                  {10, 4, 0x11},
                  {14, 4, 0x2233},
                  {18, 4, 12},
                  {22, 1, 2},
                  {23, 1, 0xF0},
                  {24, 1, 7},
                  {25, 1, 8},
                  {26, 2, 0xA1B2},
                  {28, 2, 0xC3D4},
                  {30, 1, 19},
                  {31, 1, 3},
                  {32, 4, 0x8000FFFF},
                  {36, 4, 0x12345678},
                  {40, 1, 9},
                  {41, 1, 1},
                  {42, 1, 2},
                  {43, 1, 4},
                  {44, 1, 200},
                  {1095, 4, 0xCAFEF00D},
                  {1141, 4, 77}})
    put(f.at, f.size, f.value);
  // The 42 slots hold 14 per difficulty, so the hard-coded 42 and 14 must equal kProfileLevelSlots
  // and kProfileLevels. Each 4-byte table spans 168 bytes; for example, bestCounter runs from 423
  // to 590 and levelExtra starts at 591.
  for (int k = 0; k < 42; ++k) {
    put(45 + k, 1, k + 1);
    put(423 + 4 * k, 4, 2000 + k);
    put(591 + 4 * k, 4, 3000 + k);
    put(759 + 4 * k, 4, 4000 + k);
    put(927 + 4 * k, 4, 5000 + k);
    put(1099 + k, 1, 0x80 | k);
  }
  // Per-level tables. Only the first 14 replayCollected slots are in the record: values 1000 to
  // 1013 at bytes 367 to 422.
  for (int i = 0; i < 14; ++i) {
    put(87 + i, 1, 10 + i);
    put(101 + i, 1, 30 + i);
    put(115 + 4 * i, 4, 100 + i);
    put(171 + 4 * i, 4, 200 + i);
    put(227 + 4 * i, 4, 300 + i);
    put(283 + i, 1, 50 + i);
    put(297 + i, 1, 70 + i);
    put(311 + 4 * i, 4, 400 + i);
    put(367 + 4 * i, 4, 1000 + i);
  }
  // Each byte must be claimed exactly once. The table ends at byte 1144 (levelKills at 1141), so a
  // pass means a 1145-byte record.
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(covered[i], 1) << "byte " << i << " of the table";

  Bytes got = Record(p);
  EXPECT_EQ(got, want);
  EXPECT_EQ(p.controlScheme, 2);
  EXPECT_NE(host::headless::DebugText().find("SaveProfile volume 200\n"), std::string::npos);

  // Round trip: everything comes back but the bonus health (recomputed at the
  // level start) and the per-difficulty tables beyond the first difficulty's
  // part of replayCollected.
  CProfile q;
  // Preset to show that LoadProfile leaves bonusHealth untouched.
  q.bonusHealth = 5;
  CMemStream in(buffer, sizeof buffer);
  LoadProfile(&q, &in, true);
  EXPECT_EQ(in.Tell(), kProfileRecordSize);
  EXPECT_EQ(q.bonusHealth, 5);
  EXPECT_EQ(q.healthUnits, 0xA1);
  EXPECT_EQ(q.replayCollected[13], 1013);
  // Slot 14, the first of difficulty 1's part, is not in the record, so the load does not fill it.
  EXPECT_EQ(q.replayCollected[14], 0);
  EXPECT_NE(host::headless::DebugText().find("LoadProfile volume 200\n"), std::string::npos);
  // With the one unloaded field put back, recording again gives the same bytes, byte 1 and the
  // control scheme included.
  q.bonusHealth = 0xF0;
  EXPECT_EQ(Record(q), want);
}

TEST_F(ProfileTest, FreshRecord) {
  CProfile p;
  game->SetControlScheme(3);
  Bytes r = Record(p);
  // Defaults: 5 health units, furthest chapter -1 (four 0xFF bytes), progress[0] of 1, the game's
  // scheme 3 and language 127.
  EXPECT_EQ(r[0], 5);
  EXPECT_EQ(r[1], 1);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(r[i], 0xFF);
  EXPECT_EQ(r[10], 1);
  EXPECT_EQ(r[42], 3);
  EXPECT_EQ(r[43], 127);
  EXPECT_EQ(r[311], 5);  // replay health 5
}

// A partial load takes language and sound. It keeps p's difficulty unless the game is continuing,
// leaves the game's scheme alone and sets p.controlScheme to 16. A full load takes the saved
// difficulty and scheme and pushes the scheme into the game.
TEST_F(ProfileTest, LoadKeepsDifficultyAndSchemeUnlessFull) {
  CProfile saved;
  saved.difficulty = 2;
  saved.language = 3;
  saved.sound = 200;
  game->SetControlScheme(2);
  Record(saved);

  struct Case {
    bool full, continuing;
    int difficulty, scheme;
  };
  for (Case c : {Case{false, false, 1, 16}, Case{false, true, 2, 16}, Case{true, false, 2, 2}}) {
    // Traces 0, 1 or 2 from the two flags.
    SCOPED_TRACE(c.full * 2 + c.continuing);
    game->SetControlScheme(7);
    game->SetContinuing(c.continuing);
    CProfile p;
    p.difficulty = 1;
    p.sound = 0;
    CMemStream in(buffer, sizeof buffer);
    LoadProfile(&p, &in, c.full);
    EXPECT_EQ(p.difficulty, c.difficulty);
    EXPECT_EQ(p.controlScheme, c.scheme);
    EXPECT_EQ(game->ControlScheme(), c.full ? 2 : 7);
    EXPECT_EQ(p.language, 3);
    EXPECT_EQ(p.sound, 200);
  }
}

// Languages 0 to 4 and 127 load as they are, and so do difficulties 0 to 2. Any other value
// becomes language 127 or difficulty 0.
TEST_F(ProfileTest, LoadRangeChecksSettings) {
  struct Case {
    uint8_t language, difficulty;
    int wantLanguage, wantDifficulty;
  };
  for (Case c : {Case{4, 2, 4, 2}, Case{0, 0, 0, 0}, Case{127, 1, 127, 1}, Case{5, 3, 127, 0},
                 Case{200, 255, 127, 0}}) {
    CProfile saved;
    Record(saved);
    // Byte 43 is the language and byte 41 the difficulty, patched after a fresh record.
    buffer[43] = c.language;
    buffer[41] = c.difficulty;
    CProfile p;
    CMemStream in(buffer, sizeof buffer);
    LoadProfile(&p, &in, true);
    EXPECT_EQ(p.language, c.wantLanguage);
    EXPECT_EQ(p.difficulty, c.wantDifficulty);
  }
}

TEST_F(ProfileTest, ProgressAndDifficulties) {
  CProfile p;
  // Progress on the current difficulty only rises. Chapter 3 level 1 gives 6, and later calls with
  // chapter 3 level 0 and with chapter -1 leave it there.
  p.UpdateProgress(7, 1);
  EXPECT_EQ(p.progress[0], 12);
  CProfile q;
  q.UpdateProgress(3, 1);  // stage 6
  EXPECT_EQ(q.progress[0], 6);
  q.UpdateProgress(3, 0);  // stage 3 does not lower it
  EXPECT_EQ(q.progress[0], 6);
  q.UpdateProgress(-1, 0);  // before the first level
  EXPECT_EQ(q.progress[0], 6);
  q.UpdateProgress(6, 1);
  EXPECT_EQ(q.progress[0], 12);

  // Finishing difficulty 0 unlocks difficulty 1.
  p.UnlockNextDifficulty(12);
  EXPECT_EQ(p.highestDifficulty, 0);
  // An argument of 12 unlocks nothing and 13 does: it raises highestDifficulty to 1 and starts
  // progress[1] at 1.
  p.UnlockNextDifficulty(13);
  EXPECT_EQ(p.highestDifficulty, 1);
  EXPECT_EQ(p.progress[1], 1);
  // On difficulty 2 with highest 2, nothing changes.
  p.difficulty = 2;
  p.highestDifficulty = 2;
  p.progress[2] = 12;
  p.UnlockNextDifficulty(13);
  EXPECT_EQ(p.highestDifficulty, 2);
  EXPECT_EQ(p.progress[2], 12);
  EXPECT_TRUE(p.HasCompletedGame());
}

// RecordLevelReached raises unsaved on every call but moves the furthest chapter and level only
// forward. Chapter 99 marks the game completed and leaves furthestChapter at 3, while
// GetFurthestLevel and GetProgress report 99.
TEST_F(ProfileTest, FurthestLevelReached) {
  CProfile p;
  p.RecordLevelReached(2, 1);
  p.unsaved = 0;
  p.RecordLevelReached(3, 0);
  EXPECT_EQ(p.furthestChapter, 3);
  EXPECT_EQ(p.furthestLevel, 0);
  EXPECT_EQ(p.unsaved, 1);
  p.unsaved = 0;
  p.RecordLevelReached(2, 1);  // earlier: the furthest stays, the flag is still raised
  EXPECT_EQ(p.furthestChapter, 3);
  EXPECT_EQ(p.furthestLevel, 0);
  EXPECT_EQ(p.unsaved, 1);
  p.RecordLevelReached(3, 1);
  EXPECT_EQ(p.GetFurthestLevel(), 1);
  p.RecordLevelReached(99, 99);
  EXPECT_EQ(p.completed, 1);
  EXPECT_EQ(p.furthestChapter, 3);
  EXPECT_EQ(p.GetFurthestLevel(), 99);
  EXPECT_EQ(p.GetProgress(), 99);
}

TEST_F(ProfileTest, HealthByDifficulty) {
  CProfile p;
  p.difficulty = 1;
  // SetMaxHealth turns a total into units by difficulty: 150 on difficulty 1 gives 3 units, and 59
  // on difficulty 0 gives 0.
  p.SetMaxHealth(150);
  EXPECT_EQ(p.healthUnits, 3);
  p.AddChestBonus();
  // Expected as a base of 40 plus the 3 units, at 40 each on difficulty 1 and 20 each on
  // difficulty 2.
  EXPECT_EQ(p.GetMaxHealth(), 40 + 3 * 40);
  p.difficulty = 2;
  EXPECT_EQ(p.GetMaxHealth(), 40 + 3 * 20);
  p.difficulty = 0;
  p.SetMaxHealth(59);
  EXPECT_EQ(p.healthUnits, 0);
}

// The probes read the header written by WriteSavedGame. Chapter 1 level 0 counts as saved only
// with a checkpoint. The first game found sets its chapter and level into a game whose chapter is
// -1.
TEST_F(ProfileTest, SavedGameProbes) {
  CProfile p;
  EXPECT_FALSE(p.HasSavedGame());  // nothing saved
  EXPECT_FALSE(p.HasSavedCheckpoint());
  EXPECT_FALSE(p.CanContinue());  // the probes give chapter 1, level 0

  WriteSavedGame(0, 1, 0);
  EXPECT_FALSE(p.HasSavedGame());
  EXPECT_FALSE(p.CanContinue());
  WriteSavedGame(0, 1, 1);
  EXPECT_TRUE(p.HasSavedGame());
  EXPECT_TRUE(p.HasSavedCheckpoint());
  EXPECT_FALSE(p.CanContinue());

  game->SetChapter(-1);
  WriteSavedGame(1, 4, 0);
  EXPECT_TRUE(p.HasSavedGame());
  EXPECT_EQ(game->Chapter(), 4);  // adopted
  EXPECT_EQ(game->Level(), 1);
  EXPECT_EQ(p.GetSavedChapter(), 4);
  EXPECT_EQ(p.GetSavedLevel(), 1);
  EXPECT_TRUE(p.CanContinue());
  WriteSavedGame(0, 6, 0);
  EXPECT_TRUE(p.HasSavedGame());
  EXPECT_EQ(game->Chapter(), 4);  // already set: kept

  // Positions outside the game's chapters count as nothing saved.
  game->SetChapter(-1);
  for (uint8_t chapter : {0, 8, 200, 255}) {
    WriteSavedGame(0, chapter, 1);
    EXPECT_FALSE(p.HasSavedGame()) << int(chapter);
    EXPECT_EQ(game->Chapter(), -1);
  }
  // GetSavedChapter falls back to 1 for an out-of-range chapter, and GetSavedLevel falls back to 0
  // for a level the chapter lacks. Chapter 200 with level 1 still gives level 1.
  WriteSavedGame(0, 255, 0);
  EXPECT_EQ(p.GetSavedChapter(), 1);
  WriteSavedGame(0, 6, 0);
  save->image[6 + 4] = 9;  // not a level of the chapter
  EXPECT_EQ(p.GetSavedChapter(), 6);
  EXPECT_EQ(p.GetSavedLevel(), 0);
  WriteSavedGame(1, 200, 0);
  EXPECT_EQ(p.GetSavedChapter(), 1);
  EXPECT_EQ(p.GetSavedLevel(), 1);

  // A wrong magic is nothing saved.
  WriteSavedGame(1, 4, 1);
  // Flips a bit in the magic's first byte.
  save->image[6] ^= 1;
  EXPECT_FALSE(p.HasSavedGame());
  EXPECT_FALSE(p.HasSavedCheckpoint());
}

// SaveProfileOnly rewrites only the profile's settings bytes 41 to 44 (difficulty, scheme,
// language, sound). These sit at data offsets 49 to 52, after the 8-byte saved-game header.
TEST_F(ProfileTest, SaveProfileOnlyPatchesTheSettings) {
  WriteSavedGame(1, 2, 0);
  std::vector<uint8_t> before(save->image, save->image + kSaveImageSize);
  CProfile p;
  p.difficulty = 2;
  p.language = 1;
  p.sound = 0;
  game->SetControlScheme(3);
  SaveProfileOnly(&p, save->dataStream);
  for (int i = 0; i < kSaveImageSize; ++i) {
    int at = i - 6;
    if (at >= 49 && at <= 52) continue;
    ASSERT_EQ(save->image[i], before[i]) << i;
  }
  EXPECT_EQ(save->image[6 + 49], 2);
  EXPECT_EQ(save->image[6 + 50], 3);
  EXPECT_EQ(save->image[6 + 51], 1);
  EXPECT_EQ(save->image[6 + 52], 0);
  EXPECT_NE(host::headless::DebugText().find("SaveProfileOnly volume 0\n"), std::string::npos);
}

// UpdateUnlockMask derives a power and unlock bits from the game's chapter and level; for example,
// chapter 3 level 3 gives power 2 and bits 0xE07. From chapter 12 on, it also sets weapon 3.
TEST_F(ProfileTest, UnlockMaskFromChapterAndLevel) {
  struct Case {
    int chapter, level, power;
    uint32_t bits;
  };
  for (Case c :
       {Case{1, 0, 0, 0}, Case{1, 2, 1, 0x2}, Case{2, 0, 1, 0x403}, Case{2, 1, 1, 0x603},
        Case{3, 3, 2, 0xE07}, Case{7, 1, 2, 0x1EC7}, Case{9, 2, 3, 0xFFCF}, Case{12, 0, 5, 0xFFFF}}) {
    SCOPED_TRACE(c.chapter * 10 + c.level);
    CProfile p;
    game->SetChapter(c.chapter);
    game->SetLevel(c.level);
    int32_t power = 0;
    p.UpdateUnlockMask(false, &power);
    EXPECT_EQ(power, c.power);
    EXPECT_EQ(p.unlockMask, c.bits);
    EXPECT_EQ(p.currentWeapon, c.chapter > 11 ? 3 : 0);
  }
  CProfile p;
  // The game's level is still 0 from the last case.
  game->SetChapter(9);
  int32_t power = 4;
  p.UpdateUnlockMask(true, &power);  // riding: nothing
  EXPECT_EQ(p.unlockMask, 0u);
  game->SetChapter(1);
  p.unlockMask = 0x40000;
  p.UpdateUnlockMask(false, &power);  // power left; bits only added
  EXPECT_EQ(power, 4);
  EXPECT_EQ(p.unlockMask, 0x4001Eu);
}

TEST_F(ProfileTest, LevelStartRecordsAndRestores) {
  CProfile p;
  game->SetChapter(2);
  game->SetLevel(1);  // i = 5, j = 5 on difficulty 0
  p.currentWeapon = 2;
  p.unlockMask = 0x1234;
  p.healthUnits = 7;
  p.collected = 300;
  p.levelCounter = 4;
  // Records slot 5's entry values: the weapon, the low byte of the mask and the health, plus
  // replay copies and the collected count.
  p.OnLevelStart({false, nullptr, nullptr, false});
  EXPECT_EQ(p.entryItem[5], 2);
  EXPECT_EQ(p.entryMaskByte[5], 0x34);
  EXPECT_EQ(p.entryHealth[5], 7);
  EXPECT_EQ(p.replayItem[5], 2);
  EXPECT_EQ(p.replayHealth[5], 7);
  EXPECT_EQ(p.replayCollected[5], 300);

  // A level already done on this difficulty restores its entry values.
  p.levelDone[5] = 1;
  p.currentWeapon = 0;
  p.unlockMask = 0x1200;
  p.healthUnits = 1;
  p.entryHealth[5] = 3;  // at least 5 after a restore
  uint8_t replay = 1;
  p.OnLevelStart({false, nullptr, &replay, false});
  EXPECT_EQ(p.currentWeapon, 2);
  // Only the mask's low byte comes back from entryMaskByte; the high byte 0x12 was already set.
  EXPECT_EQ(p.unlockMask, 0x1234u);
  // Entry health 3 is raised to 5, and the replay flag passed in is cleared.
  EXPECT_EQ(p.healthUnits, 5);
  EXPECT_EQ(replay, 0);

  // From the chapter select: the replay values.
  uint8_t fromSelect = 1;
  p.replayHealth[5] = 9;
  p.bestCounter[5] = 44;
  // A start from the chapter select clears its flag, takes health from replayHealth and takes the
  // counter from bestCounter.
  p.OnLevelStart({true, &fromSelect, nullptr, false});
  EXPECT_EQ(fromSelect, 0);
  EXPECT_EQ(p.healthUnits, 9);
  EXPECT_EQ(p.levelCounter, 44);

  // A completed game sets bit 28; levels outside the tables record nothing.
  p.completed = 1;
  p.OnLevelStart({false, nullptr, nullptr, true});
  EXPECT_NE(p.unlockMask & kUnlockCompletedBit, 0u);
  game->SetChapter(7);
  CProfile q;
  // q keeps its fresh values through the start and the restore, so healthUnits stays at the
  // default 5.
  q.OnLevelStart({false, nullptr, nullptr, false});
  q.RestoreLevelEntry();
  EXPECT_EQ(q.healthUnits, 5);
}

TEST_F(ProfileTest, Reset) {
  CProfile p;
  p.difficulty = 1;
  p.highestDifficulty = 2;
  p.progress[1] = 8;
  p.bestCounter[14] = 5;
  p.bestCounter[0] = 6;
  p.levelBits[3] = 1;
  p.furthestChapter = 3;
  game->SetChestRemainder(2);
  // Reset(false) clears the current difficulty's run and zeroes the game's chest remainder. It
  // keeps other difficulties' slots and highestDifficulty.
  p.Reset(false);
  EXPECT_EQ(p.unlockMask, kUnlockCompletedBit);
  EXPECT_EQ(p.progress[1], 1);
  // Slot 14 opens difficulty 1's part of bestCounter, so it is cleared while slot 0 stays.
  // levelBits[3] is cleared even though it lies in difficulty 0's part.
  EXPECT_EQ(p.bestCounter[14], 0);
  EXPECT_EQ(p.bestCounter[0], 6);  // other difficulties kept
  EXPECT_EQ(p.levelBits[3], 0);
  EXPECT_EQ(p.furthestChapter, -1);
  EXPECT_EQ(p.highestDifficulty, 2);
  EXPECT_EQ(game->ChestRemainder(), 0);
  // The full reset also clears every difficulty's slots, the unlocks and the difficulty settings.
  p.Reset(true);
  EXPECT_EQ(p.unlockMask, 0u);
  EXPECT_EQ(p.bestCounter[0], 0);
  EXPECT_EQ(p.highestDifficulty, 0);
  EXPECT_EQ(p.difficulty, 0);
  EXPECT_EQ(p.progress[0], 1);
  EXPECT_EQ(p.progress[1], 0);
}

}  // namespace
