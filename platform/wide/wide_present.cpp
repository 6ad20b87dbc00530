// The landscape build's presentation: its 15-bit frame is turned into the
// upright bitmap while the phone stands upright, or converted row by row into
// the landscape bitmap while it lies on its side; either is copied to the
// window in one BitBlt. A key the game does not take puts a one-line notice
// over the landscape picture for 60 frames.
#include <algorithm>
#include <cstring>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/input.h"
#include "core/profile.h"
#include "platform/present.h"
#include "platform/present_fast.h"
#include "platform/present_pixels.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"

namespace wide {

namespace {

// The turn works on squares of this many frame pixels, so that the rows read
// and the rows written stay in the cache.
constexpr int32_t kWideTurnTile = 80;
constexpr host::COLORREF kNoticeColour = 0x00FFFFFF;  // white
constexpr int kNoticeLength = 260;

const wchar_t* const kKeyNotices[] = {
    L"This game does not support key control!",
    L"Dieses Spiel kann nicht mit den Tasten gesteuert werden.",
    L"Ce jeu ne prend pas en charge les commandes au clavier !",
    L"Questo gioco non accetta i comandi tramite tastiera!",
    L"\u00A1Este juego no funciona con el control de teclas!",
};

void DrawKeyNotice(host::HDC windowDC) {
  const int language = g_game->Profile() != nullptr ? g_game->Profile()->language : -1;
  wchar_t text[kNoticeLength] = {};
  std::wcsncpy(text, KeyNoticeText(language), kNoticeLength - 1);
  host::SetBkMode(windowDC, host::TRANSPARENT);
  host::SetTextColor(windowDC, kNoticeColour);
  host::RECT screen = {0, 0, g_backWidth, g_backHeight};
  // Centred along the top of the screen.
  host::DrawTextW(windowDC, text, -1, &screen, host::DT_CENTER);
}

}  // namespace

const wchar_t* KeyNoticeText(int language) {
  return language >= 0 && language < 5 ? kKeyNotices[language] : L"";
}

void ConvertFrame(const uint16_t* frame, uint16_t* pixels, int32_t width, int32_t height) {
  const size_t count = size_t(width) * size_t(height);
  for (size_t i = 0; i < count; ++i) pixels[i] = FrameToScreen(frame[i]);
}

void RotateFrame(const uint16_t* frame, uint16_t* pixels, int32_t width, int32_t height) {
  for (int32_t y0 = 0; y0 < height; y0 += kWideTurnTile) {
    const int32_t rows = std::min(kWideTurnTile, height - y0);
    for (int32_t x0 = 0; x0 < width; x0 += kWideTurnTile) {
      const int32_t x1 = std::min(x0 + kWideTurnTile, width);
      // Each frame column of the square, read downwards, is one run of the
      // upright row x, written right to left.
      for (int32_t x = x0; x < x1; ++x) {
        const uint16_t* in = frame + size_t(y0) * size_t(width) + size_t(x);
        uint16_t* out = pixels + size_t(x) * size_t(height) + size_t(height - 1 - y0);
        for (int32_t r = 0; r < rows; ++r, in += width, --out) *out = FrameToScreen(*in);
      }
    }
  }
}

void Present(host::HDC windowDC) {
  const uint16_t* frame = g_game != nullptr ? g_game->FrameBuffer() : nullptr;
  // No frame yet, or the buffers are being remade: the picture stays.
  if (frame == nullptr || g_presentBusy.load(std::memory_order_relaxed) != 0) return;
  g_presentBusy.store(1, std::memory_order_relaxed);
  const int32_t width = build::FrameWidth();
  const int32_t height = build::FrameHeight();
  if (g_portrait != 0) {
    g_keyNoticeFrames = 0;
    // A buffer whose section could not be made is never written through.
    if (g_portraitBack.pixels != nullptr) {
      RotateFrame(frame, g_portraitBack.pixels, width, height);
      host::BitBlt(windowDC, 0, 0, g_backHeight, g_backWidth, g_portraitBack.dc, 0, 0, host::SRCCOPY);
    }
  } else if (g_landscapeBack.pixels != nullptr) {
    ConvertFrame(frame, g_landscapeBack.pixels, width, height);
    host::BitBlt(windowDC, 0, 0, g_backWidth, g_backHeight, g_landscapeBack.dc, 0, 0, host::SRCCOPY);
    if (g_keyNoticeFrames < kKeyNoticeFrames && g_keyNoticeRequest != 0) {
      ++g_keyNoticeFrames;
      DrawKeyNotice(windowDC);
    } else {
      if (g_game != nullptr) g_game->LetActionsThrough();
    }
  }
  g_presentBusy.store(0, std::memory_order_relaxed);
}

int CreateBackBuffers(host::HWND window) {
  host::HDC windowDC = host::GetDC(window);
  g_portraitBack = MakeBackBuffer(windowDC, windowDC, g_backHeight, g_backWidth);
  g_landscapeBack = MakeBackBuffer(windowDC, windowDC, g_backWidth, g_backHeight);
  host::ReleaseDC(window, windowDC);
  return 1;
}

void ResizeBackBuffers() {
  const int32_t scale = static_cast<int32_t>(g_scale);
  g_backWidth = build::FrameWidth() * scale;
  g_backHeight = build::FrameHeight() * scale;
  CreateBackBuffers(g_window);
}

void RebuildBackBuffers(int scale) {
  RebuildBackBuffersWith(scale, ResizeBackBuffers);
}

}  // namespace wide
