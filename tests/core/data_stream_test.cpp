/*
 * Tests the reading side of ".bar" archives: CFileReader's buffered reads, skips and seeks over a
 * file, the offset-table readers BarReadIndex and BarReadIndexFile, and CDataStream, which returns
 * little-endian values either straight from the file or from an LZMA-decoded entry. Each test
 * writes its fixture into a TestDataFolder with the tools writers and opens it at a base offset.
 * An entry is read by calling DecodeEntry, then Read, Seek and Skip in decoded positions, then
 * EndEntry, which leaves the file reader at the next entry. The decode buffers come from
 * CDataStream::Shared(), live in the running game, outlast single streams and go away only through
 * FreeSharedBuffers.
 */
#include "core/data_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/alloc.h"
#include "core/game/game.h"
#include "tests/support/data_folder.h"
#include "tools/bar_writer.h"
#include "tools/lzma_entry_writer.h"

namespace {

using tools::Bytes;

// Bytes that differ from one position to the next, so misplaced reads show.
Bytes Pattern(size_t n, uint32_t seed) {
  Bytes out(n);
  uint32_t s = seed;
  for (size_t i = 0; i < n; ++i) {
    // A linear congruential step. Only the top byte is kept because the low bits of such a
    // generator repeat after short periods. For seed 1, s becomes 1015568748 and 1015568748 >> 24
    // gives out[0] = 60.
    s = s * 1664525u + 1013904223u;
    out[i] = static_cast<uint8_t>(s >> 24);
  }
  return out;
}

Bytes ReadBytes(CDataStream* stream, int32_t n) {
  Bytes out(static_cast<size_t>(n));
  // CDataStream::Read returns 0 on a full read and -1 past the end. CFileReader::Read instead
  // returns a byte count.
  EXPECT_EQ(stream->Read(out.data(), n), 0);
  return out;
}

Bytes Slice(const Bytes& b, size_t at, size_t n) {
  return Bytes(b.begin() + at, b.begin() + at + n);
}

// Closes the stream when the test leaves early, as an ASSERT does. Close takes the pointer's
// address.
struct StreamCloser {
  CDataStream* stream;
  ~StreamCloser() { CDataStream::Close(&stream); }
};

TEST(BarReadIndex, CountsAndBase) {
  TestDataFolder folder;
  struct Case {
    uint16_t n;
    int result;
  };
  // n is the number of offsets and the index holds n - 1 entries. A count of 0, 1024 or 0x8000
  // gives -2, while 1 to 1023 are accepted.
  for (Case c : {Case{0, -2}, Case{1024, -2}, Case{0x8000, -2}, Case{1, 0}, Case{3, 0}, Case{1023, 0}}) {
    SCOPED_TRACE(c.n);
    Bytes file;
    // Four bytes ahead of the table, so a reader that ignores the base of 4 reads the wrong count.
    tools::PutU32(file, 0xDEADBEEF);  // something before the archive
    tools::PutU16(file, c.n);
    for (uint32_t i = 0; i < c.n; ++i) tools::PutU32(file, i * 10);
    folder.Write("t.bar", file);

    for (bool viaFile : {false, true}) {
      BarIndex index;
      // Sentinels that show a failed read leaves the index untouched.
      index.count = 77;
      index.positions[0] = 12345;
      int result;
      if (viaFile) {
        CFileReader* reader = CFileReader::Create("t.bar", 4);
        ASSERT_NE(reader, nullptr);
        result = BarReadIndexFile(&index, reader, 4);
        CFileReader::Close(&reader);
        EXPECT_EQ(reader, nullptr);
      } else {
        StreamCloser s{CDataStream::Open("t.bar", 4)};
        ASSERT_NE(s.stream, nullptr);
        result = BarReadIndex(&index, s.stream, 4);
      }
      EXPECT_EQ(result, c.result);
      if (result != 0) {
        EXPECT_EQ(index.count, 77);
        EXPECT_EQ(index.positions[0], 12345u);
        continue;
      }
      EXPECT_EQ(index.count, c.n - 1);
      // Offsets count from the table's end, which lies at base + 2 + 4n. For n = 3 that is 4 + 2 +
      // 12 = 18, giving positions 18, 28 and 38.
      uint32_t tableEnd = 4 + 2 + 4u * c.n;
      for (uint32_t i = 0; i < c.n; ++i) ASSERT_EQ(index.positions[i], i * 10 + tableEnd);
    }
  }
  // A null index or stream gives -1, apart from the -2 for a bad count.
  EXPECT_EQ(BarReadIndex(nullptr, nullptr, 0), -1);
  BarIndex index;
  EXPECT_EQ(BarReadIndex(&index, nullptr, 0), -1);
  EXPECT_EQ(BarReadIndexFile(&index, nullptr, 0), -1);
}

TEST(FileReader, OpenFailures) {
  TestDataFolder folder;
  folder.Write("empty.bar", {});
  folder.Write("four.bar", {1, 2, 3, 4});
  EXPECT_EQ(CFileReader::Create("missing.bar", 0), nullptr);
  EXPECT_EQ(CFileReader::Create("empty.bar", 0), nullptr);
  // A file with no bytes past the base fails just as an empty one does.
  EXPECT_EQ(CFileReader::Create("four.bar", 4), nullptr);
  EXPECT_EQ(CDataStream::Open("four.bar", 4), nullptr);
  EXPECT_EQ(CDataStream::Open("missing.bar", 0), nullptr);
  CFileReader* reader = CFileReader::Create("four.bar", -5);  // clamped to 0
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->Tell(), 0);
  CFileReader::Close(&reader);
  CFileReader::Close(&reader);  // a null pointer is ignored
  CDataStream::Close(nullptr);
}

TEST(FileReader, ReadsSkipsAndSeeksAcrossTheBuffer) {
  TestDataFolder folder;
  Bytes data = Pattern(40000, 1);
  folder.Write("big.bar", data);
  CFileReader* reader = CFileReader::Create("big.bar", 100);
  ASSERT_NE(reader, nullptr);
  Bytes got(20000);
  // Tell is a file position that includes the base, so 100 + 20000 = 20100.
  EXPECT_EQ(reader->Read(got.data(), 20000), 20000);
  EXPECT_EQ(got, Slice(data, 100, 20000));
  EXPECT_EQ(reader->Tell(), 20100);
  reader->Skip(5);
  reader->Skip(0);
  // Skip ignores zero and negative counts, so only the 5 counts and Tell reads 20105.
  reader->Skip(-3);
  EXPECT_EQ(reader->Tell(), 20105);
  reader->Skip(15000);  // beyond what is buffered
  EXPECT_EQ(reader->Tell(), 35105);
  // A short read returns what is left, 40000 - 35105 = 4895 bytes, and the next read returns 0.
  EXPECT_EQ(reader->Read(got.data(), 20000), 40000 - 35105);
  EXPECT_EQ(std::memcmp(got.data(), data.data() + 35105, 40000 - 35105), 0);
  EXPECT_EQ(reader->Read(got.data(), 10), 0);
  // Seek takes a file position, not one relative to the base of 100, so the bytes from data[7]
  // follow.
  EXPECT_EQ(reader->Seek(7), 0);
  EXPECT_EQ(reader->Read(got.data(), 3), 3);
  EXPECT_EQ(Slice(got, 0, 3), Slice(data, 7, 3));
  CFileReader::Close(&reader);
}

TEST(DataStream, PlainReadsAreLittleEndianAndSigned) {
  TestDataFolder folder;
  folder.Write("v.bar", {0xFF, 0x00, 0x80, 0x7F, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xAB});
  StreamCloser s{CDataStream::Open("v.bar", 0)};
  ASSERT_NE(s.stream, nullptr);
  // ReadU8 and ReadU16 sign-extend, so 0xFF gives -1, bytes 00 80 give -32768 and bytes 7F FF give
  // 0xFF7F, which is -129.
  EXPECT_EQ(s.stream->ReadU8(), -1);
  EXPECT_EQ(s.stream->ReadU16(), -32768);
  EXPECT_EQ(s.stream->ReadU16(), -129);  // 0xFF7F
  EXPECT_EQ(s.stream->ReadU32(), 0x12345678u);
  EXPECT_EQ(s.stream->Tell(), 9);
  EXPECT_EQ(s.stream->ReadU32(), 0xABu);  // missing bytes read as 0
  EXPECT_EQ(s.stream->ReadU16(), 0);
  uint8_t b;
  // Typed reads past the end return zeros, but a raw Read reports -1.
  EXPECT_EQ(s.stream->Read(&b, 1), -1);
}

TEST(DataStream, HeaderCodes) {
  TestDataFolder folder;
  struct Case {
    Bytes header;
    int result;
  };
  // A 13-byte header holds one properties byte, a 4-byte dictionary and an 8-byte size. Properties
  // 93 split as (pb * 5 + lp) * 9 + lc with lc 3, lp 0 and pb 2, as checked below.
  Bytes good = tools::LzmaHeader(93, 32768, 1000);
  Bytes highByte = good;
  // Byte 12 is the top byte of the 64-bit size. Any nonzero value there gives -4.
  highByte[12] = 1;
  // Headers cut at 4 or 7 bytes give -1, a size of 0xFFFFFFFF gives -2, a header cut at 11 bytes
  // gives -3 and properties 225 give -5. The value 224, with lc, lp and pb all at their largest,
  // is still accepted.
  std::vector<Case> cases = {
      {Slice(good, 0, 4), -1},
      {Slice(good, 0, 7), -1},
      {tools::LzmaHeader(93, 32768, 0xFFFFFFFFu), -2},
      {Slice(good, 0, 11), -3},
      {highByte, -4},
      {tools::LzmaHeader(225, 32768, 1000), -5},
      {tools::LzmaHeader(224, 32768, 1000), 0},
      {good, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    folder.Write("h.bar", c.header);
    StreamCloser s{CDataStream::Open("h.bar", 0)};
    ASSERT_NE(s.stream, nullptr);
    EXPECT_EQ(s.stream->ReadLzmaHeader(), c.result);
  }
  folder.Write("h.bar", tools::LzmaHeader(93, 65536, 1000));
  StreamCloser s{CDataStream::Open("h.bar", 0)};
  ASSERT_EQ(s.stream->ReadLzmaHeader(), 0);
  EXPECT_EQ(s.stream->lc, 3);
  EXPECT_EQ(s.stream->lp, 0);
  EXPECT_EQ(s.stream->pb, 2);
  EXPECT_EQ(s.stream->dictionarySize, 65536u);
  EXPECT_EQ(s.stream->decodedSize, 1000u);
}

// An archive of three entries walked in order, without seeks.
TEST(DataStream, WalksEntriesInOrder) {
  TestDataFolder folder;
  std::vector<Bytes> plain = {Pattern(3000, 1), Pattern(70000, 2), Pattern(17, 3), Pattern(500, 4)};
  std::vector<Bytes> entries;
  for (const Bytes& p : plain) entries.push_back(tools::EncodeLzmaEntry(p));
  Bytes file = {9, 9, 9};  // the archive begins at offset 3
  tools::PutBytes(file, tools::BuildBarArchive(entries));
  folder.Write("walk.bar", file);

  StreamCloser s{CDataStream::Open("walk.bar", 3)};
  ASSERT_NE(s.stream, nullptr);
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, s.stream, 3), 0);
  ASSERT_EQ(index.count, 4);
  // positions holds count + 1 values, so each entry's compressed length is the gap to the next
  // position.
  auto length = [&](int i) { return static_cast<int32_t>(index.positions[i + 1] - index.positions[i]); };

  ASSERT_EQ(s.stream->DecodeEntry(length(0), 0, nullptr, true), 0);
  EXPECT_EQ(ReadBytes(s.stream, 3000), plain[0]);
  EXPECT_EQ(s.stream->Tell(), 3000);
  s.stream->EndEntry();
  // Inside an entry Tell is the decoded position. After EndEntry it is again the file position of
  // the following entry.
  EXPECT_EQ(s.stream->Tell(), static_cast<int32_t>(index.positions[1]));

  ASSERT_EQ(s.stream->DecodeEntry(length(1), 1, nullptr, true), 0);
  EXPECT_EQ(s.stream->decodedSize, 70000u);
  EXPECT_EQ(ReadBytes(s.stream, 10), Slice(plain[1], 0, 10));  // read only part of it
  s.stream->Seek(69990);
  EXPECT_EQ(ReadBytes(s.stream, 10), Slice(plain[1], 69990, 10));
  s.stream->EndEntry();

  // Outside an entry, Skip passes over the compressed bytes of entry 2 unread.
  s.stream->Skip(length(2));  // an unwanted entry
  ASSERT_EQ(s.stream->DecodeEntry(length(3), 3, nullptr, true), 0);
  s.stream->Skip(100);
  EXPECT_EQ(ReadBytes(s.stream, 400), Slice(plain[3], 100, 400));
  s.stream->EndEntry();
  EXPECT_EQ(s.stream->Tell(), static_cast<int32_t>(file.size()));
}

TEST(DataStream, EntryIsCappedAtTheDecodeBuffer) {
  TestDataFolder folder;
  Bytes plain = Pattern(1000000, 5);
  folder.Write("cap.bar", tools::BuildBarArchive(
                              {tools::EncodeLzmaEntry(plain), tools::EncodeLzmaEntry(Pattern(8, 6))}));
  StreamCloser s{CDataStream::Open("cap.bar", 0)};
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, s.stream, 0), 0);
  ASSERT_EQ(
      s.stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0, nullptr, true),
      0);
  EXPECT_EQ(s.stream->decodedSize, 1000000u);
  // The decoder stops at 983040 bytes (15 × 65536) even though the header promises 1000000.
  EXPECT_EQ(s.stream->decodedBytes, 983040u);
  s.stream->Seek(983040 - 16);
  Bytes tail = ReadBytes(s.stream, 32);  // runs past the buffer: the rest reads as 0
  EXPECT_EQ(Slice(tail, 0, 16), Slice(plain, 983040 - 16, 16));
  EXPECT_EQ(Slice(tail, 16, 16), Bytes(16, 0));
  s.stream->EndEntry();
  // The reader stands at the next entry although the decoder stopped early.
  ASSERT_EQ(
      s.stream->DecodeEntry(static_cast<int32_t>(index.positions[2] - index.positions[1]), 1, nullptr, true),
      0);
  EXPECT_EQ(ReadBytes(s.stream, 8), Pattern(8, 6));
}

TEST(DataStream, ChunkModeReadsARunAsOneStream) {
  TestDataFolder folder;
  // Three chunks of 131072, 131072 and 5000 bytes. Chunk mode in the shared buffers, together with
  // index.positions, lets entry 0 read across the later entries as one decoded run.
  Bytes plain = Pattern(131072 + 131072 + 5000, 7);
  std::vector<Bytes> chunks = tools::EncodeLzmaChunks(plain);
  ASSERT_EQ(chunks.size(), 3u);
  folder.Write("run.bar", tools::BuildBarArchive(chunks));

  StreamCloser s{CDataStream::Open("run.bar", 0)};
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, s.stream, 0), 0);
  CDataStreamBuffers& shared = CDataStream::Shared();
  shared.chunkMode = 1;
  ASSERT_EQ(s.stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0,
                                  index.positions, true),
            0);

  s.stream->Seek(131068);
  EXPECT_EQ(s.stream->chunk, 0);
  EXPECT_EQ(ReadBytes(s.stream, 10), Slice(plain, 131068, 10));  // 4 bytes of chunk 0, 6 of chunk 1
  EXPECT_EQ(s.stream->chunk, 1);
  EXPECT_EQ(s.stream->Tell(), 131078);

  s.stream->Seek(140000);
  // 140000 - 131072 = 8928 bytes into chunk 1.
  EXPECT_EQ(s.stream->bufferOffset, 8928);
  EXPECT_EQ(ReadBytes(s.stream, 100), Slice(plain, 140000, 100));

  s.stream->Seek(100);
  // Seeking backwards moves the stream back to chunk 0.
  EXPECT_EQ(s.stream->chunk, 0);
  EXPECT_EQ(ReadBytes(s.stream, 50), Slice(plain, 100, 50));

  // A read that ends exactly at a chunk's end already brings in the next one.
  s.stream->Seek(131072 - 8);
  EXPECT_EQ(ReadBytes(s.stream, 8), Slice(plain, 131072 - 8, 8));
  EXPECT_EQ(s.stream->chunk, 1);

  // Whole run, sequentially, in pieces that straddle both edges; a skip too.
  s.stream->Seek(0);
  Bytes all;
  while (all.size() + 9999 <= plain.size()) tools::PutBytes(all, ReadBytes(s.stream, 9999));
  EXPECT_EQ(all, Slice(plain, 0, all.size()));
  s.stream->Seek(262000);  // back in chunk 1
  // 262000 + 1000 = 263000, which is past the edge at 262144.
  s.stream->Skip(1000);    // crosses into chunk 2
  EXPECT_EQ(s.stream->chunk, 2);
  EXPECT_EQ(ReadBytes(s.stream, 100), Slice(plain, 263000, 100));
  // chunkMode sits in the shared buffers that later streams use, so it is cleared before the entry
  // ends.
  shared.chunkMode = 0;
  s.stream->EndEntry();
}

TEST(DataStream, DamagedEntriesStayInsideTheBuffer) {
  TestDataFolder folder;
  Bytes good = tools::EncodeLzmaEntry(Pattern(5000, 8));
  Bytes truncated = Slice(good, 0, good.size() / 2);
  // Properties 230 are above 224. The next entry claims 900000 bytes but carries 300 bytes that
  // are not LZMA data.
  Bytes badHeader = tools::LzmaHeader(230, 32768, 5000);
  Bytes garbage = tools::LzmaHeader(93, 32768, 900000);
  tools::PutBytes(garbage, Pattern(300, 9));
  folder.Write("bad.bar", tools::BuildBarArchive({truncated, badHeader, garbage, good}));
  StreamCloser s{CDataStream::Open("bad.bar", 0)};
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, s.stream, 0), 0);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    int status = s.stream->DecodeEntry(static_cast<int32_t>(index.positions[i + 1] - index.positions[i]), i,
                                       nullptr, true);
    EXPECT_EQ(status == 0, i == 3);
    // Out-of-range skips, seeks and reads on a failed entry must stay in bounds, and EndEntry must
    // still land on the next entry.
    s.stream->Skip(2000000);
    s.stream->ReadU32();
    s.stream->Seek(-50);
    s.stream->ReadU32();
    s.stream->EndEntry();
    EXPECT_EQ(s.stream->Tell(), static_cast<int32_t>(index.positions[i + 1]));
  }
}

}  // namespace

namespace {

TEST(DataStream, SharedBuffersLiveInTheRunningGame) {
  TestDataFolder folder;
  folder.Write("a.bar", tools::BuildBarArchive({tools::EncodeLzmaEntry(Pattern(100, 1))}));
  CGame* game = static_cast<CGame*>(GameAlloc(sizeof(CGame)));
  SetRunningGame(game);
  // The shared buffers belong to the game set by SetRunningGame. They start null and the first
  // Open creates them.
  CDataStreamBuffers& shared = game->StreamBuffers();
  EXPECT_EQ(&CDataStream::Shared(), &shared);
  EXPECT_EQ(shared.decodeBuffer, nullptr);
  for (int i = 0; i < 2; ++i) {
    CDataStream* stream = CDataStream::Open("a.bar", 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(shared.decodeBuffer, nullptr);
    ASSERT_NE(shared.decoderState, nullptr);
    ASSERT_NE(shared.window, nullptr);
    uint8_t* buffer = shared.decodeBuffer;
    CDataStream::Close(&stream);
    // Closing a stream keeps the shared buffers, so the second Open sees the same pointer.
    EXPECT_EQ(shared.decodeBuffer, buffer);  // kept between streams
  }
  CDataStream::FreeSharedBuffers();
  EXPECT_EQ(shared.decodeBuffer, nullptr);
  EXPECT_EQ(shared.decoderState, nullptr);
  EXPECT_EQ(shared.window, nullptr);
  SetRunningGame(nullptr);
  GameFree(game);
}

TEST(DataStream, OpenWithoutMemoryLeavesNothing) {
  TestDataFolder folder;
  folder.Write("a.bar", {1, 2, 3});
  // Opening one stream first means the failures below hit only the three per-stream allocations,
  // not the shared ones.
  CDataStream* first = CDataStream::Open("a.bar", 0);  // the shared buffers exist from here on
  ASSERT_NE(first, nullptr);
  for (int fail = 0; fail < 3; ++fail) {
    // With fail at 0, 1 and 2, each allocation fails in turn and Open must return null. Passing -1
    // ends the failures.
    GameAllocFailAfter(fail);  // the stream, the reader, the reader's buffer
    EXPECT_EQ(CDataStream::Open("a.bar", 0), nullptr) << fail;
    GameAllocFailAfter(-1);
  }
  CDataStream::Close(&first);
  CDataStream::FreeSharedBuffers();
}

}  // namespace
