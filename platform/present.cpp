// Frame presentation: the back buffers and the presentation itself. The pixel
// loops are in present_fast.cpp, their plain twins in present_reference.cpp.
#include "platform/present.h"

#include "core/game/game.h"
#include "platform/present_fast.h"
#include "platform/present_pixels.h"
#include "platform/window.h"

// Both buffers exist together, and Present writes to only one of them, chosen by g_portrait.
BackBuffer g_portraitBack;
BackBuffer g_landscapeBack;
// A plain flag rather than a lock: it is tested and set with separate relaxed loads and stores.
std::atomic<int32_t> g_presentBusy{0};

namespace {

// The masks of a 5-6-5 section.
constexpr host::DWORD kRedMask = 0xF800;
constexpr host::DWORD kGreenMask = 0x07E0;
constexpr host::DWORD kBlueMask = 0x001F;

}  // namespace

BackBuffer MakeBackBuffer(host::HDC compatible, host::HDC sectionDC, int width, int height) {
  host::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(host::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so the first row of pixels is the picture's top
  // row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  // BI_BITFIELDS with the three masks in bmiColors makes the 16-bit pixels 5-6-5.
  info.bmiHeader.biCompression = host::BI_BITFIELDS;
  // Two bytes per pixel: for example, 480 x 360 gives 345,600 bytes.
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
  // The memory DC is made even when the section failed. DeleteBackBuffer later releases whichever
  // handles exist.
  back.dc = host::CreateCompatibleDC(compatible);
  if (back.dc != nullptr && back.bitmap != nullptr) host::SelectObject(back.dc, back.bitmap);
  return back;
}

// Each handle is nulled after release, so a second call on the same buffer deletes nothing.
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

void Present(host::HDC windowDC) {
  if (g_game == nullptr || g_game->FrameBuffer() == nullptr) return;
  // A rebuild of the back buffers is running: this frame is skipped.
  if (g_presentBusy.load(std::memory_order_relaxed) != 0) return;
  const build::Settings& build = build::Current();
  // A frame that FitsPresentation rejects is never handed to the pixel loops.
  if (!FitsPresentation(build.frameWidth, build.frameHeight)) return;
  g_presentBusy.store(1, std::memory_order_relaxed);
  const uint16_t* frame = g_game->FrameBuffer();
  // The portrait buffer has width and height swapped, so the turned picture is g_backHeight wide
  // and g_backWidth tall, which is what the copy uses.
  if (g_portrait == 1) {
    if (g_portraitBack.pixels != nullptr) {
      RotateUpscalePortrait(frame, g_portraitBack.pixels);
      host::BitBlt(windowDC, 0, 0, g_backHeight, g_backWidth, g_portraitBack.dc, 0, 0, host::SRCCOPY);
    }
  } else if (g_landscapeBack.pixels != nullptr) {
    // Converts and enlarges in one pass, straight from the game's frame into the buffer.
    ConvertUpscaleLandscape(frame, g_landscapeBack.pixels);
    host::BitBlt(windowDC, 0, 0, ShowWidth(), ShowHeight(), g_landscapeBack.dc, 0, 0, host::SRCCOPY);
  }
  g_presentBusy.store(0, std::memory_order_relaxed);
}

int CreateBackBuffers(host::HWND window) {
  host::HDC windowDC = host::GetDC(window);
  g_backWidth = ShowWidth();
  g_backHeight = ShowHeight();
  // Portrait: as wide as the landscape picture is tall.
  g_portraitBack = MakeBackBuffer(windowDC, windowDC, g_backHeight, g_backWidth);
  // Made second, with its DC compatible with the portrait buffer's DC. Both sections come from the
  // window DC.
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

// Spins without sleeping or yielding until the flag reads 0, then sets it.
void AcquirePresentBusy() {
  while (g_presentBusy.load(std::memory_order_relaxed) != 0) {
  }
  g_presentBusy.store(1, std::memory_order_relaxed);
}

void ReleasePresentBusy() {
  g_presentBusy.store(0, std::memory_order_relaxed);
}

// Acquiring before the delete keeps Present from reading freed pixels. g_scale is set before the
// resize step, so that step sizes the new buffers with the new scale.
void RebuildBackBuffersWith(int scale, void (*resize)()) {
  AcquirePresentBusy();
  DeleteBackBuffers();
  g_scale = static_cast<float>(scale);
  resize();
  ReleasePresentBusy();
}

// The default resize step sizes both buffers from ShowWidth and ShowHeight.
void RebuildBackBuffers(int scale) {
  RebuildBackBuffersWith(scale, ResizeBackBuffers);
}
