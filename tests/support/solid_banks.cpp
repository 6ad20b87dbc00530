/*
 * Builds sprite banks of one-colour squares and puts them into the game's bank array. SolidBank
 * makes the bank description in memory. InstallBank loads that description through LoadTestBank
 * into a new CSprite and stores it at slot k, in place of whatever sprite was there.
 */
#include "tests/support/solid_banks.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/game/game.h"
#include "tests/support/sprite_fixture.h"
#include "ui/sprite.h"

tools::SpriteBank SolidBank(int frames, int firstColour, int size, int dx, int dy) {
  tools::SpriteBank bank;
  bank.palettes = {tools::TestPalette()};
  for (int f = 0; f < frames; ++f) {
    tools::SpriteModule m;
    m.w = m.h = static_cast<uint8_t>(size);
    // Every pixel of module f holds palette index firstColour + f, cut to 8 bits, so firstColour
    // 250 with f 10 gives index 4.
    m.pixels.assign(static_cast<size_t>(size) * size, static_cast<uint8_t>(firstColour + f));
    bank.modules.push_back(m);
    bank.frameModules.push_back(
        {static_cast<uint16_t>(f), static_cast<int16_t>(dx), static_cast<int16_t>(dy), 0});
    bank.frames.push_back({1, static_cast<uint16_t>(f), 0, 0, m.w, m.h});
  }
  return bank;
}

CSprite* InstallBank(CGame* game, const TestDataFolder& folder, int k, const tools::SpriteBank& bank) {
  if (game->SpriteBanks() == nullptr)
    game->UseSpriteBanks(static_cast<CSprite**>(GameAlloc(sizeof(CSprite*) * kSpriteBankCount)));
  // Deleting the old sprite first lets a test install slot k again without keeping two sprites for
  // it.
  if (game->SpriteBanks()[k] != nullptr) GameDelete(game->SpriteBanks()[k]);
  CSprite* sprite = GameNew<CSprite>();
  // A failed load is recorded as a test failure, but the sprite is still stored and returned, so
  // the test carries on with it.
  EXPECT_EQ(LoadTestBank(folder, *sprite, bank), 0);
  game->SpriteBanks()[k] = sprite;
  return sprite;
}
