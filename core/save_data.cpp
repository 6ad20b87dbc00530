#include "core/save_data.h"

#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_path.h"
#include "host/file.h"

namespace {

// The names a damaged save is kept under: name + ".bad" (an older copy there
// is replaced), else the first of these that nothing stands at yet.
constexpr int kSpareBadNames = 9;

// Keeps a damaged save file aside before a fresh save can replace it, and
// tells the player where it went. False when it could not be kept: it must
// then stay where it is.
bool KeepDamagedSave(const char* name) {
  char path[512];
  char bad[520];
  const char* program = build::Current().programName;
  if (!BuildDataPath(path, sizeof path, name)) return false;
  std::snprintf(bad, sizeof bad, "%s.bad", path);
  bool kept = host::FileCopy(path, bad);
  for (int spare = 1; !kept && spare <= kSpareBadNames; ++spare) {
    std::snprintf(bad, sizeof bad, "%s.bad%d", path, spare);
    kept = host::FileStateOf(bad) == host::FileState::Missing && host::FileCopy(path, bad);
  }
  if (kept) {
    host::Notice(
        "%s: the save file \"%s\" failed its checks; it is kept as \"%s\" and the game starts afresh\n",
        program, path, bad);
  } else {
    host::Notice(
        "%s: the save file \"%s\" failed its checks and could not be kept as \"%s.bad\"; it is left as it "
        "is and the game starts afresh without saving\n",
        program, path, path);
  }
  return kept;
}

}  // namespace

// ---- CMemStream ----

CMemStream::CMemStream(uint8_t* base, int32_t capacity) : base(base), position(0), capacity(capacity) {}
CMemStream::~CMemStream() = default;

void CMemStream::Skip(int32_t n) {
  position += n;
}

void CMemStream::Read(void* dst, int32_t n) {
  if (n <= 0) return;
  uint8_t* out = static_cast<uint8_t*>(dst);
  std::memset(out, 0, static_cast<size_t>(n));
  int64_t from = std::max<int64_t>(position, 0);
  int64_t to = std::min<int64_t>(static_cast<int64_t>(position) + n, capacity);
  if (from < to) std::memcpy(out + (from - position), base + from, static_cast<size_t>(to - from));
  position += n;
}

void CMemStream::Write(const void* src, int32_t n) {
  if (n <= 0) return;
  const uint8_t* in = static_cast<const uint8_t*>(src);
  int64_t from = std::max<int64_t>(position, 0);
  int64_t to = std::min<int64_t>(static_cast<int64_t>(position) + n, capacity);
  if (from < to) std::memcpy(base + from, in + (from - position), static_cast<size_t>(to - from));
  position += n;
}

void CMemStream::Rewind() {
  position = 0;
}

int32_t CMemStream::Tell() {
  return position;
}

uint8_t CMemStream::ReadU8() {
  uint8_t v = 0;
  Read(&v, 1);
  return v;
}

uint16_t CMemStream::ReadU16() {
  uint16_t v = 0;
  Read(&v, 2);
  return v;
}

uint32_t CMemStream::ReadU32() {
  uint32_t v = 0;
  Read(&v, 4);
  return v;
}

// ---- CSaveData ----

CSaveData::CSaveData() : image(nullptr), backup(nullptr), lengthStream(nullptr), dataStream(nullptr) {}

CSaveData::~CSaveData() {
  GameFree(image);
  GameFree(backup);
  GameDelete(lengthStream);
  GameDelete(dataStream);
}

int CSaveData::Init() {
  image = static_cast<uint8_t*>(GameAlloc(kSaveImageSize));
  if (image == nullptr) return kSaveInitNoImage;
  lengthStream = GameNew<CMemStream>(image + 4, kSaveImageSize - 4);
  if (lengthStream == nullptr) return kSaveInitNoLengthStream;
  dataStream = GameNew<CMemStream>(image + kSavePayloadHeader, kSaveImageSize - kSavePayloadHeader);
  if (dataStream == nullptr) return kSaveInitNoDataStream;
  return kSaveOk;
}

void CSaveData::Clear() {
  lengthStream->Rewind();
  lengthStream->WriteU16(0);
}

CMemStream* CSaveData::GetDataStream() {
  lengthStream->Rewind();
  dataStream->Rewind();
  dataStream->Skip(lengthStream->ReadU16());
  return dataStream;
}

void CSaveData::EndWrite() {
  lengthStream->Rewind();
  // A record run past the image keeps an over-long length, which the file
  // write then refuses.
  int32_t length = std::clamp<int32_t>(dataStream->Tell(), 0, 0xFFFF);
  dataStream->Rewind();
  lengthStream->WriteU16(static_cast<uint16_t>(length));
  // Both streams stand after the data.
  dataStream->Skip(length);
  lengthStream->Skip(length);
}

uint16_t CSaveData::GetRecordLength(int n) {
  lengthStream->Rewind();
  for (int i = 0; i < n; ++i) lengthStream->Skip(lengthStream->ReadU16());
  return lengthStream->ReadU16();
}

int CSaveData::WriteFile() {
  image[0] = kSaveImageTag;
  image[1] = 0;
  image[2] = 0;
  image[3] = 0;
  lengthStream->Rewind();
  int32_t total = lengthStream->ReadU16() + kSavePayloadHeader;
  // Data that ran past the image cannot be saved whole.
  if (total > kSaveImageSize) return kSaveWriteFailed;
  image[2] = static_cast<uint8_t>(total);
  image[3] = static_cast<uint8_t>(total >> 8);
  return WriteSaveFile(kSaveFileName, image, total);
}

int CSaveData::ReadFile() {
  int result = ReadSaveFile(kSaveFileName, image, kSaveImageTag);
  if (result < 0) return result;
  // A payload of 4 or 5 bytes is a valid file that holds no data: the
  // length bytes the file did not give read as 0.
  int32_t total = static_cast<int16_t>(image[2] | image[3] << 8);
  for (int32_t i = total; i < kSavePayloadHeader; ++i) image[i] = 0;
  // The stored data must lie within the payload that was checked.
  if ((image[4] | image[5] << 8) > std::max(total - kSavePayloadHeader, 0))
    return KeepDamagedSave(kSaveFileName) ? kSaveDamaged : kSaveDamagedNotKept;
  return kSaveOk;
}

void CSaveData::Snapshot() {
  if (backup == nullptr) backup = static_cast<uint8_t*>(GameAlloc(kSaveImageSize));
  if (backup != nullptr) std::memcpy(backup, image, kSaveImageSize);
}

void CSaveData::Restore() {
  if (backup == nullptr) return;
  std::memcpy(image, backup, kSaveImageSize);
  GameFree(backup);
  backup = nullptr;
}

// ---- the file ----

uint32_t Crc32(const uint8_t* bytes, size_t n) {
  return n == 0 ? 0 : lzma_crc32(bytes, n, 0);
}

namespace {

const uint8_t kSaveMagic[4] = {0x4E, 0x3D, 0x5A, 0x20};

bool WriteAll(host::HostFile* file, const void* bytes, size_t n) {
  return host::FileWrite(bytes, 1, n, file) == n;
}

// The name a save is written under before it replaces the file at `path`.
void TemporaryPath(const char* path, char* temp, size_t size) {
  std::snprintf(temp, size, "%s.tmp", path);
}

}  // namespace

int WriteSaveFile(const char* name, const uint8_t* image, int32_t n) {
  if (name == nullptr || image == nullptr || n < 1) return kSaveWriteFailed;
  char path[512];
  char temp[520];
  if (!BuildDataPath(path, sizeof path, name)) return kSaveWriteFailed;
  // Written beside the real file first, so a failure leaves the old one whole.
  // The temporary file is made new: what stands at its name (a file a cut-off
  // save left, a link, a pipe) is never opened but removed first; a folder
  // there, or a name that cannot be freed, fails the save.
  TemporaryPath(path, temp, sizeof temp);
  host::HostFile* file = host::FileOpen(temp, "wbx");
  if (file == nullptr && host::FileRemove(temp)) file = host::FileOpen(temp, "wbx");
  if (file == nullptr) return kSaveWriteFailed;
  uint8_t crc[4];
  uint32_t value = Crc32(image, static_cast<size_t>(n));
  for (int i = 0; i < 4; ++i) crc[i] = static_cast<uint8_t>(value >> (8 * i));
  bool ok = WriteAll(file, kSaveMagic, 4) && WriteAll(file, crc, 4) &&
            WriteAll(file, image, static_cast<size_t>(n));
  // On the disk before it takes the old file's place, so that a power cut
  // leaves the old save or the new one, whole.
  ok = host::FileSync(file) == 0 && ok;
  ok = host::FileClose(file) == 0 && ok;
  if (ok) ok = host::FileRename(temp, path);
  if (!ok) {
    host::FileRemove(temp);
    return kSaveWriteFailed;
  }
  // The new name on the disk too. The new save already stands in the old
  // one's place, so a folder that cannot be synced fails nothing.
  (void)host::FolderSync(path);
  return kSaveOk;
}

namespace {

int CheckSaveFile(host::HostFile* file, uint8_t* image, int firstByte) {
  uint8_t head[8];
  if (host::FileRead(head, 1, 4, file) != 4 || std::memcmp(head, kSaveMagic, 4) != 0) return kSaveDamaged;
  if (host::FileRead(head + 4, 1, 4, file) != 4) return kSaveDamaged;
  uint32_t stored = head[4] | head[5] << 8 | head[6] << 16 | static_cast<uint32_t>(head[7]) << 24;
  if (host::FileRead(image, 1, 4, file) != 4 || image[0] != firstByte) return kSaveDamaged;
  int32_t total = static_cast<int16_t>(image[2] | image[3] << 8);
  if (total < 4 || total > kSaveImageSize) return kSaveDamaged;
  size_t rest = static_cast<size_t>(total - 4);
  if (host::FileRead(image + 4, 1, rest, file) != rest) return kSaveDamaged;
  return Crc32(image, static_cast<size_t>(total)) == stored ? kSaveOk : kSaveDamaged;
}

}  // namespace

int ReadSaveFile(const char* name, uint8_t* image, int firstByte) {
  if (name == nullptr || image == nullptr) return kSaveBadArgument;
  char path[512];
  if (!BuildDataPath(path, sizeof path, name)) return kSaveDamaged;
  // A temporary file beside it is what a save that was cut off left. A
  // folder there is not the game's: it stays, as does what cannot be removed,
  // and each save fails while it stands there.
  char temp[520];
  TemporaryPath(path, temp, sizeof temp);
  if (!host::FileRemove(temp) && host::FileExists(temp)) {
    const char* program = build::Current().programName;
    if (host::FileStateOf(temp) == host::FileState::Folder) {
      host::Notice(
          "%s: \"%s\" is a folder, not the game's; it is left as it is, and the game cannot save while it "
          "stands there\n",
          program, temp);
    } else {
      host::Notice("%s: \"%s\" could not be removed; the game cannot save while it stands there\n", program,
                   temp);
    }
  }
  host::HostFile* file = host::FileOpen(path, "rb");
  if (file == nullptr) return kSaveDamaged;
  int result = CheckSaveFile(file, image, firstByte);
  host::FileClose(file);
  if (result != kSaveOk && !KeepDamagedSave(name)) return kSaveDamagedNotKept;
  return result;
}

std::vector<std::string> SaveFileNames() {
  std::vector<std::string> names = {kSaveFileName, std::string(kSaveFileName) + ".tmp",
                                    std::string(kSaveFileName) + ".bad"};
  for (int spare = 1; spare <= kSpareBadNames; ++spare)
    names.push_back(std::string(kSaveFileName) + ".bad" + std::to_string(spare));
  return names;
}

bool IsSaveFileName(const char* fileName) {
  if (fileName == nullptr) return false;
  for (const std::string& name : SaveFileNames()) {
    if (name == fileName) return true;
  }
  return false;
}
