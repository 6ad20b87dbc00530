// The world section of the saved game: the progress save's size, when a
// checkpoint is skipped, a round trip of a small running level, a save that
// does not fit the image, and damaged sections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_lists.h"
#include "tests/support/world_test_access.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"
#include "world/objects/object_ref.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace {

constexpr int32_t kHeaderBytes = 8;

uint32_t U32At(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

class WorldSaveTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(game->SaveData(), nullptr);
    game->SetChapter(1);
    game->SetLevel(0);
  }
  void TearDown() override {
    Inside(*world).scripts.records = nullptr;
    Inside(*world).scripts.recordCount = 0;
    GameFixture::TearDown();
  }

  // A running level: a collision world, the hero, two props and three records.
  void BuildLevel() {
    Inside(*world).collision = GameNew<CCollisionWorld>();
    auto* hero = GameNew<CActorPlayer>(world);
    Place(LIST_HERO, 0, 1, hero);
    Inside(*world).hero = hero;
    Inside(*world).controlled = hero;
    Inside(*world).heroControlled = 1;
    for (int i = 0; i < 2; ++i) {
      auto* prop = GameNew<CProp>(world);
      Place(LIST_PROPS, i, 2, prop);
      prop->Init(100 * i, 50, 0, 0, 0, 0, i == 0 ? PROP_BREAKABLE : PROP_LEDGE, 0, -1, 0);
    }
    records.assign(3, LevelRecord{});
    Inside(*world).scripts.records = records.data();
    Inside(*world).scripts.recordCount = 3;
  }
  template <class T>
  void Place(int32_t list, int32_t slot, int32_t size, T* object) {
    PlaceInList(world, list, slot, size, object);
  }
  CProp* PropAt(int i) { return static_cast<CProp*>(Inside(*world).objectLists[LIST_PROPS][i]); }
  int32_t Length() { return game->SaveData()->GetRecordLength(0); }
  const uint8_t* Image() { return game->SaveData()->dataStream->base; }
  std::vector<uint8_t> Section() { return std::vector<uint8_t>(Image(), Image() + Length()); }
  // Puts bytes into the save image as its data record.
  void PutSection(const std::vector<uint8_t>& bytes) {
    CSaveData* save = game->SaveData();
    save->Clear();
    CMemStream* s = save->GetDataStream();
    s->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    save->EndWrite();
  }

  CWorld* world = nullptr;
  std::vector<LevelRecord> records;
};

TEST_F(WorldSaveTest, ProgressSaveIsHeaderAndProfileOnly) {
  Inside(*world).nextChapter = 2;
  Inside(*world).nextLevel = 1;
  ASSERT_EQ(world->SaveProgress(), 1);
  // magic, level, chapter, full, header-only, the 1,145-byte profile; no markers.
  ASSERT_EQ(Length(), 4 + 4 + 1145);
  EXPECT_EQ(U32At(Image()), 0x11223345u);
  EXPECT_EQ(Image()[4], 1);
  EXPECT_EQ(Image()[5], 2);
  EXPECT_EQ(Image()[6], 0);
  EXPECT_EQ(Image()[7], 1);
}

TEST_F(WorldSaveTest, CheckpointSkippedWhileASequenceRunsUnlessForced) {
  ASSERT_EQ(world->SaveProgress(), 1);
  const std::vector<uint8_t> before = Section();
  Inside(*world).sequencer.running = 1;
  EXPECT_EQ(world->SaveCheckpoint(0, 0), 1);
  EXPECT_EQ(Section(), before);
  EXPECT_EQ(world->SaveCheckpoint(1, 1), 1);
  // Header only, but a checkpoint: the three end markers; no level state, so
  // the full byte stays 0.
  ASSERT_EQ(Length(), kHeaderBytes + 1145 + 12);
  EXPECT_EQ(Image()[6], 0);
  EXPECT_EQ(Image()[7], 1);
  EXPECT_EQ(U32At(Image() + Length() - 12), 0x11111111u);
  EXPECT_EQ(U32At(Image() + Length() - 8), 0x11223345u);
  EXPECT_EQ(U32At(Image() + Length() - 4), 0x22222222u);
}

TEST_F(WorldSaveTest, FullByteZeroRestoresTheProfileOnly) {
  BuildLevel();
  game->Profile()->furthestLevel = 7;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  std::vector<uint8_t> bytes = Section();
  bytes[6] = 0;
  PutSection(bytes);
  game->Profile()->furthestLevel = 0;
  Inside(*world).scriptHeroSwitch = 9;
  PropAt(0)->Break();
  const uint32_t brokenFlags = PropAt(0)->Flags();
  EXPECT_EQ(world->LoadState(), 1);
  EXPECT_EQ(game->Profile()->furthestLevel, 7);
  EXPECT_EQ(Inside(*world).scriptHeroSwitch, 9);
  EXPECT_EQ(PropAt(0)->Flags(), brokenFlags);
}

TEST_F(WorldSaveTest, CheckpointOfAnotherLevelRestoresTheProfileOnly) {
  BuildLevel();
  game->Profile()->furthestLevel = 5;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  game->SetLevel(1);
  game->Profile()->furthestLevel = 0;
  Inside(*world).scriptHeroSwitch = 9;
  EXPECT_EQ(world->LoadState(), 1);
  EXPECT_EQ(game->Profile()->furthestLevel, 5);
  EXPECT_EQ(Inside(*world).scriptHeroSwitch, 9);
}

// A level started counts its own items and kills. A save taken at the
// results of the level before (header and profile only) holds that level's
// counts, which the next one must not start with; a start from the level's
// beginning (a Continue without a checkpoint, a restart) counts from 0; only
// a checkpoint inside this very level brings back what it had counted there.
// The world lives on from start to start: each start after the first follows
// one that restored a checkpoint, and keeps nothing of it.
TEST_F(WorldSaveTest, AContinuedLevelStartsWithItsOwnCounts) {
  enum class Saved { kCheckpointHere, kResultsBefore, kNothing };
  struct Case {
    const char* what;
    Saved saved;
    uint32_t kills;
    uint16_t items;
  };
  const Case cases[] = {
      {"the results of the level before", Saved::kResultsBefore, 0, 0},
      {"a checkpoint of this level", Saved::kCheckpointHere, 3, 4},
      {"the results of the level before, after a checkpoint", Saved::kResultsBefore, 0, 0},
      {"a checkpoint of this level, again", Saved::kCheckpointHere, 3, 4},
      {"the level from its beginning, after a checkpoint", Saved::kNothing, 0, 0},
  };
  BuildLevel();
  CProfile* p = game->Profile();
  game->SetContinuing(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted when the save was taken.
    p->levelKills = 3;
    p->levelCounter = 4;
    if (c.saved == Saved::kCheckpointHere) {
      ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
    } else if (c.saved == Saved::kResultsBefore) {
      Inside(*world).nextChapter = game->Chapter();
      Inside(*world).nextLevel = game->Level();
      ASSERT_EQ(world->SaveProgress(), 1);
    }
    // Counted since, in the play before this start.
    p->levelKills = 1;
    p->levelCounter = 2;
    Inside(*world).mode = c.saved == Saved::kNothing ? 0 : 1;
    world->StartPlay();
    EXPECT_EQ(p->levelKills, c.kills);
    EXPECT_EQ(p->levelCounter, c.items);
  }
  game->SetContinuing(0);
  Inside(*world).mode = 0;
}

TEST_F(WorldSaveTest, RoundTripOfARunningLevel) {
  BuildLevel();
  Inside(*Inside(*world).hero).x = 1234;
  Inside(Inside(*world).hero).pathHeading = 77;
  Inside(*world).scriptHeroSwitch = 0;
  Inside(*world).characterTint[1] = 40;
  Inside(*world).gaugeValue = 12;
  Inside(*world).musicCountdown = 300;
  Inside(*world).objectiveCount = 1;
  Inside(*world).objectives[0][3] = 0xAB;
  Inside(*world).collisionSwitchCount = 1;
  Inside(*world).collisionSwitches[0][0] = 10;
  Inside(*world).collisionSwitchStates[0] = 1;
  Inside(*world).cameraObject = PropAt(1);
  records[1].flags = 0x30005;
  records[1].counter = 6;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> saved = Section();
  EXPECT_EQ(saved[6], 1);
  EXPECT_EQ(saved[7], 0);
  EXPECT_EQ(U32At(saved.data() + saved.size() - 4), 0x22222222u);

  // Play goes on: things change.
  Inside(*Inside(*world).hero).x = 0;
  Inside(Inside(*world).hero).pathHeading = 0;
  Inside(*world).scriptHeroSwitch = 1;
  Inside(*world).characterTint[1] = 255;
  Inside(*world).gaugeValue = 0;
  Inside(*world).musicCountdown = 0;
  Inside(*world).objectiveCount = 0;
  Inside(*world).objectives[0][3] = 0;
  Inside(*world).collisionSwitchCount = 0;
  Inside(*world).cameraObject = nullptr;
  records[1].flags = 0;
  records[1].counter = 0;
  PropAt(0)->Break();

  ASSERT_EQ(world->LoadState(), 1);
  EXPECT_EQ(Inside(Inside(*world).hero).pathHeading, 77);
  EXPECT_EQ(Inside(*world).scriptHeroSwitch, 0);
  EXPECT_EQ(Inside(*world).characterTint[1], 40);
  EXPECT_EQ(Inside(*world).gaugeValue, 12);
  EXPECT_EQ(Inside(*world).musicCountdown, 300);
  EXPECT_EQ(Inside(*world).objectiveCount, 1);
  EXPECT_EQ(Inside(*world).objectives[0][3], 0xAB);
  EXPECT_EQ(Inside(*world).collisionSwitchCount, 1);
  EXPECT_EQ(Inside(*world).collisionSwitches[0][0], 10);
  EXPECT_EQ(Inside(*world).cameraObject, PropAt(1));
  EXPECT_EQ(records[1].flags, 0x30005u);
  EXPECT_EQ(records[1].counter, 6);
  // Saving the restored level again gives the same bytes.
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  EXPECT_EQ(Section(), saved);
}

TEST_F(WorldSaveTest, AnObjectOfTheActorListThatIsNoEnemyIsSavedAsAnEmptySlot) {
  BuildLevel();
  Place(LIST_ACTORS, 0, 1, GameNew<CGameObject>(world));
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> withStranger = Section();
  ASSERT_EQ(world->LoadState(), 1);
  GameDelete(Inside(*world).objectLists[LIST_ACTORS][0]);
  Inside(*world).objectLists[LIST_ACTORS][0] = nullptr;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  EXPECT_EQ(Section(), withStranger);
}

TEST_F(WorldSaveTest, SaveThatDoesNotFitKeepsTheOldCheckpoint) {
  BuildLevel();
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> before = Section();
  // A level of more records than the image holds (6 bytes each).
  records.assign(4000, LevelRecord{});
  Inside(*world).scripts.records = records.data();
  Inside(*world).scripts.recordCount = 4000;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(world->SaveCheckpoint(0, 0), 0);
  EXPECT_EQ(world->SaveProgress(), 1);  // the small one still fits
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 0);
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Length(), 4 + 4 + 1145);
  // The console says so once for the level, though each checkpoint is lost.
  const std::string said = "chapter 1, level 1 needs ";
  const size_t at = console.find(said);
  EXPECT_NE(at, std::string::npos) << console;
  EXPECT_EQ(console.find(said, at + 1), std::string::npos) << console;
  EXPECT_NE(console.find("which keeps 25594"), std::string::npos) << console;
  records.assign(3, LevelRecord{});
  Inside(*world).scripts.records = records.data();
  Inside(*world).scripts.recordCount = 3;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  EXPECT_EQ(Section(), before);
}

TEST_F(WorldSaveTest, DamagedSectionsAreRejectedSafely) {
  BuildLevel();
  Inside(*world).collisionSwitchCount = 1;
  Inside(*world).collisionSwitches[0][0] = 10;
  records[1].flags = 0x30005;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> good = Section();
  // Shorter than the magic, or another magic: nothing is read.
  PutSection({0x45, 0x33, 0x22});
  EXPECT_EQ(world->LoadState(), 0);
  std::vector<uint8_t> wrong = good;
  wrong[0] ^= 1;
  PutSection(wrong);
  EXPECT_EQ(world->LoadState(), 0);
  EXPECT_EQ(world->ReadSavedProfile(), 0);
  // Every cut of the section loads all of the level or none of it: the first
  // item (the collision switches) and a late one (the records) agree.
  for (size_t cut = 4; cut < good.size(); cut += 37) {
    Inside(*world).collisionSwitchCount = 0;
    records[1].flags = 0;
    PutSection(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_EQ(world->LoadState(), 1) << cut;
    EXPECT_EQ(Inside(*world).collisionSwitchCount, records[1].flags == 0x30005u ? 1 : 0) << cut;
  }
  std::vector<uint8_t> switches = good;
  const uint32_t tooMany = 201;
  std::memcpy(switches.data() + kHeaderBytes + 1145, &tooMany, 4);
  PutSection(switches);
  Inside(*world).scriptHeroSwitch = 3;
  EXPECT_EQ(world->LoadState(), 1);
  EXPECT_EQ(Inside(*world).collisionSwitchCount, 0);
  EXPECT_EQ(Inside(*world).scriptHeroSwitch, 3);
}

// A reference to nothing takes 4 bytes, one to an object 8; a reference
// naming a list or slot the level does not have reads back as none.
TEST_F(WorldSaveTest, ObjectReferencesTakeFourOrEightBytes) {
  BuildLevel();
  Inside(*world).cameraObject = nullptr;
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> none = Section();
  Inside(*world).cameraObject = PropAt(1);
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> some = Section();
  ASSERT_EQ(some.size(), none.size() + 4);

  // The camera reference is the only difference: find where it starts.
  size_t at = 0;
  while (at < none.size() && none[at] == some[at]) ++at;
  ASSERT_LT(at + 8, some.size());
  EXPECT_EQ(U32At(none.data() + at), kNoObjectRef);
  EXPECT_EQ(U32At(some.data() + at), static_cast<uint32_t>(LIST_PROPS));
  EXPECT_EQ(U32At(some.data() + at + 4), 1u);

  Inside(*world).cameraObject = PropAt(0);
  PutSection(none);
  ASSERT_EQ(world->LoadState(), 1);
  EXPECT_EQ(Inside(*world).cameraObject, nullptr);

  // Slot 2 of a list of two, and list 12 of twelve: both none.
  const uint32_t kBad[][2] = {{uint32_t(LIST_PROPS), 2u}, {12u, 0u}};
  for (const auto& bad : kBad) {
    std::vector<uint8_t> wrong = some;
    std::memcpy(wrong.data() + at, bad, 8);
    Inside(*world).cameraObject = PropAt(0);
    PutSection(wrong);
    ASSERT_EQ(world->LoadState(), 1);
    EXPECT_EQ(Inside(*world).cameraObject, nullptr);
  }
}

// A dead hero's level is never saved: the last checkpoint stays.
TEST_F(WorldSaveTest, ADeadHerosLevelIsNotSaved) {
  BuildLevel();
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> before = Section();
  Inside(Inside(*world).hero).pathHeading = 99;
  Inside(Inside(*world).hero).state = +PlayerState::DEAD;
  EXPECT_EQ(world->SaveCheckpoint(0, 1), 1);
  EXPECT_EQ(world->SaveCheckpointAt(0), 1);
  EXPECT_EQ(Section(), before);
  EXPECT_EQ(Inside(Inside(*world).hero).state, +PlayerState::DEAD);
}

}  // namespace
