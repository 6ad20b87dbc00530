// The game's 2D drawing context: a current colour, a clip rectangle and the
// three primitives (filled rectangles, outlines, lines) over the frame.
#pragma once

#include <cstdint>

#include "render/pixel_format.h"

// One 2D surface lives in the game object, bound to the frame. It owns nothing.
//
// The primitives clip against the build's logical frame size (the settings'
// frameWidth x frameHeight), not against the clip rectangle; the clip rectangle is
// read by the sprite blitters.
class CSurface {
 public:
  uint16_t* pixels;  // first pixel of the bound buffer, top row first
  int32_t width;     // buffer width; the row pitch of the primitives
  int32_t height;
  int32_t clipX0, clipY0;  // inclusive
  int32_t clipX1, clipY1;  // exclusive
  int32_t clipW, clipH;
  uint32_t colour;  // as last given, 0x00RRGGBB (any top byte is kept, not used)
  uint16_t pixel;   // the colour in the frame's pixel format

  // No buffer, empty clip rectangle, colour 0.
  void Reset();
  // Binds the buffer; the clip rectangle becomes the whole buffer (all zero
  // when w or h is below 1).
  void SetTarget(uint16_t* target, int32_t w, int32_t h);
  void SetColor(uint32_t rgb);
  // Clip rectangle, clamped to the buffer; all zero when nothing is left.
  void SetClip(int32_t x, int32_t y, int32_t w, int32_t h);

  // A rectangle that leaves the frame is dropped whole, not clipped.
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h);
  // Outline from (x, y) to (x + w, y + h), both corners included; each edge
  // is clipped to the frame by itself.
  void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h);
  // Draws from (x0, y0) up to, not including, (x1, y1).
  void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // Clips the segment to the frame in place: 0 nothing visible, 1 visible.
  int ClipLine(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1);

  // The 15-bit frame pixel of a 0x00RRGGBB colour: 5 bits a channel
  // (truncated), red lowest, with bit 15 set.
  static constexpr uint16_t ColorToPixel(uint32_t rgb) {
    return static_cast<uint16_t>(0x8000 | pixel::FromColour<pixel::k555>(rgb));
  }
  // The pixel in the given format (5-6-5 has no flag bit).
  static uint16_t ColorToPixel(pixel::Format format, uint32_t rgb) {
    return format == pixel::k565 ? pixel::FromColour<pixel::k565>(rgb) : ColorToPixel(rgb);
  }

 private:
  // True when a buffer is bound that holds the whole frame, so that the
  // primitives' frame clipping keeps every write inside it.
  bool CanDraw() const;
};

// Where blits go and the current blending level. The game context holds the
// game's one context; without a game the blitters use their own.
struct CBlitContext {
  CSurface* target;
  uint16_t* pixels;
  int32_t pitch;         // bytes per row of the target
  int32_t alpha;         // level L, 0..32
  int32_t alphaInverse;  // 32 - L
  // The blit every module takes while it is set: 2 the plain copy of
  // CModuleImage::BlitMode2 (the plain build's menu backdrop and logo), 1
  // CModuleImage::BlitMode1 (the level backdrop of the half-size 3D pass);
  // 0 the one the draw flags choose.
  int32_t blitMode;
};
