// The save container: the image of "data.sav"'s payload in memory, the save
// stream every saved object writes its record through, and the file itself
// (magic "N=Z ", CRC-32 of the payload, the payload).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kSaveImageSize = 25600;
constexpr int32_t kSavePayloadHeader = 6;  // 43, 0, s16 payload size, u16 data length
constexpr const char* kSaveFileName = "data.sav";
constexpr uint8_t kSaveImageTag = 43;  // payload byte 0 of every save

// Results of the save file operations.
constexpr int kSaveOk = 0;
constexpr int kSaveBadArgument = -100;  // reading: a null name or buffer
constexpr int kSaveDamaged = -102;      // reading: missing, empty or damaged file
constexpr int kSaveWriteFailed = -103;  // writing: bad argument, open failure, short write
// Reading: a damaged file that could not be set aside. It stays where it is,
// and nothing may replace it (the game runs without saving).
constexpr int kSaveDamagedNotKept = -104;

// Results of CSaveData::Init.
constexpr int kSaveInitNoImage = -1;
constexpr int kSaveInitNoLengthStream = -10;
constexpr int kSaveInitNoDataStream = -11;

// The save stream over part of the image. Values go in the machine's byte
// order. Reads and writes beyond its capacity touch nothing outside it (the
// missing bytes read as 0); the position still moves on.
class CMemStream {
 public:
  CMemStream(uint8_t* base, int32_t capacity);
  virtual ~CMemStream();
  virtual void Skip(int32_t n);
  virtual void Read(void* dst, int32_t n);
  virtual void Write(const void* src, int32_t n);
  virtual void Rewind();
  virtual int32_t Tell();

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  void WriteU8(uint8_t v) { Write(&v, 1); }
  void WriteU16(uint16_t v) { Write(&v, 2); }
  void WriteU32(uint32_t v) { Write(&v, 4); }

  uint8_t* base;
  int32_t position;
  int32_t capacity;
};

// A signed word through the save stream, as the unsigned word of its bits.
inline void WriteS32(CMemStream* s, int32_t v) {
  s->WriteU32(static_cast<uint32_t>(v));
}
inline int32_t ReadS32(CMemStream* s) {
  return static_cast<int32_t>(s->ReadU32());
}

class CSaveData {
 public:
  CSaveData();
  virtual ~CSaveData();
  // kSaveOk or one of the kSaveInit... failures.
  [[nodiscard]] int Init();
  void Clear();
  // The data stream, standing at the end of the stored data.
  CMemStream* GetDataStream();
  void EndWrite();
  uint16_t GetRecordLength(int n);
  // kSaveOk or kSaveWriteFailed.
  [[nodiscard]] int WriteFile();
  // kSaveOk or the failure of ReadSaveFile (kSaveDamaged, kSaveDamagedNotKept).
  [[nodiscard]] int ReadFile();
  void Snapshot();
  void Restore();

  uint8_t* image;
  uint8_t* backup;
  CMemStream* lengthStream;
  CMemStream* dataStream;
};

// Writes magic, CRC-32 and n payload bytes through a temporary file (`name`
// + ".tmp", made new) that replaces `name` only once it is complete and on
// the disk: kSaveOk, or kSaveWriteFailed (the old file untouched).
[[nodiscard]] int WriteSaveFile(const char* name, const uint8_t* image, int32_t n);
// Reads and checks such a file into image (at least kSaveImageSize bytes):
// kSaveOk, kSaveBadArgument, kSaveDamaged or kSaveDamagedNotKept. A damaged
// file is kept as name + ".bad" before anything can replace it (or, when that
// cannot be written, under the first free name of name + ".bad1" to ".bad9");
// a temporary file that a save cut off left beside it is removed (a folder
// there, or what cannot be removed, is left, and the console says so).
[[nodiscard]] int ReadSaveFile(const char* name, uint8_t* image, int firstByte);
// Whether `fileName` (a name without its folder) is one the save is written
// or kept under: kSaveFileName, its temporary file and the names a damaged
// save is kept under.
bool IsSaveFileName(const char* fileName);
// Every such name, kSaveFileName first.
std::vector<std::string> SaveFileNames();
// IEEE 802.3 CRC-32, as zlib computes it.
uint32_t Crc32(const uint8_t* bytes, size_t n);
