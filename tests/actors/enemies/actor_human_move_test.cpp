// The humanoid enemy's steps against the collision world, on small levels
// built from bytes: the zone, drops, steps up, the hero and other actors in
// the way, walls and the escape out of them, wall faces and ledges, and what
// the brain is told each time.
#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"

namespace {

using tools::CollisionBlockSpec;

constexpr int32_t M = 65536;  // a metre in 16.16
constexpr int32_t kShift = 4;
constexpr int32_t kDz = -8;

// What a brain was told.
enum class Told { NOTHING, NEAR, BLOCKED, LEDGE, DROP_THEN_NEAR };

struct Event {
  enum Kind { AT_DROP, NEAR, BLOCKED, LEDGE } kind;
  int32_t member;
  int32_t a = 0, b = 0;  // drop; x, y; face heading, contact y
  CGameObject* actor = nullptr;
};

// A brain that only records the member events.
class RecordingBrain : public CAIBrain {
 public:
  void Release() override {}
  int32_t GetKind() const override { return AI_BRAIN_PATROL; }
  void SendMemberNear(int32_t i, int32_t px, int32_t py) override {
    events.push_back({Event::NEAR, i, px, py});
  }
  void OnMemberBlockedByActor(int32_t i, CGameObject* actor) override {
    events.push_back({Event::BLOCKED, i, 0, 0, actor});
  }
  void OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) override {
    events.push_back({Event::LEDGE, i, heading, ledge->y});
    ledgeBox = ledge->box;
  }
  void OnMemberAtDrop(int32_t i, int32_t drop) override { events.push_back({Event::AT_DROP, i, drop}); }

  std::vector<Event> events;
  CollisionBox* ledgeBox = nullptr;
};

// A floor at height 0 over 20 metres about the origin.
void AddGround(CollisionBlockSpec& spec) {
  spec.AddFloor(-10 * M, -10 * M, 10 * M, 10 * M, 0);
}

// A level built from bytes with its enemies, the hero far off, and a brain
// that records; each enemy it makes is the brain's second member.
struct Scene {
  explicit Scene(CollisionBlockSpec spec) {
    spec.SortAsStored();
    loaded = LoadCollisionBlock(collision, tools::BuildCollisionBlock(spec)) == 0;
    world.collision = &collision;
    Inside(*world.hero).x = 5000;
    brain.AddMember(&spare);
  }
  CActorHuman* Enemy(int32_t px, int32_t py, int32_t pz = 0, bool led = true) {
    CActorHuman* e = world.AddHuman(px, py, pz);
    Inside(*e).flags |= kObjectActive;
    e->SetAIState(AIState::WALK);
    if (led) {
      brain.AddMember(e);
      Inside(e).brain = &brain;
    }
    return e;
  }
  std::vector<Event::Kind> Told() const {
    std::vector<Event::Kind> kinds;
    for (const Event& ev : brain.events) kinds.push_back(ev.kind);
    return kinds;
  }

  RecordingBrain brain;
  CActorHuman spare;
  CCollisionWorld collision;
  human_test::HumanWorld world;
  bool loaded = false;
};

// Forward along the heading by d level units, as the walk gives it.
void Forward(CActorHuman* e, int32_t moveHeading, int32_t d) {
  e->MoveWithCollision(moveHeading, 0, -16 * d, kDz, kShift);
}

using Kinds = std::vector<Event::Kind>;
constexpr Event::Kind AT_DROP = Event::AT_DROP;
constexpr Event::Kind NEAR = Event::NEAR;
constexpr Event::Kind BLOCKED = Event::BLOCKED;
constexpr Event::Kind LEDGE = Event::LEDGE;

constexpr int32_t kWalk = static_cast<int32_t>(AIState::WALK);
constexpr int32_t kKnockedDown = static_cast<int32_t>(AIState::KNOCKED_DOWN);

// The wide zone of the tests, centred on the origin.
LevelRecord WideZone() {
  LevelRecord zone = {};
  zone.extent1 = 1000;
  zone.extent2 = 1000;
  return zone;
}

// --- the step --------------------------------------------------------------------------

TEST(EnemyMove, TheLocalStepTurnsByTheHeadingEachProductShiftedOnItsOwn) {
  CollisionBlockSpec spec;
  AddGround(spec);
  Scene s(spec);
  ASSERT_TRUE(s.loaded);
  CActorHuman* e = s.Enemy(0, 0);
  // Heading 0: forward is -y, the local x is +x; 160 and -320 sixteenths.
  e->MoveWithCollision(0, 160, -320, kDz, kShift);
  EXPECT_EQ(e->X(), 10);
  EXPECT_EQ(e->Y(), -20);
  EXPECT_EQ(e->Z(), 0);  // sunk by 8, back on the floor
  // Heading 1536: sine 2896, cosine -2896; forward 30 (dy -480) gives
  // x = -(2896 x -480 >> 16) = 22 and y = -2896 x -480 >> 16 = 21.
  Inside(*e).x = Inside(*e).y = 0;
  Forward(e, 1536, 30);
  EXPECT_EQ(e->X(), 22);
  EXPECT_EQ(e->Y(), 21);
  // Above the floor it sinks by dz a step.
  Inside(*e).z = 20;
  Forward(e, 0, 10);
  EXPECT_EQ(e->Z(), 12);
  EXPECT_TRUE(s.brain.events.empty());
}

// --- the zone --------------------------------------------------------------------------

TEST(EnemyMove, TheZoneRefusesAStepOutOfItOnlyWhenTheTargetIsOutsideToo) {
  LevelRecord zone = {};
  zone.extent1 = 100;
  zone.extent2 = 100;
  struct Case {
    const char* name;
    int32_t startY, targetY, moveHeading;
    int32_t endY, targetAfterY;
  };
  const Case cases[] = {
      // From y -90 forward 40 to -130, outside: refused; the target becomes the spot.
      {"out, toward a target outside", -90, -500, 0, -90, -90},
      // The target inside: the same step is taken.
      {"out, toward a target inside", -90, 0, 0, -130, 0},
      // From outside back in (heading 2048 faces +y): taken.
      {"back in", -120, -500, 2048, -80, -500},
      // Outside to outside: refused.
      {"outside to outside", -200, -500, 2048, -200, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionBlockSpec spec;
    AddGround(spec);
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, c.startY);
    Inside(e).zone = &zone;
    Inside(e).targetPoint[0] = 0;
    Inside(e).targetPoint[1] = c.targetY;
    Inside(e).targetPoint[2] = 7;
    Forward(e, c.moveHeading, 40);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(Inside(e).targetPoint[1], c.targetAfterY);
    EXPECT_EQ(Inside(e).targetPoint[2], c.endY == c.startY ? 0 : 7);
    EXPECT_TRUE(s.brain.events.empty());
  }
}

// --- drops -----------------------------------------------------------------------------

// Ground at 0, and ground `depth` lower beyond y = -0.5 m (or, the other way
// round, beyond y = +0.5 m).
CollisionBlockSpec Cliff(int32_t depth, bool lowSideNegative = true) {
  CollisionBlockSpec spec;
  if (lowSideNegative) {
    spec.AddFloor(-10 * M, -M / 2, 10 * M, 10 * M, 0);
    spec.AddFloor(-10 * M, -10 * M, 10 * M, -M / 2, -depth);
  } else {
    spec.AddFloor(-10 * M, -10 * M, 10 * M, M / 2, 0);
    spec.AddFloor(-10 * M, M / 2, 10 * M, 10 * M, -depth);
  }
  return spec;
}

TEST(EnemyMove, DropsOfOnePointSixFiveMetresAreToldAndRefusedUnlessOneAxisAvoidsThem) {
  struct Case {
    const char* name;
    int32_t depth;
    bool led, zoned;
    int32_t state, health;
    int32_t endY, endZ;
    Kinds told;
  };
  const Case cases[] = {
      // From y -40 forward 20: the floor at y -60 lies `depth` lower; the
      // enemy faces -y, so its one axis (y) does not avoid the drop.
      {"1.65 m: told, then sent aside", 108133, true, false, kWalk, 80, -40, 0, {AT_DROP, NEAR}},
      {"just under 1.65 m: walked down by 8", 108132, true, false, kWalk, 80, -60, -8, {}},
      {"2 m without a brain: walked off", 2 * M, false, false, kWalk, 80, -60, -8, {}},
      {"2 m in a zone: not told of the drop, sent aside", 2 * M, true, true, kWalk, 80, -40, 0, {NEAR}},
      {"falling off: told, then walks on",
       2 * M,
       true,
       false,
       static_cast<int32_t>(AIState::FALL_OFF),
       80,
       -60,
       -8,
       {AT_DROP}},
      {"jumping: told, then walks on",
       2 * M,
       true,
       false,
       static_cast<int32_t>(AIState::JUMP),
       80,
       -60,
       -8,
       {AT_DROP}},
      {"airborne: told, then walks on",
       2 * M,
       true,
       false,
       static_cast<int32_t>(AIState::AIRBORNE),
       80,
       -60,
       -8,
       {AT_DROP}},
      {"knocked down: not told of the drop, sent aside",
       2 * M,
       true,
       false,
       kKnockedDown,
       80,
       -40,
       0,
       {NEAR}},
      {"dying: told of the drop, then only stops", 2 * M, true, false, kWalk, 0, -40, 0, {AT_DROP}},
  };
  const LevelRecord zone = WideZone();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s(Cliff(c.depth));
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, -40, 0, c.led);
    Inside(e).aiState = c.state;
    Inside(e).health = c.health;
    if (c.zoned) Inside(e).zone = &zone;
    Forward(e, 0, 20);
    EXPECT_EQ(e->X(), 0);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(e->Z(), c.endZ);
    ASSERT_EQ(s.Told(), c.told);
    for (const Event& ev : s.brain.events) {
      EXPECT_EQ(ev.member, 1);
      if (ev.kind == AT_DROP) EXPECT_EQ(ev.a, c.depth);
      // Sent toward the point refused.
      if (ev.kind == NEAR) EXPECT_EQ(ev.b, -60);
    }
  }
}

TEST(EnemyMove, AtADropTheStepKeepsOnlyItsPartAlongTheEnemysFacingAxis) {
  // Low ground beyond y = +0.5 m. A step of 30 at heading 1536 from (0, 40)
  // would reach (22, 61), over the drop.
  struct Case {
    const char* name;
    int32_t ownHeading;
    int32_t endX, endY;
    Kinds told;
  };
  const Case cases[] = {
      // Facing +x: the x part alone, to (22, 40), has floor: taken.
      {"facing +x", 1024, 22, 40, {AT_DROP}},
      // Facing -y: the y part alone, to (0, 61), is over the drop: refused.
      {"facing -y", 0, 0, 40, {AT_DROP, NEAR}},
      // 1100 still rounds to the +x quarter.
      {"facing 1100", 1100, 22, 40, {AT_DROP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s(Cliff(2 * M, false));
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 40);
    Inside(*e).heading = c.ownHeading;
    Forward(e, 1536, 30);
    EXPECT_EQ(e->X(), c.endX);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(e->Z(), 0);
    ASSERT_EQ(s.Told(), c.told);
    if (c.told.back() == NEAR) {
      EXPECT_EQ(s.brain.events.back().a, 22);
      EXPECT_EQ(s.brain.events.back().b, 61);
    }
  }
}

// --- steps up --------------------------------------------------------------------------

TEST(EnemyMove, RisesOf58To143OntoLevelGroundOrASmallBoxAreRefused) {
  enum Under { TRIANGLES, LARGE_BOX, SMALL_BOX };
  struct Case {
    const char* name;
    Under under;
    int32_t height;  // 16.16
    bool dying;
    int32_t endY, endZ;
    Kinds told;
  };
  const Case cases[] = {
      // rise = height x 100 >> 16 (level units).
      {"50: walked up", TRIANGLES, 32768, false, -20, 50, {}},
      {"57: walked up", TRIANGLES, 38010, false, -20, 57, {}},
      {"58: refused", TRIANGLES, 38011, false, 0, 0, {NEAR}},
      {"60: refused", TRIANGLES, 39322, false, 0, 0, {NEAR}},
      {"143: refused", TRIANGLES, 93717, false, 0, 0, {NEAR}},
      {"144: not this rule's; the wall test lets it up", TRIANGLES, 94372, false, -20, 144, {}},
      {"60 onto a large box: taken", LARGE_BOX, 39322, false, -20, 60, {}},
      {"60 onto a small box: refused", SMALL_BOX, 39322, false, 0, 0, {NEAR}},
      {"60 while dying: refused, nobody told", TRIANGLES, 39322, true, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ground at 0 up to y = -0.1 m; beyond it the raised floor or a box.
    CollisionBlockSpec spec;
    spec.AddFloor(-10 * M, -M / 10, 10 * M, 10 * M, 0);
    if (c.under == TRIANGLES) {
      spec.AddFloor(-10 * M, -10 * M, 10 * M, -M / 10, c.height);
    } else {
      spec.AddFloor(-10 * M, -10 * M, 10 * M, -M / 10, 0);
      // Large: 2 m square, size measure 524,288; small: 1 m, 262,144.
      const int32_t half = c.under == LARGE_BOX ? M : M / 2;
      spec.AddBox(-half, -M / 10 - 2 * half, 0, half, -M / 10, c.height);
    }
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    if (c.dying) Inside(e).health = 0;
    Forward(e, 0, 20);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(e->Z(), c.endZ);
    ASSERT_EQ(s.Told(), c.told);
    if (!c.told.empty()) {
      EXPECT_EQ(s.brain.events[0].a, 0);
      EXPECT_EQ(s.brain.events[0].b, -20);
    }
  }
}

// --- the hero and the other actors -----------------------------------------------------------

TEST(EnemyMove, TheHeroAndOtherActorsInTheWayRefuseTheStep) {
  enum Who { HERO, ACTOR_AHEAD, ACTOR_OVERLAPPING };
  struct Case {
    const char* name;
    Who who;
    uint32_t kind;
    int32_t state, health;
    int32_t endY;
    Kinds told;
    int32_t slideAfter;
  };
  const uint32_t soldier = ENEMY_KIND_SOLDIER, townsman = ENEMY_KIND_TOWNSMAN;
  const Case cases[] = {
      // The hero at (0, -90): his cylinder (40 + 40) holds the point (0, -20).
      {"hero ahead", HERO, soldier, kWalk, 80, 0, {BLOCKED}, 5},
      {"hero ahead of a townsman: walked into", HERO, townsman, kWalk, 80, -20, {}, 5},
      {"hero ahead, dying", HERO, soldier, kWalk, 0, 0, {}, 5},
      {"hero ahead, knocked down: the slide stops", HERO, soldier, kKnockedDown, 80, 0, {}, 0},
      // Another actor at (0, -90) holds (0, -20) but not (0, 0).
      {"actor ahead", ACTOR_AHEAD, soldier, kWalk, 80, 0, {BLOCKED}, 5},
      {"actor ahead of a townsman", ACTOR_AHEAD, townsman, kWalk, 80, 0, {BLOCKED}, 5},
      {"actor ahead, dying", ACTOR_AHEAD, soldier, kWalk, 0, 0, {}, 5},
      {"actor ahead, knocked down: the slide stops", ACTOR_AHEAD, soldier, kKnockedDown, 80, 0, {}, 0},
      {"actor ahead, knocked down and dying: the slide stops",
       ACTOR_AHEAD,
       soldier,
       kKnockedDown,
       0,
       0,
       {},
       0},
      // Another actor at (0, 60) holds (0, 0) where the enemy stands: told,
      // and the step is taken.
      {"overlapping an actor", ACTOR_OVERLAPPING, soldier, kWalk, 80, -20, {BLOCKED}, 5},
      {"overlapping an actor, dying", ACTOR_OVERLAPPING, soldier, kWalk, 0, 0, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionBlockSpec spec;
    AddGround(spec);
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CGameObject* other = nullptr;
    if (c.who == HERO) {
      Inside(*s.world.hero).x = 0;
      Inside(*s.world.hero).y = -90;
      other = s.world.hero;
    } else {
      other = s.world.AddHuman(0, c.who == ACTOR_AHEAD ? -90 : 60, 0);
      Inside(*other).flags |= kObjectActive;
    }
    CActorHuman* e = s.Enemy(0, 0);
    Inside(*e).kind = c.kind;
    Inside(e).aiState = c.state;
    Inside(e).health = c.health;
    Inside(e).slideSpeed = 5;
    Forward(e, 0, 20);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(Inside(e).slideSpeed, c.slideAfter);
    ASSERT_EQ(s.Told(), c.told);
    if (!c.told.empty()) {
      EXPECT_EQ(s.brain.events[0].actor, other);
      EXPECT_EQ(s.brain.events[0].member, 1);
    }
  }
}

// --- walls -----------------------------------------------------------------------------

TEST(EnemyMove, TheBodyBoxReachesPointFourFiveAsideAndPointFourEightToOnePointEightUp) {
  struct Case {
    int32_t minX, maxX, minZ, maxZ;
    int free;
  };
  const Case cases[] = {
      {29491, 2 * M, 0, 2 * M, 0},       {29492, 2 * M, 0, 2 * M, 1},       {-2 * M, -29491, 0, 2 * M, 0},
      {-2 * M, -29492, 0, 2 * M, 1},     {-2 * M, 2 * M, 0, 31457, 0},      {-2 * M, 2 * M, 0, 31456, 1},
      {-2 * M, 2 * M, 117964, 3 * M, 0}, {-2 * M, 2 * M, 117965, 3 * M, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minX << " " << c.maxX << " " << c.minZ << " " << c.maxZ);
    CollisionBlockSpec spec;
    spec.AddBox(c.minX, -2 * M, c.minZ, c.maxX, 2 * M, c.maxZ);
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    const int32_t feet[3] = {0, 0, 0};
    EXPECT_EQ(e->IsPositionFree(feet), c.free);
  }
}

TEST(EnemyMove, AnEnemyStuckInAWallTakesTheFirstFreeOfSixPointsAboutItsFeet) {
  // A wall from x = 0.44 m (or from y = 0.44 m): the body (0.45 each side)
  // reaches 1 cm into it. The six points, 50 from the feet turned by 682 each
  // time (RotateVector2D with sine 3545 and cosine 2051): (0, -50), (43, -25),
  // (43, 25), (0, 50), (-43, 25), (-43, -25).
  struct Case {
    const char* name;
    int32_t wallMinX, wallMinY;
    int32_t moveHeading;
    int32_t state;
    int32_t endX, endY;
    Kinds told;
    int32_t nearY;
  };
  const Case cases[] = {
      {"wall along +x: out at the fifth point, then sent aside",
       28836,
       -2 * M,
       0,
       kWalk,
       -43,
       25,
       {NEAR},
       -20},
      {"knocked down: out, the slide stops", 28836, -2 * M, 0, kKnockedDown, -43, 25, {}, 0},
      {"wall along +y, walking into it: out at the first point",
       -2 * M,
       28836,
       2048,
       kWalk,
       0,
       -50,
       {NEAR},
       20},
      {"walled in all round: stays", -2 * M, -2 * M, 0, kWalk, 0, 0, {NEAR}, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionBlockSpec spec;
    AddGround(spec);
    spec.AddBox(c.wallMinX, c.wallMinY, 0, 2 * M, 2 * M, 3 * M);
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    Inside(e).aiState = c.state;
    Inside(e).slideSpeed = 5;
    Forward(e, c.moveHeading, 20);
    EXPECT_EQ(e->X(), c.endX);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(e->Z(), 0);
    EXPECT_EQ(Inside(e).slideSpeed, c.state == kKnockedDown ? 0 : 5);
    ASSERT_EQ(s.Told(), c.told);
    if (!c.told.empty()) {
      // Sent toward the point refused, not the escape.
      EXPECT_EQ(s.brain.events[0].a, 0);
      EXPECT_EQ(s.brain.events[0].b, c.nearY);
    }
  }
}

// Walls along +x and along +y, both reaching 1 cm into the body, leave only
// the sixth point (-43, -25) free: the enemy takes it.
TEST(EnemyMove, AnEnemyStuckInACornerTakesTheSixthPoint) {
  CollisionBlockSpec spec;
  AddGround(spec);
  spec.AddBox(28836, -2 * M, 0, 2 * M, 2 * M, 3 * M);
  spec.AddBox(-2 * M, 28836, 0, 2 * M, 2 * M, 3 * M);
  Scene s(spec);
  ASSERT_TRUE(s.loaded);
  CActorHuman* e = s.Enemy(0, 0);
  Inside(e).aiState = kKnockedDown;
  Inside(e).slideSpeed = 5;
  Forward(e, 0, 20);
  EXPECT_EQ(e->X(), -43);
  EXPECT_EQ(e->Y(), -25);
  EXPECT_EQ(Inside(e).slideSpeed, 0);
}

TEST(EnemyMove, AWallFaceAheadLetsTheStepThroughIsWalkedAroundOrOfferedAsALedge) {
  // A wall 1 m deep whose max-y face stands at y = -0.5 m; the enemy at the
  // origin walks 20 toward -y, into it. The face probe meets the face at
  // y = -32,768; the room over it is searched 1.1 m ahead from 1.65 m up in
  // steps of 1.1 m, and its floor there is the wall's top: rise = height.
  struct Case {
    const char* name;
    uint8_t faceType;
    int32_t height;  // 16.16
    bool small;      // 1 m wide (size measure 262,144) instead of 4 m
    bool zoned, dying, knockedDown;
    int32_t endY;
    Kinds told;
  };
  const Case cases[] = {
      {"type 1, 1 m: through", 1, M, false, false, false, false, -20, {}},
      {"type 3, 2 m: through", 3, 2 * M, false, false, false, false, -20, {}},
      {"type 1 at 2.75 m: through", 1, 180222, false, false, false, false, -20, {}},
      {"type 1 just over 2.75 m: sent aside", 1, 180223, false, false, false, false, 0, {NEAR}},
      {"type 0, 1 m: sent aside", 0, M, false, false, false, false, 0, {NEAR}},
      {"type 7, 1 m: sent aside", 7, M, false, false, false, false, 0, {NEAR}},
      {"type 3, 3 m: a ledge", 3, 3 * M, false, false, false, false, 0, {LEDGE}},
      {"type 3 just under the climb limit: a ledge", 3, 289426, false, false, false, false, 0, {LEDGE}},
      {"type 3 at the climb limit: sent aside", 3, 289427, false, false, false, false, 0, {NEAR}},
      {"type 3, 3 m, in a zone: sent aside", 3, 3 * M, false, true, false, false, 0, {NEAR}},
      {"type 1, 3 m: sent aside", 1, 3 * M, false, false, false, false, 0, {NEAR}},
      // Small boxes of step height (rise 50 to 150) are walked around.
      {"small, rise 49: through", 1, 32767, true, false, false, false, -20, {}},
      {"small, rise 50: sent aside", 1, 32768, true, false, false, false, 0, {NEAR}},
      {"small, rise 100: sent aside", 1, M, true, false, false, false, 0, {NEAR}},
      {"small, rise 150: sent aside", 1, 98959, true, false, false, false, 0, {NEAR}},
      {"small, rise 151: through", 1, 98960, true, false, false, false, -20, {}},
      {"large, rise 100: through", 1, M, false, false, false, false, -20, {}},
      {"small, rise 100, dying: stops", 1, M, true, false, true, false, 0, {}},
      {"type 1, 1 m, dying: stops", 1, M, false, false, true, false, 0, {}},
      {"type 3, 3 m, dying: stops", 3, 3 * M, false, false, true, false, 0, {}},
      {"type 1, 1 m, knocked down: stops", 1, M, false, false, false, true, 0, {}},
  };
  const LevelRecord zone = WideZone();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionBlockSpec spec;
    AddGround(spec);
    const int32_t half = c.small ? M / 2 : 2 * M;
    spec.AddBox(-half, -3 * M / 2, 0, half, -M / 2, c.height).codes[5] = c.faceType;
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    if (c.zoned) Inside(e).zone = &zone;
    if (c.dying) Inside(e).health = 0;
    if (c.knockedDown) Inside(e).aiState = kKnockedDown;
    Forward(e, 0, 20);
    EXPECT_EQ(e->X(), 0);
    EXPECT_EQ(e->Y(), c.endY);
    EXPECT_EQ(e->Z(), 0);
    ASSERT_EQ(s.Told(), c.told);
    if (c.told.empty()) continue;
    const Event& ev = s.brain.events[0];
    EXPECT_EQ(ev.member, 1);
    if (ev.kind == LEDGE) {
      EXPECT_EQ(ev.a, 0);       // the face of the -y probe faces heading 0
      EXPECT_EQ(ev.b, -M / 2);  // where the probe met it
      EXPECT_EQ(s.brain.ledgeBox, s.collision.head);
    } else {
      EXPECT_EQ(ev.a, 0);
      EXPECT_EQ(ev.b, -20);
    }
  }
}

TEST(EnemyMove, TheFaceAheadFollowsTheOctantOfTheStepsHeading) {
  // The same wall turned to each side: its face toward the enemy is the one
  // of the probe along the step's octant, with that probe's face heading.
  struct Case {
    int32_t moveHeading;
    int32_t minX, maxX, minY, maxY;
    int codeIndex;
    int32_t faceHeading;
  };
  const Case cases[] = {
      {0, -2 * M, 2 * M, -3 * M / 2, -M / 2, 5, 0},
      {1024, M / 2, 3 * M / 2, -2 * M, 2 * M, 2, 1024},
      {2048, -2 * M, 2 * M, M / 2, 3 * M / 2, 4, 2048},
      {3072, -3 * M / 2, -M / 2, -2 * M, 2 * M, 3, 3072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveHeading);
    CollisionBlockSpec spec;
    AddGround(spec);
    spec.AddBox(c.minX, c.minY, 0, c.maxX, c.maxY, 3 * M).codes[c.codeIndex] = 3;
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    Forward(e, c.moveHeading, 20);
    ASSERT_EQ(s.Told(), Kinds{LEDGE});
    EXPECT_EQ(s.brain.events[0].a, c.faceHeading);
  }
}

TEST(EnemyMove, StepsAlongADiagonalTakeTheFaceOfTheYProbeOverThatOfTheXProbe) {
  // Heading 512 (octant 1: +x and -y), forward 20 to (15, -15). A wall of
  // face type 0 from x = 0.5 m and one of type 3, 3 m high, to y = -0.5 m:
  // both probes find a face; the y probe's (type 3, heading 0) is the one.
  CollisionBlockSpec spec;
  AddGround(spec);
  spec.AddBox(M / 2, -2 * M / 5, 0, 2 * M, 2 * M, 3 * M).codes[2] = 0;
  spec.AddBox(-3 * M, -3 * M / 2, 0, 2 * M / 5, -M / 2, 3 * M).codes[5] = 3;
  Scene s(spec);
  ASSERT_TRUE(s.loaded);
  CActorHuman* e = s.Enemy(0, 0);
  Forward(e, 512, 20);
  EXPECT_EQ(e->X(), 0);
  EXPECT_EQ(e->Y(), 0);
  ASSERT_EQ(s.Told(), Kinds{LEDGE});
  EXPECT_EQ(s.brain.events[0].a, 0);
  EXPECT_EQ(s.brain.events[0].b, -M / 2);
}

// --- ledges ----------------------------------------------------------------------------

// A ledge whose face (min x) stands 0.5 m along +x from the origin, its
// top at 1.5 m; the contact query takes it (top code 4).
CollisionBlockSpec LedgeAlongX() {
  CollisionBlockSpec spec;
  spec.AddBox(M / 2, -2 * M, 0, 2 * M, 2 * M, 98304, 4);
  return spec;
}

TEST(EnemyMove, SnapToLedgeHangsBelowTheEdgeAheadTurnedToTheNearestQuarter) {
  struct Case {
    int32_t heading;
    int answer;
    int32_t endX, endZ, endHeading;
  };
  const Case cases[] = {
      // Contact (32768, 0, 98304): x = (32768 - 5242) x 100 >> 16 = 42,
      // z = (98304 - 186122) x 100 >> 16 = -134; 1100 rounds to 1024.
      {1100, 1, 42, -134, 1024},
      // Facing -x: nothing there.
      {3072, 0, 0, 0, 3072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Scene s(LedgeAlongX());
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    Inside(*e).heading = c.heading;
    EXPECT_EQ(e->SnapToLedge(), c.answer);
    EXPECT_EQ(e->X(), c.endX);
    EXPECT_EQ(e->Y(), 0);
    EXPECT_EQ(e->Z(), c.endZ);
    EXPECT_EQ(e->Heading(), c.endHeading);
  }
}

TEST(EnemyMove, ALedgeWithoutRoomUnderItsEdgeLowerDownIsNoLedge) {
  struct Case {
    const char* name;
    int32_t blockLow, blockHigh;  // a block under the edge, by its z
    int answer, kind;
  };
  // The room under the edge: x -31,456 to 27,526, z 98,304 - 117,964 to
  // 98,304; lower down, the same box from 98,304 - 144,178.
  const Case cases[] = {
      {"room: hanging", 0, 0, 1, 1},
      {"the upper room blocked, the lower free: hanging lower", 78304, 98304, 1, 2},
      {"no room at all", 0, 98304, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionBlockSpec spec = LedgeAlongX();
    if (c.blockHigh != 0) spec.AddBox(-10000, -1000, c.blockLow, 0, 1000, c.blockHigh);
    Scene s(spec);
    ASSERT_TRUE(s.loaded);
    CActorHuman* e = s.Enemy(0, 0);
    const int32_t feet[3] = {0, 0, 0};
    BoxContact contact = {};
    EXPECT_EQ(e->ProbeLedgeAhead(feet, 1, 0, &contact), c.answer);
    EXPECT_EQ(contact.hit, c.kind);
    EXPECT_EQ(Inside(e).ledgeProbeKind, 1);
    EXPECT_EQ(contact.x, M / 2);
    EXPECT_EQ(contact.z, 98304);
  }
}

}  // namespace
