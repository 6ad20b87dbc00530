// What a player sees of the demo set, on the game's own render in each of
// the three builds: the levels lit to their colours, the hero broad and in
// his own colours clear of the touch buttons, the soft keys whole inside the
// frame, the cut-scene opening on its scene with its line kept off the
// frame's edge, and the loading card's texts whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "render/rasterizer.h"
#include "render/render_run.h"
#include "render/spans/light_tables.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_hud_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_cutscene.h"
#include "ui/gameplay_screen.h"
#include "ui/menus/loading_screen.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace demo_sights {
namespace {

constexpr int32_t kBankCount = 86;

const build::Settings* const kBuilds[] = {&build::kPlain, &build::kWide, &build::kPortrait};

struct Rgb {
  int r, g, b;
};

class DemoSights : public DemoHudFixture {
 protected:
  void TearDown() override {
    game->World()->Unload(0);
    DemoHudFixture::TearDown();
  }

  int32_t W() const { return build::FrameWidth(); }
  int32_t H() const { return build::FrameHeight(); }

  // The build chosen, its frame the target of the 2D surface and of the
  // renderer (with a depth buffer of its size, the span routines of its
  // pixel format and lit fillers, and the light tables the program builds at
  // its start), and every sprite bank read afresh in its pixel format.
  void UseBuild(const build::Settings& settings) {
    game->World()->Unload(0);
    SelectBuild(settings);
    game->Surface().SetTarget(game->FrameBuffer(), W(), H());
    game->Renderer()->SetRenderTarget(game->FrameBuffer(), W(), H());
    ASSERT_EQ(game->Renderer()->AllocDepthBuffer(nullptr, nullptr), 0);
    game->Renderer()->InstallSpanTable();
    BuildLightTables();
    game->Renderer()->SetFieldOfView(GetCameraFov(), 1);
    for (int32_t k = 0; k < kBankCount; ++k) game->WantBank(k, 0);
    (void)game->LoadSpriteBanks();
    for (int32_t k = 0; k < kBankCount; ++k) game->WantBank(k, 1);
    ASSERT_GE(game->LoadSpriteBanks(), 0);
  }
  // The texts of a language: the common banks and the second level's.
  void UseLanguage(int32_t language) {
    CStringTable* table = game->StringTable();
    table->language = language;
    for (int bank : {0, 1, 2, 3}) table->wanted[bank] = 1;
    ASSERT_EQ(table->LoadLanguagePack(1), kPackOk) << language;
  }
  // The level as the loading screen leaves it, the play screen on top.
  void Play(int32_t chapter, int32_t level) {
    SetUpDemoLevel(chapter, level);
    game->PushScreen(new CGameplayScreen(0));
  }
  // The second level with the hero on the spot of its cut-scene, till the
  // sequence starts.
  void StartCutscene() {
    Play(1, 1);
    PlaceHero(tools::kCutsceneSpotX, 0, 0);
    for (int i = 0; i < 200 && Inside(*game->World()).sequencer.running == 0; ++i) Frames(1);
    ASSERT_EQ(Inside(*game->World()).sequencer.running, 1);
  }
  bool Black(int32_t x, int32_t y) const {
    const Rgb c = At(x, y);
    return c.r == 0 && c.g == 0 && c.b == 0;
  }
  Rgb At(int32_t x, int32_t y) const {
    const uint16_t p = game->FrameBuffer()[y * W() + x];
    if (build::Current().pixelFormat == build::PixelFormat::kRgb565)
      return {(p >> 11) << 3, (p >> 5 & 63) << 2, (p & 31) << 3};
    return {(p & 31) << 3, (p >> 5 & 31) << 3, (p >> 10 & 31) << 3};
  }
  // The world's frame alone, without the touch buttons.
  void DrawWorld() {
    ClearFrame();
    game->World()->Render();
  }
};

// A box of frame pixels and how many of them matched.
struct Patch {
  int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, pixels = 0;
  void Add(int32_t x, int32_t y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ++pixels;
  }
  std::string Text() const {
    return std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," +
           std::to_string(y1) + ", " + std::to_string(pixels) + " pixels";
  }
};

// The hero's tunic and cloak, 0xC03020 and 0xA82818 under lights of their
// brightness: nothing else in the demo's chapter is that red (the health
// bar's orange, 0xDE6207, has more green).
bool HeroRed(const Rgb& c) {
  return c.r >= 64 && c.r > 3 * c.g && c.r > 3 * c.b;
}

// The grass, 0x50A050: the levels' floors fill the lower part of the view.
// Its lightest texels, grey 31 of 31 tinted by its hue (16, 31, 16) under its
// light of 0xA0, show green 31 x 160 / 255 = 19 of 31, 0x98; the darkest
// (grey 16) 10 of 31. Half-bright textures (greys 0 to 15) reached 9 of 31.
TEST_F(DemoSights, TheGrassShowsItsOwnGreenOnItsLightestTexels) {
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    UseBuild(*settings);
    Play(1, 0);
    Frames(3);
    DrawWorld();
    int brightest = 0, grass = 0;
    for (int32_t y = H() / 2; y < H(); ++y) {
      for (int32_t x = 0; x < W(); ++x) {
        const Rgb c = At(x, y);
        if (c.g < c.r + 24 || c.g < c.b + 24) continue;
        ++grass;
        brightest = std::max(brightest, c.g);
      }
    }
    EXPECT_GT(grass, W() * H() / 8);
    EXPECT_GE(brightest, 0x90);
    EXPECT_LE(brightest, 0xA0);
  }
}

// The hero as the camera follows him along the demo's roads (the first
// level's first leg, the second level's road, the guard post's start): his
// figure stands clear of the touch pad and the buttons, in every build. At
// his start, turned along his road (+x) so that the camera beside it sees his
// side, his red (his trunk, 26 cm deep, and the cloak on his back, 7 cm more,
// from 72 cm up to his shoulders at 146) is 33 cm across for 74 cm high,
// 0.45; the old figure's trunk showed 20 cm for 60, 0.33. His widest row of
// red is asked to be 3/8 of the rows it covers, between the two, leaving the
// camera's tilt and the pixels' rounding their part.
TEST_F(DemoSights, TheHeroIsBroadAndClearOfTheTouchButtons) {
  struct Spot {
    int32_t chapter, level, x, y;
  };
  const Spot spots[] = {{1, 0, -400, 0}, {1, 0, -100, 0}, {1, 0, 200, 0}, {1, 0, 1000, 0}, {1, 1, -600, 0},
                        {1, 1, -300, 0}, {1, 1, 0, 0},    {1, 1, 120, 0}, {1, 1, 600, 0},  {2, 0, -800, 0}};
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    UseBuild(*settings);
    // Where the touch buttons draw.
    std::vector<bool> buttons(static_cast<size_t>(W() * H()));
    Play(1, 0);
    Frames(2);
    ClearFrame();
    static_cast<CGameplayScreen*>(game->GetCurrentScreen())->DrawTouchButtons();
    for (int32_t i = 0; i < W() * H(); ++i)
      buttons[static_cast<size_t>(i)] = game->FrameBuffer()[i] != kCleared;
    int32_t chapter = 1, level = 0;
    for (const Spot& spot : spots) {
      SCOPED_TRACE("chapter " + std::to_string(spot.chapter) + " level " + std::to_string(spot.level) +
                   " at " + std::to_string(spot.x) + "," + std::to_string(spot.y));
      if (spot.chapter != chapter || spot.level != level) {
        game->PopAllScreens();
        game->World()->Unload(0);
        Play(spot.chapter, spot.level);
        chapter = spot.chapter;
        level = spot.level;
      }
      PlaceHero(spot.x, spot.y, 0);
      Frames(60);  // the camera settles on him
      game->World()->CloseMessage();
      const bool side = spot.chapter == 1 && spot.level == 0 && spot.x == -400;
      if (side) {
        CActorPlayer* hero = Inside(*game->World()).hero;
        Inside(*hero).heading = Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
      }
      Frames(1);
      DrawWorld();
      Patch red;
      int32_t hidden = 0;
      for (int32_t y = 0; y < H(); ++y) {
        for (int32_t x = 0; x < W(); ++x) {
          if (!HeroRed(At(x, y))) continue;
          red.Add(x, y);
          hidden += buttons[static_cast<size_t>(y * W() + x)] ? 1 : 0;
        }
      }
      EXPECT_GT(red.pixels, 50) << red.Text();
      EXPECT_EQ(hidden, 0) << red.Text();
      if (side && red.pixels > 0) {
        int32_t widest = 0;
        for (int32_t y = red.y0; y <= red.y1; ++y) {
          int32_t n = 0;
          for (int32_t x = red.x0; x <= red.x1; ++x) n += HeroRed(At(x, y)) ? 1 : 0;
          widest = std::max(widest, n);
        }
        EXPECT_GE(widest * 8, (red.y1 - red.y0 + 1) * 3) << red.Text() << ", widest row " << widest;
      }
    }
    game->PopAllScreens();
  }
}

// The soft keys stand whole inside the frame, clear of its edges, in every
// build and control scheme: the right one (X), the left one and the hints
// beside them; each key a 24 x 24 box.
TEST_F(DemoSights, TheSoftKeysStandWholeInsideTheFrame) {
  for (const build::Settings* settings : kBuilds) {
    for (int32_t scheme : {1, 2, 8}) {
      SCOPED_TRACE(std::string(settings->programName) + " scheme " + std::to_string(scheme));
      UseBuild(*settings);
      game->SetControlScheme(scheme);
      ClearFrame();
      game->DrawSoftKeys(1, 1, 1, 0, 1, 0);
      // Nothing within 2 pixels of the frame's edges.
      int32_t onEdge = 0, drawn = 0;
      for (int32_t y = 0; y < H(); ++y) {
        for (int32_t x = 0; x < W(); ++x) {
          if (game->FrameBuffer()[y * W() + x] == kCleared) continue;
          ++drawn;
          onEdge += x < 2 || y < 2 || x >= W() - 2 || y >= H() - 2 ? 1 : 0;
        }
      }
      EXPECT_GT(drawn, 0);
      EXPECT_EQ(onEdge, 0);
      // Each key's icon: 24 rows of drawn pixels, top and bottom alike (the
      // hints beside them are labels, not boxes).
      ClearFrame();
      game->DrawSoftKeys(1, 1, 0, 0, 1, 0);
      for (int32_t x = 0; x < W(); ++x) {
        int32_t rows = 0;
        for (int32_t y = 0; y < H(); ++y) rows += game->FrameBuffer()[y * W() + x] != kCleared ? 1 : 0;
        if (rows > 0) EXPECT_EQ(rows % 24, 0) << "column " << x;
      }
    }
  }
}

// The cut-scene of the second level opens on its scene: from its first
// frame the camera looks at the door it cuts to (blue 0xE04010 on its
// faces), where a glide from the view's z axis, which points behind the
// camera, would show the sky; the door stands tall enough to fill its part
// of the picture for the scene's first second as it starts to sink.
TEST_F(DemoSights, TheCutsceneOpensOnItsScene) {
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    UseBuild(*settings);
    StartCutscene();
    for (int frame = 1; frame <= 16; frame += 3) {
      DrawWorld();
      int32_t door = 0;
      for (int32_t y = 0; y < H(); ++y) {
        for (int32_t x = 0; x < W(); ++x) {
          const Rgb c = At(x, y);
          door += c.b >= 64 && c.b >= 2 * c.r + 8 && c.b >= 2 * c.g + 8 ? 1 : 0;
        }
      }
      EXPECT_GT(door, W() * H() / 100) << "frame " << frame;
      Frames(3);
    }
  }
}

// The cut-scene's line, in every build and language: its panel lies low, the
// speaker's portrait (70 pixels wide) at the frame's right; the text, in the
// message font's pale yellow 0xF0E0A0, keeps 20 pixels from the frame's left
// edge and from the portrait.
TEST_F(DemoSights, TheCutsceneLineKeepsAMarginInEveryLanguage) {
  constexpr int32_t kPortraitWidth = 70, kMargin = 20;
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    UseBuild(*settings);
    StartCutscene();
    CWorld* world = game->World();
    for (int i = 0; i < 200 && Inside(*world).messageState <= 0; ++i) Frames(1);
    ASSERT_GT(Inside(*world).messageState, 0);
    for (int32_t language = 0; language < 5; ++language) {
      SCOPED_TRACE("language " + std::to_string(language));
      UseLanguage(language);
      world->FreeMessagePages();
      Inside(*world).messageSpeaker[0] = Inside(*world).messageSpeaker[1] = -1;
      world->ShowMessage(tools::kCutsceneText, 0, tools::kCutsceneSpeaker, 1, 1);
      ClearFrame();
      world->UpdateMessageBox();
      Patch text;
      for (int32_t y = 0; y < H(); ++y) {
        for (int32_t x = 0; x < W(); ++x) {
          const Rgb c = At(x, y);
          if (c.r >= 0xD0 && c.g >= 0xC0 && c.b >= 0x80 && c.b <= 0xB8 && c.r > c.b + 48) text.Add(x, y);
        }
      }
      ASSERT_GT(text.pixels, 100) << text.Text();
      EXPECT_GE(text.x0, kMargin) << text.Text();
      EXPECT_LT(text.x1, W() - kPortraitWidth - kMargin) << text.Text();
    }
  }
}

// The loading card of every level, in every build and language, as it first
// shows: nothing drawn within 4 pixels of the frame's sides above its
// progress bar (a heading wider than the frame is cut there), and the
// description whole inside the window it scrolls through (the rows at the
// window's edges blank, so no letter is cut by them).
TEST_F(DemoSights, TheLoadingCardsTextsStandWhole) {
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    UseBuild(*settings);
    const int32_t bar = H() - (settings == &build::kPlain ? 30 : 60);
    const int32_t quarter = (H() - H() / 2) / 2;
    const int32_t top = quarter + 40, bottom = H() / 2 + quarter + 40;
    for (int32_t language = 0; language < 5; ++language) {
      UseLanguage(language);
      for (int32_t chapter = 1; chapter <= 6; ++chapter) {
        for (int32_t level = 0; level <= 1; ++level) {
          SCOPED_TRACE("language " + std::to_string(language) + " chapter " + std::to_string(chapter) +
                       " level " + std::to_string(level));
          game->SetChapter(chapter);
          game->SetLevel(level);
          CLoadingScreen card(0, 0, 0);
          ASSERT_EQ(card.OnEnter(), 0);
          card.Render();
          int32_t atSides = 0;
          for (int32_t y = 0; y < bar; ++y) {
            for (int32_t x : {0, 1, 2, 3, W() - 4, W() - 3, W() - 2, W() - 1}) atSides += Black(x, y) ? 0 : 1;
          }
          EXPECT_EQ(atSides, 0);
          int32_t atWindowEdges = 0;
          for (int32_t x = 0; x < W(); ++x) {
            atWindowEdges += Black(x, top) ? 0 : 1;
            atWindowEdges += Black(x, bottom - 1) ? 0 : 1;
          }
          EXPECT_EQ(atWindowEdges, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace demo_sights
