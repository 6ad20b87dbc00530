// The SDL window shows exactly what the game presents, through either upload
// of its texture: the 5-6-5 pixels as they are, or widened to 32 bits. Runs
// on SDL's display-less driver and its software renderer, which takes both.
#include "host/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "host/host.h"
#include "host/program.h"

namespace {

using namespace host;

constexpr int kW = 810, kH = 480;

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

// An environment variable set for the scope, and put back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class SdlWindow : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetScreenSize(kW, kH);
    std::string error;
    ASSERT_TRUE(sdl::Start(&error)) << error;
    sdl::AllowUploadAsItIs(GetParam());
    WNDCLASSW c = {0, Quiet, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"KarvessaSdlWindowTest"};
    RegisterClassW(&c);
    window = CreateWindowExW(0, L"KarvessaSdlWindowTest", L"", WS_VISIBLE, 0, 0, kH, kW, nullptr, nullptr,
                             nullptr, nullptr);
    windowDC = GetDC(window);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = kW;
    info.bmiHeader.biHeight = -kH;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_BITFIELDS;
    section =
        CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    memory = CreateCompatibleDC(windowDC);
    SelectObject(memory, section);
  }
  void TearDown() override {
    DeleteDC(memory);
    DeleteObject(section);
    ReleaseDC(window, windowDC);
    DestroyWindow(window);
    sdl::Stop();
    sdl::AllowUploadAsItIs(true);
    headless::Reset();
  }

  // The window's picture, which must be the screen's size.
  std::vector<uint16_t> Shown() {
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    EXPECT_TRUE(sdl::ReadWindow(&shown, &w, &h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    return shown;
  }

  ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
  HWND window = nullptr;
  HDC windowDC = nullptr, memory = nullptr;
  HBITMAP section = nullptr;
  uint16_t* pixels = nullptr;
};

TEST_P(SdlWindow, ShowsThePresentedPixelsExactly) {
  ASSERT_NE(pixels, nullptr);
  EXPECT_STREQ(sdl::UploadForm(), GetParam() ? "as it is" : "widened");
  // Every value of each channel somewhere, and neighbours that differ.
  for (int i = 0; i < kW * kH; ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, kW, kH, memory, 0, 0, SRCCOPY));
  std::vector<uint16_t> expected(pixels, pixels + kW * kH);
  EXPECT_EQ(Shown(), expected);

  // A rectangle copied to a place of its own (the rows of the presented
  // picture are the screen's, farther apart than the rectangle is wide) goes
  // there alone.
  for (int i = 0; i < kW * kH; ++i) pixels[i] = static_cast<uint16_t>(~i * 40503u);
  ASSERT_TRUE(BitBlt(windowDC, 201, 33, 100, 50, memory, 7, 9, SRCCOPY));
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) expected[(33 + y) * kW + 201 + x] = pixels[(9 + y) * kW + 7 + x];
  EXPECT_EQ(Shown(), expected);
  // The screen's last pixel.
  ASSERT_TRUE(BitBlt(windowDC, kW - 1, kH - 1, 1, 1, memory, 0, 0, SRCCOPY));
  expected.back() = pixels[0];
  EXPECT_EQ(Shown(), expected);
}

// Sent to the background (the Pause key, a lost focus), the game is paused
// and its picture stands still: the window's title says so until the game
// shows its window again.
TEST_P(SdlWindow, TheTitleSaysWhileTheGameIsPaused) {
  const std::string own = sdl::WindowTitle();
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_EQ(sdl::WindowTitle(), own + " - paused (click the window to go on)");
  ShowWindow(window, SW_SHOW);
  EXPECT_EQ(sdl::WindowTitle(), own);
}

// The focus goes elsewhere, which pauses the game; when the game leaves its
// window on the screen (after a volume key) or the desktop shows it again
// without the keyboard's focus, a click brings the game back (activated and
// focused, as when the player returns to it) and is no tap.
TEST_P(SdlWindow, AClickBringsBackAGameThatLostTheFocus) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  sdl::SendFocus(false);
  std::vector<UINT> seen;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) seen.push_back(msg.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));

  sdl::SendClick(100, 100);
  seen.clear();
  std::vector<WPARAM> wParams;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    seen.push_back(msg.message);
    wParams.push_back(msg.wParam);
  }
  ASSERT_EQ(seen, (std::vector<UINT>{WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(wParams[0], static_cast<WPARAM>(WA_ACTIVE));

  // Back in play, the next click is a tap.
  sdl::SendClick(100, 100);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
}

// The game reads the sound keys (F6, F7) once a pass. A desktop key tapped
// quicker than that, pressed and let go between two reads, still reads as
// held at the next read, once; a key never pressed never reads so.
TEST_P(SdlWindow, AKeyTappedBetweenTwoReadsReadsHeldOnce) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  sdl::SendKey(VK_F7, true);
  sdl::SendKey(VK_F7, false);
  std::vector<UINT> seen;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) seen.push_back(msg.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(GetAsyncKeyState(VK_F6) & 0x8000, 0);
  EXPECT_NE(GetAsyncKeyState(VK_F7) & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_F7) & 0x8000, 0);
}

INSTANTIATE_TEST_SUITE_P(Uploads, SdlWindow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AsItIs" : "Widened"; });

// A screen taller than wide lies on its side in the window, as the player
// holds the phone, unless the program is one that runs only upright: its
// window stands from the start.
TEST(SdlHeldPhone, AnUprightProgramsWindowStandsFromTheStart) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  for (const bool upright : {false, true}) {
    headless::Reset();
    headless::SetScreenSize(480, 800);
    program::SetHeldUpright(upright);
    std::string error;
    ASSERT_TRUE(sdl::Start(&error)) << error;
    WNDCLASSW c = {0, Quiet, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"KarvessaSdlHeldTest"};
    RegisterClassW(&c);
    HWND window = CreateWindowExW(0, L"KarvessaSdlHeldTest", L"", WS_VISIBLE, 0, 0, 480, 800, nullptr,
                                  nullptr, nullptr, nullptr);
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    EXPECT_TRUE(sdl::ReadWindow(&shown, &w, &h));
    if (upright) {
      EXPECT_LT(w, h);
    } else {
      EXPECT_GT(w, h);
    }
    DestroyWindow(window);
    sdl::Stop();
  }
  headless::Reset();
}

}  // namespace
