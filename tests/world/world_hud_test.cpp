// The world's HUD on a headless game: the message box (slots, pages, the
// '^' rules, colours, open, skip and close), the action prompts and their
// gauges, the hint icons, the chest progress, the cut-scene and closing bars
// and the per-build places, checked on the frame's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/enemies/bosses/boss38.h"
#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/input.h"
#include "host/host.h"
#include "platform/touch_controls.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "render/surface.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/plain_frame.h"
#include "tests/support/solid_banks.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/language_pack_writer.h"
#include "tools/sprite_bank_writer.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

constexpr uint16_t kBlack = CSurface::ColorToPixel(0);
constexpr uint16_t kWhite = CSurface::ColorToPixel(0xFFFFFF);
constexpr uint16_t kRed = CSurface::ColorToPixel(0xFF0000);
constexpr uint16_t kLight = CSurface::ColorToPixel(0x05DCF6);
constexpr uint16_t kDark = CSurface::ColorToPixel(0x037582);
constexpr int kGlyphWidth = 11;
constexpr int kGlyphHeight = 9;

// Solid blocks whose animation f shows frame f for one tick, so a pixel
// tells which animation was played where.
tools::SpriteBank AnimBank(int frames, int firstColour, int size) {
  tools::SpriteBank bank = SolidBank(frames, firstColour, size);
  for (int f = 0; f < frames; ++f) {
    bank.animFrames.push_back({static_cast<uint16_t>(f), 1, 0, 0, 0});
    bank.anims.push_back({1, static_cast<uint16_t>(f)});
  }
  return bank;
}

class WorldHudTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    world = game->World();
    game->LiftActionRules();
    g_jumpBlink = -1;
    Clear();
  }
  void TearDown() override {
    build::Select(build::kPlain);
    g_jumpBlink = -1;
    Inside(*world).hero = nullptr;
    Inside(*world).scripts.records = nullptr;
    Inside(*world).scripts.recordCount = 0;
    GameFixture::TearDown();
  }

  // Selects the build and makes the game's frame for it.
  void SelectBuild(const build::Settings& settings) {
    ASSERT_TRUE(build::Select(settings));
    GameFree(game->FrameBuffer());
    game->UseFrameBuffer(nullptr);
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
  }

  // The frame of the build in force.
  void Clear() {
    std::fill(game->FrameBuffer(), game->FrameBuffer() + build::FrameWidth() * build::FrameHeight(),
              kBackground);
  }
  uint16_t At(int x, int y) const { return game->FrameBuffer()[y * build::FrameWidth() + x]; }
  bool Ink(int x, int y) const { return At(x, y) != kBackground; }
  // Rows between y0 and y1 (exclusive) with anything drawn on them.
  int InkRows(int y0, int y1) const {
    int rows = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < build::FrameWidth(); ++x)
        if (Ink(x, y)) {
          ++rows;
          break;
        }
    return rows;
  }
  bool RowIs(int y, uint16_t colour) const {
    for (int x = 0; x < build::FrameWidth(); ++x)
      if (At(x, y) != colour) return false;
    return true;
  }

  // The message font (bank 9): every glyph kGlyphWidth wide.
  CSprite* InstallFont(int k = 9) {
    std::vector<uint8_t> widths(160, kGlyphWidth);
    return InstallBank(game, folder, k, tools::MakeFontBank(widths, kGlyphHeight, false));
  }
  // Frames (and animations) of `frames` 4-pixel blocks, colour first + f.
  CSprite* InstallAnims(int k, int frames, int first) {
    return InstallBank(game, folder, k, AnimBank(frames, first, 4));
  }

  void Press(int action) { InsideGame(*game).pressed = GetActionKeys(action, 0); }
  void Hold(int action) { InsideGame(*game).held = GetActionKeys(action, 0); }
  void Release() { InsideGame(*game).pressed = InsideGame(*game).held = 0; }

  // Opens the narrator's box with the text and draws it once.
  void ShowNarrator(const char* text) {
    world->OpenMessageBox(text, 0, kNarrator, 0, 0);
    world->FreeMessagePages();
    world->UpdateMessageBox();
  }
  std::string Page(int p) const {
    return Inside(*world).pages != nullptr && Inside(*world).pages[p] ? Inside(*world).pages[p] : "<none>";
  }

  TestDataFolder folder;
  CWorld* world = nullptr;
};

// --- pages ---------------------------------------------------------------------------

TEST_F(WorldHudTest, FourLinesMakeAPage) {
  InstallFont();
  struct Case {
    const char* text;
    int pages;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"1^2^3^4", 1, {"1\n2\n3\n4"}},
      {"1^2^3^4^5^6^7^8", 2, {"1\n2\n3\n4", "5\n6\n7\n8"}},
      {"1^2^3^4^5^6^7^8^9", 3, {"1\n2\n3\n4", "5\n6\n7\n8", "9"}},
      // A closing break ends the last line and adds none.
      {"1^2^3^4^5^6^7^8^", 2, {"1\n2\n3\n4", "5\n6\n7\n8"}},
      // An empty line still counts.
      {"x^^", 1, {"x\n"}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ShowNarrator(c.text);
    EXPECT_EQ(Inside(*world).pagesBuilt, 1);
    EXPECT_EQ(Inside(*world).pageCount, c.pages);
    EXPECT_EQ(Inside(*world).page, 0);
    for (int p = 0; p < c.pages; ++p) EXPECT_EQ(Page(p), c.expected[p]);
    EXPECT_EQ(world->HasMessagePage(), c.pages > 0);
    // The level's rules for the keys learn it with the pages.
    EXPECT_EQ(game->MessageHasPage(), c.pages > 0);
  }
  world->FreeMessagePages();
  EXPECT_FALSE(game->MessageHasPage());
}

TEST_F(WorldHudTest, ALongTextKeepsTenPages) {
  std::string text = "0";
  for (int i = 1; i < 50; ++i) text += "^" + std::to_string(i);
  ShowNarrator(text.c_str());
  ASSERT_EQ(Inside(*world).pageCount, 10);
  EXPECT_EQ(Page(9), "36\n37\n38\n39");
}

// Lines are wrapped to the text width in the message font: the narrator's
// is W - 10 = 530, which holds four words of 10 glyphs (4 x 110 + 3 x 11 =
// 473) but not five (594).
TEST_F(WorldHudTest, WrappedLinesCountTowardsPages) {
  InstallFont();
  std::string text;
  for (int i = 0; i < 20; ++i) text += std::string(i == 0 ? "" : " ") + "aaaaaaaaaa";
  ShowNarrator(text.c_str());
  ASSERT_EQ(Inside(*world).pageCount, 2);  // 5 lines
  const std::string first = Page(0);
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 3);
  EXPECT_EQ(Page(1), "aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa");
}

// '^' breaks a line unless it opens a "^{...}" placeholder, which is
// expanded to the action's keys.
TEST_F(WorldHudTest, CaretsBreakLinesButNotPlaceholders) {
  ShowNarrator("a^b^{GAME_ACTION_ATTACK}^");
  ASSERT_EQ(Inside(*world).pageCount, 1);
  const std::string page = Page(0);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 1);
  EXPECT_EQ(page.rfind("a\nb", 0), 0u);
  EXPECT_EQ(page.find('^'), std::string::npos);
  EXPECT_EQ(page.find('{'), std::string::npos);
  EXPECT_GT(page.size(), 3u);
}

// The sequencer advances the pages; a page beyond the last is none.
TEST_F(WorldHudTest, TheCurrentPageIsDrawn) {
  InstallFont();
  ShowNarrator("1^2^3^4^5^6^7^8^9");
  // Narrator's panel: lines at 78, 79, 180 and 181, text between.
  Clear();
  world->UpdateMessageBox();
  EXPECT_EQ(InkRows(82, 178), 4 * kGlyphHeight);
  Inside(*world).page = 2;
  Clear();
  world->UpdateMessageBox();
  EXPECT_EQ(InkRows(82, 178), kGlyphHeight);
  EXPECT_TRUE(world->HasMessagePage());
  Inside(*world).page = 3;
  EXPECT_FALSE(world->HasMessagePage());
  Clear();
  world->UpdateMessageBox();
  EXPECT_EQ(InkRows(82, 178), 0);
}

// Colour codes leave the font's palette changed; a page drawn again starts
// in the colour of its first drawing, and a new message in the first colour.
TEST_F(WorldHudTest, APageKeepsItsStartingColour) {
  CSprite* font = InstallFont();
  ShowNarrator("a{a");
  auto ends = [&](uint16_t* left, uint16_t* right) {
    int l = W, r = -1;
    for (int x = 0; x < W; ++x)
      if (Ink(x, 130)) l = std::min(l, x), r = std::max(r, x);
    ASSERT_LT(l, r);
    *left = At(l, 130);
    *right = At(r, 130);
  };
  uint16_t first, second, again, unused;
  Clear();
  world->UpdateMessageBox();
  ends(&first, &second);
  EXPECT_NE(first, second);  // the '{' switched the palette
  EXPECT_EQ(font->paletteIndex, 1);
  Clear();
  world->UpdateMessageBox();
  ends(&again, &unused);
  EXPECT_EQ(again, first);

  world->ShowMessage(-1, 0, kNarrator, 0, 0);
  EXPECT_EQ(font->paletteIndex, 0);
  EXPECT_EQ(font->palette, font->palettes[0]);
}

// --- speaker slots and portraits -------------------------------------------------------

TEST_F(WorldHudTest, TwoSpeakerMessagesAlternateSlots) {
  world->OpenMessageBox("first", 0, 1, 1, 0);
  EXPECT_EQ(Inside(*world).messageSpeaker[0], 1);
  EXPECT_STREQ(Inside(*world).messageText[0], "first");
  world->OpenMessageBox("second", 1, 2, 1, 1);
  EXPECT_EQ(Inside(*world).messageSpeaker[1], 2);
  EXPECT_EQ(Inside(*world).messageText[0], nullptr);
  EXPECT_STREQ(Inside(*world).messageText[1], "second");
  EXPECT_EQ(Inside(*world).messageSide[1], 1);
  EXPECT_EQ(Inside(*world).messageLow[1], 1);
  world->OpenMessageBox("third", 0, 1, 1, 0);
  EXPECT_STREQ(Inside(*world).messageText[0], "third");
  EXPECT_EQ(Inside(*world).messageText[1], nullptr);
  world->OpenMessageBox("fourth", 0, 3, 1, 0);  // any other speaker takes slot 1
  EXPECT_STREQ(Inside(*world).messageText[1], "fourth");
  EXPECT_EQ(Inside(*world).messageSpeaker[0], 1);
}

TEST_F(WorldHudTest, OneSpeakerWantsItsPortrait) {
  struct Case {
    int speaker;
    uint16_t first;
  };
  for (const Case& c :
       {Case{0, 49}, Case{4, 53}, Case{kNarrator, 0xFFFF}, Case{5, 0xFFFF}, Case{-1, 0xFFFF}}) {
    SCOPED_TRACE(c.speaker);
    game->SetHudMark(1, 50);
    game->SetHudMark(2, 50);
    world->OpenMessageBox("x", 0, c.speaker, 0, 0);
    EXPECT_EQ(Inside(*world).messageSpeaker[0], c.speaker);
    EXPECT_EQ(Inside(*world).messageSpeaker[1], -1);
    EXPECT_EQ(game->HudMark(0), c.first);
    EXPECT_EQ(game->HudMark(1), 0xFFFF);
    EXPECT_EQ(game->HudMark(2), 0xFFFF);
  }
}

// A speaker's panel: frame lines, the portrait beside the text, and the
// text laid out to the width that the portrait leaves.
TEST_F(WorldHudTest, ThePortraitSitsBesideTheText) {
  InstallFont();
  // Portrait of speaker 2: a 40 x 40 block above its anchor.
  InstallBank(game, folder, 51, SolidBank(1, 200, 40, 0, -40));
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    world->ShowMessage(-1, side, 2, 0, 1);
    Inside(*world).messageText[0] = "hello";
    Clear();
    world->UpdateMessageBox();
    const int y = H - 180;  // low panel
    EXPECT_TRUE(RowIs(y - 2, kLight));
    EXPECT_TRUE(RowIs(y - 1, kDark));
    EXPECT_TRUE(RowIs(y + 100, kDark));
    EXPECT_TRUE(RowIs(y + 101, kLight));
    // Anchored at y + 99: the block covers rows y + 59 to y + 98.
    const int x = side == 0 ? W - 1 : 0;
    EXPECT_EQ(At(x, y + 98) & 0x7FFF, TestColour(200));
    EXPECT_EQ(At(x, y + 58), kBackground);
    EXPECT_EQ(At(side == 0 ? 0 : W - 1, y + 98), kBackground);
    // "hello" is 55 wide, centred on (W - 40) / 2 = 250 or (W + 40) / 2 = 290.
    int left = W;
    for (int x2 = 0; x2 < W; ++x2)
      if (Ink(x2, y + 51)) left = std::min(left, x2);
    EXPECT_EQ(left, (side == 0 ? 250 : 290) - 27);
    EXPECT_EQ(Inside(*world).pageCount, 1);
  }
}

TEST_F(WorldHudTest, SpeakersWithoutAPortraitAreSkipped) {
  InstallFont();
  InstallBank(game, folder, 51, SolidBank(1, 200, 40, 0, -40));
  struct Case {
    int speaker;
    bool wanted;
  };
  // Speaker 3's portrait is not loaded; speaker 2's is, but not wanted in
  // two-speaker mode without marks; 7, 11 and -1 have no portrait at all.
  for (const Case& c : {Case{3, true}, Case{2, false}, Case{7, true}, Case{11, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.speaker);
    Inside(*world).messageSpeaker[0] = Inside(*world).messageSpeaker[1] = -1;
    world->OpenMessageBox("hello", 0, c.speaker, c.wanted ? 0 : 1, 0);
    world->FreeMessagePages();
    Clear();
    world->UpdateMessageBox();
    EXPECT_EQ(InkRows(0, H), 0);
    EXPECT_EQ(Inside(*world).pageCount, -1);
  }
  // A speaker beyond the portraits draws nothing even when its bank number
  // is wanted and loaded (bank 56 is not a portrait).
  InstallBank(game, folder, 56, SolidBank(1, 210, 40, 0, -40));
  game->SetHudMark(1, 56);
  Inside(*world).messageSpeaker[0] = Inside(*world).messageSpeaker[1] = -1;
  world->OpenMessageBox("hello", 0, 7, 1, 0);
  world->FreeMessagePages();
  Clear();
  world->UpdateMessageBox();
  EXPECT_EQ(InkRows(0, H), 0);
}

// --- open, ready, run-on, close and skip -------------------------------------------------

TEST_F(WorldHudTest, AnOpenBoxBecomesReadyAfterTwentyFrames) {
  world->ShowMessage(-1, 0, kNarrator, 0, 0);
  EXPECT_EQ(Inside(*world).messageState, 1);
  EXPECT_STREQ(Inside(*world).messageText[0], "");
  Inside(*world).messageRunOn = 3;
  for (int frame = 1; frame <= 20; ++frame) world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageReady, 0);
  EXPECT_EQ(Inside(*world).messageRunOn, 0);
  world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageReady, 1);
  for (int frame = 0; frame < 40; ++frame) world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageAge, 50);
  // An empty text has no page.
  EXPECT_EQ(Inside(*world).pageCount, 0);
  EXPECT_FALSE(world->HasMessagePage());

  // While a sequence runs the box never becomes ready by itself.
  Inside(*world).sequencer.running = 1;
  world->ShowMessage(-1, 0, kNarrator, 0, 0);
  for (int frame = 0; frame < 30; ++frame) world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageReady, 0);
}

TEST_F(WorldHudTest, AClosingBoxIsDrawnOnceMore) {
  world->ShowMessage(-1, 0, kNarrator, 0, 0);
  Inside(*world).messageRunOn = 9;
  world->CloseMessage();
  EXPECT_EQ(Inside(*world).messageState, -1);
  EXPECT_EQ(Inside(*world).messageRunOn, 0);
  Clear();
  world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageState, 0);
  EXPECT_TRUE(RowIs(78, kLight));
  Clear();
  world->UpdateMessageBox();
  EXPECT_EQ(InkRows(0, H), 0);
  world->CloseMessage();  // a closed box stays closed
  EXPECT_EQ(Inside(*world).messageState, 0);
}

TEST_F(WorldHudTest, TheBackActionSkipsTheMessage) {
  ShowNarrator("1^2^3^4^5");
  ASSERT_EQ(Inside(*world).pageCount, 2);
  host::Sleep(kReadBeforePressMs);  // it has been read
  Inside(*world).messageRunOn = 9;
  // Not while the blocking key is pressed in the same frame.
  InsideGame(*game).pressed = GetActionKeys(GAME_ACTION_MENU_BACK, 0) | 0x200000;
  world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageState, 1);
  Press(GAME_ACTION_MENU_BACK);
  world->UpdateMessageBox();
  EXPECT_EQ(Inside(*world).messageState, 0);
  EXPECT_EQ(Inside(*world).messageSkip, 1);
  EXPECT_EQ(Inside(*world).messageRunOn, 0);
  EXPECT_EQ(Inside(*world).pageCount, -1);
  EXPECT_EQ(Inside(*world).pages, nullptr);
  EXPECT_FALSE(world->HasMessagePage());
}

// A message takes the back key (its X, Escape) only once it has shown for
// half a second from its first frame: pressed sooner, the key was meant for
// what was there before (the pause, say), and the message stays. A new
// message counts its time afresh.
TEST_F(WorldHudTest, AMessageTakesNoBackKeyUntilItHasBeenRead) {
  struct Case {
    uint32_t shownMs;
    bool closes;
  };
  // Drawn once as it opens, then once more at the press: the press at 62 ms
  // and at 499 ms came before it could be read; at 500 ms and later it closes.
  const Case cases[] = {{62, false}, {499, false}, {500, true}, {2000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownMs);
    ShowNarrator("read me");
    EXPECT_FALSE(world->MessageReadable());
    host::Sleep(c.shownMs);
    EXPECT_EQ(world->MessageReadable(), c.closes);
    Press(GAME_ACTION_MENU_BACK);
    world->UpdateMessageBox();
    EXPECT_EQ(Inside(*world).messageState, c.closes ? 0 : 1);
    Release();
    world->CloseMessage();
    world->UpdateMessageBox();
  }
  // A second message over one already read waits its own time.
  ShowNarrator("first");
  host::Sleep(1000);
  world->ShowMessage(-1, 0, kNarrator, 0, 0);
  world->UpdateMessageBox();
  host::Sleep(100);
  EXPECT_FALSE(world->MessageReadable());
}

TEST_F(WorldHudTest, AShownTextComesFromTheLanguagePack) {
  tools::LanguageBanks banks;
  banks[0].assign(20, "");
  banks[0][14] = "one^two";
  folder.Write("UK.bar", tools::BuildLanguagePack(banks));
  ASSERT_EQ(game->LoadDefaultTexts(), 0);
  world->ShowMessage(14, 0, kNarrator, 0, 0);
  world->UpdateMessageBox();
  EXPECT_EQ(Page(0), "one\ntwo");
}

// --- action prompts ---------------------------------------------------------------------

class PromptTest : public WorldHudTest {
 protected:
  void SetUp() override {
    WorldHudTest::SetUp();
    Inside(hero).state = +PlayerState::GRABBED_BY_BOSS;
    Inside(*world).hero = &hero;
    icons = InstallAnims(23, 170, 1);
  }
  void Frame() {
    Clear();
    world->DrawPrompt();
  }
  CActorPlayer hero;
  CSprite* icons = nullptr;
};

// Full after 10 presses, empty again after 40 frames without one.
TEST_F(PromptTest, TheMashGauge) {
  world->ShowPrompt(100, 200, PROMPT_MASH, 0);
  for (int i = 0; i < 10; ++i) {
    Press(GAME_ACTION_ATTACK);
    Frame();
  }
  EXPECT_EQ(Inside(*world).mashValue, 10000);
  Release();
  Frame();  // drawn full, then falls
  EXPECT_EQ(At(100 + 100, 205), kRed);
  EXPECT_EQ(Inside(*world).mashValue, 9750);
  for (int i = 0; i < 38; ++i) Frame();
  EXPECT_EQ(Inside(*world).mashValue, 250);
  Frame();
  EXPECT_EQ(Inside(*world).mashValue, 0);
  Frame();
  EXPECT_EQ(Inside(*world).mashValue, 0);
}

TEST_F(PromptTest, TheMashGaugeDrawsItsBar) {
  world->ShowPrompt(100, 200, PROMPT_MASH, 0);
  Inside(*world).mashValue = 5000;
  Frame();
  // Outline from (100, 200) to (200, 210); bar 50 wide from (101, 201).
  EXPECT_EQ(At(100, 200), kWhite);
  EXPECT_EQ(At(200, 210), kWhite);
  EXPECT_EQ(At(150, 205), kRed);
  EXPECT_EQ(At(151, 205), kBackground);
  EXPECT_EQ(At(101, 201), kRed);
  // Animation 5 above it at (150, 155).
  EXPECT_EQ(At(151, 156) & 0x7FFF, TestColour(1 + 5));
}

TEST_F(PromptTest, TheMashPromptEndsWithTheStruggle) {
  world->ShowPrompt(100, 200, PROMPT_MASH, 0);
  Press(GAME_ACTION_ATTACK);
  Frame();
  EXPECT_EQ(Inside(*world).promptKind, PROMPT_MASH);
  Inside(hero).state = +PlayerState::STAND;
  Frame();
  EXPECT_EQ(Inside(*world).promptKind, PROMPT_NONE);
  EXPECT_EQ(Inside(*world).mashValue, 0);
  world->ShowPrompt(100, 200, PROMPT_MASH, 0);
  Inside(*world).hero = nullptr;
  Frame();
  EXPECT_EQ(Inside(*world).promptKind, PROMPT_NONE);
}

TEST_F(PromptTest, TheTimerEmptiesInFiftyFrames) {
  world->ShowPrompt(60, 100, PROMPT_TIMER, 6);
  Frame();
  EXPECT_EQ(Inside(*world).promptTimer, 1);
  EXPECT_EQ(At(60 + 98, 105), kRed);  // 98 wide
  EXPECT_EQ(At(60 + 99, 105), kBackground);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Inside(*world).promptTimer, 50);
  EXPECT_EQ(At(61, 105), kBackground);
  EXPECT_EQ(At(60, 100), kWhite);
}

TEST_F(PromptTest, TheIconPlaysItsAnimation) {
  world->ShowPrompt(300, 100, PROMPT_ICON, 7);
  EXPECT_EQ(Inside(*world).promptFrame, 7);
  Frame();
  EXPECT_EQ(At(351, 76) & 0x7FFF, TestColour(1 + 7));
  world->ClearPrompt();
  Frame();
  EXPECT_EQ(InkRows(0, H), 0);
}

// Holding left or right sways the balance in a random direction; letting go
// brings it back to the middle. From state 0 the generator's next state is
// 1013904223 = 0x3C6EF35F, whose bit 16 is 0: the first direction, -1.
TEST_F(PromptTest, TheBalanceSwaysWhileHeld) {
  world->ShowPrompt(100, 150, PROMPT_BALANCE, 0);
  game->SeedRandom(0);
  Hold(GAME_ACTION_RIGHT);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Inside(*world).swayDirection, -1);
  EXPECT_EQ(Inside(*world).swayValue, -1000);
  // Bar at (100, 150), marker at (100 + 100 - 10, 148).
  Frame();
  EXPECT_EQ(At(101, 151) & 0x7FFF, TestColour(1 + 165));
  EXPECT_EQ(At(191, 149) & 0x7FFF, TestColour(1 + 166));
  Release();
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Inside(*world).swayValue, -250);
  Frame();
  EXPECT_EQ(Inside(*world).swayValue, 0);
  EXPECT_EQ(Inside(*world).swayDirection, 0);
  Hold(GAME_ACTION_LEFT);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(std::abs(Inside(*world).swayValue), 10000);
}

TEST_F(PromptTest, TheSwayFollowsPressesAndDriftsOtherwise) {
  world->ShowPrompt(100, 150, PROMPT_SWAY, 6);
  Press(GAME_ACTION_LEFT);
  Frame();
  EXPECT_EQ(Inside(*world).swayValue, -250);
  EXPECT_EQ(Inside(*world).swayDirection, -1);
  Press(GAME_ACTION_RIGHT);
  Frame();
  EXPECT_EQ(Inside(*world).swayValue, 0);
  EXPECT_EQ(Inside(*world).swayDirection, 1);
  Release();
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(Inside(*world).swayValue, 10000);
  // Animations 4 and 6 at (80, 160) and (320, 160).
  EXPECT_EQ(At(81, 161) & 0x7FFF, TestColour(1 + 4));
  EXPECT_EQ(At(321, 161) & 0x7FFF, TestColour(1 + 6));
  // A fresh sway drifts the way the generator says: -1 from state 0.
  world->ShowPrompt(100, 150, PROMPT_SWAY, 6);
  game->SeedRandom(0);
  Frame();
  EXPECT_EQ(Inside(*world).swayValue, -250);
}

// --- hint icons ---------------------------------------------------------------------------

class HintTest : public WorldHudTest {
 protected:
  void SetUp() override {
    WorldHudTest::SetUp();
    icons = InstallAnims(23, 60, 1);
    records.resize(3);
    for (LevelRecord& r : records) r = LevelRecord{};
    records[0].z = -200;  // straight ahead of the camera
    records[1].flags = kRecordDisabled;
    records[2].z = -200;
    Inside(*world).scripts.records = records.data();
    Inside(*world).scripts.recordCount = 3;
    // The camera at the origin looking down -z: the point projects to the
    // frame's centre.
    Mat34* top = game->Renderer()->matrices.Reset();
    ASSERT_NE(top, nullptr);
    MatIdentity(*top);
  }
  HintEntry* AddHint(int record, int icon, int order) {
    auto* entry = static_cast<HintEntry*>(GameAlloc(sizeof(HintEntry)));
    // Records beyond the table stand for pointers that are not the level's.
    LevelRecord* at = record >= 0 && record < static_cast<int>(records.size()) ? &records[record]
                      : record < 0                                             ? &outside
                                                                               : &records.back() + 1;
    *entry = HintEntry{at, icon, order, 0, -1, -1};
    Inside(*world).hintEntries[Inside(*world).hintCount++] = entry;
    return entry;
  }
  std::vector<LevelRecord> records;
  LevelRecord outside{};
  CSprite* icons = nullptr;
};

TEST_F(HintTest, AnEnabledHintPlaysItsIcon) {
  HintEntry* shown = AddHint(0, 5, 2);
  HintEntry* hidden = AddHint(1, 6, 0);
  g_jumpBlink = 3;
  world->DrawHintIcons();
  EXPECT_EQ(shown->screenX, W / 2);
  EXPECT_EQ(shown->screenY, H / 2);
  EXPECT_EQ(At(W / 2 + 1, H / 2 + 1) & 0x7FFF, TestColour(1 + 5));
  EXPECT_EQ(icons->animTicks[2][5], 1);  // on the channel of its order
  EXPECT_EQ(g_jumpBlink, -1);
  EXPECT_EQ(hidden->screenX, -1);  // disabled: not even projected
}

TEST_F(HintTest, TouchButtonHintsLightTheButtonOnce) {
  for (int icon : {2, 21, 22, 23, 29, 47, 48}) {
    SCOPED_TRACE(icon);
    HintEntry* hint = AddHint(0, icon, 0);
    // Not while the highlight runs.
    g_jumpBlink = 4;
    Clear();
    world->DrawHintIcons();
    EXPECT_EQ(g_jumpBlink, 4);
    EXPECT_EQ(hint->seen, 0);
    g_jumpBlink = -1;
    world->DrawHintIcons();
    EXPECT_EQ(g_jumpBlink, 0);
    EXPECT_EQ(hint->seen, 1);
    EXPECT_EQ(hint->screenX, W / 2);
    EXPECT_EQ(InkRows(0, H), 0);
    g_jumpBlink = -1;
    world->DrawHintIcons();
    EXPECT_EQ(g_jumpBlink, -1);
    Inside(*world).hintEntries[0] = nullptr;
    Inside(*world).hintCount = 0;
    GameFree(hint);
  }
}

TEST_F(HintTest, BadIconsAndRecordsAreSkipped) {
  HintEntry* bad[] = {AddHint(0, 50, 0), AddHint(0, -1, 0), AddHint(3, 5, 0), AddHint(-1, 5, 0)};
  bad[3]->record = nullptr;
  AddHint(-1, 5, 0);
  g_jumpBlink = 2;
  world->DrawHintIcons();
  EXPECT_EQ(InkRows(0, H), 0);
  EXPECT_EQ(g_jumpBlink, 2);
  for (HintEntry* entry : bad) EXPECT_EQ(entry->screenX, -1);
}

// --- HUD pass ------------------------------------------------------------------------------

TEST_F(WorldHudTest, ThePauseIconOutsideSequences) {
  struct Case {
    const build::Settings* settings;
    int bank, x, y, scheme;
  };
  for (const Case& c : {Case{&build::kPlain, 22, W - 45, 40, 1}, Case{&build::kPlain, 22, 1, 1, 8},
                        Case{&build::kWide, 23, 800 - 85, 40, 1}}) {
    SCOPED_TRACE(c.settings->programName);
    SelectBuild(*c.settings);
    InstallBank(game, folder, c.bank, SolidBank(45, 1, 4));
    game->SetControlScheme(c.scheme);
    Clear();
    world->DrawHud();
    EXPECT_EQ(At(c.x + 1, c.y + 1) & 0x7FFF, TestColour(1 + 44));
    // Not while the closing bars run.
    Inside(*world).letterboxState = 1;
    Inside(*world).letterboxHeight = 0;
    Clear();
    world->DrawHud();
    EXPECT_NE(At(c.x + 1, c.y + 1) & 0x7FFF, TestColour(1 + 44));
    Inside(*world).letterboxState = -1;
    GameDelete(game->SpriteBanks()[c.bank]);
    game->SpriteBanks()[c.bank] = nullptr;
  }
}

TEST_F(WorldHudTest, CutSceneBarsAndTheSkipHint) {
  tools::LanguageBanks banks;
  banks[0].assign(100, "");
  banks[0][88] = "SKIP";
  folder.Write("UK.bar", tools::BuildLanguagePack(banks));
  ASSERT_EQ(game->LoadDefaultTexts(), 0);
  InstallFont(1);
  InstallBank(game, folder, 22, SolidBank(45, 1, 4));
  Inside(*world).sequencer.running = 1;
  world->DrawHud();
  EXPECT_TRUE(RowIs(0, kBlack));
  EXPECT_TRUE(RowIs(65, kBlack));
  EXPECT_FALSE(RowIs(66, kBlack));
  EXPECT_TRUE(RowIs(H - 66, kBlack));
  EXPECT_TRUE(RowIs(H - 1, kBlack));
  EXPECT_EQ(InkRows(66, H - 66), kGlyphHeight);  // the hint above H - 76
  EXPECT_EQ(InkRows(H - 76, H - 66), 0);
  EXPECT_EQ(At(W - 44, 41), kBlack);  // under the bar, no pause icon

  // No hint while a message is open.
  world->ShowMessage(-1, 0, kNarrator, 0, 0);
  Clear();
  world->DrawHud();
  EXPECT_EQ(InkRows(66, H - 66), 0);

  // The portrait build's lower bar stands 266 above the bottom of its
  // 800-row frame (its black is the 5-6-5 pixel, without the flag bit).
  Inside(*world).messageState = 0;
  SelectBuild(build::kPortrait);
  Clear();
  world->DrawHud();
  constexpr uint16_t kBlack565 = 0;
  EXPECT_TRUE(RowIs(800 - 266, kBlack565));
  EXPECT_TRUE(RowIs(800 - 201, kBlack565));
  EXPECT_FALSE(RowIs(800 - 200, kBlack565));
  EXPECT_FALSE(RowIs(800 - 1, kBlack565));
  // Its upper band covers rows 0 to 65, and the hint ends on row 523, just
  // above the row 524 that it stands on.
  EXPECT_TRUE(RowIs(65, kBlack565));
  EXPECT_FALSE(RowIs(66, kBlack565));
  EXPECT_EQ(InkRows(524 - kGlyphHeight, 524), kGlyphHeight);
  EXPECT_EQ(InkRows(524, 534), 0);
}

// The message box's soft keys: back always, the left one while there is a
// page to show.
TEST_F(WorldHudTest, SoftKeysWhileAMessageIsOpen) {
  InstallBank(game, folder, 12, SolidBank(20, 1, 4, 0, -4));
  game->SetControlScheme(1);
  ShowNarrator("1^2");
  Clear();
  world->DrawHud();
  EXPECT_EQ(At(W - 57, H - 3) & 0x7FFF, TestColour(1 + 4));
  EXPECT_EQ(At(3, H - 3) & 0x7FFF, TestColour(1 + 6));
  Inside(*world).page = 1;
  Clear();
  world->DrawHud();
  EXPECT_EQ(At(W - 57, H - 3) & 0x7FFF, TestColour(1 + 4));
  EXPECT_EQ(At(3, H - 3), kBackground);
  Inside(*world).messageState = 0;
  Clear();
  world->DrawHud();
  EXPECT_EQ(At(W - 57, H - 3), kBackground);
}

// On a 320-high frame the bars start at 66, grow to 166 in 20 frames, and
// the frame after closes them.
TEST_F(WorldHudTest, TheClosingBars) {
  Inside(*world).letterboxState = 0;
  world->DrawHud();
  EXPECT_EQ(Inside(*world).letterboxState, 1);
  EXPECT_EQ(Inside(*world).letterboxHeight, 66);
  EXPECT_FALSE(RowIs(0, kBlack));
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    Clear();
    world->DrawHud();
    const int h = 66 + 5 * frame;
    EXPECT_EQ(Inside(*world).letterboxHeight, h);
    EXPECT_EQ(Inside(*world).letterboxState, 1);
    EXPECT_TRUE(RowIs(h - 1, kBlack));
    EXPECT_TRUE(RowIs(H - h, kBlack));
    if (2 * h < H) {
      EXPECT_FALSE(RowIs(h, kBlack));
      EXPECT_FALSE(RowIs(H - h - 1, kBlack));
    }
  }
  Clear();
  world->DrawHud();
  EXPECT_EQ(Inside(*world).letterboxState, 2);
  EXPECT_EQ(Inside(*world).letterboxHeight, 166);
  EXPECT_TRUE(RowIs(H / 2, kBlack));
  Clear();
  world->DrawHud();
  EXPECT_EQ(InkRows(0, H), 0);
}

// A world without a painter draws nothing, but its bars, pages and message
// box still run: the level end still closes.
TEST_F(WorldHudTest, WithoutAPainterTheHudRunsUndrawn) {
  InstallFont();
  Inside(*world).painter = nullptr;
  Inside(*world).letterboxState = 0;
  ShowNarrator("one");
  for (int frame = 0; frame < 30; ++frame) world->DrawHud();
  world->DrawMessageBox();
  EXPECT_EQ(Inside(*world).letterboxState, 2);
  EXPECT_EQ(Inside(*world).pageCount, 1);
  EXPECT_EQ(Page(0), "one");
  EXPECT_EQ(InkRows(0, H), 0);
  Inside(*world).painter = game->HudPainter();
}

// Phases 0, 2, 1 in turn, each restarted at its last frame; the parts rise
// on reaching the third phase (3 wraps to 0) and then the display stops.
TEST_F(WorldHudTest, TheChestProgressRunsThreePhases) {
  InstallAnims(37, 9, 1);
  struct Case {
    int parts;
    int anims[3];
    int partsAfter;
  };
  for (const Case& c : {Case{1, {1, 7, 5}, 2}, Case{2, {2, 8, 3}, 0}}) {
    SCOPED_TRACE(c.parts);
    Inside(*world).chestProgressActive = 1;
    Inside(*world).chestProgressPhase = 0;
    Inside(*world).chestProgressParts = c.parts;
    for (int anim : c.anims) {
      Clear();
      world->DrawHud();
      EXPECT_EQ(At(W / 2 + 1, H / 2 + 1) & 0x7FFF, TestColour(1 + anim));
    }
    EXPECT_EQ(Inside(*world).chestProgressActive, 0);
    EXPECT_EQ(Inside(*world).chestProgressPhase, 0);
    EXPECT_EQ(Inside(*world).chestProgressParts, c.partsAfter);
    Clear();
    world->DrawHud();
    EXPECT_EQ(At(W / 2 + 1, H / 2 + 1), kBackground);
  }
}

}  // namespace

// --- the boss bar ----------------------------------------------------------------------

// Outside riding the bar shows the boss that made itself the world's bar
// holder: 106 wide centred on the 540 columns (217 to 322), rows 289 to 294,
// black; filled to health x 106 / maximum (400 of 800: 53, columns 217 to
// 269) in the bar colour, with the light stripe on row 290 and the dark one
// on row 291.
TEST_F(WorldHudTest, TheBossBarShowsTheWorldsBarHolder) {
  const uint16_t fill = CSurface::ColorToPixel(0xDE6207);
  const uint16_t light = CSurface::ColorToPixel(0xF8910D);
  const uint16_t dark = CSurface::ColorToPixel(0x774402);
  CActor boss(world);
  Inside(boss).kind = 8192;
  boss.SetMaxHealth(800);
  boss.SetHealth(400);
  Inside(*world).bossBarHolder = &boss;
  game->DrawHealthBars(74, 39, 108);
  EXPECT_EQ(At(217, 289), fill);
  EXPECT_EQ(At(269, 289), fill);
  EXPECT_EQ(At(240, 290), light);
  EXPECT_EQ(At(240, 291), dark);
  EXPECT_EQ(At(240, 294), fill);
  EXPECT_EQ(At(270, 289), kBlack);
  EXPECT_EQ(At(322, 294), kBlack);
  EXPECT_EQ(At(323, 289), kBackground);
  EXPECT_EQ(At(216, 289), kBackground);
  EXPECT_EQ(At(240, 295), kBackground);

  // A holder of another kind, or none, shows no bar.
  for (CActor* holder : {static_cast<CActor*>(nullptr), &boss}) {
    Inside(boss).kind = 2;
    Inside(*world).bossBarHolder = holder;
    Clear();
    game->DrawHealthBars(74, 39, 108);
    EXPECT_EQ(InkRows(280, 300), 0);
  }
  Inside(*world).bossBarHolder = nullptr;
}

// The bar keeps its rows in every build: 289 to 294 from the top (at the
// foot of the plain build's 320 rows, across the middle of the larger
// builds' views), 106 wide, centred on the build's width.
TEST_F(WorldHudTest, TheBossBarKeepsItsRowsInEveryBuild) {
  CActor boss(world);
  Inside(boss).kind = 16384;
  boss.SetMaxHealth(800);
  boss.SetHealth(800);
  Inside(*world).bossBarHolder = &boss;
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    SCOPED_TRACE(settings->programName);
    SelectBuild(*settings);
    Clear();
    game->DrawHealthBars(74, 39, 108);
    const int left = (build::FrameWidth() - 106) / 2;
    EXPECT_TRUE(Ink(left, 289));
    EXPECT_TRUE(Ink(left + 105, 294));
    EXPECT_FALSE(Ink(left - 1, 289));
    EXPECT_FALSE(Ink(left + 106, 294));
    EXPECT_EQ(InkRows(100, build::FrameHeight()), 6);
    EXPECT_EQ(InkRows(289, 295), 6);
  }
  Inside(*world).bossBarHolder = nullptr;
}

// The giant of kind 32768 holds the bar only in its first phase, the fight
// (boss word 1): then it shows as the others' does (600 of 1200: 53 of the
// 106 columns filled); walking its segment (2, 3) or standing inert (0) it
// shows none.
TEST_F(WorldHudTest, TheGiantsBarShowsOnlyInItsFight) {
  const uint16_t fill = CSurface::ColorToPixel(0xDE6207);
  CActorBoss4 giant(world);
  Inside(giant).kind = 32768;
  giant.SetMaxHealth(1200);
  giant.SetHealth(600);
  Inside(*world).bossBarHolder = &giant;
  struct Case {
    int32_t bossWord;
    bool bar;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.bossWord);
    Inside(giant).bossParam = c.bossWord;
    Clear();
    game->DrawHealthBars(74, 39, 108);
    if (c.bar) {
      EXPECT_EQ(At(217, 289), fill);
      EXPECT_EQ(At(269, 294), fill);
      EXPECT_EQ(At(270, 289), kBlack);
      EXPECT_EQ(At(322, 294), kBlack);
    } else {
      EXPECT_EQ(InkRows(280, 300), 0);
    }
  }
  Inside(*world).bossBarHolder = nullptr;
}
