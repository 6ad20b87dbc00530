/*
 * Loads a sprite bank from a data stream in a fixed order: module rectangles, frames built from
 * placed modules (which may nest other frames), animations, palettes, and then each module's
 * pixels into a CModuleImage. SetSheetImage can instead give the whole bank one RGBA sheet.
 * Drawing walks from an animation to its frame, then to the frame's modules, recursing into nested
 * frames up to kMaxFrameNesting, and sends each module to its image's blit routine on the sprite's
 * surface with the current palette. Playback keeps a current frame and a tick counter per channel
 * and animation, allocated at the first play. Free releases everything and zeroes all counts.
 */
#include "ui/sprite.h"

#include <algorithm>
#include <cstring>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_stream.h"
#include "ui/ui_game.h"

namespace {

// When null, drawing targets the running game's surface.
CSurface* g_spriteSurface = nullptr;

// Every palette holds 256 colours whatever the bank states, so that any
// 8-bit pixel index stays inside it; colours past the stated count are 0.
constexpr int32_t kPaletteSlots = 256;

// A negative count answers null instead of wrapping into a huge size_t request.
template <class T>
T* AllocArray(int64_t count) {
  if (count < 0) return nullptr;
  return static_cast<T*>(GameAlloc(static_cast<size_t>(count) * sizeof(T)));
}

// True when `bytes` more decoded bytes exist at the stream's position, so
// that nothing is read past the end of what the entry decoded to.
bool Fits(const CDataStream* stream, int64_t bytes) {
  // A stream that is not decoded has no known end, so every size passes. Called with 0 bytes, it
  // checks that the header reads have not already run past the end. For example, position 100 with
  // 104 decoded bytes fails a request for 6 bytes.
  if (!stream->decoded) return true;
  return int64_t{stream->position} + bytes <= int64_t{stream->decodedBytes};
}

// A palette entry: transparent (alpha 0) is 0. In the 5-6-5 frame an opaque
// black becomes green 1, so that it stays visible.
uint16_t ToFrameColour(pixel::Format format, uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  // Only an alpha of 0 is transparent; any other alpha gives an opaque colour. This keeps the
  // value 0 for transparent pixels alone.
  if (a == 0) return 0;
  if (format == pixel::k565) {
    const uint16_t c = pixel::FromChannels<pixel::k565>(r, g, b);
    return c == 0 ? 0x0020 : c;
  }
  return pixel::FromChannels<pixel::k555>(r, g, b);
}

// A little-endian signed 16-bit value: the bytes 0xFE, 0xFF give -2.
int16_t S16(const uint8_t* p) {
  return static_cast<int16_t>(p[0] | p[1] << 8);
}

}  // namespace

void SetSpriteSurface(CSurface* surface) {
  g_spriteSurface = surface;
}
// Null while there is neither an override nor a running game.
CSurface* GetSpriteSurface() {
  if (g_spriteSurface != nullptr) return g_spriteSurface;
  return RunningUiGame() != nullptr ? &RunningUiGame()->Surface() : nullptr;
}

// Every pointer and count starts at zero. The clip rectangle covers the whole frame. The surface
// is captured now, so a later SetSpriteSurface does not affect this sprite.
CSprite::CSprite() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  clipX1 = build::FrameWidth();
  clipY1 = build::FrameHeight();
  surface = GetSpriteSurface();
}

CSprite::~CSprite() {
  Free();
}

// ---- loading ----------------------------------------------------------------

int CSprite::ReadModules(CDataStream* stream) {
  // The record size is 2 bytes (size only), plus 2 when flag bit 1 is set, plus 2 more when bit 5
  // is set. So it is 2 or 4 with one of those bits and 6 with both, which ModuleRect reads as no
  // position, u8 x and y, or u16 x and y. Flag bit 24 set means modules carry no position. Every
  // failure answers -1.
  stream->Skip(2);  // version
  const uint32_t flags = stream->ReadU32();
  positioned = (flags & (1u << 24)) == 0;
  wide = (flags >> 5) & 1;
  moduleRecordSize = ((flags & 2) ? 4 : 2) + ((flags & 0x20) ? 2 : 0);
  moduleCount = stream->ReadU16() & 0xFFFF;
  // Catches a header that was read past the end of the decoded data.
  if (!Fits(stream, 0)) return -1;
  if (moduleCount == 0) return 0;
  const int64_t bytes = int64_t{moduleCount} * moduleRecordSize;
  if (!Fits(stream, bytes)) return -1;
  modules = AllocArray<uint8_t>(bytes);
  if (modules == nullptr) return -1;
  stream->Read(modules, static_cast<int32_t>(bytes));
  return 0;
}

// A frame module record holds a low index byte, signed 16-bit x and y offsets, and a flag byte. In
// the flag byte, bits 0-3 are orientation, bit 4 marks a nested frame and bits 6-7 are index bits
// 8-9; for example, fm[0] 0x05 with fm[5] 0x40 names index 261. Each frame takes 4 table bytes
// plus a 4-byte box, which is the 8 bytes per frame checked at once.
int CSprite::ReadFrames(CDataStream* stream) {
  frameModuleCount = stream->ReadU16() & 0xFFFF;
  if (frameModuleCount > 0) {
    const int64_t bytes = int64_t{frameModuleCount} * kFrameModuleBytes;
    if (!Fits(stream, bytes)) return -2;
    frameModules = AllocArray<uint8_t>(bytes);
    if (frameModules == nullptr) return -2;
    stream->Read(frameModules, static_cast<int32_t>(bytes));
  }
  frameCount = stream->ReadU16() & 0xFFFF;
  if (!Fits(stream, 0)) return -2;
  if (frameCount > 0) {
    if (!Fits(stream, int64_t{frameCount} * 8)) return -3;
    frameModuleCounts = AllocArray<uint8_t>(frameCount);
    if (frameModuleCounts == nullptr) return -3;
    frameFirst = AllocArray<uint16_t>(frameCount);
    if (frameFirst == nullptr) return -4;
    for (int32_t f = 0; f < frameCount; ++f) {
      frameModuleCounts[f] = static_cast<uint8_t>(stream->ReadU8());
      stream->Skip(1);
      frameFirst[f] = static_cast<uint16_t>(stream->ReadU16());
      // Each frame's span of frame modules must lie inside the frame-module table.
      if (frameFirst[f] + frameModuleCounts[f] > frameModuleCount) return -4;
    }
    frameBoxes = AllocArray<uint8_t>(int64_t{frameCount} * 4);
    if (frameBoxes == nullptr) return -5;
    stream->Read(frameBoxes, frameCount * 4);
  }

  // Nested frames must name a frame of the bank and must not lead back to
  // the frame they sit in, however indirectly.
  int32_t* pending = AllocArray<int32_t>(int64_t{frameCount} + 1);
  int32_t* queue = AllocArray<int32_t>(int64_t{frameCount} + 1);
  int result = pending != nullptr && queue != nullptr ? 0 : -2;
  for (int32_t i = 0; result == 0 && i < frameModuleCount; ++i) {
    const uint8_t* fm = frameModules + i * kFrameModuleBytes;
    // Checked before the walk below, so that walk never indexes pending past frameCount.
    if ((fm[5] & 0x10) && (fm[0] | (fm[5] & 0xC0) << 2) >= frameCount) result = -2;
  }
  if (result == 0) {
    auto forEachNested = [this](int32_t f, auto visit) {
      for (int32_t n = 0; n < frameModuleCounts[f]; ++n) {
        const uint8_t* fm = frameModules + (frameFirst[f] + n) * kFrameModuleBytes;
        if (fm[5] & 0x10) visit(fm[0] | (fm[5] & 0xC0) << 2);
      }
    };
    // This is a topological count. pending[g] counts the references that nest frame g, and frames
    // referenced by no one start the queue. Taking a frame off the queue releases the frames it
    // nests. Frames on a cycle never reach 0, so the queue ends short: frame 0 nesting 1 and 1
    // nesting 0 leave tail at 0, not 2, and the result is -2.
    for (int32_t f = 0; f < frameCount; ++f) forEachNested(f, [&](int32_t g) { ++pending[g]; });
    int32_t head = 0, tail = 0;
    for (int32_t f = 0; f < frameCount; ++f)
      if (pending[f] == 0) queue[tail++] = f;
    while (head < tail) {
      forEachNested(queue[head++], [&](int32_t g) {
        if (--pending[g] == 0) queue[tail++] = g;
      });
    }
    if (tail != frameCount) result = -2;  // a frame that nests itself
  }
  GameFree(pending);
  GameFree(queue);
  return result;
}

// An animation frame record holds a low frame index byte, a duration in ticks, unsigned x and y
// offset bytes, and a byte with orientation in bits 0-3 and frame index bits 8-9 in bits 6-7. Each
// animation then takes a 16-bit frame count and a 16-bit first entry. Failures answer -6 to -8.
int CSprite::ReadAnimations(CDataStream* stream) {
  animFrameCount = stream->ReadU16() & 0xFFFF;
  if (animFrameCount > 0) {
    const int64_t bytes = int64_t{animFrameCount} * kAnimFrameBytes;
    if (!Fits(stream, bytes)) return -6;
    animFrames = AllocArray<uint8_t>(bytes);
    if (animFrames == nullptr) return -6;
    stream->Read(animFrames, static_cast<int32_t>(bytes));
    for (int32_t i = 0; i < animFrameCount; ++i) {
      const uint8_t* af = animFrames + i * kAnimFrameBytes;
      if ((af[0] | (af[4] & 0xC0) << 2) >= frameCount) return -6;
    }
  }
  animCount = stream->ReadU16() & 0xFFFF;
  if (!Fits(stream, 0)) return -6;
  if (animCount == 0) return 0;
  if (!Fits(stream, int64_t{animCount} * 4)) return -7;
  animFrameCounts = AllocArray<uint8_t>(animCount);
  if (animFrameCounts == nullptr) return -7;
  animFirst = AllocArray<uint16_t>(animCount);
  if (animFirst == nullptr) return -8;
  for (int32_t a = 0; a < animCount; ++a) {
    animFrameCounts[a] = static_cast<uint8_t>(stream->ReadU16());
    animFirst[a] = static_cast<uint16_t>(stream->ReadU16());
    if (animFirst[a] + animFrameCounts[a] > animFrameCount) return -8;
  }
  return 0;
}

// Format 0x4444 stores 2 bytes a colour and 0x8888 stores 4; any other format reads no colours, so
// the palettes are allocated but not filled from the stream. A stated count of 0 means 256
// colours. No palettes at all answers -9. On success, palette 0 is selected.
int CSprite::ReadPalettes(CDataStream* stream) {
  const int32_t format = stream->ReadU16() & 0xFFFF;
  paletteCount = stream->ReadU8() & 0xFF;
  coloursPerPalette = stream->ReadU8() & 0xFF;
  if (coloursPerPalette == 0) coloursPerPalette = 256;
  const int32_t colourBytes = format == 0x4444 ? 2 : format == 0x8888 ? 4 : 0;
  const pixel::Format frameFormat = pixel::Current();
  palettes = paletteCount > 0 ? AllocArray<uint16_t*>(paletteCount) : nullptr;
  if (palettes == nullptr) return -9;
  if (!Fits(stream, 0)) return -10;
  if (!Fits(stream, int64_t{paletteCount} * coloursPerPalette * colourBytes)) return -10;
  for (int32_t p = 0; p < paletteCount; ++p) {
    palettes[p] = AllocArray<uint16_t>(kPaletteSlots);
    if (palettes[p] == nullptr) return -10;
    for (int32_t i = 0; i < coloursPerPalette && colourBytes != 0; ++i) {
      uint32_t a, r, g, b;
      if (colourBytes == 2) {
        const uint32_t v = static_cast<uint32_t>(stream->ReadU16()) & 0xFFFF;
        // Multiplying a 4-bit channel by 17 spreads it over 0..255: 0xF gives 255 and 0x8 gives
        // 136.
        a = (v >> 12 & 15) * 17;
        r = (v >> 8 & 15) * 17;
        g = (v >> 4 & 15) * 17;
        b = (v & 15) * 17;
      } else {
        const uint32_t v = stream->ReadU32();
        a = v >> 24;
        r = v >> 16 & 255;
        g = v >> 8 & 255;
        b = v & 255;
      }
      palettes[p][i] = ToFrameColour(frameFormat, a, r, g, b);
    }
  }
  palette = palettes[0];
  paletteIndex = 0;
  return 0;
}

int CSprite::ReadModuleImages(CDataStream* stream) {
  imageFormat = static_cast<uint16_t>(stream->ReadU16());
  if (!Fits(stream, 0)) return -11;
  moduleData = AllocArray<uint8_t*>(moduleCount);
  if (moduleData == nullptr) return -11;
  moduleDataSize = AllocArray<uint16_t>(moduleCount);
  if (moduleDataSize == nullptr) return -12;
  // An image array that already exists is reused only when it has one entry per module; otherwise
  // -14.
  if (images == nullptr) {
    images = AllocArray<CModuleImage>(moduleCount);
    if (images == nullptr) return -14;
    imageCount = moduleCount;
    for (int32_t m = 0; m < moduleCount; ++m) images[m].Init();
  } else if (imageCount != moduleCount) {
    return -14;
  }
  for (int32_t m = 0; m < moduleCount; ++m) {
    const int32_t size = stream->ReadU16() & 0xFFFF;
    if (!Fits(stream, size)) return -13;  // also a size read past the entry's end
    // A module with no pixel data gets neither data nor image; DrawModule then blits an image that
    // was only Init'ed.
    if (size == 0) continue;
    moduleData[m] = AllocArray<uint8_t>(size);
    if (moduleData[m] == nullptr) return -13;
    moduleDataSize[m] = static_cast<uint16_t>(size);
    stream->Read(moduleData[m], size);
    // Whether the module gets an image is decided on its record read as a
    // 2-byte (width, height) record, whatever the bank's record size; the image
    // itself takes the module's own size. Record m of that reading lies inside
    // the module table, which holds at least 2 bytes a module.
    const bool shown = modules[m * 2] != 0 && modules[m * 2 + 1] != 0;
    const int32_t w = GetModuleWidth(m);
    const int32_t h = GetModuleHeight(m);
    if (shown && w > 0 && h > 0) {
      // For example, an 8x12 module needs at least 96 bytes of pixels.
      if (size < w * h) return -13;  // fewer pixels than the module shows
      images[m].SetPalette(palette);
      images[m].SetPixels(moduleData[m], w, h);
    }
  }
  return 0;
}

// Each stage reads where the previous one stopped, so the order is fixed. The first negative
// result stops the load.
int CSprite::LoadHeader(CDataStream* stream) {
  if (stream == nullptr) return -1;
  int result = ReadModules(stream);
  if (result == 0) result = ReadFrames(stream);
  if (result == 0) result = ReadAnimations(stream);
  if (result == 0) result = ReadPalettes(stream);
  return result;
}

// A bank without a module table (0 modules) fails with -13 even when every stage succeeded. loaded
// is set only on full success; blocks taken by a failed load stay until Free.
int CSprite::Load(CDataStream* stream) {
  int result = LoadHeader(stream);
  if (result == 0) result = ReadModuleImages(stream);
  if (result < 0) return result;
  if (modules == nullptr) return -13;
  loaded = 1;
  return 0;
}

// Only for a bank that has no images yet. Every module rectangle must fit inside the sheet. The
// single RGBA image is what DrawModule uses for a positioned bank, cutting each module at its own
// rectangle.
int CSprite::SetSheetImage(const uint8_t* pixels, int32_t w, int32_t h, int32_t bitsPerPixel) {
  if (images != nullptr) return -1;
  for (int32_t m = 0; m < moduleCount; ++m) {
    int32_t x, y, mw, mh;
    ModuleRect(m, &x, &y, &mw, &mh);
    if (x + mw > w || y + mh > h) return -1;  // the module lies outside the sheet
  }
  images = AllocArray<CModuleImage>(1);
  if (images == nullptr) return -1;
  images->Init();
  if (images->CreateRgba(pixels, w, h, bitsPerPixel) != 0) {
    GameFree(images);
    images = nullptr;
    return -1;
  }
  imageCount = 1;
  return 0;
}

// Channel tables, images with their pixel copies, module data, palettes and tables are all
// released. Counts are zeroed so a later Load starts from an empty bank.
void CSprite::Free() {
  for (int c = 0; c < kAnimChannels; ++c) {
    GameFree(animCurrent[c]);
    GameFree(animTicks[c]);
    animCurrent[c] = animTicks[c] = nullptr;
  }
  hasChannels = 0;
  if (images != nullptr) {
    for (int32_t i = 0; i < imageCount; ++i) images[i].Release();
    GameFree(images);
  }
  if (moduleData != nullptr) {
    for (int32_t m = 0; m < moduleCount; ++m) GameFree(moduleData[m]);
    GameFree(moduleData);
  }
  if (palettes != nullptr) {
    for (int32_t p = 0; p < paletteCount; ++p) GameFree(palettes[p]);
    GameFree(palettes);
  }
  for (void* block :
       {static_cast<void*>(modules), static_cast<void*>(frameModuleCounts), static_cast<void*>(frameFirst),
        static_cast<void*>(frameBoxes), static_cast<void*>(frameModules), static_cast<void*>(animFrameCounts),
        static_cast<void*>(animFirst), static_cast<void*>(animFrames), static_cast<void*>(moduleDataSize)})
    GameFree(block);
  images = nullptr;
  moduleData = nullptr;
  palettes = nullptr;
  palette = nullptr;
  modules = frameModuleCounts = frameBoxes = frameModules = animFrameCounts = animFrames = nullptr;
  frameFirst = animFirst = moduleDataSize = nullptr;
  imageCount = moduleCount = frameCount = frameModuleCount = animCount = animFrameCount = 0;
  paletteCount = coloursPerPalette = paletteIndex = 0;
  loaded = 0;
}

// ---- metrics ------------------------------------------------------------------

// A record of 2 bytes holds the size only; of 4 bytes u8 x, y and the size;
// of 6 bytes u16 x, y and the size. Banks without positions sit at (0, 0).
void CSprite::ModuleRect(int32_t module, int32_t* x, int32_t* y, int32_t* w, int32_t* h) const {
  *x = *y = *w = *h = 0;
  // A module index out of range, or a bank with no module table, gives an all-zero rectangle.
  if (modules == nullptr || module < 0 || module >= moduleCount) return;
  const uint8_t* r = modules + module * moduleRecordSize;
  if (moduleRecordSize == 6) {
    *x = r[0] | r[1] << 8;
    *y = r[2] | r[3] << 8;
  } else if (moduleRecordSize == 4) {
    *x = r[0];
    *y = r[1];
  }
  *w = r[moduleRecordSize - 2];
  *h = r[moduleRecordSize - 1];
  // For example, a 6-byte record {0x10, 0x01, 0x20, 0x00, 8, 12} gives x 272, y 32, w 8, h 12 in a
  // positioned bank, or x 0, y 0 in one that is not positioned.
  if (!positioned) *x = *y = 0;
}

int32_t CSprite::GetModuleWidth(int32_t module) const {
  int32_t x, y, w, h;
  ModuleRect(module, &x, &y, &w, &h);
  return w;
}

int32_t CSprite::GetModuleHeight(int32_t module) const {
  int32_t x, y, w, h;
  ModuleRect(module, &x, &y, &w, &h);
  return h;
}

// Answers 0 for a frame or an entry outside the bank.
int32_t CSprite::GetFrameModuleWidth(int32_t frame, int32_t n) const {
  if (frame < 0 || frame >= frameCount || n < 0) return 0;
  const int32_t i = frameFirst[frame] + n;
  if (i >= frameModuleCount) return 0;
  const uint8_t* fm = frameModules + i * kFrameModuleBytes;
  return GetModuleWidth(fm[0] | (fm[5] & 0xC0) << 2);
}

// rect is x0, y0, x1, y1 with exclusive ends. The box holds signed offsets and unsigned sizes, and
// mirroring reflects it about the anchor. For example, bx -4 and bw 10 at x 100 span 96..106, or
// 94..104 when mirrored in x.
void CSprite::GetFrameRect(int32_t* rect, int32_t frame, int32_t x, int32_t y, uint32_t flags) const {
  int32_t bx = 0, by = 0, bw = 0, bh = 0;
  if (frame >= 0 && frame < frameCount) {
    const uint8_t* box = frameBoxes + frame * 4;
    bx = static_cast<int8_t>(box[0]);
    by = static_cast<int8_t>(box[1]);
    bw = box[2];
    bh = box[3];
  }
  rect[0] = (flags & kDrawMirrorX) ? x - (bx + bw) : x + bx;
  rect[2] = rect[0] + bw;
  if (flags & kDrawMirrorY) {
    rect[3] = y - by;
    rect[1] = y - (by + bh);
  } else {
    rect[1] = y + by;
    rect[3] = rect[1] + bh;
  }
}

// ---- drawing --------------------------------------------------------------------

void CSprite::DrawFrame(int32_t frame, int32_t x, int32_t y, uint32_t flags) {
  DrawFrameAt(frame, x, y, flags, 0);
}

void CSprite::DrawFrameModule(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags) {
  DrawFrameModuleAt(frame, n, x, y, flags, 0);
}

void CSprite::DrawFrameAt(int32_t frame, int32_t x, int32_t y, uint32_t flags, int depth) {
  // The depth cap bounds recursion through nested frames.
  if (frame < 0 || frame >= frameCount || depth > kMaxFrameNesting) return;
  for (int32_t n = 0; n < frameModuleCounts[frame]; ++n) DrawFrameModuleAt(frame, n, x, y, flags, depth);
}

bool CSprite::PlaceFrameModule(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags,
                               PlacedModule* placed) const {
  // The caller's flags are XORed with the entry's own orientation bits, so two mirrors cancel; the
  // caller's higher bits (clip, blend) pass through unchanged. A mirrored plain module also moves
  // back by its own size. For example, offset 5 and width 8 at x 100 mirrored in x start at 87,
  // which reflects the span 105..112. Nested frames skip that step because they mirror their own
  // contents.
  if (frame < 0 || frame >= frameCount || n < 0) return false;
  const int32_t i = frameFirst[frame] + n;
  if (i >= frameModuleCount) return false;
  const uint8_t* fm = frameModules + i * kFrameModuleBytes;
  placed->index = fm[0] | (fm[5] & 0xC0) << 2;
  placed->x = (flags & kDrawMirrorX) ? x - S16(fm + 1) : x + S16(fm + 1);
  placed->y = (flags & kDrawMirrorY) ? y - S16(fm + 3) : y + S16(fm + 3);
  placed->flags = (fm[5] & 15u) ^ flags;
  placed->nested = (fm[5] & 0x10) != 0;
  if (!placed->nested) {
    if (flags & kDrawMirrorX) placed->x -= GetModuleWidth(placed->index);
    if (flags & kDrawMirrorY) placed->y -= GetModuleHeight(placed->index);
  }
  return true;
}

void CSprite::DrawFrameModuleAt(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags, int depth) {
  PlacedModule m;
  if (!PlaceFrameModule(frame, n, x, y, flags, &m)) return;
  if (m.nested) {
    DrawFrameAt(m.index, m.x, m.y, m.flags, depth + 1);
    return;
  }
  // 32767 caps nothing, so the module's full size is drawn. kDrawClipped in the caller's flags
  // chooses the path cut to the bank's clip rectangle.
  if (flags & kDrawClipped)
    DrawModuleClipped(m.index, m.x, m.y, 32767, 32767, m.flags);
  else
    DrawModule(m.index, m.x, m.y, 32767, 32767, m.flags);
}

void CSprite::GetFrameDrawnRect(int32_t* rect, int32_t frame, int32_t x, int32_t y, uint32_t flags) const {
  // The rectangle starts inverted so the first module sets it. When nothing is added, it collapses
  // to the point (x, y).
  rect[0] = rect[1] = INT32_MAX;
  rect[2] = rect[3] = INT32_MIN;
  AddFrameDrawnRect(rect, frame, x, y, flags, 0);
  if (rect[0] > rect[2]) rect[0] = rect[2] = x, rect[1] = rect[3] = y;
}

void CSprite::AddFrameDrawnRect(int32_t* rect, int32_t frame, int32_t x, int32_t y, uint32_t flags,
                                int depth) const {
  if (frame < 0 || frame >= frameCount || depth > kMaxFrameNesting) return;
  for (int32_t n = 0; n < frameModuleCounts[frame]; ++n) {
    PlacedModule m;
    if (!PlaceFrameModule(frame, n, x, y, flags, &m)) return;
    if (m.nested) {
      AddFrameDrawnRect(rect, m.index, m.x, m.y, m.flags, depth + 1);
      continue;
    }
    if (m.index < 0 || m.index >= moduleCount) continue;
    rect[0] = std::min(rect[0], m.x);
    rect[1] = std::min(rect[1], m.y);
    rect[2] = std::max(rect[2], m.x + GetModuleWidth(m.index));
    rect[3] = std::max(rect[3], m.y + GetModuleHeight(m.index));
  }
}

bool CSprite::BlitModule(CModuleImage* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x,
                         int32_t y, uint32_t flags) {
  // The palette is set again at every draw, so a palette switch on the bank reaches every module
  // image. Only the low 8 bits of the flags reach the blit routine as orientation.
  image->SetPalette(palette);
  CModuleImage::SetTarget(surface);
  image->SelectBlit(flags);
  (image->*(image->blit))(sx, sy, w, h, x, y, flags & 255);
  return true;
}

void CSprite::DrawModule(int32_t module, int32_t x, int32_t y, int32_t maxW, int32_t maxH, uint32_t flags) {
  if (module < 0 || module >= moduleCount || images == nullptr) return;
  int32_t sx, sy, w, h;
  ModuleRect(module, &sx, &sy, &w, &h);
  // The size is capped, and modules wholly outside the frame are dropped. The 64-bit sums keep x +
  // w from overflowing.
  w = std::min(maxW, w);
  h = std::min(maxH, h);
  if (w < 1 || h < 1 || int64_t{x} + w < 0 || int64_t{y} + h < 0 || x >= build::FrameWidth() ||
      y >= build::FrameHeight())
    return;
  // A positioned bank draws from its first image at the module's sheet position. Any other bank
  // draws from the module's own image at (0, 0), since ModuleRect zeroes its position.
  CModuleImage* image = positioned ? images : (module < imageCount ? images + module : nullptr);
  if (image != nullptr) BlitModule(image, sx, sy, w, h, x, y, flags);
}

// Always the module's own image, cut to the bank's clip rectangle in source
// coordinates.
void CSprite::DrawModuleClipped(int32_t module, int32_t x, int32_t y, int32_t maxW, int32_t maxH,
                                uint32_t flags) {
  if (module < 0 || module >= moduleCount || images == nullptr || module >= imageCount) return;
  int32_t w = std::min(maxW, GetModuleWidth(module));
  int32_t h = std::min(maxH, GetModuleHeight(module));
  // For example, with clipX0 0, x -3 and w 10, the module is cut to source x 3, width 7, drawn at
  // x 0.
  if (int64_t{x} + w < clipX0 || int64_t{y} + h < clipY0 || x >= clipX1 || y >= clipY1) return;
  int32_t sx = 0, sy = 0;
  if (x < clipX0) {
    sx = clipX0 - x;
    w -= sx;
    x = clipX0;
  }
  if (int64_t{x} + w > clipX1) w = clipX1 - x;
  if (y < clipY0) {
    sy = clipY0 - y;
    h -= sy;
    y = clipY0;
  }
  if (int64_t{y} + h > clipY1) h = clipY1 - y;
  if (w < 1 || h < 1) return;
  BlitModule(images + module, sx, sy, w, h, x, y, flags);
}

void CSprite::DrawAnimFrame(int32_t anim, int32_t n, int32_t x, int32_t y, uint32_t flags, int32_t ox,
                            int32_t oy) {
  // The frame index is assembled in the same way as for frame modules.
  if (anim < 0 || anim >= animCount || n < 0 || n >= animFrameCounts[anim]) return;
  const uint8_t* af = animFrames + (animFirst[anim] + n) * kAnimFrameBytes;
  const int32_t frame = af[0] | (af[4] & 0xC0) << 2;
  // Only with kDrawClipped are the offsets adjusted by the record's own offset bytes, in the
  // direction of the mirroring.
  if (flags & kDrawClipped) {
    ox = (flags & kDrawMirrorX) ? ox + af[2] : ox - af[2];
    oy = (flags & kDrawMirrorY) ? oy + af[3] : oy - af[3];
  }
  DrawFrame(frame, x - ox, y - oy, (af[4] & 15u) ^ flags);
}

void CSprite::PlayAnimation(int32_t anim, int32_t loop, int32_t x, int32_t y, uint32_t flags,
                            int32_t channel) {
  if (anim < 0 || anim >= animCount || channel < 0 || channel >= kAnimChannels) return;
  // Every channel's tables are allocated together at the first play. If any allocation fails, all
  // of them are freed and nothing is drawn.
  if (!hasChannels) {
    for (int c = 0; c < kAnimChannels; ++c) {
      animCurrent[c] = AllocArray<int32_t>(animCount);
      animTicks[c] = AllocArray<int32_t>(animCount);
      if (animCurrent[c] == nullptr || animTicks[c] == nullptr) {
        for (int k = 0; k <= c; ++k) {
          GameFree(animCurrent[k]);
          GameFree(animTicks[k]);
          animCurrent[k] = animTicks[k] = nullptr;
        }
        return;
      }
    }
    hasChannels = 1;
  }
  int32_t& current = animCurrent[channel][anim];
  int32_t& ticks = animTicks[channel][anim];
  const int32_t count = animFrameCounts[anim];
  // A negative tick count, an empty animation or a current frame out of range draws nothing. A
  // duration of 0 also stops playback where it stands.
  if (ticks < 0 || count == 0 || current < 0 || current >= count) return;
  const uint8_t* af = animFrames + (animFirst[anim] + current) * kAnimFrameBytes;
  const int32_t duration = af[1];
  if (duration == 0) return;
  DrawAnimFrame(anim, current, x, y, flags, af[2], af[3]);
  const int32_t t = ticks;
  ticks = t + 1;
  // The frame advances once the tick count before this draw reaches the duration. From a counter
  // of 1, a frame of duration 3 draws at t = 1, 2 and 3, then the next frame starts. Without loop,
  // playback stays on the last frame.
  if (t >= duration) {
    ticks = 1;
    if (++current >= count) current = loop ? 0 : count - 1;
  }
}
