// The window's desktop key map: Return and Escape confirm and go back and never
// reach the window as the phone keys that send the game to the background;
// those sit on Pause alone.
#include "host/desktop_keys.h"

#include <gtest/gtest.h>

#include "host/host.h"

namespace {

using namespace host;

TEST(DesktopKeys, EachKeyReachesTheWindowAsItsPhoneKey) {
  struct Case {
    const char* name;
    int key;
  } cases[] = {
      {"RETURN", VK_ACCEPT},
      {"ENTER", VK_ACCEPT},
      {"KEYPAD ENTER", VK_ACCEPT},
      {"ESCAPE", VK_BROWSER_BACK},
      {"BACKSPACE", VK_BROWSER_BACK},
      {"PAUSE", VK_ESCAPE},
      {"F6", VK_F6},
      {"F7", VK_F7},
      {"UP", VK_UP},
      {"DOWN", VK_DOWN},
      {"LEFT", VK_LEFT},
      {"RIGHT", VK_RIGHT},
      {"A", 'A'},
      {"Z", 'Z'},
      {"0", '0'},
      {"9", '9'},
      // The host's own keys and keys the game has no use for reach nothing.
      {"F8", 0},
      {"F9", 0},
      {"F10", 0},
      {"F1", 0},
      {"SPACE", 0},
      {"TAB", 0},
      {"", 0},
      {"a", 0},
      {"LEFT WINDOWS", 0},
      {"RETURN2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowKeyOf(c.name), c.key) << c.name;
}

TEST(DesktopKeys, OnlyPauseSendsTheGameToTheBackground) {
  // The phone's keys that pause and minimise the game.
  const int background[] = {VK_RETURN, VK_ESCAPE, VK_LWIN};
  const char* everyday[] = {"RETURN", "ENTER", "KEYPAD ENTER", "ESCAPE", "BACKSPACE", "UP", "A", "F6"};
  for (const char* name : everyday) {
    for (int key : background) EXPECT_NE(WindowKeyOf(name), key) << name;
  }
  EXPECT_EQ(WindowKeyOf("PAUSE"), VK_ESCAPE);
}

// The run log names a window key by a desktop key that reaches it: every
// named key goes back to itself, and a key no desktop key reaches has no name.
TEST(DesktopKeys, AWindowKeyIsNamedByADesktopKeyThatReachesIt) {
  int named = 0;
  for (int key = 0; key < 256; ++key) {
    const std::string_view name = DesktopKeyName(key);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(WindowKeyOf(name), key) << name;
  }
  EXPECT_EQ(named, 10 + 26 + 9);  // the digits, the letters and nine keys of their own
  EXPECT_EQ(DesktopKeyName(VK_ACCEPT), "RETURN");
  EXPECT_EQ(DesktopKeyName(VK_BROWSER_BACK), "ESCAPE");
  EXPECT_EQ(DesktopKeyName(VK_RETURN), "");
  EXPECT_EQ(DesktopKeyName(-1), "");
  EXPECT_EQ(DesktopKeyName('a'), "");
}

}  // namespace
