// The level title card: its lines, read back from the frame by the colours of
// the test fonts' glyphs, and its bank loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/plain_frame.h"
#include "tests/support/solid_banks.h"
#include "tests/support/sprite_fixture.h"
#include "tools/language_pack_writer.h"
#include "ui/gameplay_screen.h"
#include "ui/sprite.h"

namespace {

constexpr int kGlyphs = 160;

class LevelTitleTest : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    ASSERT_EQ(game->LoadDefaultTexts(), 0);
    game->SetChapter(2);
    game->SetLevel(1);
    game->Profile()->difficulty = 0;
  }
  // Test fonts on banks 7, 8 and 9 and no backdrop, so that the frame holds
  // nothing but the card's own drawing on the background.
  void InstallTestFonts() {
    for (int k : {7, 8, 9}) {
      CSprite* font =
          InstallBank(game, folder, k, tools::MakeFontBank(std::vector<uint8_t>(kGlyphs, 5), 9, false));
      font->charSpacing = 1;
    }
    InstallBank(game, folder, 12, SolidBank(17, 200, 4));
    for (int k = 13; k <= 17; ++k) GameDelete(game->SpriteBanks()[k]), game->SpriteBanks()[k] = nullptr;
  }
  // The characters drawn in palette `palette` along row y, left to right
  // (spaces draw nothing and are not seen).
  std::string ReadRow(int y, int palette) const {
    std::string text;
    int previous = -1;
    for (int x = 0; x < W; ++x) {
      const uint16_t p = game->FrameBuffer()[y * W + x] & 0x7FFF;
      const int blue = p >> 10, index = (p & 31) | ((p >> 5) & 7) << 5;
      const int glyph = blue == (palette == 0 ? 16 : 8) && index >= 1 && index <= kGlyphs ? index - 1 : -1;
      if (glyph >= 0 && glyph != previous) text += static_cast<char>(glyph + 32);
      previous = glyph;
    }
    return text;
  }
  void Draw() {
    std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, kBackground);
    CLevelTitleScreen card;
    card.Render();
  }
};

TEST_F(LevelTitleTest, CardShowsChapterLevelNameProgressAndPercentage) {
  ASSERT_GE(game->LoadSpriteBanks(), 0);
  InstallTestFonts();
  const int slot = (0 * 7 + 2) * 2 + 1;
  game->Profile()->levelDone[slot] = 1;
  game->Profile()->levelCounter = 3;
  game->Profile()->bestCounter[slot] = 4;
  Draw();
  EXPECT_EQ(ReadRow(30, 0), "Levels");
  // Text 1024, the chapter, 1025 and the level counted from 1; then text
  // 1094 + the chapter. The demo's texts are those of the screens that
  // number the levels in the game's order (the loading screen, Levels,
  // Records), which read the same ids: 1024 "Level" and 1096, the name of
  // the second level in that order.
  EXPECT_EQ(ReadRow(H / 2 - 10, 0), "Level2Level2");
  EXPECT_EQ(ReadRow(H / 2 + 10, 0), "Theropeoverthepit");
  EXPECT_EQ(ReadRow(H / 2 + 30, 1), "Finished");
  EXPECT_EQ(ReadRow(H / 2 + 30, 0), "75");
  EXPECT_EQ(game->SpriteBanks()[9]->paletteIndex, 0);  // back on its first palette
  // Frames 0 and 16 of bank 12, mirrored in x: left of their points.
  EXPECT_EQ(game->FrameBuffer()[(H / 2 + 41) * W + W / 2 - 2] & 0x7FFF, TestColour(216));

  // Not finished, and no second counter: "0 ".
  game->Profile()->levelDone[slot] = 2;
  game->Profile()->bestCounter[slot] = 0;
  Draw();
  EXPECT_EQ(ReadRow(H / 2 + 30, 1), "Notyet");
  EXPECT_EQ(ReadRow(H / 2 + 30, 0), "0");
}

TEST_F(LevelTitleTest, CardOnTheDemoDataDrawsTheBackdropAndText) {
  CLevelTitleScreen card;
  EXPECT_EQ(card.OnEnter(), 0);
  std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, kBackground);
  card.Render();
  EXPECT_NE(game->FrameBuffer()[0], kBackground);
  int ink = 0;
  for (int x = 0; x < W; ++x)
    ink += game->FrameBuffer()[(H / 2 - 10) * W + x] != game->FrameBuffer()[(H / 2 - 10) * W];
  EXPECT_GT(ink, 20);
}

TEST_F(LevelTitleTest, ALongChapterWordIsCutToTheLinesBuffer) {
  tools::LanguageBanks banks;
  banks[1].assign(2, "");
  banks[1][0] = std::string(600, 'a');  // text 1024
  banks[1][1] = "b";
  folder.Write("UK.bar", tools::BuildLanguagePack(banks));
  ASSERT_EQ(game->LoadDefaultTexts(), 0);
  ASSERT_GE(game->LoadSpriteBanks(), 0);
  InstallTestFonts();
  Draw();
  // The cut line is all "a"s across the frame: nothing of text 1025 is left.
  const std::string row = ReadRow(H / 2 - 10, 0);
  EXPECT_GT(row.size(), 80u);
  EXPECT_EQ(row.find_first_not_of('a'), std::string::npos);
}

TEST_F(LevelTitleTest, AFailedBankLoadMakesOnEnterFail) {
  std::filesystem::remove(folder.Path("sprites.bar"));
  game->WantBank(30, 1);  // the next level's bank, not loaded yet
  CLevelTitleScreen card;
  EXPECT_EQ(card.OnEnter(), -1);
}

// The card still opens, and is drawn with the banks that are loaded.
TEST_F(LevelTitleTest, AFailedBankLoadStillShowsTheCard) {
  std::filesystem::remove(folder.Path("sprites.bar"));
  game->WantBank(30, 1);
  auto* card = new CLevelTitleScreen;
  game->PushScreen(card);
  EXPECT_EQ(game->GetCurrentScreen(), card);
}

}  // namespace
