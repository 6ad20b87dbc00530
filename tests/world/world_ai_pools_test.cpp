// The world and the AI controllers' pools of the game context: the frame's
// pass after the enemies, only the patrols while a sequence runs, the zone
// controllers of the level's AI zone records, the hunt called off by a level
// script and the unload that frees every controller.
#include <gtest/gtest.h>

#include <string>

#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/enemies/ai/ai_zone.h"
#include "tests/support/world_test_access.h"
#include "tests/world/world_frame.h"
#include "world/game_context.h"

namespace world_frame {
namespace {

// A pooled controller of any kind that notes its Think in the test's log.
class WatchedBrain : public CPooledAIBrain {
 public:
  int32_t GetKind() const override { return kind; }
  void Think() override { log->push_back("think " + std::to_string(kind)); }
  int32_t kind = 0;
  static inline CallLog* log = nullptr;
};

CAIBrain* MakeWatched(int32_t kind) {
  auto* brain = GameNew<WatchedBrain>();
  if (brain != nullptr) brain->kind = kind;
  return brain;
}

class WorldPools : public WorldFrame {
 protected:
  void TearDown() override {
    WatchedBrain::log = nullptr;
    WorldFrame::TearDown();
  }
  CAIPools& Pools() { return game->Context()->aiPools; }
  void Watch() {
    WatchedBrain::log = &log;
    Pools().makePooled = MakeWatched;
  }
  // The enemies' updates and the controllers' thoughts of the log.
  CallLog EnemyFrame() const {
    CallLog out;
    for (const std::string& entry : log) {
      if (entry.rfind("think ", 0) == 0 || entry == "soldier update") out.push_back(entry);
    }
    return out;
  }
};

TEST_F(WorldPools, TheControllersThinkAfterTheEnemiesInTheOrderOfTheirKinds) {
  Watch();
  Place(LIST_ACTORS, 0, 1, GameNew<ActorDouble>(&log, "soldier", 2, 0));
  for (int32_t kind : {12, 11, 9, 8, 7, 6, 5, 3, 1}) ASSERT_NE(Pools().Create(kind, world), nullptr);
  Frames(1);
  EXPECT_EQ(EnemyFrame(), (CallLog{"soldier update", "think 1", "think 3", "think 5", "think 6", "think 7",
                                   "think 8", "think 9", "think 11", "think 12"}));
}

TEST_F(WorldPools, WhileASequenceRunsOnlyThePatrolsThink) {
  Watch();
  AddZone(0, 0, AddScript({{101, {0}}, {104, {0, 0}}}));
  tools::BlobSequence& sequence = blob.sequences.emplace_back();
  sequence.mainTrack.push_back({0, 3, 0, 0xFFFF, 100, {}});
  LoadBlob();
  for (int32_t kind : {3, 1, 12}) ASSERT_NE(Pools().Create(kind, world), nullptr);
  Frames(1);  // the trigger scan starts the sequence and ends the frame
  EXPECT_EQ(EnemyFrame(), CallLog{});
  ASSERT_EQ(Inside(*world).sequencer.running, 1);
  log.clear();
  Frames(2);
  EXPECT_EQ(EnemyFrame(), (CallLog{"think 1", "think 1"}));
}

TEST_F(WorldPools, EachAIZoneRecordGetsAZoneControllerOfItsParameterAndTheUnloadFreesThemAll) {
  blob.records.emplace_back();  // record 0: no zone
  for (uint16_t param : {1, 2, 0}) {
    tools::BlobRecord& r = blob.records.emplace_back();
    r.id = static_cast<uint16_t>(blob.records.size() - 1);
    r.type = 10;
    r.params = {param};
  }
  LoadBlob();
  ASSERT_EQ(world->SetStartHeadings(), 0);
  // Parameter 1 throws, 0 taunts, 2 makes none.
  ASSERT_EQ(Inside(*world).zoneBrainCount, 2);
  EXPECT_EQ(Inside(*world).zoneBrains[0]->GetKind(), AI_BRAIN_ZONE_THROW);
  EXPECT_EQ(Inside(*world).zoneBrains[0]->record, 1);
  EXPECT_EQ(Inside(*world).zoneBrains[0]->group, 1);
  EXPECT_EQ(Inside(*world).zoneBrains[1]->GetKind(), AI_BRAIN_ZONE_TAUNT);
  EXPECT_EQ(Inside(*world).zoneBrains[1]->record, 3);
  EXPECT_EQ(Inside(*world).zoneBrains[1]->group, 0);
  EXPECT_EQ(Pools().ActiveHead(AI_BRAIN_ZONE_TAUNT), Inside(*world).zoneBrains[1]);

  // The level script's zone command reaches the zone of record 3.
  blob.scripts.clear();
  AddScript({{112, {3, 1}}});
  LoadBlob();
  ASSERT_EQ(world->ExecuteScript(0, -1, 0), 0);
  EXPECT_EQ(Inside(*world).zoneBrains[1]->state, 2);
  EXPECT_EQ(Inside(*world).zoneBrains[0]->state, 0);

  ASSERT_NE(Pools().Create(AI_BRAIN_HUNT, world), nullptr);
  ASSERT_NE(Pools().Create(AI_BRAIN_SHADOW, world), nullptr);
  ASSERT_NE(Pools().Create(AI_BRAIN_PATROL, world), nullptr);
  world->Unload(0);
  for (int32_t kind = 1; kind <= kAIBrainKindCount; ++kind) {
    EXPECT_EQ(Pools().ActiveHead(kind), nullptr) << kind;
    EXPECT_EQ(Pools().FreeHead(kind), nullptr) << kind;
    EXPECT_EQ(Pools().Shared(kind), nullptr) << kind;
  }
  EXPECT_EQ(Inside(*world).zoneBrains, nullptr);
}

}  // namespace
}  // namespace world_frame
