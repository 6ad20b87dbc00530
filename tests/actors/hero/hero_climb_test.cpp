// The hero on ledges, ladders, climbable walls and beams, on small collision
// blocks built from bytes. Each frame is the state's input case and update
// case as the frame calls them; the animation end is set by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/default_bindings.h"
#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"

namespace {

using hero_test::Box;
using hero_test::Floor;
using hero_test::HeroWorld;
using hero_test::M;
using tools::CollisionBlockSpec;

// Vertical drop from a hung-from top to the hero's position while hanging. The fixtures place him
// at the top minus kHang, and a finished climb or ladder top-out raises him by the same amount, so
// LedgeTest's hang at z0 ends on exactly 2 m.
constexpr int32_t kHang = 186122;  // 2.84 m
// Top code passed to Box for the ledge. The beams pass 4 instead; the class comment gives this one
// as a top with ledge contacts that is not a beam.
constexpr uint8_t kLedgeTop = 6;

// Shared fixture holding one character model per test, plus a fresh collision set and hero for
// each Load. Its helpers drive the climb group's two entry points, ClimbInput and ClimbUpdate,
// directly and in that order.
class ClimbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The instance keeps whatever animation id the hero starts.
    TestDataFolder folder;
    // The model is written from a default spec into a temporary data folder. Every hero that Load
    // builds takes its animation instance from it.
    model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(tools::CharacterModelSpec{}));
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    // The hero goes first because its animation instance was created from model.
    hero.reset();
    DestroyModel(model);
  }
  void Load(CollisionBlockSpec spec) {
    // Boxes are put into stored order before loading, so tests may add them in any order.
    spec.SortAsStored();
    // The previous hero is destroyed before the collision is replaced, so no live actor spans two
    // collision sets.
    hero.reset();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    hero = std::make_unique<CActorPlayer>(&world);
    // Reset(0) reports success as 0. The animation instance is attached only after it.
    ASSERT_EQ(hero->Reset(0), 0);
    Inside(*hero).anim = CreateAnimInstance(model);
    ASSERT_NE(hero->Anim(), nullptr);
  }
  // The loaded box whose min x, min y and min z are these.
  CollisionBox* BoxAt(int32_t minX, int32_t minY, int32_t minZ) {
    // The point one unit inside the min corner lies in the wanted box, but FindBoxAtPoint may
    // return another box there, such as the floor. The exact minima are therefore compared, and
    // any mismatch gives null, which the fixtures turn into a failed ASSERT.
    CollisionBox* b = world.collision->FindBoxAtPoint(minX + 1, minY + 1, minZ + 1);
    return b != nullptr && b->minX == minX && b->minY == minY && b->minZ == minZ ? b : nullptr;
  }
  // Writes position and both headings straight into the hero. Headings step in quarter turns of
  // 1024: the fixtures face +x with 1024 and +y with 2048, and 3072 is 1024 turned about.
  void Place(int32_t px, int32_t py, int32_t pz, int32_t heading) {
    Inside(hero).physPos[0] = px;
    Inside(hero).physPos[1] = py;
    Inside(hero).physPos[2] = pz;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = heading;
  }
  void Enter(PlayerState s, int32_t animation) {
    // The state is forced with no transition logic. SetAnimation starts the given animation
    // looping, so a test decides when it ends by setting animEnded.
    Inside(hero).state = +s;
    hero->SetAnimation(animation, kLoopFlags);
  }
  int32_t Animation() const { return hero->Anim()->animation; }
  // The values the input frame hands to the cases.
  HeroInput In(bool move, int32_t heading, int32_t pressedQuadrant = -1, bool jump = false) {
    HeroInput in;
    in.held = &held;
    in.pressed = &pressed;
    in.moveInput = move;
    in.heading = heading;
    in.pressedQuadrant = pressedQuadrant;
    in.jumpIntent = jump;
    // move is copied into the hero's own moveInput, so the hero and the input struct agree during
    // the call.
    Inside(hero).moveInput = move;
    return in;
  }
  // No movement, heading equal to the body heading, nothing pressed and no jump.
  HeroInput Still() { return In(false, Inside(hero).bodyHeading); }
  // Returns whether the climb group handled the hero's current state.
  bool Input(HeroInput in) { return hero->ClimbInput(in); }
  // One frame: the state's input, then its update.
  void Frame(HeroInput in) {
    // Both calls are expected to claim the state. A Frame whose input step already took the hero
    // out of the group would therefore fail its second check.
    EXPECT_TRUE(hero->ClimbInput(in));
    EXPECT_TRUE(hero->ClimbUpdate());
  }

  HeroWorld world;
  CModel* model = nullptr;
  std::unique_ptr<CActorPlayer> hero;
  // Key bitmasks that every HeroInput built by In points at. Tests set pressed directly to
  // simulate a key press, and it stays set across calls until cleared.
  uint32_t held = 0, pressed = 0;
};

// --- ledges ----------------------------------------------------------------------

// A ledge from x 1 to 3 m, y -2 to 2 m, top at 2 m (a top that gives ledge
// contacts and is not a beam); the hero hangs from its min-x face, 0.2 m
// out, facing +x.
class LedgeTest : public ClimbTest {
 protected:
  // Builds the floor plus the 2 m ledge, hangs the hero at (x0, 0, z0) facing +x with the ledge as
  // ridingBox, then forces the state. The animation id defaults to 30.
  void Hang(PlayerState s = PlayerState::LEDGE_GRAB, int32_t animation = 30) {
    CollisionBlockSpec spec = Floor();
    Box(spec, M, 3 * M, -2 * M, 2 * M, 0, 2 * M, kLedgeTop);
    Load(spec);
    // The ledge pointer is kept so tests can compare it with the box the shimmy finds again.
    ledge = BoxAt(M, -2 * M, 0);
    ASSERT_NE(ledge, nullptr);
    Place(x0, 0, z0, 1024);
    Inside(hero).ridingBox = ledge;
    Enter(s, animation);
  }
  // 13107 is the 0.2 m gap before the ledge's min-x face at 1 m.
  static constexpr int32_t x0 = M - 13107;
  // Hanging height: the 2 m top minus kHang.
  static constexpr int32_t z0 = 2 * M - kHang;
  CollisionBox* ledge = nullptr;
};

// With no input, LEDGE_GRAB becomes STEP_UP on the first frame, and previousState records the
// grab. The second half reuses the same setup but clears ridingBox.
TEST_F(LedgeTest, ACaughtLedgeIsClimbedOnTheNextUpdateWithoutInput) {
  Hang();
  Frame(Still());
  EXPECT_EQ(Inside(hero).state, +PlayerState::STEP_UP);
  EXPECT_EQ(Inside(hero).previousState, +PlayerState::LEDGE_GRAB);
  EXPECT_EQ(Animation(), +HeroAnim::CLIMB_OVER_HIGH);
  // With the ledge gone he lets go: 0.55 m back, falling.
  Hang();
  // Only the hero's ridingBox is cleared; the box is still in the collision.
  Inside(hero).ridingBox = nullptr;
  Frame(Still());
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(hero).physPos[0], x0 - 36044);
  EXPECT_EQ(Animation(), +HeroAnim::FALL);
}

// Each row rebuilds the hang and runs only ClimbInput, so each result is the input step's choice
// alone. The jump key, or a press toward the ledge, climbs. A press away (3 at heading 3072) drops
// him 36044 (0.55 m) back. Holding a quarter turn either side shimmies at ±3932 along y, with a
// different animation per side. Holding toward the ledge without a fresh press, or pressing with
// move false, keeps the hang.
TEST_F(LedgeTest, HangingInputChoosesClimbDropOrShimmy) {
  struct Case {
    bool move, jump;
    int32_t heading, pressedQuadrant;
    PlayerState state;
    int32_t animation;
    int32_t x, vy;
  };
  const Case cases[] = {
      {false, true, 1024, -1, PlayerState::LEDGE_CLIMB, +HeroAnim::CLIMB_OVER_HIGH, x0, 0},  // the jump key
      {true, false, 1024, 1, PlayerState::LEDGE_CLIMB, +HeroAnim::CLIMB_OVER_HIGH, x0,
       0},  // RIGHT pressed toward the ledge
      {true, false, 3072, 3, PlayerState::FALL, +HeroAnim::FALL, x0 - 36044, 0},  // LEFT pressed away from it
      {true, false, 2048, -1, PlayerState::LEDGE_SHIMMY, +HeroAnim::FALL, x0,
       3932},  // one quadrant on: alternate
      {true, false, 0, -1, PlayerState::LEDGE_SHIMMY, +HeroAnim::FALL_FORWARD, x0,
       -3932},  // one quadrant back
      {true, false, 1024, -1, PlayerState::LEDGE_GRAB, +HeroAnim::LEDGE_HANG, x0,
       0},  // held toward it, not pressed
      {false, false, 1024, 1, PlayerState::LEDGE_GRAB, +HeroAnim::LEDGE_HANG, x0,
       0},  // a press without move-input
  };
  for (const Case& c : cases) {
    Hang();
    EXPECT_TRUE(Input(In(c.move, c.heading, c.pressedQuadrant, c.jump)));
    EXPECT_EQ(Inside(hero).state, +c.state) << c.heading << " " << c.pressedQuadrant;
    EXPECT_EQ(Animation(), c.animation) << c.heading;
    EXPECT_EQ(Inside(hero).physPos[0], c.x);
    EXPECT_EQ(Inside(hero).velocity[1], c.vy);
    // jumpKeyLock becomes 1 only on the jump-key row; no other choice sets it.
    EXPECT_EQ(Inside(hero).jumpKeyLock, c.jump ? 1 : 0);
  }
}

// The first ClimbUpdate only runs the climb animation and leaves x at x0. The update that sees
// animEnded moves him 34078 (0.52 m) forward and kHang up, so z goes from 2 m - kHang to exactly 2
// m, and sets onGround.
TEST_F(LedgeTest, TheClimbEndsStandingOnTheTop) {
  Hang();
  EXPECT_TRUE(Input(In(true, 1024, 1)));
  ASSERT_EQ(Inside(hero).state, +PlayerState::LEDGE_CLIMB);
  EXPECT_TRUE(hero->ClimbUpdate());  // the animation runs
  EXPECT_EQ(Inside(hero).physPos[0], x0);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero).physPos[0], x0 + 34078);  // 0.52 m forward
  EXPECT_EQ(Inside(hero).physPos[2], 2 * M);       // 2.84 m up: on the top
  EXPECT_EQ(Inside(hero).onGround, 1);
}

// The same press that climbs in the hanging rows leaves him in LEDGE_GRAB when a second box sits 1
// m above the ledge top.
TEST_F(LedgeTest, NoClimbUnderARoof) {
  CollisionBlockSpec spec = Floor();
  Box(spec, M, 3 * M, -2 * M, 2 * M, 0, 2 * M, kLedgeTop);
  Box(spec, M, 3 * M, -2 * M, 2 * M, 3 * M, 4 * M);  // 1 m above the top
  Load(spec);
  Place(x0, 0, z0, 1024);
  Inside(hero).ridingBox = BoxAt(M, -2 * M, 0);
  Enter(PlayerState::LEDGE_GRAB, 30);
  EXPECT_TRUE(Input(In(true, 1024, 1)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
}

// In LEDGE_SHIMMY, ClimbUpdate moves y by velocity[1] (0 to 3932) and leaves x alone. It also
// finds the ledge again, storing it in ridingBox (cleared beforehand to show this) and its min x
// and y in ridingBoxPos.
TEST_F(LedgeTest, ShimmyAlongTheLedgeAndStopAtItsEnd) {
  Hang(PlayerState::LEDGE_SHIMMY, 28);
  Inside(hero).ridingBox = nullptr;
  Inside(hero).velocity[1] = 3932;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_SHIMMY);
  EXPECT_EQ(Inside(hero).physPos[1], 3932);
  EXPECT_EQ(Inside(hero).physPos[0], x0);
  EXPECT_EQ(Inside(hero).ridingBox, ledge);
  EXPECT_EQ(Inside(hero).ridingBoxPos[0], M);
  EXPECT_EQ(Inside(hero).ridingBoxPos[1], -2 * M);
  // Past the end (y 2 m) the probe 0.45 m either side finds no edge.
  Inside(hero).physPos[1] = 2 * M + M / 2;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
  EXPECT_EQ(Animation(), +HeroAnim::LEDGE_HANG);
  EXPECT_EQ(Inside(hero).velocity[1], 0);
  EXPECT_EQ(Inside(hero).physPos[1], 2 * M + M / 2);
  // At the end of the animation he hangs again.
  Hang(PlayerState::LEDGE_SHIMMY, 28);
  Inside(hero).velocity[1] = 3932;
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
  EXPECT_EQ(Inside(hero).physPos[1], 0);
}

// LEDGE_LOWER with z on the 2 m top: the state holds until animEnded. He then hangs 23592 (0.36 m)
// behind x0 and kHang below the top, with onGround set to 1.
TEST_F(LedgeTest, LoweringIntoAHang) {
  Hang(PlayerState::LEDGE_LOWER, 36);
  Inside(hero).physPos[2] = 2 * M;
  EXPECT_TRUE(hero->ClimbUpdate());  // still lowering
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_LOWER);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
  EXPECT_EQ(Animation(), +HeroAnim::LEDGE_HANG);
  EXPECT_EQ(Inside(hero).physPos[0], x0 - 23592);  // 0.36 m back
  EXPECT_EQ(Inside(hero).physPos[2], 2 * M - kHang);
  EXPECT_EQ(Inside(hero).onGround, 1);
}

// --- ladders ---------------------------------------------------------------------

// A ladder from x 1 to 1.2 m, bottom 0.5 m, top 5 m, over a floor; the hero
// faces it (+x).
class LadderTest : public ClimbTest {
 protected:
  // floorHeight moves only the floor. The ladder keeps its 0.5 m bottom, so a raised floor can lie
  // above the bottom. Animation 81 is forced for every state.
  void OnLadder(PlayerState s, int32_t pz, int32_t floorHeight = 0) {
    CollisionBlockSpec spec = Floor(floorHeight);
    Box(spec, M, M + M / 5, -M / 2, M / 2, M / 2, 5 * M);
    Load(spec);
    Place(M / 2, 0, pz, 1024);
    Inside(hero).ridingBox = BoxAt(M, -M / 2, M / 2);
    ASSERT_NE(Inside(hero).ridingBox, nullptr);
    Enter(s, 81);
  }
};

// Trace: starting at 39321 (0.6 m), one step of -11796 (0.18 m) gives 27525, under the 0.5 m
// bottom. He lets go at his starting height with zero vertical speed, and that height becomes
// fallStartZ. With the floor at 45875 (0.7 m), the starting height is under the floor, so he is
// lifted to 45875 instead.
TEST_F(LadderTest, ClimbingDownPastTheBottomDropsToTheFloorNeverBelowIt) {
  struct Case {
    int32_t floor;
    int32_t expectZ;
  };
  // 0.6 m - 0.18 m lies below the bottom (0.5 m): he lets go there.
  const Case cases[] = {{0, 39321}, {45875, 45875}};  // a floor 0.7 m high lifts him onto it
  for (const Case& c : cases) {
    OnLadder(PlayerState::LADDER_CLIMB, 39321, c.floor);
    // One step down per update, the same 0.18 m the other ladder cases use.
    Inside(hero).velocity[2] = -11796;
    EXPECT_TRUE(hero->ClimbUpdate());
    EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
    EXPECT_EQ(Animation(), +HeroAnim::LAND);
    EXPECT_EQ(Inside(hero).physPos[2], c.expectZ);
    EXPECT_EQ(Inside(hero).fallStartZ, c.expectZ);
    EXPECT_EQ(Inside(hero).velocity[2], 0);
  }
}

TEST_F(LadderTest, ClimbingStepsAndTheTop) {
  struct Case {
    int32_t z, vz;
    PlayerState state;
    int32_t expectZ;
  };
  const Case cases[] = {
      {2 * M, 11796, PlayerState::LADDER_CLIMB, 2 * M + 11796},
      {M / 2, -11796 + 0, PlayerState::FALL, M / 2},              // the first step below the bottom
      {M / 2 + 11796, -11796, PlayerState::LADDER_CLIMB, M / 2},  // down to the bottom exactly
      {5 * M - 117964 - 11797, 11796, PlayerState::LADDER_CLIMB, 5 * M - 117964 - 1},
      {5 * M - 117964 - 11796, 11796, PlayerState::LEDGE_CLIMB, 5 * M - 117964 - 11796},  // head at the top
  };
  for (const Case& c : cases) {
    OnLadder(PlayerState::LADDER_CLIMB, c.z);
    Inside(hero).velocity[2] = c.vz;
    EXPECT_TRUE(hero->ClimbUpdate());
    EXPECT_EQ(Inside(hero).state, +c.state) << c.z;
    EXPECT_EQ(Inside(hero).physPos[2], c.expectZ) << c.z;
  }
  // Off the top: animation 83, then 0.52 m forward and 2.84 m up.
  OnLadder(PlayerState::LADDER_CLIMB, 5 * M - 117964);
  Inside(hero).velocity[2] = 11796;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Animation(), +HeroAnim::LADDER_TOP);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero).physPos[0], M / 2 + 34078);
  EXPECT_EQ(Inside(hero).physPos[2], 5 * M - 117964 + kHang);
}

// Rows start in LADDER_IDLE or LADDER_CLIMB at 2 m, with wallJumps taken from allowed. Facing the
// ladder (1024) climbs up, turned about (3072) climbs down, and sideways (2048) changes nothing.
// The jump leaves only when the world allows it. LADDER_CLIMB with no move keeps its speed until
// animEnded, then idles at zero speed.
TEST_F(LadderTest, InputOnTheLadder) {
  struct Case {
    PlayerState from;
    bool move, jump, allowed, ended;
    int32_t heading;
    PlayerState state;
    int32_t animation;
    int32_t vx, vz;
  };
  const Case cases[] = {
      {PlayerState::LADDER_IDLE, true, false, true, false, 1024, PlayerState::LADDER_CLIMB,
       +HeroAnim::LADDER_CLIMB, 0, 11796},
      {PlayerState::LADDER_IDLE, true, false, true, false, 3072, PlayerState::LADDER_CLIMB,
       +HeroAnim::LADDER_CLIMB, 0, -11796},
      {PlayerState::LADDER_IDLE, true, false, true, false, 2048, PlayerState::LADDER_IDLE,
       +HeroAnim::LADDER_CLIMB, 0, 0},
      // The jump away: turned about, 0.7 m a frame back and 0.76 up.
      {PlayerState::LADDER_IDLE, false, true, true, false, 1024, PlayerState::JUMP, +HeroAnim::JUMP, -45875,
       49807},
      {PlayerState::LADDER_IDLE, false, true, false, false, 1024, PlayerState::LADDER_IDLE,
       +HeroAnim::LADDER_CLIMB, 0, 0},
      {PlayerState::LADDER_CLIMB, true, false, true, false, 3072, PlayerState::LADDER_CLIMB,
       +HeroAnim::LADDER_CLIMB, 0, -11796},
      {PlayerState::LADDER_CLIMB, false, false, true, false, 1024, PlayerState::LADDER_CLIMB,
       +HeroAnim::LADDER_CLIMB, 0, 5},
      {PlayerState::LADDER_CLIMB, false, false, true, true, 1024, PlayerState::LADDER_IDLE,
       +HeroAnim::LADDER_IDLE, 0, 0},
  };
  for (const Case& c : cases) {
    OnLadder(c.from, 2 * M);
    world.wallJumps = c.allowed;
    // 5 is a marker value. A row that expects 0, neither jumps nor ends, and still reads 5 shows
    // the input step left vertical speed alone.
    Inside(hero).velocity[2] = 5;
    Inside(hero).animEnded = c.ended;
    EXPECT_TRUE(Input(In(c.move, c.heading, -1, c.jump)));
    EXPECT_EQ(Inside(hero).state, +c.state) << +c.from << " " << c.heading;
    EXPECT_EQ(Animation(), c.animation) << +c.from << " " << c.heading;
    EXPECT_EQ(Inside(hero).velocity[0], c.vx);
    EXPECT_EQ(Inside(hero).velocity[2], c.vz == 0 && c.state != PlayerState::JUMP && !c.ended ? 5 : c.vz)
        << +c.from << " " << c.heading;
    // The jump away turns both headings about (1024 to 3072), drops the ladder, locks the jump key
    // and records the 2 m height as fallStartZ.
    if (c.state == PlayerState::JUMP) {
      EXPECT_EQ(Inside(hero).bodyHeading, 3072);
      EXPECT_EQ(Inside(hero).desiredHeading, 3072);
      EXPECT_EQ(Inside(hero).ridingBox, nullptr);
      EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
      EXPECT_EQ(Inside(hero).fallStartZ, 2 * M);
    }
  }
}

// LADDER_MOUNT at 5 m: the first update keeps the state. At animEnded he goes to LADDER_IDLE 0.6 m
// back and kHang below the start height, and the horizontal speed preset to 77 is cleared.
TEST_F(LadderTest, MountingFromTheTop) {
  OnLadder(PlayerState::LADDER_MOUNT, 5 * M);
  Inside(hero).velocity[0] = 77;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LADDER_MOUNT);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LADDER_IDLE);
  EXPECT_EQ(Animation(), +HeroAnim::LADDER_IDLE);
  EXPECT_EQ(Inside(hero).physPos[0], M / 2 - 39321);  // 0.6 m back
  EXPECT_EQ(Inside(hero).physPos[2], 5 * M - kHang);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
}

// --- climbable walls -------------------------------------------------------------

// A wall whose min-x face (x 0.5 m) is climbable (code 8), from y -5 to 5 m;
// the hero stands 0.5 m before it, facing +x.
class WallTest : public ClimbTest {
 protected:
  // faceCode goes into codes[2] of the box that Box returns, which the class comment gives as the
  // climbable min-x face. yMax shortens the wall for the end-of-wall cases; top is moved for the
  // climb-over cases.
  void OnWall(int32_t pz, int32_t top = 6 * M, int32_t faceCode = 8, int32_t yMax = 5 * M) {
    CollisionBlockSpec spec = Floor();
    Box(spec, M / 2, M, -5 * M, yMax, 0, top).codes[2] = static_cast<uint8_t>(faceCode);
    Load(spec);
    // The hero stands at x 0, 0.5 m before the face. WALL_HOLD is forced with animation 237.
    Place(0, 0, pz, 1024);
    Inside(hero).ridingBox = BoxAt(M / 2, -5 * M, 0);
    ASSERT_NE(Inside(hero).ridingBox, nullptr);
    Enter(PlayerState::WALL_HOLD, 237);
  }
};

// stateTimer chooses the hand. From 0, a step up plays WALL_HOLD_UP_B and sets the timer to 1; the
// next step plays UP_A and sets it back to 0. A step is 41943 (0.64 m): it is stored as vertical
// speed at input and added to z at animEnded, giving M + 41943.
TEST_F(WallTest, StepsUpAndDownFlipTheirAnimation) {
  OnWall(M);
  EXPECT_TRUE(Input(In(true, 1024)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_HOLD_STEP);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_HOLD_UP_B);
  EXPECT_EQ(Inside(hero).stateTimer, 1);
  EXPECT_EQ(Inside(hero).velocity[2], 41943);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_HOLD);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_HOLD_IDLE);
  EXPECT_EQ(Inside(hero).physPos[2], M + 41943);
  // The next step up takes the other hand.
  EXPECT_TRUE(Input(In(true, 1024)));
  EXPECT_EQ(Animation(), +HeroAnim::WALL_HOLD_UP_A);
  EXPECT_EQ(Inside(hero).stateTimer, 0);
  // Down: 0.64 m lower, the timer flipping again.
  OnWall(M);
  EXPECT_TRUE(Input(In(true, 3072)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_HOLD_STEP);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_HOLD_STEP_A);
  EXPECT_EQ(Inside(hero).velocity[2], -41943);
}

// Both ways out keep his height. Letting go at the foot records 0.1 m as fallStartZ; the jump-key
// case at 2 m also sets jumpKeyLock.
TEST_F(WallTest, DownOffTheFootOfTheWallOrWithTheJumpKeyHeLetsGo) {
  // From 0.1 m up the step down would reach below the wall: he lets go.
  OnWall(M / 10);
  EXPECT_TRUE(Input(In(true, 3072)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::LAND);
  EXPECT_EQ(Inside(hero).physPos[2], M / 10);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  EXPECT_EQ(Inside(hero).fallStartZ, M / 10);
  OnWall(2 * M);
  EXPECT_TRUE(Input(In(true, 3072, -1, true)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
  EXPECT_EQ(Inside(hero).physPos[2], 2 * M);
}

TEST_F(WallTest, NearTheTopHeClimbsOver) {
  // Below a face that is not climbable the step fails; within 3.38 m of the
  // top he is put 0.08 m before the face, 2.84 m under the top, and climbs.
  struct Case {
    int32_t top;
    PlayerState state;
  };
  // The two tops differ by one unit, which pins the limit: with him at z 0, a top exactly 221509
  // above still climbs over. On the climb he is put 5242 before the 0.5 m face with zero vertical
  // speed; otherwise he stays at (0, 0) holding.
  const Case cases[] = {{221509, PlayerState::LEDGE_CLIMB}, {221510, PlayerState::WALL_HOLD}};
  for (const Case& c : cases) {
    OnWall(0, c.top, 7);
    EXPECT_TRUE(Input(In(true, 1024)));
    EXPECT_EQ(Inside(hero).state, +c.state) << c.top;
    if (c.state == PlayerState::LEDGE_CLIMB) {
      EXPECT_EQ(Animation(), +HeroAnim::CLIMB_OVER_HIGH);
      EXPECT_EQ(Inside(hero).physPos[0], M / 2 - 5242);
      EXPECT_EQ(Inside(hero).physPos[2], c.top - kHang);
      EXPECT_EQ(Inside(hero).velocity[2], 0);
    } else {
      EXPECT_EQ(Inside(hero).physPos[0], 0);
      EXPECT_EQ(Inside(hero).physPos[2], 0);
    }
  }
}

// Heading 2048 moves toward +y and 0 toward -y. A plain step moves 41943 (0.64 m). A leap with the
// jump key moves 83886 (1.28 m) and locks the key. When the wall ends at 1 m, a leap from y 0
// would land off it at 1.28 m, so the input refuses it and he keeps holding.
TEST_F(WallTest, SidewaysStepsAndLeaps) {
  struct Case {
    int32_t heading;
    bool jump;
    int32_t yMax;
    PlayerState state;
    int32_t animation;
    int32_t vy;
  };
  const Case cases[] = {
      {2048, false, 5 * M, PlayerState::WALL_HOLD_STEP, +HeroAnim::WALL_STEP_RIGHT, 41943},
      {0, false, 5 * M, PlayerState::WALL_HOLD_STEP, +HeroAnim::WALL_STEP_LEFT, -41943},
      {2048, true, 5 * M, PlayerState::WALL_HOLD_LEAP, +HeroAnim::WALL_LEAP_RIGHT, 83886},
      {0, true, 5 * M, PlayerState::WALL_HOLD_LEAP, +HeroAnim::WALL_LEAP_LEFT, -83886},
      // The wall ends at y 1 m: no wall 1.28 m along, no leap.
      {2048, true, M, PlayerState::WALL_HOLD, +HeroAnim::WALL_HOLD_IDLE, 0},
  };
  for (const Case& c : cases) {
    OnWall(M, 6 * M, 8, c.yMax);
    EXPECT_TRUE(Input(In(true, c.heading, -1, c.jump)));
    EXPECT_EQ(Inside(hero).state, +c.state) << c.heading << " " << c.jump;
    EXPECT_EQ(Animation(), c.animation) << c.heading << " " << c.jump;
    EXPECT_EQ(Inside(hero).velocity[1], c.vy);
    EXPECT_EQ(Inside(hero).jumpKeyLock, c.jump ? 1 : 0);
  }
  // The leap lands on the wall 1.28 m along, or falls off its end.
  OnWall(M);
  EXPECT_TRUE(Input(In(true, 2048, -1, true)));
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_HOLD);
  EXPECT_EQ(Inside(hero).physPos[1], 83886);
  // The wall-end leap is forced by hand because the input would refuse it. At animEnded he falls,
  // with lateral speed cleared and his 1 m height as fallStartZ.
  OnWall(M, 6 * M, 8, M);
  Inside(hero).state = +PlayerState::WALL_HOLD_LEAP;
  Inside(hero).velocity[1] = 83886;
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::FALL);
  EXPECT_EQ(Inside(hero).velocity[1], 0);
  EXPECT_EQ(Inside(hero).fallStartZ, M);
}

// The same jump input is refused while world.wallJumps is false. When allowed, he turns about to
// 3072 and leaves at -45875 in x (away from the wall at +x) and 49807 up. He drops the wall, is
// off the ground, and takes fallStartZ from his 2 m height.
TEST_F(WallTest, TheJumpOffTheWall) {
  OnWall(2 * M);
  world.wallJumps = false;
  EXPECT_TRUE(Input(In(false, 1024, -1, true)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_HOLD);
  world.wallJumps = true;
  EXPECT_TRUE(Input(In(false, 1024, -1, true)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Animation(), +HeroAnim::JUMP);
  EXPECT_EQ(Inside(hero).bodyHeading, 3072);
  EXPECT_EQ(Inside(hero).velocity[0], -45875);
  EXPECT_EQ(Inside(hero).velocity[2], 49807);
  EXPECT_EQ(Inside(hero).ridingBox, nullptr);
  EXPECT_EQ(Inside(hero).onGround, 0);
  EXPECT_EQ(Inside(hero).fallStartZ, 2 * M);
}

// State 163 is forced by number, with animation 8 and preset pathSide and jumpValueB. The first
// update leaves it reading WALL_JUMP. At animEnded he jumps: body, desired and side direction
// turned about to 3072, -52428 in x and 45875 up, with jumpValueB reset to 0.
TEST_F(WallTest, TheWallJumpStateLeapsAwayAtTheEndOfItsAnimation) {
  OnWall(2 * M);
  Enter(static_cast<PlayerState>(163), 8);
  Inside(hero).pathSide = 1024;
  Inside(hero).jumpValueB = 2;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_JUMP);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_PUSH_OFF);
  EXPECT_EQ(Inside(hero).bodyHeading, 3072);
  EXPECT_EQ(Inside(hero).desiredHeading, 3072);
  EXPECT_EQ(Inside(hero).sideDirection, 3072);
  EXPECT_EQ(Inside(hero).velocity[0], -52428);
  EXPECT_EQ(Inside(hero).velocity[1], 0);
  EXPECT_EQ(Inside(hero).velocity[2], 45875);
  EXPECT_EQ(Inside(hero).jumpValueB, 0);
  EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
  EXPECT_EQ(Inside(hero).ridingBox, nullptr);
}

// --- beams -----------------------------------------------------------------------

// A beam (kind 4) along x from -3 to 3 m, of the given width, top at 1 m.
class BeamTest : public ClimbTest {
 protected:
  // The y span runs from -width/2 to width - width/2, so an odd width puts the extra unit on the
  // +y side: 11795 gives -5897 to 5898. The hero stands on the top at the center, with ridingBox
  // and floorBox both the beam, floorKind kHitBox and onGround 1. Only the state is set, so the
  // test or StepOnBeam picks the animation.
  void OnBeam(PlayerState s, int32_t width = M / 5, int32_t heading = 1024) {
    CollisionBlockSpec spec = Floor();
    Box(spec, -3 * M, 3 * M, -width / 2, width - width / 2, 0, M, 4);
    Load(spec);
    beam = BoxAt(-3 * M, -width / 2, 0);
    ASSERT_NE(beam, nullptr);
    Place(0, 0, M, heading);
    Inside(hero).ridingBox = Inside(hero).floorBox = beam;
    Inside(hero).floorKind = kHitBox;
    Inside(hero).onGround = 1;
    Inside(hero).state = +s;
  }
  // Frames of no input until the state changes.
  int Frames(int limit = 100) {
    // Returns the count of frames up to and including the one that changed the state, or -1 if
    // limit frames pass without a change.
    const int32_t from = Inside(hero).state;
    for (int n = 1; n <= limit; ++n) {
      Frame(Still());
      if (Inside(hero).state != from) return n;
    }
    return -1;
  }
  CollisionBox* beam = nullptr;
};

// StepOnBeam decides by the current state and animation. LANDING balances for 20 frames, with
// BEAM_STAND along the beam (1024) or BEAM_STAND_ACROSS across it (0). SPRINT in RUN at 1100 snaps
// to 1024 and stumbles with timer 0. SPRINT in RUN at 2000 snaps to 2048, wobbles for 40 and
// zeroes velocity[0]. SPRINT in another animation balances. FALL and an existing BEAM_BALANCE are
// left untouched.
TEST_F(BeamTest, SteppingOnABeamByState) {
  struct Case {
    PlayerState from;
    int32_t animation, heading;
    PlayerState state;
    int32_t expectAnimation, timer, heading2;
  };
  const Case cases[] = {
      {PlayerState::LANDING, +HeroAnim::LAND_MOVING, 1024, PlayerState::BEAM_BALANCE, +HeroAnim::BEAM_STAND,
       20, 1024},  // along the beam
      {PlayerState::LANDING, +HeroAnim::LAND_MOVING, 0, PlayerState::BEAM_BALANCE,
       +HeroAnim::BEAM_STAND_ACROSS, 20, 0},  // across it
      {PlayerState::SPRINT, +HeroAnim::RUN, 1100, PlayerState::BEAM_STUMBLE, +HeroAnim::BEAM_RUN, 0,
       1024},  // running along: snapped
      {PlayerState::SPRINT, +HeroAnim::RUN, 2000, PlayerState::BEAM_WOBBLE, +HeroAnim::BEAM_WOBBLE, 40,
       2048},  // running across
      {PlayerState::SPRINT, +HeroAnim::TURN_AROUND, 1024, PlayerState::BEAM_BALANCE, +HeroAnim::BEAM_STAND,
       20, 1024},  // not the run animation
      {PlayerState::FALL, +HeroAnim::FALL, 1024, PlayerState::FALL, +HeroAnim::FALL, 7,
       1024},  // left to the fall
      {PlayerState::BEAM_BALANCE, +HeroAnim::BEAM_STAND, 1024, PlayerState::BEAM_BALANCE,
       +HeroAnim::BEAM_STAND, 7, 1024},
  };
  for (const Case& c : cases) {
    OnBeam(c.from, M / 5, c.heading);
    hero->SetAnimation(c.animation, kLoopFlags);
    // Preset to 7 and 9, so a row reading an unchanged 7 or 9 shows StepOnBeam did not write that
    // field.
    Inside(hero).stateTimer = 7;
    Inside(hero).velocity[0] = 9;
    hero->StepOnBeam(beam);
    EXPECT_EQ(Inside(hero).state, +c.state) << +c.from << " " << c.heading;
    EXPECT_EQ(Animation(), c.expectAnimation) << +c.from << " " << c.heading;
    EXPECT_EQ(Inside(hero).stateTimer, c.timer) << +c.from;
    EXPECT_EQ(Inside(hero).bodyHeading, c.heading2);
    EXPECT_EQ(Inside(hero).velocity[0], c.state == PlayerState::BEAM_WOBBLE ? 0 : 9);
  }
  // Anything else underfoot ends the balance.
  OnBeam(PlayerState::BEAM_BALANCE);
  // Null means no beam underfoot: BEAM_BALANCE ends in STAND, while LANDING is left alone.
  hero->StepOnBeam(nullptr);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  OnBeam(PlayerState::LANDING);
  hero->StepOnBeam(nullptr);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LANDING);
}

TEST_F(BeamTest, BalanceThenWobbleThenFall) {
  // Stepping on: 20 frames of balance; climbed onto it: 40. Then up to 40
  // frames of wobbling and a fall from 2.9 m lower, turned across the beam.
  for (int32_t timer : {20, 40}) {
    OnBeam(PlayerState::LANDING);
    hero->StepOnBeam(beam);
    Inside(hero).stateTimer = timer;
    EXPECT_EQ(Frames(), timer);
    EXPECT_EQ(Inside(hero).state, +PlayerState::BEAM_WOBBLE);
    EXPECT_EQ(Animation(), +HeroAnim::SWAY_FAR_LEFT);
    EXPECT_EQ(Inside(hero).stateTimer, 40);
    EXPECT_EQ(Frames(), 40);
    EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
    EXPECT_EQ(Animation(), +HeroAnim::FALL);
    // 190053 is the 2.9 m drop below the 1 m top. The heading turns from along the beam (1024) to
    // across it (2048), and the beam is dropped.
    EXPECT_EQ(Inside(hero).physPos[2], M - 190053);
    EXPECT_EQ(Inside(hero).bodyHeading, 2048);
    EXPECT_EQ(Inside(hero).desiredHeading, 2048);
    EXPECT_EQ(Inside(hero).ridingBox, nullptr);
  }
  // The wobble animation ending drops him at once; facing across already,
  // he keeps his heading.
  OnBeam(PlayerState::BEAM_WOBBLE, M / 5, 2100);
  hero->SetAnimation(+HeroAnim::BEAM_WOBBLE, kLoopFlags);
  Inside(hero).stateTimer = 30;
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(hero).bodyHeading, 2048);
}

// Width 11795 wobbles on the first frame, while 11796 balances the full 20. At the default width,
// a held direction across the beam (2048) wobbles on the first frame. The loop stops at 100 frames
// in case the state never leaves BEAM_BALANCE.
TEST_F(BeamTest, ANarrowBeamOrAHeldDirectionWobblesOnTheNextUpdate) {
  struct Case {
    int32_t width;
    bool move;
    int frames;
  };
  const Case cases[] = {{11795, false, 1}, {11796, false, 20}, {M / 5, true, 1}};
  for (const Case& c : cases) {
    OnBeam(PlayerState::LANDING, c.width);
    hero->StepOnBeam(beam);
    int n = 0;
    while (Inside(hero).state == +PlayerState::BEAM_BALANCE && n < 100) {
      Frame(In(c.move, c.move ? 2048 : 1024));
      ++n;
    }
    EXPECT_EQ(n, c.frames) << c.width;
    EXPECT_EQ(Inside(hero).state, +PlayerState::BEAM_WOBBLE);
  }
}

TEST_F(BeamTest, JumpingOffAndSteppingOffTheBeam) {
  OnBeam(PlayerState::BEAM_BALANCE);
  hero->SetAnimation(+HeroAnim::BEAM_STAND, kLoopFlags);
  Inside(hero).stateTimer = 20;
  Inside(hero).velocity[0] = 100;
  // The jump adds to the existing speeds: 100 + 52428 in x and 44564 up. It also drops the beam
  // and locks the jump key.
  EXPECT_TRUE(Input(In(false, 1024, -1, true)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Animation(), +HeroAnim::JUMP);
  EXPECT_EQ(Inside(hero).velocity[0], 100 + 52428);  // + 0.8 m a frame forward
  EXPECT_EQ(Inside(hero).velocity[2], 44564);        // + 0.68 up
  EXPECT_EQ(Inside(hero).ridingBox, nullptr);
  EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
  // Off the ground he falls 1.65 m further on.
  OnBeam(PlayerState::BEAM_BALANCE);
  Inside(hero).stateTimer = 20;
  Inside(hero).onGround = 0;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(hero).physPos[0], 108134);
  EXPECT_EQ(Inside(hero).fallStartZ, M);
}

TEST_F(BeamTest, TheSpecialShotFromTheBeam) {
  // The bindings object lives for the whole test so that GetActionKeys has keys to return for each
  // action.
  DefaultBindings bindings;
  OnBeam(PlayerState::BEAM_BALANCE);
  hero->SetAnimation(+HeroAnim::BEAM_STAND, kLoopFlags);
  Inside(hero).stateTimer = 20;
  pressed = GetActionKeys(GAME_ACTION_COMBO_1, 0);
  EXPECT_TRUE(Input(Still()));
  EXPECT_EQ(Inside(hero).actionMode, ACTION_SPECIAL_SHOT);
  EXPECT_TRUE(Input(Still()));
  EXPECT_EQ(Inside(hero).actionMode, ACTION_NONE);  // a second press clears it
  // pressed still holds the combo key, so this third call toggles the mode again before the attack
  // is pressed.
  EXPECT_TRUE(Input(Still()));
  Inside(hero).shotCount = 2;
  pressed = GetActionKeys(GAME_ACTION_ATTACK, 0);
  EXPECT_TRUE(Input(Still()));
  EXPECT_EQ(Animation(), +HeroAnim::BEAM_SHOT);
  EXPECT_EQ(Inside(hero).specialShotPending, 1);
  EXPECT_EQ(Inside(hero).specialShotFrame, 1);
  pressed = 0;
  EXPECT_TRUE(hero->ClimbUpdate());  // frame 0: not yet
  EXPECT_EQ(Inside(hero).shotCount, 2);
  // Until the animation time is moved on, the update does not spend the shot. After it, shotCount
  // goes from 2 to 1 and the pending flag clears.
  hero->Anim()->time = 1024;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).shotCount, 1);
  EXPECT_EQ(Inside(hero).specialShotPending, 0);
}

// A stumble lasts until animEnded, then falls with the root offset applied. rootTotal[1] = -800
// moves him 0.5 m along +x to M/2, and z drops 117964 from the 1 m top.
TEST_F(BeamTest, TheStumbleFallsFromBelowTheRootOffset) {
  OnBeam(PlayerState::BEAM_STUMBLE);
  hero->SetAnimation(+HeroAnim::BEAM_RUN, kLoopFlags);
  Inside(*hero).rootTotal[0] = 0;
  Inside(*hero).rootTotal[1] = -800;  // 50 cm ahead, in sixteenths
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::BEAM_STUMBLE);
  Inside(hero).animEnded = 1;
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(hero).physPos[0], M / 2);
  EXPECT_EQ(Inside(hero).physPos[2], M - 117964);
}

// Hanging from a beam high up (kind 4, along x, top 3.25 m), facing +y from
// 0.2 m before its min-y face.
class BeamHangTest : public BeamTest {
 protected:
  // The beam is 3 m up and 0.25 m thick. wallBeyond adds a wall from y 0.5 m to 1 m, reaching 4 m
  // up. hy puts the hero 0.2 m before the beam's min-y face, at kHang below the 3.25 m top, facing
  // 2048.
  void Hang(int32_t width = M / 5, bool wallBeyond = false) {
    CollisionBlockSpec spec = Floor();
    Box(spec, -3 * M, 3 * M, -width / 2, width - width / 2, 3 * M, 3 * M + M / 4, 4);
    if (wallBeyond) Box(spec, -3 * M, 3 * M, M / 2, M, 0, 4 * M);
    Load(spec);
    beam = BoxAt(-3 * M, -width / 2, 3 * M);
    ASSERT_NE(beam, nullptr);
    hy = -width / 2 - 13107;
    Place(0, hy, 3 * M + M / 4 - kHang, 2048);
    Inside(hero).ridingBox = beam;
    Enter(PlayerState::LEDGE_GRAB, 30);
  }
  int32_t hy = 0;
};

// The jump clears the beam. y lands 29491 (0.45 m) past the far face, which is 6554 for the
// default width (width - width / 2). vy gains 41943 on the preset 10, and vz is 44564. With the
// wall beyond, he stays hanging at hy, but the jump key is still locked.
TEST_F(BeamHangTest, JumpOverTheBeam) {
  Hang();
  Inside(hero).velocity[1] = 10;
  EXPECT_TRUE(Input(In(false, 2048, -1, true)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Inside(hero).physPos[1], 6554 + 29491);  // 0.45 m past the far face
  EXPECT_EQ(Inside(hero).velocity[1], 10 + 41943);
  EXPECT_EQ(Inside(hero).velocity[2], 44564);
  EXPECT_EQ(Inside(hero).ridingBox, nullptr);
  // A wall 0.675 m beyond leaves him hanging.
  Hang(M / 5, true);
  EXPECT_TRUE(Input(In(false, 2048, -1, true)));
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
  EXPECT_EQ(Inside(hero).physPos[1], hy);
  EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
}

// UP (2) climbs 117964 up and turns both headings along the beam to 1024; a beam 11795 wide
// refuses it. DOWN (0) sets the desired heading to 0 and y to 0.45 m past the far face, with the
// body still at 2048. Holding 1024 or 3072 shimmies along x at ±3932.
TEST_F(BeamHangTest, UpOntoTheBeamAroundItOrAlongIt) {
  struct Case {
    int32_t width;
    int32_t heading, pressedQuadrant;
    PlayerState state;
    int32_t animation;
    int32_t body, desired, vx;
  };
  const Case cases[] = {
      // UP pressed toward the beam: 1.8 m up, turned along it.
      {M / 5, 2048, 2, PlayerState::LEDGE_CLIMB, +HeroAnim::LEDGE_CLIMB_SIDE, 1024, 1024, 0},
      {11795, 2048, 2, PlayerState::LEDGE_GRAB, +HeroAnim::LEDGE_HANG, 2048, 2048,
       0},  // too narrow to stand on
      {M / 5, 2048, 0, PlayerState::LEDGE_GRAB, +HeroAnim::LEDGE_HANG, 2048, 0,
       0},  // DOWN: round to the far side
      {M / 5, 1024, -1, PlayerState::LEDGE_SHIMMY, +HeroAnim::FALL_FORWARD, 2048, 2048, 3932},
      {M / 5, 3072, -1, PlayerState::LEDGE_SHIMMY, +HeroAnim::FALL, 2048, 2048, -3932},
  };
  for (const Case& c : cases) {
    Hang(c.width);
    const int32_t z = Inside(hero).physPos[2];
    EXPECT_TRUE(Input(In(true, c.heading, c.pressedQuadrant)));
    EXPECT_EQ(Inside(hero).state, +c.state) << c.width << " " << c.pressedQuadrant;
    EXPECT_EQ(Animation(), c.animation) << c.pressedQuadrant;
    EXPECT_EQ(Inside(hero).bodyHeading, c.body);
    EXPECT_EQ(Inside(hero).desiredHeading, c.desired);
    EXPECT_EQ(Inside(hero).velocity[0], c.vx);
    EXPECT_EQ(Inside(hero).physPos[2], c.state == PlayerState::LEDGE_CLIMB ? z + 117964 : z);
    if (c.pressedQuadrant == 0) EXPECT_EQ(Inside(hero).physPos[1], c.width - c.width / 2 + 29491);
  }
}

// At the climb's end, x comes from the root offset: 0.5 m along the new +x heading. z rises 68157,
// and he balances with timer 40. For y, width M/5 gives 0, while width M (sides at ±0.5 m) gives
// -M/2 + 18022, inside the min-y side he climbed from.
TEST_F(BeamHangTest, TheClimbEndsBalancingInsideTheBeam) {
  // A beam narrower than 0.55 m puts him on its middle line; on a wider one
  // he stays 0.275 m inside its long sides.
  struct Case {
    int32_t width;
    int32_t expectY;
  };
  const Case cases[] = {{M / 5, 0}, {M, -M / 2 + 18022}};
  for (const Case& c : cases) {
    Hang(c.width);
    EXPECT_TRUE(Input(In(true, 2048, 2)));
    ASSERT_EQ(Inside(hero).state, +PlayerState::LEDGE_CLIMB);
    Inside(*hero).rootTotal[0] = 0;
    Inside(*hero).rootTotal[1] = -800;  // 50 cm ahead along the new heading (+x)
    Inside(hero).animEnded = 1;
    const int32_t z = Inside(hero).physPos[2];
    EXPECT_TRUE(hero->ClimbUpdate());
    EXPECT_EQ(Inside(hero).state, +PlayerState::BEAM_BALANCE);
    EXPECT_EQ(Animation(), +HeroAnim::BEAM_STAND);
    EXPECT_EQ(Inside(hero).stateTimer, 40);
    EXPECT_EQ(Inside(hero).physPos[0], M / 2);
    EXPECT_EQ(Inside(hero).physPos[1], c.expectY) << c.width;
    EXPECT_EQ(Inside(hero).physPos[2], z + 68157);  // 1.04 m: on the top
  }
}

// LEDGE_LOWER at animEnded: the root offset moves him 0.5 m along +y at body heading 2048, and he
// drops kHang. Both headings then take ledgeHeading, which is 0.
TEST_F(BeamHangTest, LoweringFromTheBeamTakesItsHeading) {
  Hang();
  Enter(PlayerState::LEDGE_LOWER, 90);
  Inside(hero).ledgeHeading = 0;
  Inside(*hero).rootTotal[0] = 0;
  Inside(*hero).rootTotal[1] = -800;  // 50 cm along +y at heading 2048
  Inside(hero).animEnded = 1;
  const int32_t z = Inside(hero).physPos[2];
  EXPECT_TRUE(hero->ClimbUpdate());
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
  EXPECT_EQ(Inside(hero).physPos[1], hy + M / 2);
  EXPECT_EQ(Inside(hero).physPos[2], z - kHang);
  EXPECT_EQ(Inside(hero).bodyHeading, 0);
  EXPECT_EQ(Inside(hero).desiredHeading, 0);
}

// No collision or animation is loaded; only the return values are checked. ClimbInput claims state
// 14 and states 16 through 31, and ClimbUpdate claims those plus 163.
TEST(ClimbGroupTest, ClaimsItsOwnStatesOnly) {
  HeroWorld world;
  CActorPlayer hero(&world);
  uint32_t held = 0, pressed = 0;
  for (int32_t s = 0; s < kPlayerStateCount; ++s) {
    Inside(hero).state = s;
    // Cleared on each pass so no state takes its end-of-animation branch.
    Inside(hero).animEnded = 0;
    HeroInput in;
    in.held = &held;
    in.pressed = &pressed;
    in.heading = Inside(hero).bodyHeading;
    const bool own = s == 14 || (s >= 16 && s <= 31);
    EXPECT_EQ(hero.ClimbInput(in), own) << s;
    // Written again because ClimbInput may have changed the state, and ClimbUpdate must be asked
    // about the same s.
    Inside(hero).state = s;
    EXPECT_EQ(hero.ClimbUpdate(), own || s == 163) << s;
  }
}

}  // namespace
