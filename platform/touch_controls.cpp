#include "platform/touch_controls.h"

#include <cstdlib>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/game/input_context.h"
#include "core/input.h"
#include "platform/window.h"
#include "ui/screen.h"

int32_t g_touchKey = -1;

namespace {

enum class Control { None, Pad, Top, Middle, Bottom };

// Chapters with the riding controls on the pad.
bool RidingChapter(int32_t chapter) {
  return chapter == 3 || chapter == 5;
}
// Chapters whose buttons are laid out for riding.
bool ButtonChapter(int32_t chapter) {
  return chapter == 3 || chapter == 5 || chapter == 8;
}

bool Usable() {
  return g_game != nullptr && g_game->HasLevel() && TopScreenIsType(SCREEN_GAMEPLAY) && !CutSceneRunning();
}

// The last press came while play lay on the stack but could not take the
// controls (a menu over it, a cut-scene): the pad under it waits for play.
bool g_pressWaitsForPlay = false;

bool PlayOnTheStack() {
  return g_game != nullptr && g_game->PlayOnTheStack();
}

// Inside a touch control's box of the build's frame.
bool InBox(const build::TouchBox& box, int32_t x, int32_t y) {
  const int32_t w = build::FrameWidth(), h = build::FrameHeight();
  return w - box.left < x && x < w - box.right && h - box.top < y && y < h - box.bottom;
}

Control ControlAt(int32_t x, int32_t y, bool drag) {
  const build::Settings& s = build::Current();
  int32_t dx = x - s.touchPadX;
  int32_t dy = s.touchPadY - y;
  if (dx * dx + dy * dy < s.touchPadRadiusSquared) return Control::Pad;
  if (InBox(s.touchJump, x, y)) return Control::Top;
  if (InBox(s.touchUpper, x, y)) return Control::Middle;
  if (InBox(drag ? s.touchLowerDrag : s.touchLower, x, y)) return Control::Bottom;
  return Control::None;
}

// The pad's key for a point; the press and the slide differ only in the
// straight-up key. Sets g_diagonalHeld on a diagonal.
uint32_t PadKey(int32_t x, int32_t y, bool press) {
  int32_t dx = x - build::Current().touchPadX;
  int32_t dy = build::Current().touchPadY - y;
  uint32_t up = press ? KEY_UP : KEY_2;
  if (dx == 0) return dy >= 0 ? up : KEY_DOWN;
  float s = static_cast<float>(dy) / static_cast<float>(std::abs(dx));
  if (s >= -1.0f && s < 0.5f) return dx < 0 ? KEY_LEFT : KEY_RIGHT;
  if (s < -1.0f) return KEY_DOWN;
  if (RidingChapter(g_game->Chapter())) return KEY_UP;
  if (s < 1.5f) {
    g_diagonalHeld = 1;
    return dx < 0 ? KEY_1 : KEY_3;
  }
  return up;
}

bool BannerShowing() {
  int32_t state = g_game->SwitchBanner();
  return (state >= kBannerAsked && state <= kBannerLeaving) || state > kBannerGone;
}

void PressTouchKey(uint32_t key) {
  g_game->PressAction(key | KEY_TOUCH);
  g_touchKey = static_cast<int32_t>(key);
}

void PressMiddleHeroKey() {
  PressTouchKey(KEY_5);
  if (g_heroButtons) {
    g_frameMiddleHero = 15;
  } else {
    g_frameMiddleCompanion = 9;
  }
  g_middleIdle = 0;
}

}  // namespace

void SetTouchImagesIdle() {
  g_frameMiddleHero = 16;
  g_frameTopHero = 12;
  g_frameMiddleCompanion = 10;
  g_frameBottomCompanion = 14;
  g_frameBottomHero = 18;
  g_padIdle = g_middleIdle = g_topIdle = g_bottomIdle = 1;
}

bool TouchDown(int32_t x, int32_t y) {
  g_diagonalHeld = 0;
  g_pressWaitsForPlay = !Usable() && PlayOnTheStack();
  if (!Usable()) return false;
  int32_t chapter = g_game->Chapter();
  bool buttons = !ButtonChapter(chapter);
  switch (ControlAt(x, y, false)) {
    case Control::Pad: {
      uint32_t key = PadKey(x, y, true);
      PressTouchKey(key);
      bool ridingUp = key == KEY_UP && RidingChapter(chapter);
      if (!ridingUp) g_padIdle = 0;
      if ((key == KEY_UP && !RidingChapter(chapter)) || key == KEY_1 || key == KEY_3) g_jumpBlink = -5;
      return true;
    }
    case Control::Top:
      if (!buttons) return false;
      PressTouchKey(KEY_UP);
      g_frameTopHero = 11;
      g_topIdle = 0;
      g_jumpBlink = -5;
      return true;
    case Control::Middle:
      if (buttons) {
        if (BannerShowing()) return false;
        PressMiddleHeroKey();
        return true;
      }
      PressTouchKey(KEY_0);
      g_bottomIdle = 0;
      if (g_heroButtons) {
        g_frameBottomCompanion = 13;
      } else {
        g_frameBottomHero = 17;
      }
      return true;
    case Control::Bottom:
      if (buttons) {
        PressTouchKey(KEY_0);
        if (g_heroButtons) {
          g_frameBottomHero = 17;
        } else {
          g_frameBottomCompanion = 13;
        }
        g_bottomIdle = 0;
      } else {
        PressMiddleHeroKey();
      }
      return true;
    case Control::None:
      break;
  }
  return false;
}

void HoldPadUnderStylus() {
  if (!g_pressWaitsForPlay || g_game == nullptr || !g_game->StylusIsDown() || g_touchKey != -1 || !Usable())
    return;
  // The game keeps the stylus at the window's scale.
  const auto x = static_cast<int32_t>(static_cast<float>(g_game->StylusPoint().x) * g_scale);
  const auto y = static_cast<int32_t>(static_cast<float>(g_game->StylusPoint().y) * g_scale);
  // The buttons are pressed for what the screen shows at the press, never
  // carried into play; nor is a press on a screen that came before play (a
  // "tap to go on" of the loading screen).
  if (ControlAt(x, y, false) == Control::Pad) (void)TouchDown(x, y);
}

void TouchMove(int32_t x, int32_t y, int32_t& key) {
  key = -1;
  g_diagonalHeld = 0;
  if (!Usable()) return;
  bool buttons = !ButtonChapter(g_game->Chapter());
  switch (ControlAt(x, y, true)) {
    case Control::Pad:
      key = static_cast<int32_t>(PadKey(x, y, false));
      break;
    case Control::Top:
      if (buttons) key = static_cast<int32_t>(KEY_UP);
      break;
    case Control::Middle:
      key = static_cast<int32_t>(buttons ? KEY_5 : KEY_0);
      break;
    case Control::Bottom:
      key = static_cast<int32_t>(buttons ? KEY_0 : KEY_5);
      break;
    case Control::None:
      break;
  }
}

void ShowTouchKeyPressed(int32_t key) {
  if (key == static_cast<int32_t>(KEY_5)) {
    if (g_heroButtons) {
      g_frameMiddleHero = 15;
    } else {
      g_frameMiddleCompanion = 9;
    }
    g_middleIdle = 0;
  } else if (key == static_cast<int32_t>(KEY_0)) {
    if (g_heroButtons) {
      g_frameBottomHero = 17;
    } else {
      g_frameBottomCompanion = 13;
    }
    g_bottomIdle = 0;
  } else if (key == static_cast<int32_t>(KEY_UP) && g_game != nullptr && !RidingChapter(g_game->Chapter())) {
    g_frameTopHero = 11;
    g_topIdle = 0;
    g_jumpBlink = -5;
  } else {
    g_padIdle = 0;
  }
}
