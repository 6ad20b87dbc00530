// The timeline and the path movers.
#include "world/scripts/movers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/alloc.h"
#include "render/mesh.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/effects/effects_manager.h"

namespace script_test {
namespace {

class MoversTest : public ScriptWorld {
 protected:
  // A path of actor records 1 -> 2 (10 updates from (0, 0) to (100, 50)),
  // record 2 the end; the actor of list slot 0 stands in record 1's first
  // slot. Record 0 is the timeline's: it starts the path.
  void SetUp() override {
    ScriptWorld::SetUp();
    tools::BlobRecord& start = AddRecord(0);
    start.script = AddScript({{90, {1}}});
    start.params = {1};
    tools::BlobRecord& leg = AddRecord(0);
    leg.params = {0, 10};
    leg.links = {2};
    leg.slots = {{2, 0, 0, 0}};
    tools::BlobRecord& end = AddRecord(0);
    end.x = 100;
    end.y = 50;
    end.params = {0, 0};
    actor = Enemy(1);
    Place(LIST_ACTORS, {actor});
  }
  void LoadWithOccupant(uint16_t occupant) {
    Load();
    Record(1).slots[0].occupant = occupant;
  }
  int32_t Movers() const {
    if (Inside(world).moverRing == nullptr) return 0;
    int32_t n = 1;
    for (PathMover* m = Inside(world).moverRing->next; m != Inside(world).moverRing; m = m->next) ++n;
    return n;
  }
  ScriptEnemy* actor = nullptr;
};

TEST_F(MoversTest, LegDurationsByRecordType) {
  LevelRecord r{};
  int16_t params[5] = {1, 2, 3, 4, 5};
  r.params = params;
  r.paramCount = 5;
  const std::pair<int16_t, int32_t> cases[] = {{0, 2}, {2, 3}, {31, 5}, {8, 2}};
  for (auto [type, duration] : cases) {
    r.type = type;
    EXPECT_EQ(LegDuration(r), duration) << type;
  }
  r.paramCount = 1;
  EXPECT_EQ(LegDuration(r), 0);
}

// A leg of 10 updates from (0, 0) to (100, 50): 10 and 5 a update, facing
// the target; at the last record the actor stops.
TEST_F(MoversTest, TenUpdateLegMovesTenAndFive) {
  LoadWithOccupant(0);
  Inside(*actor).x = 999;
  Inside(*actor).flags = 0;
  Inside(*actor).awake = 1;
  // The timeline's first update starts the path, and the mover takes its
  // first step in it.
  world.StartTimeline(0);
  ASSERT_EQ(Movers(), 1);
  EXPECT_EQ(actor->Flags() & kObjectActive, kObjectActive);
  EXPECT_EQ(actor->Awake(), 0);
  EXPECT_EQ(Inside(world).moverRing->counter, 1);
  EXPECT_EQ(Inside(actor).drift[0], 10);
  EXPECT_EQ(Inside(actor).drift[1], 5);
  EXPECT_EQ(Inside(actor).drift[2], 0);
  EXPECT_EQ(actor->Heading(), (Atan2(100, 50) + 1024) & 4095);
  EXPECT_EQ(actor->X(), 0);  // put at the leg's start
  // Nine more updates of the leg, one to change leg, one at the end.
  for (int i = 0; i < 10; ++i) world.UpdateTimeline();
  EXPECT_EQ(Inside(world).moverRing->record, &Record(2));
  EXPECT_EQ(Movers(), 1);
  world.UpdateTimeline();
  EXPECT_EQ(Movers(), 0);
  EXPECT_EQ(Inside(actor).drift[0], 0);
  EXPECT_EQ(notes, (Notes{"ai 1", "play 1 17"}));
}

// A glowing leg (record type 2) stops the effects' glow when it ends.
TEST_F(MoversTest, AGlowingLegStopsTheGlowAtItsEnd) {
  blob.records[1].type = 2;
  blob.records[1].params = {0, 0, 10};
  LoadWithOccupant(0);
  Inside(world).effects = GameNew<CEffectsManager>(&world);
  ASSERT_NE(Inside(world).effects, nullptr);
  Inside(world).effects->StartGlow(1, actor);
  world.StartTimeline(0);
  ASSERT_EQ(Movers(), 1);
  for (int i = 0; i < 9; ++i) world.UpdateTimeline();
  EXPECT_EQ(Inside(world).effects->glowTarget, actor);
  world.UpdateTimeline();  // the leg ends
  EXPECT_EQ(Inside(world).effects->glowTarget, nullptr);
  GameDelete(Inside(world).effects);
  Inside(world).effects = nullptr;
}

TEST_F(MoversTest, AWokenMoverLeavesTheRing) {
  LoadWithOccupant(0);
  world.StartTimeline(0);
  ASSERT_EQ(Movers(), 1);
  Inside(*actor).awake = 1;
  Inside(*actor).x = 30;
  world.UpdateTimeline();
  EXPECT_EQ(Movers(), 0);
  EXPECT_EQ(actor->X(), 30);
  EXPECT_TRUE(notes.empty());
}

TEST_F(MoversTest, NoMoverWithoutAnObject) {
  for (uint16_t occupant : {uint16_t{0xFFFF}, uint16_t{1}}) {
    LoadWithOccupant(occupant);
    world.StartTimeline(0);
    EXPECT_EQ(Movers(), 0) << occupant;
  }
  blob.records[1].slots.clear();
  Load();
  world.StartTimeline(0);
  EXPECT_EQ(Movers(), 0);
}

// A record without a link ends the path whatever its duration.
TEST_F(MoversTest, ARecordWithoutLinksEndsThePath) {
  blob.records[1].links.clear();
  LoadWithOccupant(0);
  world.StartTimeline(0);
  EXPECT_EQ(Movers(), 0);
  EXPECT_EQ(notes, (Notes{"ai 1", "play 1 17"}));
}

// A timeline record without a script counts one update at its arrival, and
// the movers skip that update.
TEST_F(MoversTest, TimelineRecordWithoutScriptCountsOneUpdate) {
  tools::BlobRecord& first = AddRecord(0);  // record 3: wait 2, then record 4
  first.params = {2};
  first.links = {4};
  tools::BlobRecord& second = AddRecord(0);  // record 4: wait 1, then record 0
  second.params = {1};
  second.links = {0};
  LoadWithOccupant(0);
  world.StartTimeline(3);
  ASSERT_NE(Inside(world).timeline, nullptr);
  EXPECT_EQ(Inside(world).timeline->counter, 1);
  world.StartPathMover(1);
  ASSERT_EQ(Movers(), 1);
  world.UpdateTimeline();  // counter 2; the mover steps
  EXPECT_EQ(Inside(world).moverRing->counter, 1);
  world.UpdateTimeline();  // on to record 4; the mover steps
  EXPECT_EQ(Inside(world).timeline->record, &Record(4));
  EXPECT_EQ(Inside(world).moverRing->counter, 2);
  world.UpdateTimeline();  // arrival without a script: the movers wait
  EXPECT_EQ(Inside(world).timeline->counter, 1);
  EXPECT_EQ(Inside(world).moverRing->counter, 2);
  world.UpdateTimeline();  // 1 >= 1: on to record 0
  EXPECT_EQ(Inside(world).timeline->record, &Record(0));
  EXPECT_EQ(Inside(world).moverRing->counter, 3);
}

TEST_F(MoversTest, TimelineWaitsWhileTheMessageHolds) {
  LoadWithOccupant(0);
  Inside(world).messageState = 1;
  world.StartTimeline(0);
  EXPECT_NE(Inside(world).timeline, nullptr);
  EXPECT_EQ(Movers(), 0);
  Inside(world).messageRunOn = 3;
  world.UpdateTimeline();
  EXPECT_EQ(Movers(), 1);
}

// Opcode 90 for an object that already moves starts it again; the other
// movers go on.
TEST_F(MoversTest, RestartingAMoverKeepsTheOthers) {
  CProp* prop = Prop(-1);
  Place(LIST_PROPS, {prop});
  tools::BlobRecord& place = AddRecord(8);  // record 3: the prop's path
  place.params = {0, 4};
  place.links = {2};
  blob.records[0].script = AddScript({{90, {1}}, {90, {3}}, {90, {1}}});
  LoadWithOccupant(0);
  Record(3).propIndex = 0;
  world.StartTimeline(0);
  ASSERT_EQ(Movers(), 2);
  EXPECT_EQ(Inside(world).moverRing->object, prop);
  EXPECT_EQ(Inside(world).moverRing->next->object, actor);
  EXPECT_EQ(prop->Awake(), 0);
  EXPECT_EQ(prop->drift[0], 25);
  EXPECT_EQ(prop->drift[1], 12);
  EXPECT_EQ(Inside(actor).drift[0], 10);
}

// A mesh part that notes the textures it is told to take.
class NotingPart : public CMeshInstance {
 public:
  explicit NotingPart(std::vector<uint16_t> held) : CMeshInstance(0) {
    groupCount = static_cast<uint8_t>(held.size());
    groupTextureIds = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * held.size()));
    for (size_t g = 0; g < held.size(); ++g) groupTextureIds[g] = held[g];
  }
  void SetTextureById(int32_t from, int32_t to) override { taken.push_back({from, to}); }
  std::vector<std::pair<int32_t, int32_t>> taken;
};

// Opcode 320 on a leg's record: an actor takes the row's texture and both
// scales, a prop the row's texture.
TEST_F(MoversTest, ALegsOpcode320RetexturesPropsAndScalesActors) {
  CProp* prop = Prop(-1);
  Place(LIST_PROPS, {prop});
  auto* part = GameNew<NotingPart>(std::vector<uint16_t>{2, 5, 10});
  Inside(*prop).meshParts = static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*)));
  Inside(*prop).meshParts[0] = part;
  Inside(*prop).meshPartCount = 1;
  tools::BlobRecord& place = AddRecord(8);  // record 3: the prop's path
  place.params = {0, 4};
  place.links = {2};
  // Row 7 of the appearance table wears texture 12.
  place.script = AddScript({{320, {0, 7, 150, 50}}});
  blob.records[1].script = AddScript({{320, {0, 0, 150, 50}}});
  blob.records[0].script = AddScript({{90, {1}}, {90, {3}}});
  LoadWithOccupant(0);
  Record(3).propIndex = 0;
  const int32_t propScale = prop->propScale;
  world.StartTimeline(0);
  ASSERT_EQ(Movers(), 2);
  EXPECT_EQ(part->taken, (std::vector<std::pair<int32_t, int32_t>>{{2, 12}, {10, 12}}));
  EXPECT_EQ(prop->propScale, propScale);  // a prop keeps its scale
  EXPECT_EQ(Inside(actor).actorScale, 48);
  EXPECT_EQ(Inside(actor).targetScale, 16);
}

}  // namespace
}  // namespace script_test
