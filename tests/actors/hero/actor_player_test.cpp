// The hero object: collision box table, the freezing animation, health
// through the profile, drawing flags while fading, and the saved record
// byte by byte.
#include "actors/hero/actor_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/alloc.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/rasterizer.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tools/skeletal_model_writer.h"

namespace {

using hero_test::HeroWorld;
using hero_test::M;

// Little-endian bytes as the record lists them.
class Expected {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void S32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  void S32s(std::initializer_list<int32_t> values) {
    for (int32_t v : values) S32(v);
  }
  void Zeros(int n) { bytes.insert(bytes.end(), static_cast<size_t>(n), 0); }
  std::vector<uint8_t> bytes;
};

TEST(HeroBox, TableByStateAndQuadrant) {
  struct Case {
    int32_t state, animation, bodyHeading;
    int32_t box[6];
  };
  const int32_t h = 29491, in = 19006;
  const Case cases[] = {
      {+PlayerState::STAND, -1, 1024, {-h, h, -h, h, 31457, 117964}},
      {+PlayerState::CROUCH, -1, 1024, {-55705, 55705, -h, h, 31457, 73400}},  // crouching: wide in x only
      {+PlayerState::CRAWL, -1, 0, {-55705, 55705, -h, h, 31457, 73400}},
      {+PlayerState::BAR_HANG, -1, 0, {-h, h, -h, h, 31457, 144179}},
      {+PlayerState::BAR_CLIMB, -1, 0, {-h, h, -h, h, 31457, 144179}},
      {+PlayerState::RUN,
       +HeroAnim::BOX_SIDE_IN_LAST,
       1024,
       {-h, h, in, h, 31457, 117964}},  // quadrant 1: min y
      {+PlayerState::RUN,
       +HeroAnim::BOX_SIDE_IN_FIRST,
       0,
       {in, h, -h, h, 31457, 117964}},  // quadrant 0: min x
      {+PlayerState::RUN,
       +HeroAnim::BOX_SIDE_IN_FIRST + 1,
       2048,
       {-h, -in, -h, h, 31457, 117964}},  // quadrant 2: max x
      {+PlayerState::RUN,
       +HeroAnim::BOX_SIDE_IN_FIRST,
       3072,
       {-h, h, -h, -in, 31457, 117964}},  // quadrant 3: max y
      {+PlayerState::RUN,
       +HeroAnim::BOX_OTHER_SIDE_IN_FIRST,
       0,
       {-h, -in, -h, h, 31457, 117964}},  // the other group: max x
      {+PlayerState::RUN, +HeroAnim::BOX_OTHER_SIDE_IN_FIRST + 1, 1024, {-h, h, -h, -in, 31457, 117964}},
      {+PlayerState::RUN, +HeroAnim::BOX_OTHER_SIDE_IN_LAST, 2048, {in, h, -h, h, 31457, 117964}},
      {+PlayerState::RUN, +HeroAnim::BOX_OTHER_SIDE_IN_FIRST, 3072, {-h, h, in, h, 31457, 117964}},
      {+PlayerState::RUN, +HeroAnim::STRUCK_QUICK, 0, {-h, h, -h, h, 31457, 117964}},  // outside the groups
      {+PlayerState::RUN,
       +HeroAnim::BOX_SIDE_IN_FIRST,
       1535,
       {-h, h, in, h, 31457, 117964}},  // 1535 + 512 >> 10 = 1
  };
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteSkeletalEntry(skeletal_test::SampleModel()));
  ASSERT_NE(model, nullptr);
  for (const Case& c : cases) {
    CActorPlayer hero;
    Inside(hero).state = c.state;
    Inside(hero).bodyHeading = c.bodyHeading;
    if (c.animation >= 0) {
      Inside(hero).anim = CreateAnimInstance(model);
      ASSERT_NE(hero.Anim(), nullptr);
      hero.Anim()->animation = static_cast<int16_t>(c.animation);
    }
    int32_t box[6];
    hero.GetCollisionBox(box, 0, 0, 0);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(box[i], c.box[i]) << "state " << c.state << " anim " << c.animation << " " << i;
    hero.GetCollisionBox(box, M, 2 * M, 3 * M);
    EXPECT_EQ(box[0], c.box[0] + M);
    EXPECT_EQ(box[3], c.box[3] + 2 * M);
    EXPECT_EQ(box[5], c.box[5] + 3 * M);
  }
  DestroyModel(model);
  CDataStream::FreeSharedBuffers();
}

TEST(Hero, FreezingAnimationStopsTheStepUntilReleased) {
  HeroWorld world;
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteSkeletalEntry(skeletal_test::SampleModel()));
  ASSERT_NE(model, nullptr);
  {
    CActorPlayer hero(&world);
    Inside(hero).anim = CreateAnimInstance(model);
    hero.SetAnimation(1, kLoopFlags);
    Inside(hero).animEnded = 1;
    hero.SetAnimation(0, kLoopFlags);
    EXPECT_EQ(Inside(hero).animEnded, 0);  // another animation clears the end mark
    EXPECT_EQ(Inside(hero).animFrozen, 0);
    const int32_t before = hero.Anim()->time;
    EXPECT_EQ(hero.AdvanceAnimation(1, 0), 0);
    EXPECT_NE(hero.Anim()->time, before);

    hero.SetAnimation(+HeroAnim::FINISHER_LAND, kLoopFlags);
    EXPECT_EQ(Inside(hero).animFrozen, 1);
    const int32_t frozenAt = hero.Anim()->time;
    EXPECT_EQ(hero.AdvanceAnimation(1, 0), 0);
    EXPECT_EQ(hero.Anim()->time, frozenAt);

    // Starting it again while it plays changes nothing: the world's release
    // holds and the end mark stays.
    Inside(hero).animFrozen = 0;
    Inside(hero).animEnded = 1;
    hero.SetAnimation(+HeroAnim::FINISHER_LAND, kLoopFlags);
    EXPECT_EQ(Inside(hero).animFrozen, 0);
    EXPECT_EQ(Inside(hero).animEnded, 1);
  }
  DestroyModel(model);
}

TEST(Hero, HealthGoesThroughTheProfile) {
  HeroWorld world;
  CActorPlayer hero(&world);
  EXPECT_EQ(hero.GetMaxHealth(), 200);
  hero.SetHealth(1000);
  EXPECT_EQ(Inside(hero).health, 200);
  EXPECT_EQ(world.gaugeUpdates, 1);
  hero.AddHealth(-50);
  EXPECT_EQ(Inside(hero).health, 150);
  EXPECT_EQ(world.gaugeUpdates, 2);
  hero.SetMaxHealth(100);
  EXPECT_EQ(world.profileStore.GetMaxHealth(), 100);
  EXPECT_EQ(Inside(hero).health, 100);
  EXPECT_EQ(Inside(hero).maxHealth, 0);  // the hero's own maximum is not used
}

TEST(Hero, WeaponSlotsFollowTheCurrentWeapon) {
  HeroWorld world;
  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  world.weapon = 2;
  EXPECT_EQ(hero.IsWeaponDrawn(), 0);
  hero.DrawWeapon();
  EXPECT_EQ(Inside(hero).attachmentBones[3], -1);
  EXPECT_EQ(Inside(hero).attachmentBones[4], -1);
  EXPECT_EQ(Inside(hero).attachmentBones[5], 2);
  EXPECT_EQ(Inside(hero).attachmentBones[6], -1);
  EXPECT_EQ(hero.IsWeaponDrawn(), 1);
  world.weapon = 0;
  EXPECT_EQ(hero.IsWeaponDrawn(), 0);
  hero.HolsterWeapon();
  for (int s = 3; s < 7; ++s) EXPECT_EQ(Inside(hero).attachmentBones[s], -1);
}

// A mesh part that records how it is drawn.
class RecordingPart : public CMeshInstance {
 public:
  RecordingPart() : CMeshInstance(0) {}
  int Render(CRasterizer*, uint32_t drawFlags, int32_t, uint8_t) override {
    drawn.push_back(drawFlags);
    tints.push_back(tintR);
    return 1;
  }
  std::vector<uint32_t> drawn;
  std::vector<int32_t> tints;
};

TEST(Hero, DrawFlagsAndTranslucencyWhileFading) {
  HeroWorld world;
  CRasterizer renderer;
  ASSERT_EQ(renderer.matrices.Init(8), 0);
  renderer.matrices.Reset();
  CActorPlayer hero(&world);
  auto* part = GameNew<RecordingPart>();
  Inside(hero).meshParts = static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*)));
  Inside(hero).meshParts[0] = part;
  Inside(hero).meshPartCount = 1;
  Inside(hero).firstPart = 0;
  Inside(hero).endPart = 1;
  Inside(hero).lightColour[0] = 77;

  hero.RenderTinted(&renderer, 1);
  ASSERT_EQ(part->drawn.size(), 1u);
  EXPECT_EQ(part->drawn[0], 0xE000000u);  // opaque: no translucency bits
  EXPECT_EQ(part->tints[0], 77);          // the hero's light colour
  EXPECT_EQ(world.tint[0], 255);          // and the world's tint restored

  Inside(hero).fadeLevel = 0x0400;  // (31 - 4) << 12
  Inside(hero).fadeSpeed = 0x0E00;
  hero.Render(&renderer);
  EXPECT_EQ(part->drawn[1], 0xE000000u | (27u << 12));
  EXPECT_EQ(hero.FadeLevel(), 0x1200);
  hero.Render(&renderer);
  EXPECT_EQ(part->drawn[2], 0xE000000u | (31u - 18u) << 12);
  EXPECT_EQ(hero.FadeLevel(), 0x1F00);  // passing opaque stops the fade
  EXPECT_EQ(hero.FadeSpeed(), 0);
  hero.Render(&renderer);
  EXPECT_EQ(part->drawn[3], 0xE000000u);

  CActor other(&world);  // other characters draw with 0x6000000
  Inside(other).meshParts = static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*)));
  auto* otherPart = GameNew<RecordingPart>();
  Inside(other).meshParts[0] = otherPart;
  Inside(other).meshPartCount = 1;
  Inside(other).endPart = 1;
  other.Render(&renderer);
  ASSERT_EQ(otherPart->drawn.size(), 1u);
  EXPECT_EQ(otherPart->drawn[0], 0x6000000u);
  // Nothing is drawn while the constructed bit (24) is clear.
  Inside(other).flags &= ~kObjectConstructed;
  other.Render(&renderer);
  EXPECT_EQ(otherPart->drawn.size(), 1u);
}

// The record of a hero just reset, at half of 200 health: items 1 to 52 in
// order, with the embedded anchor's block (item 39) left to its own test.
Expected MinimalRecord(int32_t* anchorAt) {
  Expected e;
  e.U8(5);                                // 1 action mode
  e.U8(8);                                // 2 attachment count
  for (int i = 0; i < 8; ++i) e.S32(-1);  // 3 bones
  e.S32(32768);                           // 4 health fraction: 100 of 200
  e.S32(0);                               // 5 state timer
  e.S32(-1);                              // 6 held object: none
  e.S32(0);                               // 7 hold bone
  e.S32s({0, 0, 0});                      // 8 grip offset
  e.S32s({0, 0, 0});                      // 9 bone offset
  e.U8(255);                              // 10 grip bone
  e.U8(0);                                // 11 capture flag
  e.U8(0);                                // 12 frozen
  e.Zeros(48);                            // 13 capture matrix
  e.U8(0);                                // 14 no riding box
  e.S32s({0, 0, 0, 0});                   // 17 sequence
  e.S32(0);                               // 18 step
  e.S32(0);                               // 19 hit kind
  e.U8(0);                                // 20 paired hit
  e.S32s({0, 0, 0});                      // 21
  e.S32s({0, 0, 0, 0, 0});                // 22
  e.U8(0), e.U8(0), e.U8(0);              // 23
  e.S32s({0, 0, 0, 0});                   // 24
  e.U8(0), e.U8(0), e.U8(0);              // 25
  e.S32s({0, 0, M});                      // 26 physics position
  e.S32s({0, 0, 100});                    // 27 level position
  e.S32s({0, 0, 0, 0, 0, 0});             // 28 velocity, acceleration
  e.U8(0), e.U8(0);                       // 29 states
  e.S32s({1024, 1024, 1024});             // 30 headings
  e.S32(0);                               // 31 flags
  e.U8(0);                                // 32 rope available
  e.S32s({0, 0, 0, 0, 0});                // 33 counts
  e.S32(256);                             // 34 animation speed
  e.U8(0);                                // 35 floor trap
  e.S32(2);                               // 36 jump limit
  e.Zeros(13);                            // 37 no animation instance
  e.S32(0);                               // 38 appearance
  *anchorAt = static_cast<int32_t>(e.bytes.size());
  e.Zeros(144);                     // 39 anchor block (compared apart)
  e.U8(0), e.U8(0), e.U8(0);        // 40-42 the own anchor and rope
  e.S32s({-1, -1, -1, -1});         // 43 no references
  e.S32s({0, -1, 0, -1});           // 44 turn word, turn value, rope push, combo level
  e.U8(0), e.U8(0);                 // 45
  e.S32s({0, 0, M});                // 46 last free position
  e.S32s({1024, 0, 0, 0});          // 47
  e.S32s({0, 0});                   // 48
  e.S32s({1024, -1, -1, 0, 0, 0});  // 49 path side and words
  e.U8(0), e.S32(0), e.U8(1);       // 50
  e.S32s({-1, -1, -1, -1});         // 51 no path records
  e.S32s({0, 0, 0});                // 52 locks and word
  return e;
}

TEST(HeroRecord, MinimalRecordIs593BytesInOrder) {
  HeroWorld world;
  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  hero.SetHealth(100);
  std::vector<uint8_t> image(1024, 0xCC);
  CMemStream stream(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&stream);
  ASSERT_EQ(stream.position, kHeroRecordMinimal);
  int32_t anchorAt = 0;
  const Expected e = MinimalRecord(&anchorAt);
  ASSERT_EQ(e.bytes.size(), 593u);
  for (int32_t i = 0; i < 593; ++i) {
    if (i >= anchorAt && i < anchorAt + kAnchorBlockBytes) continue;
    ASSERT_EQ(image[i], e.bytes[i]) << "byte " << i;
  }
  EXPECT_EQ(image[593], 0xCC);
}

TEST(HeroRecord, RoundTripAndTheHealthFraction) {
  HeroWorld world;
  CGameObject* held = world.Add(LIST_PROPS, 0, 0, 0, kHeldLiftable);
  world.Add(LIST_PROPS, 0, 0, 0);
  CGameObject* item = world.lists[LIST_PROPS][1];
  world.records.assign(6, LevelRecord{});
  CollisionBox riding{};
  riding.minX = M;
  riding.maxX = 2 * M;
  riding.minY = -M;
  riding.maxY = M;
  riding.minZ = 0;
  riding.maxZ = M / 2;
  world.collisionStore = std::make_unique<CCollisionWorld>();
  world.collision = world.collisionStore.get();
  world.collision->AddBox(&riding);

  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  hero.SetHealth(100);
  Inside(hero).heldObject = held;
  Inside(hero).itemInHand = item;
  Inside(hero).ridingBox = &riding;
  Inside(hero).ridingBoxPos[0] = 7;
  Inside(hero).pathRecords[2] = &world.records[5];
  Inside(hero).state = +PlayerState::ATTACK;
  Inside(hero).previousState = +PlayerState::COMBAT_STANCE;
  Inside(hero).physPos[0] = 3 * M;
  Inside(hero).jumpGrace = 15;
  Inside(hero).heroFlags = 0x88;
  Inside(hero).axisLockX = kNoLimit;
  Inside(Inside(hero).anchor).heading = 1234;
  Inside(Inside(hero).anchor).z = 450;
  std::vector<uint8_t> image(1024, 0);
  CMemStream out(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&out);
  // The riding box (36 bytes), the held object and the item in hand (4 more
  // each) over the minimal record.
  EXPECT_EQ(out.position, kHeroRecordMinimal + 36 + 4 + 4);

  // The maximum rises to 300 before the load: half health loads as 150.
  world.profileStore.SetMaxHealth(300);
  CActorPlayer back(&world);
  ASSERT_EQ(back.Reset(0), 0);
  CMemStream in(image.data(), static_cast<int32_t>(image.size()));
  back.Load(&in);
  EXPECT_EQ(in.position, out.position);
  EXPECT_EQ(Inside(back).health, 150);
  EXPECT_EQ(Inside(back).heldObject, held);
  EXPECT_EQ(Inside(back).itemInHand, item);
  EXPECT_EQ(Inside(back).ridingBox, &riding);
  EXPECT_EQ(Inside(back).ridingBoxPos[0], 7);
  EXPECT_EQ(Inside(back).pathRecords[2], &world.records[5]);
  EXPECT_EQ(Inside(back).pathRecords[0], nullptr);
  EXPECT_EQ(Inside(back).state, +PlayerState::ATTACK);
  EXPECT_EQ(Inside(back).previousState, +PlayerState::COMBAT_STANCE);
  EXPECT_EQ(Inside(back).physPos[0], 3 * M);
  EXPECT_EQ(Inside(back).jumpGrace, 15);
  EXPECT_EQ(Inside(back).heroFlags, 0x88u);
  EXPECT_EQ(Inside(back).axisLockX, kNoLimit);
  EXPECT_EQ(Inside(back).anchor.Heading(), 1234);
  EXPECT_EQ(Inside(back).anchor.Z(), 450);
  EXPECT_EQ(Inside(back).ropeAnchor, &Inside(back).anchor);
  ASSERT_NE(Inside(back).ownRope, nullptr);
  EXPECT_EQ(Inside(back).ownRope->anchor, &Inside(back).anchor);
  EXPECT_EQ(Inside(back).heldRope, nullptr);

  // A restart from the checkpoint stands the hero still.
  world.restarting = 1;
  CActorPlayer restarted(&world);
  ASSERT_EQ(restarted.Reset(0), 0);
  CMemStream again(image.data(), static_cast<int32_t>(image.size()));
  restarted.Load(&again);
  EXPECT_EQ(Inside(restarted).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(restarted).previousState, +PlayerState::STAND);
  world.collision->RemoveBox(&riding);
}

// The embedded anchor's block: twelve words (flags, level position, 16.16
// position, heading, hang height, event index, kind, record index), then
// zeros. A fresh anchor writes the initial flags, zeros, and -1 for the
// event and the record.
TEST(HeroRecord, TheEmbeddedAnchorsBlockReadsBackItsValues) {
  HeroWorld world;
  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  int32_t anchorAt = 0;
  MinimalRecord(&anchorAt);
  const auto word = [&](const std::vector<uint8_t>& image, int i) {
    int32_t w = 0;
    std::memcpy(&w, &image[anchorAt + 4 * i], 4);
    return w;
  };
  std::vector<uint8_t> image(1024, 0xCC);
  CMemStream fresh(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&fresh);
  const int32_t freshWords[12] = {
      static_cast<int32_t>(kObjectInitialFlags), 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, -1};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(word(image, i), freshWords[i]) << "word " << i;
  for (int i = 48; i < kAnchorBlockBytes; ++i) EXPECT_EQ(image[anchorAt + i], 0) << "byte " << i;

  CAnchorPoint& a = Inside(hero).anchor;
  Inside(a).flags = 0x81000002u;
  Inside(a).x = 300, Inside(a).y = -50, Inside(a).z = 100;
  a.pos[0] = 196608, a.pos[1] = -32768, a.pos[2] = 65536;
  Inside(a).heading = 1234;
  a.hangHeight = 58;
  a.eventIndex = 3;
  Inside(a).kind = 7;
  Inside(a).recordIndex = 12;
  CMemStream out(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&out);
  const int32_t words[12] = {
      static_cast<int32_t>(0x81000002u), 300, -50, 100, 196608, -32768, 65536, 1234, 58, 3, 7, 12};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(word(image, i), words[i]) << "word " << i;

  CActorPlayer back(&world);
  ASSERT_EQ(back.Reset(0), 0);
  CMemStream in(image.data(), static_cast<int32_t>(image.size()));
  back.Load(&in);
  EXPECT_EQ(in.position, out.position);
  const CAnchorPoint& b = Inside(back).anchor;
  EXPECT_EQ(b.Flags(), 0x81000002u);
  EXPECT_EQ(b.X(), 300);
  EXPECT_EQ(b.Y(), -50);
  EXPECT_EQ(b.Z(), 100);
  EXPECT_EQ(b.pos[0], 196608);
  EXPECT_EQ(b.pos[1], -32768);
  EXPECT_EQ(b.pos[2], 65536);
  EXPECT_EQ(b.Heading(), 1234);
  EXPECT_EQ(b.hangHeight, 58);
  EXPECT_EQ(b.eventIndex, 3);
  EXPECT_EQ(b.Kind(), 7u);
  EXPECT_EQ(b.RecordIndex(), 12);
  EXPECT_EQ(b.World(), &world) << "its own references stay";
  EXPECT_EQ(b.Anim(), nullptr);
}

// Every optional part present: the riding box, the five references of items 6
// and 43, and the anchors and rope of items 40 to 42 that are not the hero's
// own.
TEST(HeroRecord, LargestRecordIs673BytesAndReadsBack) {
  HeroWorld world;
  CGameObject* held = world.Add(LIST_PROPS, 0, 0, 0, kHeldLiftable);
  CGameObject* item = world.Add(LIST_PROPS, 0, 0, 0);
  CGameObject* owner = world.Add(LIST_ACTORS, 0, 0, 0);
  CGameObject* grabbed = world.Add(LIST_ACTORS, 0, 0, 0);
  CGameObject* knocker = world.Add(LIST_ACTORS, 0, 0, 0);
  world.Add(LIST_ANCHORS, 0, 0, 0);
  CGameObject* thrownTo = world.Add(LIST_ANCHORS, 0, 0, 0);
  CAnchorPoint hungFrom(&world);
  Inside(hungFrom).listId = LIST_ANCHORS;
  Inside(hungFrom).listIndex = 2;
  world.lists[LIST_ANCHORS].push_back(&hungFrom);
  world.Add(LIST_ROPES, 0, 0, 0);
  CGameObject* other = world.Add(LIST_ROPES, 0, 0, 0);
  CollisionBox riding{};
  riding.maxX = M;
  riding.maxY = M;
  riding.maxZ = M;
  world.collisionStore = std::make_unique<CCollisionWorld>();
  world.collision = world.collisionStore.get();
  world.collision->AddBox(&riding);

  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  Inside(hero).heldObject = held;
  Inside(hero).itemInHand = item;
  Inside(hero).anchorOwner = owner;
  Inside(hero).heldRef = grabbed;
  Inside(hero).knockSource = knocker;
  Inside(hero).ridingBox = &riding;
  Inside(hero).ropeAnchor = thrownTo;
  ASSERT_NE(Inside(hero).ownRope, nullptr);
  Inside(hero).ownRope->anchor = &hungFrom;
  Inside(hero).heldRope = other;
  std::vector<uint8_t> image(1024, 0xCC);
  CMemStream out(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&out);
  ASSERT_EQ(out.position, kHeroRecordLargest);
  EXPECT_EQ(image[kHeroRecordLargest], 0xCC);

  // Items 40 to 42 follow the anchor block: flag 1, list, index.
  int32_t anchorAt = 0;
  MinimalRecord(&anchorAt);
  const int32_t at = anchorAt + kAnchorBlockBytes + 36 + 4;  // after the riding box and item 6
  const uint8_t refs[27] = {1, 4, 0, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 27; ++i) EXPECT_EQ(image[at + i], refs[i]) << "byte " << i;

  CActorPlayer back(&world);
  ASSERT_EQ(back.Reset(0), 0);
  CMemStream in(image.data(), static_cast<int32_t>(image.size()));
  back.Load(&in);
  EXPECT_EQ(in.position, kHeroRecordLargest);
  EXPECT_EQ(Inside(back).ropeAnchor, thrownTo);
  EXPECT_EQ(Inside(back).ownRope->anchor, &hungFrom);
  EXPECT_EQ(Inside(back).heldRope, other);
  EXPECT_EQ(Inside(back).anchorOwner, owner);
  EXPECT_EQ(Inside(back).heldRef, grabbed);
  EXPECT_EQ(Inside(back).knockSource, knocker);
  EXPECT_EQ(Inside(back).itemInHand, item);
  EXPECT_EQ(Inside(back).ridingBox, &riding);

  // Holding the own rope or none writes flag 0 alone; it loads back as the
  // own rope while he swings (state 32), else as none.
  struct Case {
    bool own;
    int32_t state;
    bool loadsOwn;
  };
  for (const Case c : {Case{true, +PlayerState::ROPE_SWING, true}, Case{true, +PlayerState::STAND, false},
                       Case{false, +PlayerState::STAND, false}}) {
    Inside(hero).heldRope = c.own ? Inside(hero).ownRope : nullptr;
    Inside(hero).state = c.state;
    CMemStream again(image.data(), static_cast<int32_t>(image.size()));
    hero.Save(&again);
    EXPECT_EQ(again.position, kHeroRecordLargest - 8);
    CActorPlayer loaded(&world);
    ASSERT_EQ(loaded.Reset(0), 0);
    CMemStream read(image.data(), static_cast<int32_t>(image.size()));
    loaded.Load(&read);
    EXPECT_EQ(read.position, kHeroRecordLargest - 8);
    EXPECT_EQ(Inside(loaded).heldRope, c.loadsOwn ? Inside(loaded).ownRope : nullptr)
        << c.own << " " << c.state;
  }
  Inside(hero).state = +PlayerState::STAND;

  // A reference outside the anchor list loads as the embedded anchor.
  Inside(hero).heldRope = other;
  CMemStream third(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&third);
  image[at + 1] = LIST_ACTORS;
  CActorPlayer wrong(&world);
  ASSERT_EQ(wrong.Reset(0), 0);
  CMemStream read(image.data(), static_cast<int32_t>(image.size()));
  wrong.Load(&read);
  EXPECT_EQ(Inside(wrong).ropeAnchor, &Inside(wrong).anchor);
  EXPECT_EQ(Inside(wrong).ownRope->anchor, &hungFrom);
  world.collision->RemoveBox(&riding);
}

TEST(HeroRecord, OutsideValuesLoadSafely) {
  HeroWorld world;
  world.records.assign(2, LevelRecord{});
  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  std::vector<uint8_t> image(1024, 0);
  CMemStream out(image.data(), static_cast<int32_t>(image.size()));
  hero.Save(&out);
  // Damage the record: a bone count of 200, a riding box no level has, a
  // held object in list 40, path record 7 of 2.
  image[1] = 200;
  CActorPlayer back(&world);
  ASSERT_EQ(back.Reset(0), 0);
  CMemStream in(image.data(), static_cast<int32_t>(image.size()));
  back.Load(&in);
  EXPECT_EQ(Inside(back).attachmentCount, 8);  // the character's own slots stay

  std::vector<uint8_t> second(1024, 0);
  CMemStream out2(second.data(), static_cast<int32_t>(second.size()));
  hero.Save(&out2);
  // Item 6 (the held object) at byte 42: list 40, slot 0.
  second[42] = 40;
  second[43] = second[44] = second[45] = 0;
  second.insert(second.begin() + 46, {0, 0, 0, 0});
  // Item 14 (riding box flag) now at 125 + 4: a box of bounds nobody has.
  ASSERT_EQ(second[129], 0);
  second[129] = 1;
  second.insert(second.begin() + 130, 36, 0x11);
  CActorPlayer damaged(&world);
  ASSERT_EQ(damaged.Reset(0), 0);
  CMemStream in2(second.data(), static_cast<int32_t>(second.size()));
  damaged.Load(&in2);
  EXPECT_EQ(Inside(damaged).heldObject, nullptr);
  EXPECT_EQ(Inside(damaged).ridingBox, nullptr);
  EXPECT_EQ(in2.position, kHeroRecordMinimal + 4 + 36);
}

}  // namespace
