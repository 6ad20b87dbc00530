// The data writers against the formats, read back without the game's readers.
#include <gtest/gtest.h>
#include <lzma.h>

#include "tests/support/le_bytes.h"
#include "tools/bar_writer.h"
#include "tools/language_pack_writer.h"
#include "tools/lzma_entry_writer.h"
#include "tools/save_file_writer.h"

namespace {

using tools::Bytes;

// The three entries give a count of 4 (one more than the entries), so the table takes 2 + 4 × 4 =
// 18 bytes. Its offsets run 0, 3, 3, 4: the empty entry repeats 3. The data starts at byte 18 with
// 1 and ends at byte 21 with 4.
TEST(BarWriter, TableCountsOffsetsFromItsEnd) {
  Bytes archive = tools::BuildBarArchive({{1, 2, 3}, {}, {4}});
  ASSERT_EQ(archive.size(), 2u + 4 * 4 + 4);
  EXPECT_EQ(archive[0] | archive[1] << 8, 4);
  EXPECT_EQ(U32At(archive, 2), 0u);
  EXPECT_EQ(U32At(archive, 6), 3u);
  EXPECT_EQ(U32At(archive, 10), 3u);
  EXPECT_EQ(U32At(archive, 14), 4u);
  EXPECT_EQ(archive[18], 1);
  EXPECT_EQ(archive[21], 4);
}

// Classic header, real size, no end marker: the alone decoder ends exactly at
// the entry's last byte.
TEST(LzmaEntryWriter, ClassicEntryWithoutEndMarker) {
  // The sizes cover an empty input, a single byte, and exactly one chunk's worth (131072, the
  // chunk size seen below).
  for (size_t n : {size_t{0}, size_t{1}, size_t{5000}, size_t{131072}}) {
    SCOPED_TRACE(n);
    Bytes plain(n);
    for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * i >> 3);
    Bytes entry = tools::EncodeLzmaEntry(plain);
    // The classic header is 13 bytes: a properties byte, a 4-byte dictionary size and an 8-byte
    // size, whose high half at byte 9 must be zero.
    ASSERT_GE(entry.size(), 13u);
    EXPECT_EQ(entry[0], 93);  // lc 3, lp 0, pb 2
    EXPECT_EQ(U32At(entry, 1), 32768u);
    EXPECT_EQ(U32At(entry, 5), n);
    EXPECT_EQ(U32At(entry, 9), 0u);

    lzma_stream s = LZMA_STREAM_INIT;
    ASSERT_EQ(lzma_alone_decoder(&s, UINT64_MAX), LZMA_OK);
    // The 16 spare bytes leave room for any output past n, which the total_out check would then
    // catch.
    Bytes out(n + 16);
    s.next_in = entry.data();
    s.avail_in = entry.size();
    s.next_out = out.data();
    s.avail_out = out.size();
    EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    // No input is left over, so the entry holds nothing after the compressed data.
    EXPECT_EQ(s.avail_in, 0u);
    EXPECT_EQ(s.total_out, n);
    lzma_end(&s);
    out.resize(n);
    EXPECT_EQ(out, plain);
  }
  // 2 × 131072 + 7 bytes split into two full chunks and a 7-byte rest, and each header records its
  // own chunk's size.
  std::vector<Bytes> run = tools::EncodeLzmaChunks(Bytes(131072 * 2 + 7, 1));
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(U32At(run[0], 5), 131072u);
  EXPECT_EQ(U32At(run[1], 5), 131072u);
  EXPECT_EQ(U32At(run[2], 5), 7u);
}

TEST(LanguagePackWriter, ContentLayout) {
  tools::LanguageBanks banks;
  banks[0] = {"ab", "c"};
  banks[2] = {"xyz"};
  Bytes c = tools::BuildLanguagePackContent(banks);
  // With 33 offsets, the table ends at 2 + 4 × 33 = 134, where bank 0's record begins.
  EXPECT_EQ(c[0] | c[1] << 8, 33);
  // Bank 0 record at 134: count 2, offsets {3, 5}, text "ab\0c\0".
  EXPECT_EQ(U32At(c, 2), 134u);
  size_t at = 134;
  EXPECT_EQ(c[at] | c[at + 1] << 8, 2);
  EXPECT_EQ(c[at + 2], 3);
  EXPECT_EQ(c[at + 4], 5);
  EXPECT_EQ(U32At(c, 2 + 4 * 1), at + 6);      // o[1]: text start
  EXPECT_EQ(U32At(c, 2 + 4 * 2), at + 6 + 5);  // o[2]: text end
  EXPECT_EQ(Bytes(c.begin() + at + 6, c.begin() + at + 11), (Bytes{'a', 'b', 0, 'c', 0}));
  // Bank 2's text length o[6] - o[5] is 4.
  EXPECT_EQ(U32At(c, 2 + 4 * 6) - U32At(c, 2 + 4 * 5), 4u);
  // The last offset equals the content's size.
  EXPECT_EQ(U32At(c, 2 + 4 * 32), c.size());
}

TEST(SaveFileWriter, MagicCrcPayload) {
  Bytes file = tools::BuildSaveFile(tools::BuildSavePayload({}));
  // An empty payload gives 14 bytes: 4 of magic, a 4-byte CRC over bytes 8 on, then the 6 payload
  // bytes.
  ASSERT_EQ(file.size(), 14u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x4E, 0x3D, 0x5A, 0x20}));
  EXPECT_EQ(U32At(file, 4), lzma_crc32(file.data() + 8, 6, 0));
  EXPECT_EQ(Bytes(file.begin() + 8, file.end()), (Bytes{43, 0, 6, 0, 0, 0}));
  // 0xCBF43926 is the standard CRC-32 check value for "123456789".
  EXPECT_EQ(tools::SaveCrc32({'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
}

}  // namespace
