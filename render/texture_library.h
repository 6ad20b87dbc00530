// The texture library: the index of "textureslib.bar" and every texture a
// level has loaded from it. Drawables keep the address of an entry's slot, so
// that a texture loaded or unloaded later is seen at their next draw.
#pragma once

#include <cstdint>

class CTexture;
class CDataStream;

// The address of a library slot (the entry's texture pointer). The slot holds
// the loaded texture, the library's default texture or null.
using TextureRef = CTexture**;

// The library's file beside the program.
constexpr const char* kTextureLibraryFile = "textureslib.bar";

// Usage marks of an entry.
constexpr uint8_t kTextureNeeded = 1;
constexpr uint8_t kTextureLeftOut = 2;  // left out by the level

// Id ranges of unloading: bit 0 ids below 1000, bit 1 ids 1000-29999, bit 2
// ids 30000-65534; 15 means every entry.
constexpr uint32_t kUnloadAll = 15;

// Shared by both libraries: an index read or a load that went through.
constexpr int kLibraryOk = 0;

// Results of opening the index.
constexpr int kTextureIndexNoFile = -1;
constexpr int kTextureIndexNoPositions = -2;
constexpr int kTextureIndexNoIds = -3;
constexpr int kTextureIndexNoUsage = -4;
constexpr int kTextureIndexNoSlots = -5;
constexpr int kTextureIndexNoSizeCodes = -6;
constexpr int kTextureIndexNoDefault = -7;
constexpr int kTextureIndexEmpty = -10;
// Reading the records or the sizes.
constexpr int kTextureIndexBad = -1;  // no stream, or offsets that do not increase

// Results of loading the marked textures.
constexpr int kTextureLoadNoFile = -1;
constexpr int kTextureLoadNoMemory = -2;
constexpr int kTextureLoadDamaged = -22;

class CTextureLibrary {
 public:
  CTextureLibrary() = default;
  CTextureLibrary(const CTextureLibrary&) = delete;
  CTextureLibrary& operator=(const CTextureLibrary&) = delete;

  // Opens "textureslib.bar", keeps the stream and allocates the arrays and
  // the default texture: kLibraryOk, kTextureIndexNoFile, kTextureIndexEmpty
  // or a kTextureIndexNo... allocation failure. An index opened before is
  // destroyed first.
  [[nodiscard]] int OpenIndex();
  // Reads the records from the kept stream: kLibraryOk or kTextureIndexBad.
  [[nodiscard]] int ReadIndex();
  // Fills the size codes and closes the kept stream: kLibraryOk or
  // kTextureIndexBad (no stream).
  [[nodiscard]] int ReadSizes();

  // Entry index of id, or -1.
  int FindIndex(int32_t id) const;
  void MarkUsed(int32_t id, uint8_t mask);
  // Loads every needed texture and releases the others: kLibraryOk or a
  // kTextureLoad... failure.
  [[nodiscard]] int LoadMarked();
  // The slot of id's entry, or null for an id not in the index.
  TextureRef GetTextureSlot(int32_t id);
  // Size code of id's entry ((log2 w + 2) | (log2 h + 2) << 4), 0 when absent.
  uint8_t GetSizeCode(int32_t id) const;
  void Unload(uint32_t mask);
  void Destroy();

  CTexture* defaultTexture = nullptr;
  CTexture** textures = nullptr;
  int32_t count = 0;  // entries (records - 1)
  uint32_t* positions = nullptr;
  uint16_t* ids = nullptr;
  uint8_t* usage = nullptr;
  uint8_t* sizeCodes = nullptr;
  CDataStream* stream = nullptr;
  int32_t n = 0;  // records

 private:
  void ReleaseEntry(int index);
};

// Shared by both libraries: true when id lies in one of mask's id ranges.
bool LibraryIdInMask(int32_t id, uint32_t mask, bool textures);
// Binary search of the ascending ids (count entries): the index or -1.
int LibraryFindId(const uint16_t* ids, int32_t count, int32_t id);
// Reads n index records (u32 offset, u16 id): kLibraryOk, or kTextureIndexBad
// when the offsets do not increase or reach past what a file position holds.
[[nodiscard]] int LibraryReadRecords(CDataStream* stream, int32_t n, uint32_t* positions, uint16_t* ids);
// Size code of a width and height.
uint8_t TextureSizeCode(uint32_t width, uint32_t height);
