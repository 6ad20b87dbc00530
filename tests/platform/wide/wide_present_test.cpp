// The landscape build's presentation: the pixel conversion, the quarter turn
// into the upright bitmap, and the key-control notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/input.h"
#include "core/profile.h"
#include "host/headless.h"
#include "platform/present.h"
#include "platform/present_fast.h"
#include "platform/present_pixels.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"

namespace {

namespace hl = host::headless;
using std::vector;

TEST(WidePresent, ConvertsEachPixelTo565) {
  struct Case {
    uint16_t frame, screen;
  };
  // Red in the frame's low bits lands in the screen's high ones; green loses
  // nothing but its lowest bit stays clear; bit 15 is dropped.
  const Case cases[] = {{0x001F, 0xF800}, {0x03E0, 0x07C0}, {0x7C00, 0x001F},
                        {0x7FFF, 0xFFDF}, {0x801F, 0xF800}, {0x0000, 0x0000}};
  vector<uint16_t> frame, pixels(std::size(cases), 0xAAAA);
  for (const Case& c : cases) frame.push_back(c.frame);
  wide::ConvertFrame(frame.data(), pixels.data(), static_cast<int32_t>(frame.size()), 1);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(pixels[i], cases[i].screen) << std::hex << cases[i].frame;
}

TEST(WidePresent, TurnsTheFrameAQuarterClockwise) {
  // The phone's frame, and one whose sides are not whole squares of the turn.
  struct Size {
    int32_t w, h;
  };
  for (const Size s : {Size{800, 480}, Size{170, 90}}) {
    SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
    vector<uint16_t> frame(size_t(s.w) * s.h), pixels(frame.size(), 0xAAAA);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>((i * 7919u) & 0x7FFF);
    wide::RotateFrame(frame.data(), pixels.data(), s.w, s.h);
    for (int32_t y = 0; y < s.h; ++y) {
      for (int32_t x = 0; x < s.w; ++x) {
        const uint16_t want = FrameToScreen(frame[size_t(y) * s.w + x]);
        ASSERT_EQ(pixels[size_t(x) * s.h + (s.h - 1 - y)], want) << x << "," << y;
      }
    }
  }
  // The corners of the phone's frame: top left to the upright top right,
  // bottom right to the upright bottom left.
  vector<uint16_t> frame(800 * 480, 0), pixels(800 * 480, 0);
  frame[0] = 0x001F;
  frame[479 * 800 + 799] = 0x7C00;
  wide::RotateFrame(frame.data(), pixels.data(), 800, 480);
  EXPECT_EQ(pixels[0 * 480 + 479], 0xF800);
  EXPECT_EQ(pixels[799 * 480 + 0], 0x001F);
}

TEST(WidePresent, NoticeTextsByLanguage) {
  EXPECT_STREQ(wide::KeyNoticeText(0), L"This game does not support key control!");
  EXPECT_STREQ(wide::KeyNoticeText(1), L"Dieses Spiel kann nicht mit den Tasten gesteuert werden.");
  EXPECT_STREQ(wide::KeyNoticeText(2), L"Ce jeu ne prend pas en charge les commandes au clavier !");
  EXPECT_STREQ(wide::KeyNoticeText(3), L"Questo gioco non accetta i comandi tramite tastiera!");
  EXPECT_STREQ(wide::KeyNoticeText(4), L"\u00A1Este juego no funciona con el control de teclas!");
  EXPECT_STREQ(wide::KeyNoticeText(5), L"");
  EXPECT_STREQ(wide::KeyNoticeText(127), L"");
}

// The game window of the landscape build on the headless phone, with a game
// object whose frame is presented.
class WidePresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(build::kWide));
    hl::Reset();
    ResetShellState();
    wide::ResetState();
    g_presentBusy = 0;
    host::WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = wide::WndProc;
    windowClass.lpszClassName = L"WidePresent";
    host::RegisterClassW(&windowClass);
    g_window = host::CreateWindowExW(0, L"WidePresent", L"WidePresent", host::WS_VISIBLE, 0, 0, 480, 800,
                                     nullptr, nullptr, nullptr, nullptr);
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    frame.assign(800 * 480, 0x001F);
    game->UseFrameBuffer(frame.data());
    game->UseProfile(&profile);
    SetRunningGame(game);
  }
  void TearDown() override {
    SetRunningGame(nullptr);
    AcquirePresentBusy();
    DeleteBackBuffers();
    ReleasePresentBusy();
    host::ReleaseDC(g_window, g_windowDC);
    host::DestroyWindow(g_window);
    std::free(game);
    ResetShellState();
    wide::ResetState();
    build::Select(build::kPlain);
  }
  size_t Notices() { return hl::TextsDrawn().size(); }

  vector<uint16_t> frame;
  CProfile profile{};
  CGame* game = nullptr;
};

TEST_F(WidePresentTest, UprightAndLandscapePictures) {
  // The back buffers are the frame's size.
  EXPECT_EQ(g_backWidth, 800);
  EXPECT_EQ(g_backHeight, 480);
  g_portrait = 1;
  wide::Present(g_windowDC);
  auto shown = hl::PresentedImages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].width, 480);
  EXPECT_EQ(shown[0].height, 800);
  EXPECT_EQ(shown[0].pixels[0], 0xF800);  // pure red

  hl::SetOrientation(host::DMDO_90);
  g_portrait = 0;
  wide::Present(g_windowDC);
  shown = hl::PresentedImages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].width, 800);
  EXPECT_EQ(shown[1].height, 480);
}

TEST_F(WidePresentTest, TheNoticeShowsOnSixtyLandscapeFrames) {
  hl::SetOrientation(host::DMDO_90);
  g_portrait = 0;
  profile.language = 2;
  wide::Present(g_windowDC);
  EXPECT_EQ(Notices(), 0u);  // nothing asked for it

  wide::g_keyNoticeRequest = 1;
  for (int i = 1; i <= 60; ++i) wide::Present(g_windowDC);
  ASSERT_EQ(Notices(), 60u);
  const hl::TextDrawn notice = hl::TextsDrawn().back();
  EXPECT_EQ(notice.text, wide::KeyNoticeText(2));
  EXPECT_EQ(notice.window, g_window);
  EXPECT_EQ(notice.rect.right, 800);
  EXPECT_EQ(notice.rect.bottom, 480);
  EXPECT_EQ(notice.format, host::DT_CENTER);
  EXPECT_EQ(notice.backgroundMode, host::TRANSPARENT);
  EXPECT_EQ(notice.color, 0x00FFFFFFu);
  wide::Present(g_windowDC);  // the 61st
  EXPECT_EQ(Notices(), 60u);
  EXPECT_EQ(wide::g_keyNoticeRequest, 1);  // the request stays

  // An upright frame starts the count again.
  g_portrait = 1;
  wide::Present(g_windowDC);
  EXPECT_EQ(wide::g_keyNoticeFrames, 0);
  g_portrait = 0;
  wide::Present(g_windowDC);
  EXPECT_EQ(Notices(), 61u);

  // A presentation while the buffers are busy draws nothing and counts nothing.
  g_presentBusy = 1;
  const uint64_t before = hl::PresentedCount();
  wide::Present(g_windowDC);
  EXPECT_EQ(hl::PresentedCount(), before);
  EXPECT_EQ(wide::g_keyNoticeFrames, 1);
  g_presentBusy = 0;
}

TEST_F(WidePresentTest, ALandscapeFrameWithoutTheNoticeEndsTheKeySwallow) {
  hl::SetOrientation(host::DMDO_90);
  g_portrait = 0;
  game->SwallowNextAction();
  wide::g_keyNoticeRequest = 1;
  wide::Present(g_windowDC);  // the notice shows: the swallow stays
  EXPECT_TRUE(game->SwallowingAction());
  wide::g_keyNoticeRequest = 0;
  wide::Present(g_windowDC);
  EXPECT_FALSE(game->SwallowingAction());
}

TEST_F(WidePresentTest, BuffersThatCouldNotBeMadeShowNothing) {
  hl::FailDibSections(true);
  wide::RebuildBackBuffers(1);
  EXPECT_EQ(g_portraitBack.pixels, nullptr);
  for (uint8_t portrait : {0, 1}) {
    g_portrait = portrait;
    wide::Present(g_windowDC);
  }
  EXPECT_EQ(hl::PresentedCount(), 0u);
  EXPECT_EQ(g_presentBusy.load(), 0);
}

}  // namespace
