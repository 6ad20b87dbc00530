// What the hero's special and rope states ask of the running level: the
// music hold after a finishing blow, the camera brought back to him, and the
// Lady thrown from a prop's ledge.
#include <gtest/gtest.h>

#include "actors/lady/actor_lady.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

TEST(WorldHeroStates, TheMusicHoldKeepsToItsSixteenBits) {
  BareGame bare;
  CWorld* world = bare.game->World();
  world->SetMusicCountdown(815);
  EXPECT_EQ(Inside(*world).musicCountdown, 815);
  world->SetMusicCountdown(-5);
  EXPECT_EQ(Inside(*world).musicCountdown, 0);
  world->SetMusicCountdown(70000);
  EXPECT_EQ(Inside(*world).musicCountdown, 0xFFFF);
}

TEST(WorldHeroStates, WithoutACameraOrALadyNothingHappens) {
  BareGame bare;
  CWorld* world = bare.game->World();
  const int32_t at[3] = {1, 2, 3};
  world->RefocusCamera(at, 5);
  world->RefocusCamera(nullptr, 5);
  const int32_t v[3] = {}, a[3] = {};
  world->LaunchLady(43, 14, 1024, v, a, nullptr, at);
  SUCCEED();
}

TEST(WorldHeroStates, TheLadyTakesHerStateHeadingAndPlace) {
  BareGame bare;
  CWorld* world = bare.game->World();
  CActorLady lady(world);
  Inside(*world).companion = &lady;
  const int32_t v[3] = {41943, 0, 41943}, a[3] = {0, 0, -7034};
  const int32_t at[3] = {65536, -65536, 327680};
  world->LaunchLady(43, 14, 1024 + 4096, v, a, nullptr, at);
  EXPECT_EQ(Inside(lady).state, +LadyState::THROWN);
  EXPECT_EQ(lady.Heading(), 1024);
  EXPECT_EQ(Inside(lady).physPos[0], 65536);
  EXPECT_EQ(Inside(lady).physPos[1], -65536);
  EXPECT_EQ(Inside(lady).physPos[2], 327680);
  // Her own throw leaves her where she hangs.
  world->LaunchLady(44, 9, 3072, v, a, nullptr, nullptr);
  EXPECT_EQ(Inside(lady).state, +LadyState::THROW_START);
  EXPECT_EQ(lady.Heading(), 3072);
  EXPECT_EQ(Inside(lady).physPos[2], 327680);
  Inside(*world).companion = nullptr;
}

}  // namespace
