/*
 * Tests CStringTable loading language packs from a temporary data folder and answering text ids of
 * the form bank * 1024 + index. Each fixture test writes five packs whose strings read "<tag>
 * bank/index", builds a table that a running CGame uses, and clears g_tapAsKeyRequest. Tests mark
 * banks in `wanted` before calling LoadLanguagePack, then read through GetText, which goes via the
 * running game's table. They cover reloading, language switching, refused or damaged packs and
 * failed allocations. TearDown frees the shared stream buffers, unsets the running game and
 * deletes the table.
 */
#include "core/string_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "core/text_ids.h"
#include "tests/support/data_folder.h"
#include "tools/language_pack_writer.h"
#include "tools/lzma_entry_writer.h"

namespace {

// Indexed by table->language: language 2 reads FR.bar, and 9 is past the array, so it has no file.
const char* const kPacks[] = {"UK.bar", "DE.bar", "FR.bar", "IT.bar", "SP.bar"};

// Each string names its pack, bank and place, so a lookup shows where its text came from; for
// example, Banks("UK.bar")[5][3] is "UK.bar 5/3".
tools::LanguageBanks Banks(const std::string& tag) {
  tools::LanguageBanks banks;
  for (int b = 0; b < 16; ++b)
    for (int i = 0; i < 6; ++i) banks[b].push_back(tag + " " + std::to_string(b) + "/" + std::to_string(i));
  banks[3] = {};             // a bank without strings
  banks[4] = {"", "x", ""};  // empty strings
  return banks;
}

class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int lang = 0; lang < 5; ++lang)
      folder.Write(kPacks[lang], tools::BuildLanguagePack(Banks(kPacks[lang])));
    table = GameNew<CStringTable>();
    game = std::make_unique<CGame>();
    // GetText goes through the running game's table; without a table or running game it answers
    // "STRING ERROR".
    game->UseStringTable(table);
    SetRunningGame(game.get());
    // Cleared because asking for texts::kTextTapToContinue while it is not loaded sets this to 1.
    g_tapAsKeyRequest = 0;
  }
  void TearDown() override {
    CDataStream::FreeSharedBuffers();  // the game's, made by the first stream opened
    SetRunningGame(nullptr);
    GameDelete(table);
  }
  // Only sets flags, so banks wanted earlier stay wanted until a test clears them itself, as
  // ReloadFlagAndUnwantedBanks does.
  void Want(std::initializer_list<int> banks) {
    for (int b : banks) table->wanted[b] = 1;
  }

  TestDataFolder folder;
  CStringTable* table = nullptr;
  std::unique_ptr<CGame> game;
};

TEST_F(StringTableTest, LooksUpLoadedBanks) {
  Want({0, 1, 4, 5, 13, 14});
  // An argument of 1 reloads banks that are already loaded (see ReloadFlagAndUnwantedBanks); 0 is
  // returned on success.
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  EXPECT_STREQ(GetText(5 * 1024 + 3), "UK.bar 5/3");
  EXPECT_STREQ(GetText(0), "UK.bar 0/0");
  EXPECT_STREQ(GetText(14 * 1024 + 5), "UK.bar 14/5");
  // Bank 6 was not wanted; 16 * 1024 is bank 16, past the sixteen banks; -1 has its own answer,
  // and GetString gives null for it.
  EXPECT_STREQ(GetText(6 * 1024 + 3), "!!NOT LOADED!!");
  EXPECT_STREQ(GetText(16 * 1024), "ERR!!");
  EXPECT_STREQ(GetText(-1), "STRING ERROR");
  EXPECT_STREQ(GetText(-5), "ERR!!");
  EXPECT_EQ(table->GetString(-1), nullptr);
  EXPECT_STREQ(GetText(4 * 1024 + 0), "");
  EXPECT_STREQ(GetText(4 * 1024 + 1), "x");
  EXPECT_STREQ(GetText(4 * 1024 + 2), "");
  // Past the bank's count: its first string.
  EXPECT_STREQ(GetText(5 * 1024 + 6), "UK.bar 5/0");
  EXPECT_STREQ(GetText(5 * 1024 + 1023), "UK.bar 5/0");
  // A bank's count is read even when it is not wanted, while its text stays null.
  EXPECT_EQ(table->banks[5].count, 6u);
  EXPECT_EQ(table->banks[7].count, 6u);  // counted, not loaded
  EXPECT_EQ(table->banks[7].text, nullptr);
  EXPECT_EQ(g_tapAsKeyRequest, 0u);
}

TEST_F(StringTableTest, NoTableAndTheTapRequest) {
  game->UseStringTable(nullptr);
  EXPECT_STREQ(GetText(5), "STRING ERROR");
  EXPECT_STREQ(GetText(texts::kTextTapToContinue), "STRING ERROR");
  EXPECT_EQ(g_tapAsKeyRequest, 0u);
  SetRunningGame(nullptr);
  EXPECT_STREQ(GetText(5), "STRING ERROR");
  SetRunningGame(game.get());
  game->UseStringTable(table);
  // With the table in place, the tap text is not loaded; it still sets the request, and the next
  // id does not.
  EXPECT_STREQ(GetText(texts::kTextTapToContinue), "!!NOT LOADED!!");  // missing, yet requested
  EXPECT_EQ(g_tapAsKeyRequest, 1u);
  g_tapAsKeyRequest = 0;
  GetText(texts::kTextTapToContinue + 1);
  EXPECT_EQ(g_tapAsKeyRequest, 0u);
}

TEST_F(StringTableTest, ReloadFlagAndUnwantedBanks) {
  Want({0, 1});
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  const char* first = GetText(1 * 1024 + 2);
  EXPECT_STREQ(first, "UK.bar 1/2");

  // The pack changes on disk: without reload the loaded bank stays as it was.
  folder.Write("UK.bar", tools::BuildLanguagePack(Banks("new")));
  table->wanted[0] = 0;
  // Argument 0: bank 1 keeps its old pointer and text, while bank 0, no longer wanted, is freed.
  ASSERT_EQ(table->LoadLanguagePack(0), 0);
  EXPECT_EQ(GetText(1 * 1024 + 2), first);
  EXPECT_STREQ(GetText(1 * 1024 + 2), "UK.bar 1/2");
  EXPECT_STREQ(GetText(0), "!!NOT LOADED!!");  // no longer wanted: freed

  // Argument 1 rereads bank 1 from the changed file.
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  EXPECT_STREQ(GetText(1 * 1024 + 2), "new 1/2");
}

TEST_F(StringTableTest, SwitchingLanguage) {
  Want({0, 2});
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  for (int lang = 1; lang < 5; ++lang) {
    table->language = lang;
    ASSERT_EQ(table->LoadLanguagePack(1), 0);
    EXPECT_EQ(std::string(GetText(2 * 1024 + 4)), std::string(kPacks[lang]) + " 2/4");
    EXPECT_EQ(std::string(GetText(0)), std::string(kPacks[lang]) + " 0/0");
  }
}

TEST_F(StringTableTest, RefusedPacksLeaveTheBanks) {
  Want({0});
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  for (uint32_t first : {32u, 34u}) {
    tools::Bytes content = tools::BuildLanguagePackContent(Banks("bad"));
    // With a first content byte of 32 or 34, the pack is refused with -3; bank 0 stays loaded and
    // bank 1 gets no text.
    content[0] = static_cast<uint8_t>(first);
    folder.Write("UK.bar", tools::EncodeLzmaEntry(content));
    Want({1});
    EXPECT_EQ(table->LoadLanguagePack(1), -3);
    EXPECT_STREQ(GetText(0), "UK.bar 0/0");
    EXPECT_STREQ(GetText(1024), "!!NOT LOADED!!");
  }
  table->language = 2;
  std::filesystem::remove(folder.Path("FR.bar"));
  // A missing file and a language with no pack both give -2 and keep the loaded banks.
  EXPECT_EQ(table->LoadLanguagePack(1), -2);
  table->language = 9;
  EXPECT_EQ(table->LoadLanguagePack(1), -2);
  EXPECT_STREQ(GetText(0), "UK.bar 0/0");
  // A good pack decoded last must not be read again for a broken file.
  table->language = 0;
  Want({0, 1});
  folder.Write("UK.bar", tools::BuildLanguagePack(Banks("UK")));
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  folder.Write("UK.bar", {1, 2, 3});  // not even an entry
  // A file that does not decode gives -3, and the banks keep the text of the last good pack.
  EXPECT_EQ(table->LoadLanguagePack(1), -3);
  EXPECT_STREQ(GetText(0), "UK 0/0");
  EXPECT_STREQ(GetText(1024), "UK 1/0");
}

TEST_F(StringTableTest, DamagedBanksLoadNoText) {
  tools::LanguageBanks banks = Banks("UK");
  tools::Bytes content = tools::BuildLanguagePackContent(banks);
  // Bank 2's text end points far beyond the pack.
  auto put32 = [&](size_t at, uint32_t v) {
    // Stores v little-endian; the offset used below is 2 + 4 * 6 = 26.
    for (int i = 0; i < 4; ++i) content[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(2 + 4 * (2 * 2 + 2), 0x7FFFFFF0);
  folder.Write("UK.bar", tools::EncodeLzmaEntry(content));
  Want({0, 2, 3, 6});
  // The load still succeeds: bank 0 has its text, while bank 2 and the empty bank 3 have none.
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  EXPECT_STREQ(GetText(0), "UK 0/0");
  EXPECT_STREQ(GetText(2 * 1024), "!!NOT LOADED!!");
  EXPECT_STREQ(GetText(3 * 1024), "!!NOT LOADED!!");  // no strings at all
}

TEST(StringTable, LoadsWithoutMemory) {
  TestDataFolder folder;
  folder.Write("UK.bar", tools::BuildLanguagePack(Banks("UK")));
  // No fixture or running game here, so lookups call table->GetString directly.
  CStringTable* table = GameNew<CStringTable>();
  table->wanted[0] = 1;
  for (int fail : {0, 5}) {  // the bank array, an offsets buffer
    GameAllocFailAfter(fail);
    EXPECT_EQ(table->LoadLanguagePack(1), -1);
    GameAllocFailAfter(-1);
    // A failed load leaves no bank array behind.
    EXPECT_EQ(table->banks, nullptr);
  }
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  // The stream, its reader and the reader's buffer come first, then the table.
  GameAllocFailAfter(3);
  table->wanted[1] = 1;
  // The reload fails with -4 and keeps the banks it had, so bank 1 stays unloaded.
  EXPECT_EQ(table->LoadLanguagePack(1), -4);
  GameAllocFailAfter(-1);
  EXPECT_STREQ(table->GetString(0), "UK 0/0");
  EXPECT_STREQ(table->GetString(1024), "!!NOT LOADED!!");
  // A bank whose text cannot be allocated stays without it (the fifth
  // allocation, after the table).
  GameAllocFailAfter(4);
  EXPECT_EQ(table->LoadLanguagePack(1), 0);
  GameAllocFailAfter(-1);
  // Bank 0's old text is not kept when its new text cannot be allocated, while the load still
  // returns 0.
  EXPECT_STREQ(table->GetString(0), "!!NOT LOADED!!");
  EXPECT_STREQ(table->GetString(1024), "UK 1/0");
  GameDelete(table);
}

}  // namespace
