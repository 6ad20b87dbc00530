// The humanoid enemy's hit reactions: the poise roll of a series' first
// hit, the push in the first hit's direction, the fall once a series has
// pushed it more than 200, the finishing blow on a lying enemy, and the
// three knock-downs.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/update_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::Draw;
using human_test::StateForDraw;
using update_test::Fixed;
using update_test::RecordingHuman;
using update_test::UpdateTest;

bool IsHurtVoice(const Draw& d) {
  return d.low == -135 && d.high == -133;
}
int Rolls(const std::vector<Draw>& draws) {
  int n = 0;
  for (const Draw& d : draws) n += d.low == 100 && d.high == 400 ? 1 : 0;
  return n;
}
int HurtVoices(const std::vector<Draw>& draws) {
  int n = 0;
  for (const Draw& d : draws) n += IsHurtVoice(d) || (d.low == -138 && d.high == -136) ? 1 : 0;
  return n;
}

class EnemyHit : public UpdateTest {
 protected:
  // A soldier at the origin, led by a patrol (which lets it be hit).
  RecordingHuman* Soldier(int32_t px = 0, int32_t py = 0) {
    RecordingHuman* e = world.AddEnemy(px, py, 0);
    e->SetBrain(AI_BRAIN_PATROL);
    return e;
  }
};

// The first hit of a series: the poise roll (100 to 400, not drawn for a
// heavy blow) against the poise decides between the stagger and the fall;
// a normal blow takes 300 off the poise, a heavy one all of it. The series
// pushes in the blow's direction by p, or by 60 once floored, and the push
// adds to the distance pushed.
TEST_F(EnemyHit, TheFirstHitOfASeriesRollsAgainstThePoise) {
  struct Case {
    int32_t poise, roll, heavy;
    AIState state;
    int32_t animation, poiseAfter, x, pushed;
  };
  const Case cases[] = {
      {1000, 400, 0, AIState::HIT, +EnemyAnim::HIT, 700, 10, 20},
      {350, 350, 0, AIState::HIT, +EnemyAnim::HIT, 50, 10, 20},
      {350, 351, 0, AIState::KNOCKED_DOWN, +EnemyAnim::KNOCKED_DOWN, 50, 60, 120},
      {100, 100, 0, AIState::HIT, +EnemyAnim::HIT, 0, 10, 20},
      {1000, -1, 1, AIState::KNOCKED_DOWN, +EnemyAnim::KNOCKED_DOWN, 0, 60, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.poise << " " << c.roll << " " << c.heavy);
    RecordingHuman* e = Soldier();
    Inside(e).poise = c.poise;
    if (c.roll >= 0) world.state = StateForDraw(100, 400, c.roll);
    world.draws.clear();
    // Knock heading 0, blow from heading 1024 (from +x), push 10.
    EXPECT_EQ(e->OnHit(0, 1024, 10, c.heavy), 1);
    EXPECT_EQ(e->State(), c.state);
    EXPECT_EQ(Anim(e), c.animation);
    EXPECT_EQ(Inside(e).poise, c.poiseAfter);
    EXPECT_EQ(Inside(e).hitStun, 5);
    EXPECT_EQ(Inside(e).hitHeading, 1024);
    // Staggered it faces the blow; floored it faces half round from the knock.
    EXPECT_EQ(e->Heading(), c.state == AIState::HIT ? 3072 : 2048);
    EXPECT_EQ(e->X(), c.x);
    EXPECT_EQ(e->Y(), 0);
    EXPECT_EQ(Inside(e).pushDistance, c.pushed);
    EXPECT_EQ(Rolls(world.draws), c.heavy != 0 ? 0 : 1);
    EXPECT_EQ(HurtVoices(world.draws), 1);
    Inside(*e).flags &= ~kObjectActive;  // out of the next one's way
  }
}

// Further hits within the stun push on the way the first came from, take
// nothing more off the poise, and floor the enemy once the series has pushed
// it more than 200: p 10 pushes 20 with the first hit, then 10 a hit, so the
// 21st hit (210 pushed before it) floors it, and is still pushed.
TEST_F(EnemyHit, ASeriesPushesAlongTheFirstHitAndFloorsTheEnemyPast200) {
  RecordingHuman* e = Soldier();
  world.state = StateForDraw(100, 400, 250);
  ASSERT_EQ(e->OnHit(0, 1024, 10, 0), 1);
  ASSERT_EQ(e->State(), AIState::HIT);
  ASSERT_EQ(Inside(e).poise, 700);
  for (int hit = 2; hit <= 20; ++hit) {
    // From the other side now: the push still follows the first hit.
    ASSERT_EQ(e->OnHit(512, 3072, 10, 0), 1) << hit;
    EXPECT_EQ(e->State(), AIState::HIT) << hit;
    EXPECT_EQ(e->X(), 10 * hit) << hit;
    EXPECT_EQ(Inside(e).hitStun, 5 + hit - 1) << hit;
  }
  EXPECT_EQ(Inside(e).pushDistance, 210);
  EXPECT_EQ(Inside(e).poise, 700);
  world.draws.clear();
  EXPECT_EQ(e->OnHit(512, 3072, 10, 0), 1);
  EXPECT_EQ(e->State(), AIState::KNOCKED_DOWN);
  EXPECT_EQ(Anim(e), +EnemyAnim::KNOCKED_DOWN);
  EXPECT_EQ(e->Heading(), 2560);
  EXPECT_EQ(Inside(e).poise, 0);
  EXPECT_EQ(e->X(), 210);
  EXPECT_EQ(Inside(e).pushDistance, 220);
  EXPECT_EQ(HurtVoices(world.draws), 1);
  // Lying with its timer at 0, a further hit is refused.
  EXPECT_EQ(e->OnHit(512, 3072, 10, 0), 0);
  EXPECT_EQ(e->State(), AIState::KNOCKED_DOWN);
  EXPECT_EQ(e->X(), 210);
}

// A blow that does not push staggers for 5 frames, turned half round from
// the blow (the heading not brought into one turn), and speaks only on
// entering the stagger.
TEST_F(EnemyHit, ABlowThatDoesNotPushStaggers) {
  RecordingHuman* e = Soldier();
  world.draws.clear();
  EXPECT_EQ(e->OnHit(0, 3000, 0, 0), 1);
  EXPECT_EQ(e->State(), AIState::HIT);
  EXPECT_EQ(Anim(e), +EnemyAnim::HIT);
  EXPECT_EQ(e->Heading(), 5048);
  EXPECT_EQ(Inside(e).hitHeading, 3000);
  EXPECT_EQ(Inside(e).hitStun, 5);
  EXPECT_EQ(Inside(e).poise, 1000);
  EXPECT_EQ(e->X(), 0);
  EXPECT_EQ(HurtVoices(world.draws), 1);
  EXPECT_EQ(world.draws.size(), 1u);  // no poise roll
  EXPECT_EQ(e->OnHit(0, 100, 0, 0), 1);
  EXPECT_EQ(HurtVoices(world.draws), 1);
}

// A push into a wall, down a drop deeper than 47 or into another actor
// leaves the enemy where it is: the answer is 0 unless it lies in 52.
TEST_F(EnemyHit, APushThatCannotBeMadeLeavesTheEnemyInPlace) {
  struct Case {
    const char* what;
    int32_t wallX, stepX, stepZ;
    bool otherActor;
    int32_t x, z;
  };
  const Case cases[] = {
      {"wall", 50, 0, 0, false, 0, 0},     {"wall clear", 56, 0, 0, false, 10, 0},
      {"drop 48", 0, 5, -48, false, 0, 0}, {"drop 47", 0, 5, -47, false, 10, -47},
      {"step 48", 0, 5, 48, false, 0, 0},  {"step 47", 0, 5, 47, false, 10, 47},
      {"actor", 0, 0, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tools::CollisionBlockSpec spec;
    const int32_t edge = c.stepX != 0 ? Fixed(c.stepX) : 100 * kMetre;
    spec.AddFloor(-100 * kMetre, -100 * kMetre, edge, 100 * kMetre, 0);
    // A step up is rounded up, so that it reads back as the height given.
    const int32_t stepZ =
        c.stepZ > 0 ? static_cast<int32_t>((int64_t{c.stepZ} * kMetre + 99) / 100) : Fixed(c.stepZ);
    if (c.stepX != 0) spec.AddFloor(edge, -100 * kMetre, 100 * kMetre, 100 * kMetre, stepZ);
    if (c.wallX != 0) spec.AddBox(Fixed(c.wallX), -2 * kMetre, 0, 3 * kMetre, 2 * kMetre, 3 * kMetre);
    ASSERT_EQ(world.LoadCollision(spec), 0);
    RecordingHuman* e = Soldier();
    if (c.otherActor) world.AddEnemy(40, 0, 0);
    world.state = StateForDraw(100, 400, 200);
    const int answer = e->OnHit(0, 1024, 10, 0);
    EXPECT_EQ(e->State(), AIState::HIT);
    EXPECT_EQ(e->X(), c.x);
    EXPECT_EQ(e->Z(), c.z);
    EXPECT_EQ(answer, c.x != 0 ? 1 : 0);
    EXPECT_EQ(Inside(e).pushDistance, c.x != 0 ? 20 : 10);

    // Floored into the same obstacle it still answers 1.
    RecordingHuman* floored = Soldier();
    const int answerFloored = floored->OnHit(0, 1024, 10, 1);
    EXPECT_EQ(floored->State(), AIState::KNOCKED_DOWN);
    EXPECT_EQ(answerFloored, 1);
    for (RecordingHuman* r : {e, floored}) Inside(*r).flags &= ~kObjectActive;
  }
}

// Immune enemies (bits 22 and 28) and those their controller keeps from
// being hit refuse the blow and stay as they were.
TEST_F(EnemyHit, AnEnemyThatCannotBeHitRefusesTheBlow) {
  for (uint32_t bit : {kObjectImmune, kObjectHitImmune, 0u}) {
    RecordingHuman* e = Soldier();
    if (bit != 0) {
      Inside(*e).flags |= bit;
    } else {
      e->SetBrain(AI_BRAIN_TRAIL);  // the trail controller's members cannot be hit
    }
    world.draws.clear();
    EXPECT_EQ(e->OnHit(0, 1024, 10, 1), 0) << bit;
    EXPECT_EQ(e->State(), AIState::IDLE) << bit;
    EXPECT_EQ(e->X(), 0) << bit;
    EXPECT_TRUE(world.draws.empty()) << bit;
  }
}

// Lying with its timer at -1 a finishing blow lands: the timers and the
// slide stop, the lying animation is cut short by one animation step of
// 8,000 (52) or 4,640 (72), a hurt voice, answer 1. Any other timer refuses
// it.
TEST_F(EnemyHit, AFinishingBlowLandsOnlyWhileTheTimerIsMinusOne) {
  struct Case {
    int32_t timer, animation, timeBefore;
    int answer;
    int32_t timeAfter;
  };
  // The test model's animations have 10 key frames, the last at 9,216. The
  // step is a step of the animation: 1,000 + 8,000 lies before the last
  // frame (not held one frame before it), and 2,000 + 8,000 passes it and
  // wraps to 10,000 AND 1,023.
  const Case cases[] = {
      {-1, +EnemyAnim::KNOCKED_DOWN, 0, 1, 8000},    {-1, +EnemyAnim::KNOCKED_OVER, 1000, 1, 5640},
      {-1, +EnemyAnim::KNOCKED_DOWN, 1000, 1, 9000}, {-1, +EnemyAnim::KNOCKED_DOWN, 2000, 1, 784},
      {-1, +EnemyAnim::IDLE, 1000, 1, 1000},         {15, +EnemyAnim::KNOCKED_DOWN, 0, 0, 0},
      {1, +EnemyAnim::KNOCKED_OVER, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timer << " " << c.animation << " " << c.timeBefore);
    RecordingHuman* e = Soldier();
    e->SetAIState(AIState::KNOCKED_DOWN);
    e->SetAnimation(c.animation, 1);
    e->Anim()->time = c.timeBefore;
    Inside(e).knockdownTimer = c.timer;
    Inside(e).slideSpeed = 512;
    Inside(e).slideOn = 1;
    Inside(e).stateTimer = 40;
    world.draws.clear();
    const int32_t step = GetAnimationStep();
    EXPECT_EQ(e->OnHit(0, 1024, 10, 0), c.answer);
    EXPECT_EQ(e->Anim()->time, c.timeAfter);
    EXPECT_EQ(GetAnimationStep(), step);  // the frame's own step is back
    EXPECT_EQ(e->State(), AIState::KNOCKED_DOWN);
    EXPECT_EQ(e->X(), 0);
    if (c.answer == 1) {
      EXPECT_EQ(Inside(e).knockdownTimer, 0);
      EXPECT_EQ(Inside(e).slideSpeed, 0);
      EXPECT_EQ(Inside(e).slideOn, 0);
      EXPECT_EQ(Inside(e).stateTimer, 0);
      EXPECT_EQ(HurtVoices(world.draws), 1);
    } else {
      EXPECT_EQ(Inside(e).knockdownTimer, c.timer);
      EXPECT_TRUE(world.draws.empty());
    }
  }
}

// KnockDown faces the blow in 52, KnockOver takes the heading as given in
// 72, KnockBack slides away at 512 in 52; the last two keep quiet when the
// enemy was staggering. A floored or immune enemy is left alone.
TEST_F(EnemyHit, TheThreeKnockDowns) {
  enum Which { DOWN, OVER, BACK };
  struct Case {
    Which which;
    AIState before;
    uint32_t flag;
    bool floors;
    int32_t animation, heading, slideSpeed, slideOn;
    int voices;
  };
  const Case cases[] = {
      {DOWN, AIState::IDLE, 0, true, +EnemyAnim::KNOCKED_DOWN, 2548, 0, 0, 1},
      {DOWN, AIState::HIT, 0, true, +EnemyAnim::KNOCKED_DOWN, 2548, 0, 0, 1},
      {OVER, AIState::IDLE, 0, true, +EnemyAnim::KNOCKED_OVER, 500, 0, 0, 1},
      {OVER, AIState::HIT, 0, true, +EnemyAnim::KNOCKED_OVER, 500, 0, 0, 0},
      {BACK, AIState::WALK, 0, true, +EnemyAnim::KNOCKED_DOWN, 2548, 512, 1, 1},
      {BACK, AIState::HIT, 0, true, +EnemyAnim::KNOCKED_DOWN, 2548, 512, 1, 0},
      {DOWN, AIState::KNOCKED_DOWN, 0, false, +EnemyAnim::IDLE, 0, 0, 0, 0},
      {OVER, AIState::IDLE, kObjectImmune, false, +EnemyAnim::IDLE, 0, 0, 0, 0},
      {BACK, AIState::IDLE, kObjectHitImmune, false, +EnemyAnim::IDLE, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.which << " " << static_cast<int>(c.before) << " " << c.flag);
    RecordingHuman* e = Soldier();
    e->SetAIState(c.before);
    Inside(*e).flags |= c.flag;
    Inside(e).slideSpeed = 7;
    world.draws.clear();
    const int32_t h = 500;
    if (c.which == DOWN) e->KnockDown(h);
    if (c.which == OVER) e->KnockOver(h);
    if (c.which == BACK) e->KnockBack(h);
    EXPECT_EQ(HurtVoices(world.draws), c.voices);
    if (!c.floors) {
      EXPECT_EQ(e->State(), c.before);
      EXPECT_EQ(Anim(e), +EnemyAnim::IDLE);
      EXPECT_EQ(Inside(e).slideSpeed, 7);
      continue;
    }
    EXPECT_EQ(e->State(), AIState::KNOCKED_DOWN);
    EXPECT_EQ(Anim(e), c.animation);
    EXPECT_EQ(e->Heading(), c.heading);
    EXPECT_EQ(Inside(e).slideSpeed, c.slideSpeed);
    EXPECT_EQ(Inside(e).slideOn, c.slideOn);
  }
}

// A bowman knocked back drops his bow and fights on as a soldier in the
// hunt: bit 16 set, kind 2, slot 0 hidden, led by the kind-2 controller.
TEST_F(EnemyHit, ABowmanKnockedBackJoinsTheHuntAsASoldier) {
  RecordingHuman* e = world.AddEnemy(0, 0, 0, ENEMY_KIND_BOWMAN);
  e->SetBrain(AI_BRAIN_PATROL);
  ASSERT_EQ(e->ResetAttachments(), 0);
  Inside(e).attachmentBones[0] = 5;
  e->KnockBack(1024);
  EXPECT_EQ(e->Kind(), ENEMY_KIND_SOLDIER);
  EXPECT_NE(e->Flags() & kObjectTurnedSoldier, 0u);
  EXPECT_EQ(Inside(e).attachmentBones[0], -1);
  ASSERT_NE(Inside(e).brain, nullptr);
  EXPECT_EQ(Inside(e).brain->GetKind(), AI_BRAIN_HUNT);
  EXPECT_EQ(e->State(), AIState::KNOCKED_DOWN);
  EXPECT_EQ(e->Heading(), 3072);

  // A soldier knocked back keeps its kind and its controller.
  RecordingHuman* s = Soldier(500, 0);
  s->KnockBack(0);
  EXPECT_EQ(s->Kind(), ENEMY_KIND_SOLDIER);
  EXPECT_EQ(s->Flags() & kObjectTurnedSoldier, 0u);
  EXPECT_EQ(Inside(s).brain->GetKind(), AI_BRAIN_PATROL);
}

// Enemies with a special voice speak from their own set, and a voice of the
// set still playing is not interrupted.
TEST_F(EnemyHit, TheHurtVoiceBySet) {
  RecordingHuman* e = Soldier();
  Inside(e).appearance = 12;
  world.draws.clear();
  e->PlayHurtVoice();
  ASSERT_EQ(world.draws.size(), 1u);
  EXPECT_EQ(world.draws[0].low, -138);
  EXPECT_EQ(world.draws[0].high, -136);
  EXPECT_EQ(world.sounds.back(), world.draws[0].value);
  Inside(e).appearance = 2;
  world.draws.clear();
  e->PlayHurtVoice();
  ASSERT_EQ(world.draws.size(), 1u);
  EXPECT_TRUE(IsHurtVoice(world.draws[0]));
}

}  // namespace
