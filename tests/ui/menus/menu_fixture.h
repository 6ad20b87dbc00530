// A game on the headless phone with what the menus draw and say: a frame,
// six chapters in "levels.bar", a language pack with the menus' texts, font banks 5, 7, 8 and 9 and a bank 12
// whose row frames are 40 pixels high (and draw nothing).
#pragma once

#include <string>

#include "core/game/game.h"
#include "core/input.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tools/sprite_bank_writer.h"
#include "ui/screen.h"

constexpr int32_t kTestRowHeight = 40;

// Bank 12's 25 frames, each 200 wide and `height` high, drawing nothing.
tools::SpriteBank RowFrames(int32_t height);
// `count` frames that each draw one w x h block of palette colour `colour`,
// its top left corner at (dx, dy) from the frame's point.
tools::SpriteBank BlockFrames(int32_t count, int32_t w, int32_t h, int16_t dx, int16_t dy, uint8_t colour);

class MenuFixture : public GameFixture {
 protected:
  void SetUp() override;

  // The action's lowest key pressed in the next tick (and released after it).
  void Press(int action) const;
  // Press, then one tick.
  void Tap(int action) const;
  void Ticks(int n) const;
  // Presses and releases an item's zone.
  static void Touch(CScreen* screen, int32_t zoneId);
  CScreen* Top() const { return game->GetCurrentScreen(); }
  // Empties the stack (the boot state goes).
  void ClearStack() const;
  // Pushes a screen and returns it.
  template <class T>
  T* Push(T* screen) {
    game->PushScreen(screen);
    return screen;
  }
  // Writes a "sounds.bar" of 40 short waves, loads it and turns sound on at
  // volume 200.
  void LoadSounds() const;
  // Stores a saved game in the save image: header and profile for the
  // chapter and level, then `extra` bytes standing for the level's records
  // (a running pattern), as a checkpoint save holds them.
  void StoreSavedGame(int32_t chapter, int32_t level, int32_t extra) const;
  // Whether any pixel of the frame's rows y0..y1 differs from black.
  bool RowsDrawn(int32_t y0, int32_t y1) const;

  TestDataFolder folder;
};
