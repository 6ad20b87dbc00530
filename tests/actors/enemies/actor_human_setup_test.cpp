// The humanoid enemy's construction and its set-up by record type and
// variant: kind, combat level, appearance, maximum health, model and
// attachments, the soldier's two draws and the townsfolk's dark look.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/object_library.h"
#include "render/texture.h"
#include "render/texture_library.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/render/one_part_libraries.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"

namespace {

using human_test::Draw;
using human_test::HumanWorld;

// The figures and attachments the record types load.
constexpr uint16_t kFigures[] = {0, 7, 9, 10, 12, 13, 14, 16};
// These models are written with texture 5. The figures in kFigures are written with texture 2.
constexpr uint16_t kAttachmentModels[] = {11, 17, 18, 19, 25, 42, 60, 71, 79, 270, 271};

// The object and texture libraries of a level, with every figure wearing
// texture 2 (the soldier's swappable one) and every attachment texture 5.
class SetupTest : public ::testing::Test {
 protected:
  // The texture arenas are bound to this fixture's region before the libraries are written. The
  // libraries get every listed figure and attachment, plus textures 2, 5, 10, 11 and 31. `loaded`
  // is true only if all four index reads return 0, and the tests assert it before using the
  // libraries. The world's library pointer is what Setup builds models from: when it is null,
  // Setup fails.
  SetupTest() {
    BindTextureArenas(region.data());
    std::vector<std::pair<uint16_t, uint16_t>> models;
    for (uint16_t id : kFigures) models.push_back({id, 2});
    for (uint16_t id : kAttachmentModels) models.push_back({id, 5});
    WriteOnePartLibraries(folder, models, {2, 5, 10, 11, 31});
    loaded = objects().LoadIndex() == 0 && textures().OpenIndex() == 0 && textures().ReadIndex() == 0 &&
             textures().ReadSizes() == 0;
    world.library = &objects();
  }
  // The destructor clears the world's enemy owners first. It then tears down the libraries, the
  // shared stream buffers and the arena binding, in reverse order of set-up.
  ~SetupTest() override {
    world.enemyOwners.clear();
    textures().Destroy();
    objects().Destroy();
    CDataStream::FreeSharedBuffers();
    BindTextureArenas(nullptr);
  }
  CObjectLibrary& objects() { return Inside(*game.game->World()).objectLibrary; }
  CTextureLibrary& textures() { return Inside(*game.game->World()).textureLibrary; }
  // The enemy is created once at the origin, and later calls return the same enemy.
  CActorHuman& Enemy() {
    if (enemy == nullptr) enemy = world.AddHuman(0, 0, 0);
    return *enemy;
  }
  // The model an object's first part was built from, or -1.
  int32_t ModelOf(const CGameObject* object) {
    if (object == nullptr || object->MeshPartCount() == 0 || object->MeshParts()[0] == nullptr) return -1;
    for (uint16_t id : kFigures) {
      if (object->MeshParts()[0]->mesh == objects().GetMeshesById(id)) return id;
    }
    for (uint16_t id : kAttachmentModels) {
      if (object->MeshParts()[0]->mesh == objects().GetMeshesById(id)) return id;
    }
    return -1;
  }

  // The region is declared first, so it exists before the constructor body binds the arenas to it
  // and outlives the other members.
  std::vector<uint8_t> region = std::vector<uint8_t>(kTextureArenaBytes);
  BareGame game;
  TestDataFolder folder;
  HumanWorld world;
  bool loaded = false;
  CActorHuman* enemy = nullptr;
};

// Construction alone, with no Setup and no libraries, gives these defaults.
TEST(HumanConstruction, StartsSpawnedAsAKindOneFigure) {
  HumanWorld world;
  CActorHuman enemy(&world);
  EXPECT_EQ(enemy.State(), AIState::SPAWNED);
  EXPECT_EQ(enemy.Kind(), 1u);
  EXPECT_EQ(Inside(enemy).poise, 1000);
  EXPECT_EQ(Inside(enemy).timedLength, -1);
  // 0x7FFFFFFF is the largest int32_t value.
  EXPECT_EQ(Inside(enemy).initialTargetDistance, 0x7FFFFFFF);
  EXPECT_EQ(Inside(enemy).bossParam, -1);
  EXPECT_EQ(enemy.ScriptIndex(), -1);
  EXPECT_EQ(Inside(enemy).shadowFollow, 1);
  EXPECT_EQ(enemy.Awake(), 1);
}

// An attachment: its slot, the model it shows and the bone (-1 hidden).
struct Attached {
  int32_t slot, model, bone;
};

// One expected row for a record type and variant. A model of -1 means the figure's model is not
// checked.
struct SetupRowCase {
  int32_t type, variant;
  uint32_t kind;
  int32_t level, appearance, maxHealth, model;
  std::vector<Attached> attached;
};

TEST_F(SetupTest, EveryRecordTypeByItsRow) {
  ASSERT_TRUE(loaded);
  // Each kind is a separate power of two. For type 18 the combat level follows the variant (9, 12,
  // 40), and variants 12 and 40 get a maximum health of 0.
  const SetupRowCase cases[] = {
      {0, 0, 2, 0, 2, 80, 10, {{0, 11, 2}}},
      {2, 1, 1, 0, 1, 1, 7, {}},
      {2, 5, 1, 0, 0, 1, 0, {{3, 17, -1}}},
      {2, 33, 1, 0, 0, 1, 0, {{3, 17, -1}}},
      {3, 2, 4, 0, 13, 1, 0, {}},
      {3, 1, 4, 0, 1, 1, 7, {}},
      {12, 0, 8, 0, 26, 25, -1, {{0, 42, 5}, {3, 17, -1}}},
      {12, 2, 8, 0, 0, 25, -1, {{0, 42, 5}, {3, 17, -1}}},
      {15, 3, 16, 0, 14, 300, -1, {{1, 60, 1}}},
      {16, 32, 32, 0, 45, 600, -1, {}},
      {18, 0, 64, 0, 2, 80, -1, {{2, 79, 2}, {3, 17, -1}}},
      {18, 9, 64, 9, 42, 25, -1, {{2, 79, 2}, {3, 17, -1}}},
      {18, 12, 64, 12, 0, 0, -1, {{2, 79, 2}, {3, 17, -1}}},
      {18, 40, 64, 40, 0, 0, -1, {{2, 79, 2}, {3, 17, -1}}},
      {21, 0, 1024, 0, 27, 100, -1, {{3, 71, -1}}},
      {22, 0, 128, 0, 40, 1, -1, {}},
      {23, 0, 256, 0, 41, 25, -1, {{3, 17, -1}}},
      {29, 0, 2048, 5, 3, 140, 12, {{2, 18, -1}, {3, 19, 1}}},
      {33, 0, 4096, 5, 5, 0, 13, {}},
      {35, 0, 8192, 6, 6, 800, 9, {{3, 25, 1}}},
      {37, 0, 16384, 7, 7, 800, 14, {}},
      {38, 0, 32768, 8, 8, 1200, 16, {{0, 271, 0}, {3, 270, -1}}},
  };
  for (const SetupRowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " variant " << c.variant);
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    ASSERT_EQ(e.Setup(c.type, c.variant), 0);
    EXPECT_EQ(Inside(e).recordType, c.type);
    EXPECT_EQ(Inside(e).variant, c.variant);
    EXPECT_EQ(e.Kind(), c.kind);
    EXPECT_EQ(Inside(e).level, c.level);
    EXPECT_EQ(Inside(e).appearance, c.appearance);
    EXPECT_EQ(Inside(e).maxHealth, c.maxHealth);
    EXPECT_EQ(Inside(e).health, c.maxHealth);
    if (c.model >= 0) EXPECT_EQ(ModelOf(&e), c.model);
    // There are always four attachment slots. The count of non-null slots must equal the number
    // listed, so every slot not listed is empty.
    ASSERT_EQ(Inside(e).attachmentCount, 4);
    int32_t made = 0;
    for (int32_t slot = 0; slot < 4; ++slot) made += Inside(e).attachments[slot] != nullptr ? 1 : 0;
    EXPECT_EQ(made, static_cast<int32_t>(c.attached.size()));
    for (const Attached& a : c.attached) {
      EXPECT_EQ(ModelOf(Inside(e).attachments[a.slot]), a.model) << "slot " << a.slot;
      EXPECT_EQ(Inside(e).attachmentBones[a.slot], a.bone) << "slot " << a.slot;
    }
    // Of these rows, only type 18 comes out immune.
    EXPECT_EQ((e.Flags() & kObjectImmune) != 0, c.type == 18);
  }
}

TEST_F(SetupTest, TheMarkedFigureIsTheWorldsOne) {
  ASSERT_TRUE(loaded);
  // Setting up type 22 registers this enemy as the world's marked figure.
  ASSERT_EQ(Enemy().Setup(22, 0), 0);
  EXPECT_EQ(world.marked, &Enemy());
}

TEST_F(SetupTest, AppearanceThirtyEightDrawsOnePart) {
  ASSERT_TRUE(loaded);
  // Variant 5 of type 18 gets appearance 38 and an end part of 1. Variant 4 gets appearance 25 and
  // an end part of 0.
  CActorHuman& five = *world.AddHuman(0, 0, 0);
  ASSERT_EQ(five.Setup(18, 5), 0);
  EXPECT_EQ(Inside(five).appearance, 38);
  EXPECT_EQ(Inside(five).endPart, 1);
  CActorHuman& four = *world.AddHuman(0, 0, 0);
  ASSERT_EQ(four.Setup(18, 4), 0);
  EXPECT_EQ(Inside(four).appearance, 25);
  EXPECT_EQ(Inside(four).endPart, 0);
}

TEST_F(SetupTest, TypesAboveThirtyEightAreRefusedUntouched) {
  // Fields are set to values that differ from the reset defaults. Type 39 is then refused with -1,
  // and every field is left as it was.
  CActorHuman& e = Enemy();
  Inside(e).recordType = 7;
  Inside(e).appearance = 9;
  Inside(e).commandLock = 1;
  Inside(e).flags |= kObjectDozing;
  Inside(e).actorScale = 40;
  EXPECT_EQ(e.Setup(39, 0), -1);
  EXPECT_EQ(Inside(e).recordType, 7);
  EXPECT_EQ(Inside(e).appearance, 9);
  EXPECT_EQ(Inside(e).commandLock, 1);
  EXPECT_NE(e.Flags() & kObjectDozing, 0u);
  EXPECT_EQ(Inside(e).actorScale, 40);
}

TEST_F(SetupTest, UnknownTypesAreRefusedAfterTheReset) {
  // Type 1 is also refused, but only after the reset. The record type is stored, the listed fields
  // return to their defaults (scale 32, script index -1, low-health percent 255 and so on), and
  // the active flag stays set.
  CActorHuman& e = Enemy();
  Inside(e).commandLock = 1;
  Inside(e).flags |= kObjectDozing | kObjectImmune | kObjectTurnedSoldier;
  Inside(e).actorScale = 40;
  Inside(e).scriptIndex = 12;
  Inside(e).animQueueCount = 4;
  Inside(e).holdFacing = 1;
  EXPECT_EQ(e.Setup(1, 0), -1);
  EXPECT_EQ(Inside(e).recordType, 1);
  EXPECT_EQ(Inside(e).appearance, 0);
  EXPECT_EQ(Inside(e).commandLock, 0);
  EXPECT_EQ(e.Flags() & (kObjectDozing | kObjectImmune | kObjectTurnedSoldier), 0u);
  EXPECT_NE(e.Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(e).actorScale, 32);
  EXPECT_EQ(e.ScriptIndex(), -1);
  EXPECT_EQ(Inside(e).lowHealthPercent, 255);
  EXPECT_EQ(Inside(e).sightEvent, -1);
  EXPECT_EQ(Inside(e).lastSeenTick, -1);
  EXPECT_EQ(Inside(e).emitsStimuli, 1);
  EXPECT_EQ(Inside(e).animQueueCount, 0);
  EXPECT_EQ(Inside(e).holdFacing, 0);
}

// The soldier's look: a draw of 1 to 90 below 31 wears texture 10, 31 to 60
// texture 11, above nothing; a second draw below 45 makes him tall (35).
TEST_F(SetupTest, TheSoldiersTwoDraws) {
  ASSERT_TRUE(loaded);
  // The fields are the seed, the two draws it yields, the texture expected from the first draw,
  // and the scale expected from the second.
  struct Case {
    uint32_t seed;
    int32_t look, size;
    int32_t texture;  // -1 none
    int32_t scale;
  };
  // The generator's values from each seed, worked out by its formula.
  const Case cases[] = {
      {5000, 53, 58, 11, 32},
      {3072474475u, 24, 12, 10, 35},
      {3429163620u, 85, 62, -1, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    // The seed is set and the draw log cleared, so the log holds only Setup's two draws, each from
    // 1 to 90. For seed 5000, look 53 falls in 31 to 60, giving texture 11, and size 58 is not
    // below 45, giving scale 32.
    world.state = c.seed;
    world.draws.clear();
    ASSERT_EQ(e.Setup(0, 0), 0);
    EXPECT_EQ(world.draws, (std::vector<Draw>{{1, 90, c.look}, {1, 90, c.size}}));
    EXPECT_EQ(Inside(e).actorScale, c.scale);
    CMeshInstance* part = e.MeshParts()[0];
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->textureRefs, nullptr);
    // Textures 10 and 11 are both checked, so the first texture reference must equal the expected
    // one and no other. When the expected texture is -1, it equals neither.
    for (int32_t t : {10, 11}) {
      EXPECT_EQ(part->textureRefs[0] == textures().GetTextureSlot(t), t == c.texture) << "texture " << t;
    }
  }
}

TEST_F(SetupTest, AFailedModelStopsTheSetUpAtOnce) {
  ASSERT_TRUE(loaded);
  // With no library, the soldier fails before any draw and before the attachment array is
  // allocated.
  world.library = nullptr;
  CActorHuman& soldier = Enemy();
  EXPECT_EQ(soldier.Setup(0, 0), kModelNotLoadable);
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(Inside(soldier).attachments, nullptr);
  // A missing attachment stops the ones after it.
  world.library = &objects();
  // Model 18 is unloaded, and the library is rewritten with only models 12 and 19. Type 29 needs
  // figure 12, attachment 18 in slot 2 and attachment 19 in slot 3. The missing 18 fails the
  // set-up, and slot 3 stays empty even though model 19 loads.
  objects().UnloadEntry(objects().FindIndex(18));
  folder.Write("objectslib.bar", tools::BuildObjectLibrary({{12, OnePartModel(2)}, {19, OnePartModel(5)}}));
  ASSERT_EQ(objects().LoadIndex(), 0);
  CActorHuman& boss = *world.AddHuman(0, 0, 0);
  EXPECT_EQ(boss.Setup(29, 0), kModelNotLoadable);
  ASSERT_NE(Inside(boss).attachments, nullptr);
  EXPECT_EQ(Inside(boss).attachments[3], nullptr);
}

// In chapter 6 the townsfolk (but the plain variant 1) wear texture 31.
TEST_F(SetupTest, ChapterSixDarkensTheTownsfolk) {
  ASSERT_TRUE(loaded);
  struct Case {
    int32_t chapter, type, variant;
    bool dark;
  };
  // Chapter 6 darkens types 2 and 3, but not type 2 variant 1, and chapter 5 darkens nothing.
  const Case cases[] = {{6, 2, 0, true}, {6, 3, 2, true}, {6, 2, 1, false}, {5, 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " type " << c.type << " variant "
                                    << c.variant);
    // The chapter is set before Setup, since Setup is where the texture is chosen.
    world.chapter = c.chapter;
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    ASSERT_EQ(e.Setup(c.type, c.variant), 0);
    ASSERT_NE(e.MeshParts()[0], nullptr);
    EXPECT_EQ(e.MeshParts()[0]->textureRefs[0] == textures().GetTextureSlot(31), c.dark);
  }
}

}  // namespace
