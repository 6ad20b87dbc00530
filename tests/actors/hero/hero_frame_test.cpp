// The hero's frame: the entry effects of a state change, the pressed
// quadrant under the control rotation, the body's turn, the motion step with
// its integration, speed rules and the edge hold, the ridden element that
// carries him, disappears or is left, and the run log's line for a new state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "actors/hero/actor_player.h"
#include "core/input.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"
#include "world/objects/trigger_box.h"

namespace {

using hero_test::Floor;
using hero_test::FrameWorld;
using hero_test::M;
using tools::CollisionBlockSpec;

// The default key bindings of scheme 1 (the scheme without a game), JUMP on
// UP's keys, for the life of a test.
class DefaultKeys {
 public:
  DefaultKeys() {
    std::memcpy(saved_, g_keyBindings, sizeof saved_);
    for (int row = 0; row < kGameActionCount; ++row) g_keyBindings[row][1] = kDefaultBindings[row].keys[1];
    g_keyBindings[GAME_ACTION_JUMP][1] = kDefaultBindings[GAME_ACTION_UP].keys[1];
  }
  ~DefaultKeys() { std::memcpy(g_keyBindings, saved_, sizeof saved_); }

 private:
  uint32_t saved_[kGameActionCount][kSchemeColumns];
};

class FrameTest : public ::testing::Test {
 protected:
  void Load(CollisionBlockSpec spec) {
    spec.SortAsStored();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    hero = std::make_unique<CActorPlayer>(&world);
    ASSERT_EQ(hero->Reset(0), 0);
    Inside(hero).axisLockX = Inside(hero).axisLockY = kNoLimit;
    Place(0, 0, 0);
  }
  DefaultKeys keys;
  void Place(int32_t px, int32_t py, int32_t pz) {
    Inside(hero).physPos[0] = Inside(hero).lastFreePos[0] = px;
    Inside(hero).physPos[1] = Inside(hero).lastFreePos[1] = py;
    Inside(hero).physPos[2] = Inside(hero).lastFreePos[2] = pz;
  }
  // The floor with a box 2 m square of the given top at the origin, the
  // hero standing on it: after a frame it is his ridden element.
  void StandOnABox(int32_t top, CollisionBox** box) {
    CollisionBlockSpec spec = Floor();
    spec.AddBox(-M, -M, 0, M, M, top);
    ASSERT_NO_FATAL_FAILURE(Load(spec));
    *box = world.collision->head;
    ASSERT_NE(*box, nullptr);
    Place(0, 0, top);
    Inside(hero).state = +PlayerState::STAND;
    hero->Update();
    ASSERT_EQ(Inside(hero).ridingBox, *box);
  }
  FrameWorld world;
  std::unique_ptr<CActorPlayer> hero;
};

// --- state change ---------------------------------------------------------------------

TEST_F(FrameTest, EntryEffectsOfTheStates) {
  Load(Floor());
  Place(M, 2 * M, M / 2);  // 100, 200, 50 cm
  struct Case {
    int32_t state;
    int32_t playing;
    std::vector<int32_t> sounds;
    std::vector<int32_t> stopped;
    bool dust;
  };
  const Case cases[] = {
      {+PlayerState::FALL, -1, {}, {}, false},        // the fall: nothing
      {+PlayerState::JUMP, -1, {13}, {}, true},       // the jump: its sound and dust
      {+PlayerState::LANDING, -1, {14}, {}, true},    // the landing: its sound and dust
      {+PlayerState::LANDING, 25, {14}, {25}, true},  // the landing stops sound 25 first
      {+PlayerState::RUN, -1, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    world.played.clear();
    world.stopped.clear();
    world.particles.clear();
    world.playing = c.playing;
    Inside(hero).state = +PlayerState::SPRINT;
    hero->SetState(c.state);
    EXPECT_EQ(Inside(hero).state, c.state);
    EXPECT_EQ(Inside(hero).previousState, +PlayerState::SPRINT);
    EXPECT_EQ(world.played, c.sounds);
    EXPECT_EQ(world.stopped, c.stopped);
    ASSERT_EQ(world.particles.size(), c.dust ? 1u : 0u);
    if (c.dust) {
      EXPECT_EQ(world.particles[0].a, 6);
      EXPECT_EQ(world.particles[0].b, 100);
      EXPECT_EQ(world.particles[0].c, 200);
      EXPECT_EQ(world.particles[0].d, 50);
    }
  }
}

TEST_F(FrameTest, StepUpKeepsTheTakeOffPoint) {
  Load(Floor());
  Place(3 * M, -M, M / 4);
  hero->SetState(PlayerState::STEP_UP);
  EXPECT_EQ(Inside(hero).takeOffPos[0], 3 * M);
  EXPECT_EQ(Inside(hero).takeOffPos[1], -M);
  EXPECT_EQ(Inside(hero).takeOffPos[2], M / 4);
  EXPECT_TRUE(world.played.empty());
}

// --- input values ----------------------------------------------------------------------

TEST(FramePressedQuadrant, ControlRotationTurnsOnlyDirectionKeys) {
  DefaultKeys keys;
  const uint32_t left = GetActionKeys(GAME_ACTION_LEFT, 0);
  const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0);
  const uint32_t up = GetActionKeys(GAME_ACTION_UP, 0);
  const uint32_t down = GetActionKeys(GAME_ACTION_DOWN, 0);
  const uint32_t attack = GetActionKeys(GAME_ACTION_ATTACK, 0);
  ASSERT_NE(attack, 0u);
  ASSERT_EQ(attack & (left | right | up | down), 0u);
  struct Case {
    uint32_t pressed;
    int32_t rotation;
    int32_t quadrant;
  };
  const Case cases[] = {
      {0, 0, -1},       {left, 0, 3},       {right, 0, 1},
      {up, 0, 2},       {down, 0, 0},       {left | right, 0, 3},  // LEFT comes first
      {attack, 0, -1},  {attack, 1024, -1},                        // no direction: none, turned or not
      {0, 1024, -1},    {left, 1024, 0},                           // (1024 + 3072) mod 4096 = 0
      {right, 1024, 2}, {up, 3000, 1},                             // (3000 + 2048) mod 4096 + 512 = 1464
      {down, 2048, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pressed << " " << c.rotation);
    EXPECT_EQ(PressedQuadrant(c.pressed, c.rotation), c.quadrant);
  }
}

TEST_F(FrameTest, ANonDirectionKeyMovesNothingUnderTheRotation) {
  Load(Floor());
  Inside(hero).controlRotation = 1024;
  uint32_t held = GetActionKeys(GAME_ACTION_ATTACK, 0);
  uint32_t pressed = held;
  hero->HandleInput(held, pressed);
  EXPECT_EQ(Inside(hero).moveInput, 0);  // no direction: no move
  EXPECT_EQ(Inside(hero).acceleration[2], -7034);
}

TEST(FrameTurn, TheBodyTurnsToTheMidpoint) {
  struct Case {
    int32_t body, desired, after;
  };
  const Case cases[] = {
      {1000, 2000, 1500}, {2000, 1000, 1500},  // the short way
      {100, 4000, 2},     {4000, 100, 2},      // across 0: (4100 - 4096) / 2
      {3000, 10, 3553},                        // (3010 - 4096) / 2 = -543
      {0, 2048, 3072},                         // half a turn apart: the far way round
      {5, 6, 6},          {6, 5, 5},           // a difference of 1 closes at once
      {0, 4095, 4095},    {4095, 0, 0},        // and so does 4095
      {700, 700, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.body << " -> " << c.desired);
    EXPECT_EQ(TurnHeading(c.body, c.desired), c.after);
  }
  // Turning frame by frame reaches the desired heading.
  int32_t b = 1024;
  int frames = 0;
  while (b != 3000 && frames < 20) {
    b = TurnHeading(b, 3000);
    ++frames;
  }
  EXPECT_EQ(b, 3000);
  EXPECT_LE(frames, 12);
}

// --- motion -------------------------------------------------------------------------------

TEST_F(FrameTest, StandingKeepsNoVelocity) {
  Load(Floor());
  Inside(hero).state = +PlayerState::STAND;
  Inside(hero).velocity[0] = M / 10;
  Inside(hero).velocity[1] = -M / 20;
  hero->Update();
  EXPECT_EQ(Inside(hero).velocity[0], 0);
  EXPECT_EQ(Inside(hero).velocity[1], 0);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  const int32_t kept[3] = {Inside(hero).physPos[0], Inside(hero).physPos[1], Inside(hero).physPos[2]};
  hero->Update();
  EXPECT_EQ(Inside(hero).physPos[0], kept[0]);
  EXPECT_EQ(Inside(hero).physPos[1], kept[1]);
  EXPECT_EQ(Inside(hero).physPos[2], kept[2]);
  EXPECT_EQ(Inside(hero).onGround, 1);
}

TEST_F(FrameTest, GravityAndIntegration) {
  struct Case {
    int32_t speed;  // the game speed, 16.16
    int32_t x, z, vz;
  };
  // From 10 m up with 0.1 m a frame along x and gravity -7034:
  // x + v dt, z + a dt^2 / 2, v + a dt.
  const Case cases[] = {
      {M, 6554, 10 * M - 3517, -7034}, {M / 2, 3277, 10 * M - 879, -3517},  // a dt = -3517, a dt^2 = -1758.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Load(Floor());
    world.speed = c.speed;
    Place(0, 0, 10 * M);
    Inside(hero).state = +PlayerState::FALL;
    Inside(hero).velocity[0] = 6554;
    uint32_t held = 0, pressed = 0;
    hero->HandleInput(held, pressed);
    EXPECT_EQ(Inside(hero).acceleration[0], 0);
    EXPECT_EQ(Inside(hero).acceleration[2], -7034);
    hero->Update();
    EXPECT_EQ(Inside(hero).physPos[0], c.x);
    EXPECT_EQ(Inside(hero).physPos[2], c.z);
    EXPECT_EQ(Inside(hero).velocity[2], c.vz);
    EXPECT_EQ(Inside(hero).velocity[0], 6554);
    EXPECT_EQ(Inside(hero).onGround, 0);
  }
}

TEST_F(FrameTest, SpeedIsCappedByTheState) {
  struct Case {
    int32_t state;
    int32_t cap;  // animSpeed 256 times the state's factor
  };
  const Case cases[] = {{3, 256 * 40}, {4, 256 * 81}, {9, 256 * 163}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Load(Floor());
    Place(0, 0, 5 * M);
    Inside(hero).state = c.state;
    Inside(hero).velocity[0] = M;  // far above every cap
    hero->Update();
    EXPECT_EQ(Inside(hero).velocity[0], c.cap);
  }
}

// An upper floor for x < 0 and a lower one at `drop` below for x > 0.
CollisionBlockSpec Edge(int32_t drop) {
  CollisionBlockSpec spec;
  spec.AddFloor(-10 * M, -10 * M, 0, 10 * M, 0);
  spec.AddFloor(0, -10 * M, 10 * M, 10 * M, -drop);
  return spec;
}

TEST_F(FrameTest, RunningOffAnEdgeStepsDownWithinReach) {
  Load(Edge(3 * M / 2));  // 1.5 m: within 1.58 m
  Place(-M / 10, 0, 0);
  Inside(hero).state = +PlayerState::SPRINT;
  Inside(hero).velocity[0] = 20000;
  hero->Update();
  // Past the edge at -6553 + 20000, then 0.275 m (18022) on, down on the floor.
  EXPECT_EQ(Inside(hero).physPos[0], -M / 10 + 20000 + 18022);
  EXPECT_EQ(Inside(hero).physPos[2], -3 * M / 2);
  EXPECT_EQ(Inside(hero).onGround, 1);
  EXPECT_EQ(Inside(hero).stepDownCount, 0);
}

TEST_F(FrameTest, WalkingOffAnEdgeStepsDownAThirdOfAStride) {
  Load(Edge(M));
  // At double speed, so that his body clears the edge once he is down.
  world.speed = 2 * M;
  Place(-M / 100, 0, 0);
  Inside(hero).state = +PlayerState::RUN;
  Inside(hero).velocity[0] = 10000;  // under the walking cap of 10240
  hero->Update();
  // -655 + 2 x 10000 past the edge, then 0.55 m / 3 (12014) on and down.
  EXPECT_EQ(Inside(hero).physPos[0], -655 + 20000 + 36044 / 3);
  EXPECT_EQ(Inside(hero).physPos[2], -M);
  EXPECT_EQ(Inside(hero).onGround, 1);
}

TEST_F(FrameTest, RunningOffADeepEdgeIsHeldTwiceThenFalls) {
  struct Case {
    uint8_t counted;  // edge frames counted before, at other edges
    int held;         // frames he is held back
  };
  const Case cases[] = {{0, 2}, {1, 1}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    Load(Edge(5 * M));
    Place(-M / 10, 0, 0);
    Inside(hero).state = +PlayerState::SPRINT;
    Inside(hero).stepDownCount = c.counted;
    for (int frame = 0; frame < c.held; ++frame) {
      Inside(hero).velocity[0] = 20000;
      hero->Update();
      EXPECT_EQ(Inside(hero).physPos[0], -M / 10);  // back where he was
      EXPECT_EQ(Inside(hero).physPos[2], 0);
      EXPECT_EQ(Inside(hero).onGround, 1);
      EXPECT_EQ(Inside(hero).floorKind, kHitNone);
      EXPECT_EQ(Inside(hero).stepDownCount, c.counted + frame + 1);
    }
    Inside(hero).velocity[0] = 20000;
    hero->Update();
    EXPECT_GT(Inside(hero).physPos[0], 0);  // over the drop
    EXPECT_EQ(Inside(hero).onGround, 0);
    EXPECT_EQ(Inside(hero).stepDownCount, 0);
  }
}

// --- the ridden element -------------------------------------------------------------------

TEST_F(FrameTest, ARiddenElementThatDisappearsDropsTheHanger) {
  struct Case {
    int32_t state;
    int32_t drop;
  };
  const Case cases[] = {{20, 186122}, {21, 186122}, {23, 186122}, {16, 0}, {18, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    CollisionBlockSpec spec = Floor();
    spec.AddBox(4 * M, -M, 8 * M, 6 * M, M, 9 * M);
    Load(spec);
    CollisionBox* box = world.collision->head;
    ASSERT_NE(box, nullptr);
    Place(5 * M, 2 * M, 10 * M);
    Inside(hero).state = c.state;
    Inside(hero).ridingBox = box;
    Inside(hero).ridingBoxPos[0] = box->minX;
    Inside(hero).ridingBoxPos[1] = box->minY;
    Inside(hero).ridingBoxPos[2] = box->minZ;
    CCollisionWorld::SetBoxEnabled(box, false);
    hero->Update();
    EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
    EXPECT_EQ(Inside(hero).previousState, c.state);
    EXPECT_EQ(Inside(hero).ridingBox, nullptr);
    EXPECT_EQ(Inside(hero).physPos[2], 10 * M - c.drop);
    EXPECT_EQ(Inside(hero).fallStartZ, 10 * M - c.drop);
  }
}

TEST_F(FrameTest, AMovingElementCarriesTheHero) {
  CollisionBox* box = nullptr;
  ASSERT_NO_FATAL_FAILURE(StandOnABox(M / 2, &box));
  EXPECT_EQ(Inside(hero).onPlatform, 0);
  box->minX += M / 4;
  box->maxX += M / 4;
  hero->Update();
  EXPECT_EQ(Inside(hero).onPlatform, 1);
  EXPECT_EQ(Inside(hero).physPos[0], M / 4);
  EXPECT_EQ(Inside(hero).ridingBoxPos[0], box->minX);
  hero->Update();
  EXPECT_EQ(Inside(hero).onPlatform, 0);  // it did not move this frame
}

// Stepped off it onto the level's own ground, he is carried no more: the
// element is forgotten as he stands on the floor, and every frame it moves
// on it leaves him where he stands.
TEST_F(FrameTest, AnElementHeHasSteppedOffCarriesHimNoMore) {
  CollisionBox* box = nullptr;
  ASSERT_NO_FATAL_FAILURE(StandOnABox(M / 4, &box));  // a platform 25 cm high
  // Beside it on the floor, 3 m off.
  Place(0, 3 * M, 0);
  hero->Update();
  EXPECT_EQ(Inside(hero).ridingBox, nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    box->minY -= M / 25;
    box->maxY -= M / 25;
    hero->Update();
    EXPECT_EQ(Inside(hero).onPlatform, 0) << frame;
    EXPECT_EQ(Inside(hero).physPos[0], 0) << frame;
    EXPECT_EQ(Inside(hero).physPos[1], 3 * M) << frame;
  }
}

// --- the run log --------------------------------------------------------------------------

TEST_F(FrameTest, EveryNewStateIsLoggedWithTheDisplayPosition) {
  Load(Floor());
  Place(M, 2 * M, 0);  // 100, 200, 0 cm
  hero->Update();
  ASSERT_EQ(world.logged.size(), 1u);  // the first state seen
  EXPECT_EQ(world.logged[0].a, 0);
  EXPECT_EQ(world.logged[0].b, 100);
  EXPECT_EQ(world.logged[0].c, 200);
  EXPECT_EQ(world.logged[0].d, 0);
  hero->Update();
  EXPECT_EQ(world.logged.size(), 1u);  // unchanged: no line
  Place(M, 2 * M, 3 * M);
  hero->SetState(PlayerState::FALL);
  hero->Update();
  ASSERT_EQ(world.logged.size(), 2u);
  EXPECT_EQ(world.logged[1].a, 9);
  EXPECT_EQ(world.logged[1].b, 100);
  EXPECT_EQ(world.logged[1].d, 300);
}

TEST_F(FrameTest, AnInactiveHeroStands) {
  Load(Floor());
  Inside(hero).state = +PlayerState::SPRINT;
  Inside(hero).velocity[0] = M / 10;
  Inside(hero).acceleration[0] = M / 100;
  Inside(*hero).flags &= ~kObjectActive;
  uint32_t held = GetActionKeys(GAME_ACTION_RIGHT, 0), pressed = held;
  hero->HandleInput(held, pressed);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
  EXPECT_EQ(Inside(hero).acceleration[0], 0);
}

TEST_F(FrameTest, TheJumpKeysAreRemovedWhileJumpsAreLocked) {
  Load(Floor());
  Inside(hero).jumpLimit = -1;
  const uint32_t jumps = GetActionKeys(GAME_ACTION_JUMP_LEFT, 0) | GetActionKeys(GAME_ACTION_JUMP_RIGHT, 0);
  const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0);
  const uint32_t taken = hero->HandleInput(jumps | right, jumps | right);
  EXPECT_EQ(taken & jumps, jumps);  // the frame's keys lose them
  EXPECT_EQ(taken & right & ~jumps, 0u);
  EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
  EXPECT_EQ(Inside(hero).sideDirection, 1024);
}

// A push zone moves a falling hero by its strength along its direction while
// its zone, 0.45 m wider on each side and 1.8 m deeper, holds him.
TEST_F(FrameTest, PushZonesPushWithinTheirWidenedBox) {
  struct Case {
    int32_t x, z;  // the hero, level units (the box spans x -100..100, z 300..500)
    int32_t strength;
    bool pushed;
  };
  const Case cases[] = {
      {0, 400, 5, true},  {145, 400, 5, true}, {146, 400, 5, false}, {0, 120, 5, true},
      {0, 119, 5, false}, {0, 501, 5, false},  {-145, 300, 5, true}, {0, 400, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " " << c.strength);
    Load(Floor());
    CTriggerBox box(&world);
    ASSERT_EQ(box.Init(0, 0, 400, 200, 200, 200, c.strength, 1024, 0), 0);
    world.lists[LIST_TRIGGERS].assign(1, &box);
    Place(c.x * M / 100, 0, c.z * M / 100);
    Inside(hero).state = +PlayerState::FALL;
    uint32_t held = 0, pressed = 0;
    hero->HandleInput(held, pressed);
    hero->Update();
    // 5 level units a frame is 3276 in 16.16; heading 1024 pushes along +x.
    EXPECT_EQ(Inside(hero).velocity[0], c.pushed ? 3276 : 0);
    EXPECT_EQ(Inside(hero).velocity[1], 0);
    EXPECT_EQ(Inside(hero).forceFlag, c.pushed ? 1 : 0);
    world.lists[LIST_TRIGGERS].clear();
  }
}

}  // namespace
