// The play screen: its first frame, the touch buttons it draws (highlight,
// pad image, button sets, blinking, the two-button chapters) and taps.
#include "ui/gameplay_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/input.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "platform/touch_controls.h"
#include "render/pixel_format.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/plain_frame.h"
#include "tests/support/solid_banks.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/pause_menu.h"
#include "ui/message_screens.h"
#include "ui/sprite.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

// First palette colour of each button bank: frame (and module) f of bank k is
// colour kFirst[k - 25] + f.
constexpr int kFirst[5] = {1, 30, 60, 90, 120};

struct Place {
  int x, y;
};
constexpr Place kPad{30, 200};
constexpr Place kTop{W - 66, H - 168};
constexpr Place kMiddle{W - 86, H - 112};
constexpr Place kBottom{W - 126, H - 56};

class GameplayScreenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    game->PopAllScreens();
    for (int k = 25; k <= 29; ++k) InstallBank(game, folder, k, SolidBank(20, kFirst[k - 25], 4));
    game->SetChapter(1);
    play = new CGameplayScreen(0);
    game->PushScreen(play);
    ResetButtons();
  }
  void TearDown() override {
    ResetButtons();
    GameFixture::TearDown();
  }
  static void ResetButtons() {
    SetTouchImagesIdle();
    g_heroButtons = 1;
    g_jumpBlink = -1;
  }
  void Clear() { std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, kBackground); }
  uint16_t At(Place p) const { return game->FrameBuffer()[(p.y + 1) * W + p.x + 1] & 0x7FFF; }
  // Draws the buttons on a cleared frame.
  void Draw() {
    Clear();
    play->DrawTouchButtons();
  }
  // True when frame f of bank k is drawn at p unblended.
  bool Lit(Place p, int k, int f) const { return At(p) == TestColour(kFirst[k - 25] + f); }
  bool Drawn(Place p) const { return At(p) != kBackground; }

  TestDataFolder folder;
  CGameplayScreen* play = nullptr;
};

TEST_F(GameplayScreenTest, OnlyTheFirstFrameStartsBlackFadesInAndSaves) {
  auto* first = new CGameplayScreen(1);
  game->PushScreen(first);
  EXPECT_EQ(first->IsType(SCREEN_GAMEPLAY), 1);
  game->SaveData()->Clear();
  Clear();
  first->Render();
  EXPECT_EQ(first->mode, 0);
  EXPECT_EQ(game->FrameBuffer()[W * H / 2], 0x8000);  // (0, H / 2): no button there
  EXPECT_EQ(game->CurrentFade(), 2);
  EXPECT_EQ(game->FadeLevel(), -15);  // started at -16, one step in this frame
  EXPECT_EQ(game->HudAfresh(), 1);
  EXPECT_EQ(Inside(*game->World()).checkpointMarker, 255);
  EXPECT_GE(game->SaveData()->GetRecordLength(0), 8);
  EXPECT_EQ(Inside(*game->World()).frameCount, 1);
  EXPECT_FALSE(game->ActionRulesOn());  // set by the world's step, cleared after the frame

  // Later frames neither clear, restart the fade nor save.
  Inside(*game->World()).checkpointMarker = 0;
  game->SaveData()->Clear();
  Clear();
  first->Render();
  EXPECT_EQ(game->FrameBuffer()[W * H / 2], kBackground);
  EXPECT_EQ(game->FadeLevel(), -14);
  EXPECT_EQ(Inside(*game->World()).checkpointMarker, 0);
  EXPECT_LT(game->SaveData()->GetRecordLength(0), 8);
  EXPECT_EQ(Inside(*game->World()).frameCount, 2);
}

// A frame in which the world leaves play (here an exit to a cut-scene puts
// the video screen in play's place) still ends play's action rules, or a
// message left open would hold ATTACK back on the screens that follow.
TEST_F(GameplayScreenTest, AFrameThatLeavesPlayEndsPlaysActionRules) {
  play->Render();  // the first frame, which saves
  Inside(*game->World()).exitKind = 2;
  Inside(*game->World()).exitCountdown = 1;
  Inside(*game->World()).exitChapter = 2;
  play->Render();
  EXPECT_NE(game->GetCurrentScreen(), play);
  EXPECT_FALSE(game->ActionRulesOn());
}

// A checkpoint the level keeps goes to "data.sav" after the frame in which
// it was kept, play going on (the level's start, kept by the first frame,
// stays in the save image only). One skipped while a sequence runs, or one
// kept while saving is off, writes nothing.
TEST_F(GameplayScreenTest, ACheckpointTheLevelKeepsIsWrittenAfterItsFrame) {
  CWorld* world = game->World();
  play->Render();
  EXPECT_FALSE(folder.Exists("data.sav"));
  ASSERT_EQ(world->SaveScriptCheckpoint(false, 0), 1);
  play->Render();
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(Inside(*world).checkpointUnwritten, 0);
  EXPECT_EQ(game->GetCurrentScreen(), play);

  std::remove(folder.Path("data.sav").c_str());
  Inside(*world).sequencer.running = 1;
  ASSERT_EQ(world->SaveScriptCheckpoint(false, 0), 1);
  Inside(*world).sequencer.running = 0;
  play->Render();
  EXPECT_FALSE(folder.Exists("data.sav"));

  game->StopSaving();
  ASSERT_EQ(world->SaveScriptCheckpoint(false, 0), 1);
  play->Render();
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_EQ(Inside(*world).checkpointUnwritten, 0);
}

// The checkpoint's write is tried once more when the device refuses it. Two
// refusals show the save-failed message over play for 2.5 s of game time,
// the world stepping under it and no screen put over play, and leave saving
// on: the next checkpoint is written, with what the first one kept. Refused
// in a frame that leaves play (here for the pause menu), the message shows
// over the screen that took play's place and waits for the player there.
TEST_F(GameplayScreenTest, ACheckpointWhoseWriteFailsIsTriedAgainAndTold) {
  CWorld* world = game->World();
  play->Render();
  struct Case {
    int refused;
    bool leavesPlay;
    bool written;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{2, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.refused << " " << c.leavesPlay);
    std::remove(folder.Path("data.sav").c_str());
    host::headless::FailNextFileWrites("data.sav.tmp", c.refused);
    ASSERT_EQ(world->SaveScriptCheckpoint(false, 0), 1);
    if (c.leavesPlay)
      game->RequestPauseMenu();
    else
      game->ClearPauseRequest();
    ::testing::internal::CaptureStderr();
    play->Render();
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder.Exists("data.sav"), c.written);
    EXPECT_TRUE(game->SavingEnabled());
    EXPECT_EQ(console.find("data.sav\" could not be written") != std::string::npos, !c.written) << console;
    if (c.leavesPlay) {
      auto* told = dynamic_cast<CSaveFailedScreen*>(game->GetCurrentScreen());
      ASSERT_NE(told, nullptr);
      EXPECT_EQ(told->end, SaveFailedEnd::kAnswered);
      EXPECT_STREQ(told->text, "Saving failed.");  // no language pack in this fixture
      EXPECT_NE(dynamic_cast<CPauseMenu*>(game->GetPreviousScreen()), nullptr);
      while (game->GetCurrentScreen() != play) game->PopScreen();
      InsideGame(*game).inGameMenu = 0;
      EXPECT_FALSE(play->SaveFailedShown());
      continue;
    }
    EXPECT_EQ(game->GetCurrentScreen(), play);
    EXPECT_EQ(play->SaveFailedShown(), !c.written);
    if (c.written) continue;
    // Shown while less than 2.5 s have passed, the world stepping each frame.
    const uint32_t toldAt = game->GameTime();
    for (int frame = 1; game->GameTime() - toldAt < 2500; ++frame) {
      ASSERT_LT(frame, 100);
      const int32_t steps = Inside(*world).frameCount;
      host::headless::Advance(62);
      game->Tick();
      EXPECT_EQ(game->GetCurrentScreen(), play);
      EXPECT_EQ(Inside(*world).frameCount, steps + 1);
      EXPECT_EQ(play->SaveFailedShown(), game->GameTime() - toldAt < 2500);
    }
    EXPECT_FALSE(play->SaveFailedShown());
    ASSERT_EQ(world->SaveScriptCheckpoint(false, 0), 1);
    play->Render();
    EXPECT_TRUE(folder.Exists("data.sav"));
    EXPECT_EQ(game->GetCurrentScreen(), play);
  }
}

TEST_F(GameplayScreenTest, TheFirstPressedControlIsLitAndTheOthersDim) {
  struct Case {
    uint8_t pad, middle, top, bottom;  // idle bytes
    bool lit[4];                       // pad, middle, top, bottom
  };
  const Case cases[] = {
      {1, 1, 1, 1, {true, true, true, true}},    {0, 1, 1, 1, {true, false, false, false}},
      {0, 0, 0, 0, {true, false, false, false}}, {1, 0, 0, 1, {false, true, false, false}},
      {1, 1, 0, 0, {false, false, true, false}}, {1, 1, 0, 1, {false, false, true, false}},
      {1, 1, 1, 0, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.pad) << int(c.middle) << int(c.top) << int(c.bottom));
    g_padIdle = c.pad;
    g_middleIdle = c.middle;
    g_topIdle = c.top;
    g_bottomIdle = c.bottom;
    Draw();
    EXPECT_EQ(Lit(kPad, 25, 0), c.lit[0]);  // nothing held
    EXPECT_EQ(Lit(kMiddle, 26, g_frameMiddleHero), c.lit[1]);
    EXPECT_EQ(Lit(kTop, 26, g_frameTopHero), c.lit[2]);
    EXPECT_EQ(Lit(kBottom, 28, g_frameBottomHero), c.lit[3]);
    for (Place p : {kPad, kMiddle, kTop, kBottom}) EXPECT_TRUE(Drawn(p));
  }
}

TEST_F(GameplayScreenTest, ThePadShowsTheHeldDirectionLeftFirst) {
  struct Case {
    uint32_t held;
    uint8_t padIdle;
    int frame;
  };
  const Case cases[] = {
      {0, 1, 0},
      {0x2000 | 0x8000, 1, 6},  // left wins over up
      {0x2000 | 0x4000, 1, 6},
      {0x4000 | 0x10000, 1, 8},
      {0x8000, 0, 5},
      {0x8000, 1, 0},
      {0x8, 0, 5},
      {0x2, 0, 5},
      {0x10000, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    InsideGame(*game).held = c.held;
    g_padIdle = c.padIdle;
    Draw();
    // A pressed pad is the lit control.
    EXPECT_TRUE(Lit(kPad, 25, c.frame));
  }
}

TEST_F(GameplayScreenTest, ButtonSetsFollowTheSideAndTheTopButtonBlinks) {
  // The hero's set: banks 26, 26 and 28; the blink lights frame 12 every fifth frame.
  g_frameTopHero = 11;
  Draw();
  EXPECT_TRUE(Lit(kTop, 26, 11));
  EXPECT_TRUE(Lit(kMiddle, 26, 16));
  EXPECT_TRUE(Lit(kBottom, 28, 18));
  g_jumpBlink = 0;
  const int heroFrames[6] = {12, 11, 11, 11, 11, 12};
  for (int frame : heroFrames) {
    Draw();
    EXPECT_TRUE(Lit(kTop, 26, frame)) << g_jumpBlink;
  }
  EXPECT_EQ(g_jumpBlink, 6);

  // The companion's set: the top button is a module of bank 29, the others bank 27.
  g_heroButtons = 0;
  g_jumpBlink = -1;
  Draw();
  EXPECT_TRUE(Lit(kTop, 29, g_frameTopCompanion));
  EXPECT_TRUE(Lit(kMiddle, 27, g_frameMiddleCompanion));
  EXPECT_TRUE(Lit(kBottom, 27, g_frameBottomCompanion));
  g_jumpBlink = 0;
  const int companionModules[6] = {1, 5, 5, 5, 5, 1};
  for (int module : companionModules) {
    Draw();
    EXPECT_TRUE(Lit(kTop, 29, module)) << g_jumpBlink;
  }
}

// The riding chapters draw two buttons, each its own image: the middle one
// the image it shows in the other chapters (bank 26's frame 16, the Lady's
// bank 27's 10), the bottom one its set's riding image (bank 27's 18, the
// Lady's bank 28's 14).
TEST_F(GameplayScreenTest, RidingChaptersShowTwoButtonsAndNoTopButton) {
  for (int chapter : {3, 5}) {
    SCOPED_TRACE(chapter);
    game->SetChapter(chapter);
    g_heroButtons = 1;
    Draw();
    EXPECT_FALSE(Drawn(kTop));
    EXPECT_TRUE(Lit(kMiddle, 26, 16));
    EXPECT_TRUE(Lit(kBottom, 27, 18));
    g_heroButtons = 0;
    Draw();
    EXPECT_FALSE(Drawn(kTop));
    EXPECT_TRUE(Lit(kMiddle, 27, 10));
    EXPECT_TRUE(Lit(kBottom, 28, 14));
    // The middle place carries the bottom button's highlight.
    g_bottomIdle = 0;
    Draw();
    EXPECT_TRUE(Lit(kMiddle, 27, 10));
    EXPECT_FALSE(Lit(kBottom, 28, 14));
    g_bottomIdle = 1;
  }
}

TEST_F(GameplayScreenTest, NoButtonsDuringACutSceneOrTheSwitchBanner) {
  struct Case {
    uint32_t cutScene;
    int32_t banner;
    bool drawn;
  };
  // Past the last named state (6) the banner counts as showing.
  for (const Case& c : {Case{0, kBannerNone, true}, Case{0, kBannerGone, true}, Case{1, kBannerNone, false},
                        Case{0, kBannerEntering, false}, Case{0, kBannerLeaving, false}, Case{0, 6, false}}) {
    SCOPED_TRACE(c.banner);
    Inside(*game->World()).cutScene = c.cutScene;
    game->SetSwitchBanner(c.banner);
    Clear();
    play->Render();
    EXPECT_EQ(Drawn(kPad), c.drawn);
  }
}

TEST_F(GameplayScreenTest, ATapCountsOnlyWhileTheWorldWaitsForOne) {
  play->OnZoneReleased(-1, &play->defaultZone);
  EXPECT_EQ(Inside(*game->World()).tapFlag, 0);
  Inside(*game->World()).tapWait = 1;
  play->OnZoneReleased(-1, &play->defaultZone);
  EXPECT_EQ(Inside(*game->World()).tapFlag, 1);
}

TEST_F(GameplayScreenTest, UnloadingTheLevelUnloadsTheWorld) {
  game->Context()->loadStage = 7;
  play->UnloadLevel();
  EXPECT_EQ(game->Context()->loadStage, 0);
}

TEST(LevelCompletionPercent, IsZeroWithoutASecondCounter) {
  EXPECT_EQ(LevelCompletionPercent(3, 4), 75);
  EXPECT_EQ(LevelCompletionPercent(5, 0), 0);
  EXPECT_EQ(LevelCompletionPercent(0, 7), 0);
}

}  // namespace

namespace {

// The demo data has every image the play screen draws.
TEST_F(DemoGameFixture, PlayOnTheDemoDataShowsThePadAndTheButtons) {
  ASSERT_GE(game->LoadSpriteBanks(), 0);
  for (int k = 25; k <= 29; ++k) ASSERT_NE(game->SpriteBanks()[k], nullptr) << k;
  game->SetChapter(1);
  auto* play = new CGameplayScreen(1);
  game->PushScreen(play);
  for (int side : {1, 0}) {
    SCOPED_TRACE(side);
    g_heroButtons = static_cast<uint8_t>(side);
    std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, kBackground);
    play->DrawTouchButtons();
    for (Place p : {Place{80, 240}, Place{W - 43, H - 145}, Place{W - 63, H - 89}, Place{W - 98, H - 28}})
      EXPECT_NE(game->FrameBuffer()[p.y * W + p.x], kBackground) << p.x << "," << p.y;
  }
  g_heroButtons = 1;
}

}  // namespace

// --- the stylus builds' touch pictures ---------------------------------------------

namespace {

// Each build's pictures: the pad's place and its frames, and the places of
// the jump button and the two right-hand buttons.
struct StylusLayout {
  const build::Settings* settings;
  Place pad, jump, upper, lower;
  int padIdle, padLeft, padUp, padUpReleased;
};
const StylusLayout kWideLayout{&build::kWide,
                               {20, 480 - 195},
                               {800 - 102, 480 - 246},
                               {800 - 132, 480 - 164},
                               {800 - 182, 480 - 82},
                               0,
                               6,
                               5,
                               0};
const StylusLayout kPortraitLayout{
    &build::kPortrait, {0, 600}, {382, 635}, {330, 712}, {240, 712}, 1, 2, 4, 1};

class StylusButtonsTest : public GameFixture, public ::testing::WithParamInterface<const StylusLayout*> {
 protected:
  // The game made in the build, its frame and its banks, whose palettes
  // follow its pixel format.
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam()->settings));
    GameFixture::SetUp();
    ResetButtons();
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    game->PopAllScreens();
    for (int k = 25; k <= 29; ++k) InstallBank(game, folder, k, SolidBank(20, kFirst[k - 25], 4));
    game->SetChapter(1);
    play = new CGameplayScreen(0);
    game->PushScreen(play);
  }
  void TearDown() override {
    ResetButtons();
    GameFixture::TearDown();
    build::Select(build::kPlain);
  }
  static void ResetButtons() {
    SetTouchImagesIdle();
    g_heroButtons = 1;
    g_jumpBlink = -1;
  }
  int W() const { return build::FrameWidth(); }
  void Clear() {
    std::fill(game->FrameBuffer(), game->FrameBuffer() + W() * build::FrameHeight(), kBackground);
  }
  uint16_t At(Place p) const { return game->FrameBuffer()[(p.y + 1) * W() + p.x + 1]; }
  void Draw() {
    Clear();
    play->DrawTouchButtons();
  }
  // Frame f of bank k, as the build's frame holds its colour.
  static uint16_t Colour(int k, int f) {
    const uint16_t c = TestColour(kFirst[k - 25] + f);
    return pixel::Current() == pixel::k565 ? pixel::Rgb555To565(c) : static_cast<uint16_t>(c & 0x7FFF);
  }
  bool Lit(Place p, int k, int f) const {
    const uint16_t at = At(p);
    return (pixel::Current() == pixel::k565 ? at : at & 0x7FFF) == Colour(k, f);
  }
  // Drawn at blend weight 15 of 32 over the cleared frame.
  bool Dim(Place p, int k, int f) const {
    const uint16_t blended = pixel::Current() == pixel::k565
                                 ? pixel::BlendWeighted<pixel::k565>(kBackground, Colour(k, f), 15)
                                 : pixel::BlendWeighted<pixel::k555>(kBackground & 0x7FFF, Colour(k, f), 15);
    const uint16_t at = At(p);
    return (pixel::Current() == pixel::k565 ? at : at & 0x7FFF) == blended;
  }
  bool Drawn(Place p) const { return At(p) != kBackground; }

  TestDataFolder folder;
  CGameplayScreen* play = nullptr;
};

// Nothing held: the pad's idle frame; the hero's set: the jump button (bank
// 27's frame 12), the upper button bank 27's frame 16, the lower bank 29's
// frame 18; the Lady's set: bank 28's frames 10 and 14 for the two.
TEST_P(StylusButtonsTest, EachBuildPlacesItsPicturesAndChoosesBanksBySide) {
  const StylusLayout* layout = GetParam();
  {
    Draw();
    EXPECT_TRUE(Lit(layout->pad, 26, layout->padIdle));
    EXPECT_TRUE(Lit(layout->jump, 27, 12));
    EXPECT_TRUE(Lit(layout->upper, 27, 16));
    EXPECT_TRUE(Lit(layout->lower, 29, 18));
    g_heroButtons = 0;
    Draw();
    EXPECT_TRUE(Lit(layout->jump, 27, 12));  // the jump button is one for both
    EXPECT_TRUE(Lit(layout->upper, 28, 10));
    EXPECT_TRUE(Lit(layout->lower, 28, 14));
    g_heroButtons = 1;
  }
}

// With the pad held to the left the pad is drawn plainly with its left frame
// and every button translucent.
TEST_P(StylusButtonsTest, HeldLeftThePadIsLitAndTheButtonsTranslucent) {
  const StylusLayout* layout = GetParam();
  {
    InsideGame(*game).held = 0x2000;
    g_padIdle = 0;
    Draw();
    EXPECT_TRUE(Lit(layout->pad, 26, layout->padLeft));
    EXPECT_TRUE(Dim(layout->jump, 27, 12));
    EXPECT_TRUE(Dim(layout->upper, 27, 16));
    EXPECT_TRUE(Dim(layout->lower, 29, 18));
    // Up shows its frame while the pad is pressed, another once let go.
    InsideGame(*game).held = 0x8000;
    Draw();
    EXPECT_TRUE(Lit(layout->pad, 26, layout->padUp));
    g_padIdle = 1;
    Draw();
    EXPECT_TRUE(Lit(layout->pad, 26, layout->padUpReleased));
    InsideGame(*game).held = 0;
  }
}

// A hint's flash shows frames 12, 11, 11, 11, 11, 12 ... until the button is
// pressed, which stops the flash and shows its pressed frame 11.
TEST_P(StylusButtonsTest, TheJumpButtonFlashesUntilPressed) {
  const Place jump = GetParam()->jump;
  g_jumpBlink = 0;
  for (int frame : {12, 11, 11, 11, 11, 12, 11}) {
    Draw();
    EXPECT_TRUE(Lit(jump, 27, frame)) << g_jumpBlink;
  }
  ShowTouchKeyPressed(0x8000);
  EXPECT_LT(g_jumpBlink, 0);
  Draw();
  EXPECT_TRUE(Lit(jump, 27, 11));
}

// In the riding chapters no jump button is drawn and the two right-hand
// buttons swap highlights: the upper one is lit by the 0x1 control.
TEST_P(StylusButtonsTest, RidingChaptersHaveNoJumpButtonAndSwapHighlights) {
  const StylusLayout& kLayout = *GetParam();
  for (int chapter : {3, 5}) {
    SCOPED_TRACE(chapter);
    game->SetChapter(chapter);
    g_bottomIdle = 0;  // the 0x1 control pressed
    Draw();
    EXPECT_FALSE(Drawn(kLayout.jump));
    EXPECT_TRUE(Lit(kLayout.upper, 27, 16));
    EXPECT_TRUE(Dim(kLayout.lower, 28, 14));
    g_heroButtons = 0;
    Draw();
    EXPECT_TRUE(Lit(kLayout.upper, 28, 10));
    EXPECT_TRUE(Dim(kLayout.lower, 29, 18));
    g_heroButtons = 1;
    g_bottomIdle = 1;
  }
}

// The stylus builds' first play frame does not clear the frame to black; the
// fade still starts.
TEST_P(StylusButtonsTest, TheFirstFrameKeepsWhatWasDrawn) {
  {
    auto* first = new CGameplayScreen(1);
    game->PushScreen(first);
    Clear();
    first->Render();
    EXPECT_EQ(first->mode, 0);
    EXPECT_EQ(game->CurrentFade(), 2);
    // A point no picture and no HUD covers.
    EXPECT_EQ(game->FrameBuffer()[(build::FrameHeight() / 2) * W() + 2], kBackground);
  }
}

INSTANTIATE_TEST_SUITE_P(StylusBuilds, StylusButtonsTest, ::testing::Values(&kWideLayout, &kPortraitLayout),
                         [](const auto& info) {
                           return std::string(info.param == &kWideLayout ? "Wide" : "Portrait");
                         });

}  // namespace

// --- the larger builds' pad on the demo data ---------------------------------------

namespace {

// The demo pad's cross, from its picture's top left: a point inside each
// arm's lit part.
struct Arm {
  const char* name;
  uint32_t held;
  int x, y;
};
constexpr Arm kArms[4] = {{"up", 0x8000, 110, 32},
                          {"down", 0x10000, 110, 144},
                          {"left", 0x2000, 54, 88},
                          {"right", 0x4000, 166, 88}};

class DemoPadTest : public DemoGameFixture, public ::testing::WithParamInterface<const build::Settings*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam()));
    DemoGameFixture::SetUp();
    SetTouchImagesIdle();
    ASSERT_GE(game->LoadSpriteBanks(), 0);
    game->SetChapter(1);
    play = new CGameplayScreen(0);
    game->PushScreen(play);
  }
  void TearDown() override {
    SetTouchImagesIdle();
    InsideGame(*game).held = 0;
    DemoGameFixture::TearDown();
    build::Select(build::kPlain);
  }
  // The four arms' pixels with `held` held on the pressed pad.
  std::array<uint16_t, 4> ArmsDrawn(uint32_t held) {
    std::fill(game->FrameBuffer(), game->FrameBuffer() + build::FrameWidth() * build::FrameHeight(), 0);
    InsideGame(*game).held = held;
    g_padIdle = held == 0 ? 1 : 0;
    play->DrawTouchButtons();
    const build::TouchPictures& at = build::Current().touchPictures;
    std::array<uint16_t, 4> drawn{};
    for (int a = 0; a < 4; ++a)
      drawn[a] = game->FrameBuffer()[(at.padY + kArms[a].y) * build::FrameWidth() + at.padX + kArms[a].x];
    return drawn;
  }
  CGameplayScreen* play = nullptr;
};

// One arm held lights that arm and no other: each arm differs from the idle
// pad exactly when it is the one held.
TEST_P(DemoPadTest, APressLightsOnlyTheArmHeld) {
  const std::array<uint16_t, 4> idle = ArmsDrawn(0);
  for (int a = 0; a < 4; ++a) EXPECT_NE(idle[a], 0) << kArms[a].name;  // the pad is drawn there
  for (const Arm& held : kArms) {
    SCOPED_TRACE(held.name);
    const std::array<uint16_t, 4> drawn = ArmsDrawn(held.held);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(drawn[a] != idle[a], &kArms[a] == &held) << kArms[a].name;
  }
}

INSTANTIATE_TEST_SUITE_P(StylusBuilds, DemoPadTest, ::testing::Values(&build::kWide, &build::kPortrait),
                         [](const auto& info) {
                           return std::string(info.param == &build::kWide ? "Wide" : "Portrait");
                         });

}  // namespace

// --- what the demo buttons' pictures say ---------------------------------------------

namespace {

// What a demo button shows, read from the frame: its icon is the only dark
// part of it. The sword stands tall and narrow (blade, guard, grip and
// pommel); the shield, the arrow and the star are about as wide as tall.
enum class Icon { kNone, kSword, kOther };

class DemoButtonPicturesTest : public DemoGameFixture,
                               public ::testing::WithParamInterface<const build::Settings*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam()));
    DemoGameFixture::SetUp();
    SetTouchImagesIdle();
    g_heroButtons = 1;
    g_jumpBlink = -1;
    ASSERT_GE(game->LoadSpriteBanks(), 0);
    play = new CGameplayScreen(0);
    game->PushScreen(play);
  }
  void TearDown() override {
    SetTouchImagesIdle();
    g_heroButtons = 1;
    DemoGameFixture::TearDown();
    build::Select(build::kPlain);
  }
  int32_t W() const { return build::FrameWidth(); }
  int32_t H() const { return build::FrameHeight(); }
  // The buttons over a grey frame.
  void Draw() {
    std::fill(game->FrameBuffer(), game->FrameBuffer() + W() * H(),
              pixel::FromColour(pixel::Current(), 0xFF808080));
    play->DrawTouchButtons();
  }
  static bool Dark(uint16_t p) {
    const bool wide = pixel::Current() == pixel::k565;
    const int r = wide ? p >> 11 : p & 31;
    const int g = wide ? (p >> 6) & 31 : (p >> 5) & 31;
    const int b = wide ? p & 31 : (p >> 10) & 31;
    return r <= 4 && g <= 4 && b <= 4;
  }
  // The icon drawn inside a touch box.
  Icon IconIn(const build::TouchBox& box) const {
    int32_t left = W(), right = -1, top = H(), bottom = -1;
    for (int32_t y = H() - box.top + 1; y < H() - box.bottom; ++y)
      for (int32_t x = W() - box.left + 1; x < W() - box.right; ++x)
        if (Dark(game->FrameBuffer()[y * W() + x])) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < 0) return Icon::kNone;
    const int32_t w = right - left + 1, h = bottom - top + 1;
    return 2 * h >= 3 * w ? Icon::kSword : Icon::kOther;
  }
  // The key a touch at the middle of a box gives.
  int32_t KeyOf(const build::TouchBox& box) const {
    int32_t key = -1;
    TouchMove(W() - (box.left + box.right) / 2, H() - (box.top + box.bottom) / 2, key);
    return key;
  }
  CGameplayScreen* play = nullptr;
};

// In every build, chapter and button set the sword is on the right-hand
// button that strikes and on no other: walking, the one whose key is the
// attack's; riding, the one whose key is among the rider's slash keys (the
// other, the guard's key, does nothing in the saddle).
TEST_P(DemoButtonPicturesTest, TheSwordIsOnTheButtonThatStrikes) {
  const build::Settings& s = *GetParam();
  for (int chapter : {1, 3, 5}) {
    const bool riding = chapter != 1;
    game->SetChapter(chapter);
    for (int side : {1, 0}) {
      g_heroButtons = static_cast<uint8_t>(side);
      Draw();
      for (const build::TouchBox& box : {s.touchUpper, s.touchLower}) {
        SCOPED_TRACE(::testing::Message()
                     << "chapter " << chapter << " side " << side << " box " << box.left);
        const int32_t key = KeyOf(box);
        ASSERT_GT(key, 0);
        const uint32_t strikes = riding ? kRiderSlashKeys : GetActionKeys(GAME_ACTION_ATTACK, 0);
        const Icon icon = IconIn(box);
        EXPECT_NE(icon, Icon::kNone);
        EXPECT_EQ(icon == Icon::kSword, (static_cast<uint32_t>(key) & strikes) != 0) << "key " << key;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, DemoButtonPicturesTest,
                         ::testing::Values(&build::kPlain, &build::kWide, &build::kPortrait),
                         [](const auto& info) {
                           return std::string(info.param == &build::kPlain  ? "Plain"
                                              : info.param == &build::kWide ? "Wide"
                                                                            : "Portrait");
                         });

}  // namespace

namespace {

// A menu row answers only a tap within the box drawn for it (its lit frame,
// where DrawMenuRow puts it), never one beside it: in the plain build the
// pause menu's fourth row lay across the point where play draws the sword
// button, outside the row's box. In every build each row's zone lies within
// the box, and a tap 2 pixels beside the box, or at the sword button's
// point, chooses no row.
TEST_F(DemoGameFixture, APauseMenuRowAnswersOnlyWithinItsDrawnBox) {
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    SCOPED_TRACE(settings->frameWidth);
    SelectBuildFrame(*settings);
    auto* menu = new CPauseMenu;
    game->PushScreen(menu);
    ASSERT_EQ(game->GetCurrentScreen(), menu);
    CSprite* frames = game->SpriteBanks()[kBankSoftKeys];
    ASSERT_NE(frames, nullptr);
    int32_t box[4];
    frames->GetFrameDrawnRect(box, FocusedRowFrame(), build::FrameWidth() / 2 + 4, 0, 17);
    ASSERT_LT(box[2] - box[0], 480);  // narrower than the line the rows are laid on
    const auto isRow = [&](const TouchZone* zone) {
      for (int32_t i = 0; i < menu->itemCount; ++i)
        if (menu->items[i].id == zone->id) return true;
      return false;
    };
    int rows = 0;
    for (int32_t i = 0; i < menu->itemCount; ++i) {
      const TouchZone* zone = menu->FindZone(menu->items[i].id);
      if (zone == nullptr || zone->x1 <= zone->x0) continue;
      ++rows;
      EXPECT_GE(zone->x0, box[0]) << i;
      EXPECT_LT(zone->x1, box[2]) << i;
      const int32_t y = (zone->y0 + zone->y1) / 2;
      EXPECT_TRUE(isRow(menu->HitTestZone(build::FrameWidth() / 2, y))) << i;
      EXPECT_FALSE(isRow(menu->HitTestZone(box[2] + 2, y))) << i;
      EXPECT_FALSE(isRow(menu->HitTestZone(box[0] - 3, y))) << i;
    }
    EXPECT_GE(rows, 4);
    const build::TouchPictures& at = settings->touchPictures;
    EXPECT_FALSE(isRow(menu->HitTestZone(at.middleX, at.middleY)));
    game->PopAllScreens();
  }
  SelectBuildFrame(build::kPlain);
}

}  // namespace
