// A test of the world of a bare game with a profile: the level a test sets
// up is emptied again at its end.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/profile.h"
#include "tests/support/bare_game.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

class BareWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile = std::make_unique<CProfile>();
    bare.game->UseProfile(profile.get());
    world = bare.game->World();
    Inside(*world).game = bare.game;
  }
  void TearDown() override {
    world->FreeLevelObjects();
    bare.game->UseProfile(nullptr);
  }

  BareGame bare;
  std::unique_ptr<CProfile> profile;
  CWorld* world = nullptr;
};
