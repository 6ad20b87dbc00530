/*
 * TestFrame owns a frame-sized pixel vector, points a CSurface at it and makes that surface the
 * sprite target until the frame is destroyed. The loaders write one bank entry into a one-entry
 * compressed archive and open it as a data stream. They then read its index, decode that single
 * entry and let CSprite read from the stream. TestColour gives the 16-bit value a palette index is
 * stored as.
 */
#include "tests/support/sprite_fixture.h"

#include <algorithm>

#include "core/build_settings.h"
#include "core/data_stream.h"

// The members start in declaration order (width, height, then pixels), so the vector is sized from
// dimensions already set.
TestFrame::TestFrame(uint16_t fill)
    : width(build::FrameWidth()),
      height(build::FrameHeight()),
      pixels(static_cast<size_t>(width) * height, fill) {
  surface.Reset();
  surface.SetTarget(pixels.data(), width, height);
  SetSpriteSurface(&surface);
}

// Unbinds the sprite surface, because it points into this object's pixels, which go away with it.
TestFrame::~TestFrame() {
  SetSpriteSurface(nullptr);
}

void TestFrame::Fill(uint16_t value) {
  std::fill(pixels.begin(), pixels.end(), value);
}

int LoadTestBank(const TestDataFolder& folder, CSprite& sprite, const tools::SpriteBank& bank,
                 const tools::Bitmap* bitmap) {
  return LoadTestBankEntry(folder, sprite, tools::BuildSpriteBankEntry(bank), bitmap);
}

int LoadTestBankEntry(const TestDataFolder& folder, CSprite& sprite, const tools::Bytes& entry,
                      const tools::Bitmap* bitmap) {
  // Every call writes the same name, so each load replaces the previous archive in the folder.
  folder.Write("one.bar", tools::BuildCompressedArchive({entry}));
  CDataStream* stream = CDataStream::Open("one.bar", 0);
  // -1000 means the archive could not be opened at all; otherwise the result comes from the index
  // read, the decode or the sprite load.
  if (stream == nullptr) return -1000;
  BarIndex index;
  int result = BarReadIndex(&index, stream, 0);
  if (result == 0) {
    // The gap between the first two index positions is the length of the archive's only entry.
    result =
        stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0, nullptr, true);
    if (result == 0) {
      if (bitmap == nullptr) {
        result = sprite.Load(stream);
      } else {
        result = sprite.LoadHeader(stream);
        if (result == 0)
          result = sprite.SetSheetImage(bitmap->pixels.data(), bitmap->w, bitmap->h, bitmap->bitsPerPixel);
      }
    }
    // The entry is ended whenever the index was read, even if decoding or loading failed; the
    // stream is closed on every path after a successful open.
    stream->EndEntry();
  }
  CDataStream::Close(&stream);
  return result;
}

uint16_t TestColour(int i) {
  // The low 5 bits of i stay as they are, the next 3 bits move to bits 5 to 7, and bit 14 is
  // always set; for example, i = 37 gives 5 | 1 << 5 | 16384 = 0x4025.
  return static_cast<uint16_t>((i & 31) | (i >> 5 & 7) << 5 | 16 << 10);
}
