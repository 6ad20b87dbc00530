// One fixture per data file of the framework written here byte by byte from
// the file's layout table, not through the writers in tools/ (which the other
// tests use and which could share a misreading with the loaders): a ".bar"
// archive with a plain and an LZMA entry, a language pack and a "data.sav"
// with data ("levels.bar" and "sounds.bar" have theirs beside their loaders'
// other tests). Only the compressed bytes behind each 13-byte LZMA header
// come from liblzma; the headers, tables and records are written out field by
// field, and the expected values are worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "tests/support/data_folder.h"
#include "tests/support/le_bytes.h"
#include "tests/support/raw_lzma.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Read(CDataStream* stream, int32_t n) {
  Bytes out(static_cast<size_t>(n));
  EXPECT_EQ(stream->Read(out.data(), n), 0);
  return out;
}

Bytes Chars(const char* s) {
  return Le().chars(s).b;
}

// --- ".bar" archive ---

TEST(ArchiveBytes, PlainAndLzmaEntriesBehindATableAtOffsetThree) {
  Le d;  // what the LZMA entry decodes to: 40 bytes
  d.u16(0x1234).u8(0xFF).u16(0x8000).u32(0xCAFEF00D).text("inside");
  for (int i = 0; i < 24; ++i) d.u8(0x5A);
  ASSERT_EQ(d.b.size(), 40u);
  // lc 1, lp 1, pb 1: properties 1 + 9 x 1 + 45 x 1 = 55; dictionary 4096.
  const Bytes packed = RawLzma(d.b, 1, 1, 1, 4096);
  const uint32_t c = static_cast<uint32_t>(packed.size());
  Le entry;
  entry.u8(55).u32(4096).u32(40).u32(0).bytes(packed);
  ASSERT_EQ(entry.b.size(), 13 + c);

  Le f;
  f.chars("pre");  // the archive begins at file position 3
  f.u16(4);        // four offsets: three entries
  f.u32(0).u32(5).u32(5 + 13 + c).u32(5 + 13 + c + 3);
  f.chars("plain").bytes(entry.b).chars("end");
  TestDataFolder folder;
  folder.Write("hand.bar", f.b);

  CDataStream* s = CDataStream::Open("hand.bar", 3);
  ASSERT_NE(s, nullptr);
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, s, 3), 0);
  // The offsets count from the table's end: 3 + 2 + 4 x 4 = 21.
  EXPECT_EQ(index.count, 3);
  EXPECT_EQ(index.positions[0], 21u);
  EXPECT_EQ(index.positions[1], 26u);
  EXPECT_EQ(index.positions[2], 26 + 13 + c);
  EXPECT_EQ(index.positions[3], 29 + 13 + c);
  EXPECT_EQ(s->Tell(), 21);

  EXPECT_EQ(Read(s, 5), Chars("plain"));
  EXPECT_EQ(s->Tell(), 26);

  ASSERT_EQ(s->DecodeEntry(static_cast<int32_t>(13 + c), 1, nullptr, true), 0);
  EXPECT_EQ(s->decodedSize, 40u);
  EXPECT_EQ(s->lc, 1);
  EXPECT_EQ(s->lp, 1);
  EXPECT_EQ(s->pb, 1);
  EXPECT_EQ(s->dictionarySize, 4096u);
  EXPECT_EQ(s->ReadU16(), 0x1234);
  EXPECT_EQ(s->ReadU8(), -1);       // 0xFF, sign-extended
  EXPECT_EQ(s->ReadU16(), -32768);  // 0x8000, sign-extended
  EXPECT_EQ(s->ReadU32(), 0xCAFEF00Du);
  EXPECT_EQ(Read(s, 7), Le().text("inside").b);
  EXPECT_EQ(s->Tell(), 16);  // the decoded position
  s->Skip(23);
  EXPECT_EQ(s->ReadU8(), 0x5A);
  s->EndEntry();
  // The reader stands at the entry's end: the next entry follows without a seek.
  EXPECT_EQ(s->Tell(), static_cast<int32_t>(39 + c));
  EXPECT_EQ(Read(s, 3), Chars("end"));
  uint8_t past = 0;
  EXPECT_EQ(s->Read(&past, 1), -1);
  CDataStream::Close(&s);
}

// --- language pack ---

class PackBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    table = GameNew<CStringTable>();
    game = std::make_unique<CGame>();
    game->UseStringTable(table);
    SetRunningGame(game.get());
  }
  void TearDown() override {
    CDataStream::FreeSharedBuffers();  // the game's, made by the first stream opened
    SetRunningGame(nullptr);
    GameDelete(table);
  }

  TestDataFolder folder;
  CStringTable* table = nullptr;
  std::unique_ptr<CGame> game;
};

// "Grüße": 7 bytes of UTF-8.
const char* const kGreeting =
    "Gr\xC3\xBC\xC3\x9F"
    "e";

// 16 banks: 0 (two strings), 1 (three strings, not wanted), 2 (count 0 but 3
// bytes of text), 5 (four strings, UTF-8 and empty ones), 15 (two strings);
// the others empty. Decoded layout: u16 33 at 0, 33 positions at 2, bank
// records from 134; o[2b+1] and o[2b+2] are the start and end of bank b's
// text. o[0] is not read, so it holds nonsense here. A bank of k strings
// stores k offsets: where strings 1 to k-1 begin in its text, then the
// text's end (lookups at index k and beyond are outside the bank).
Bytes PackContent() {
  Le p;
  p.u16(33).u32(0xFFFFFFFF);
  p.u32(140).u32(148);  // bank 0: record at 134, text after count and two offsets
  p.u32(156).u32(162);  // bank 1: record at 148, three offsets
  p.u32(164).u32(167);  // bank 2: record at 162, no offsets
  p.u32(169).u32(169);  // bank 3: record at 167
  p.u32(171).u32(171);  // bank 4: record at 169
  p.u32(181).u32(197);  // bank 5: record at 171, four offsets
  for (uint32_t k = 6; k <= 14; ++k) {
    const uint32_t start = 199 + 2 * (k - 6);  // records of two bytes from 197
    p.u32(start).u32(start);
  }
  p.u32(221).u32(228);  // bank 15: record at 215, two offsets
  EXPECT_EQ(p.b.size(), 134u);

  p.u16(2).u16s({4, 8}).text("One").text("Two");
  p.u16(3).u16s({2, 4, 6}).text("a").text("b").text("c");
  p.u16(0).text("zz");
  p.u16(0);
  p.u16(0);
  // "Grüße" is 7 bytes of UTF-8 and its zero: the next strings at 8, 9, 11,
  // and the text's end at 16.
  p.u16(4).u16s({8, 9, 11, 16}).text(kGreeting).text("").text("x").text("Ende");
  for (int k = 6; k <= 14; ++k) p.u16(0);
  p.u16(2).u16s({3, 7}).text("ok").text("fin");
  EXPECT_EQ(p.b.size(), 228u);
  return p.b;
}

TEST_F(PackBytes, WantedBanksOfAHandWrittenPack) {
  const Bytes content = PackContent();
  // The whole file is one LZMA stream: lc 0, lp 0, pb 0 (properties 0),
  // dictionary 4096, 228 decoded bytes.
  Le file;
  file.u8(0).u32(4096).u32(228).u32(0).bytes(RawLzma(content, 0, 0, 0, 4096));
  folder.Write("UK.bar", file.b);

  for (int b : {0, 2, 5, 15}) table->wanted[b] = 1;
  ASSERT_EQ(table->LoadLanguagePack(1), 0);
  EXPECT_STREQ(GetText(0), "One");
  EXPECT_STREQ(GetText(1), "Two");
  EXPECT_EQ(table->banks[0].count, 2u);
  EXPECT_EQ(table->banks[0].textLength, 8u);
  // Bank 1 is counted but not held.
  EXPECT_EQ(table->banks[1].count, 3u);
  EXPECT_STREQ(GetText(1 * 1024 + 1), "!!NOT LOADED!!");
  // Bank 2 has no strings: its text is passed over and not held.
  EXPECT_EQ(table->banks[2].count, 0u);
  EXPECT_EQ(table->banks[2].text, nullptr);
  EXPECT_STREQ(GetText(2 * 1024), "!!NOT LOADED!!");
  EXPECT_EQ(table->banks[5].count, 4u);
  EXPECT_EQ(table->banks[5].textLength, 16u);
  EXPECT_EQ(table->banks[5].offsets[0], 8);
  EXPECT_EQ(table->banks[5].offsets[1], 9);
  EXPECT_EQ(table->banks[5].offsets[2], 11);
  EXPECT_EQ(table->banks[5].offsets[3], 16);
  EXPECT_STREQ(GetText(5 * 1024 + 0), kGreeting);
  EXPECT_STREQ(GetText(5 * 1024 + 1), "");
  EXPECT_STREQ(GetText(5 * 1024 + 2), "x");
  EXPECT_STREQ(GetText(5 * 1024 + 3), "Ende");
  // The last bank lies where the walk over every record before it ends.
  EXPECT_EQ(table->banks[15].count, 2u);
  EXPECT_STREQ(GetText(15 * 1024 + 0), "ok");
  EXPECT_STREQ(GetText(15 * 1024 + 1), "fin");
  EXPECT_STREQ(GetText(14 * 1024), "!!NOT LOADED!!");
}

// --- "data.sav" ---

// CRC-32 bit by bit (reflected polynomial 0xEDB88320, start 0xFFFFFFFF,
// final complement).
uint32_t BitwiseCrc32(const Bytes& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

TEST(SaveBytes, BitwiseCrcMatchesTheKnownVector) {
  EXPECT_EQ(BitwiseCrc32(Chars("123456789")), 0xCBF43926u);
  EXPECT_EQ(BitwiseCrc32({}), 0u);
}

TEST(SaveBytes, HandWrittenFileWithData) {
  // Save data: the section header (u32 0x11223345, level 2, chapter 3,
  // checkpoint 1, 0) and three more bytes: L = 11, T = L + 6 = 17.
  Le payload;
  payload.u8(43).u8(0).u16(17).u16(11);
  payload.u32(0x11223345).u8(2).u8(3).u8(1).u8(0).u8(0xAA).u8(0xBB).u8(0xCC);
  ASSERT_EQ(payload.b.size(), 17u);
  const uint32_t crc = BitwiseCrc32(payload.b);
  Le file;
  file.u8(0x4E).u8(0x3D).u8(0x5A).u8(0x20).u32(crc).bytes(payload.b);
  ASSERT_EQ(file.b.size(), 25u);
  TestDataFolder folder;
  folder.Write("data.sav", file.b);

  CSaveData* save = GameNew<CSaveData>();
  ASSERT_EQ(save->Init(), 0);
  ASSERT_EQ(save->ReadFile(), 0);
  EXPECT_EQ(Bytes(save->image, save->image + 17), payload.b);
  EXPECT_EQ(save->GetRecordLength(0), 11);
  CMemStream* stream = save->GetDataStream();
  EXPECT_EQ(stream->Tell(), 11);
  stream->Rewind();
  EXPECT_EQ(stream->ReadU32(), 0x11223345u);
  EXPECT_EQ(stream->ReadU8(), 2);
  EXPECT_EQ(stream->ReadU8(), 3);
  EXPECT_EQ(stream->ReadU8(), 1);
  EXPECT_EQ(stream->ReadU8(), 0);
  EXPECT_EQ(stream->ReadU8(), 0xAA);
  EXPECT_EQ(stream->ReadU16(), 0xCCBB);

  // Misreadings a writer could share with the reader: the CRC over the magic
  // and payload, the CRC big-endian, T counting the magic and CRC too.
  Le withMagic;
  withMagic.u8(0x4E).u8(0x3D).u8(0x5A).u8(0x20).bytes(payload.b);
  Le wrongCrc;
  wrongCrc.u8(0x4E).u8(0x3D).u8(0x5A).u8(0x20).u32(BitwiseCrc32(withMagic.b)).bytes(payload.b);
  Le bigEndian;
  bigEndian.u8(0x4E).u8(0x3D).u8(0x5A).u8(0x20);
  for (int i = 3; i >= 0; --i) bigEndian.u8(int(crc >> (8 * i)));
  bigEndian.bytes(payload.b);
  Le longT = file;
  longT.b[10] = 25;
  for (const Le* bad : {&wrongCrc, &bigEndian, &longT}) {
    folder.Write("data.sav", bad->b);
    EXPECT_EQ(save->ReadFile(), -102);
  }
  GameDelete(save);
}

}  // namespace
