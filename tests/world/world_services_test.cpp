// The world's services that the framework and the renderer use.
#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/profile.h"
#include "tests/support/game_fixture.h"
#include "world/world.h"

namespace {

TEST(WorldServices, NormalizeVectorGivesLength4096) {
  struct Case {
    int32_t in[3];
    int32_t out[3];
  };
  const Case cases[] = {
      {{3, 4, 0}, {2457, 3276, 0}},  // 3 x 4096 / 5 = 2457.6, truncated
      {{-3, 0, -4}, {-2457, 0, -3276}},
      {{0, 0, 0}, {0, 0, 0}},  // length 0 counts as 1
      {{0, 0, 7}, {0, 0, 4096}},
  };
  for (const Case& c : cases) {
    int32_t v[3] = {c.in[0], c.in[1], c.in[2]};
    NormalizeVector(v);
    EXPECT_EQ(v[0], c.out[0]);
    EXPECT_EQ(v[1], c.out[1]);
    EXPECT_EQ(v[2], c.out[2]);
  }
}

TEST(WorldServices, CopyWithLineBreaks) {
  const char* cases[][2] = {
      {"a^b", "a\nb"},
      {"end^", "end\n"},
      {"^{GAME_ACTION_JUMP}^x", "^{GAME_ACTION_JUMP}\nx"},
      {"", ""},
  };
  for (const auto& c : cases) {
    char* copy = CopyWithLineBreaks(c[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, c[1]);
    GameFree(copy);
  }
}

using ChestBonus = GameFixture;

TEST_F(ChestBonus, ByDifficulty) {
  const int want[3] = {60, 40, 20};
  for (int d = 0; d < 3; ++d) {
    game->profile->difficulty = static_cast<uint8_t>(d);
    EXPECT_EQ(GetChestHealthBonus(), want[d]);
  }
}

}  // namespace
