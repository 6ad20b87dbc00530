// The ".bar" archive reader: a buffered file reader and the data stream that
// reads a file plainly or through one decoded LZMA entry.
#pragma once

#include <cstdint>

#include "host/file.h"

constexpr int32_t kFileReaderBufferSize = 16384;
constexpr uint32_t kDecoderStateSize = 0x78000;
constexpr uint32_t kDecodeBufferSize = 0xF0000;  // the most one entry decodes to
constexpr uint32_t kDecoderWindowSize = 0x8000;
constexpr int32_t kChunkSize = 0x20000;  // decoded bytes of each entry of a chunk run
constexpr int kBarMaxPositions = 1024;

// Results of reading an archive table.
constexpr int kBarOk = 0;
constexpr int kBarNoStream = -1;
constexpr int kBarBadCount = -2;  // a count outside 1..1023

// Results of reading an LZMA entry header.
constexpr int kLzmaHeaderOk = 0;
constexpr int kLzmaShortHeader = -1;  // short header or low size
constexpr int kLzmaSizeNotStated = -2;
constexpr int kLzmaShortHighSize = -3;
constexpr int kLzmaTooLarge = -4;  // a size of 4 GB or more
constexpr int kLzmaBadProperties = -5;

// Result of a plain read that delivered nothing.
constexpr int kStreamReadFailed = -1;

// An archive table in memory: entry i lies at positions[i] and is
// positions[i + 1] - positions[i] bytes long while i < count.
struct BarIndex {
  uint32_t positions[kBarMaxPositions];
  int32_t count;
};

// Buffered reader of one data file.
class CFileReader {
 public:
  // A reader opened at offset, or null (missing file, offset at or past the
  // end, no memory).
  static CFileReader* Create(const char* name, int32_t offset);
  CFileReader* Open(const char* name, int32_t offset);
  // Bytes delivered (fewer at the end of the file).
  int32_t Read(void* dst, int32_t n);
  int32_t Skip(int32_t n);
  int32_t Seek(int32_t pos);
  int32_t Tell() const;
  static void Close(CFileReader** reader);

  int32_t size;
  int32_t bufferPos;
  int32_t capacity;
  uint8_t* buffer;
  int32_t buffered;
  host::HostFile* file;
};

// The decoder's shared working memory, one set for the whole run (the game
// context holds it): every stream decodes into the same buffer, so an entry's
// data stay valid only until the next decode on any stream.
struct CDataStreamBuffers {
  uint8_t* decoderState;
  uint8_t* decodeBuffer;
  uint8_t* window;
  // While set, decoded reads run across a run of entries of kChunkSize bytes
  // each; chunk k is entry k of chunkTable.
  uint8_t chunkMode;
  const uint32_t* chunkTable;
};

class CDataStream {
 public:
  static CDataStream* Open(const char* name, int32_t offset);
  static void Close(CDataStream** stream);

  // Decodes the entry of size bytes at the reader's position; afterwards the
  // reader stands at the entry's end. Returns the decoder's status (0 = ok);
  // the loaders do not examine it, a damaged entry simply decodes short.
  [[nodiscard]] int DecodeEntry(int32_t size, int32_t chunkNumber, const uint32_t* chunkTable,
                                bool resetPosition);
  void EndEntry();

  int Read(void* dst, int32_t n);
  int Skip(int32_t n);
  void Seek(int32_t pos);
  int32_t Tell() const;
  // Little-endian; the 1- and 2-byte reads are sign-extended. Missing bytes
  // read as 0.
  int32_t ReadU8();
  int32_t ReadU16();
  uint32_t ReadU32();

  // kLzmaHeaderOk or one of the kLzma... failures.
  [[nodiscard]] int ReadLzmaHeader();

  // The shared buffers: the game context's.
  static CDataStreamBuffers& Shared();
  static void FreeSharedBuffers();

  int32_t chunk;
  uint32_t decodedSize;
  int32_t position;
  CFileReader* reader;
  uint8_t decoded;
  int32_t bufferOffset;
  int32_t lc, lp, pb;
  uint32_t dictionarySize;
  // Bytes the last decode actually produced (at most kDecodeBufferSize).
  uint32_t decodedBytes;

 private:
  [[nodiscard]] int Decompress(int32_t inputBytes);
  void DecodeChunk(int32_t number);
  void CopyDecoded(uint8_t* dst, int64_t offset, int32_t n) const;
};

// Reads an archive table at the stream's position: kBarOk, kBarNoStream or
// kBarBadCount (the index is then unchanged).
[[nodiscard]] int BarReadIndex(BarIndex* index, CDataStream* stream, int32_t base);
[[nodiscard]] int BarReadIndexFile(BarIndex* index, CFileReader* reader, int32_t base);
