// The hero a level starts with, made from a character model in the object
// library.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "render/texture_library.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/character_model_writer.h"
#include "tools/library_writer.h"
#include "tools/lzma_entry_writer.h"
#include "world/world.h"

namespace {

// The library holds one LZMA-packed character model as entry 0, with frame counts 2 and 3, written
// into the test's data folder. TearDown destroys the library and frees the shared stream buffers,
// so each test starts from a fresh load.
class HeroCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::CharacterModelSpec spec;
    spec.frameCounts = {2, 3};
    folder.Write("objectslib.bar",
                 tools::BuildLibraryIndex({{0, tools::EncodeLzmaEntry(tools::WriteCharacterModel(spec))}}));
    ASSERT_EQ(Library().LoadIndex(), 0);
    world.library = &Library();
  }
  void TearDown() override {
    Library().Destroy();
    CDataStream::FreeSharedBuffers();
  }
  CObjectLibrary& Library() { return Inside(*game.game->World()).objectLibrary; }

  BareGame game;
  TestDataFolder folder;
  hero_test::HeroWorld world;
};

// Every case gives appearance 0, one mesh part that shares the hero's animation, health 200 and
// eight attachments. The rope comes only with 7/0, 9/1 and 10/2 among the cases: 9/2 and 9/3 lack
// it although 9/1 has it.
TEST_F(HeroCreation, ModelZeroFirstRowAndTheRope) {
  struct Case {
    int32_t chapter, level;
    uint8_t rope;
  };
  const Case cases[] = {{1, 0, 0}, {6, 1, 0}, {7, 0, 1}, {9, 1, 1}, {9, 2, 0}, {9, 3, 0}, {10, 2, 1}};
  for (const Case& c : cases) {
    CActorPlayer* hero = nullptr;
    ASSERT_EQ(CreateHero(&world, c.chapter, c.level, &hero), 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Inside(hero).appearance, 0);
    EXPECT_EQ(hero->MeshPartCount(), 1);
    EXPECT_EQ(Inside(hero).firstPart, 0);
    EXPECT_EQ(Inside(hero).endPart, 1);
    ASSERT_NE(hero->Anim(), nullptr);
    EXPECT_EQ(hero->MeshParts()[0]->anim, hero->Anim());
    EXPECT_EQ(Inside(hero).health, 200);
    EXPECT_EQ(Inside(hero).attachmentCount, 8);
    EXPECT_EQ(Inside(hero).ropeAvailable, c.rope) << c.chapter << "/" << c.level;
    GameDelete(hero);
  }
}

// In chapter 6 every group of the hero's parts draws with texture 31, which
// the level then loads; in other chapters the parts keep their own texture.
TEST_F(HeroCreation, InChapterSixHisPartsTakeTexture31) {
  // The texture library needs its arenas bound before its index is read. It lists textures 0 and
  // 31, and the last two lines unbind the arenas again.
  std::vector<uint8_t> arena(kTextureArenaBytes);
  BindTextureArenas(arena.data());
  CTextureLibrary& textures = Inside(*game.game->World()).textureLibrary;
  folder.Write("textureslib.bar", tools::BuildTextureLibrary({{0, {}}, {31, {}}}));
  ASSERT_EQ(textures.OpenIndex(), 0);
  ASSERT_EQ(textures.ReadIndex(), 0);
  ASSERT_EQ(textures.ReadSizes(), 0);
  const int index31 = textures.FindIndex(31);
  ASSERT_GE(index31, 0);
  for (int32_t chapter : {5, 6}) {
    // The usage of texture 31 is cleared before each chapter, so its needed flag reflects only
    // that chapter's creation.
    textures.usage[index31] = 0;
    CActorPlayer* hero = nullptr;
    ASSERT_EQ(CreateHero(&world, chapter, 0, &hero), 0);
    const CMeshInstance* part = hero->MeshParts()[0];
    ASSERT_GT(part->groupCount, 0);
    for (int32_t g = 0; g < part->groupCount; ++g) {
      const TextureRef want = textures.GetTextureSlot(chapter == 6 ? 31 : part->groupTextureIds[g]);
      ASSERT_NE(want, nullptr);
      EXPECT_EQ(part->textureRefs[g], want) << "chapter " << chapter << ", group " << g;
    }
    EXPECT_EQ(textures.usage[index31] & kTextureNeeded, chapter == 6 ? kTextureNeeded : 0) << chapter;
    GameDelete(hero);
  }
  textures.Destroy();
  BindTextureArenas(nullptr);
}

// Budgets 0 to 39 cover the allocations of CreateHero. Any failure must give exactly -1 and leave
// the out pointer null, and at least three budgets must fail.
TEST_F(HeroCreation, AnyFailedAllocationGivesMinusOneAndNoHero) {
  int failed = 0;
  for (int n = 0; n < 40; ++n) {
    CActorPlayer* hero = nullptr;
    GameAllocFailAfter(n);
    const int result = CreateHero(&world, 1, 0, &hero);
    GameAllocFailAfter(-1);
    if (result != 0) {
      ++failed;
      EXPECT_EQ(result, -1) << n;
      EXPECT_EQ(hero, nullptr) << n;
    }
    GameDelete(hero);
  }
  EXPECT_GE(failed, 3);
  // A library without model 0.
  Library().Destroy();
  CActorPlayer* hero = nullptr;
  EXPECT_EQ(CreateHero(&world, 1, 0, &hero), -1);
  EXPECT_EQ(hero, nullptr);
}

}  // namespace
