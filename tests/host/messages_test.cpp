// Windows and the message queue of the headless phone.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "host/headless.h"
#include "host/host.h"

namespace {

using namespace host;

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;

LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({message, wParam, lParam});
  if (message == WM_CLOSE) PostQuitMessage(7);
  return 0;
}

class HostWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    g_seen.clear();
    WNDCLASSW c = {
        CS_HREDRAW | CS_VREDRAW, Record, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Game"};
    ASSERT_NE(RegisterClassW(&c), 0);
  }
  HWND Create(DWORD style = WS_VISIBLE) {
    return CreateWindowExW(0, L"Game", L"Title", style, 0, 0, 480, 810, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(HostWindows, CreationSendsCreateActivateFocusInOrder) {
  HWND w = Create();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].message, WM_CREATE);
  EXPECT_EQ(g_seen[1].message, WM_ACTIVATE);
  EXPECT_EQ(g_seen[1].wParam, WA_ACTIVE);
  EXPECT_EQ(g_seen[2].message, WM_SETFOCUS);
  EXPECT_EQ(GetForegroundWindow(), w);
  EXPECT_EQ(headless::MainWindow(), w);

  g_seen.clear();
  HWND hidden = Create(0);
  ASSERT_NE(hidden, nullptr);
  ASSERT_EQ(g_seen.size(), 1u);  // an invisible window is not activated
  EXPECT_EQ(GetForegroundWindow(), w);
}

TEST_F(HostWindows, MessagesComeBackInOrderOnePerPeek) {
  HWND w = Create();
  g_seen.clear();
  PostMessageW(w, WM_USER + 1, 1, 2);
  headless::PostInput(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  PostMessageW(w, WM_KEYUP, VK_RETURN, 0);
  PostQuitMessage(3);

  MSG msg;
  // Looking without taking leaves the message there.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  const UINT expected[] = {WM_USER + 1, WM_LBUTTONDOWN, WM_KEYUP, WM_QUIT};
  for (UINT m : expected) {
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, m);
    if (m != WM_QUIT) DispatchMessageW(&msg);
  }
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].wParam, 1u);
  EXPECT_EQ(g_seen[0].lParam, 2);
  EXPECT_EQ(LOWORD(g_seen[1].lParam), 10);
  EXPECT_EQ(HIWORD(g_seen[1].lParam), 20);
}

// Posts the messages to the window in their order, as the outside world.
void PostAll(HWND window, std::initializer_list<std::pair<UINT, WPARAM>> messages) {
  for (const auto& [message, wParam] : messages) headless::PostInput(window, message, wParam, 0);
}

// What `count` main-loop takes give, one a pass: the message taken, or 0
// where the take finds nothing (the pass runs the game).
std::vector<UINT> Takes(size_t count) {
  std::vector<UINT> taken;
  MSG msg;
  for (size_t i = 0; i < count; ++i)
    taken.push_back(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) ? msg.message : 0);
  return taken;
}

// A main loop's take holds a stylus lift that comes right after the press it
// took until a take has found nothing (the pass that reads the press); a
// look, a filtered take and a message between keep their order.
TEST_F(HostWindows, ALiftWaitsForThePassAfterItsPress) {
  HWND w = Create();
  while (Takes(1)[0] != 0) {
  }
  PostAll(w, {{WM_LBUTTONDOWN, MK_LBUTTON},
              {WM_LBUTTONUP, 0},
              {WM_LBUTTONDOWN, MK_LBUTTON},
              {WM_MOUSEMOVE, MK_LBUTTON},
              {WM_LBUTTONUP, 0}});
  EXPECT_EQ(Takes(1), std::vector<UINT>{WM_LBUTTONDOWN});
  // Looking, or taking with a filter, is no pass: the lift is there.
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(Takes(7), (std::vector<UINT>{0, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_MOUSEMOVE, 0, WM_LBUTTONUP, 0}));
}

// A lift held for that pass holds back only the stylus's messages behind it
// (a press must not pass the lift before it); a key, a message of the
// program's own and a close go on at their time.
TEST_F(HostWindows, AHeldLiftHoldsBackOnlyTheStylus) {
  HWND w = Create();
  while (Takes(1)[0] != 0) {
  }
  PostAll(w, {{WM_LBUTTONDOWN, MK_LBUTTON},
              {WM_LBUTTONUP, 0},
              {WM_KEYDOWN, VK_RETURN},
              {WM_LBUTTONDOWN, MK_LBUTTON},
              {WM_MOUSEMOVE, MK_LBUTTON},
              {WM_USER, 0},
              {WM_CLOSE, 0}});
  EXPECT_EQ(Takes(9), (std::vector<UINT>{WM_LBUTTONDOWN, WM_KEYDOWN, WM_USER, WM_CLOSE, 0, WM_LBUTTONUP,
                                         WM_LBUTTONDOWN, WM_MOUSEMOVE, 0}));
}

TEST_F(HostWindows, FilterTakesOnlyMatchingMessagesAndDestroyDropsTheRest) {
  HWND w = Create();
  PostMessageW(w, WM_KEYDOWN, 'A', 0);
  PostMessageW(w, WM_LBUTTONDOWN, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_LBUTTONUP, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
  g_seen.clear();
  EXPECT_TRUE(DestroyWindow(w));
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_DESTROY);
  EXPECT_FALSE(PeekMessageW(&msg, w, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageW(w, WM_USER, 0, 0));  // gone
  EXPECT_FALSE(DestroyWindow(w));
}

TEST_F(HostWindows, CreationFailsForUnknownClassOrInjectedFailure) {
  EXPECT_EQ(CreateWindowExW(0, L"Nope", L"", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  headless::FailWindowCreation(true);
  EXPECT_EQ(Create(), nullptr);
  EXPECT_TRUE(g_seen.empty());
  WNDCLASSW again = {0, Record, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Game"};
  EXPECT_EQ(RegisterClassW(&again), 0);  // a class is registered once
}

TEST_F(HostWindows, ShellWindowsAndShowEnableForegroundCallsAreLogged) {
  HWND w = Create();
  HWND taskBar = FindWindowW(L"HHTaskBar", nullptr);
  ASSERT_NE(taskBar, nullptr);
  EXPECT_EQ(FindWindowW(L"Game", L"Title"), w);
  EXPECT_TRUE(headless::TaskBarShown());
  ShowWindow(taskBar, SW_MINIMIZE);
  EXPECT_FALSE(headless::TaskBarShown());
  ShowWindow(taskBar, SW_SHOW);
  EnableWindow(taskBar, TRUE);
  EXPECT_TRUE(headless::TaskBarShown());
  SetForegroundWindow(GetDesktopWindow());
  EXPECT_EQ(GetForegroundWindow(), GetDesktopWindow());
  ShowWindow(w, SW_MINIMIZE);

  auto calls = headless::WindowCalls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, headless::WindowCall::Show);
  EXPECT_EQ(calls[0].window, taskBar);
  EXPECT_EQ(calls[0].value, SW_MINIMIZE);
  EXPECT_EQ(calls[2].kind, headless::WindowCall::Enable);
  EXPECT_EQ(calls[2].value, TRUE);
  EXPECT_EQ(calls[3].kind, headless::WindowCall::Foreground);
  EXPECT_EQ(calls[4].window, w);
}

TEST_F(HostWindows, SecondInstanceIsFoundAndAskedToTheFront) {
  EXPECT_EQ(FindWindowW(L"Game", L"Title"), nullptr);
  headless::SetAnotherInstanceRunning(true);
  HWND other = FindWindowW(L"Game", L"Title");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(SetForegroundWindow(other));
  ShowWindow(other, SW_SHOW);
  EXPECT_TRUE(SHFullScreen(other, 0x2A));
  auto calls = headless::WindowCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].window, other);
  EXPECT_EQ(calls[1].window, other);
  EXPECT_EQ(headless::ShellCalls().back().flags, 0x2Au);
  // Our own foreground did not change.
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(HostWindows, KeysStringsAndModulePath) {
  EXPECT_EQ(GetAsyncKeyState(VK_F7), 0);
  headless::SetKeyHeld(VK_F7, true);
  EXPECT_NE(GetAsyncKeyState(VK_F7) & 0x8000, 0);
  headless::SetKeyHeld(VK_F7, false);
  EXPECT_EQ(GetAsyncKeyState(VK_F7), 0);

  WCHAR text[4];
  EXPECT_EQ(LoadStringW(nullptr, 1, text, 4), 3);  // "Karvessa" cut to the buffer
  EXPECT_STREQ(text, L"Kar");
  EXPECT_EQ(LoadStringW(nullptr, 99, text, 4), 0);

  headless::SetModulePath(L"/games/karvessa/Karvessa");
  WCHAR path[256];
  EXPECT_EQ(GetModuleFileNameW(nullptr, path, 256), 24u);
  EXPECT_STREQ(path, L"/games/karvessa/Karvessa");
  EXPECT_EQ(GetModuleFileNameW(nullptr, path, 8), 7u);
  EXPECT_STREQ(path, L"/games/");
}

}  // namespace
