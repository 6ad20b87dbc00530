// The saving screen and the message screens on a headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/data_stream.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/plain_frame.h"
#include "tests/support/solid_banks.h"
#include "tests/support/sprite_fixture.h"
#include "tools/language_pack_writer.h"
#include "tools/sprite_bank_writer.h"
#include "ui/message_screens.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"

namespace {

constexpr int kGlyphWidth = 11;
constexpr int kGlyphHeight = 9;

// A saving screen whose device answers from a list of results.
class ScriptedSavingScreen : public CSavingScreen {
 public:
  explicit ScriptedSavingScreen(std::vector<int32_t> answers) : answers(std::move(answers)) {}
  int32_t WriteSave() override {
    ++(*writes);
    const int32_t result = answers.empty() ? 0 : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return result;
  }
  std::vector<int32_t> answers;
  int* writes = nullptr;
};

class MessageScreensTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    game->PopAllScreens();
    below = PushProbe("below");
    log.clear();
  }

  // Gives the game a message font (bank 5): every glyph kGlyphWidth wide.
  CSprite* InstallFont() {
    if (game->SpriteBanks() == nullptr)
      game->UseSpriteBanks(static_cast<CSprite**>(GameAlloc(sizeof(CSprite*) * kSpriteBankCount)));
    CSprite* font = GameNew<CSprite>();
    std::vector<uint8_t> widths(160, kGlyphWidth);
    EXPECT_EQ(LoadTestBank(folder, *font, tools::MakeFontBank(widths, kGlyphHeight, false)), 0);
    game->SpriteBanks()[5] = font;
    return font;
  }

  uint16_t At(int x, int y) const { return game->FrameBuffer()[y * W + x]; }

  // Rows and columns holding anything but black.
  std::vector<int> InkRows() const {
    std::vector<int> rows;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (At(x, y) != 0x8000) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
  std::pair<int, int> InkColumns(int y) const {
    int left = W, right = -1;
    for (int x = 0; x < W; ++x)
      if (At(x, y) != 0x8000) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
  }

  TestDataFolder folder;
  ProbeScreen* below = nullptr;
};

TEST_F(MessageScreensTest, SavingWritesAndLeaves) {
  game->Profile()->unsaved = 1;
  auto* saving = new CSavingScreen(7);
  EXPECT_EQ(game->Profile()->unsaved, 0);
  EXPECT_EQ(saving->IsType(SCREEN_SAVING), 1);
  EXPECT_EQ(saving->IsType(0), 0);
  game->PushScreen(saving);
  game->GetCurrentScreen()->Update();
  EXPECT_EQ(game->GetCurrentScreen(), below);
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_TRUE(game->SavingEnabled());
}

// One retry; a second refusal shows the save-failed message and leaves
// saving on, so that the next save tries again.
TEST_F(MessageScreensTest, SavingRetriesOnceAndKeepsSavingOn) {
  struct Case {
    std::vector<int32_t> answers;
    int writes;
    bool failed;
  };
  for (const Case& c : {Case{{0}, 1, false}, Case{{-103, 0}, 2, false}, Case{{-103, -103, 0}, 2, true}}) {
    SCOPED_TRACE(c.writes);
    int writes = 0;
    auto* saving = new ScriptedSavingScreen(c.answers);
    saving->writes = &writes;
    game->PushScreen(saving);
    ::testing::internal::CaptureStderr();
    game->GetCurrentScreen()->Update();
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(writes, c.writes);
    EXPECT_TRUE(game->SavingEnabled());
    EXPECT_EQ(game->GetCurrentScreen() == below, !c.failed);
    EXPECT_EQ(console.find("data.sav\" could not be written") != std::string::npos, c.failed) << console;
    if (c.failed) {
      EXPECT_NE(dynamic_cast<CSaveFailedScreen*>(game->GetCurrentScreen()), nullptr);
      game->PopScreen();
    }
  }
}

// Two refused writes of the device itself: the message is the language
// pack's text, drawn black with its lines centred, and it waits for the
// player. The next save is written.
TEST_F(MessageScreensTest, TwoRefusedWritesShowTheTextAndTheNextSaveIsWritten) {
  InstallFont();
  tools::LanguageBanks banks;
  banks[0].assign(29, "");
  banks[0][28] = "Not saved.";  // text 28
  folder.Write("UK.bar", tools::BuildLanguagePack(banks));
  ASSERT_EQ(game->LoadDefaultTexts(), 0);
  host::headless::FailNextFileWrites("data.sav.tmp", 2);
  game->PushScreen(new CSavingScreen(0));
  ::testing::internal::CaptureStderr();
  game->GetCurrentScreen()->Update();
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(game->SavingEnabled());
  EXPECT_FALSE(folder.Exists("data.sav"));
  auto* failed = dynamic_cast<CSaveFailedScreen*>(game->GetCurrentScreen());
  ASSERT_NE(failed, nullptr);
  EXPECT_STREQ(failed->text, "Not saved.");
  EXPECT_EQ(log, (std::vector<std::string>{}));  // the screen below is not told

  // Black, with the text's lines centred on the middle of the frame.
  std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, 0x1234);
  failed->text = "ab\nabcd";
  failed->Render();
  const std::vector<int> rows = InkRows();
  ASSERT_FALSE(rows.empty());
  // The block of two 9-pixel lines is lifted by 9 >> 1 and each line by its own 9 >> 1.
  EXPECT_EQ(rows.front(), H / 2 - 4 - 4);
  EXPECT_EQ(rows.back(), H / 2 - 4 + kGlyphHeight - 4 + kGlyphHeight - 1);
  EXPECT_EQ(InkColumns(rows.back()), std::make_pair(W / 2 - 2 * kGlyphWidth, W / 2 + 2 * kGlyphWidth - 1));
  EXPECT_EQ(At(0, 0), 0x8000);

  // It stays until the player answers it, then the game goes on below it.
  game->Tick();
  EXPECT_EQ(game->GetCurrentScreen(), failed);
  InsideGame(*game).pressed = GetActionKeys(GAME_ACTION_MENU_SELECT, 0);
  failed->Update();
  InsideGame(*game).pressed = 0;
  EXPECT_EQ(game->GetCurrentScreen(), below);

  game->PushScreen(new CSavingScreen(0));
  game->GetCurrentScreen()->Update();
  EXPECT_EQ(game->GetCurrentScreen(), below);
  EXPECT_TRUE(folder.Exists("data.sav"));
}

// How the message goes: answered (a tap begun on it, select or back) it
// leaves for the screen below, or, after Quit, ends the program and stays
// shown. Unanswered it stays.
// At the first start the fresh save is written before a language is chosen,
// with no language pack loaded: a refused write is told as "Saving failed.",
// not as a missing text.
TEST_F(MessageScreensTest, ARefusalBeforeALanguageIsChosenIsToldInTheFirstLanguage) {
  CStringTable* loaded = game->StringTable();
  game->UseStringTable(GameNew<CStringTable>());  // no pack loaded
  ASSERT_STREQ(GetText(28), kTextNotLoaded);
  host::headless::FailNextFileWrites("data.sav.tmp", 2);
  game->PushScreen(new CSavingScreen(0));
  ::testing::internal::CaptureStderr();
  game->GetCurrentScreen()->Update();
  (void)::testing::internal::GetCapturedStderr();
  auto* failed = dynamic_cast<CSaveFailedScreen*>(game->GetCurrentScreen());
  ASSERT_NE(failed, nullptr);
  EXPECT_STREQ(failed->text, "Saving failed.");
  GameDelete(game->StringTable());
  game->UseStringTable(loaded);
}

TEST_F(MessageScreensTest, TheMessageGoesOnItsAnswer) {
  enum class Answer { kNone, kTap, kSelect, kBack };
  struct Case {
    SaveFailedEnd end;
    Answer answer;
    uint32_t waitMs;
    bool gone, quits;
  };
  const Case cases[] = {
      {SaveFailedEnd::kAnswered, Answer::kNone, 60000, false, false},
      {SaveFailedEnd::kAnswered, Answer::kTap, kReadBeforePressMs, true, false},
      {SaveFailedEnd::kAnswered, Answer::kSelect, kReadBeforePressMs, true, false},
      {SaveFailedEnd::kAnswered, Answer::kBack, kReadBeforePressMs, true, false},
      {SaveFailedEnd::kQuits, Answer::kNone, 60000, false, false},
      {SaveFailedEnd::kQuits, Answer::kTap, kReadBeforePressMs, false, true},
      {SaveFailedEnd::kQuits, Answer::kSelect, kReadBeforePressMs, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.end) << " " << int(c.answer) << " " << c.waitMs);
    game->ClearQuitRequest();
    auto* failed = new CSaveFailedScreen(c.end);
    game->PushScreen(failed);
    game->Tick();  // shown
    for (uint32_t t = 0; t < c.waitMs; t += 62) {
      host::headless::Advance(62);
      game->Tick();
    }
    if (game->GetCurrentScreen() == failed) {
      switch (c.answer) {
        case Answer::kTap:
          game->SetStylusDown(true);
          game->KeepStylusPoint({W / 2, H / 2});
          game->Tick();
          game->SetStylusDown(false);
          game->Tick();
          break;
        case Answer::kSelect:
        case Answer::kBack:
          InsideGame(*game).pressed =
              GetActionKeys(c.answer == Answer::kSelect ? GAME_ACTION_MENU_SELECT : GAME_ACTION_MENU_BACK, 0);
          failed->Update();
          InsideGame(*game).pressed = 0;
          break;
        case Answer::kNone:
          break;
      }
    }
    EXPECT_EQ(game->GetCurrentScreen() == below, c.gone);
    EXPECT_EQ(game->QuitRequested(), c.quits);
    if (!c.gone) game->PopScreen();
  }
}

// With no memory for the save-failed screen, the saving screen is replaced by
// nothing, which leaves the memory-full screen alone on the stack.
TEST_F(MessageScreensTest, NoMemoryForTheFailureScreenShowsMemoryFull) {
  int writes = 0;
  auto* saving = new ScriptedSavingScreen({-103, -103});
  saving->writes = &writes;
  game->PushScreen(saving);
  GameAllocFailAfter(0);  // the save-failed screen's allocation
  ::testing::internal::CaptureStderr();
  game->GetCurrentScreen()->Update();
  (void)::testing::internal::GetCapturedStderr();
  GameAllocFailAfter(-1);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(game->GetCurrentScreen(), reinterpret_cast<CScreen*>(game->MemoryFullScreen()));
  EXPECT_EQ(game->TopScreenIndex(), 0);
}

TEST_F(MessageScreensTest, MemoryFullTextWraps) {
  CSprite* font = InstallFont();
  font->SelectPalette(1);
  std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, 0x1234);
  game->MemoryFullScreen()->Update();
  EXPECT_EQ(font->charSpacing, 3);
  EXPECT_EQ(font->paletteIndex, 0);
  // 66 characters of 14 pixels do not fit in W - 30: two lines, the first
  // starting 30 pixels above the middle, each centred in x.
  const std::vector<int> rows = InkRows();
  ASSERT_FALSE(rows.empty());
  const int step = kGlyphHeight + 4;
  EXPECT_EQ(rows.front(), H / 2 - 30);
  EXPECT_EQ(rows.back(), H / 2 - 30 + step + kGlyphHeight - 1);
  for (int y : {H / 2 - 30, H / 2 - 30 + step}) {
    const auto [left, right] = InkColumns(y);
    EXPECT_LE(right - left + 1, W - 30);
    EXPECT_LE(std::abs((W / 2 - left) - (right + 1 - W / 2)), 3 + kGlyphWidth) << y;
  }
  EXPECT_EQ(At(0, 0), 0x8000);
}

TEST_F(MessageScreensTest, LowMemoryGoesAwayOnATapOrSelect) {
  InstallFont();
  CLowMemoryScreen* low = game->LowMemoryScreen();
  game->PushScreen(low);
  std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, 0x1234);
  low->Render();
  EXPECT_NE(At(W / 2, 30), 0x1234);  // the title; without backdrop banks nothing else is drawn
  EXPECT_EQ(At(0, 0), 0x1234);

  // The game's menu backdrop: the four quarters, then the frame of bank 17.
  for (int q = 0; q < 4; ++q) InstallBank(game, folder, 13 + q, SolidBank(1, 40 + q, 8));
  InstallBank(game, folder, 17, SolidBank(1, 50, 8, 100, 100));
  low->Render();
  EXPECT_EQ(At(0, 0) & 0x7FFF, TestColour(40));
  EXPECT_EQ(At(W / 2 - 3, 0) & 0x7FFF, TestColour(41));
  EXPECT_EQ(At(0, H / 2) & 0x7FFF, TestColour(42));
  EXPECT_EQ(At(W / 2 - 3 + 7, H / 2 + 7) & 0x7FFF, TestColour(43));
  EXPECT_EQ(At(100, 100) & 0x7FFF, TestColour(50));
  EXPECT_EQ(At(W - 1, 100), 0x1234);

  low->OnZoneReleased(-1, nullptr);  // any tap, the default zone included
  EXPECT_EQ(game->GetCurrentScreen(), below);
  EXPECT_EQ(log, (std::vector<std::string>{"resume below"}));

  game->PushScreen(low);
  low->Update();  // nothing pressed
  EXPECT_EQ(game->GetCurrentScreen(), low);
  InsideGame(*game).pressed = GetActionKeys(GAME_ACTION_MENU_SELECT, 0);
  low->Update();
  InsideGame(*game).pressed = 0;
  EXPECT_EQ(game->GetCurrentScreen(), below);
  EXPECT_EQ(game->LowMemoryScreen(), low);  // game-owned: the pop keeps it

  // A later allocation failure shows the same screen again.
  GameAllocFailAfter(0);
  EXPECT_EQ(GameAlloc(16), nullptr);
  EXPECT_EQ(game->GetCurrentScreen(), low);
}

}  // namespace
