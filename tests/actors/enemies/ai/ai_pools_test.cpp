// The pools of the AI controllers: reuse from the free lists, the two shared
// hunts, the frame's pass and the unload, and how an actor changes its
// controller through them.
#include "actors/enemies/ai/ai_pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_patrol.h"
#include "core/alloc.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::HumanWorld;

// Kinds whose controllers go through the active and free lists; after one Create of each kind,
// every one of them has a non-null active head.
constexpr int32_t kPooledKinds[] = {1, 3, 5, 6, 7, 8, 9, 11, 12};

class AIPools : public ::testing::Test {
 protected:
  // Puts the allocator's failure count back to -1 after each test, so the failing allocations set
  // up in the memory test do not carry into later tests.
  void TearDown() override { GameAllocFailAfter(-1); }

  // The x position differs per actor, so tests that need several humans place them apart.
  CActorHuman* Actor(int32_t px = 0) { return world.AddHuman(px, 0, 0); }
  HumanWorld world;
  // A reference into the world, so `world` must stay declared above it; member order decides what
  // is built first.
  CAIPools& pools = world.pools;
};

TEST_F(AIPools, ARemovedLastMemberPutsItsControllerOnTheFreeListAndTheNextCreateReusesIt) {
  CActorHuman* a = Actor();
  a->SetBrain(AI_BRAIN_PATROL);
  CAIBrain* patrol = Inside(a).brain;
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_PATROL), patrol);
  // A value Init would not give, so the later check for 350 proves the reused controller was set
  // up again.
  patrol->radius = 7;  // Init sets it back

  a->SetBrain(AI_BRAIN_TRAIL);
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_PATROL), nullptr);
  // Its only member moved to another kind, so the patrol controller left the active list for the
  // free list with no members.
  EXPECT_EQ(pools.FreeHead(AI_BRAIN_PATROL), patrol);
  EXPECT_EQ(patrol->memberCount, 0);

  // Taken before the second actor, so an equal count afterwards shows the free controller was
  // reused rather than a new one allocated.
  const size_t live = GameAllocLive();
  CActorHuman* b = Actor();
  b->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(Inside(b).brain, patrol);
  EXPECT_EQ(GameAllocLive(), live);  // nothing allocated
  EXPECT_EQ(pools.FreeHead(AI_BRAIN_PATROL), nullptr);
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_PATROL), patrol);
  EXPECT_EQ(patrol->radius, 350);
  EXPECT_EQ(patrol->memberCount, 1);
  EXPECT_EQ(patrol->members[0], b);
}

TEST_F(AIPools, NewControllersGoInFrontAndAReleasedOneLeavesTheMiddleOfItsList) {
  // Each actor gets its own FLEE controller, so the list holds three nodes.
  CActorHuman* actors[3] = {Actor(0), Actor(10), Actor(20)};
  CAIBrain* brains[3];
  for (int i = 0; i < 3; ++i) {
    actors[i]->SetBrain(AI_BRAIN_FLEE);
    brains[i] = Inside(actors[i]).brain;
  }
  // Front to back: the newest first.
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_FLEE), brains[2]);
  EXPECT_EQ(brains[2]->next, brains[1]);
  EXPECT_EQ(brains[1]->next, brains[0]);
  EXPECT_EQ(brains[0]->prev, brains[1]);

  // Kind 0 leaves the actor with no controller; the middle node is unlinked and its neighbours are
  // joined, and its own links are cleared on the free list.
  actors[1]->SetBrain(0);
  EXPECT_EQ(brains[2]->next, brains[0]);
  EXPECT_EQ(brains[0]->prev, brains[2]);
  EXPECT_EQ(pools.FreeHead(AI_BRAIN_FLEE), brains[1]);
  EXPECT_EQ(brains[1]->next, nullptr);
  EXPECT_EQ(brains[1]->prev, nullptr);
  EXPECT_EQ(Inside(actors[1]).brain, nullptr);
}

// A controller holds at most 16 members; both joining a full one and adding a member twice fail
// without changing the count.
TEST_F(AIPools, TheSeventeenthMemberAndADuplicateAreRefusedAndLeaveTheActorWithoutAController) {
  std::vector<CActorHuman*> actors;
  for (int i = 0; i < 17; ++i) actors.push_back(Actor(i * 100));
  for (int i = 0; i < 16; ++i) actors[i]->SetBrain(AI_BRAIN_HUNT);
  CAIBrain* hunt = pools.Shared(AI_BRAIN_HUNT);
  ASSERT_NE(hunt, nullptr);
  EXPECT_EQ(hunt->memberCount, 16);
  EXPECT_EQ(Inside(actors[15]).brain, hunt);
  // AddMember returns 0 when the actor is already listed.
  EXPECT_EQ(hunt->AddMember(actors[3]), 0);  // already a member
  EXPECT_EQ(hunt->memberCount, 16);

  // A refused join does not keep any previous controller: the seventeenth actor ends with none.
  actors[16]->SetBrain(AI_BRAIN_HUNT);
  EXPECT_EQ(Inside(actors[16]).brain, nullptr);
  EXPECT_EQ(hunt->memberCount, 16);
  EXPECT_EQ(hunt->IndexOf(actors[16]), -1);

  // A zone taking a seventeenth actor does not lead it either.
  CAIBrain* zone = pools.Create(AI_BRAIN_ZONE_TAUNT, &world);
  ASSERT_NE(zone, nullptr);
  for (int i = 0; i < 16; ++i) actors[i]->AttachBrain(zone);
  EXPECT_EQ(zone->memberCount, 16);
  actors[16]->AttachBrain(zone);
  EXPECT_EQ(Inside(actors[16]).brain, nullptr);
}

// HUNT and SHADOW are made once and kept: radius starts at 200 and is not reset when a second
// actor joins, and Create hands back the same controller even after it empties.
TEST_F(AIPools, TheSharedHuntsAreNeverFreedAndKeepTheirMembersAndStateFromOneCreateToTheNext) {
  for (int32_t kind : {AI_BRAIN_HUNT, AI_BRAIN_SHADOW}) {
    CActorHuman* a = Actor();
    CActorHuman* b = Actor(100);
    a->SetBrain(kind);
    CAIBrain* shared = Inside(a).brain;
    ASSERT_NE(shared, nullptr) << kind;
    EXPECT_EQ(pools.Shared(kind), shared);
    EXPECT_EQ(shared->radius, 200) << kind;
    shared->radius = 9;
    b->SetBrain(kind);
    EXPECT_EQ(Inside(b).brain, shared);
    EXPECT_EQ(shared->memberCount, 2);
    EXPECT_EQ(shared->radius, 9);  // not initialised again

    // The last member leaves: the controller stays, on no list.
    a->SetBrain(AI_BRAIN_PATROL);
    b->SetBrain(AI_BRAIN_PATROL);
    EXPECT_EQ(shared->memberCount, 0);
    EXPECT_EQ(pools.Shared(kind), shared);
    EXPECT_EQ(pools.FreeHead(kind), nullptr);
    EXPECT_EQ(pools.Create(kind, &world), shared);
  }
}

// Unlike a patrol, an emptied zone stays on its active list and is not freed.
TEST_F(AIPools, ZoneControllersStayOnTheActiveListWhenTheirLastMemberLeaves) {
  CAIBrain* zone = pools.Create(AI_BRAIN_ZONE_THROW, &world);
  ASSERT_NE(zone, nullptr);
  CActorHuman* a = Actor();
  a->AttachBrain(zone);
  EXPECT_EQ(Inside(a).brain, zone);
  a->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(zone->memberCount, 0);
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_ZONE_THROW), zone);
  EXPECT_EQ(pools.FreeHead(AI_BRAIN_ZONE_THROW), nullptr);
}

TEST_F(AIPools, FreeAllEmptiesEveryHeadAndLetsEveryMemberGo) {
  std::vector<CActorHuman*> actors;
  // 27 = 9 kinds × 2 members + 2 zone members + 7 actors used only to leave a controller on each
  // free list.
  for (int i = 0; i < 27; ++i) actors.push_back(Actor(i * 10));
  // Taken after the actors exist, so it counts only memory that the controllers allocate.
  const size_t live = GameAllocLive();
  size_t next = 0;
  std::vector<CActorHuman*> members;
  for (int32_t kind : {1, 2, 3, 7, 8, 9, 10, 11, 12}) {
    for (int i = 0; i < 2; ++i) {
      CActorHuman* a = actors[next++];
      a->SetBrain(kind);
      ASSERT_NE(Inside(a).brain, nullptr) << kind;
      members.push_back(a);
    }
  }
  for (int32_t kind : {5, 6}) {
    CActorHuman* a = actors[next++];
    a->AttachBrain(pools.Create(kind, &world));
    members.push_back(a);
  }
  // One controller of each pooled per-actor kind waits on its free list.
  for (int32_t kind : {1, 3, 7, 8, 9, 11, 12}) {
    CActorHuman* a = actors[next++];
    a->SetBrain(kind);
    a->SetBrain(0);
    ASSERT_NE(pools.FreeHead(kind), nullptr) << kind;
  }
  // Guards the final equality: controllers must really have allocated something for the drop back
  // to mean they were freed.
  ASSERT_GT(GameAllocLive(), live);

  // Clears active lists, free lists and the shared pair, and detaches every member.
  pools.FreeEvery();
  for (int32_t kind = 1; kind <= kAIBrainKindCount; ++kind) {
    EXPECT_EQ(pools.ActiveHead(kind), nullptr) << kind;
    EXPECT_EQ(pools.FreeHead(kind), nullptr) << kind;
    EXPECT_EQ(pools.Shared(kind), nullptr) << kind;
  }
  for (CActorHuman* a : members) EXPECT_EQ(Inside(a).brain, nullptr);
  EXPECT_EQ(GameAllocLive(), live);
}

TEST_F(AIPools, OnlyTheKindsOfTheTablesAreMade) {
  // Kinds outside 1..12, and kind 4, are refused with nullptr.
  for (int32_t kind : {-1, 0, 4, 13}) EXPECT_EQ(pools.Create(kind, &world), nullptr) << kind;
  for (int32_t kind = 1; kind <= kAIBrainKindCount; ++kind) {
    // AI_BRAIN_ZONE is left out of the made kinds.
    if (kind == AI_BRAIN_ZONE) continue;
    CAIBrain* brain = pools.Create(kind, &world);
    ASSERT_NE(brain, nullptr) << kind;
    EXPECT_EQ(brain->GetKind(), kind);
  }
  for (int32_t kind : kPooledKinds) EXPECT_NE(pools.ActiveHead(kind), nullptr) << kind;
}

TEST_F(AIPools, WithoutMemoryNoControllerIsMadeAndTheActorStaysWithoutOne) {
  CActorHuman* a = Actor();
  // The next allocation fails, so SetBrain cannot make a patrol and leaves nothing on the list.
  GameAllocFailAfter(0);
  a->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(Inside(a).brain, nullptr);
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_PATROL), nullptr);
  // Set again so that the shared hunt's Create also meets a failing allocation and no shared
  // controller is kept.
  GameAllocFailAfter(0);
  EXPECT_EQ(pools.Create(AI_BRAIN_HUNT, &world), nullptr);
  EXPECT_EQ(pools.Shared(AI_BRAIN_HUNT), nullptr);
}

// --- the frame's pass ------------------------------------------------------------------

// A patrol controller that notes its Think and may let a member go in it.
class WatchedBrain : public CAIBrain1 {
 public:
  // Logs its name before any release, so the log shows every visit even when this Think frees its
  // own controller.
  void Think() override {
    log->push_back(name);
    if (leave != nullptr) leave->SetBrain(0);
  }
  std::vector<std::string>* log = nullptr;
  std::string name;
  CActorHuman* leave = nullptr;  // leaves its controller during the Think
};

// Installed as the maker for pooled kinds; only patrols become WatchedBrain, and other kinds get
// nullptr.
CAIBrain* MakeWatched(int32_t kind) {
  if (kind != AI_BRAIN_PATROL) return nullptr;
  return GameNew<WatchedBrain>();
}

class AIPoolsPass : public AIPools {
 protected:
  void SetUp() override {
    pools.makePooled = MakeWatched;
    // Made in the order c, b, a; new controllers go in front, so the list runs a, b, c and
    // brains[2] is "a".
    for (const char* name : {"c", "b", "a"}) {
      CActorHuman* actor = Actor();
      actor->SetBrain(AI_BRAIN_PATROL);
      auto* brain = static_cast<WatchedBrain*>(Inside(actor).brain);
      brain->log = &log;
      brain->name = name;
      actors.push_back(actor);
      brains.push_back(brain);
    }
    // Front to back: a, b, c.
  }
  std::vector<std::string> log;
  std::vector<CActorHuman*> actors;
  std::vector<WatchedBrain*> brains;
};

TEST_F(AIPoolsPass, EveryActiveControllerThinksOnceFrontToBack) {
  // Runs Think on each controller on the PATROL active list, front to back.
  pools.UpdateAll(AI_BRAIN_PATROL);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AIPoolsPass, AThinkThatReleasesItsOwnControllerLetsThePassGoOn) {
  // Releasing the front controller clears its next link, yet b and c still think, so the pass
  // cannot rely on that link after the Think.
  brains[2]->leave = actors[2];  // "a", the front one, lets its only member go
  pools.UpdateAll(AI_BRAIN_PATROL);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pools.FreeHead(AI_BRAIN_PATROL), brains[2]);
  EXPECT_EQ(pools.ActiveHead(AI_BRAIN_PATROL), brains[1]);
}

TEST_F(AIPoolsPass, AControllerReleasedByAnEarlierThinkIsNotVisited) {
  // actors[1] is the only member of "b"; "b" is freed before its turn and is skipped, while "c" is
  // still reached.
  brains[2]->leave = actors[1];  // "a" lets the member of "b" go
  pools.UpdateAll(AI_BRAIN_PATROL);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(pools.FreeHead(AI_BRAIN_PATROL), brains[1]);
}

}  // namespace
