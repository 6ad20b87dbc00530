// The boss base: what it perceives of the hero (sight, the attack band, the
// floor ahead and behind), how it keeps him out of its body and within its
// leash, its turning, its safe steps, the anchored update, the grab with the
// mash gauge, and a death that does not come from the hero's blow.
#include "actors/enemies/bosses/boss.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/hero_states.h"
#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/bosses/boss_world.h"
#include "tests/support/character_test_access.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"

namespace {

using boss_test::BossWorld;

// A boss whose own dying path is recorded.
class DyingBoss : public CActorBoss {
 public:
  using CActorBoss::CActorBoss;
  void StartDying() override { ++dyingStarts; }
  int32_t dyingStarts = 0;
};

// The boss at the origin facing -y; the hero 300 in front of it, standing
// still, his frame starting where he stands.
class BossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    hero = world.player;
    Inside(*hero).anim = CreateAnimInstance(world.model);
    ASSERT_NE(hero->Anim(), nullptr);
    PutHero(0, -300, 0);
    boss = world.AddBoss(0, 0, 0);
    boss->pushRadius = -1;
    boss->leashRadius = -1;
  }
  void TearDown() override {
    FreeAnimInstance(hero->Anim());
    Inside(*hero).anim = nullptr;
    world.FreeModel();
  }
  void PutHero(int32_t px, int32_t py, int32_t pz) {
    Inside(*hero).x = px;
    Inside(*hero).y = py;
    Inside(*hero).z = pz;
    Inside(hero).physPos[0] = Inside(hero).framePos[0] = LevelToFixed(px);
    Inside(hero).physPos[1] = Inside(hero).framePos[1] = LevelToFixed(py);
    Inside(hero).physPos[2] = Inside(hero).framePos[2] = LevelToFixed(pz);
    for (int32_t& v : Inside(hero).velocity) v = 0;
  }
  int32_t Anim(const CActor* a) const { return a->Anim() != nullptr ? a->Anim()->animation : -1; }

  BossWorld world;
  CActorPlayer* hero = nullptr;
  CActorBoss* boss = nullptr;
};

// --- perception ------------------------------------------------------------------------

// The attack band: from rangeMin to rangeMax inclusive, or anywhere within
// rangeNear; the hero straight ahead at each distance. The game's square root
// interpolates a table, exact at multiples of 4 below 256 and of 64 above,
// so the distances are taken from those.
TEST_F(BossTest, TheAttackBandHoldsItsBoundsAndTheNearZone) {
  struct Case {
    int32_t distance, rangeMax;
    uint8_t inRange;
  };
  const Case cases[] = {
      {384, 640, 1},                 // exactly rangeMin
      {640, 640, 1},                 // exactly rangeMax
      {320, 640, 0},                 // between the near zone and the band
      {704, 640, 0},                 // beyond the band
      {128, 640, 1},                 // exactly rangeNear
      {132, 640, 0}, {124, 100, 1},  // beyond rangeMax, yet within rangeNear
  };
  boss->rangeMin = 384;
  boss->rangeNear = 128;
  for (const Case& c : cases) {
    PutHero(0, -c.distance, 0);
    boss->rangeMax = c.rangeMax;
    boss->Perceive();
    EXPECT_EQ(boss->heroSeen, 1) << c.distance;
    EXPECT_EQ(boss->heroDistance, c.distance);
    EXPECT_EQ(boss->heroInRange, c.inRange) << c.distance << " " << c.rangeMax;
  }
}

// Seen within 2000 and less than 180 above or below; the distance counts
// the height too.
TEST_F(BossTest, TheHeroIsSeenWithinTwoThousandAndBelowTheHeightLimit) {
  struct Case {
    int32_t y, z;
    uint8_t seen;
  };
  const Case cases[] = {
      {-2000, 0, 1},
      {-2001, 0, 0},
      {-300, 179, 1},
      {-300, 180, 0},
      {-300, -179, 1},
      {-300, -180, 0},
      // 3D: 1990 away flat and 179 up is sqrt(1990^2 + 179^2) = 1998.03: seen;
      // 1995 flat and 179 up is 2003.01: not.
      {-1990, 179, 1},
      {-1995, 179, 0},
  };
  for (const Case& c : cases) {
    PutHero(0, c.y, c.z);
    boss->Perceive();
    EXPECT_EQ(boss->heroSeen, c.seen) << c.y << " " << c.z;
  }
}

// A wall between them hides the hero from a boss; the kind-32768 boss sees
// through it, and sees a hero on its grab point wherever he is.
TEST_F(BossTest, WallsHideTheHeroButNotFromTheKindThatSeesThrough) {
  tools::CollisionBlockSpec spec;
  const int32_t M = tools::kCollisionOne;
  spec.AddBox(-5 * M, -2 * M, -M, 5 * M, -M - M / 2, 5 * M);  // a wall from y -2 m to -1.5 m
  spec.SortAsStored();
  CCollisionWorld collision;
  ASSERT_EQ(LoadCollisionBlock(collision, tools::BuildCollisionBlock(spec)), 0);
  world.collision = &collision;
  world.frontZ = world.backZ = 0;
  PutHero(0, -300, 0);
  boss->Perceive();
  EXPECT_EQ(boss->heroSeen, 0);
  EXPECT_EQ(boss->heroInRange, 0);
  Inside(*boss).kind = ENEMY_KIND_BOSS_38;
  boss->Perceive();
  EXPECT_EQ(boss->heroSeen, 1);
  world.collision = nullptr;
  CDataStream::FreeSharedBuffers();
  // On its grab point the hero is seen at any distance and height.
  PutHero(0, -5000, 900);
  Inside(hero).state = +PlayerState::HOLD_GRAB_POINT;
  boss->Perceive();
  EXPECT_EQ(boss->heroSeen, 1);
  Inside(*boss).kind = ENEMY_KIND_BOSS_35;
  boss->Perceive();
  EXPECT_EQ(boss->heroSeen, 0);
}

// The floor 40 ahead and 40 behind along the facing axis must lie within 35
// of the boss's feet; the tests run whether or not the hero is seen.
TEST_F(BossTest, TheFloorAheadAndBehindMustBeLevel) {
  struct Case {
    int32_t heading, frontZ, backZ;
    uint8_t ahead, behind;
  };
  const Case cases[] = {
      {0, 34, -34, 1, 1},                                           // facing -y: ahead is the front floor
      {0, 35, 0, 0, 1},    {0, 0, -35, 1, 0}, {2048, 35, 0, 1, 0},  // facing +y: ahead is the back floor
      {1024, 35, 0, 1, 1},  // facing +x: both points lie at y 0, the back floor
      {3584, 35, 0, 0, 1},  // 3584 + 512 wraps to quadrant 0: facing -y
  };
  PutHero(0, -9000, 0);  // far out of sight: the boss keeps its heading
  for (const Case& c : cases) {
    world.frontZ = c.frontZ;
    world.backZ = c.backZ;
    Inside(*boss).heading = c.heading;
    boss->Perceive();
    EXPECT_EQ(boss->heroSeen, 0);
    EXPECT_EQ(boss->Heading(), c.heading);
    EXPECT_EQ(boss->floorAhead, c.ahead) << c.heading << " " << c.frontZ << " " << c.backZ;
    EXPECT_EQ(boss->floorBehind, c.behind) << c.heading << " " << c.frontZ << " " << c.backZ;
  }
}

// While a sequence plays or a message box waits, the boss still sees the
// hero but is never in range and finds no floor ahead or behind.
TEST_F(BossTest, SequencesAndMessagesLeaveSightButNothingElse) {
  boss->rangeMax = 600;
  PutHero(0, -400, 0);
  for (int pause = 0; pause < 2; ++pause) {
    world.sequence = pause == 0;
    world.message = pause == 1;
    boss->Perceive();
    EXPECT_EQ(boss->heroSeen, 1);
    EXPECT_EQ(boss->heroDistance, 400);
    EXPECT_EQ(boss->heroInRange, 0);
    EXPECT_EQ(boss->floorAhead, 0);
    EXPECT_EQ(boss->floorBehind, 0);
  }
  world.sequence = world.message = false;
  boss->Perceive();
  EXPECT_EQ(boss->heroInRange, 1);
  EXPECT_EQ(boss->floorAhead, 1);
}

// A boss without health keeps its last perception.
TEST_F(BossTest, ADyingBossKeepsItsLastPerception) {
  boss->rangeMax = 600;
  PutHero(0, -400, 0);
  boss->Perceive();
  ASSERT_EQ(boss->heroInRange, 1);
  Inside(boss).health = 0;
  PutHero(0, -9000, 0);
  boss->Perceive();
  EXPECT_EQ(boss->heroSeen, 1);
  EXPECT_EQ(boss->heroInRange, 1);
  EXPECT_EQ(boss->heroDistance, 400);
}

// --- turning -----------------------------------------------------------------------------

// The boss turns toward the character under control (here the Lady, to its
// right), while its distance is the hero's. Its heading stays within a turn:
// facing -y is 0, not 4096.
TEST_F(BossTest, ItFacesTheControlledCharacterButMeasuresTheHero) {
  CGameObject* lady = world.Add(LIST_LADY, 500, 0, 0);
  world.controlled = lady;
  PutHero(0, -320, 0);
  boss->Perceive();
  EXPECT_EQ(boss->Heading(), 1024);
  EXPECT_EQ(boss->heroDistance, 320);
  world.controlled = nullptr;  // the hero again, straight ahead along -y
  Inside(*boss).heading = 777;
  boss->Perceive();
  EXPECT_EQ(boss->Heading(), 0);
  boss->FacePoint(0, 500);
  EXPECT_EQ(boss->Heading(), 2048);
  boss->FacePoint(-500, 0);
  EXPECT_EQ(boss->Heading(), 3072);
}

// The kind-32768 boss does not turn in its fixed modes (2, 3) nor in its
// animations 9 and 12 to 15.
TEST_F(BossTest, TheKindThatSeesThroughHoldsItsFacingInItsFixedMoves) {
  Inside(*boss).kind = ENEMY_KIND_BOSS_38;
  struct Case {
    int32_t param, animation;
    bool turns;
  };
  const Case cases[] = {{1, 0, true},   {2, 0, false},  {3, 0, false}, {1, 9, false},
                        {1, 12, false}, {1, 15, false}, {1, 16, true}, {1, 11, true}};
  PutHero(300, 0, 0);  // to the boss's right: turning means 1024
  for (const Case& c : cases) {
    Inside(boss).bossParam = c.param;
    boss->SetAnimation(c.animation, 17);
    Inside(*boss).heading = 0;
    boss->Perceive();
    EXPECT_EQ(boss->Heading(), c.turns ? 1024 : 0) << c.param << " " << c.animation;
  }
}

// --- the push-out and the leash -------------------------------------------------------------

// The hero 200 ahead (radius 150), 100 ahead (already inside it) or 450
// ahead (leash 400) moves along y by his velocity; his frame starts 10
// farther out. When the rule holds him, his position goes back to his
// frame's start: a step that ends inside the radius holds him only when it
// also brings him nearer.
TEST_F(BossTest, TheHeroIsKeptOutOfTheBodyAndWithinTheLeash) {
  struct Case {
    const char* what;
    int32_t distance, height, move;  // move > 0: toward the boss
    int32_t radius, leash;
    bool heldBack;
  };
  const Case cases[] = {
      {"steps inside the radius", 200, 0, 75, 150, 400, true},
      {"stays outside it", 200, 0, 25, 150, 400, false},
      {"walks away inside the leash", 200, 0, -50, 150, 400, false},
      {"39 above: still pushed", 200, 39, 75, 150, 400, true},
      {"40 above: not pushed", 200, 40, 75, 150, 400, false},
      {"40 below: not pushed", 200, -40, 75, 150, 400, false},
      {"no radius", 200, 0, 75, -1, 400, false},
      {"walks away beyond the leash", 450, 0, -25, 150, 400, true},
      {"far above, the leash still holds", 450, 100, -25, 150, 400, true},
      {"comes back beyond the leash", 450, 0, 25, 150, 400, false},
      {"no leash", 450, 0, -25, 150, -1, false},
      // Already inside the radius he may step out, or stand, but not in.
      {"inside it, steps out", 100, 0, -20, 150, 400, false},
      {"inside it, stands", 100, 0, 0, 150, 400, false},
      {"inside it, steps farther in", 100, 0, 20, 150, 400, true},
  };
  for (const Case& c : cases) {
    PutHero(0, -c.distance, c.height);
    Inside(hero).framePos[1] = LevelToFixed(-c.distance - 10);
    Inside(hero).velocity[1] = LevelToFixed(c.move);
    boss->KeepHeroOut(c.radius, c.leash);
    EXPECT_EQ(Inside(hero).physPos[1],
              c.heldBack ? LevelToFixed(-c.distance - 10) : LevelToFixed(-c.distance))
        << c.what;
  }
}

// Perception pushes with the boss's own radius and leash, only while seen.
TEST_F(BossTest, PerceptionPushesWithTheBossesOwnRadius) {
  boss->pushRadius = 350;
  Inside(hero).framePos[1] = LevelToFixed(-320);
  Inside(hero).velocity[1] = LevelToFixed(50);
  boss->Perceive();
  EXPECT_EQ(Inside(hero).physPos[1], LevelToFixed(-320));
  PutHero(0, -300, 300);  // out of sight: left alone
  Inside(hero).framePos[1] = LevelToFixed(-320);
  Inside(hero).velocity[1] = LevelToFixed(50);
  boss->Perceive();
  EXPECT_EQ(Inside(hero).physPos[1], LevelToFixed(-300));
}

// --- safe steps ----------------------------------------------------------------------------------

// A step is safe when the floor at its end lies less than 1.1 m (72089 in
// 16.16) above or below the boss.
TEST_F(BossTest, AStepIsSafeOnlyOverANearFloor) {
  struct Case {
    int32_t frontZ;
    int canStep;
  };
  // 110 units is 72089.6 in 16.16 (72090 up, -72089 down): not less than
  // 1.1 m either way; 109 is 71434.2.
  const Case cases[] = {{0, 1}, {71, 1}, {109, 1}, {110, 0}, {-109, 1}, {-110, 0}};
  for (const Case& c : cases) {
    world.frontZ = c.frontZ;
    EXPECT_EQ(boss->CanStepTo(0, LevelToFixed(-50)), c.canStep) << c.frontZ;
  }
}

// --- the anchored update ---------------------------------------------------------------------------

// The first frame anchors where the boss stands; later frames start from the
// anchor. Its end stores the position, then takes the root motion off one
// axis only: y unless the camera looks along 0 or 2048.
TEST_F(BossTest, TheAnchorHoldsThePositionAndTheRootMotionLeavesOneAxis) {
  Inside(*boss).x = 100;
  Inside(*boss).y = 200;
  Inside(boss).anchor[0] = kBossAnchorUnset;
  boss->HoldAnchor();
  EXPECT_EQ(Inside(boss).anchor[0], 100);
  EXPECT_EQ(Inside(boss).anchor[1], 200);
  struct Case {
    int32_t camera, x, y;
  };
  const Case cases[] = {{0, 60, 200}, {2048, 60, 200}, {1024, 100, 140}, {3072, 100, 140}, {512, 100, 140}};
  for (const Case& c : cases) {
    Inside(*boss).x = 999;
    Inside(*boss).y = 999;
    boss->HoldAnchor();
    EXPECT_EQ(boss->X(), 100);
    EXPECT_EQ(boss->Y(), 200);
    world.cameraHeading = c.camera;
    Inside(*boss).rootTotal[0] = 640;  // in sixteenths: 40 and 60 units
    Inside(*boss).rootTotal[1] = 960;
    boss->StoreAnchor();
    EXPECT_EQ(Inside(boss).anchor[0], 100);
    EXPECT_EQ(Inside(boss).anchor[1], 200);
    EXPECT_EQ(boss->X(), c.x) << c.camera;
    EXPECT_EQ(boss->Y(), c.y) << c.camera;
  }
}

// --- the grab ---------------------------------------------------------------------------------------

// The refused blow is given back, both start their hold, the hero is pulled
// in to the push radius, and the mash gauge starts at 5000 beside him.
TEST_F(BossTest, TheGrabPullsTheHeroInAndStartsTheMashGauge) {
  struct Case {
    int32_t hx, hy;
    int32_t ex, ey;  // where he ends
  };
  // d = 400: y moves (400 - 150) * 400 / 400. d = 500: x moves 350 * -300 / 500
  // = -210, y 350 * -400 / 500 = -280.
  const Case cases[] = {{0, -400, 0, -150}, {300, 400, 90, 120}};
  for (const Case& c : cases) {
    PutHero(c.hx, c.hy, 0);
    Inside(hero).state = +PlayerState::STAND;
    Inside(hero).holdingBoss = nullptr;
    boss->pushRadius = 150;
    Inside(boss).health = 50;
    world.mash = -1;
    boss->GrabHero(20, +Boss35Anim::HOLD_HERO, +Boss35State::HOLDING);
    EXPECT_EQ(Inside(boss).health, 70);
    EXPECT_EQ(Anim(boss), +Boss35Anim::HOLD_HERO);
    EXPECT_EQ(boss->bossState, +Boss35State::HOLDING);
    EXPECT_EQ(Inside(hero).state, +PlayerState::GRABBED_BY_BOSS);
    EXPECT_EQ(Anim(hero), +HeroAnim::STRUGGLE);
    EXPECT_EQ(hero->X(), c.ex);
    EXPECT_EQ(hero->Y(), c.ey);
    EXPECT_EQ(Inside(hero).physPos[0], LevelToFixed(c.ex));
    EXPECT_EQ(Inside(hero).physPos[1], LevelToFixed(c.ey));
    EXPECT_EQ(world.prompt, (std::vector<int32_t>{270 - 50, 160 - 100, 16, 6}));
    EXPECT_EQ(world.mash, 5000);
    EXPECT_EQ(Inside(hero).holdingBoss, boss);
  }
}

// A hero standing on the boss's very spot has no direction to be pulled in:
// he stays where he is, and is held all the same.
TEST_F(BossTest, AGrabAtDistanceZeroDoesNotPull) {
  PutHero(0, 0, 0);
  boss->pushRadius = 150;
  boss->GrabHero(20, +Boss35Anim::HOLD_HERO, +Boss35State::HOLDING);
  EXPECT_EQ(hero->X(), 0);
  EXPECT_EQ(hero->Y(), 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::GRABBED_BY_BOSS);
  EXPECT_EQ(world.mash, 5000);
}

// --- animation ---------------------------------------------------------------------------------------

TEST_F(BossTest, OnlyADifferentAnimationClearsTheEndedFlag) {
  boss->SetAnimation(3, 17);
  boss->animEnded = 1;
  boss->SetAnimation(3, 17);
  EXPECT_EQ(boss->animEnded, 1);
  boss->SetAnimation(4, 17);
  EXPECT_EQ(boss->animEnded, 0);
  EXPECT_EQ(Anim(boss), 4);
}

// --- defeat ----------------------------------------------------------------------------------------------

// The level's scripts arm a boss's low-health event as any enemy's.
void ArmLowHealthEvent(CActorBoss* boss, int32_t event, uint8_t percent) {
  Inside(*boss).scriptIndex = event;
  Inside(boss).lowHealthPercent = percent;
}

// Props, traps, blasts and thrown objects take a boss's health by the
// humanoid's own steps: nothing while it is inactive or invulnerable (bit
// 28), a thrown object's whole health, health held at 0, the hurt voice's
// draw while it lives. A boss they kill goes down its own dying path, once,
// whatever the way of death.
TEST_F(BossTest, DamageFromAnythingButTheBlowTakesTheHumanoidsStepsAndKillsThroughTheBossesOwnPath) {
  struct Case {
    const char* name;
    uint32_t clearFlags, setFlags;
    int32_t health, amount, type;
    int32_t healthAfter;
    int32_t dyingStarts;
    size_t draws;
  };
  const Case cases[] = {
      {"a blast of 30", 0, 0, 80, 30, DAMAGE_EXPLOSION, 50, 0, 1},
      {"a trap's 2", 0, 0, 80, 2, DAMAGE_FLOOR_TRAP, 78, 0, 1},
      {"a blast of 1000", 0, 0, 80, 1000, DAMAGE_EXPLOSION, 0, 1, 0},
      {"a blade's 1000", 0, 0, 30, 1000, DAMAGE_BLADE, 0, 1, 0},
      {"a thrown object's 0", 0, 0, 80, 0, DAMAGE_THROWN_OBJECT, 0, 1, 0},
      {"a scripted blow that kills", 0, 0, 20, 40, DAMAGE_SCRIPTED, 0, 1, 0},
      {"inactive", kObjectActive, 0, 80, 30, DAMAGE_EXPLOSION, 80, 0, 0},
      {"invulnerable", 0, kObjectHitImmune, 80, 1000, DAMAGE_EXPLOSION, 80, 0, 0},
      {"already down", 0, 0, 0, 30, DAMAGE_EXPLOSION, 0, 0, 0},
      {"nothing", 0, 0, 80, 0, DAMAGE_EXPLOSION, 80, 0, 0},
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dying = world.AddBoss<DyingBoss>(0, 500 + 100 * row++, 0);
    Inside(*dying).flags = (dying->Flags() & ~c.clearFlags) | c.setFlags;
    Inside(dying).health = c.health;
    world.draws.clear();
    dying->TakeDamage(Harm{c.amount}, c.type);
    EXPECT_EQ(Inside(dying).health, c.healthAfter);
    EXPECT_EQ(dying->dyingStarts, c.dyingStarts);
    ASSERT_EQ(world.draws.size(), c.draws);
    // The hurt voice: one of -121 to -123.
    if (c.draws == 1) EXPECT_EQ(std::abs(world.draws[0].low + world.draws[0].high), 244);
  }
  // A script's death order too.
  auto* scripted = world.AddBoss<DyingBoss>(0, 1900, 0);
  scripted->Die(7);
  EXPECT_EQ(Inside(scripted).health, 0);
  EXPECT_EQ(scripted->dyingStarts, 1);
}

// Armed at 50 %, a boss of 80 loses health silently down to 40 (50 %); the
// blow that takes it below runs the event once (event, 0, 0) and disarms it,
// with no voice; a later killing blow still ends it through its own path.
TEST_F(BossTest, ABossesLowHealthEventRunsOnceAtItsThreshold) {
  auto* dying = world.AddBoss<DyingBoss>(0, 500, 0);
  ArmLowHealthEvent(dying, 7, 50);
  world.draws.clear();
  dying->TakeDamage(Harm{40}, DAMAGE_EXPLOSION);
  EXPECT_EQ(Inside(dying).health, 40);
  EXPECT_TRUE(world.scripts.empty());
  EXPECT_TRUE(world.draws.empty());
  dying->TakeDamage(Harm{1}, DAMAGE_EXPLOSION);
  EXPECT_EQ(Inside(dying).health, 39);
  ASSERT_EQ(world.scripts.size(), 1u);
  EXPECT_EQ(world.scripts[0].script, 7);
  EXPECT_EQ(world.scripts[0].caller, 0);
  EXPECT_EQ(world.scripts[0].step, 0);
  EXPECT_EQ(Inside(dying).lowHealthPercent, 255);
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(dying->dyingStarts, 0);
  dying->TakeDamage(Harm{39}, DAMAGE_BLADE);
  EXPECT_EQ(Inside(dying).health, 0);
  EXPECT_EQ(dying->dyingStarts, 1);
  EXPECT_EQ(world.scripts.size(), 1u);
}

// The fight begins as the boss first sees the hero: it becomes the foe the
// camera frames with him, once a fight (the trap may take the camera back
// before its fall, and it does not take it again). A boss that does not see
// him, or is dying, does not take it. Leaving play it gives the camera back,
// unless something else holds it by then.
TEST_F(BossTest, TheBossTakesTheCameraOnItsFirstSightOfTheHeroAndGivesItBackAsItLeaves) {
  CActorBoss* other = world.AddBoss(500, 0, 0);
  struct Case {
    const char* what;
    uint8_t seen;
    int32_t health;
    CGameObject* before;  // the world's subject before
    CGameObject* after;   // and after the boss's look
  } cases[] = {
      {"unseen", 0, 80, nullptr, nullptr},
      {"dying", 1, 0, nullptr, nullptr},
      {"seen", 1, 80, nullptr, boss},
      {"seen again, another framed", 1, 80, other, other},
      {"seen again, none framed", 1, 80, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    boss->heroSeen = c.seen;
    Inside(boss).health = c.health;
    world.subject = c.before;
    boss->FrameWithHeroOnSight();
    EXPECT_EQ(world.subject, c.after) << c.what;
  }
  world.subject = other;
  boss->RemoveDefeated();
  EXPECT_EQ(world.subject, other);
  Inside(*boss).flags |= kObjectActive;
  world.subject = boss;
  boss->RemoveDefeated();
  EXPECT_EQ(world.subject, nullptr);
}

// Without a dying path of its own a boss leaves play at once: inactive and
// dead. The world counts it (a boss trap does).
TEST_F(BossTest, TheBasesDyingPathLeavesPlay) {
  boss->TakeDamage(Harm{80}, 0);
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  EXPECT_TRUE(boss->IsDead());
  EXPECT_EQ(world.kills, 0);
  boss->CountKill();
  EXPECT_EQ(world.kills, 1);
}

}  // namespace
