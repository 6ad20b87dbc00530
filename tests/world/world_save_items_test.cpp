// The running level's part of the saved game read back item by item, in the
// order the section keeps them, against the values the level was given:
// collision switches, characters, pickups, props, trigger boxes, level
// records, alarm, script switch, alarm script, objectives, geometry, fog,
// tint, the reserved byte, the camera block, the sequence, the gauge timer,
// the music countdown, the level's entry and the end markers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/game/game.h"
#include "core/save_data.h"
#include "render/rasterizer.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_lists.h"
#include "tests/support/world_test_access.h"
#include "world/game_camera.h"
#include "world/objects/level_record.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/objects/trigger_box.h"
#include "world/stimulus_list.h"
#include "world/world.h"

namespace {

// The profile is skipped as one block of this size, so only its length matters here; if the
// written profile grows or shrinks, every later read shifts and the expectations after it fail.
constexpr int32_t kProfileBytes = 1145;
// The view camera's own record closes the camera block and is skipped unread, like the profile.
constexpr int32_t kViewCameraBytes = 409;
// Written where an object reference is null, as the third prop's empty owner reads back.
constexpr uint32_t kNull = 0xFFFFFFFFu;

// Reads the section from its start, little-endian.
class SectionReader {
 public:
  // Takes the image by value and moves it in; reading begins at offset 0 and only moves forward.
  explicit SectionReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint8_t U8() { return Take(1)[0]; }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    // Low byte first: the bytes FE FF give 0xFFFE, which is how the level record's counter of -2
    // reads back.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    // The top byte is widened to unsigned before its shift, so a byte of 0x80 or more does not
    // shift into the sign of an int; the lower three fit an int either way.
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
  }
  // Reinterprets the same bits, so 0xFFFFFFFB reads as -5.
  int32_t S32() { return static_cast<int32_t>(U32()); }
  std::vector<uint8_t> Bytes(size_t n) {
    const uint8_t* p = Take(n);
    return std::vector<uint8_t>(p, p + n);
  }
  // Used after the end markers to prove the section holds nothing more.
  size_t Left() const { return bytes_.size() - at_; }

 private:
  // On an overrun it records a non-fatal failure, parks the cursor at the end so every later read
  // fails too, and returns zeroed padding of the asked size so callers never read past the image.
  const uint8_t* Take(size_t n) {
    if (at_ + n > bytes_.size()) {
      ADD_FAILURE() << "the section ends at " << bytes_.size() << ", " << n << " more asked at " << at_;
      at_ = bytes_.size();
      pad_.assign(n, 0);
      return pad_.data();
    }
    const uint8_t* p = bytes_.data() + at_;
    at_ += n;
    return p;
  }
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> pad_;
  size_t at_ = 0;
};

// An object's own record, as the object writes it into a stream of its own.
template <class F>
std::vector<uint8_t> RecordOf(F write) {
  // The buffer is trimmed to the stream's final position, so the vector holds exactly the bytes
  // the object wrote, ready to compare byte for byte with its copy inside the section.
  std::vector<uint8_t> buffer(8192);
  CMemStream stream(buffer.data(), static_cast<int32_t>(buffer.size()));
  write(&stream);
  buffer.resize(static_cast<size_t>(stream.Tell()));
  return buffer;
}

// Chapter 1, level 0 is current, and its chapter data is the fixture's own, so the level entry
// words the section ends with come from this chapter's first level words.
class WorldSaveItems : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(game->SaveData(), nullptr);
    ASSERT_NE(Inside(*world).renderer, nullptr);
    game->SetChapter(1);
    game->SetLevel(0);
    InsideGame(*game).chapterData[1] = &chapter;
  }
  void TearDown() override {
    // The world's pointers into the fixture's records, sequences, stimuli and chapter are cleared
    // before the base teardown, because those members end with the fixture.
    Inside(*world).scripts.records = nullptr;
    Inside(*world).scripts.recordCount = 0;
    Inside(*world).scripts.sequences = nullptr;
    Inside(*world).scripts.sequenceCount = 0;
    Inside(*world).sequencer.running = 0;
    Inside(*world).sequencer.sequence = nullptr;
    Inside(*world).stimuli = nullptr;
    InsideGame(*game).chapterData[1] = nullptr;
    GameFixture::TearDown();
  }
  template <class T>
  T* Place(int32_t list, int32_t slot, int32_t size, T* object) {
    return PlaceInList(world, list, slot, size, object);
  }

  CWorld* world = nullptr;
  CChapterData chapter{};
  CStimulusList stimuli;
  std::vector<LevelRecord> records;
  SequenceRecord sequences[2] = {};
};

TEST_F(WorldSaveItems, TheLevelsItemsFollowInTheirOrder) {
  // 7: two collision switches, the first on.
  Inside(*world).collisionSwitchCount = 2;
  // Stored as given and read back as signed words, three per switch, before the state bytes.
  const int32_t points[2][3] = {{65536, -131072, 6553}, {1, 2, 3}};
  std::memcpy(Inside(*world).collisionSwitches, points, sizeof points);
  Inside(*world).collisionSwitchStates[0] = 1;
  Inside(*world).collisionSwitchStates[1] = 0;

  // 8: the Lady under control; the hero's record, then hers.
  Inside(*world).riding = 0;
  // Saved as the first byte of the characters' item; the hero's record follows, then the Lady's.
  Inside(*world).heroControlled = 0;
  auto* hero = Place(LIST_HERO, 0, 1, GameNew<CActorPlayer>(world));
  Inside(*world).hero = hero;
  // This heading reappears inside the camera block, after the sector heights.
  Inside(hero).pathHeading = 3072;
  auto* lady = Place(LIST_LADY, 0, 1, GameNew<CActorLady>(world));
  Inside(*world).companion = lady;
  Inside(*world).controlled = lady;

  // 9: the pickups: entry 3 hidden, the rest plain; two queued orbs.
  auto* pickups = GameNew<CPickupManager>(world);
  Inside(*world).pickups = pickups;
  for (CProp& entry : Inside(*pickups).entries) {
    Inside(entry).flags = 0;
    entry.hidden = 0;
  }
  Inside(*pickups).entries[3].hidden = 1;
  // Each of the 100 entries saves a hidden byte and then its flags word; only entry 3 differs.
  Inside(Inside(*pickups).entries[3]).flags = 0x10;
  // The queue saves its count and then one pending byte per queued orb.
  Inside(*pickups).queueCount = 2;
  Inside(*pickups).queue[0].pending = 1;
  Inside(*pickups).queue[1].pending = 0;

  // 11: three props: out of play; in play; in play and changed.
  CProp* props[3];
  for (int i = 0; i < 3; ++i) props[i] = Place(LIST_PROPS, i, 3, GameNew<CProp>(world));
  // A prop out of play saves only its hidden byte and flags.
  Inside(*props[0]).flags = 0x20000000;
  // Read back as 0x81000000, so the active flag is saved as the top bit of the word.
  Inside(*props[1]).flags = kObjectActive | 0x01000000;
  props[1]->state = 2;
  props[1]->counter = 77;
  // The owner is saved as its list and slot, read back as 3 and then 0.
  props[1]->owner = props[0];
  props[1]->dirty = 0;
  Inside(*props[2]).flags = kObjectActive;
  Inside(*props[2]).kind = 0;
  props[2]->state = 0;
  props[2]->counter = -5;
  props[2]->owner = nullptr;
  // A dirty prop appends its counter again and its scale after the dirty byte.
  props[2]->dirty = 1;
  props[2]->propScale = 300;

  // 14: a trigger box.
  auto* box = Place(LIST_TRIGGERS, 0, 1, GameNew<CTriggerBox>(world));
  box->strength = 10485;
  box->direction = 2048;

  // 15: two level records.
  records.assign(2, LevelRecord{});
  records[0].flags = 0x41;
  records[0].counter = 3;
  // The counter is saved in 16 bits, so -2 reads back as 0xFFFE.
  records[1].flags = 0x80000001u;
  records[1].counter = -2;
  Inside(*world).scripts.records = records.data();
  Inside(*world).scripts.recordCount = 2;

  // 16-19.
  Inside(*world).stimuli = &stimuli;
  // Saved as one byte, before the script switch byte.
  stimuli.SetAlarmPercent(40);
  Inside(*world).scriptHeroSwitch = 0;
  Inside(*world).alarmScript = 4;
  Inside(*world).alarmReload = 90;
  Inside(*world).alarmCountdown = 12;
  Inside(*world).alarmFlag = 1;
  Inside(*world).objectiveCount = 1;
  // All eleven words of the objective are saved in order.
  const int32_t objective[11] = {0, 1, 50, -1, 2, -1, 7, 100, 200, 9, 5};
  std::memcpy(Inside(*world).objectives[0], objective, sizeof objective);

  // 20-22: no geometry; the fog; the tint.
  Inside(*world).levelNodeCount = 0;
  CRasterizer* r = Inside(*world).renderer;
  int32_t* fogWords[17] = {&r->fogNear,    &r->fogFar,        &r->fogStartA,      &r->fogCurrentA,
                           &r->fogTargetA, &r->fogStartB,     &r->fogCurrentB,    &r->fogTargetB,
                           &r->fogSwitchB, &r->fogStartC,     &r->fogCurrentC,    &r->fogTargetC,
                           &r->fogSwitchC, &r->fogColorStart, &r->fogColorTarget, &r->fogStep,
                           &r->fogSteps};
  // Seventeen fog words, valued 100 to 116, so a swapped pair would show its index.
  for (int i = 0; i < 17; ++i) *fogWords[i] = 100 + i;
  r->fogColorPacked = 0x00A00C05u;
  r->fogColor = 0x1234;
  Inside(*world).characterTint[0] = 200;
  Inside(*world).characterTint[1] = 150;
  Inside(*world).characterTint[2] = 100;

  // 24: the camera block.
  Inside(*world).cameraObject = props[1];
  Inside(*world).cameraWord = 11;
  Inside(*world).sequenceEnded = 1;
  CameraParameters& p = Inside(*world).cameraParams;
  p.lateralLeft = -101;
  p.lateralRight = 102;
  p.backBase = 2003;
  p.backTop = 2404;
  p.upBase = 305;
  p.upTop = 2606;
  p.focusBase = 157;
  p.focusTop = -408;
  p.finisher[0] = 151;
  p.finisher[1] = -402;
  p.finisher[2] = 203;
  p.fovTarget = 38;
  p.fovStep = -2;
  p.fovFramesLeft = 4;
  Inside(*world).cameraMode = 2;
  for (int i = 0; i < 8; ++i) Inside(*world).sectorBounds[i] = 100 * (i + 1);
  Inside(*world).sectorCentre[0] = 1000;
  Inside(*world).sectorCentre[1] = -2000;
  Inside(*world).sectorHeights[0] = 110;
  Inside(*world).sectorHeights[1] = 260;
  Inside(*world).sectorHeights[2] = 810;
  Inside(*world).cameraWords[0] = 5;
  Inside(*world).cameraWords[1] = 6;
  auto* camera = GameNew<CGameCamera>(world);
  Inside(*world).gameCamera = camera;
  int32_t* vectors[6] = {camera->eye,       camera->target,  camera->focus,
                         camera->focusGoal, camera->eyeGoal, camera->targetGoal};
  for (int v = 0; v < 6; ++v)
    for (int k = 0; k < 3; ++k) vectors[v][k] = 1000 * (v + 1) + k;
  camera->lateral = 31;
  camera->back = 32;
  camera->up = 33;
  camera->fov = 34;
  camera->fovGoal = 35;
  camera->finisherTime = 36;
  camera->finisherFrames = 37;
  camera->finisherStep = 38;
  camera->heading = 39;
  camera->focusMoving = 1;

  // 25: sequence 1 plays, started with the value 7 by the script of record 1
  // that resumes at its step 3.
  Inside(*world).scripts.sequences = sequences;
  Inside(*world).scripts.sequenceCount = 2;
  Inside(*world).sequencer.running = 1;
  Inside(*world).sequencer.sequence = &sequences[1];
  Inside(*world).sequencer.startValue = 7;
  Inside(*world).suspendedRecord = 1;
  Inside(*world).suspendedStep = 3;

  // 26-28.
  Inside(*world).gaugeValue = 13;
  Inside(*world).gaugeLimit = 40;
  Inside(*world).musicCountdown = 815;
  const int32_t entry[6] = {-1, 5, 6, 7, 8, 9};
  std::memcpy(chapter.levelWords[0], entry, sizeof entry);

  // The characters' and the view camera's own records, written by them.
  const std::vector<uint8_t> heroRecord = RecordOf([&](CMemStream* s) { hero->Save(s); });
  const std::vector<uint8_t> ladyRecord = RecordOf([&](CMemStream* s) { lady->Save(s); });
  ASSERT_FALSE(heroRecord.empty());
  ASSERT_FALSE(ladyRecord.empty());

  // A checkpoint while a sequence plays is forced.
  ASSERT_EQ(world->SaveCheckpoint(0, 1), 1);
  // The reader is bounded by the record's own length, so the final Left check proves the section
  // ends exactly at the markers.
  const int32_t length = game->SaveData()->GetRecordLength(0);
  const uint8_t* image = game->SaveData()->dataStream->base;
  SectionReader in(std::vector<uint8_t>(image, image + length));

  // 1-6: magic, level, chapter, full, header only, the profile.
  EXPECT_EQ(in.U32(), 0x11223345u);
  // Level 0, chapter 1, the full flag, then the header-only flag clear.
  EXPECT_EQ(in.U8(), 0);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.U8(), 0);
  in.Bytes(kProfileBytes);

  {
    SCOPED_TRACE("7 collision switches");
    EXPECT_EQ(in.U32(), 2u);
    for (const auto& point : points)
      for (int32_t v : point) EXPECT_EQ(in.S32(), v);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U8(), 0);
  }
  {
    SCOPED_TRACE("8 characters");
    // The heroControlled value of 0 from the setup.
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.Bytes(heroRecord.size()), heroRecord);
    EXPECT_EQ(in.Bytes(ladyRecord.size()), ladyRecord);
  }
  {
    SCOPED_TRACE("9 pickups");
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(in.U8(), i == 3 ? 1 : 0) << i;
      EXPECT_EQ(in.U32(), i == 3 ? 0x10u : 0u) << i;
    }
    EXPECT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U8(), 0);
  }
  {
    SCOPED_TRACE("10 enemies: none; 11 props");
    // Out of play: hidden, flags.
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U32(), 0x20000000u);
    // In play: hidden, flags, state, counter, owner (list 3, slot 0), dirty.
    EXPECT_EQ(in.U8(), 0);
    // The extra flag bit plus the active bit in the top position.
    EXPECT_EQ(in.U32(), 0x81000000u);
    EXPECT_EQ(in.U8(), 2);
    EXPECT_EQ(in.U32(), 77u);
    EXPECT_EQ(in.U32(), 3u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U8(), 0);
    // Changed: then the counter again and the scale (a plain kind, no box).
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U32(), 0x80000000u);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.S32(), -5);
    // The null owner of the third prop.
    EXPECT_EQ(in.U32(), kNull);
    // Dirty, so the counter repeats and the scale of 300 follows; a plain kind saves no box after
    // it.
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.S32(), -5);
    EXPECT_EQ(in.U32(), 300u);
  }
  {
    SCOPED_TRACE("12, 13 blocks and blades: none; 14 trigger boxes");
    // The trigger box saves its strength and direction words only.
    EXPECT_EQ(in.U32(), 10485u);
    EXPECT_EQ(in.U32(), 2048u);
  }
  {
    SCOPED_TRACE("15 level records");
    EXPECT_EQ(in.U32(), 0x41u);
    EXPECT_EQ(in.U16(), 3);
    EXPECT_EQ(in.U32(), 0x80000001u);
    EXPECT_EQ(in.U16(), 0xFFFE);
  }
  {
    SCOPED_TRACE("16 alarm, 17 script switch, 18 alarm script, 19 objectives");
    // The alarm percent, then the script switch byte.
    EXPECT_EQ(in.U8(), 40);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U32(), 4u);
    EXPECT_EQ(in.U32(), 90u);
    EXPECT_EQ(in.U32(), 12u);
    // The alarm flag byte, then the objective count byte, then the objective's words.
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U8(), 1);
    for (int32_t v : objective) EXPECT_EQ(in.S32(), v);
  }
  {
    SCOPED_TRACE("20 geometry, 21 fog, 22 tint, 23 reserved");
    // No geometry nodes, so the count is zero and nothing follows it before the fog.
    EXPECT_EQ(in.U32(), 0u);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(in.S32(), 100 + i) << i;
    EXPECT_EQ(in.U32(), 0x00A00C05u);
    EXPECT_EQ(in.U32(), 0x1234u);
    EXPECT_EQ(in.U32(), 200u);
    EXPECT_EQ(in.U32(), 150u);
    EXPECT_EQ(in.U32(), 100u);
    // The reserved byte is written as zero.
    EXPECT_EQ(in.U8(), 0);
  }
  {
    SCOPED_TRACE("24 camera block");
    EXPECT_EQ(in.U32(), 3u);  // the camera object: list 3, slot 1
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.S32(), 11);
    EXPECT_EQ(in.U8(), 1);
    // The eight camera parameters in the order lateral, back, up and focus, each base before top.
    for (int32_t v : {-101, 102, 2003, 2404, 305, 2606, 157, -408}) EXPECT_EQ(in.S32(), v);
    for (int32_t v : {151, -402, 203}) EXPECT_EQ(in.S32(), v);
    for (int32_t v : {38, -2, 4}) EXPECT_EQ(in.S32(), v);
    // The camera mode, then the eight sector bounds.
    EXPECT_EQ(in.S32(), 2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(in.S32(), 100 * (i + 1));
    for (int32_t v : {1000, -2000, 110, 260, 810}) EXPECT_EQ(in.S32(), v);
    // The hero's path heading, though the Lady is the one under control.
    EXPECT_EQ(in.S32(), 3072);
    EXPECT_EQ(in.S32(), 5);
    EXPECT_EQ(in.S32(), 6);
    // The game camera: six vectors and (lateral, back, up), six words, a byte.
    for (int v = 0; v < 6; ++v)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(in.S32(), 1000 * (v + 1) + k);
    // Lateral, back, up, fov, fov goal, the three finisher words and the heading, numbered 31 to
    // 39 in the setup.
    for (int32_t v = 31; v <= 39; ++v) EXPECT_EQ(in.S32(), v);
    // The focusMoving flag.
    EXPECT_EQ(in.U8(), 1);
    in.Bytes(kViewCameraBytes);
  }
  {
    SCOPED_TRACE("25 sequence");
    // Running, then the playing sequence's index in the script table (sequences[1]), its start
    // value, and the suspended record and step.
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), 7u);
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), 3u);
  }
  {
    SCOPED_TRACE("26 gauge timer, 27 music countdown, 28 level entry, markers");
    EXPECT_EQ(in.U32(), 13u);
    EXPECT_EQ(in.U32(), 40u);
    // The music countdown is saved in 16 bits.
    EXPECT_EQ(in.U16(), 815);
    // The six entry words of chapter 1's level 0, the first of them -1.
    for (int32_t v : entry) EXPECT_EQ(in.S32(), v);
    // The end markers repeat the opening word between two fixed words.
    EXPECT_EQ(in.U32(), 0x11111111u);
    EXPECT_EQ(in.U32(), 0x11223345u);
    EXPECT_EQ(in.U32(), 0x22222222u);
    EXPECT_EQ(in.Left(), 0u);
  }
}

}  // namespace
