// Sprite banks: modules (rectangles of pixels), frames (placed modules,
// possibly nested), animations (timed frames) and palettes. Banks are read
// from "sprites.bar" (and, for the bitmap banks, their pixels from
// "bbms.bar"); they are also the bitmap fonts.
#pragma once

#include <cstdint>

#include "ui/module_image.h"

class CDataStream;
class CSurface;

constexpr int kAnimChannels = 10;
constexpr int kFrameModuleBytes = 6;
constexpr int kAnimFrameBytes = 5;
// Nested frames are drawn at most this deep (a bank cannot loop, see Load).
constexpr int kMaxFrameNesting = 16;

// The surface new banks draw into: the game's own, unless another one is set
// (null goes back to the game's).
void SetSpriteSurface(CSurface* surface);
CSurface* GetSpriteSurface();

class CSprite {
 public:
  CSprite();
  ~CSprite();
  CSprite(const CSprite&) = delete;
  CSprite& operator=(const CSprite&) = delete;

  // --- loading ---------------------------------------------------------------
  // Modules, frames, animations and palettes: 0, or -1..-10 by step.
  [[nodiscard]] int LoadHeader(CDataStream* stream);
  // The header, then the module images: 0, or -1..-14. Sets loaded.
  [[nodiscard]] int Load(CDataStream* stream);
  // One sheet image made from a bitmap: 0, or -1 when the bank already has
  // images, the depth is not supported or a module lies outside the bitmap.
  [[nodiscard]] int SetSheetImage(const uint8_t* pixels, int32_t w, int32_t h, int32_t bitsPerPixel);
  // Frees every table and image; the bank is empty again.
  void Free();
  void Release() { Free(); }

  // --- metrics ---------------------------------------------------------------
  int32_t GetModuleWidth(int32_t module) const;
  int32_t GetModuleHeight(int32_t module) const;
  int32_t GetFrameModuleWidth(int32_t frame, int32_t n) const;
  // The frame's box placed at (x, y): x0, y0, x1, y1.
  void GetFrameRect(int32_t* rect, int32_t frame, int32_t x, int32_t y, uint32_t flags) const;
  // What the frame's modules cover when DrawFrame draws it at (x, y) with the
  // flags: x0, y0 and the exclusive x1, y1 (empty at (x, y) when it draws
  // nothing).
  void GetFrameDrawnRect(int32_t* rect, int32_t frame, int32_t x, int32_t y, uint32_t flags) const;

  // --- drawing ---------------------------------------------------------------
  void DrawFrame(int32_t frame, int32_t x, int32_t y, uint32_t flags);
  void DrawFrameModule(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags);
  void DrawModule(int32_t module, int32_t x, int32_t y, int32_t maxW, int32_t maxH, uint32_t flags);
  void DrawModuleClipped(int32_t module, int32_t x, int32_t y, int32_t maxW, int32_t maxH, uint32_t flags);
  void DrawAnimFrame(int32_t anim, int32_t n, int32_t x, int32_t y, uint32_t flags, int32_t ox, int32_t oy);
  void PlayAnimation(int32_t anim, int32_t loop, int32_t x, int32_t y, uint32_t flags, int32_t channel);

  // --- text (the bank used as a bitmap font) ---------------------------------
  void MeasureSubstring(const char* str, int32_t* w, int32_t* h, int32_t first, int32_t last);
  void MeasureString(const char* str, int32_t* w, int32_t* h);
  // Fills the line table: entry 0 the line count, then end and width of each
  // line. `capacity` is the table's length in entries; lines that do not fit
  // are dropped.
  void WrapText(const char* str, uint16_t* table, int32_t maxWidth, int32_t capacity = kLineTableEntries);
  // A copy with a line feed at every wrap point (game allocator; the caller
  // frees it), or null without memory.
  char* InsertLineBreaks(const char* str, int32_t maxWidth);
  void DrawSubstring(const char* str, int32_t x, int32_t y, uint32_t align, int32_t first, int32_t last,
                     uint32_t fmFlags);
  void DrawString(const char* str, int32_t x, int32_t y, uint32_t align, uint32_t fmFlags);
  void DrawTextById(int32_t id, int32_t x, int32_t y, uint32_t align, uint32_t fmFlags);
  void DrawMultilineString(const char* str, int32_t x, int32_t y, uint32_t align, uint32_t fmFlags);
  void DrawTextRange(const char* str, int32_t x, int32_t y, uint32_t align, int32_t first, int32_t end,
                     uint32_t fmFlags);
  int32_t DrawTextLines(const char* str, const uint16_t* table, int32_t x, int32_t y, int32_t firstLine,
                        int32_t count, uint32_t align);
  void DrawParagraph(const char* str, int32_t x, int32_t y, int32_t maxWidth, uint32_t align);
  void SetPaletteColor(int32_t palette, int32_t index, int32_t r, int32_t g, int32_t b);
  // Makes palette p current (index kept as the text markup does).
  void SelectPalette(int32_t p);

  static constexpr int32_t kLineTableEntries = 100;

  // --- the bank --------------------------------------------------------------
  int32_t clipX0, clipY0, clipX1, clipY1;

  int32_t* animCurrent[kAnimChannels];
  int32_t* animTicks[kAnimChannels];
  uint8_t hasChannels;

  int32_t moduleCount;
  uint8_t* modules;  // records of moduleRecordSize bytes
  int32_t moduleRecordSize;

  int32_t frameCount;
  uint8_t* frameModuleCounts;
  uint16_t* frameFirst;
  uint8_t* frameBoxes;  // s8 x, s8 y, u8 w, u8 h per frame

  int32_t frameModuleCount;
  uint8_t* frameModules;  // 6 bytes each

  int32_t animCount;
  uint8_t* animFrameCounts;
  uint16_t* animFirst;

  int32_t animFrameCount;
  uint8_t* animFrames;  // 5 bytes each

  int32_t paletteCount;
  int32_t coloursPerPalette;
  uint16_t** palettes;
  uint16_t* palette;
  int32_t paletteIndex;

  uint16_t imageFormat;

  uint8_t** moduleData;
  uint16_t* moduleDataSize;
  CModuleImage* images;
  int32_t imageCount;  // moduleCount, or 1 for a sheet bank

  uint8_t positioned;
  uint8_t wide;

  int32_t lineSpacing;
  int32_t charSpacing;
  int32_t loaded;
  CSurface* surface;

 private:
  int ReadModules(CDataStream* stream);
  int ReadFrames(CDataStream* stream);
  int ReadAnimations(CDataStream* stream);
  int ReadPalettes(CDataStream* stream);
  int ReadModuleImages(CDataStream* stream);
  void ModuleRect(int32_t module, int32_t* x, int32_t* y, int32_t* w, int32_t* h) const;
  void DrawFrameAt(int32_t frame, int32_t x, int32_t y, uint32_t flags, int depth);
  void DrawFrameModuleAt(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags, int depth);
  // Where module n of the frame goes when the frame is drawn at (x, y).
  struct PlacedModule {
    int32_t index;  // module, or frame when nested
    int32_t x, y;
    uint32_t flags;
    bool nested;
  };
  bool PlaceFrameModule(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags,
                        PlacedModule* placed) const;
  void AddFrameDrawnRect(int32_t* rect, int32_t frame, int32_t x, int32_t y, uint32_t flags, int depth) const;
  bool BlitModule(CModuleImage* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x, int32_t y,
                  uint32_t flags);

  // Text helpers (ui/font.cpp).
  int32_t GlyphAdvance(int32_t glyph) const;
  int32_t SpaceAdvance() const;
  int32_t FrameModuleDx(int32_t n) const;
  int32_t FrameModuleModule(int32_t n) const;
  bool IsSheetFont() const;
  void DrawGlyph(int32_t glyph, int32_t x, int32_t y, uint32_t fmFlags);
};
