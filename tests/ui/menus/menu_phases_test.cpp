// What the menus draw in each phase: the main menu's rows only while active
// or flashing, its arrow zones always; the soft keys of the pause, help and
// language menus only while active or flashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/build_settings.h"
#include "tests/support/plain_frame.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/fade_menu.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/pause_menu.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

class MenuPhasesTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Bank 12 with a right soft key (frame 4): a 10 x 10 square in colour 31
    // that ends on its point's row.
    tools::SpriteBank bank = RowFrames(kTestRowHeight);
    tools::SpriteModule key;
    key.w = key.h = 10;
    key.pixels.assign(100, 31);
    bank.modules.push_back(key);
    bank.frameModules.push_back({1, 0, -10, 0});
    bank.frames[4].count = 1;
    bank.frames[4].first = 0;
    GameDelete(game->SpriteBanks()[12]);
    game->SpriteBanks()[12] = GameNew<CSprite>();
    ASSERT_EQ(LoadTestBank(folder, *game->SpriteBanks()[12], bank), 0);
    game->SetControlScheme(1);  // the right key at (W - 58, H)
  }
  void Clear() const { std::fill_n(game->FrameBuffer(), W * H, 0); }
  bool SoftKeyShown() const { return (game->FrameBuffer()[(H - 5) * W + W - 53] & 0x7FFF) == TestColour(31); }
  // Renders the menu in each of the phases 0 to 3 and records what was shown.
  std::vector<int> PhasesShowing(CFadeMenu* menu, const std::function<bool()>& shown) const {
    std::vector<int> phases;
    for (int phase = 0; phase <= 3; ++phase) {
      menu->phase = phase;
      menu->flashCounter = 0;
      Clear();
      menu->Render();
      if (shown()) phases.push_back(phase);
    }
    return phases;
  }
};

TEST_F(MenuPhasesTest, MainMenuRowsWhileActiveArrowZonesAlways) {
  ClearStack();
  Inside(*game->World()).nextChapter = 2;  // Continue too: eight items in five rows
  game->World()->SaveProgress();
  auto* menu = Push(new CMainMenu);
  // The render of OnEnter (phase 0) placed the arrow zones already.
  ASSERT_EQ(menu->phase, FADE_OPENING);
  const TouchZone* up = menu->FindZone(ZONE_ARROW_UP);
  const TouchZone* down = menu->FindZone(ZONE_ARROW_DOWN);
  EXPECT_EQ(up->x1 - up->x0 + 1, 80);
  EXPECT_EQ(down->x1 - down->x0 + 1, 80);
  const TouchZone* first = menu->FindZone(TEXT_CONTINUE);
  EXPECT_EQ(up->y0, first->y0 - 46);
  const int32_t rowsTop = first->y0, rowsBottom = menu->FindZone(TEXT_HELP)->y1;
  EXPECT_EQ(down->y0, rowsBottom + 1 + 7);

  EXPECT_EQ(PhasesShowing(menu, [&] { return RowsDrawn(rowsTop, rowsBottom); }), (std::vector<int>{1, 2}));
  // The zones stay in every phase.
  for (int phase = 0; phase <= 3; ++phase) {
    menu->phase = phase;
    *menu->FindZone(ZONE_ARROW_UP) = TouchZone{0, 0, -1, -1, ZONE_ARROW_UP};
    menu->Render();
    EXPECT_EQ(menu->FindZone(ZONE_ARROW_UP)->y0, first->y0 - 46) << phase;
  }
}

TEST_F(MenuPhasesTest, SoftKeysOnlyWhileActiveOrFlashing) {
  ClearStack();
  PushProbe("play");
  auto* pause = Push(new CPauseMenu);
  EXPECT_EQ(PhasesShowing(pause, [&] { return SoftKeyShown(); }), (std::vector<int>{1, 2}));

  ClearStack();
  auto* help = Push(new CHelpMenu);
  EXPECT_EQ(PhasesShowing(help, [&] { return SoftKeyShown(); }), (std::vector<int>{1, 2}));

  ClearStack();
  Push(new COptionsMenu);
  auto* language = Push(new CLanguageMenu(0));
  ASSERT_EQ(language->fromOptions, 1);
  EXPECT_EQ(PhasesShowing(language, [&] { return SoftKeyShown(); }), (std::vector<int>{1, 2}));
}

}  // namespace
