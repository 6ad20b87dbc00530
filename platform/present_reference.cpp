// Plain reference forms of the presentation routines (see the header).
#include "platform/present_reference.h"

#include "platform/present_pixels.h"

namespace present::reference {

namespace {

// Side of the square tiles the turn walks in, and the column pairs the
// landscape upscaler does in one pass of its loop: every frame presented
// holds whole tiles and whole groups of pairs (FitsPresentation).
constexpr int kTurnTile = 20;
constexpr int kUnroll = 5;

}  // namespace

void ConvertFrame(const uint16_t* frame, uint16_t* staging) {
  const FrameSize size = CurrentFrameSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      staging[y * size.width + x] = FrameToScreen(frame[y * size.stride + x]);
}

void RotateFrame(const uint16_t* frame, uint16_t* staging) {
  const FrameSize size = CurrentFrameSize();
  const int w = size.width, h = size.height;
  // Frame pixel (x, y) goes to staging row x, column h-1-y: each frame
  // column of a tile becomes one run of staging pixels written right to left.
  for (int tileY = 0; tileY < h; tileY += kTurnTile) {
    for (int tileX = 0; tileX < w; tileX += kTurnTile) {
      for (int x = tileX; x < tileX + kTurnTile; ++x) {
        const uint16_t* in = frame + tileY * size.stride + x;
        uint16_t* out = staging + x * h + (h - 1 - tileY);
        for (int n = 0; n < kTurnTile; ++n) {
          *out-- = FrameToScreen(*in);
          in += size.stride;
        }
      }
    }
  }
}

void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels) {
  const FrameSize size = CurrentFrameSize();
  const int showWidth = ShowWidth();
  for (int pair = 0; pair < size.height / 2; ++pair) {
    const uint16_t* upper = staging + 2 * pair * size.width;
    const uint16_t* lower = upper + size.width;
    uint16_t* top = pixels + 3 * pair * showWidth;
    uint16_t* middle = top + showWidth;
    uint16_t* bottom = middle + showWidth;
    for (int column = 0; column < size.width / 2; column += kUnroll) {
      UpscaleBlock(upper[0], upper[1], lower[0], lower[1], top + 0, middle + 0, bottom + 0);
      UpscaleBlock(upper[2], upper[3], lower[2], lower[3], top + 3, middle + 3, bottom + 3);
      UpscaleBlock(upper[4], upper[5], lower[4], lower[5], top + 6, middle + 6, bottom + 6);
      UpscaleBlock(upper[6], upper[7], lower[6], lower[7], top + 9, middle + 9, bottom + 9);
      UpscaleBlock(upper[8], upper[9], lower[8], lower[9], top + 12, middle + 12, bottom + 12);
      upper += 2 * kUnroll;
      lower += 2 * kUnroll;
      top += 3 * kUnroll;
      middle += 3 * kUnroll;
      bottom += 3 * kUnroll;
    }
  }
}

void UpscalePortrait(const uint16_t* staging, uint16_t* pixels) {
  const UpscaleGeometry g = CurrentUpscaleGeometry();
  for (int tileRow = 0; tileRow < g.tilesDown; ++tileRow) {
    const uint16_t* sourceTileRow = staging + tileRow * g.sourceTileStride;
    uint16_t* outTileRow = pixels + tileRow * g.outTileStride;
    for (int tileColumn = 0; tileColumn < g.tilesAcross; ++tileColumn) {
      const uint16_t* sourceTile = sourceTileRow + tileColumn * 2 * g.tileColumnPairs;
      uint16_t* outTile = outTileRow + tileColumn * g.outTileWidth;
      for (int rowPair = 0; rowPair < g.tileRowPairs; ++rowPair) {
        const uint16_t* upper = sourceTile + 2 * rowPair * g.sourceWidth;
        const uint16_t* lower = upper + g.sourceWidth;
        uint16_t* top = outTile + 3 * rowPair * g.outWidth;
        uint16_t* middle = top + g.outWidth;
        uint16_t* bottom = middle + g.outWidth;
        for (int columnPair = 0; columnPair < g.tileColumnPairs; ++columnPair) {
          UpscaleBlock(upper[0], upper[1], lower[0], lower[1], top, middle, bottom);
          upper += 2;
          lower += 2;
          top += 3;
          middle += 3;
          bottom += 3;
        }
      }
    }
  }
}

}  // namespace present::reference
