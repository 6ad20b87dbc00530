// Script opcodes of the message box, the objectives and the profile bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/game/game.h"
#include "core/profile.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"

namespace script_test {
namespace {

int32_t Word(const CWorld& w, int entry, int word) {
  int32_t v;
  std::memcpy(&v, Inside(w).objectives[entry] + word * 4, 4);
  return v;
}

class ScriptMessagesTest : public ScriptWorld {
 protected:
  void TearDown() override {
    world.FreeMessagePages();
    ScriptWorld::TearDown();
  }
};

TEST_F(ScriptMessagesTest, MessageOpensForTheSpeakerAndCloses) {
  Inside(world).messageReady = 1;
  Run({{304, {7, 5, 3, 9}}});
  EXPECT_EQ(Inside(world).messageState, 1);
  EXPECT_EQ(Inside(world).messageSide[0], 1);  // a1 != 0
  EXPECT_EQ(Inside(world).messageSpeaker[0], 3);
  EXPECT_EQ(Inside(world).messageSpeaker[1], -1);  // one speaker
  EXPECT_EQ(Inside(world).messageLow[0], 1);
  EXPECT_EQ(Inside(world).messageReady, 0);
  Inside(world).scripts.Free();
  Run({{305, {}}});
  EXPECT_EQ(Inside(world).messageState, -1);
}

TEST_F(ScriptMessagesTest, ObjectivesAppendUpToThree) {
  Run({{105, {4, 2, 11, 30, 12, 6, 77}},
       {105, {Neg(-1), 8, 0, 0, 0, 1, 78}},
       {105, {1, 0, 0, 0, 0, 0, 79}},
       {105, {2, 0, 0, 0, 0, 0, 80}}});  // a fourth is not set
  ASSERT_EQ(Inside(world).objectiveCount, 3);
  // mode, record, height, a2, kind, a4, icon, last x, last y, id, frames
  const int32_t first[11] = {0, 4, 30, 11, 2, 12, 6, 0, 0, 77, 0};
  for (int k = 0; k < 11; ++k) EXPECT_EQ(Word(world, 0, k), first[k]) << k;
  EXPECT_EQ(Word(world, 1, 0), 1);  // actor objective
  EXPECT_EQ(Word(world, 1, 1), -1);
  EXPECT_EQ(Word(world, 1, 4), 8);
  EXPECT_EQ(Word(world, 2, 9), 79);
  EXPECT_EQ(Word(world, 3, 9), 0);
}

// 106 on three objectives of ids 77, 78, 79: the ids left, in order.
TEST_F(ScriptMessagesTest, ObjectiveRemoval) {
  struct Case {
    uint16_t position, id;
    std::vector<int32_t> left;
  };
  const Case cases[] = {
      {1, Neg(-1), {77, 79}},      // position 1: the third moves down
      {Neg(-1), Neg(-1), {}},      // all
      {0, 79, {77, 78}},           // by id
      {0, 90, {77, 78, 79}},       // no such id
      {3, Neg(-1), {77, 78, 79}},  // position past the count
      {Neg(-2), 0, {77, 78, 79}},  // negative position
      {0, 0, {78, 79}},            // id 0: by position
  };
  for (const Case& c : cases) {
    Inside(world).scripts.Free();
    Inside(world).objectiveCount = 0;
    Run({{105, {0, 0, 0, 0, 0, 0, 77}},
         {105, {0, 0, 0, 0, 0, 0, 78}},
         {105, {0, 0, 0, 0, 0, 0, 79}},
         {106, {c.position, c.id}}});
    ASSERT_EQ(Inside(world).objectiveCount, static_cast<int32_t>(c.left.size())) << c.position << " " << c.id;
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(Word(world, static_cast<int>(i), 9), c.left[i]);
  }
  // Without objectives nothing happens.
  Inside(world).scripts.Free();
  Inside(world).objectiveCount = 0;
  Run({{106, {Neg(-1), Neg(-1)}}});
  EXPECT_EQ(Inside(world).objectiveCount, 0);
}

TEST_F(ScriptMessagesTest, ProfileBytesInteractionKeepsZeroAsOne) {
  CGame* game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
  CProfile profile;
  game->UseProfile(&profile);
  Inside(world).game = game;
  Run({{322, {5}}});
  EXPECT_EQ(profile.interactionFlag, 5);
  Inside(world).scripts.Free();
  Run({{322, {0}}});
  EXPECT_EQ(profile.interactionFlag, 1);
  Inside(world).scripts.Free();
  Run({{338, {7}}});
  EXPECT_EQ(profile.tutorialSeen, 7);
  Inside(world).game = nullptr;
  std::free(game);
}

}  // namespace
}  // namespace script_test
