// Whole frames of the world on the game's own wiring: the demo set's levels
// set up as the loading screen sets them up, the gameplay screen on the
// stack and the game's ticks running the world's update and render with the
// real hero, Lady, rider, sequencer, effects, pickups and track. Each case
// is something a player meets: the cut-scene's cast on screen, the riding
// level's road, the orbs the results count, the pickups and obstacles that
// ride along, a thrower's blast, the calm byte in a fight, the flash of a
// counted spot, and the hero the level's machines see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/profile.h"
#include "host/headless.h"
#include "render/model_node.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_riding.h"
#include "ui/gameplay_screen.h"
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"
#include "world/effects/effects_manager.h"
#include "world/objects/level_record.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

int32_t Fixed(int32_t levelUnits) {
  return static_cast<int32_t>(int64_t{levelUnits} * 65536 / 100);
}

class GameFrames : public DemoGameFixture {
 protected:
  void TearDown() override {
    game->World()->Unload(0);
    DemoGameFixture::TearDown();
  }

  // The level as the loading screen leaves it: set up, the gameplay screen on
  // top.
  void Play(int32_t chapter, int32_t level) {
    world = game->World();
    Inside(*world).riding = chapter == tools::kRidingChapter ? 1 : 0;
    SetUpDemoLevel(chapter, level);
    game->PushScreen(new CGameplayScreen(0));
  }
  // The frame the world draws now.
  std::vector<uint16_t> Drawn() {
    world->Render();
    const CSurface& s = game->Surface();
    const size_t n = static_cast<size_t>(build::Current().frameWidth) * build::Current().frameHeight;
    return std::vector<uint16_t>(s.pixels, s.pixels + n);
  }
  // Puts the hero at a level point, his physics with him.
  void PutHero(int32_t x, int32_t y) {
    CActorPlayer* hero = Inside(*world).hero;
    Inside(*hero).x = x;
    Inside(*hero).y = y;
    Inside(hero).physPos[0] = Fixed(x);
    Inside(hero).physPos[1] = Fixed(y);
  }

  CWorld* world = nullptr;
};

// The cut-scene of the second level: once the hero has come onto its spot
// the sequence runs, and its cast (the hero and the Lady) is what is drawn: a
// drawn character lays the shared shadow under himself.
TEST_F(GameFrames, TheCutsceneDrawsItsCast) {
  Play(1, 1);
  CActorPlayer* hero = Inside(*world).hero;
  ASSERT_NE(hero->Flags() & kObjectConstructed, 0u);
  ASSERT_NE(Inside(*world).shadowNode, nullptr);
  PutHero(tools::kCutsceneSpotX, 0);
  for (int i = 0; i < 200 && Inside(*world).sequencer.running == 0; ++i) Frames(1);
  ASSERT_EQ(Inside(*world).sequencer.running, 1);
  // On to its last shot, back on him on the spot.
  Frames(85);
  ASSERT_EQ(Inside(*world).sequencer.running, 1);
  ASSERT_NE(Inside(*world).cutScene, 0u);
  const auto shadowNearHero = [&] {
    return std::abs(Inside(*world).shadowNode->GetX() - hero->X()) < 200 &&
           std::abs(Inside(*world).shadowNode->GetY() - hero->Y()) < 200;
  };
  Inside(*Inside(*world).companion).flags &= ~kObjectActive;  // the hero alone, so the shadow is his
  Inside(*world).shadowNode->SetPosition(-90000, -90000, 0);
  world->Render();
  EXPECT_TRUE(shadowNearHero()) << Inside(*world).shadowNode->GetX() << " "
                                << Inside(*world).shadowNode->GetY();
  // Out of the cast, he is not drawn.
  Inside(*world).sequencer.castObjects[0] = nullptr;
  Inside(*world).shadowNode->SetPosition(-90000, -90000, 0);
  world->Render();
  EXPECT_FALSE(shadowNearHero());
  Inside(*world).sequencer.castObjects[0] = hero;
  Inside(*Inside(*world).companion).flags |= kObjectActive;
}

// A counted spot flashes the screen while the hero stands in it: the
// cut-scene's spot, made one that counts 90 frames.
TEST_F(GameFrames, TheCountedSpotFlashesTheScreen) {
  Play(1, 1);
  ASSERT_NE(Inside(*world).effects, nullptr);
  EXPECT_FALSE(Inside(*world).effects->FlashActive());
  LevelRecord* spot = nullptr;
  for (int32_t i = 0; i < Inside(*world).scripts.recordCount; ++i) {
    LevelRecord& r = Inside(*world).scripts.records[i];
    if (r.type == 4 && r.x == tools::kCutsceneSpotX && r.y == 0) spot = &r;
  }
  ASSERT_NE(spot, nullptr);
  spot->flags |= 0x40;  // counted
  spot->counter = 90;
  PutHero(tools::kCutsceneSpotX, 0);
  Frames(1);
  EXPECT_TRUE(Inside(*world).effects->FlashActive());
}

// The riding level's road is its geometry, laid out along the track: 36
// frames in, the track has brought the next segment's posts near him.
TEST_F(GameFrames, TheRidingTrackDrawsTheLevelGeometry) {
  Play(tools::kRidingChapter, 0);
  ASSERT_NE(Inside(*world).rider, nullptr);
  ASSERT_GT(Inside(*world).trackStepCount, 0);
  Frames(36);
  const std::vector<uint16_t> withTrack = Drawn();
  const int32_t steps = Inside(*world).trackStepCount;
  Inside(*world).trackStepCount = 0;
  const std::vector<uint16_t> withoutTrack = Drawn();
  Inside(*world).trackStepCount = steps;
  EXPECT_NE(withTrack, withoutTrack);
}

// The orbs the rider passes ride with the track: they move back by his speed
// and show while near; an obstacle (kind 15) takes its collision box along.
TEST_F(GameFrames, PickupsAndObstaclesRideWithTheTrack) {
  Play(tools::kRidingChapter, 0);
  // The queued orbs come to life at the end of the first frame; the nearest
  // (170 m ahead) shows once the track has brought it within 30 m: 141
  // frames more bring it to 2900.
  Frames(142);
  const CProp* orb = nullptr;
  for (const CProp& entry : Inside(*Inside(*world).pickups).entries)
    if ((entry.Flags() & kObjectActive) != 0 && (orb == nullptr || entry.Y() < orb->Y())) orb = &entry;
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(orb->Y(), 2900);
  CProp* obstacle = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    auto* prop = dynamic_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
    // One still ahead within sight: one behind him has left play.
    if (prop != nullptr && prop->Kind() == 15 && prop->box != nullptr && prop->Y() > 0 && prop->Y() < 7000 &&
        obstacle == nullptr)
      obstacle = prop;
  }
  ASSERT_NE(obstacle, nullptr);
  Inside(Inside(*world).rider).scrollSpeed = 40;
  const int32_t orbY = orb->Y();
  const int32_t obstacleY = obstacle->Y();
  world->Update();
  EXPECT_EQ(orb->Y(), orbY - 40);
  EXPECT_EQ(orb->pos16[1], Fixed(orb->Y()));
  EXPECT_EQ(orb->FadeLevel(), 0x1F00);
  EXPECT_EQ(obstacle->Y(), obstacleY - 40);
  EXPECT_EQ(obstacle->box->minY, Fixed(obstacle->Y() + obstacle->localBox[2]));
  EXPECT_EQ(obstacle->box->maxY, Fixed(obstacle->Y() + obstacle->localBox[3]));
}

// The level's total of items to find is the orbs its records place (its
// orbs, and the one orb each crate the hero breaks can drop), counted as it
// is set up, and goes into the profile as the level ends; the orbs the hero
// takes are what he found and leave the total as it is.
TEST_F(GameFrames, TheLevelsTotalIsTheOrbsItsRecordsPlace) {
  Play(1, 0);
  int32_t placed = 0;
  for (int32_t i = 0; i < Inside(*world).scripts.recordCount; ++i) {
    const LevelRecord& r = Inside(*world).scripts.records[i];
    if (r.type != REC_PROP || r.paramCount < 5) continue;
    const uint32_t kind = static_cast<uint16_t>(r.params[3]) | static_cast<uint32_t>(r.params[4]) << 16;
    if ((r.params[3] >= 0 && (r.params[3] & PROP_ORB) != 0) || kind == PROP_BREAKABLE) ++placed;
  }
  ASSERT_GT(placed, 0) << "the first level places orbs";
  CActorPlayer* hero = Inside(*world).hero;
  CProfile* profile = game->Profile();
  const uint16_t found = profile->levelCounter;
  ASSERT_EQ(Inside(*world).pickups->SpawnFlyingOrb(hero->X() + 100, hero->Y(), hero->Z(), hero->X(),
                                                   hero->Y(), hero->Z()),
            0);
  Frames(30);
  EXPECT_EQ(Inside(*Inside(*world).pickups).taken, 1);
  EXPECT_EQ(profile->levelCounter, found + 1);
  const int32_t slot = (profile->difficulty * 7 + 1) * 2 + 0;
  Inside(*world).letterboxState = 2;  // the closing bars have closed
  Frames(1);
  EXPECT_EQ(profile->replayCollected[slot], placed);
}

// A thrower's projectile (its owner of kind 256) hurts the hero near its
// blast by 30 (difficulty 0).
TEST_F(GameFrames, AThrowersBlastHurtsTheHeroNearIt) {
  Play(1, 0);
  game->Profile()->difficulty = 0;
  CActorPlayer* hero = Inside(*world).hero;
  CGameObject thrower;
  Inside(thrower).kind = 256;
  CProp projectile(world);
  projectile.owner = &thrower;
  Inside(projectile).x = hero->X() + 438;
  Inside(projectile).y = hero->Y();
  Inside(projectile).z = hero->Z();
  const int32_t before = Inside(hero).health;
  world->DetonateProjectile(&projectile);
  EXPECT_EQ(Inside(hero).health, before - 30);
  Inside(projectile).x = hero->X() + 439;
  world->DetonateProjectile(&projectile);
  EXPECT_EQ(Inside(hero).health, before - 30);
}

// The calm byte the action tests read: the hero in a combat state is not calm.
TEST_F(GameFrames, AHeroInAFightIsNotCalm) {
  Play(1, 0);
  Frames(1);
  EXPECT_TRUE(game->SoftKeyWalks());
  Inside(Inside(*world).hero).inCombat = 1;  // the weapon drawn for a fight: standing counts
  Frames(1);
  EXPECT_EQ(Inside(Inside(*world).hero).state, +PlayerState::STAND);
  EXPECT_FALSE(game->SoftKeyWalks());
}

// The blocks, blades, props and traps see the hero himself: his body heading
// and his own box, lower when he crouches.
TEST_F(GameFrames, TheMachinesSeeTheHeroHimself) {
  Play(1, 0);
  CActorPlayer* hero = Inside(*world).hero;
  CHeroTarget* target = world->HeroTarget();
  ASSERT_NE(target, nullptr);
  Inside(hero).bodyHeading = 2048;
  Inside(*hero).heading = 1024;
  EXPECT_EQ(target->BodyHeading(), 2048);
  const FixedVec3 at{Fixed(100), Fixed(200), Fixed(300)};
  int32_t standing[6], crouching[6], own[6];
  Inside(hero).state = +PlayerState::STAND;
  target->BoxAt(at, standing);
  hero->GetCollisionBox(own, at.x, at.y, at.z);
  EXPECT_EQ(std::memcmp(standing, own, sizeof own), 0);
  Inside(hero).state = +PlayerState::CROUCH;  // crouching
  target->BoxAt(at, crouching);
  EXPECT_LT(crouching[5], standing[5]);
  EXPECT_EQ(crouching[4], standing[4]);
  Inside(hero).state = +PlayerState::STAND;
  Inside(hero).velocity[0] = 1000;
  target->StopMotion();
  EXPECT_EQ(Inside(hero).velocity[0], 0);
}

}  // namespace
