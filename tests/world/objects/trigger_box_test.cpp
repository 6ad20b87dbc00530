// Trigger boxes: the zone and push made from a record's values (halves and
// conversions toward zero, negative sizes), what a level script changes,
// and the saved record: its size, a round trip and a record cut short.
#include "world/objects/trigger_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/save_data.h"
#include "tests/world/objects/block_test_world.h"

namespace {

using block_test::BlockWorld;

TEST(TriggerBoxTest, InitMakesTheZoneAndPushFromTheRecord) {
  struct Case {
    int32_t centre[3], size[3], push, direction, group;
    int32_t zone[6];
    int32_t strength;
  };
  const Case cases[] = {
      // x: 1000 - 201 / 2 = 900 .. 1101; y: -2001 - 50 = -2051 .. -1950;
      // z: a negative size of -51 halves to -25: 325 .. 274. Each times
      // 65536 / 100 toward zero: 589824, 721551, -1344143, -1277952, 212992,
      // 179568. Strength 5: 3276.
      {{1000, -2001, 300},
       {201, 101, -51},
       5,
       1024,
       7,
       {589824, 721551, -1344143, -1277952, 212992, 179568},
       3276},
      // A box of strength 0 pushes nothing; negative strength as the file has it.
      {{0, 0, 0}, {100, 100, 100}, 0, 0, 0, {-32768, 32768, -32768, 32768, -32768, 32768}, 0},
      {{0, 0, 0}, {2, 2, 2}, -7, 3072, -3, {-655, 655, -655, 655, -655, 655}, -4587},
  };
  BlockWorld world;
  for (const Case& c : cases) {
    CTriggerBox box(&world);
    ASSERT_EQ(box.Init(c.centre[0], c.centre[1], c.centre[2], c.size[0], c.size[1], c.size[2], c.push,
                       c.direction, c.group),
              0);
    EXPECT_EQ(box.X(), c.centre[0]);
    EXPECT_EQ(box.Z(), c.centre[2]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(box.zone[i], c.zone[i]) << c.centre[0] << " bound " << i;
    EXPECT_EQ(box.strength, c.strength);
    EXPECT_EQ(box.direction, c.direction);
    EXPECT_EQ(box.group, c.group);
  }
}

TEST(TriggerBoxTest, ScriptArgumentsBelowZeroKeepTheOldValues) {
  struct Case {
    int32_t strength, direction;
    int32_t expectStrength, expectDirection;
  };
  // The box starts with strength 0 (no push) and direction 512.
  const Case cases[] = {
      {-1, -1, 0, 512},           // nothing changes
      {100, -1, 65536, 512},      // the box now pushes 1.0 a frame
      {-5, 2048, 0, 2048},        // the direction alone
      {7, 0, 4587, 0},            // 7 * 65536 / 100 toward zero; direction 0 is a value
      {0, -100, 0, 512},          // strength 0 stops the push
      {250, 3072, 163840, 3072},  // both
  };
  BlockWorld world;
  for (const Case& c : cases) {
    CTriggerBox box(&world);
    box.Init(0, 0, 0, 10, 10, 10, 0, 512, 1);
    ASSERT_EQ(box.strength, 0);
    box.SetPush(c.strength, c.direction);
    EXPECT_EQ(box.strength, c.expectStrength) << c.strength << " " << c.direction;
    EXPECT_EQ(box.direction, c.expectDirection) << c.strength << " " << c.direction;
  }
}

TEST(TriggerBoxTest, SavedRecordIsStrengthThenDirectionAndLoadsOverTheRecordsValues) {
  BlockWorld world;
  CTriggerBox saved(&world);
  saved.Init(0, 0, 0, 10, 10, 10, 5, 1024, 1);
  saved.SetPush(200, 3000);
  uint8_t image[16] = {};
  CMemStream out(image, sizeof image);
  saved.Save(&out);
  ASSERT_EQ(out.Tell(), kTriggerBoxRecordBytes);
  ASSERT_EQ(kTriggerBoxRecordBytes, 8);
  uint32_t words[2];
  std::memcpy(words, image, 8);
  EXPECT_EQ(words[0], 131072u);  // 200 * 65536 / 100
  EXPECT_EQ(words[1], 3000u);

  // A box built from its record again takes the saved values, not the record's.
  CTriggerBox loaded(&world);
  loaded.Init(0, 0, 0, 10, 10, 10, 5, 1024, 1);
  CMemStream in(image, kTriggerBoxRecordBytes);
  ASSERT_EQ(loaded.Load(&in), 1);
  EXPECT_EQ(loaded.strength, 131072);
  EXPECT_EQ(loaded.direction, 3000);
  EXPECT_EQ(loaded.group, 1);
}

TEST(TriggerBoxTest, RecordCutShortIsRejectedAndChangesNothing) {
  BlockWorld world;
  uint8_t image[8] = {0xFF, 0xFF, 0, 0, 0x00, 0x08, 0, 0};
  for (int32_t length = 0; length < kTriggerBoxRecordBytes; ++length) {
    CTriggerBox box(&world);
    box.Init(0, 0, 0, 10, 10, 10, 5, 1024, 1);
    CMemStream in(image, length);
    EXPECT_EQ(box.Load(&in), 0) << length;
    EXPECT_EQ(box.strength, 3276);
    EXPECT_EQ(box.direction, 1024);
  }
}

}  // namespace
