// Screens: everything the game shows is a screen on the game's stack. A screen
// reacts to the stylus through touch zones; a menu screen maps its zones to
// items, keeps a focused item and activates items by tap or menu action.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/input.h"

class CUiGame;

// What a screen answers to IsType.
enum ScreenType : int32_t {
  SCREEN_GAMEPLAY = 1,
  SCREEN_MAIN_MENU = 2,
  SCREEN_TITLE = 3,
  SCREEN_SAVING = 5,
  SCREEN_VIDEO = 6,
  SCREEN_OPTIONS = 7,
  SCREEN_INTERACTION = 9,
  SCREEN_DIALOG = 11,
};

// Zone ids with a fixed meaning.
enum TouchZoneId : int32_t {
  ZONE_ARROW_UP = 1000000,
  ZONE_ARROW_DOWN = 1000001,
  ZONE_PAGE_PREV = 1000002,
  ZONE_PAGE_NEXT = 1000003,
  ZONE_SOFTKEY_BACK = 0x70000000,
};

// A touch zone; corners inclusive. Id -1 is the default zone.
struct TouchZone {
  int32_t x0, y0, x1, y1;
  int32_t id;
};

// The bank of the scroll arrows, which the framework's lists draw too.
constexpr int kBankArrows = 11;

struct MenuItem {
  int32_t id;      // also the id of the item's touch zone
  uint32_t flags;  // bit 2: disabled
  uint32_t value;
  const char* text;
};
constexpr uint32_t kMenuItemDisabled = 4;
// Added to an item's flags when it was chosen by touch.
constexpr uint32_t kMenuItemByTouch = 0x4000;
// Sprite draw flags of the scroll arrows: blended at 24/32 and at 32/32.
constexpr uint32_t kArrowDim = 0x980000;
constexpr uint32_t kArrowLit = 0xA00000;

class CScreen {
 public:
  CScreen();
  virtual ~CScreen();                                        // 0
  virtual int32_t IsType(int32_t type);                      // 1
  virtual int32_t OnEnter();                                 // 2
  virtual void OnExit();                                     // 3
  virtual void Update() = 0;                                 // 4
  virtual void Render();                                     // 5
  virtual void OnResume();                                   // 6
  virtual void UnloadLevel();                                // 7
  virtual void OnTouchDown();                                // 8
  virtual void OnTouchUp();                                  // 9
  virtual void OnTouchMove();                                // 10
  virtual void OnZonePressed(int32_t id, int32_t onPress);   // 11
  virtual void Unused12();                                   // 12
  virtual void OnZoneReleased(int32_t id, TouchZone* zone);  // 13
  virtual void OnZoneDragged();                              // 14

  // Screens live in game-allocator blocks; a failed allocation yields null
  // (and the constructor does not run).
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  void SetOwner(CUiGame* owner) { game = owner; }
  int32_t ReserveZones(uint32_t n);
  int32_t AddZone(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
  int32_t AddSoftKeyZones(int32_t leftId, int32_t rightId);
  int32_t SetZoneRect(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
  TouchZone* FindZone(int32_t id);
  TouchZone* GetZone(uint32_t n);
  TouchZone* HitTestZone(int32_t x, int32_t y);
  // Notes that the screen cannot open, and why, in words that follow "could
  // not open: " (the first reason given stays); answers `result`, for
  // OnEnter to return. A zone list, a zone or the items that cannot be had
  // while the screen is made or entered say so themselves (ReserveZones,
  // AddZone, AllocItems). The stack takes a screen that cannot open off
  // again unshown and names it on the console (ui/screen_stack.cpp).
  int32_t CannotOpen(int32_t result, const char* format, ...) __attribute__((format(printf, 3, 4)));
  bool CanOpen() const { return openFault[0] == '\0'; }

  CUiGame* game;
  TouchZone** zones;
  uint32_t zoneCapacity;
  uint32_t zoneCount;
  TouchZone defaultZone;
  TouchZone* pressedZone;
  // Whether this screen saw the stylus go down for the press under way: a
  // press that began on the screen below (before this one opened) answers
  // nothing here.
  bool pressBegan = false;
  // Why the screen cannot open; empty while it can.
  char openFault[96] = "";
  // How long the screen shows before it takes a press (ms from its first
  // drawn frame): a question, a message or the results wait until they can
  // have been read, so that a press meant for what was there before (a blow,
  // the pause) does not answer them unseen. 0 for the menus.
  uint32_t readBeforePressMs = 0;
};

class CMenuScreen : public CScreen {
 public:
  explicit CMenuScreen(uint32_t listFlags);
  ~CMenuScreen() override;
  void Update() override;
  void OnZonePressed(int32_t id, int32_t onPress) override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;

  virtual void OnItemActivated(int32_t id, uint32_t flags);  // 15
  virtual void FocusPrevious();                              // 16
  virtual void FocusNext();                                  // 17
  virtual void OnBack();                                     // 18
  virtual void OnLeft();                                     // 19
  virtual void OnRight();                                    // 20

  int32_t AllocItems(int32_t count);
  void SetFocus(int32_t index);
  void DrawScrollArrows(int32_t upY, int32_t downY);

  int32_t focus;
  int32_t pressed;
  int32_t itemCount;
  MenuItem* items;
  uint32_t listFlags;  // bit 0: vertical list
  uint32_t upArrowLit;
  uint32_t downArrowLit;

 private:
  void StepFocus(int32_t step);
};

// The class name the run log shows for a screen.
const char* ScreenName(CScreen* screen);
// The screen type a screen answers to (0 when none).
int32_t ScreenTypeOf(CScreen* screen);
