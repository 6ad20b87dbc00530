/*
 * Gives every screen game-allocator storage, a fixed-capacity list of touch zones and a path from
 * the stylus to per-zone callbacks: OnTouchDown, OnTouchMove and OnTouchUp hit-test the stylus
 * point and call the virtual OnZonePressed and OnZoneReleased. CMenuScreen builds on this by
 * treating zone ids as item ids, keeping a focused and a pressed item, and activating an item on a
 * tap release or the select action. Failures to get a zone list, a zone or the items are recorded
 * through CannotOpen, which leaves the screen unable to open. ScreenName and ScreenTypeOf describe
 * a screen for the run log.
 */
#include "ui/screen.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "sound/sound_manager.h"
#include "ui/hud.h"
#include "ui/sprite.h"
#include "ui/touch_tracker.h"
#include "ui/ui_game.h"

// --- CScreen ---------------------------------------------------------------

void* CScreen::operator new(size_t size) noexcept {
  return GameAlloc(size);
}
void CScreen::operator delete(void* block) {
  GameFree(block);
}

// The default zone (id -1, rectangle 0..0) is what HitTestZone answers on a miss, so a tracked
// press always has a zone to report, even over empty space.
CScreen::CScreen()
    : game(RunningUiGame()),
      zones(nullptr),
      zoneCapacity(0),
      zoneCount(0),
      defaultZone{0, 0, 0, 0, -1},
      pressedZone(nullptr) {}

// Each zone is a GameAlloc block and the list itself came from calloc, so each is released by its
// own allocator.
CScreen::~CScreen() {
  for (uint32_t i = 0; i < zoneCount; ++i) GameFree(zones[i]);
  std::free(zones);
}

// The base answers no type, so ScreenTypeOf gives 0 for a screen that does not override this.
int32_t CScreen::IsType(int32_t) {
  return 0;
}
int32_t CScreen::OnEnter() {
  return 0;
}
void CScreen::OnExit() {}
void CScreen::Render() {}
void CScreen::OnResume() {}
void CScreen::UnloadLevel() {}
void CScreen::OnZonePressed(int32_t, int32_t) {}
void CScreen::Unused12() {}
void CScreen::OnZoneReleased(int32_t, TouchZone*) {}
void CScreen::OnZoneDragged() {}

// Returns at once when a reason is already stored, so the first failure's words are kept and later
// ones are dropped.
int32_t CScreen::CannotOpen(int32_t result, const char* format, ...) {
  if (!CanOpen()) return result;
  va_list args;
  va_start(args, format);
  std::vsnprintf(openFault, sizeof openFault, format, args);
  va_end(args);
  // A reason that formats to nothing still says that the screen cannot open.
  if (CanOpen()) std::snprintf(openFault, sizeof openFault, "no reason given");
  return result;
}

// Answers 1 on success and 0 on failure. An existing list is never grown: with capacity 8, asking
// for 12 fails and notes why, while asking for 6 succeeds unchanged. n of 0 frees every zone and
// the list.
int32_t CScreen::ReserveZones(uint32_t n) {
  if (n == 0) {
    for (uint32_t i = 0; i < zoneCount; ++i) GameFree(zones[i]);
    std::free(zones);
    zones = nullptr;
    zoneCapacity = 0;
    zoneCount = 0;
    return 1;
  }
  if (zones != nullptr) {
    if (n <= zoneCapacity) return 1;
    return CannotOpen(0, "its zone list holds %u touch zones, fewer than the %u it asks for", zoneCapacity,
                      n);
  }
  // calloc leaves every slot null; only the first zoneCount slots are ever read.
  zones = static_cast<TouchZone**>(std::calloc(n, sizeof(TouchZone*)));
  if (zones == nullptr) return CannotOpen(0, "no memory for a list of %u touch zones", n);
  zoneCapacity = n;
  return 1;
}

// The zone is allocated before the room check and freed again when the list is full. Width and
// height become inclusive corners: x 10 with w 40 gives x0 10 and x1 49. Ids are not checked for
// duplicates; lookups find the first one added.
int32_t CScreen::AddZone(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  TouchZone* zone = static_cast<TouchZone*>(GameAlloc(sizeof(TouchZone)));
  if (zone == nullptr) return CannotOpen(0, "no memory for touch zone %d", id);
  if (zones == nullptr || zoneCount >= zoneCapacity) {
    GameFree(zone);
    return CannotOpen(0, "no room for touch zone %d: its zone list holds %u, all taken", id, zoneCapacity);
  }
  *zone = TouchZone{x, y, x + w - 1, y + h - 1, id};
  zones[zoneCount++] = zone;
  return 1;
}

// Adds 40x30 boxes in the bottom-left and bottom-right corners of the frame; an id of -1 skips
// that side. Answers 1 even when AddZone fails, but that failure is still recorded through
// CannotOpen.
int32_t CScreen::AddSoftKeyZones(int32_t leftId, int32_t rightId) {
  if (leftId != -1) AddZone(leftId, 0, build::FrameHeight() - 30, 40, 30);
  if (rightId != -1) AddZone(rightId, build::FrameWidth() - 40, build::FrameHeight() - 30, 40, 30);
  return 1;
}

// Moves the first zone with this id; answers 0 when there is none.
int32_t CScreen::SetZoneRect(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  TouchZone* zone = FindZone(id);
  if (zone == nullptr) return 0;
  zone->x0 = x;
  zone->y0 = y;
  zone->x1 = x + w - 1;
  zone->y1 = y + h - 1;
  return 1;
}

TouchZone* CScreen::FindZone(int32_t id) {
  for (uint32_t i = 0; i < zoneCount; ++i)
    if (zones[i]->id == id) return zones[i];
  return nullptr;
}

TouchZone* CScreen::GetZone(uint32_t n) {
  return n < zoneCount ? zones[n] : nullptr;
}

// Zones are tested in the order they were added, so where zones overlap the earlier one wins.
TouchZone* CScreen::HitTestZone(int32_t x, int32_t y) {
  for (uint32_t i = 0; i < zoneCount; ++i) {
    TouchZone* z = zones[i];
    if (z->x0 <= x && x <= z->x1 && z->y0 <= y && y <= z->y1) return z;
  }
  return &defaultZone;
}

// The press counts as begun on this screen even when the point lies outside the frame. In that
// case no zone is tracked, so later moves and the release report nothing. Both frame edges are
// accepted (x equal to FrameWidth is inside).
void CScreen::OnTouchDown() {
  pressBegan = true;
  pressedZone = nullptr;
  const int32_t x = game->StylusPoint().x;
  const int32_t y = game->StylusPoint().y;
  if (x < 0 || x > build::FrameWidth() || y < 0 || y > build::FrameHeight()) return;
  pressedZone = HitTestZone(x, y);
  OnZonePressed(pressedZone->id, 1);
}

// Only a change to another zone with an id of 0 or more is reported, with onPress 0. Moving onto
// the default zone still updates the tracked zone without a callback. Nothing is reported while no
// zone was tracked at the start of the press.
void CScreen::OnTouchMove() {
  if (!pressBegan) return;
  TouchZone* zone = HitTestZone(GetTouchX(), GetTouchY());
  TouchZone* tracked = pressedZone;
  pressedZone = zone;
  if (tracked != nullptr && zone != tracked && zone->id >= 0) OnZonePressed(zone->id, 0);
}

// State is cleared before the callback runs. The id released is that of the zone last under the
// stylus, which may be the default zone's -1.
void CScreen::OnTouchUp() {
  TouchZone* zone = pressedZone;
  const bool began = pressBegan;
  pressedZone = nullptr;
  pressBegan = false;
  if (zone != nullptr && began) OnZoneReleased(zone->id, zone);
}

// --- CMenuScreen -----------------------------------------------------------

CMenuScreen::CMenuScreen(uint32_t flags)
    : focus(0), pressed(-1), itemCount(0), items(nullptr), listFlags(flags), upArrowLit(0), downArrowLit(0) {}

// The base destructor then frees the touch zones.
CMenuScreen::~CMenuScreen() {
  GameFree(items);
}

// A menu without its items counts none, so that nothing lays out or draws
// items it does not have.
int32_t CMenuScreen::AllocItems(int32_t count) {
  // Returns 0, -1 when the zone list is too small, or -2 when there is no memory for the rows. For
  // example, 6 rows need room 10. A list that already exists only needs capacity of at least room.
  // When ReserveZones fails it has already noted its own reason, and CannotOpen keeps that first
  // reason.
  itemCount = 0;
  // Its rows' zones and four more: the arrows, the page turns or a soft key.
  const uint32_t room = static_cast<uint32_t>(count) + 4;
  if (zones == nullptr ? !ReserveZones(room) : zoneCapacity < room)
    return CannotOpen(-1, "its %d rows and 4 more touch zones need a zone list of %u, and it holds %u", count,
                      room, zoneCapacity);
  items = static_cast<MenuItem*>(GameAlloc(sizeof(MenuItem) * static_cast<size_t>(count)));
  if (items == nullptr) return CannotOpen(-2, "no memory for its %d rows", count);
  itemCount = count;
  return 0;
}

// Clearing pressed stops a tap under way from activating an item at its old index.
void CMenuScreen::SetFocus(int32_t index) {
  focus = index;
  pressed = -1;
}

void CMenuScreen::OnItemActivated(int32_t, uint32_t) {}
void CMenuScreen::OnBack() {
  game->PopScreen();
}
void CMenuScreen::OnLeft() {}
void CMenuScreen::OnRight() {}
void CMenuScreen::FocusPrevious() {
  StepFocus(-1);
}
void CMenuScreen::FocusNext() {
  StepFocus(1);
}

// Takes at most itemCount steps, wrapping at both ends and skipping disabled items. With 3 items,
// focus 2 and step +1, index wraps to 0. When the focus is the only enabled item, the loop comes
// back to it and still plays the move sound. The sound is left out while a dialog is the top
// screen.
void CMenuScreen::StepFocus(int32_t step) {
  if (itemCount < 1 || items == nullptr) return;
  int32_t index = focus;
  for (int32_t n = 0; n < itemCount; ++n) {
    index += step;
    if (index < 0) index = itemCount - 1;
    if (index >= itemCount) index = 0;
    if ((items[index].flags & kMenuItemDisabled) == 0) {
      focus = index;
      CScreen* top = game->GetCurrentScreen();
      if (!(top != nullptr && top->IsType(SCREEN_DIALOG)) && game->SoundManager() != nullptr)
        game->SoundManager()->Play(SFX_MENU_MOVE);
      return;
    }
  }
  // Every item is disabled: the focus ends where it started.
}

// An enabled item's zone makes pressed an item index and also moves the focus there. Any other
// zone (a disabled item, an arrow, the default -1) leaves its raw id in pressed; Update reads the
// arrow ids from it to light the arrows.
void CMenuScreen::OnZonePressed(int32_t id, int32_t) {
  for (int32_t i = 0; i < itemCount && items != nullptr; ++i) {
    if (items[i].id == id) {
      if ((items[i].flags & kMenuItemDisabled) == 0) {
        pressed = focus = i;
        return;
      }
      break;
    }
  }
  pressed = id;
}

void CMenuScreen::OnZoneReleased(int32_t id, TouchZone*) {
  if (id == ZONE_ARROW_UP) {
    FocusPrevious();
    return;
  }
  if (id == ZONE_ARROW_DOWN) {
    FocusNext();
    return;
  }
  // A raw zone id held in pressed (a disabled item, the back soft key) is no
  // item index: nothing is activated then.
  if (pressed >= 0 && id >= 0 && pressed < itemCount && items != nullptr &&
      (items[pressed].flags & kMenuItemDisabled) == 0) {
    focus = pressed;
    // The item is copied because OnItemActivated may delete this menu and its items with it.
    const MenuItem item = items[pressed];
    // Cleared first: the item's action may take this menu off the stack and
    // delete it.
    pressed = -1;
    OnItemActivated(item.id, item.flags | kMenuItemByTouch);
  }
}

// Back is handled first and ends the tick. A vertical list (listFlags bit 0) moves with up/down
// and passes left/right to OnLeft and OnRight; any other list moves with left/right. Select is
// checked afterwards, so it acts on the focus as moved in the same tick.
void CMenuScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_BACK)) {
    OnBack();
    return;
  }
  if (listFlags & 1) {
    const bool down = IsTouchDown();
    // The arrow lighting is recomputed every tick: it stays lit only while the stylus is held down
    // on an arrow zone.
    downArrowLit = down && pressed == ZONE_ARROW_DOWN ? 1 : 0;
    upArrowLit = down && pressed == ZONE_ARROW_UP ? 1 : 0;
    if (IsActionPressed(GAME_ACTION_MENU_UP)) {
      upArrowLit = 1;
      if (game->SoundManager() != nullptr) game->SoundManager()->Play(SFX_MENU_MOVE);
      FocusPrevious();
    } else if (IsActionPressed(GAME_ACTION_MENU_DOWN)) {
      downArrowLit = 1;
      if (game->SoundManager() != nullptr) game->SoundManager()->Play(SFX_MENU_MOVE);
      FocusNext();
    } else if (IsActionPressed(GAME_ACTION_MENU_LEFT)) {
      OnLeft();
    } else if (IsActionPressed(GAME_ACTION_MENU_RIGHT)) {
      OnRight();
    }
  } else {
    if (IsActionPressed(GAME_ACTION_MENU_LEFT))
      FocusPrevious();
    else if (IsActionPressed(GAME_ACTION_MENU_RIGHT))
      FocusNext();
  }
  if (IsActionPressed(GAME_ACTION_MENU_SELECT) && items != nullptr && focus >= 0 && focus < itemCount)
    OnItemActivated(items[focus].id, items[focus].flags);
}

// Frames 0 (up) and 1 (down) of sprite bank 11, centred on the frame, bobbing
// by up to 3 pixels; drawn at 24/32 opacity, or at full opacity while lit.
void CMenuScreen::DrawScrollArrows(int32_t upY, int32_t downY) {
  // bob is (TickCount % 12) / 3, so 0 to 3 and changing every 3 ticks (for example tick 7 gives
  // 2). The up arrow moves down by it and the down arrow moves up by it. A y of -1 leaves that
  // arrow out.
  CSprite* arrows = GameBank(game, kBankArrows);
  if (arrows == nullptr) return;
  const int32_t bob = static_cast<int32_t>(game->TickCount() % 12) / 3;
  if (upY != -1) arrows->DrawFrame(0, build::FrameWidth() / 2, upY + bob, upArrowLit ? kArrowLit : kArrowDim);
  if (downY != -1)
    arrows->DrawFrame(1, build::FrameWidth() / 2, downY - bob, downArrowLit ? kArrowLit : kArrowDim);
}

// --- names for the run log -------------------------------------------------

const char* ScreenName(CScreen* screen) {
  // Returns a static buffer that each call overwrites. It holds the demangled name of the screen's
  // dynamic type, or the mangled name when demangling fails.
  static char name[96];
  if (screen == nullptr) return "none";
  const char* mangled = typeid(*screen).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::snprintf(name, sizeof name, "%s", status == 0 && demangled != nullptr ? demangled : mangled);
  std::free(demangled);
  return name;
}

// Tries types 1 to 11 in order; the first type the screen answers to is the result.
int32_t ScreenTypeOf(CScreen* screen) {
  if (screen == nullptr) return 0;
  for (int32_t type = 1; type <= 11; ++type)
    if (screen->IsType(type)) return type;
  return 0;
}
