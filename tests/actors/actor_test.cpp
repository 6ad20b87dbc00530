// The character base: the animation sequence, health, the hit cylinder and
// cones, the projectile pools, the status icon, the model by appearance row,
// the fade while drawing, and the character record.
#include "actors/actor.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/rasterizer.h"
#include "tests/render/morph_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/character_model_writer.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"
#include "world/world.h"

namespace {

using object_test::TestWorld;

// A character that records the animations it starts.
class RecordingActor : public CActor {
 public:
  using CActor::CActor;
  // Only records the id and the flags and starts no animation, so the sequence tests need no
  // model.
  void SetAnimation(int32_t animation, int32_t animFlags) override {
    started.push_back(animation);
    lastFlags = animFlags;
  }
  std::vector<int32_t> started;
  int32_t lastFlags = -1;
};

// A character made without a world starts with input on, appearance row 1, grip bone 255, scale
// 32, fade level 7936 with no fade speed, and zero health and maximum.
TEST(Actor, ConstructorValues) {
  CActor actor;
  EXPECT_EQ(Inside(actor).inputEnabled, 1);
  EXPECT_EQ(Inside(actor).appearance, 1);
  EXPECT_EQ(Inside(actor).gripBone, 255);
  EXPECT_EQ(Inside(actor).actionMode, ACTION_NONE);
  EXPECT_EQ(Inside(actor).actorScale, 32);
  EXPECT_EQ(actor.FadeSpeed(), 0);
  EXPECT_EQ(actor.FadeLevel(), 7936);
  EXPECT_EQ(Inside(actor).health, 0);
  EXPECT_EQ(Inside(actor).maxHealth, 0);
}

// StartSequence stores four ids and starts the first with flags 17. AdvanceSequence(0) means the
// running step has not ended; AdvanceSequence(1) moves on and starts the next id. It returns 1
// once the next id is negative, leaving the step index on that id.
TEST(Actor, SequenceOfTwoStepsEndsAtTheFirstNegativeId) {
  RecordingActor actor;
  EXPECT_EQ(actor.StartSequence(10, 11, -1, -1), 1);
  EXPECT_EQ(Inside(actor).sequenceStep, 0);
  EXPECT_EQ(actor.started, (std::vector<int32_t>{10}));
  EXPECT_EQ(actor.lastFlags, 17);
  EXPECT_EQ(actor.AdvanceSequence(0), 0);  // the step has not ended
  EXPECT_EQ(Inside(actor).sequenceStep, 0);
  EXPECT_EQ(actor.AdvanceSequence(1), 0);
  EXPECT_EQ(Inside(actor).sequenceStep, 1);
  EXPECT_EQ(actor.started, (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(actor.AdvanceSequence(1), 1);  // step 2 holds -1: finished
  EXPECT_EQ(Inside(actor).sequenceStep, 2);
  EXPECT_EQ(actor.started.size(), 2u);
}

// With all four ids valid, the step index stops at 3; the fourth AdvanceSequence(1) reports
// finished without starting anything or stepping past the last slot.
TEST(Actor, SequencePastTheFourthStepStaysAtThree) {
  RecordingActor actor;
  const int32_t ids[4] = {1, 2, 3, 4};
  EXPECT_EQ(actor.StartSequenceList(ids), 1);
  EXPECT_EQ(actor.AdvanceSequence(1), 0);
  EXPECT_EQ(actor.AdvanceSequence(1), 0);
  EXPECT_EQ(actor.AdvanceSequence(1), 0);
  EXPECT_EQ(Inside(actor).sequenceStep, 3);
  EXPECT_EQ(actor.AdvanceSequence(1), 1);
  EXPECT_EQ(Inside(actor).sequenceStep, 3);
  EXPECT_EQ(actor.started, (std::vector<int32_t>{1, 2, 3, 4}));
}

// A negative first id returns 0 and starts nothing, yet the other ids are still stored.
TEST(Actor, SequenceWithANegativeFirstIdStartsNothing) {
  RecordingActor actor;
  EXPECT_EQ(actor.StartSequence(-1, 5, 6, 7), 0);
  EXPECT_TRUE(actor.started.empty());
  EXPECT_EQ(Inside(actor).sequenceAnims[1], 5);
}

// Health stays between 0 and the maximum, and lowering the maximum pulls health down with it.
// Adding 2147483647 to health 0 would overflow an s32 if added plainly; the result is the maximum,
// 100, so the sum is clamped without wrapping.
TEST(Actor, HealthClamps) {
  CActor actor;
  actor.SetMaxHealth(200);
  actor.SetHealth(500);
  EXPECT_EQ(Inside(actor).health, 200);
  actor.SetHealth(-3);
  EXPECT_EQ(Inside(actor).health, 0);
  actor.SetHealth(150);
  actor.SetMaxHealth(100);  // lowered with the maximum
  EXPECT_EQ(Inside(actor).health, 100);
  actor.AddHealth(-2000000000);
  EXPECT_EQ(Inside(actor).health, 0);
  actor.AddHealth(2147483647);  // no wrap past the s32 range
  EXPECT_EQ(Inside(actor).health, 100);
  actor.AddHealth(-30);
  EXPECT_EQ(Inside(actor).health, 70);
}

// The cylinder stands on the character's feet with radius 40, compared as squares against 1600,
// and height 160. A margin m adds m to the radius, lowers the bottom by m and raises the top by m.
// With a margin of 10, the last case is inside at radius 50 and height 170.
TEST(Actor, HitCylinder) {
  CActor actor;
  Inside(actor).x = 1000;
  Inside(actor).y = -500;
  Inside(actor).z = 200;
  struct Case {
    int32_t dx, dy, dz, margin;
    int expected;
  };
  const Case cases[] = {
      {40, 0, 0, 0, 1},     // on the rim at foot height
      {41, 0, 0, 0, 0},     // just outside
      {28, 28, 0, 0, 1},    // 28^2 * 2 = 1568 <= 1600
      {29, 29, 0, 0, 0},    // 1682 > 1600
      {0, 0, 160, 0, 1},    // the top of the cylinder
      {0, 0, 161, 0, 0},    // one above it
      {0, 0, -1, 0, 0},     // below the feet
      {0, 0, -10, 10, 1},   // a margin reaches below the feet
      {50, 0, 170, 10, 1},  // and widens and raises the cylinder
  };
  for (const Case& c : cases) {
    const int32_t point[3] = {actor.X() + c.dx, actor.Y() + c.dy, actor.Z() + c.dz};
    EXPECT_EQ(actor.ContainsPoint(point, c.margin), c.expected) << c.dx << "," << c.dy << "," << c.dz;
  }
}

// A full turn is 4096, so 1024 is a quarter turn. Heading 1024 faces +x, a half angle of 512 spans
// 45 degrees on each side, and the side point at 90 degrees needs a half angle of at least 1024.
// The range is a horizontal circle of 150 with a height limit of 50.
TEST(Actor, RangeAndCone) {
  const int32_t origin[3] = {0, 0, 0};
  // Heading 1024 faces +x.
  const int32_t ahead[3] = {100, 0, 0};
  const int32_t behind[3] = {-100, 0, 0};
  const int32_t side[3] = {0, 100, 0};
  EXPECT_EQ(CActor::IsInRangeAndCone(ahead, origin, 1024, 512, 150, 50), 1);
  EXPECT_EQ(CActor::IsInRangeAndCone(behind, origin, 1024, 512, 150, 50), 0);
  EXPECT_EQ(CActor::IsInRangeAndCone(side, origin, 1024, 1024, 150, 50), 1);
  EXPECT_EQ(CActor::IsInRangeAndCone(side, origin, 1024, 1023, 150, 50), 0);
  // A half angle of 2048 or more takes every direction within the range.
  EXPECT_EQ(CActor::IsInRangeAndCone(behind, origin, 1024, 2048, 150, 50), 1);
  const int32_t corner[3] = {110, 110, 0};  // inside the range box, outside the circle
  // sqrt(110^2 + 110^2) is about 155.6, which is past the 150 circle even with every direction
  // allowed.
  EXPECT_EQ(CActor::IsInRangeAndCone(corner, origin, 1024, 4096, 150, 50), 0);
  const int32_t high[3] = {100, 0, 51};
  EXPECT_EQ(CActor::IsInRangeAndCone(high, origin, 1024, 4096, 150, 50), 0);
}

// Thirty inactive props serve as the projectile pools, and propPools gives the first prop index of
// each pool.
class ProjectileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entry 0 (arrows) at slot 0, entry 2 (thrown) at slot 10, entry 4 (shots)
    // at slot 20; 30 props in all.
    for (int i = 0; i < 30; ++i) Inside(*world.Add(LIST_PROPS, 0, 0, 0)).flags = 0;
    world.propPools[0] = 0;
    world.propPools[2] = 10;
    world.propPools[4] = 20;
  }
  // Counts the props in [first, first + count) that carry the active flag.
  int32_t CountActive(int first, int count) {
    int32_t n = 0;
    for (int i = first; i < first + count; ++i)
      n += (world.lists[LIST_PROPS][i]->Flags() & kObjectActive) != 0;
    return n;
  }
  TestWorld world;
};

// Shots come from the pool at 20 and get four objects, thrown ones from the pool at 10 and get
// ten, and kind 64 from the pool at 0 and gets ten. Once a pool's quota is active, the next launch
// returns null.
TEST_F(ProjectileTest, PoolsOfFourAndTen) {
  CActor actor(&world);
  const int32_t target[3] = {1000, 0, 0};
  for (int i = 0; i < 4; ++i) {
    CGameObject* shot = actor.LaunchProjectile(target, kProjectileShot, 2);
    ASSERT_EQ(shot, world.lists[LIST_PROPS][20 + i]);
  }
  EXPECT_EQ(actor.LaunchProjectile(target, kProjectileShot, 2), nullptr);  // the fifth: none free
  EXPECT_EQ(CountActive(20, 10), 4);
  for (int i = 0; i < 10; ++i) EXPECT_NE(actor.LaunchProjectile(target, kProjectileThrown, 2), nullptr);
  // Cleared so the check below shows that a refused launch never reaches the world's launch call.
  world.launched = nullptr;
  EXPECT_EQ(actor.LaunchProjectile(target, kProjectileThrown, 2), nullptr);
  EXPECT_EQ(world.launched, nullptr);  // nothing moves
  EXPECT_EQ(CountActive(10, 10), 10);
  for (int i = 0; i < 10; ++i) EXPECT_NE(actor.LaunchProjectile(target, 64, 2), nullptr);
  EXPECT_EQ(actor.LaunchProjectile(target, 64, 2), nullptr);
  EXPECT_EQ(CountActive(0, 10), 10);
}

// The thrown object starts at the character's position raised by 100, faces the target (heading
// 1024 for +x), and is launched straight with 3 * 65536 along x and nothing on the other axes.
TEST_F(ProjectileTest, ThrownObjectsFlyStraightAtThreeMetresAFrame) {
  CActor actor(&world);
  Inside(actor).x = 100;
  const int32_t target[3] = {400, 0, 100};  // level with the start point (100 above the feet)
  CGameObject* thrown = actor.LaunchProjectile(target, kProjectileThrown, 2);
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->X(), 100);
  EXPECT_EQ(thrown->Z(), 100);
  EXPECT_EQ(thrown->Heading(), 1024);  // toward +x
  EXPECT_EQ(world.launchStraight, 1);
  EXPECT_EQ(world.launchVelocity[0], 3 * 65536);
  EXPECT_EQ(world.launchVelocity[1], 0);
  EXPECT_EQ(world.launchVelocity[2], 0);
}

TEST_F(ProjectileTest, OtherKindsArcUnderGravity) {
  CActor actor(&world);
  // No bone: the start point is the character's position; 2 m ahead at the
  // same height: t = 2.0, vz = (2.0 * 5242 >> 16) / 2 = 10484 / 2 = 5242.
  const int32_t target[3] = {0, -200, 0};
  ASSERT_NE(actor.LaunchProjectile(target, 64, 2), nullptr);
  EXPECT_EQ(world.launchStraight, 0);
  EXPECT_EQ(world.launchVelocity[2], 5242);
  EXPECT_EQ(world.launchVelocity[0], 0);
  // The horizontal part runs toward the target, along -y.
  EXPECT_EQ(world.launchVelocity[1], -65536);
}

// The test world gives the character no node for an icon, so ShowStatusIcon leaves both the icon
// and its ticks at 0.
TEST(Actor, StatusIconWithoutANodeIsCleared) {
  TestWorld world;
  CActor actor(&world);
  actor.ShowStatusIcon(3, 40);
  EXPECT_EQ(Inside(actor).statusIcon, 0);
  EXPECT_EQ(Inside(actor).statusIconTicks, 0);
}

// Icon 8 keeps its ticks forever. Any other icon loses one tick per update and clears when its
// ticks run out: 2 ticks, then 1, then icon 0.
TEST(Actor, StatusIconKindEightNeverCountsDown) {
  CActor actor;
  Inside(actor).statusIcon = 8;
  Inside(actor).statusIconTicks = 5;
  for (int i = 0; i < 10; ++i) actor.UpdateStatusIcon();
  EXPECT_EQ(Inside(actor).statusIcon, 8);
  EXPECT_EQ(Inside(actor).statusIconTicks, 5);
  Inside(actor).statusIcon = 2;
  Inside(actor).statusIconTicks = 2;
  actor.UpdateStatusIcon();
  EXPECT_EQ(Inside(actor).statusIconTicks, 1);
  actor.UpdateStatusIcon();
  EXPECT_EQ(Inside(actor).statusIcon, 0);
}

// The bar value is health per mille of the maximum, truncated: 100 * 1000 / 300 = 333. A status
// icon with ticks left stops the bar from being drawn, so the sentinel -1 survives.
TEST(Actor, HealthBarIsPerMilleAndHiddenUnderAnIcon) {
  TestWorld world;
  CActor actor(&world);
  actor.SetMaxHealth(300);
  actor.SetHealth(100);
  actor.DrawHealthBar(nullptr);
  EXPECT_EQ(world.barValue, 333);
  world.barValue = -1;
  Inside(actor).statusIcon = 1;
  Inside(actor).statusIconTicks = 3;
  actor.DrawHealthBar(nullptr);
  EXPECT_EQ(world.barValue, -1);
}

// Without attachment arrays, nothing is shown and ShowAttachment does nothing. With four slots,
// DrawWeapon shows slot 3 at bone 1, and a second ShowAttachment on a shown slot keeps its bone.
// HolsterWeapon hides the weapon again, and AttachModel refuses slot 4 of a four-slot array with
// -1.
TEST(Actor, AttachmentsShowOnlyWhileHidden) {
  CActor actor;
  EXPECT_EQ(actor.IsWeaponDrawn(), 0);  // no arrays: nothing to show
  actor.ShowAttachment(3, 1);
  ASSERT_EQ(actor.AllocAttachments(4), 0);
  EXPECT_EQ(actor.IsFirstAttachmentShown(), 0);
  actor.DrawWeapon();
  EXPECT_EQ(Inside(actor).attachmentBones[3], 1);
  EXPECT_EQ(actor.IsWeaponDrawn(), 1);
  actor.ShowAttachment(3, 7);  // already shown: the bone stays
  EXPECT_EQ(Inside(actor).attachmentBones[3], 1);
  actor.HolsterWeapon();
  EXPECT_EQ(actor.IsWeaponDrawn(), 0);
  EXPECT_EQ(actor.AttachModel(5, 4, 0), -1);  // no such slot
}

// Releasing from one side clears the link in both characters.
TEST(Actor, GrabLinkIsReleasedBothWays) {
  CActor a, b;
  Inside(a).grabPartner = &b;
  Inside(b).grabPartner = &a;
  a.ReleaseGrab();
  EXPECT_EQ(Inside(a).grabPartner, nullptr);
  EXPECT_EQ(Inside(b).grabPartner, nullptr);
}

// Heading 0 moves along -y, and heading 1024 turns the same speed onto +x.
TEST(Actor, MoveVelocityTurnsWithTheHeading) {
  CActor actor;
  actor.SetMoveVelocity(10, 0);
  EXPECT_EQ(Inside(actor).moveVelocity[0], 0);
  EXPECT_EQ(Inside(actor).moveVelocity[1], -10);
  actor.SetMoveVelocity(10, 1024);  // faces +x
  EXPECT_EQ(Inside(actor).moveVelocity[0], 10);
  EXPECT_EQ(Inside(actor).moveVelocity[1], 0);
}

// The record: u8 mode, u8 count, count x s32 bones, u16 max, u16 health, s32 timer.
TEST(Actor, CharacterRecordBytes) {
  // For two bones the record takes 1 + 1 + 2 * 4 + 2 + 2 + 4 = 18 bytes, all little-endian. The
  // unset bone 1 reads -1 (FF FF FF FF), and the timer -2 reads FE FF FF FF.
  CActor actor;
  ASSERT_EQ(actor.AllocAttachments(2), 0);
  Inside(actor).actionMode = 2;
  Inside(actor).attachmentBones[0] = 7;
  actor.SetMaxHealth(0x1234);
  actor.SetHealth(0x0102);
  Inside(actor).stateTimer = -2;
  uint8_t image[64] = {};
  CMemStream stream(image, sizeof(image));
  EXPECT_EQ(actor.SaveState(&stream), 1);
  ASSERT_EQ(stream.position, CharacterRecordBytes(2));
  ASSERT_EQ(CharacterRecordBytes(2), 18);
  const uint8_t expected[18] = {2,    2,    7,    0,    0,    0,    0xFF, 0xFF, 0xFF,
                                0xFF, 0x34, 0x12, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(image[i], expected[i]) << i;

  // Reading the bytes back into another two-slot character restores every field.
  CActor back;
  ASSERT_EQ(back.AllocAttachments(2), 0);
  stream.Rewind();
  EXPECT_EQ(back.LoadState(&stream), 1);
  EXPECT_EQ(Inside(back).actionMode, 2);
  EXPECT_EQ(Inside(back).attachmentBones[0], 7);
  EXPECT_EQ(Inside(back).attachmentBones[1], -1);
  EXPECT_EQ(back.GetMaxHealth(), 0x1234);
  EXPECT_EQ(Inside(back).health, 0x0102);
  EXPECT_EQ(Inside(back).stateTimer, -2);
}

TEST(Actor, RecordWithMoreBonesThanSlotsReadsNoFurther) {
  // A record of 5 bones read into a character of 2 slots: the extra bones
  // are skipped and the fields after them still line up.
  uint8_t image[64] = {};
  CMemStream out(image, sizeof(image));
  out.WriteU8(1);
  out.WriteU8(5);
  for (int i = 0; i < 5; ++i) out.WriteU32(static_cast<uint32_t>(10 + i));
  out.WriteU16(50);
  out.WriteU16(60);  // above the maximum: clamped
  out.WriteU32(9);
  CActor actor;
  ASSERT_EQ(actor.AllocAttachments(2), 0);
  CMemStream in(image, sizeof(image));
  actor.LoadState(&in);
  // The stream still advances past all five bones: 1 + 1 + 5 * 4 + 2 + 2 + 4 = 30 bytes.
  EXPECT_EQ(in.position, CharacterRecordBytes(5));
  EXPECT_EQ(Inside(actor).attachmentCount, 2);
  EXPECT_EQ(Inside(actor).attachmentBones[0], 10);
  EXPECT_EQ(Inside(actor).attachmentBones[1], 11);
  EXPECT_EQ(actor.GetMaxHealth(), 50);
  // Health 60 is above the maximum of 50 read just before it, so it is clamped to 50.
  EXPECT_EQ(Inside(actor).health, 50);
  EXPECT_EQ(Inside(actor).stateTimer, 9);
}

// An object writes 8 bytes and null writes 4, so four refs occupy 8 + 4 + 8 + 8 = 28. An index
// past the list's end and an unknown list both read back as null, each consuming its 8 bytes.
TEST(Actor, ObjectReferencesOutsideTheListsReadAsNull) {
  TestWorld world;
  CGameObject* prop = world.Add(LIST_PROPS, 0, 0, 0);
  uint8_t image[64] = {};
  CMemStream out(image, sizeof(image));
  WriteObjectRef(&out, prop);
  WriteObjectRef(&out, nullptr);
  out.WriteU32(LIST_PROPS);
  out.WriteU32(1);  // past the list's end
  out.WriteU32(40);
  out.WriteU32(0);  // no such list
  EXPECT_EQ(out.position, 8 + 4 + 8 + 8);
  CMemStream in(image, sizeof(image));
  EXPECT_EQ(ReadObjectRef(&in, &world), prop);
  EXPECT_EQ(ReadObjectRef(&in, &world), nullptr);
  EXPECT_EQ(ReadObjectRef(&in, &world), nullptr);
  EXPECT_EQ(ReadObjectRef(&in, &world), nullptr);
  EXPECT_EQ(in.position, 28);
}

// One morph model with entry id 5 is written and indexed, and each character takes its mesh parts
// from its row in kActorAppearance.
TEST(Actor, ModelPartsByAppearanceRow) {
  BareGame game;
  TestDataFolder folder;
  folder.Write("objectslib.bar",
               tools::BuildObjectLibrary({{5, tools::BuildMorphModelEntry(morph_test::OneTriangle(3))}}));
  CObjectLibrary& library = Inside(*game.game->World()).objectLibrary;
  ASSERT_EQ(library.LoadIndex(), 0);
  TestWorld world;
  world.library = &library;
  {
    // Row 0: part 0, one part.
    CActor hero(&world);
    Inside(hero).appearance = 0;
    ASSERT_EQ(hero.SetModel(5), 0);
    EXPECT_EQ(hero.MeshPartCount(), 1);
    EXPECT_EQ(Inside(hero).firstPart, 0);
    EXPECT_EQ(Inside(hero).endPart, 1);
    ASSERT_NE(hero.MeshParts()[0], nullptr);
    EXPECT_EQ(hero.MeshParts()[0]->node, 0);
    EXPECT_EQ(hero.MeshParts()[0]->anim, hero.Anim());

    // Row 41: parts 1 to 15 of a one-node model: 15 parts, none built, and
    // the range counts from 0.
    CActor other(&world);
    Inside(other).appearance = 41;
    ASSERT_EQ(other.SetModel(5), 0);
    EXPECT_EQ(other.MeshPartCount(), 15);
    EXPECT_EQ(Inside(other).firstPart, 0);
    EXPECT_EQ(Inside(other).endPart, 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(other.MeshParts()[i], nullptr);

    // An appearance outside the table builds no parts.
    CActor stray(&world);
    Inside(stray).appearance = kAppearanceRows;
    ASSERT_EQ(stray.SetModel(5), 0);
    EXPECT_EQ(stray.MeshPartCount(), 0);

    // An id missing from the library fails with -100.
    EXPECT_EQ(hero.SetModel(1000), -100);
  }
  // The characters leave their block first, so none outlives the library that holds its model.
  library.Destroy();
  CDataStream::FreeSharedBuffers();
}

// Checks eight rows of the appearance table column by column. Column 0 is 0 in each, and row 41's
// first part of 1 is the part ModelPartsByAppearanceRow stores counting from 0.
TEST(Actor, AppearanceTableRows) {
  // Rows as first part, count, variant, swap from, swap to.
  struct Row {
    int row, first, count, variant, from, to;
  };
  const Row rows[] = {{0, 0, 1, 1, 0, 0},     {4, 0, 1, 7, 0, 0},       {12, 76, 15, 1, 0, 0},
                      {18, 0, 1, 9, 9, 13},   {23, 61, 15, 1, 132, 70}, {27, 0, 1, 103, 103, 103},
                      {41, 1, 15, 1, 3, 151}, {45, 136, 15, 1, 0, 0}};
  for (const Row& r : rows) {
    const int32_t* t = kActorAppearance[r.row];
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], r.first) << r.row;
    EXPECT_EQ(t[2], r.count) << r.row;
    EXPECT_EQ(t[3], r.variant) << r.row;
    EXPECT_EQ(t[4], r.from) << r.row;
    EXPECT_EQ(t[5], r.to) << r.row;
  }
}

// Without an animation the time reads 0. IsAtKeyFrame(0) accepts only time 0, while 1 asks for a
// time strictly between 0 and 2048.
TEST(Actor, IsAtKeyFrameWindow) {
  CActor actor;
  EXPECT_EQ(actor.IsAtKeyFrame(0), 1);  // no animation: time 0
  EXPECT_EQ(actor.IsAtKeyFrame(1), 0);  // 0 < t < 2048 excludes 0
}

}  // namespace

namespace {

// Bones are the markers of node 0 (characters' models from the writer).
TEST(ActorBones, MarkersOfNodeZero) {
  // A character model with two animations of 3 and 5 frames, with marker 3 set to (5, -7, 30).
  tools::CharacterModelSpec spec;
  spec.frameCounts = {3, 5};
  spec.markers[3] = {5, -7, 30};
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->animCount, 2);
  EXPECT_EQ(model->GetFrameCount(1), 5);
  {
    CActor actor;
    Inside(actor).x = 1000;
    Inside(actor).anim = CreateAnimInstance(model);
    ASSERT_NE(actor.Anim(), nullptr);
    actor.Anim()->SetAnimation(0, 17, 0);
    int32_t p[3] = {};
    // Bone positions are in model space, so the character's x of 1000 does not appear in them.
    EXPECT_EQ(actor.GetBonePosition(3, p), 1);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[1], -7);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(actor.GetBonePosition(13, p), 1);
    EXPECT_EQ(p[2], 130);
    EXPECT_EQ(actor.GetBonePosition(16, p), 1);
    EXPECT_EQ(p[2], 160);
    // No marker 17: the identity at the character's position, and 0.
    Mat34 m;
    EXPECT_EQ(actor.GetBoneMatrix(17, &m), 0);
    // 4096 is 1.0 on the diagonal, and the translation holds x 1000 shifted left by 8.
    EXPECT_EQ(m.m[0], 4096);
    EXPECT_EQ(m.m[9], 1000 << 8);
    EXPECT_EQ(actor.GetBonePosition(17, p), 0);
  }
  DestroyModel(model);
  CDataStream::FreeSharedBuffers();
}

}  // namespace
