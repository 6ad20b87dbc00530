// Frame presentation. Runs every frame on a slow phone: whole-frame loops with
// no call per pixel, the turn in cache-sized tiles, the portrait upscaler in
// tiles, the landscape upscaler unrolled, and channel averages by masks.
#include "platform/present.h"

#include "core/game/game.h"
#include "platform/window.h"

BackBuffer g_portraitBack;
BackBuffer g_landscapeBack;
uint16_t g_staging[kFrameW * kFrameH];
std::atomic<int32_t> g_presentBusy{0};

namespace {

// Side of the square tiles the turn walks in.
constexpr int kTurnTile = 20;
static_assert(kFrameW % kTurnTile == 0 && kFrameH % kTurnTile == 0, "the turn's tiles must cover the frame");

// Column pairs the landscape upscaler does in one pass of its loop.
constexpr int kUnroll = 5;
static_assert((kFrameW / 2) % kUnroll == 0, "the landscape rows must hold whole groups of column pairs");

// The masks of a 5-6-5 section.
constexpr host::DWORD kRedMask = 0xF800;
constexpr host::DWORD kGreenMask = 0x07E0;
constexpr host::DWORD kBlueMask = 0x001F;

// One 2 x 2 block (a b over c d) becomes 3 x 3 pixels on three output rows.
inline void Block(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint16_t* top, uint16_t* middle,
                  uint16_t* bottom) {
  top[0] = static_cast<uint16_t>(a);
  top[1] = Avg2(a, b);
  top[2] = static_cast<uint16_t>(b);
  middle[0] = Avg2(a, c);
  middle[1] = Avg4(a, b, c, d);
  middle[2] = Avg2(b, d);
  bottom[0] = static_cast<uint16_t>(c);
  bottom[1] = Avg2(c, d);
  bottom[2] = static_cast<uint16_t>(d);
}

// One DIB section of 5-6-5 pixels, top row first, selected into a new memory
// DC compatible with `compatible`.
BackBuffer MakeBackBuffer(host::HDC compatible, host::HDC sectionDC, int width, int height) {
  host::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(host::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = host::BI_BITFIELDS;
  info.bmiHeader.biSizeImage = static_cast<host::DWORD>(width * height * 2);
  info.bmiColors[0] = kRedMask;
  info.bmiColors[1] = kGreenMask;
  info.bmiColors[2] = kBlueMask;

  BackBuffer back{};
  void* bits = nullptr;
  back.bitmap = host::CreateDIBSection(sectionDC, &info, host::DIB_RGB_COLORS, &bits, nullptr, 0);
  // A section that could not be made leaves no pixels: presentation then
  // skips this buffer instead of writing through nothing.
  back.pixels = back.bitmap != nullptr ? static_cast<uint16_t*>(bits) : nullptr;
  back.dc = host::CreateCompatibleDC(compatible);
  if (back.dc != nullptr && back.bitmap != nullptr) host::SelectObject(back.dc, back.bitmap);
  return back;
}

void DeleteBackBuffer(BackBuffer& back) {
  if (back.dc != nullptr) {
    host::DeleteDC(back.dc);
    back.dc = nullptr;
  }
  if (back.bitmap != nullptr) {
    host::DeleteObject(back.bitmap);
    back.bitmap = nullptr;
  }
  back.pixels = nullptr;
}

}  // namespace

void ConvertFrame(const uint16_t* frame, uint16_t* staging) {
  for (int i = 0; i < kFrameW * kFrameH; ++i) staging[i] = FrameToScreen(frame[i]);
}

void RotateFrame(const uint16_t* frame, uint16_t* staging) {
  // Frame pixel (x, y) goes to staging row x, column kFrameH-1-y: each frame
  // column of a tile becomes one run of staging pixels written right to left.
  for (int tileY = 0; tileY < kFrameH; tileY += kTurnTile) {
    for (int tileX = 0; tileX < kFrameW; tileX += kTurnTile) {
      for (int x = tileX; x < tileX + kTurnTile; ++x) {
        const uint16_t* in = frame + tileY * kFrameW + x;
        uint16_t* out = staging + x * kFrameH + (kFrameH - 1 - tileY);
        for (int n = 0; n < kTurnTile; ++n) {
          *out-- = FrameToScreen(*in);
          in += kFrameW;
        }
      }
    }
  }
}

void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels) {
  for (int pair = 0; pair < kFrameH / 2; ++pair) {
    const uint16_t* upper = staging + 2 * pair * kFrameW;
    const uint16_t* lower = upper + kFrameW;
    uint16_t* top = pixels + 3 * pair * kShowW;
    uint16_t* middle = top + kShowW;
    uint16_t* bottom = middle + kShowW;
    for (int column = 0; column < kFrameW / 2; column += kUnroll) {
      Block(upper[0], upper[1], lower[0], lower[1], top + 0, middle + 0, bottom + 0);
      Block(upper[2], upper[3], lower[2], lower[3], top + 3, middle + 3, bottom + 3);
      Block(upper[4], upper[5], lower[4], lower[5], top + 6, middle + 6, bottom + 6);
      Block(upper[6], upper[7], lower[6], lower[7], top + 9, middle + 9, bottom + 9);
      Block(upper[8], upper[9], lower[8], lower[9], top + 12, middle + 12, bottom + 12);
      upper += 2 * kUnroll;
      lower += 2 * kUnroll;
      top += 3 * kUnroll;
      middle += 3 * kUnroll;
      bottom += 3 * kUnroll;
    }
  }
}

void UpscalePortrait(const uint16_t* staging, uint16_t* pixels) {
  const UpscaleGeometry& g = g_upscaleGeometry;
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
          Block(upper[0], upper[1], lower[0], lower[1], top, middle, bottom);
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

void Present(host::HDC windowDC) {
  if (g_game == nullptr || g_game->frameBuffer == nullptr) return;
  // A rebuild of the back buffers is running: this frame is skipped.
  if (g_presentBusy.load(std::memory_order_relaxed) != 0) return;
  g_presentBusy.store(1, std::memory_order_relaxed);
  const uint16_t* frame = g_game->frameBuffer;
  if (g_portrait == 1) {
    if (g_portraitBack.pixels != nullptr) {
      RotateFrame(frame, g_staging);
      UpscalePortrait(g_staging, g_portraitBack.pixels);
      host::BitBlt(windowDC, 0, 0, g_backHeight, g_backWidth, g_portraitBack.dc, 0, 0, host::SRCCOPY);
    }
  } else if (g_landscapeBack.pixels != nullptr) {
    ConvertFrame(frame, g_staging);
    UpscaleLandscape(g_staging, g_landscapeBack.pixels);
    host::BitBlt(windowDC, 0, 0, kShowW, kShowH, g_landscapeBack.dc, 0, 0, host::SRCCOPY);
  }
  g_presentBusy.store(0, std::memory_order_relaxed);
}

int CreateBackBuffers(host::HWND window) {
  host::HDC windowDC = host::GetDC(window);
  g_backWidth = kShowW;
  g_backHeight = kShowH;
  // Portrait: as wide as the landscape picture is tall.
  g_portraitBack = MakeBackBuffer(windowDC, windowDC, kShowH, kShowW);
  g_landscapeBack = MakeBackBuffer(g_portraitBack.dc, windowDC, g_backWidth, g_backHeight);
  host::ReleaseDC(window, windowDC);
  return 1;
}

void ResizeBackBuffers() {
  CreateBackBuffers(g_window);
}

void DeleteBackBuffers() {
  DeleteBackBuffer(g_portraitBack);
  DeleteBackBuffer(g_landscapeBack);
}

void AcquirePresentBusy() {
  while (g_presentBusy.load(std::memory_order_relaxed) != 0) {
  }
  g_presentBusy.store(1, std::memory_order_relaxed);
}

void ReleasePresentBusy() {
  g_presentBusy.store(0, std::memory_order_relaxed);
}

void RebuildBackBuffers(int scale) {
  AcquirePresentBusy();
  DeleteBackBuffers();
  g_scale = static_cast<float>(scale);
  ResizeBackBuffers();
  ReleasePresentBusy();
}
