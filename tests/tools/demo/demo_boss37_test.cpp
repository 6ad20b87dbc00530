// The demo's riding boss: on the second riding level (chapter 3, level 1)
// it stands 5.5 m ahead of the rider's start, set up as the riding boss with
// its crest, and the level holds the homing orbs the rider throws at it;
// its thrown bombs reach him on one frame only; the orbs and the boss's beam
// look like what they are.
#include "tools/demo/demo_boss37.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/enemies/bosses/boss37.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/rider/actor_rider.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace tools {
namespace {

using DemoBoss37 = DemoGameFixture;

TEST_F(DemoBoss37, TheRidingBossWaitsAheadOfTheRiderWithTheOrbsAtHand) {
  // As the game prepares the riding chapter's levels.
  Inside(*game->World()).riding = 1;
  SetUpDemoLevel(3, 1);
  CWorld* world = game->World();
  ASSERT_NE(Inside(*world).rider, nullptr);
  EXPECT_EQ(Inside(*world).rider->X(), 0);
  EXPECT_EQ(Inside(*world).rider->Y(), -225);
  EXPECT_EQ(Inside(*world).rider->Z(), 300);
  int bosses = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* boss = dynamic_cast<CActorBoss3*>(world->ObjectAt(LIST_ACTORS, i));
    if (boss == nullptr) continue;
    ++bosses;
    EXPECT_EQ(boss->X(), 0);
    EXPECT_EQ(boss->Y(), 325);
    EXPECT_EQ(boss->Z(), 40);
    EXPECT_EQ(boss->Kind(), 16384u);
    // The level's start gives it the health of its fight, not the game's 800.
    EXPECT_EQ(Inside(boss).health, 1300);
    EXPECT_EQ(boss->GetMaxHealth(), 1300);
    EXPECT_EQ(CurrentAnimation(boss), BOSS3_WAITING);
    EXPECT_EQ(Inside(boss).actorScale, 64);
    ASSERT_GE(Inside(boss).attachmentCount, 3);
    EXPECT_NE(Inside(boss).attachments[2], nullptr);
    EXPECT_EQ(Inside(boss).attachmentBones[2], 0);
  }
  EXPECT_EQ(bosses, 1);
  ASSERT_EQ(world->ObjectCount(LIST_ORBS), kBoss37Orbs);
  for (int32_t i = 0; i < kBoss37Orbs; ++i) {
    auto* orb = dynamic_cast<CHomingOrb*>(world->ObjectAt(LIST_ORBS, i));
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->Flags() & kObjectActive, 0u);
    EXPECT_GT(orb->MeshPartCount(), 0);
  }
  world->Unload(0);
}

// A bomb the boss throws at the rider flies 30 a frame from 4.5 m off, aimed
// to reach him in 15 frames, and is gone once it passes the track's zero
// line, 2.25 m ahead of his start: on its eighth step (nine frames after the
// throw) it lies 15 past the line, its box reaching 10 into his, and it
// goes. So it strikes only a rider who is at the place it was aimed at on
// that one frame: one who stays there, or is back there by then; not one
// who has stepped 60 aside, nor one weaving 0.5 s a side, who is back there
// a second after the throw (where it once struck him).
TEST_F(DemoBoss37, AThrownBombStrikesOnlyWhereItWasAimedAsItReachesHim) {
  struct Case {
    const char* what;
    int32_t from;      // where he waits for the throw (x)
    int32_t path[16];  // where he is on each frame after it
    bool struck;
  };
  const Case cases[] = {
      {"stays", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"steps aside", 0, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, false},
      {"weaves 0.5 s a side",
       -240,
       {-180, -120, -60, 0, 60, 120, 180, 240, 180, 120, 60, 0, -60, -120, -180, -240},
       false},
      {"is back by the ninth frame", 0, {60, 120, 180, 240, 180, 120, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Inside(*game->World()).riding = 1;
    SetUpDemoLevel(3, 1);
    CWorld* world = game->World();
    CActorRider* rider = Inside(*world).rider;
    ASSERT_NE(rider, nullptr);
    CActorBoss3* boss = nullptr;
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS) && boss == nullptr; ++i)
      boss = dynamic_cast<CActorBoss3*>(world->ObjectAt(LIST_ACTORS, i));
    ASSERT_NE(boss, nullptr);
    const int32_t full = Inside(rider).health;
    // The track brings the boss in, it stops him and throws its first bomb.
    int frames = 0;
    while (boss->BombCount() == 0 && frames++ < 10) {
      Inside(*rider).x = c.from;
      world->Update();
    }
    ASSERT_EQ(boss->BombCount(), 1);
    EXPECT_EQ(boss->Y() - rider->Y(), 450);
    for (int k = 0; k < 16; ++k) {
      Inside(*rider).x = c.path[k];
      world->Update();
      // Past its ninth frame the bomb is gone, whether it struck or not.
      if (k >= 8) EXPECT_EQ(boss->BombCount(), 0) << k + 1;
    }
    EXPECT_EQ(Inside(rider).health < full, c.struck);
    world->Unload(0);
  }
}

// Channels of a frame pixel of the plain build (red in the low five bits).
struct Rgb5 {
  int r, g, b;
};
Rgb5 Channels(uint16_t p) {
  return {p & 31, (p >> 5) & 31, (p >> 10) & 31};
}

// The rider's homing orb is a ball of fire: drawn six times its model's size
// it is at most 80 cm across (not a box of a metre), and every colour of its
// texture is warm (red over green over blue), none of the sky's cyan.
// The boss's beam (texture 350) is a ray of fire on a translucent sheet:
// most of its texels show nothing, and the ones that show are hot colours
// (full red, green over blue), none of the grey of the demo's plain texture.
TEST_F(DemoBoss37, TheOrbIsABallOfFireAndTheBeamARayOfIt) {
  Inside(*game->World()).riding = 1;
  SetUpDemoLevel(3, 1);
  CWorld* world = game->World();
  ASSERT_GT(world->ObjectCount(LIST_ORBS), 0);
  CGameObject* orb = world->ObjectAt(LIST_ORBS, 0);
  ASSERT_NE(orb, nullptr);
  ASSERT_GT(orb->MeshPartCount(), 0);
  const CMeshInstance* part = orb->MeshParts()[0];
  ASSERT_NE(part, nullptr);
  // The model's box, as its animation gives it.
  ASSERT_NE(orb->Anim(), nullptr);
  int32_t min[3], max[3];
  orb->Anim()->GetBounds(0, min, max);
  for (int a = 0; a < 3; ++a) EXPECT_LE((max[a] - min[a]) * 6, 80) << a;
  ASSERT_GT(part->groupCount, 0);
  for (int32_t g = 0; g < part->groupCount; ++g) {
    ASSERT_NE(part->textureRefs[g], nullptr);
    const CTexture* texture = *part->textureRefs[g];
    ASSERT_NE(texture, nullptr);
    const int colours = texture->paletteStride / 2;
    for (int i = 0; i < colours; ++i) {
      const Rgb5 c = Channels(texture->palette[i]);
      EXPECT_TRUE(c.r >= c.g && c.g >= c.b) << i << ": " << c.r << " " << c.g << " " << c.b;
    }
  }

  const TextureRef beamRef = Inside(*world).textureLibrary.GetTextureSlot(350);
  ASSERT_NE(beamRef, nullptr);
  const CTexture* beam = *beamRef;
  ASSERT_NE(beam, nullptr);
  ASSERT_EQ(beam->format, TEXFMT_A5I3);
  const int texels = 1 << (beam->log2Width + beam->log2Height);
  int clear = 0, shown = 0;
  for (int i = 0; i < texels; ++i) {
    const uint8_t t = beam->texels[i];
    if ((t >> 3) <= 2) {
      ++clear;
      continue;
    }
    ++shown;
    const Rgb5 c = Channels(beam->palette[t & 7]);
    EXPECT_EQ(c.r, 31) << i;
    EXPECT_GT(c.g, c.b) << i;
  }
  EXPECT_GT(clear, texels / 2);
  EXPECT_GT(shown, 0);
  world->Unload(0);
}

// The two other textures the boss's set-up asks for (349 and 352) are the
// demo's bright weave, as the riding level's own faces are: every colour of
// theirs at least half bright (16 of 31), where the plain synthetic weave's
// greys ran from 0 to 15.
TEST_F(DemoBoss37, TheSetUpsOtherTexturesAreTheDemosBrightOne) {
  Inside(*game->World()).riding = 1;
  SetUpDemoLevel(3, 1);
  CWorld* world = game->World();
  for (uint16_t id : {349, 352}) {
    const TextureRef ref = Inside(*world).textureLibrary.GetTextureSlot(id);
    ASSERT_NE(ref, nullptr) << id;
    const CTexture* texture = *ref;
    ASSERT_NE(texture, nullptr) << id;
    const int colours = texture->paletteStride / 2;
    ASSERT_GT(colours, 0) << id;
    for (int i = 0; i < colours; ++i) {
      const Rgb5 c = Channels(texture->palette[i]);
      EXPECT_GE(std::max({c.r, c.g, c.b}), 16) << id << " " << i;
    }
  }
  world->Unload(0);
}

}  // namespace
}  // namespace tools
