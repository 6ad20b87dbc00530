// The demo set's colours live in its textures: the levels' faces show
// textures of their hues, which the texture library holds, under a grey
// light, and the hero's figure shows an atlas of his hues; so a build that
// lights by the green level alone draws them in colour.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "actors/hero/actor_player.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "render/texture.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/colour_textures.h"
#include "world/world.h"

namespace {

class DemoColours : public DemoGameFixture {};

TEST_F(DemoColours, EveryLevelFaceShowsATextureOfItsHueUnderAGreyLight) {
  for (const auto& [chapter, level] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 0}}) {
    const std::string where = "chapter " + std::to_string(chapter) + " level " + std::to_string(level);
    SetUpDemoLevel(chapter, level);
    CWorld* world = game->World();
    int hued = 0;
    for (int32_t n = 0; n < Inside(*world).levelNodeCount; ++n) {
      const CModelNode* node = Inside(*world).levelNodes[n];
      if (node == nullptr) continue;
      for (int m = 0; m < node->meshCount; ++m) {
        const CMeshInstance* part = node->meshes[m];
        if (part == nullptr || part->mesh == nullptr) continue;
        for (int32_t g = 0; g < part->groupCount; ++g) {
          const uint16_t id = part->groupTextureIds[g];
          ASSERT_TRUE(id >= tools::kFirstHueTexture && id <= tools::kLastHueTexture) << where << ": " << id;
          // The library holds it and loaded it: 8 x 8 texels of one palette
          // of 16 colours (the default texture has four of four).
          ASSERT_NE(part->textureRefs[g], nullptr) << where << ": " << id;
          const CTexture* texture = *part->textureRefs[g];
          ASSERT_NE(texture, nullptr) << where << ": " << id;
          EXPECT_EQ(texture->paletteCount, 1) << where << ": " << id;
          EXPECT_EQ(texture->paletteStride, 32) << where << ": " << id;
          ++hued;
          for (int i = 0; i < part->mesh->polygonCounts[g]; ++i) {
            for (const PolygonCorner& c : part->mesh->groups[g][i].corners) {
              EXPECT_EQ(c.red, c.green) << where << ": " << id;
              EXPECT_EQ(c.blue, c.green) << where << ": " << id;
            }
          }
        }
      }
    }
    EXPECT_GT(hued, 0) << where;
    world->Unload(0);
  }
}

TEST_F(DemoColours, TheHerosFigureShowsAnAtlasOfHisHues) {
  SetUpDemoLevel(1, 0);
  const CActorPlayer* hero = Inside(*game->World()).hero;
  ASSERT_NE(hero, nullptr);
  ASSERT_GT(hero->MeshPartCount(), 0);
  const CMeshInstance* part = hero->MeshParts()[0];
  ASSERT_NE(part, nullptr);
  bool found = false;
  for (int32_t g = 0; g < part->groupCount; ++g) {
    if (part->groupTextureIds[g] != 1) continue;
    found = true;
    ASSERT_NE(part->textureRefs[g], nullptr);
    const CTexture* atlas = *part->textureRefs[g];
    ASSERT_NE(atlas, nullptr);
    // 32 x 32 texels of one byte, one palette of 256 colours.
    EXPECT_EQ(atlas->log2Width, 5);
    EXPECT_EQ(atlas->log2Height, 5);
    EXPECT_EQ(atlas->paletteStride, 512);
    for (int i = 0; i < part->mesh->polygonCounts[g]; ++i) {
      for (const PolygonCorner& c : part->mesh->groups[g][i].corners) {
        EXPECT_EQ(c.red, c.green);
        EXPECT_EQ(c.blue, c.green);
      }
    }
  }
  EXPECT_TRUE(found);
  game->World()->Unload(0);
}

// The first level's crates are drawn (their models are ones a placed object
// can take: a number up to 999), and those that break as the hero runs into
// them show wood's hue (a brown: red strongest, blue weakest), the one he
// lifts and throws a blue (blue strongest, red weakest), so that running
// into it, which breaks nothing, is not taken for a crate that failed to
// break.
TEST_F(DemoColours, TheCrateToLiftIsBlueWhereTheCratesThatBreakAreWood) {
  SetUpDemoLevel(1, 0);
  CWorld* world = game->World();
  int breakable = 0, lifted = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    const CGameObject* prop = world->ObjectAt(LIST_PROPS, i);
    if (prop == nullptr || (prop->Kind() != 0x400000 && prop->Kind() != 128)) continue;
    const bool breaks = prop->Kind() == 0x400000;
    (breaks ? breakable : lifted) += 1;
    ASSERT_GT(prop->MeshPartCount(), 0) << prop->Kind() << " is drawn as nothing";
    for (int m = 0; m < prop->MeshPartCount(); ++m) {
      const CMeshInstance* part = prop->MeshParts()[m];
      if (part == nullptr) continue;
      for (int32_t g = 0; g < part->groupCount; ++g) {
        const auto [red, green, blue] = tools::HueOfTexture(part->groupTextureIds[g]).rgb;
        const auto [strong, weak] = breaks ? std::pair{red, blue} : std::pair{blue, red};
        EXPECT_GT(strong, green) << part->groupTextureIds[g];
        EXPECT_GT(green, weak) << part->groupTextureIds[g];
      }
    }
  }
  EXPECT_EQ(breakable, 1);
  EXPECT_EQ(lifted, 1);
  world->Unload(0);
}

}  // namespace
