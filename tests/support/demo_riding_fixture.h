// A riding level of the demo set, prepared and set up as the game does it
// (the game's preparation gives the riding chapters' levels their riding
// flag), with its world's frames, its creatures of record type 33 and a
// rider's frames with the pad held (counting his hurts) at hand; the
// fixture unloads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "actors/enemies/bosses/foe33.h"
#include "actors/rider/actor_rider.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/riding_pilot.h"
#include "world/world.h"

class DemoRidingFixture : public DemoGameFixture {
 protected:
  void LoadRiding(int32_t chapter, int32_t level) {
    game->SetChapter(chapter);
    game->SetLevel(level);
    game->PrepareLevel(0, 0);
    SetUpDemoLevel(chapter, level);
    world = game->World();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Update();
  }
  // Frames with the key the pad holds (0: none) and `pressed` pressed
  // afresh, counting his hurts.
  void Ride(int frames, uint32_t key, uint32_t pressed = 0) {
    for (int i = 0; i < frames; ++i)
      if (RideFrame(*game, *world, key, pressed)) ++hurts;
  }
  // Rides `frames` frames with nothing held: he stays where he starts, in
  // the middle of his band, where every gate of a course is walled.
  void RideLeftAlone(int frames) { Ride(frames, 0); }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }
  // The creature made from the level's n-th record of type 33.
  CActorRiderFoe* Foe(int n) {
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* foe = dynamic_cast<CActorRiderFoe*>(world->ObjectAt(LIST_ACTORS, i));
      if (foe != nullptr && n-- == 0) return foe;
    }
    return nullptr;
  }

  // A creature of the level, in record order: its variant and place as it
  // is made, the frame on which it wakes and its state before and after.
  struct FoeWake {
    int32_t variant, x, y, wakeFrame;
    RiderFoeState first, woken;
  };
  // From the level's start: each creature stands where it was made, and
  // the track brings it 100 nearer a frame while it waits, until it wakes
  // on its frame.
  void ExpectWakes(std::span<const FoeWake> wakes) {
    for (size_t n = 0; n < wakes.size(); ++n) {
      CActorRiderFoe* foe = Foe(static_cast<int>(n));
      ASSERT_NE(foe, nullptr) << n;
      EXPECT_EQ(foe->foeVariant, wakes[n].variant) << n;
      EXPECT_EQ(foe->X(), wakes[n].x) << n;
      EXPECT_EQ(foe->Y(), wakes[n].y) << n;
    }
    int frame = 0;
    for (size_t n = 0; n < wakes.size(); ++n) {
      const FoeWake& c = wakes[n];
      CActorRiderFoe* foe = Foe(static_cast<int>(n));
      Frames(c.wakeFrame - 1 - frame);
      frame = c.wakeFrame - 1;
      EXPECT_EQ(foe->bossState, c.first) << n;
      EXPECT_EQ(foe->X(), c.x) << n;
      EXPECT_EQ(foe->Y(), c.y - 100 * frame) << n;
      Frames(1);
      ++frame;
      EXPECT_EQ(foe->bossState, c.woken) << n;
    }
  }

  CWorld* world = nullptr;
  int hurts = 0;
};
