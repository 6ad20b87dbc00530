// What the three builds' window procedures answer alike: the desktop's keys,
// taps around the character anywhere in the frame of the stylus builds, and a
// press on a touch control, which picks nothing under it.
#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "platform/portrait/portrait_shell.h"
#include "platform/touch_controls.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"
#include "platform/wnd_proc.h"
#include "render/rasterizer.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"

namespace builds_wnd_proc_test {
namespace {

using namespace host;

HWND const kTestWindow = reinterpret_cast<HWND>(uintptr_t(0x5000));

// One build's window procedure and what the tests read of it.
struct Build {
  const char* name;
  const build::Settings* settings;
  LRESULT (*wndProc)(HWND, UINT, WPARAM, LPARAM);
  void (*reset)();
  int pictureNumerator, pictureDenominator;  // window pixels per frame pixel
  uint8_t* keyNotice;                        // the key-control notice's request, or null
  StylusTap* tap;                            // the stylus builds' tap-to-act, or null
};

void ResetPlain() {
  g_passCount = 5;
  g_volumeKeyUp = 0;
  g_pickedKey = 0;
  g_pickedKeyActive = 0;
}

const Build kBuilds[] = {
    {"plain", &build::kPlain, WndProc, ResetPlain, 3, 2, nullptr, nullptr},
    {"wide", &build::kWide, wide::WndProc, wide::ResetState, 1, 1, &wide::g_keyNoticeRequest, &wide::g_tap},
    {"portrait", &build::kPortrait, portrait::WndProc, portrait::ResetState, 1, 1,
     &portrait::g_keyNoticeRequest, &portrait::g_tap},
};

class BuildsWndProcTest : public ::testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam().settings));
    ResetShellState();
    GetParam().reset();
    g_window = kTestWindow;
    bare.StylusOnPlayScreen();
  }
  void TearDown() override {
    ResetShellState();
    GetParam().reset();
    build::Select(build::kPlain);
  }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return GetParam().wndProc(kTestWindow, message, wParam, lParam);
  }
  // The window point of frame point (x, y), the phone on its side (the
  // portrait build's frame is its upright screen).
  LPARAM At(int x, int y) {
    const Build& b = GetParam();
    return MAKELPARAM(WORD(x * b.pictureNumerator / b.pictureDenominator),
                      WORD(y * b.pictureNumerator / b.pictureDenominator));
  }
  uint32_t TakePresses() {
    const uint32_t presses = game->PressesSinceLatch() & ~KEY_TOUCH;
    InsideGame(*game).newPresses = 0;
    return presses;
  }
  uint32_t TakeReleases() {
    const uint32_t releases = game->ReleasesSinceLatch() & ~KEY_TOUCH;
    InsideGame(*game).newReleases = 0;
    return releases;
  }

  BareGame bare;
  CGame* game = bare.game;
};

// Return, Escape (the back key) and the arrows do in every build what they
// do in the plain one, and their release adds nothing: no swallowed action
// test, no key-control notice. Pause still steps aside.
TEST_P(BuildsWndProcTest, TheDesktopKeysAreAlikeInEveryBuild) {
  struct Case {
    int32_t screen;
    int8_t messageState;
    uint32_t tapRequest;
    WPARAM key;
    uint32_t pressed;  // pressed and released at once
    uint8_t cutScene = 0;
    int32_t banner = kBannerNone;  // the switch banner's state
  };
  const Case cases[] = {
      // A menu: the arrows are the direction pad, Return its centre, Escape
      // the back corner's key.
      {2, 0, 0, VK_UP, KEY_UP},
      {2, 0, 0, VK_DOWN, KEY_DOWN},
      {2, 0, 0, VK_LEFT, KEY_LEFT},
      {2, 0, 0, VK_RIGHT, KEY_RIGHT},
      {2, 0, 0, VK_ACCEPT, KEY_PAD_CENTRE},
      {2, 0, 0, VK_BROWSER_BACK, KEY_SOFT_RIGHT},
      // A "tap to go on" shown (the loading screen's): Return is that tap.
      {2, 0, 1, VK_ACCEPT, KEY_5},
      // A question: the pad and its centre; Escape the right soft key, which
      // answers No.
      {SCREEN_DIALOG, 0, 0, VK_DOWN, KEY_DOWN},
      {SCREEN_DIALOG, 0, 0, VK_ACCEPT, KEY_PAD_CENTRE},
      {SCREEN_DIALOG, 0, 0, VK_BROWSER_BACK, KEY_SOFT_RIGHT},
      // Play: Escape pauses, or closes the message shown (once it has shown
      // for its time to be read: here for a second); Return answers a "tap
      // to go on"; the arrows are no game key.
      {SCREEN_GAMEPLAY, 0, 0, VK_BROWSER_BACK, KEY_SOFT_LEFT},
      {SCREEN_GAMEPLAY, 1, 0, VK_BROWSER_BACK, KEY_SOFT_RIGHT},
      {SCREEN_GAMEPLAY, 0, 1, VK_ACCEPT, KEY_5},
      {SCREEN_GAMEPLAY, 0, 0, VK_ACCEPT, 0},
      {SCREEN_GAMEPLAY, 0, 0, VK_UP, 0},
      // The banner that hands control to the other character: Return is
      // its "tap to go on" (waiting, or still sliding in or out); gone, it
      // takes no key.
      {SCREEN_GAMEPLAY, 0, 0, VK_ACCEPT, KEY_5, 0, kBannerAtRest},
      {SCREEN_GAMEPLAY, 0, 0, VK_ACCEPT, KEY_5, 0, kBannerAsked},
      {SCREEN_GAMEPLAY, 0, 0, VK_ACCEPT, KEY_5, 0, kBannerLeaving},
      {SCREEN_GAMEPLAY, 0, 0, VK_ACCEPT, 0, 0, kBannerGone},
      {SCREEN_GAMEPLAY, 0, 0, VK_UP, 0, 0, kBannerAtRest},
      // A cut-scene: Return and Escape are its skip key, the right soft key.
      {SCREEN_GAMEPLAY, 0, 0, VK_ACCEPT, KEY_SOFT_RIGHT, 1},
      {SCREEN_GAMEPLAY, 0, 1, VK_ACCEPT, KEY_SOFT_RIGHT, 1},
      {SCREEN_GAMEPLAY, 0, 0, VK_BROWSER_BACK, KEY_SOFT_RIGHT, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen << " key " << c.key << " banner " << c.banner);
    bare.SetTopScreen(c.screen);
    Inside(*game->World()).messageState = c.messageState;
    Inside(*game->World()).messageAge = 1;
    Inside(*game->World()).messageShownAt = game->GameTime() - 1000;
    Inside(*game->World()).cutScene = c.cutScene;
    game->SetSwitchBanner(c.banner);
    g_tapAsKeyRequest = c.tapRequest;
    g_game->LetActionsThrough();
    Send(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(TakePresses(), c.pressed);
    EXPECT_EQ(TakeReleases(), c.pressed);
    // A "tap to go on" waits out a cut-scene; Return answers it otherwise.
    if (c.key == VK_ACCEPT) EXPECT_EQ(g_tapAsKeyRequest, c.cutScene ? c.tapRequest : 0u);
    Send(WM_KEYDOWN, c.key, KEY_REPEAT_BIT | 1);  // held: no repeat
    Send(WM_KEYUP, c.key, LPARAM(0xC0000001));
    EXPECT_EQ(TakePresses(), 0u);
    EXPECT_FALSE(g_game->SwallowingAction());
    if (GetParam().keyNotice != nullptr) EXPECT_EQ(*GetParam().keyNotice, 0);
    EXPECT_EQ(game->Paused(), 0);
  }
  Inside(*game->World()).cutScene = 0;
  game->SetSwitchBanner(kBannerNone);
  // The key that sends the game to the background.
  Send(WM_KEYUP, VK_ESCAPE, LPARAM(0xC0000001));
  EXPECT_EQ(game->Paused(), 1);
}

// In play the marks of a message shown are its own: its X in the bottom
// right corner closes it (the right soft key, pressed and released at once)
// and, while it has a page, its = in the bottom left is taken as no key
// (outside a scene it turns no page, and the left soft key would pause); no
// touch control under a mark takes the press (the plain build's shield
// reaches into the X's corner, the pad of the plain and portrait builds into
// the ='s). Without a message, or without a page for the =, the marks are
// not there.
TEST_P(BuildsWndProcTest, TheMarksOfAMessageAreItsOwn) {
  const int32_t w = GetParam().settings->frameWidth, h = GetParam().settings->frameHeight;
  struct Case {
    const char* name;
    int32_t x, y;
    int8_t message;
    int32_t pages;
    bool taken;
    uint32_t key;  // what a taken press presses (and releases), and nothing else
  };
  const Case cases[] = {
      {"X", w - 20, h - 10, 1, 1, true, KEY_SOFT_RIGHT},
      {"X over the shield", w - 75, h - 5, 1, 1, true, KEY_SOFT_RIGHT},
      {"=", 10, h - 10, 1, 1, true, 0u},
      {"= over the pad", 39, h - 29, 1, 1, true, 0u},
      {"X without a message", w - 20, h - 10, 0, 1, false, 0u},
      {"= without a page", 10, h - 10, 1, 0, false, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Inside(*game->World()).messageState = c.message;
    Inside(*game->World()).pageCount = c.pages;
    Inside(*game->World()).page = 0;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    const uint32_t presses = TakePresses();
    if (c.taken) {
      EXPECT_EQ(presses, c.key);
      EXPECT_EQ(TakeReleases(), c.key);
    } else {
      EXPECT_EQ(presses & (KEY_SOFT_LEFT | KEY_SOFT_RIGHT), 0u);
    }
    Send(WM_LBUTTONUP, 0, At(c.x, c.y));
    TakeReleases();
  }
}

// A stylus that went down on the pad while a menu was over play (the pause
// menu's Resume still showing) presses nothing there; resting on the pad, it
// holds the pad's arm from the first pass in which play takes the controls
// again, once, and lets it go with the lift. Not in a cut-scene, not after
// the lift; a button (the sword) is never carried into play so, nor a press
// on a screen with no play below it (the loading screen's "tap to go on").
TEST_P(BuildsWndProcTest, AStylusRestingOnThePadHoldsItWhenPlayComesBack) {
  const build::Settings& s = *GetParam().settings;
  const build::TouchBox& sword = s.touchUpper;
  struct Case {
    const char* name;
    int32_t x, y;
    bool playBelow;
    uint32_t key;
  };
  const Case cases[] = {
      {"the pad's right arm", s.touchPadX + 60, s.touchPadY, true, KEY_RIGHT},
      {"the sword", s.frameWidth - (sword.left + sword.right) / 2,
       s.frameHeight - (sword.top + sword.bottom) / 2, true, 0u},
      {"the pad, no play below", s.touchPadX + 60, s.touchPadY, false, 0u},
  };
  TypedScreen menu;
  menu.type = SCREEN_MAIN_MENU;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu on top, over play or alone.
    bare.SetTopScreen(c.playBelow ? SCREEN_GAMEPLAY : SCREEN_MAIN_MENU);
    if (c.playBelow) {
      InsideGame(*game).screens[1] = &menu;
      InsideGame(*game).topScreen = 1;
    }
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    EXPECT_EQ(TakePresses(), 0u);
    HoldPadUnderStylus();
    EXPECT_EQ(TakePresses(), 0u);  // the menu still on top
    bare.SetTopScreen(SCREEN_GAMEPLAY);
    Inside(*game->World()).cutScene = 1;
    HoldPadUnderStylus();
    EXPECT_EQ(TakePresses(), 0u);
    Inside(*game->World()).cutScene = 0;
    HoldPadUnderStylus();
    EXPECT_EQ(TakePresses(), c.key);
    HoldPadUnderStylus();
    EXPECT_EQ(TakePresses(), 0u);  // held once
    Send(WM_LBUTTONUP, 0, At(c.x, c.y));
    EXPECT_EQ(TakeReleases() & c.key, c.key);
    HoldPadUnderStylus();
    EXPECT_EQ(TakePresses(), 0u);
  }
  InsideGame(*game).screens[1] = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, BuildsWndProcTest, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info) { return info.param.name; });

// Tap-to-act of the stylus builds, projected as in their own tests: a
// parallel projection with the identity matrix puts world (x, -y) at frame
// (x, y). `hero` is where the hero's head stands in the build's frame.
struct StylusBuild {
  Build build;
  int32_t heroX, heroY;
};

const StylusBuild kStylusBuilds[] = {{kBuilds[1], 500, 250}, {kBuilds[2], 300, 450}};

class StylusBuildsTapTest : public ::testing::TestWithParam<StylusBuild> {
 protected:
  void SetUp() override {
    const Build& b = GetParam().build;
    ASSERT_TRUE(build::Select(*b.settings));
    ResetShellState();
    b.reset();
    g_window = kTestWindow;
    bare.StylusOnPlayScreen();
    frame.resize(size_t(b.settings->frameWidth) * b.settings->frameHeight);
    ASSERT_TRUE(bare.FlatTapView(renderer, frame.data(), b.settings->frameWidth, b.settings->frameHeight,
                                 hero, GetParam().heroX, GetParam().heroY));
    Inside(enemy).flags = kObjectActive;
    Inside(enemy).health = 10;
    Inside(enemy).inRange = Inside(enemy).onScreen = 1;
    Inside(enemy).x = Inside(enemy).y = -1000;  // out of the frame until a case places it
    actors[0] = &enemy;
    bare.ListActors(actors, 1);
  }
  void TearDown() override {
    bare.ListActors(nullptr, 0);
    Inside(*game->World()).rider = nullptr;
    ResetShellState();
    GetParam().build.reset();
    build::Select(build::kPlain);
  }
  LRESULT Send(UINT message, WPARAM wParam, int x, int y) {
    return GetParam().build.wndProc(kTestWindow, message, wParam, MAKELPARAM(WORD(x), WORD(y)));
  }
  // The keys a press at frame (x, y) presses (without the touch mark), the
  // press lifted again.
  uint32_t Press(int x, int y) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    const uint32_t presses = game->PressesSinceLatch() & ~KEY_TOUCH;
    InsideGame(*game).newPresses = 0;
    tapKey = GetParam().build.tap->key;
    tapPressed = GetParam().build.tap->pressed;
    Send(WM_LBUTTONUP, 0, x, y);
    InsideGame(*game).newReleases = 0;
    return presses;
  }
  void PlaceHeroHead(int32_t x, int32_t y) {
    Inside(hero).physPos[0] = (x << 16) / 100;
    Inside(hero).physPos[1] = -(y << 16) / 100;
  }

  BareGame bare;
  CGame* game = bare.game;
  std::vector<uint16_t> frame;
  CRasterizer renderer;
  CActorPlayer hero;
  CActorHuman enemy;
  CGameObject* actors[1];
  uint32_t tapKey = 0;
  uint32_t tapPressed = 0;
};

// Around the hero, right of x 240 and below y 320 of the old phone's screen,
// each sector's key; on him his guard; an enemy there is picked; the frame's
// far corner still resolves.
TEST_P(StylusBuildsTapTest, TapsAnywhereInTheFrameResolve) {
  const int32_t hx = GetParam().heroX, hy = GetParam().heroY;
  struct Case {
    int32_t dx, dy;  // from the hero's head, y down
    uint32_t key;
  };
  const Case cases[] = {
      {100, 0, 0x40},   // right
      {0, 110, 0x100},  // down
      {0, -100, 0x4},   // up
      {-100, 0, 0x10},  // left
      {-50, -50, 0x2},  // up-left
      {50, -50, 0x8},   // up-right
      {0, 30, 0x1},     // on him
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tap at " << hx + c.dx << "," << hy + c.dy);
    EXPECT_EQ(Press(hx + c.dx, hy + c.dy), c.key);
    EXPECT_EQ(tapKey, c.key);
  }
  const int32_t w = GetParam().build.settings->frameWidth, h = GetParam().build.settings->frameHeight;
  // The far corner (clear of the controls in both frames): right of a hero
  // standing in a wide frame, below one in the tall frame.
  EXPECT_EQ(Press(w - 1, h - 1), w > h ? 0x40u : 0x100u);
  Inside(enemy).x = hx + 150;
  Inside(enemy).y = -(hy - 100);
  EXPECT_EQ(Press(hx + 150, hy - 100), KEY_5);
}

// A menu or a question drawn over the level takes its taps: a tap around the
// hero or on an enemy presses no key behind it (the keys would move the
// menu's focus, or choose). Over an interaction screen the level still
// takes them.
TEST_P(StylusBuildsTapTest, AMenuOverTheLevelTakesItsTaps) {
  const int32_t hx = GetParam().heroX, hy = GetParam().heroY;
  Inside(enemy).x = hx + 150;
  Inside(enemy).y = -(hy - 100);
  struct Case {
    int32_t screen;
    uint32_t below, right, onEnemy;
  };
  const Case cases[] = {
      {SCREEN_DIALOG, 0, 0, 0},
      {SCREEN_OPTIONS, 0, 0, 0},
      {SCREEN_MAIN_MENU, 0, 0, 0},
      {SCREEN_INTERACTION, 0x100, 0x40, KEY_5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen);
    bare.SetTopScreen(c.screen);
    EXPECT_EQ(Press(hx, hy + 110), c.below);
    EXPECT_EQ(Press(hx + 100, hy), c.right);
    EXPECT_EQ(Press(hx + 150, hy - 100), c.onEnemy);
  }
}

// A press that a touch control takes picks nothing under it: not the hero's
// figure (his guard), not an enemy, and riding, no steering from the rider.
TEST_P(StylusBuildsTapTest, APressOnEachControlPicksNothingUnderIt) {
  const build::Settings& s = *GetParam().build.settings;
  const int32_t w = s.frameWidth, h = s.frameHeight;
  struct Control {
    const char* name;
    int32_t x, y;  // a point of it, 30 below a multiple of 25
    uint32_t walking, riding;
  };
  const int32_t padX = s.touchPadX, padY = s.touchPadY;
  // The box's point left and up of its middle, so that it lies 30 below a
  // multiple of 25 (the hero's head above it stands exactly).
  const auto inBox = [&](const build::TouchBox& box, int32_t* x, int32_t* y) {
    *x = (w - box.left + w - box.right) / 2 / 25 * 25;
    *y = ((h - box.top + h - box.bottom) / 2 - 30) / 25 * 25 + 30;
  };
  Control controls[] = {
      {"pad right", padX + 55, padY - 5 - (padY - 5 - 30) % 25, KEY_RIGHT, KEY_RIGHT},
      {"pad left", padX - 70, padY - 5 - (padY - 5 - 30) % 25, KEY_LEFT, KEY_LEFT},
      {"pad up", padX + 5, padY - 75 - (padY - 75 - 30) % 25, KEY_UP, KEY_UP},
      {"pad down", padX + 5, padY + 80 - (padY + 80 - 30) % 25, KEY_DOWN, KEY_DOWN},
      {"jump", 0, 0, KEY_UP, 0},  // no jump button while riding
      {"upper", 0, 0, KEY_5, 0x1},
      {"lower", 0, 0, 0x1, KEY_5},
  };
  inBox(s.touchJump, &controls[4].x, &controls[4].y);
  inBox(s.touchUpper, &controls[5].x, &controls[5].y);
  inBox(s.touchLower, &controls[6].x, &controls[6].y);
  for (const Control& c : controls) {
    SCOPED_TRACE(::testing::Message() << c.name << " at " << c.x << "," << c.y);
    // The hero's figure under the control: his head 30 above the press.
    PlaceHeroHead(c.x, c.y - 30);
    EXPECT_EQ(Press(c.x, c.y), c.walking);
    EXPECT_EQ(tapPressed, 0u);
    // An enemy under it, the hero away.
    PlaceHeroHead(GetParam().heroX, GetParam().heroY);
    Inside(enemy).x = c.x;
    Inside(enemy).y = -c.y;
    EXPECT_EQ(Press(c.x, c.y), c.walking);
    EXPECT_EQ(tapPressed, 0u);
    Inside(enemy).x = Inside(enemy).y = -1000;
  }
  // Riding: the rider ahead in the middle of the frame; off the controls a
  // press steers from him.
  CActorRider rider;
  Inside(rider).x = w / 2;
  Inside(rider).y = -(h / 4);
  game->SetChapter(3);
  Inside(*game->World()).riding = 1;
  Inside(*game->World()).rider = &rider;
  for (const Control& c : controls) {
    if (c.riding == 0) continue;
    SCOPED_TRACE(::testing::Message() << "riding, " << c.name << " at " << c.x << "," << c.y);
    EXPECT_EQ(Press(c.x, c.y), c.riding);
    EXPECT_EQ(tapPressed, 0u);
  }
  EXPECT_EQ(Press(w / 2, h / 4 - 100), KEY_UP);
  EXPECT_EQ(tapPressed, 1u);
}

INSTANTIATE_TEST_SUITE_P(StylusBuilds, StylusBuildsTapTest, ::testing::ValuesIn(kStylusBuilds),
                         [](const ::testing::TestParamInfo<StylusBuild>& info) {
                           return info.param.build.name;
                         });

}  // namespace
}  // namespace builds_wnd_proc_test
