// The window procedure on the headless phone: stylus mapping, touch controls,
// corner taps, tap picking, activation, focus and keys.
#include "platform/wnd_proc.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/actor.h"
#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "platform/touch_controls.h"
#include "platform/window.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "sound/sound_manager.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "ui/menus/yes_no_dialog.h"

using namespace host;

namespace {

HWND const kWindow = reinterpret_cast<HWND>(uintptr_t(0x5000));

// Window pixels of a frame point in landscape (the frame is enlarged 3:2).
LPARAM At(int frameX, int frameY) {
  return MAKELPARAM(frameX * 3 / 2, frameY * 3 / 2);
}

class WndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    g_window = kWindow;
    g_passCount = 5;
    g_volumeKeyUp = 0;
    g_pickedKey = 0;
    g_pickedKeyActive = 0;
    g_tapAsKeyRequest = 0;
    g_touchKey = -1;
    SetTouchImagesIdle();
    game->SetChapter(1);
    game->SetDefaultKeyBindings();
    bare.SetTopScreen(1);
  }
  void TearDown() override { ResetShellState(); }

  void Send(UINT message, WPARAM wParam, LPARAM lParam) { WndProc(kWindow, message, wParam, lParam); }
  // Presses collected since the last call, without the touch bit.
  uint32_t TakePresses() {
    uint32_t presses = game->PressesSinceLatch() & ~KEY_TOUCH;
    InsideGame(*game).newPresses = 0;
    return presses;
  }
  std::vector<DWORD> ShellFlags() {
    std::vector<DWORD> flags;
    for (const auto& call : headless::ShellCalls()) flags.push_back(call.flags);
    return flags;
  }
  // The last AutoOrientation value written, or -1.
  int64_t LastAutoOrientation() {
    int64_t value = -1;
    for (const auto& write : headless::RegistryWrites()) {
      if (write.name == L"AutoOrientation" && write.data.size() == 4) {
        value = write.data[0] | write.data[1] << 8 | write.data[2] << 16 | int64_t(write.data[3]) << 24;
      }
    }
    return value;
  }
  bool Minimised() {
    for (const auto& call : headless::WindowCalls()) {
      if (call.kind == headless::WindowCall::Show && call.value == SW_MINIMIZE) return true;
    }
    return false;
  }

  BareGame bare;
  CGame* game = bare.game;
};

// The desktop's arrow keys are the phone's direction pad on a menu or a
// dialog: a key down presses and releases the pad's key (the next tick sees
// the menu's move), a held key's repeats do nothing, the key's release adds
// nothing; in play and before the first screen they are no game key.
TEST_F(WndProcTest, ArrowKeysAreThePadOnMenusAndDialogs) {
  struct Case {
    WPARAM key;
    uint32_t pad;
    int32_t action;
  };
  const Case cases[] = {{VK_UP, KEY_UP, GAME_ACTION_MENU_UP},
                        {VK_DOWN, KEY_DOWN, GAME_ACTION_MENU_DOWN},
                        {VK_LEFT, KEY_LEFT, GAME_ACTION_MENU_LEFT},
                        {VK_RIGHT, KEY_RIGHT, GAME_ACTION_MENU_RIGHT}};
  for (int32_t type : {2, 7, 11}) {
    bare.SetTopScreen(type);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "screen " << type << " key " << c.key);
      Send(WM_KEYDOWN, c.key, 1);
      EXPECT_EQ(game->PressesSinceLatch(), c.pad);
      EXPECT_EQ(game->ReleasesSinceLatch(), c.pad);
      game->UpdateInput();
      EXPECT_TRUE(IsActionPressed(c.action));
      Send(WM_KEYDOWN, c.key, KEY_REPEAT_BIT | 1);
      Send(WM_KEYUP, c.key, LPARAM(0xC0000001));
      EXPECT_EQ(game->PressesSinceLatch(), 0u);
      game->UpdateInput();
      game->UpdateInput();
      EXPECT_FALSE(IsActionPressed(c.action));
    }
  }
  for (int32_t type : {1, 0}) {
    bare.SetTopScreen(type);
    for (const Case& c : cases) Send(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(game->PressesSinceLatch(), 0u) << "screen " << type;
  }
}

// The plain build's picture is its frame enlarged by one half; the wide
// build's picture is its 800 x 480 frame itself. A portrait point (x, y) is
// the frame point (y, picture height - x) scaled, so that x = 0 lies below
// the frame.
TEST_F(WndProcTest, StylusMapping) {
  struct Case {
    const build::Settings* settings;
    bool portrait;
    int screenX, screenY;
    int x, y;
    bool inFrame;
  };
  const Case cases[] = {
      {&build::kPlain, false, 809, 479, 539, 319, true}, {&build::kPlain, false, 810, 0, 540, 0, false},
      {&build::kPlain, false, 0, 0, 0, 0, true},         {&build::kPlain, true, 0, 0, 0, 320, false},
      {&build::kPlain, true, 479, 809, 539, 0, true},    {&build::kWide, false, 799, 479, 799, 479, true},
      {&build::kWide, false, 800, 0, 800, 0, false},     {&build::kWide, false, 0, 480, 0, 480, false},
      {&build::kWide, true, 0, 0, 0, 480, false},        {&build::kWide, true, 479, 799, 799, 1, true},
      {&build::kWide, true, 1, 0, 0, 479, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.settings->programName << " " << c.screenX << "," << c.screenY);
    ASSERT_TRUE(build::Select(*c.settings));
    g_portrait = c.portrait ? 1 : 0;
    FramePoint p = MapStylus(MAKELPARAM(c.screenX, c.screenY));
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.inFrame, c.inFrame);
  }
  ASSERT_TRUE(build::Select(build::kPlain));
}

TEST_F(WndProcTest, CornerTaps) {
  // In play the top right corner pauses: pressed and released at once.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(500, 30));
  EXPECT_EQ(game->PressesSinceLatch(), KEY_SOFT_LEFT);
  EXPECT_EQ(game->ReleasesSinceLatch(), KEY_SOFT_LEFT);
  EXPECT_FALSE(game->StylusIsDown());
  game->UpdateInput();
  EXPECT_TRUE(IsActionPressed(GAME_ACTION_PAUSE));
  Send(WM_LBUTTONUP, 0, At(500, 30));
  InsideGame(*game).newPresses = InsideGame(*game).newReleases = 0;

  // During a cut-scene that tap is an ordinary touch; the bottom corners
  // pause and skip.
  Inside(*game->World()).cutScene = 1;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(500, 30));
  EXPECT_EQ(game->PressesSinceLatch(), 0u);
  EXPECT_TRUE(game->StylusIsDown());
  Send(WM_LBUTTONUP, 0, At(500, 30));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(470, 300));
  EXPECT_EQ(TakePresses(), KEY_SOFT_RIGHT);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(40, 300));
  EXPECT_EQ(TakePresses(), KEY_SOFT_LEFT);

  // Other screens skip from the bottom right corner, dialogs do not.
  bare.SetTopScreen(2);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(470, 300));
  EXPECT_EQ(TakePresses(), KEY_SOFT_RIGHT);
  bare.SetTopScreen(11);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(470, 300));
  EXPECT_EQ(TakePresses(), 0u);
  EXPECT_EQ(game->StylusPoint().x, 470);
}

TEST_F(WndProcTest, DragFromThePadIntoTheTopButtonAndLift) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(80, 200));
  EXPECT_EQ(TakePresses(), KEY_UP);
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(80, 190));
  // The pad's up slides as 0x4, a different key: the old one is released.
  EXPECT_EQ(TakePresses(), 0x4u);
  EXPECT_EQ(game->ReleasesSinceLatch(), KEY_UP | KEY_TOUCH);
  EXPECT_EQ(g_touchKey, 0x4);
  InsideGame(*game).newReleases = 0;
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(500, 170));
  EXPECT_EQ(TakePresses(), KEY_UP);
  EXPECT_EQ(game->ReleasesSinceLatch(), 0x4u | KEY_TOUCH);
  EXPECT_EQ(g_touchKey, static_cast<int32_t>(KEY_UP));
  EXPECT_EQ(g_frameTopHero, 11);
  InsideGame(*game).newReleases = 0;
  // Off every control: the key is released and the stylus tracked.
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(300, 100));
  EXPECT_EQ(game->ReleasesSinceLatch(), KEY_UP | KEY_TOUCH);
  EXPECT_EQ(g_touchKey, -1);
  EXPECT_EQ(g_frameTopHero, 12);
  EXPECT_EQ(game->StylusPoint().x, 300);
  Send(WM_LBUTTONUP, 0, At(300, 100));
  EXPECT_FALSE(game->StylusIsDown());
}

// The pad's upward diagonals set the flag that the world answers the
// characters with; a slide off the diagonals and the lift clear it, and a
// press while no gameplay screen is on top leaves it clear.
TEST_F(WndProcTest, ThePadsDiagonalFlagReachesTheWorld) {
  CWorld* world = game->World();
  struct Step {
    UINT message;
    int x, y;
    bool held;
  };
  const Step steps[] = {
      {WM_LBUTTONDOWN, 120, 210, true},  // s = 0.75: up-right
      {WM_MOUSEMOVE, 80, 190, false},    // straight up
      {WM_MOUSEMOVE, 40, 210, true},     // up-left
      {WM_MOUSEMOVE, 30, 240, false},    // left
      {WM_MOUSEMOVE, 120, 210, true},    // up-right again
      {WM_LBUTTONUP, 120, 210, false},   // the lift
  };
  g_diagonalHeld = 0;
  for (const Step& step : steps) {
    Send(step.message, step.message == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(step.x, step.y));
    EXPECT_EQ(g_diagonalHeld, step.held ? 1 : 0) << step.x << "," << step.y;
    EXPECT_EQ(world->PadDiagonalHeld(), step.held) << step.x << "," << step.y;
  }
  bare.SetTopScreen(2);
  g_diagonalHeld = 1;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(120, 210));
  EXPECT_FALSE(world->PadDiagonalHeld());
  Send(WM_LBUTTONUP, 0, At(120, 210));
}

TEST_F(WndProcTest, TapAsKeyRequest) {
  g_tapAsKeyRequest = 1;  // as looking up text 1213 leaves it
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(300, 100));
  EXPECT_EQ(TakePresses(), KEY_5);
  EXPECT_EQ(game->ReleasesSinceLatch(), KEY_5);
  EXPECT_EQ(g_tapAsKeyRequest, 0u);
}

// The desktop's back key in play: the pause key, or, while a message box is
// shown and has been for long enough to be read, the right soft key that
// closes it (also the skip key of a cut-scene); a message that has only
// just come up (shown less than kReadBeforePressMs) is not closed: the key
// pauses over it.
TEST_F(WndProcTest, TheBackKeyInPlayPausesOrClosesTheMessage) {
  struct Case {
    int8_t messageState;
    uint32_t shownMs;
    int32_t cutScene;
    uint32_t key;
  };
  const Case cases[] = {{0, 0, 0, KEY_SOFT_LEFT},  {1, 500, 0, KEY_SOFT_RIGHT}, {1, 3000, 0, KEY_SOFT_RIGHT},
                        {1, 0, 0, KEY_SOFT_LEFT},  {1, 499, 0, KEY_SOFT_LEFT},  {-1, 500, 0, KEY_SOFT_LEFT},
                        {0, 0, 1, KEY_SOFT_RIGHT}, {1, 0, 1, KEY_SOFT_RIGHT}};
  for (const Case& c : cases) {
    Inside(*game->World()).messageState = c.messageState;
    Inside(*game->World()).messageAge = 1;
    Inside(*game->World()).messageShownAt = game->GameTime() - c.shownMs;
    Inside(*game->World()).cutScene = c.cutScene;
    Send(WM_KEYDOWN, VK_BROWSER_BACK, 1);
    EXPECT_EQ(TakePresses(), c.key) << int(c.messageState) << " " << c.shownMs << " " << c.cutScene;
    EXPECT_EQ(game->ReleasesSinceLatch(), c.key);
    InsideGame(*game).newReleases = 0;
  }
}

// Picking projects through the render context; here a parallel projection
// with the identity matrix puts world (x, -y) at frame (x, y).
class PickingTest : public WndProcTest {
 protected:
  void SetUp() override {
    WndProcTest::SetUp();
    ASSERT_EQ(renderer.Init(), 0);
    renderer.SetRenderTarget(frame.data(), 540, 320);
    renderer.orthographic = 1;
    MatIdentity(*renderer.matrices.top);
    Inside(*game->World()).renderer = &renderer;
    // Clear of the direction pad, which a tap would press as well.
    Inside(hero).physPos[0] = (200 << 16) / 100;
    Inside(hero).physPos[1] = -(100 << 16) / 100;
    Inside(*game->World()).hero = &hero;
    Inside(chest).kind = kPropChest;
    Inside(chest).x = 100;
    Inside(chest).y = -100;
    props[0] = &chest;
    Inside(*game->World()).props = props;
    Inside(*game->World()).propCount = 1;
    Inside(enemy).flags = kObjectActive;
    Inside(enemy).health = 10;
    Inside(enemy).inRange = Inside(enemy).onScreen = 1;
    Inside(enemy).x = 40;
    Inside(enemy).y = -40;
    actors[0] = &enemy;
    Inside(*game->World()).objectLists[LIST_ACTORS] = actors;
    Inside(*game->World()).objectCounts[LIST_ACTORS] = 1;
  }
  void TearDown() override {
    // The actor list is the test's, not the world's.
    Inside(*game->World()).objectLists[LIST_ACTORS] = nullptr;
    Inside(*game->World()).objectCounts[LIST_ACTORS] = 0;
    WndProcTest::TearDown();
  }
  uint32_t Tap(int x, int y) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    uint32_t presses = TakePresses();
    InsideGame(*game).newReleases = 0;
    Send(WM_LBUTTONUP, 0, At(x, y));
    EXPECT_EQ(game->ReleasesSinceLatch(), presses) << x << "," << y;  // held until the lift
    return presses;
  }

  std::vector<uint16_t> frame = std::vector<uint16_t>(540 * 320);
  CRasterizer renderer;
  CActorPlayer hero;
  CGameObject chest;
  CGameObject* props[1];
  CActorHuman enemy;
  CGameObject* actors[1];
};

TEST_F(PickingTest, ObjectsAndCharacters) {
  EXPECT_EQ(Tap(108, 118), KEY_5);  // the chest: 10 across, 20 down
  EXPECT_EQ(Tap(112, 100), 0u);
  EXPECT_EQ(Tap(58, 78), KEY_5);  // the enemy: 20 across, 40 down
  Inside(enemy).onScreen = 0;
  EXPECT_EQ(Tap(58, 78), 0u);
  Inside(enemy).onScreen = 1;
  Inside(enemy).aiState = +AIState::DYING;  // dying
  EXPECT_EQ(Tap(58, 78), 0u);
  Inside(enemy).aiState = +AIState::SPAWNED;
  // An object of the actor list that is no enemy is not picked as one.
  CGameObject stranger;
  Inside(stranger).flags = kObjectActive;
  Inside(stranger).x = enemy.X();
  Inside(stranger).y = enemy.Y();
  actors[0] = &stranger;
  EXPECT_EQ(Tap(58, 78), 0u);
  actors[0] = &enemy;
  EXPECT_EQ(Tap(58, 78), KEY_5);
  EXPECT_EQ(Tap(200, 130), 0x1u);             // the hero itself
  EXPECT_EQ(Tap(240, 100), 0u);               // the right part of the frame picks nothing
  Inside(*game->World()).renderer = nullptr;  // nor without a render context
  EXPECT_EQ(Tap(108, 118), 0u);
  Inside(*game->World()).renderer = &renderer;
  Inside(chest).x = 235;
  EXPECT_EQ(Tap(240, 100), 0u);
  // Nor is anything picked while the hero's head stands right of that part:
  // at column 239 a tap beside it is on him, at 240 it picks nothing.
  struct HeadAt {
    int32_t x;
    uint32_t key;
  };
  for (const HeadAt& head : {HeadAt{239, 0x1u}, HeadAt{240, 0u}}) {
    Inside(hero).physPos[0] = (head.x * 65536 + 99) / 100;  // x again after * 100 >> 16
    EXPECT_EQ(Tap(229, 130), head.key) << head.x;
  }
  Inside(hero).physPos[0] = (200 << 16) / 100;
  // Controlling the companion: its own areas, and none without a companion.
  Inside(*game->World()).heroControlled = 0;
  EXPECT_EQ(Tap(210, 280), 0u);
  CActorLady lady;
  Inside(*game->World()).companion = &lady;
  EXPECT_EQ(Tap(210, 280), 0x1u);
  EXPECT_EQ(Tap(180, 300), 0x4u);
}

TEST_F(PickingTest, SteeringWhileRiding) {
  CActorRider rider;
  Inside(rider).x = 180;
  Inside(rider).y = -150;
  Inside(*game->World()).riding = 1;
  EXPECT_EQ(Tap(100, 100), 0u);  // on the rider, in play: nothing
  Inside(*game->World()).rider = &rider;
  struct Case {
    int x, y;
    uint32_t key;
  };
  const Case cases[] = {
      {180, 40, KEY_UP},    {180, 300, KEY_DOWN}, {230, 40, KEY_UP},     {130, 40, KEY_UP},
      {235, 260, KEY_DOWN}, {130, 300, KEY_DOWN}, {230, 150, KEY_RIGHT}, {130, 150, KEY_LEFT},
      {200, 280, 0},  // the button corner presses nothing in play
  };
  for (const Case& c : cases) EXPECT_EQ(Tap(c.x, c.y), c.key) << c.x << "," << c.y;
  bare.SetTopScreen(9);
  EXPECT_EQ(Tap(180, 160), 0x1u);
}

// A press that a touch control takes is that control's only: the level
// under it picks nothing. Riding, the picking would steer from the rider,
// who stands right of the pad, so that the pad's right arm held LEFT too;
// walking, a press on the pad over the hero would pick him.
TEST_F(PickingTest, APressOnATouchControlPicksNothingUnderIt) {
  struct Case {
    int x, y;
    uint32_t key;
  };
  const auto press = [&](const Case& c) {
    InsideGame(*game).newReleases = 0;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    EXPECT_EQ(TakePresses(), c.key) << c.x << "," << c.y;
    Send(WM_LBUTTONUP, 0, At(c.x, c.y));
    EXPECT_EQ(game->ReleasesSinceLatch() & ~KEY_TOUCH, c.key) << c.x << "," << c.y;
  };
  game->SetChapter(3);
  CActorRider rider;
  Inside(rider).x = 300;
  Inside(rider).y = -150;
  Inside(*game->World()).riding = 1;
  Inside(*game->World()).rider = &rider;
  // The pad's four arms, and the slash at the middle button's place.
  const Case riding[] = {
      {140, 240, KEY_RIGHT}, {20, 240, KEY_LEFT}, {80, 175, KEY_UP}, {80, 305, KEY_DOWN}, {477, 231, 0x1},
  };
  for (const Case& c : riding) press(c);
  // Off the controls the rider still steers by the tap.
  press({230, 150, KEY_LEFT});
  Inside(*game->World()).riding = 0;
  Inside(*game->World()).rider = nullptr;
  game->SetChapter(1);
  // The hero's head at the pad's centre: a press just below it is the pad's
  // down, not a tap on him.
  Inside(hero).physPos[0] = (80 << 16) / 100;
  Inside(hero).physPos[1] = -(240 << 16) / 100;
  press({80, 265, KEY_DOWN});
}

TEST_F(WndProcTest, ActivationPausesResumesAndMinimises) {
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(g_active, 0);
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_TRUE(Minimised());
  EXPECT_EQ(ShellFlags().back(), 0x15u);
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(g_active, 1);
  EXPECT_EQ(game->Paused(), 0);
  EXPECT_EQ(ShellFlags().back(), 0x2Au);

  // After a volume key the lost activation pauses but does not minimise.
  headless::ClearLogs();
  Send(WM_KEYDOWN, VK_F6, 0);
  Send(WM_KEYUP, VK_F6, 0);
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_FALSE(Minimised());
  Send(WM_ACTIVATE, WA_ACTIVE, 0);

  // Escape pauses and minimises.
  headless::ClearLogs();
  Send(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(g_volumeKeyUp, 1);  // the pause keys leave the volume flag alone
  Send(WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_TRUE(Minimised());
  EXPECT_EQ(ShellFlags().back(), 0x15u);

  // While the game starts, a lost activation takes the front back.
  headless::ClearLogs();
  g_passCount = 2;
  InsideGame(*game).paused = 0;
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(game->Paused(), 0);
  EXPECT_EQ(ShellFlags().back(), 0x2Au);
  EXPECT_EQ(headless::WindowCalls().front().kind, headless::WindowCall::Foreground);
}

TEST_F(WndProcTest, FocusWritesAutoRotationAndProbesTheVolume) {
  game->UseSoundManager(GameNew<CSoundManager>(RecordGameSoundSetting, game));
  g_savedAutoOrientation = 1;

  headless::SetSystemVolume(0);
  Send(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(LastAutoOrientation(), 0);
  EXPECT_EQ(ShellFlags().back(), 0x2Au);
  EXPECT_EQ(g_restoreOrientation, 0);
  EXPECT_EQ(game->SoundManager()->volume.load(), 0);
  EXPECT_EQ(game->SoundManager()->soundOn, 0);

  Send(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(LastAutoOrientation(), 1);
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_TRUE(Minimised());

  headless::SetSystemVolume(0x40004000);
  g_yesHighlighted = 1;
  Send(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(game->SoundManager()->volume.load(), 200);
  EXPECT_EQ(game->SoundManager()->soundOn, 1);
  EXPECT_EQ(g_yesHighlighted, 0);
  EXPECT_EQ(game->Paused(), 0);
  EXPECT_NE(headless::DebugText().find("wince\n"), std::string::npos);

  // A failed volume query leaves the game's volume as it was.
  headless::SetVolumeQueryWorks(false);
  headless::SetSystemVolume(0);
  Send(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(game->SoundManager()->volume.load(), 200);
  GameDelete(game->SoundManager());
  game->UseSoundManager(nullptr);
}

TEST_F(WndProcTest, MessagesBeforeTheGameExistStillSwitchTheShell) {
  SetRunningGame(nullptr);
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  Send(WM_SETFOCUS, 0, 0);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(80, 200));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(500, 170));
  Send(WM_LBUTTONUP, 0, At(500, 170));
  Send(WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_EQ(ShellFlags(), (std::vector<DWORD>{0x2A, 0x2A}));
  SetRunningGame(game);
}

}  // namespace
