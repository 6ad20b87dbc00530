// The demo game drawing its HUD in any of the three builds: the build chosen,
// a frame buffer of its size, and the HUD's sprite banks read afresh in its
// pixel format; the plain build is chosen again after each test.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "tests/support/demo_game_fixture.h"
#include "ui/sprite.h"

class DemoHudFixture : public DemoGameFixture {
 protected:
  static constexpr uint16_t kCleared = 0;

  void TearDown() override {
    build::Select(build::kPlain);
    DemoGameFixture::TearDown();
  }

  // Chooses the build, makes its frame buffer and reads the HUD's banks (the
  // pause icon's, the prompts' and the larger builds' prompts').
  void SelectBuild(const build::Settings& settings) {
    ASSERT_TRUE(build::Select(settings));
    GameFree(game->FrameBuffer());
    game->UseFrameBuffer(nullptr);
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    for (int32_t bank : {22, 23, 24}) {
      if (game->SpriteBanks() != nullptr) {
        GameDelete(game->SpriteBanks()[bank]);
        game->SpriteBanks()[bank] = nullptr;
      }
      game->WantBank(bank, 1);
    }
    (void)game->LoadSpriteBanks();
  }

  void ClearFrame() {
    std::fill(game->FrameBuffer(), game->FrameBuffer() + build::FrameWidth() * build::FrameHeight(),
              kCleared);
  }

  // Pixels drawn in the w x h box from (x0, y0).
  int32_t Drawn(int32_t x0, int32_t y0, int32_t w, int32_t h) const {
    const int32_t W = build::FrameWidth();
    int32_t drawn = 0;
    for (int32_t y = y0; y < y0 + h; ++y)
      for (int32_t x = x0; x < x0 + w; ++x) drawn += game->FrameBuffer()[y * W + x] != kCleared ? 1 : 0;
    return drawn;
  }
};
