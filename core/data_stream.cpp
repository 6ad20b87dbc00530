/*
 * Reads data files through CFileReader, a buffered file reader, and through CDataStream, which
 * either passes bytes through or serves an LZMA-decoded archive entry. The decoder's state block,
 * window and output buffer are shared: they are the running game's when there is one, else a
 * file-local set, allocated by Open and released by FreeSharedBuffers. After DecodeEntry, Read,
 * Skip and Seek move over decoded positions. In chunk mode, crossing a chunk's end decodes the
 * next chunk through the chunk table the entry left in the shared buffers.
 */
#include "core/data_stream.h"

#include <lzma.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/alloc.h"
#include "core/core_run.h"
#include "core/data_path.h"

// ---- CFileReader ----

CFileReader* CFileReader::Create(const char* name, int32_t offset) {
  CFileReader* reader = static_cast<CFileReader*>(GameAlloc(sizeof(CFileReader)));
  if (reader == nullptr) return nullptr;
  if (reader->Open(name, offset) == nullptr) {
    Close(&reader);
    return nullptr;
  }
  return reader;
}

CFileReader* CFileReader::Open(const char* name, int32_t offset) {
  char path[512];
  if (!BuildDataPath(path, sizeof path, name)) return nullptr;
  file = host::FileOpen(path, "rb");
  if (file == nullptr) return nullptr;
  long length = -1;
  if (host::FileSeek(file, 0, 2) == 0) length = host::FileTell(file);
  // The length is capped at INT32_MAX; an unknown length gives 0, so every offset then fails
  // below.
  size = length < 0 ? 0 : static_cast<int32_t>(std::min<long>(length, INT32_MAX));
  if (offset < 0) offset = 0;
  // A negative offset reads from 0, and the offset must lie inside the file, so a 100-byte file
  // takes 0..99.
  if (offset >= size || host::FileSeek(file, offset, 0) != 0) return nullptr;
  capacity = kFileReaderBufferSize;
  buffer = static_cast<uint8_t*>(GameAlloc(capacity));
  if (buffer == nullptr) return nullptr;
  bufferPos = 0;
  buffered = 0;
  return this;
}

int32_t CFileReader::Read(void* dst, int32_t n) {
  uint8_t* out = static_cast<uint8_t*>(dst);
  int32_t done = 0;
  while (done < n) {
    if (buffered == 0) {
      // Refills stop at the bytes left before size, counted from the file position, which stands
      // past everything already buffered.
      long left = static_cast<long>(size) - host::FileTell(file);
      if (left <= 0) break;
      size_t got = host::FileRead(buffer, 1, static_cast<size_t>(std::min<long>(capacity, left)), file);
      if (got == 0) break;
      buffered = static_cast<int32_t>(got);
      bufferPos = 0;
    }
    // Example: n 10 with 4 buffered copies those 4, refills, then copies 6; the result falls short
    // of n only at the end of the file.
    int32_t take = std::min(buffered, n - done);
    std::memcpy(out + done, buffer + bufferPos, static_cast<size_t>(take));
    bufferPos += take;
    buffered -= take;
    done += take;
  }
  return done;
}

int32_t CFileReader::Skip(int32_t n) {
  if (n < 1) return 0;
  // Buffered bytes are used up first; the rest is a FileSeek with origin 1 from the file position,
  // which is already past the buffer. The result is always 0.
  int32_t take = std::min(buffered, n);
  bufferPos += take;
  buffered -= take;
  if (n > take) host::FileSeek(file, n - take, 1);
  return 0;
}

int32_t CFileReader::Seek(int32_t pos) {
  buffered = 0;
  return host::FileSeek(file, pos, 0);
}

int32_t CFileReader::Tell() const {
  // The logical position is the file position less the unread buffered bytes: at 4096 with 100
  // buffered it is 3996.
  return static_cast<int32_t>(host::FileTell(file)) - buffered;
}

void CFileReader::Close(CFileReader** reader) {
  if (reader == nullptr || *reader == nullptr) return;
  CFileReader* r = *reader;
  if (r->file != nullptr) host::FileClose(r->file);
  GameFree(r->buffer);
  GameFree(r);
  *reader = nullptr;
}

// ---- shared decoder buffers ----

namespace {

// Used while there is no game context (tools and tests without a game).
CDataStreamBuffers g_ownBuffers;

bool EnsureSharedBuffers() {
  CDataStreamBuffers& shared = CDataStream::Shared();
  if (shared.decoderState == nullptr)
    shared.decoderState = static_cast<uint8_t*>(GameAlloc(kDecoderStateSize));
  if (shared.decodeBuffer == nullptr)
    shared.decodeBuffer = static_cast<uint8_t*>(GameAlloc(kDecodeBufferSize));
  if (shared.window == nullptr) shared.window = static_cast<uint8_t*>(GameAlloc(kDecoderWindowSize));
  return shared.decoderState != nullptr && shared.decodeBuffer != nullptr && shared.window != nullptr;
}

// The decoder's working memory is carved from the state block (then the
// window) afresh for every entry, so decoding allocates nothing.
struct DecoderArena {
  // Block 0 is the decoder state and block 1 the window; used counts the bytes handed out from
  // each.
  uint8_t* blocks[2];
  size_t sizes[2];
  size_t used[2];
};

void* ArenaAlloc(void* opaque, size_t count, size_t size) {
  DecoderArena* arena = static_cast<DecoderArena*>(opaque);
  // count * size is refused if it would overflow. The size is rounded up to 16 (20 bytes take 32)
  // and taken from the first block with room.
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  size_t n = (count * size + 15) & ~static_cast<size_t>(15);
  for (int i = 0; i < 2; ++i) {
    if (arena->blocks[i] != nullptr && n <= arena->sizes[i] - arena->used[i]) {
      void* block = arena->blocks[i] + arena->used[i];
      arena->used[i] += n;
      return block;
    }
  }
  return nullptr;
}

// Nothing is given back singly: Decompress builds a fresh arena with used at 0 for each entry.
void ArenaFree(void*, void*) {}

}  // namespace

CDataStreamBuffers& CDataStream::Shared() {
  CCoreRun* run = CurrentCoreRun();
  return run != nullptr ? run->StreamBuffers() : g_ownBuffers;
}

void CDataStream::FreeSharedBuffers() {
  CDataStreamBuffers& shared = Shared();
  GameFree(shared.decoderState);
  GameFree(shared.decodeBuffer);
  GameFree(shared.window);
  shared.decoderState = shared.decodeBuffer = shared.window = nullptr;
}

// ---- CDataStream ----

CDataStream* CDataStream::Open(const char* name, int32_t offset) {
  if (!EnsureSharedBuffers()) return nullptr;
  CDataStream* stream = static_cast<CDataStream*>(GameAlloc(sizeof(CDataStream)));
  if (stream == nullptr) return nullptr;
  stream->reader = CFileReader::Create(name, offset);
  if (stream->reader == nullptr) {
    GameFree(stream);
    return nullptr;
  }
  return stream;
}

void CDataStream::Close(CDataStream** stream) {
  if (stream == nullptr || *stream == nullptr) return;
  CFileReader::Close(&(*stream)->reader);
  GameFree(*stream);
  *stream = nullptr;
}

// The 13-byte header is 5 property bytes, a 4-byte little-endian decoded size and 4 high size
// bytes that must be zero.
int CDataStream::ReadLzmaHeader() {
  uint8_t head[5] = {};
  if (reader->Read(head, 5) != 5) return kLzmaShortHeader;
  decodedSize = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t b = 0;
    if (reader->Read(&b, 1) != 1) return kLzmaShortHeader;
    decodedSize |= static_cast<uint32_t>(b) << (8 * i);
  }
  // A size of all ones (not stated) is refused, since Decompress needs the decoded length.
  if (decodedSize == 0xFFFFFFFFu) return kLzmaSizeNotStated;
  for (int i = 0; i < 4; ++i) {
    uint8_t b = 0;
    if (reader->Read(&b, 1) != 1) return kLzmaShortHighSize;
    if (b != 0) return kLzmaTooLarge;
  }
  if (head[0] >= 225) return kLzmaBadProperties;
  // The property byte is (pb * 5 + lp) * 9 + lc, so values from 225 up are invalid; e.g. 93 gives
  // pb 2, lp 0, lc 3.
  pb = head[0] / 45;
  lp = head[0] % 45 / 9;
  lc = head[0] % 9;
  dictionarySize = head[1] | head[2] << 8 | head[3] << 16 | static_cast<uint32_t>(head[4]) << 24;
  return kLzmaHeaderOk;
}

int CDataStream::Decompress(int32_t inputBytes) {
  CDataStreamBuffers& shared = Shared();
  DecoderArena arena = {
      {shared.decoderState, shared.window}, {kDecoderStateSize, kDecoderWindowSize}, {0, 0}};
  lzma_allocator allocator = {ArenaAlloc, ArenaFree, &arena};

  // The window is 32 KB: archives are written with no larger dictionary.
  lzma_options_lzma options = {};
  // The dictionary is kept within the window so that the decoder's allocations fit the arena's
  // window block.
  options.dict_size = std::clamp<uint32_t>(dictionarySize, LZMA_DICT_SIZE_MIN, kDecoderWindowSize);
  options.lc = static_cast<uint32_t>(lc);
  options.lp = static_cast<uint32_t>(lp);
  options.pb = static_cast<uint32_t>(pb);
  options.ext_flags = 0;
  options.ext_size_low = decodedSize;
  options.ext_size_high = 0;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

  lzma_stream strm = LZMA_STREAM_INIT;
  strm.allocator = &allocator;
  lzma_ret ret = lzma_raw_decoder(&strm, filters);
  if (ret != LZMA_OK) {
    lzma_end(&strm);
    return -1;
  }
  // Output stops at the decode buffer's size, so a longer entry yields only its first
  // kDecodeBufferSize bytes.
  uint32_t want = std::min(decodedSize, kDecodeBufferSize);
  strm.next_out = shared.decodeBuffer;
  strm.avail_out = want;
  uint8_t input[4096];
  int32_t left = std::max(inputBytes, 0);
  while (strm.avail_out > 0) {
    if (strm.avail_in == 0) {
      int32_t got = left > 0 ? reader->Read(input, std::min<int32_t>(left, sizeof input)) : 0;
      left -= got;
      strm.next_in = input;
      strm.avail_in = static_cast<size_t>(got);
    }
    ret = lzma_code(&strm, strm.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
    if (ret != LZMA_OK) break;
  }
  decodedBytes = want - static_cast<uint32_t>(strm.avail_out);
  lzma_end(&strm);
  // Success is the stream's end, or a completely filled output even if the stream goes on.
  if (ret == LZMA_STREAM_END || (ret == LZMA_OK && decodedBytes == want)) return 0;
  return -1;
}

int CDataStream::DecodeEntry(int32_t size, int32_t chunkNumber, const uint32_t* chunkTable,
                             bool resetPosition) {
  int32_t start = reader->Tell();
  decodedBytes = 0;
  int status = ReadLzmaHeader();
  // size counts the 13 header bytes, so size - 13 compressed bytes follow.
  if (status == kLzmaHeaderOk) status = Shared().decodeBuffer != nullptr ? Decompress(size - 13) : -1;
  // An entry that fails to decode reads as empty.
  if (status != 0) decodedBytes = 0;
  // Whatever the decoder took, the walk continues right after the entry.
  reader->Seek(start + std::max(size, 0));
  decoded = 1;
  bufferOffset = 0;
  chunk = chunkNumber;
  // The chunk table is kept in the shared buffers for DecodeChunk; chunks pass resetPosition false
  // so position keeps counting across the whole entry.
  Shared().chunkTable = chunkTable;
  if (resetPosition) position = 0;
  return status;
}

void CDataStream::EndEntry() {
  decoded = 0;
  bufferOffset = 0;
}

// Copies decoded bytes; anything outside what the last decode produced reads
// as 0, so a stale buffer is never read as a new entry.
void CDataStream::CopyDecoded(uint8_t* dst, int64_t offset, int32_t n) const {
  const uint8_t* data = Shared().decodeBuffer;
  const int64_t end = std::min<int64_t>(decodedBytes, kDecodeBufferSize);
  // Example: decodedBytes 10, offset 8, n 4 copies 2 bytes and writes 2 zeros.
  for (int32_t i = 0; i < n;) {
    int64_t at = offset + i;
    if (data == nullptr || at < 0 || at >= end) {
      dst[i++] = 0;
      continue;
    }
    int32_t take = static_cast<int32_t>(std::min<int64_t>(n - i, end - at));
    std::memcpy(dst + i, data + at, static_cast<size_t>(take));
    i += take;
  }
}

// Decodes chunk `number` from the reader's position (where the previous
// chunk ended); a number outside the chunk table leaves an empty chunk.
void CDataStream::DecodeChunk(int32_t number) {
  const uint32_t* table = Shared().chunkTable;
  // Chunk n spans table[n] to table[n + 1], so both entries must lie in the table.
  if (table == nullptr || number < 0 || number + 1 >= kBarMaxPositions) {
    chunk = number;
    decodedBytes = 0;
    return;
  }
  // A chunk that fails to decode reads as empty; the status is not needed.
  (void)DecodeEntry(static_cast<int32_t>(table[number + 1] - table[number]), number, table, false);
}

int CDataStream::Read(void* dst, int32_t n) {
  if (n < 0) return kStreamReadFailed;
  uint8_t* out = static_cast<uint8_t*>(dst);
  // Undecoded, position still advances by n on a short read; only a read of nothing fails.
  if (!decoded) {
    position += n;
    return reader->Read(out, n) == 0 ? kStreamReadFailed : 0;
  }
  int64_t chunkEnd = (static_cast<int64_t>(chunk) + 1) * kChunkSize;
  // A read ending exactly at the chunk's end also decodes the next chunk. Example: chunkEnd 1000,
  // position 998, n 4 takes 2 bytes from this chunk and 2 from the next, leaving bufferOffset 2.
  if (Shared().chunkMode && position + static_cast<int64_t>(n) >= chunkEnd) {
    int32_t first = static_cast<int32_t>(std::clamp<int64_t>(chunkEnd - position, 0, n));
    CopyDecoded(out, bufferOffset, first);
    DecodeChunk(chunk + 1);
    CopyDecoded(out + first, 0, n - first);
    bufferOffset = n - first;
  } else {
    CopyDecoded(out, bufferOffset, n);
    bufferOffset += n;
  }
  position += n;
  return 0;
}

int CDataStream::Skip(int32_t n) {
  if (!decoded) {
    position += n;
    reader->Skip(n);
    return 0;
  }
  int64_t chunkEnd = (static_cast<int64_t>(chunk) + 1) * kChunkSize;
  // Only the next chunk is decoded, and bufferOffset becomes position less that chunk's start.
  if (Shared().chunkMode && position + static_cast<int64_t>(n) >= chunkEnd) {
    DecodeChunk(chunk + 1);
    position += n;
    bufferOffset = position - chunk * kChunkSize;
  } else {
    position += n;
    bufferOffset += n;
  }
  return 0;
}

void CDataStream::Seek(int32_t pos) {
  position = pos;
  if (!decoded) {
    reader->Seek(pos);
    return;
  }
  // Without chunks the whole entry is in the buffer, so the offset is the position itself.
  if (!Shared().chunkMode) {
    bufferOffset = pos;
    return;
  }
  // A different chunk is decoded after moving the reader to its start in the chunk table; the
  // offset is then pos within the chunk.
  int32_t wanted = pos >> 17;
  if (wanted != chunk) {
    const uint32_t* table = Shared().chunkTable;
    if (table != nullptr && wanted >= 0 && wanted + 1 < kBarMaxPositions) {
      reader->Seek(static_cast<int32_t>(table[wanted]));
      DecodeChunk(wanted);
    } else {
      chunk = wanted;
      decodedBytes = 0;
    }
  }
  bufferOffset = pos & (kChunkSize - 1);
}

int32_t CDataStream::Tell() const {
  return decoded ? position : reader->Tell();
}

int32_t CDataStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return static_cast<int8_t>(b);
}

int32_t CDataStream::ReadU16() {
  uint8_t b[2] = {};
  Read(b, 2);
  return static_cast<int16_t>(b[0] | b[1] << 8);
}

uint32_t CDataStream::ReadU32() {
  uint8_t b[4] = {};
  Read(b, 4);
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

// ---- archive tables ----

namespace {

template <typename ReadBytes>
int ReadTable(BarIndex* index, int32_t base, ReadBytes read) {
  // Short reads are not detected: head and b start zeroed, so missing bytes read as 0.
  uint8_t head[2] = {};
  read(head, 2);
  // The count is a signed 16-bit value and must be 1..kBarMaxPositions - 1.
  int32_t n = static_cast<int16_t>(head[0] | head[1] << 8);
  if (n < 1 || n > kBarMaxPositions - 1) return kBarBadCount;
  // Positions are stored relative to the table's end: base 0 with n 3 gives tableEnd 14, so a
  // stored 0 becomes 14.
  uint32_t tableEnd = static_cast<uint32_t>(base) + 2 + 4 * static_cast<uint32_t>(n);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t b[4] = {};
    read(b, 4);
    index->positions[i] = (b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24) + tableEnd;
  }
  // n positions bound n - 1 entries, entry i ending at position i + 1.
  index->count = n - 1;
  return kBarOk;
}

}  // namespace

int BarReadIndex(BarIndex* index, CDataStream* stream, int32_t base) {
  if (stream == nullptr || index == nullptr) return kBarNoStream;
  return ReadTable(index, base, [stream](uint8_t* dst, int32_t n) { stream->Read(dst, n); });
}

int BarReadIndexFile(BarIndex* index, CFileReader* reader, int32_t base) {
  if (reader == nullptr || index == nullptr) return kBarNoStream;
  return ReadTable(index, base, [reader](uint8_t* dst, int32_t n) { reader->Read(dst, n); });
}
