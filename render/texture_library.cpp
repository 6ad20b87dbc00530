/*
 * Reads the texture library file's index and holds the textures loaded from it, one slot per
 * entry. OpenIndex allocates the per-entry arrays and a blank default texture, ReadIndex turns the
 * records into absolute positions and ids, and ReadSizes reads each entry's size and closes the
 * kept stream, so the three run in that order. MarkUsed sets usage bits that LoadMarked acts on in
 * one walk of a newly opened stream. Unload and Destroy release textures by id range. Drawables
 * hold slot addresses, so they see each slot change at their next draw.
 */
#include "render/texture_library.h"

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/texture.h"

namespace {

int LowestBit(uint32_t v) {
  return v == 0 ? 0 : __builtin_ctz(v);
}

}  // namespace

// Bit 0 covers ids below 1000 in both libraries, and id 65535 matches only kUnloadAll. The other
// library puts all remaining ids under bit 1; textures split them at 30000, so 29999 needs bit 1
// and 30000 needs bit 2.
bool LibraryIdInMask(int32_t id, uint32_t mask, bool textures) {
  if (mask == kUnloadAll) return true;
  if (id < 1000) return (mask & 1) != 0;
  if (id == 65535) return false;
  if (!textures) return (mask & 2) != 0;
  return id < 30000 ? (mask & 2) != 0 : (mask & 4) != 0;
}

// ids must be ascending; a count of 0 makes hi -1 and gives -1 at once.
int LibraryFindId(const uint16_t* ids, int32_t count, int32_t id) {
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) >> 1;
    if (ids[mid] == id) return mid;
    if (ids[mid] < id) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

// Example: 64 by 32 gives (6 + 2) | (5 + 2) << 4 = 0x78.
uint8_t TextureSizeCode(uint32_t width, uint32_t height) {
  return static_cast<uint8_t>(((LowestBit(width) + 2) & 15) | (LowestBit(height) + 2) << 4);
}

int LibraryReadRecords(CDataStream* stream, int32_t n, uint32_t* positions, uint16_t* ids) {
  // The table follows a u16 record count, taking 2 bytes plus 6 per record, and stored offsets
  // count from its end. With n 3 and stored offsets 0, 100 and 250, the positions are 20, 120 and
  // 270: two entries of 100 and 150 bytes, with the last record only marking an end.
  const int64_t base = 6 * static_cast<int64_t>(n) + 2;
  for (int32_t i = 0; i < n; ++i) {
    const int64_t position = static_cast<int64_t>(stream->ReadU32()) + base;
    ids[i] = static_cast<uint16_t>(stream->ReadU16());
    // Every entry must have a length and lie where a file position reaches.
    if (position > INT32_MAX || (i > 0 && position <= positions[i - 1])) return kTextureIndexBad;
    positions[i] = static_cast<uint32_t>(position);
  }
  return kLibraryOk;
}

int CTextureLibrary::OpenIndex() {
  // A new index replaces the one before, with every texture loaded through it.
  Destroy();
  stream = CDataStream::Open(kTextureLibraryFile, 0);
  if (stream == nullptr) return kTextureIndexNoFile;
  n = stream->ReadU16() & 0xFFFF;
  // An index without records has no end marker either.
  if (n < 1) return kTextureIndexEmpty;
  // Each entry's length is the gap to the next position, so the n positions serve count entries.
  count = n - 1;
  positions = static_cast<uint32_t*>(GameAlloc(sizeof(uint32_t) * n));
  if (positions == nullptr) return kTextureIndexNoPositions;
  ids = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * n));
  if (ids == nullptr) return kTextureIndexNoIds;
  usage = static_cast<uint8_t*>(GameAlloc(n));
  if (usage == nullptr) return kTextureIndexNoUsage;
  textures = static_cast<CTexture**>(GameAlloc(sizeof(CTexture*) * (count + 1)));
  if (textures == nullptr) return kTextureIndexNoSlots;
  sizeCodes = static_cast<uint8_t*>(GameAlloc(count + 1));
  if (sizeCodes == nullptr) return kTextureIndexNoSizeCodes;
  defaultTexture = GameNew<CTexture>();
  if (defaultTexture == nullptr || defaultTexture->MakeDefault() != 0) return kTextureIndexNoDefault;
  for (int32_t i = 0; i < count; ++i) textures[i] = defaultTexture;
  return kLibraryOk;
}

int CTextureLibrary::ReadIndex() {
  if (stream == nullptr || positions == nullptr || ids == nullptr) return kTextureIndexBad;
  return LibraryReadRecords(stream, n, positions, ids);
}

int CTextureLibrary::ReadSizes() {
  if (stream == nullptr || sizeCodes == nullptr) return kTextureIndexBad;
  for (int32_t i = 0; i < count; ++i) {
    // Skip is relative, so the distance runs from wherever the previous entry's EndEntry left the
    // stream.
    stream->Skip(static_cast<int32_t>(positions[i]) - stream->Tell());
    (void)stream->DecodeEntry(static_cast<int32_t>(positions[i + 1] - positions[i]), 0, nullptr, true);
    // These are the first two u16 of the decoded entry, the record header's width and height.
    const uint32_t width = stream->ReadU16() & 0xFFFF;
    const uint32_t height = stream->ReadU16() & 0xFFFF;
    stream->EndEntry();
    sizeCodes[i] = TextureSizeCode(width, height);
  }
  CDataStream::Close(&stream);
  return kLibraryOk;
}

int CTextureLibrary::FindIndex(int32_t id) const {
  return ids == nullptr ? -1 : LibraryFindId(ids, count, id);
}

void CTextureLibrary::MarkUsed(int32_t id, uint8_t mask) {
  const int index = FindIndex(id);
  // Marks accumulate by OR. LoadMarked loads only when the low two bits equal kTextureNeeded, so
  // an entry also marked kTextureLeftOut stays on the default.
  if (index >= 0) usage[index] |= mask;
}

TextureRef CTextureLibrary::GetTextureSlot(int32_t id) {
  const int index = FindIndex(id);
  return index < 0 || textures == nullptr ? nullptr : &textures[index];
}

uint8_t CTextureLibrary::GetSizeCode(int32_t id) const {
  const int index = FindIndex(id);
  return index < 0 || sizeCodes == nullptr ? 0 : sizeCodes[index];
}

void CTextureLibrary::ReleaseEntry(int index) {
  // The slot is left null, not on the default; LoadMarked treats a null slot like the default.
  if (textures[index] != defaultTexture) GameDelete(textures[index]);
  textures[index] = nullptr;
}

int CTextureLibrary::LoadMarked() {
  if (textures == nullptr || positions == nullptr) return kTextureLoadNoFile;
  CDataStream* file = CDataStream::Open(kTextureLibraryFile, 0);
  if (file == nullptr) return kTextureLoadNoFile;
  // After this one skip the walk never seeks, so each branch must leave the file at the next
  // entry's start, either by decoding the entry or by Skip(length).
  file->Skip(static_cast<int32_t>(positions[0]) - file->Tell());
  int result = kLibraryOk;
  for (int32_t i = 0; i < count && result == kLibraryOk; ++i) {
    const int32_t length = static_cast<int32_t>(positions[i + 1] - positions[i]);
    const bool needed = (usage[i] & 3) == kTextureNeeded;
    if (needed && (textures[i] == defaultTexture || textures[i] == nullptr)) {
      CTexture* texture = GameNew<CTexture>();
      if (texture == nullptr) {
        result = kTextureLoadNoMemory;
        break;
      }
      // A damaged entry decodes short; the texture loader then fails on it.
      (void)file->DecodeEntry(length, 0, nullptr, true);
      const int status = texture->Load(file);
      file->EndEntry();
      if (status < 0) {
        // The damaged record leaves its entry on the default texture.
        GameDelete(texture);
        textures[i] = defaultTexture;
        // The first failure ends the walk; later slots keep what they held.
        result = kTextureLoadDamaged;
        break;
      }
      textures[i] = texture;
    } else {
      // An entry that is not needed, or is also marked as left out, gets the default back.
      if (!needed) {
        if (textures[i] != defaultTexture) GameDelete(textures[i]);
        textures[i] = defaultTexture;
      }
      file->Skip(length);
    }
  }
  // The file is closed on every path, failures included.
  CDataStream::Close(&file);
  return result;
}

void CTextureLibrary::Unload(uint32_t mask) {
  if (textures == nullptr) return;
  // Released slots stay null with their usage cleared, so they load again only after a new
  // MarkUsed.
  for (int32_t i = count - 1; i >= 0; --i) {
    if (!LibraryIdInMask(ids[i], mask, true)) continue;
    ReleaseEntry(i);
    usage[i] = 0;
  }
}

void CTextureLibrary::Destroy() {
  Unload(kUnloadAll);
  GameFree(textures);
  GameFree(positions);
  GameFree(ids);
  GameFree(usage);
  GameFree(sizeCodes);
  textures = nullptr;
  positions = nullptr;
  ids = nullptr;
  usage = nullptr;
  sizeCodes = nullptr;
  GameDelete(defaultTexture);
  defaultTexture = nullptr;
  if (stream != nullptr) CDataStream::Close(&stream);
  count = 0;
  n = 0;
}
