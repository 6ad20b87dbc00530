// The world's services that the framework uses.
#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/profile.h"
#include "tests/support/game_fixture.h"
#include "world/world.h"

namespace {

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
