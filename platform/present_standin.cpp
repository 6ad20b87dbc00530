/*
 * Keeps a top-down 16-bit 5-6-5 bitmap selected into a memory context made from the window's, and
 * fills it in Present by enlarging the game's frame 3/2 with nearest pixels, then copies it to the
 * window. RebuildBackBuffers has to run before Present can draw anything.
 */
#include "platform/present_standin.h"

#include "core/game.h"
#include "platform/build_config.h"
#include "platform/window.h"

namespace {
host::HDC g_backDC = nullptr;
host::HBITMAP g_backBitmap = nullptr;
uint16_t* g_backPixels = nullptr;
}  // namespace

int RebuildBackBuffers(int) {
  DeleteBackBuffers();
  host::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = build::kBackWidth;
  // A negative height lays the rows top-down, so row 0 is the top of the picture.
  info.bmiHeader.biHeight = -build::kBackHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = host::BI_BITFIELDS;
  // The masks place red, green and blue the way the conversion in Present writes them.
  info.bmiColors[0] = 0xF800;
  info.bmiColors[1] = 0x07E0;
  info.bmiColors[2] = 0x001F;
  void* bits = nullptr;
  g_backDC = host::CreateCompatibleDC(g_windowDC);
  g_backBitmap = host::CreateDIBSection(g_backDC, &info, host::DIB_RGB_COLORS, &bits, nullptr, 0);
  g_backPixels = static_cast<uint16_t*>(bits);
  if (g_backBitmap != nullptr) host::SelectObject(g_backDC, g_backBitmap);
  return 1;
}

void DeleteBackBuffers() {
  if (g_backDC != nullptr) host::DeleteDC(g_backDC);
  if (g_backBitmap != nullptr) host::DeleteObject(g_backBitmap);
  g_backDC = nullptr;
  g_backBitmap = nullptr;
  g_backPixels = nullptr;
}

void Present(host::HDC windowDC) {
  if (g_game == nullptr || g_game->frameBuffer == nullptr || g_backPixels == nullptr) return;
  const uint16_t* frame = g_game->frameBuffer;
  for (int y = 0; y < build::kBackHeight; ++y) {
    // Each back-buffer row takes frame row y*2/3: rows 3, 4 and 5 read frame rows 2, 2 and 3.
    const uint16_t* row = frame + (y * 2 / 3) * build::kFrameWidth;
    uint16_t* out = g_backPixels + y * build::kBackWidth;
    for (int x = 0; x < build::kBackWidth; ++x) {
      const uint16_t p = row[x * 2 / 3];
      // FrameToScreen's conversion: frame red 0-4 goes to 11-15, green 5-9 to 6-10, blue 10-14 to
      // 0-4.
      out[x] = static_cast<uint16_t>(((p & 0x7C00) >> 10) | (((p & 0x03E0) | (p << 10)) << 1));
    }
  }
  host::BitBlt(windowDC, 0, 0, build::kBackWidth, build::kBackHeight, g_backDC, 0, 0, host::SRCCOPY);
}
