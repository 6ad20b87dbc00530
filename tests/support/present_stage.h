// A headless phone ready for presentation: a game window with its DC, and a
// zero-filled game object whose frame the presentation reads. Shared by the
// presentation tests and the presentation benchmark.
#pragma once

#include <cstdlib>
#include <vector>

#include "core/game/game.h"
#include "host/headless.h"
#include "host/host.h"
#include "platform/present.h"
#include "platform/present_pixels.h"
#include "platform/window.h"

namespace present_stage {

inline host::LRESULT QuietProc(host::HWND w, host::UINT m, host::WPARAM wp, host::LPARAM lp) {
  return host::DefWindowProcW(w, m, wp, lp);
}

struct Stage {
  std::vector<uint16_t> frame;
  CGame* game = nullptr;
  host::HWND window = nullptr;
  host::HDC windowDC = nullptr;

  // Resets the headless phone; the frame starts black.
  Stage() : frame(size_t(build::Current().frameStride) * build::FrameHeight(), 0) {
    host::headless::Reset();
    host::WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = QuietProc;
    windowClass.lpszClassName = L"PresentStage";
    host::RegisterClassW(&windowClass);
    window = host::CreateWindowExW(0, L"PresentStage", L"PresentStage", host::WS_VISIBLE, 0, 0, ShowHeight(),
                                   ShowWidth(), nullptr, nullptr, nullptr, nullptr);
    g_window = window;
    windowDC = host::GetDC(window);
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    game->UseFrameBuffer(frame.data());
    SetRunningGame(game);
    g_portrait = 0;
    g_presentBusy = 0;
  }
  ~Stage() {
    DeleteBackBuffers();
    host::ReleaseDC(window, windowDC);
    SetRunningGame(nullptr);
    g_window = nullptr;
    g_portrait = 0;
    std::free(game);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // The phone held as the picture needs it, and the game told so.
  void Landscape() {
    host::headless::SetScreenSize(ShowWidth(), ShowHeight());
    g_portrait = 0;
  }
  void Portrait() {
    host::headless::SetScreenSize(ShowHeight(), ShowWidth());
    g_portrait = 1;
  }
};

}  // namespace present_stage
