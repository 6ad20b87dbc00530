// Palettised textures with power-of-two sides, held one byte a texel, and the
// two bump arenas (texels, palettes) that hold all texture memory.
#pragma once

#include <cstddef>
#include <cstdint>

// Texel formats (low six bits of a texture record's format byte).
enum : uint8_t {
  TEXFMT_A3I5 = 1,   // bits 5-7 alpha, bits 0-4 palette index
  TEXFMT_PAL4 = 2,   // four texels a byte in the file
  TEXFMT_PAL16 = 3,  // two texels a byte in the file
  TEXFMT_A5I3 = 6,   // bits 3-7 alpha, bits 0-2 palette index
  // any other value: one palette index a byte
};

// Texture flags.
constexpr uint16_t kTextureKeyed = 4;  // colour 0 is transparent

// Sizes of the two arenas inside the game's resource arena.
constexpr uint32_t kTexelArenaBytes = 1500000;
constexpr uint32_t kPaletteArenaBytes = 128000;
constexpr uint32_t kTextureArenaBytes = kTexelArenaBytes + kPaletteArenaBytes;

// Largest packed texel block a record may hold.
constexpr uint32_t kMaxPackedTexels = 66560;

// The texture record's header: width, height, format, colours, palette count.
constexpr uint32_t kTextureHeaderBytes = 7;

// Load results.
constexpr int kTextureBadWidth = -100;
constexpr int kTextureBadHeight = -101;
constexpr int kTextureOddColours = -102;
constexpr int kTextureTooLarge = -1;

struct TextureArena {
  uint8_t* texels = nullptr;    // start of the texel area
  uint8_t* palettes = nullptr;  // start of the palette area
  uint32_t texelOffset = 0;
  uint32_t paletteOffset = 0;
};

extern TextureArena g_textureArena;

// The arenas start in the game's own resource arena. Binding points them at
// another region of kTextureArenaBytes (texel area first, palette area after
// it), or back at the game's own with null, and resets them.
void BindTextureArenas(uint8_t* region);
void ResetTextureArenas();
// Bump allocations; null when the request does not fit the rest of the area.
uint8_t* TexelArenaAlloc(uint32_t bytes);
uint8_t* PaletteArenaAlloc(uint32_t bytes);

// Reads the record's bytes. Anything with Read(void*, n) works (the data
// stream, or a memory source in the tools and tests).
struct TextureSource {
  virtual ~TextureSource() = default;
  // Bytes that cannot be read are delivered as 0.
  virtual void ReadBytes(void* dst, uint32_t bytes) = 0;
};

template <class Stream>
struct TextureStreamSource : TextureSource {
  explicit TextureStreamSource(Stream* s) : stream(s) {}
  void ReadBytes(void* dst, uint32_t bytes) override {
    // A short read does not fail the load; the missing bytes read as 0.
    auto* p = static_cast<uint8_t*>(dst);
    for (uint32_t i = 0; i < bytes; ++i) p[i] = 0;
    stream->Read(dst, bytes);
  }
  Stream* stream;
};

class CTexture {
 public:
  uint8_t log2Width = 0;
  uint8_t log2Height = 0;
  uint8_t* texels = nullptr;
  uint16_t* palette = nullptr;
  uint16_t* paletteBlock = nullptr;
  uint16_t flags = 0;
  uint8_t paletteCount = 0;
  uint16_t paletteStride = 0;
  uint16_t paletteIndex = 0;
  uint8_t loaded = 0;
  uint8_t format = 0;

  CTexture() = default;
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;
  virtual ~CTexture();

  // The texture to draw (the render context asks every texture).
  virtual CTexture* GetTexture() { return this; }
  virtual CTexture* GetFrame(int index) { return index == 0 ? this : nullptr; }
  // A still texture has no animation.
  virtual int IsAnimated() { return 0; }
  virtual void Advance() {}

  // Reads one texture record: 0, or -100, -101, -102 or -1.
  template <class Stream>
  [[nodiscard]] int Load(Stream* stream) {
    TextureStreamSource<Stream> source(stream);
    return LoadFrom(source);
  }
  [[nodiscard]] int LoadFrom(TextureSource& source);
  // The blank 8x8 default texture; 0.
  [[nodiscard]] int MakeDefault();
  // Makes palette `index` current when the texture has it.
  void SelectPalette(uint32_t index);

  int Width() const { return 1 << log2Width; }
  int Height() const { return 1 << log2Height; }

 private:
  void Release();
};
