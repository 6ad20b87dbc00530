// The landscape build's window procedure on the headless phone: the stylus
// in both ways of holding the phone, the corner zones, tap-to-act, the keys,
// activation and focus.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "platform/touch_controls.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "sound/sound_manager.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"

using namespace host;

namespace {

HWND const kWindow = reinterpret_cast<HWND>(uintptr_t(0x5000));

// Window pixels of a frame point while the phone lies on its side.
LPARAM At(int x, int y) {
  return MAKELPARAM(WORD(x), WORD(y));
}

class WideWndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(build::kWide));
    ResetShellState();
    wide::ResetState();
    g_window = kWindow;
    bare.StylusOnPlayScreen();
  }
  void TearDown() override {
    ResetShellState();
    wide::ResetState();
    build::Select(build::kPlain);
  }

  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return wide::WndProc(kWindow, message, wParam, lParam);
  }
  uint32_t TakePresses() {
    uint32_t presses = game->PressesSinceLatch() & ~KEY_TOUCH;
    InsideGame(*game).newPresses = 0;
    return presses;
  }
  uint32_t TakeReleases() {
    uint32_t releases = game->ReleasesSinceLatch();
    InsideGame(*game).newReleases = 0;
    return releases;
  }
  bool Called(headless::WindowCall::Kind kind, HWND window, int value) {
    for (const auto& c : headless::WindowCalls()) {
      if (c.kind == kind && c.window == window && c.value == value) return true;
    }
    return false;
  }
  int64_t LastAutoOrientation() {
    int64_t value = -1;
    for (const auto& write : headless::RegistryWrites()) {
      if (write.name == L"AutoOrientation" && write.data.size() == 4) value = write.data[0];
    }
    return value;
  }

  BareGame bare;
  CGame* game = bare.game;
};

// A press marked 111 switches the sound after reaching the game; a stylus's
// own press (MK_LBUTTON) leaves it.
TEST_F(WideWndProcTest, APressMarked111SwitchesTheSound) {
  CSoundManager sound(nullptr);
  game->UseSoundManager(&sound);
  sound.soundOn = 1;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(400, 240));
  Send(WM_LBUTTONUP, 0, At(400, 240));
  EXPECT_EQ(sound.soundOn, 1);
  Send(WM_LBUTTONDOWN, kSoundTogglePress, At(400, 240));
  EXPECT_EQ(sound.soundOn, 0);
  EXPECT_TRUE(game->StylusIsDown());
  Send(WM_LBUTTONUP, 0, At(400, 240));
  Send(WM_LBUTTONDOWN, kSoundTogglePress, At(400, 240));
  EXPECT_EQ(sound.soundOn, 1);
  game->UseSoundManager(nullptr);
}

TEST_F(WideWndProcTest, StylusMappingUprightAndOnItsSide) {
  struct Case {
    uint8_t portrait;
    int windowX, windowY;
    int x, y;
    bool inFrame;
  };
  const Case cases[] = {
      // Upright, the picture stands turned: window (x, y) is frame (y, 480 - x).
      {1, 100, 300, 300, 380, true},
      {1, 479, 799, 799, 1, true},
      {1, 0, 10, 10, 480, false},
      // On its side, pixel for pixel.
      {0, 799, 479, 799, 479, true},
      {0, 800, 0, 800, 0, false},
      {0, 0, 480, 0, 480, false},
  };
  for (const Case& c : cases) {
    g_portrait = c.portrait;
    const FramePoint p = wide::MapStylus(At(c.windowX, c.windowY));
    EXPECT_EQ(p.x, c.x) << c.windowX << "," << c.windowY;
    EXPECT_EQ(p.y, c.y) << c.windowX << "," << c.windowY;
    EXPECT_EQ(p.inFrame, c.inFrame) << c.windowX << "," << c.windowY;
  }
  // An upright press reaches the game turned; a press outside the frame
  // leaves the game's stylus alone.
  g_portrait = 1;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 300));
  EXPECT_TRUE(game->StylusIsDown());
  EXPECT_EQ(game->StylusPoint().x, 300);
  EXPECT_EQ(game->StylusPoint().y, 380);
  EXPECT_EQ(wide::g_stylusInFrame, 1u);
  Send(WM_LBUTTONUP, 0, At(100, 300));
  EXPECT_FALSE(game->StylusIsDown());
  EXPECT_EQ(wide::g_stylusInFrame, 0u);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(0, 10));
  EXPECT_FALSE(game->StylusIsDown());
  EXPECT_EQ(game->StylusPoint().x, 300);
}

TEST_F(WideWndProcTest, CornerZones) {
  struct Case {
    int32_t screen;
    uint32_t cutScene;
    int x, y;
    uint32_t key;
  };
  const Case cases[] = {
      // In play: the pause zone below the top right corner, bounds excluded.
      {SCREEN_GAMEPLAY, 0, 700, 35, KEY_SOFT_LEFT},
      {SCREEN_GAMEPLAY, 0, 779, 1, KEY_SOFT_LEFT},
      {SCREEN_GAMEPLAY, 0, 695, 35, 0},
      {SCREEN_GAMEPLAY, 0, 780, 35, 0},
      {SCREEN_GAMEPLAY, 0, 700, 70, 0},
      {SCREEN_GAMEPLAY, 0, 700, 0, 0},
      {SCREEN_GAMEPLAY, 0, 760, 450, 0},
      // In a cut-scene: the bottom corners pause and skip.
      {SCREEN_GAMEPLAY, 1, 40, 450, KEY_SOFT_LEFT},
      {SCREEN_GAMEPLAY, 1, 760, 450, KEY_SOFT_RIGHT},
      {SCREEN_GAMEPLAY, 1, 700, 35, 0},
      // Other screens skip from the bottom right corner, dialogs do not.
      {7, 0, 760, 450, KEY_SOFT_RIGHT},
      {7, 0, 720, 450, 0},
      {SCREEN_DIALOG, 0, 760, 450, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen << " at " << c.x << "," << c.y);
    bare.SetTopScreen(c.screen);
    Inside(*game->World()).cutScene = c.cutScene;
    game->SetStylusDown(false);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    const uint32_t presses = TakePresses();
    EXPECT_EQ(presses, c.key);
    if (c.key != 0) {
      // Pressed and released at once; the game's stylus stays up.
      EXPECT_EQ(TakeReleases(), c.key);
      EXPECT_FALSE(game->StylusIsDown());
      EXPECT_EQ(wide::g_stylusInFrame, 0u);
    } else {
      EXPECT_TRUE(game->StylusIsDown());
    }
    Send(WM_LBUTTONUP, 0, At(c.x, c.y));
    TakeReleases();
  }
}

TEST_F(WideWndProcTest, MovingOffEveryControlReleasesEveryKey) {
  bare.SetTopScreen(7);  // no touch controls off the play screen
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(400, 200));
  EXPECT_EQ(TakeReleases(), 0xFFFFFFFFu);
  EXPECT_EQ(g_touchKey, -1);
  EXPECT_TRUE(game->StylusIsDown());
  EXPECT_EQ(game->StylusPoint().x, 400);
  Send(WM_LBUTTONUP, 0, At(400, 200));
  EXPECT_EQ(TakeReleases(), 0xFFFFFFFFu);
  EXPECT_FALSE(game->StylusIsDown());
}

TEST_F(WideWndProcTest, KeysSwallowPauseOrAskForTheNotice) {
  // A volume key's release makes the next action test read as not pressed.
  InsideGame(*game).newPresses = KEY_SOFT_LEFT;
  game->UpdateInput();
  Send(WM_KEYUP, VK_F6, LPARAM(0xC0000001));
  EXPECT_FALSE(IsActionPressed(GAME_ACTION_PAUSE));
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_PAUSE));
  for (WPARAM key : {WPARAM(VK_F6), WPARAM(VK_F7)}) {
    game->LetActionsThrough();
    EXPECT_EQ(Send(WM_KEYUP, key, LPARAM(0xC0000001)), 0);
    EXPECT_TRUE(game->SwallowingAction()) << key;
    EXPECT_EQ(wide::g_keyNoticeRequest, 0) << key;
  }
  // The desktop's keys swallow nothing and ask for no notice.
  for (WPARAM key : {WPARAM(VK_UP), WPARAM(VK_DOWN), WPARAM(VK_LEFT), WPARAM(VK_RIGHT), WPARAM(VK_ACCEPT),
                     WPARAM(VK_BROWSER_BACK)}) {
    game->LetActionsThrough();
    EXPECT_EQ(Send(WM_KEYUP, key, LPARAM(0xC0000001)), 0);
    EXPECT_FALSE(game->SwallowingAction()) << key;
    EXPECT_EQ(wide::g_keyNoticeRequest, 0) << key;
  }
  // Any other key asks for the notice, and starts it again.
  wide::g_keyNoticeFrames = 33;
  Send(WM_KEYUP, 'A', LPARAM(0xC0000001));
  EXPECT_EQ(wide::g_keyNoticeRequest, 1);
  EXPECT_EQ(wide::g_keyNoticeFrames, 0);
  // Escape pauses and minimises.
  Send(WM_KEYUP, VK_ESCAPE, LPARAM(0xC0000001));
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_TRUE(Called(headless::WindowCall::Show, kWindow, SW_MINIMIZE));
  ASSERT_FALSE(headless::ShellCalls().empty());
  EXPECT_EQ(headless::ShellCalls().back().flags, 0x15u);
  // Before the game exists it does nothing: no game keeps the swallow.
  SetRunningGame(nullptr);
  game->LetActionsThrough();
  Send(WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
  EXPECT_FALSE(game->SwallowingAction());
  SetRunningGame(game);
}

TEST_F(WideWndProcTest, ActivationAndFocus) {
  game->SetClockBase(0);
  headless::Advance(1000);
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(g_active, 0);
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_TRUE(Called(headless::WindowCall::Show, kWindow, SW_MINIMIZE));
  EXPECT_TRUE(Called(headless::WindowCall::Foreground, GetDesktopWindow(), 0));
  const uint64_t stored = game->PausedElapsed();
  // Losing the focus as well pauses nothing twice: the stored time stays.
  headless::Advance(500);
  g_savedAutoOrientation = 1;
  Send(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(LastAutoOrientation(), 1);
  EXPECT_EQ(game->PausedElapsed(), stored);

  headless::ClearLogs();
  wide::g_backlightOff = 1;
  Send(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(LastAutoOrientation(), 0);
  EXPECT_EQ(g_restoreOrientation, 0);
  EXPECT_EQ(game->Paused(), 0);
  EXPECT_EQ(wide::g_backlightOff, 0);
  EXPECT_TRUE(Called(headless::WindowCall::Show, kWindow, SW_MAXIMIZE));
  // The game time went on from where the pause stored it.
  EXPECT_EQ(game->GameTime(), stored);
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(g_active, 1);
  EXPECT_EQ(game->GameTime(), stored);
}

// Tap-to-act projects through the render context; a parallel projection
// with the identity matrix puts world (x, -y) at frame (x, y).
class WideTapTest : public WideWndProcTest {
 protected:
  void SetUp() override {
    WideWndProcTest::SetUp();
    // The hero at frame (200, 100), clear of the touch controls.
    ASSERT_TRUE(bare.FlatTapView(renderer, frame.data(), 800, 480, hero, 200, 100));
    Inside(chest).kind = kPropChest;
    Inside(chest).x = 100;
    Inside(chest).y = -100;
    props[0] = &chest;
    Inside(*game->World()).props = props;
    Inside(*game->World()).propCount = 1;
    Inside(enemy).flags = kObjectActive;
    Inside(enemy).health = 10;
    Inside(enemy).inRange = Inside(enemy).onScreen = 1;
    Inside(enemy).x = 100;
    Inside(enemy).y = -90;
    actors[0] = &enemy;
    bare.ListActors(actors, 1);
  }
  void TearDown() override {
    bare.ListActors(nullptr, 0);
    WideWndProcTest::TearDown();
  }
  // The key a tap presses, held for the lift to release.
  uint32_t Tap(int x, int y) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    const uint32_t presses = TakePresses();
    EXPECT_EQ(wide::g_tap.key, presses) << x << "," << y;
    EXPECT_EQ(wide::g_tap.pressed, presses != 0 ? 1u : 0u) << x << "," << y;
    Send(WM_LBUTTONUP, 0, At(x, y));
    TakeReleases();
    return presses;
  }

  std::vector<uint16_t> frame = std::vector<uint16_t>(800 * 480);
  CRasterizer renderer;
  CActorPlayer hero;
  CGameObject chest;
  CGameObject* props[1];
  CActorHuman enemy;
  CGameObject* actors[1];
};

TEST_F(WideTapTest, TheChestBeforeTheEnemy) {
  // Within 10 across and 20 down of the chest; the enemy's point lies there
  // too, and props are tried first.
  EXPECT_EQ(Tap(108, 118), KEY_5);
  EXPECT_EQ(Tap(125, 100), 0x10u);  // beside them: left of the hero
  Inside(chest).kind = 0;
  EXPECT_EQ(Tap(115, 125), KEY_5);  // the enemy: 20 across, 40 down
  Inside(enemy).onScreen = 0;
  EXPECT_EQ(Tap(115, 125), 0x10u);
}

TEST_F(WideTapTest, SectorsAroundTheCharacter) {
  struct Case {
    int x, y;
    uint32_t key;
  };
  const Case cases[] = {
      {200, 130, 0x1},                       // the hero itself
      {200, 50, 0x4},    {200, 160, 0x100},  // straight above and below
      {205, 88, 0x4},                        // dy = 2.4 dx: still up
      {230, 70, 0x8},    {220, 92, 0x8},     // up-right, from dy = 0.4 dx
      {220, 93, 0x40},   {230, 151, 0x40},   // right, down to dy = -1.73 dx
      {230, 152, 0x100},                     // below that: down
      {170, 70, 0x2},    {170, 100, 0x10},  {190, 160, 0x100},
      {239, 100, 0x40},  {240, 100, 0x40},  {235, 330, 0x100},  // the whole frame, past x 239 and y 319
  };
  for (const Case& c : cases) EXPECT_EQ(Tap(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST_F(WideTapTest, TheThirdCutSceneTapReleasesTheActionKey) {
  Inside(*game->World()).cutScene = 1;
  EXPECT_EQ(Tap(230, 100), 0x40u);
  EXPECT_EQ(Tap(230, 100), 0x40u);
  // The third is pressed nowhere and releases the action key at the lift.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(230, 100));
  EXPECT_EQ(TakePresses(), 0u);
  EXPECT_EQ(wide::g_tap.key, KEY_5);
  EXPECT_EQ(wide::g_tap.pressed, 1u);
  EXPECT_EQ(wide::g_tap.cutSceneTaps, 0);
  Send(WM_LBUTTONUP, 0, At(230, 100));
  EXPECT_NE(TakeReleases() & KEY_5, 0u);
}

TEST_F(WideTapTest, SteeringWhileRiding) {
  CActorRider rider;
  Inside(rider).x = 180;
  Inside(rider).y = -150;
  Inside(*game->World()).riding = 1;
  Inside(*game->World()).rider = &rider;
  struct Case {
    int x, y;
    uint32_t key;
  };
  const Case cases[] = {{190, 100, KEY_UP},   {170, 100, KEY_UP},    {190, 200, KEY_DOWN},
                        {170, 200, KEY_DOWN}, {230, 150, KEY_RIGHT}, {130, 150, KEY_LEFT},
                        {200, 280, 0},        {250, 100, KEY_RIGHT}};
  for (const Case& c : cases) EXPECT_EQ(Tap(c.x, c.y), c.key) << c.x << "," << c.y;
}

// A press on a touch control picks nothing under it: the pad's up arm
// reaches above y 320, where the picking would steer from the rider too.
TEST_F(WideTapTest, APressOnThePadIsThePadsOnly) {
  CActorRider rider;
  Inside(rider).x = 400;
  Inside(rider).y = -100;
  game->SetChapter(3);
  Inside(*game->World()).riding = 1;
  Inside(*game->World()).rider = &rider;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(120, 300));
  EXPECT_EQ(TakePresses(), KEY_UP);
  EXPECT_EQ(wide::g_tap.pressed, 0u);
  Send(WM_LBUTTONUP, 0, At(120, 300));
  EXPECT_EQ(TakeReleases() & ~KEY_TOUCH, KEY_UP);
}

}  // namespace
