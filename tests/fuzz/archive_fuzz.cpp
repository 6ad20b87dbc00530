// Archive tables and entry decoding, plain and in chunk mode.
#include <cstdint>

#include "core/data_stream.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/lzma_entry_writer.h"

namespace {

// A 131372-byte run of fives split into LZMA chunks, followed by one 1500-byte patterned entry, as
// an archive that MakeInput then varies.
const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::Bytes text(1500);
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<uint8_t>(i * 7 % 13);
    tools::Bytes big(131072 + 300, 5);
    std::vector<tools::Bytes> entries = tools::EncodeLzmaChunks(big);
    entries.push_back(tools::EncodeLzmaEntry(text));
    return tools::BuildBarArchive(entries);
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(archive_fuzz) {
  fuzz::WriteFile("fuzz.bar", fuzz::MakeInput(data, size, Seed()));
  CDataStream* stream = CDataStream::Open("fuzz.bar", 0);
  if (stream == nullptr) return 0;
  BarIndex index;
  bool chunked = size > 0 && (data[0] & 0x40);
  if (BarReadIndex(&index, stream, 0) == 0) {
    // Bit 0x40 of the first input byte chooses chunk mode; it is reset after the loop because the
    // shared state lasts across inputs.
    CDataStream::Shared().chunkMode = chunked;
    for (int i = 0; i < index.count && i < 8; ++i) {
      // An entry's length is the gap to the next entry's position.
      int32_t length = static_cast<int32_t>(index.positions[i + 1] - index.positions[i]);
      (void)stream->DecodeEntry(length, i, index.positions, true);
      uint8_t bytes[64];
      stream->Read(bytes, sizeof bytes);
      // The reads and skips cross the 131072-byte mark and go back to the start before EndEntry.
      stream->Seek(131060);
      stream->Read(bytes, 40);
      stream->Skip(131072);
      stream->ReadU32();
      stream->Seek(5);
      stream->ReadU16();
      stream->EndEntry();
      stream->Seek(static_cast<int32_t>(index.positions[i + 1]));
    }
    CDataStream::Shared().chunkMode = 0;
  }
  CDataStream::Close(&stream);

  // The same file is read again through CFileReader's index reader.
  CFileReader* reader = CFileReader::Create("fuzz.bar", 0);
  if (reader != nullptr) {
    (void)BarReadIndexFile(&index, reader, 0);
    CFileReader::Close(&reader);
  }
  return 0;
}
