// The humanoid enemy's own script: each command's effect, the jump to another
// script, the commands that answer 0, and a script attached at once.
#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "tests/actors/enemies/event_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/level_record.h"

namespace {

using event_test::EventTest;
using event_test::TestStep;
using human_test::HumanWorld;

class ActorScript : public EventTest {
 protected:
  // Runs a one-step script on the enemy: the command's answer.
  int Run(CActorHuman& e, int16_t opcode, std::vector<int16_t> args = {}) {
    // The script is of kind 0 and has this command as its only step, so the call runs step 0 and
    // returns that command's answer unchanged.
    const int32_t index = world.AddScript(0, {{opcode, std::move(args)}});
    return e.RunScriptCommand(world.headers[index].get(), 0);
  }
};

TEST_F(ActorScript, GoingToAnotherScriptStartsItsStepOverOnTheNextStep) {
  // The target's step 0 is opcode 8, which sets the drift. The drift check at the end can
  // therefore show whether the jump also ran that step.
  const int32_t other = world.AddScript(2, {{8, {1, 2, 3}}, {6, {}}});
  // Each of the three steps is opcode 4 with a target: the other script's index, a negative id,
  // and 99, which is past the level's scripts.
  const int32_t own = world.AddScript(2, {{4, {static_cast<int16_t>(other)}}, {4, {-1}}, {4, {99}}});
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  const ScriptHeader* mine = world.headers[own].get();
  // The current script and step are set by hand. The refused jumps can then be seen to leave both
  // alone, and the accepted jump to replace them.
  Inside(e).script = mine;
  Inside(e).scriptStep = 1;
  // A negative script answers 1 and changes nothing.
  EXPECT_EQ(e.RunScriptCommand(mine, 1), 1);
  EXPECT_EQ(Inside(e).script, mine);
  EXPECT_EQ(Inside(e).scriptStep, 1);
  // So does a script the level does not have.
  EXPECT_EQ(e.RunScriptCommand(mine, 2), 1);
  EXPECT_EQ(Inside(e).script, mine);
  // Step 0 names the other script, so this jump is the one that is taken.
  EXPECT_EQ(e.RunScriptCommand(mine, 0), 1);
  EXPECT_EQ(Inside(e).script, world.headers[other].get());
  // Step 0 of the new script is left behind: the runner moves on to step 1.
  EXPECT_EQ(Inside(e).scriptStep, 0);
  // The drift is still 0, so the jump did not run the target's step 0 (opcode 8 with 1, 2, 3).
  EXPECT_EQ(Inside(e).drift[0], 0);
}

TEST_F(ActorScript, HoldingTheFacingWithAndWithoutTheAnimationArgument) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // With one argument, opcode 201 sets only the facing hold and leaves the animation argument at
  // -1. A second argument, here 77, is stored as well.
  EXPECT_EQ(Run(e, 201, {1}), 1);
  EXPECT_EQ(Inside(e).holdFacing, 1);
  EXPECT_EQ(Inside(e).scriptAnimArg, -1);
  EXPECT_EQ(Run(e, 201, {0, 77}), 1);
  EXPECT_EQ(Inside(e).holdFacing, 0);
  EXPECT_EQ(Inside(e).scriptAnimArg, 77);
}

TEST_F(ActorScript, RemovalAtOnceOrAfterTheFade) {
  // An elite enemy with the fixture's brain attached. Opcode 205 with 0 deactivates it at once,
  // tells the brain once and detaches it. It makes no random draws, so no pickup is rolled, and it
  // releases no orbs.
  CActorHuman& now = *world.AddEnemy(0, 0, 0, ENEMY_KIND_ELITE);
  now.AttachBrain(&brain);
  EXPECT_EQ(Run(now, 205, {0}), 1);
  EXPECT_EQ(now.Flags() & kObjectActive, 0u);
  EXPECT_EQ(brain.despawned, 1);
  EXPECT_EQ(Inside(now).brain, nullptr);
  EXPECT_TRUE(world.draws.empty());  // no pickups
  EXPECT_EQ(world.ActiveOrbs(), 0);

  // With 1 the enemy only enters REMOVED. It stays active through 15 updates and deactivates on
  // the 16th, still without orbs.
  CActorHuman& faded = *world.AddEnemy(0, 0, 0, ENEMY_KIND_ELITE);
  EXPECT_EQ(Run(faded, 205, {1}), 1);
  EXPECT_EQ(faded.State(), AIState::REMOVED);
  for (int i = 0; i < 15; ++i) faded.Update();
  EXPECT_NE(faded.Flags() & kObjectActive, 0u);
  faded.Update();
  EXPECT_EQ(faded.Flags() & kObjectActive, 0u);
  EXPECT_EQ(world.ActiveOrbs(), 0);
}

// Bit 22 keeps hits and knock-downs off; bit 23 is the world's drawing option.
TEST_F(ActorScript, TheImmunityCommands) {
  // Each case runs its commands in order on a fresh enemy and lists the two bits expected at the
  // end. Opcode 220 with 1 sets both bits. Opcode 219 with 1 leaves only the immunity bit set. A 0
  // from either command, or 220 with 2, clears both bits.
  struct Case {
    std::vector<std::pair<int16_t, int16_t>> commands;  // opcode, argument
    uint32_t flags;
  };
  const Case cases[] = {
      {{{219, 1}}, kObjectImmune},
      {{{220, 1}}, kObjectImmune | kObjectDrawOption},
      {{{220, 1}, {219, 1}}, kObjectImmune},
      {{{220, 1}, {219, 0}}, 0},
      {{{220, 1}, {220, 2}}, 0},
      {{{219, 1}, {220, 0}}, 0},
  };
  for (const Case& c : cases) {
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    // Both bits are cleared first, so each case starts from neither bit whatever AddHuman leaves
    // set.
    Inside(e).flags &= ~(kObjectImmune | kObjectDrawOption);
    for (const auto& [op, arg] : c.commands) EXPECT_EQ(Run(e, op, {arg}), 1);
    // The command count is streamed so that a failing case can be told apart.
    EXPECT_EQ(e.Flags() & (kObjectImmune | kObjectDrawOption), c.flags) << c.commands.size();
    EXPECT_NE(e.Flags() & kObjectActive, 0u);
  }
}

TEST_F(ActorScript, ThePerceptionCommands) {
  // There are three node records and only record 2 has a position. Opcode 672 takes an index into
  // these records as the zone.
  world.SetNodes({{}, {}, {.x = 300, .y = 400, .z = 5}});
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Opcode 670 keeps only the low byte of 0x101, which is 1. Likewise 671 with 0x100 stores 0.
  EXPECT_EQ(Run(e, 670, {0x101}), 1);
  EXPECT_EQ(Inside(e).alwaysAlert, 1);  // the low byte
  EXPECT_EQ(Run(e, 671, {0x100}), 1);
  EXPECT_EQ(Inside(e).emitsStimuli, 0);
  EXPECT_EQ(Run(e, 671, {1}), 1);
  EXPECT_EQ(Inside(e).emitsStimuli, 1);
  EXPECT_EQ(Run(e, 672, {2}), 1);
  EXPECT_EQ(Inside(e).zone, &world.records[2]);
  EXPECT_EQ(Run(e, 672, {-1}), 1);
  EXPECT_EQ(Inside(e).zone, nullptr);
  // The zone is first set to record 1. Index 3 is past the three records, and it then clears the
  // zone rather than keeping record 1.
  EXPECT_EQ(Run(e, 672, {1}), 1);
  EXPECT_EQ(Run(e, 672, {3}), 1);  // past the level's records: no zone
  EXPECT_EQ(Inside(e).zone, nullptr);
  EXPECT_EQ(Run(e, 673, {25}), 1);
  EXPECT_EQ(Inside(e).sightEvent, 25);
}

TEST_F(ActorScript, TheMovementAndPlacementCommands) {
  // Record 1 sits at (300, 400, 5). It is the target of the placement commands below.
  world.SetNodes({{}, {.x = 300, .y = 400, .z = 5}});
  CActorHuman& e = *world.AddHuman(10, 20, 30);
  Inside(e).snapToGround = 0;
  // Opcode 7 turns ground snapping on with 1. The argument 2 turns it off, so a value other than 1
  // does not count as on.
  EXPECT_EQ(Run(e, 7, {1}), 1);
  EXPECT_EQ(e.KeepsOnGround(), 1);
  EXPECT_EQ(Run(e, 7, {2}), 1);
  EXPECT_EQ(e.KeepsOnGround(), 0);
  EXPECT_EQ(Run(e, 8, {1, -2, 3}), 1);
  EXPECT_EQ(Inside(e).drift[0], 1);
  EXPECT_EQ(Inside(e).drift[1], -2);
  EXPECT_EQ(Inside(e).drift[2], 3);
  // Opcode 10 adds its arguments to the position: 10+5, 20+6, 30-7 gives (15, 26, 23).
  EXPECT_EQ(Run(e, 10, {5, 6, -7}), 1);
  EXPECT_EQ(e.X(), 15);
  EXPECT_EQ(e.Y(), 26);
  EXPECT_EQ(e.Z(), 23);
  // Opcode 12 moves the enemy to record 1's position and also makes that record its home node.
  EXPECT_EQ(Run(e, 12, {1}), 1);
  EXPECT_EQ(e.X(), 300);
  EXPECT_EQ(e.Y(), 400);
  EXPECT_EQ(e.Z(), 5);
  EXPECT_EQ(e.HomeNode(), 1);
  // A record the level lacks moves nothing.
  EXPECT_EQ(Run(e, 12, {9}), 1);
  EXPECT_EQ(e.X(), 300);
  // Opcode 11 changes only the home node. The position stays at record 1's.
  EXPECT_EQ(Run(e, 11, {0}), 1);
  EXPECT_EQ(e.HomeNode(), 0);
  EXPECT_EQ(e.X(), 300);
}

TEST_F(ActorScript, RunningAndWalkingFollowTheRunFlag) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // A walk order puts the enemy in WALK. The run flag commands then switch it between WALK and
  // RUN.
  e.CmdWalkTo(1000, 0, 0);
  ASSERT_EQ(e.State(), AIState::WALK);
  EXPECT_EQ(Run(e, 5, {1}), 1);
  EXPECT_EQ(Inside(e).runFlag, 1);
  EXPECT_EQ(e.State(), AIState::RUN);
  EXPECT_EQ(Run(e, 5, {0}), 1);
  EXPECT_EQ(Inside(e).runFlag, 0);
  EXPECT_EQ(e.State(), AIState::WALK);
  Inside(e).runFlag = 1;
  // Opcode 6 takes no arguments and clears a run flag that was set by hand.
  EXPECT_EQ(Run(e, 6), 1);
  EXPECT_EQ(Inside(e).runFlag, 0);
  EXPECT_EQ(e.State(), AIState::WALK);
  // A standing enemy keeps standing.
  CActorHuman& idle = *world.AddHuman(0, 0, 0);
  EXPECT_EQ(Run(idle, 5, {1}), 1);
  EXPECT_EQ(Inside(idle).runFlag, 1);
  EXPECT_EQ(idle.State(), AIState::IDLE);
}

TEST_F(ActorScript, TheBrainCommandsAndTheLevelScripts) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Without a brain they still answer 1.
  EXPECT_EQ(Run(e, 13), 1);
  EXPECT_EQ(Run(e, 14), 1);
  e.AttachBrain(&brain);
  EXPECT_EQ(Run(e, 13), 1);
  EXPECT_EQ(Run(e, 14), 1);
  EXPECT_EQ(Run(e, 14), 1);
  EXPECT_EQ(brain.commandsA, 1);
  EXPECT_EQ(brain.commandsB, 2);
  // Opcode 206 asks the world to run level script 31. The world records exactly one call, {31, -1,
  // 0}.
  EXPECT_EQ(Run(e, 206, {31}), 1);
  EXPECT_EQ(world.scripts, (std::vector<HumanWorld::ScriptCall>{{31, -1, 0}}));
  // The enemy is put into FROZEN_A with its frozen mark cleared. Opcode 202 with 0 then leaves the
  // animation alone, and with 1 replaces it with IDLE.
  e.CActorHuman::SetAnimation(+EnemyAnim::FROZEN_A, 17);
  Inside(e).animFrozen = 0;
  EXPECT_EQ(Run(e, 202, {0}), 1);
  EXPECT_EQ(Anim(&e), +EnemyAnim::FROZEN_A);
  EXPECT_EQ(Run(e, 202, {1}), 1);
  EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
}

TEST_F(ActorScript, OtherOpcodesAnswerZeroAndChangeNothing) {
  // These opcodes lie next to the handled ones or between their ranges.
  const int16_t others[] = {0, 1, 2, 3, 9, 15, 200, 203, 204, 207, 218, 221, 669, 674, 700};
  for (const int16_t op : others) {
    SCOPED_TRACE(op);
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    const uint32_t flags = e.Flags();
    // Three arguments of 1 are passed, so a command that read any of them would change something
    // that the checks below would catch.
    EXPECT_EQ(Run(e, op, {1, 1, 1}), 0);
    EXPECT_EQ(e.Flags(), flags);
    EXPECT_EQ(e.State(), AIState::IDLE);
    EXPECT_EQ(e.X(), 0);
    EXPECT_EQ(Inside(e).drift[0], 0);
    EXPECT_EQ(Inside(e).holdFacing, 0);
    EXPECT_EQ(Inside(e).alwaysAlert, 0);
  }
  // A step outside the script answers 0 too.
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // The one-step script is refused at step 1, which is past its end, at step -1, and with a null
  // header. Opcode 8 never runs, so the drift stays 0.
  const int32_t one = world.AddScript(0, {{8, {1, 1, 1}}});
  EXPECT_EQ(e.RunScriptCommand(world.headers[one].get(), 1), 0);
  EXPECT_EQ(e.RunScriptCommand(world.headers[one].get(), -1), 0);
  EXPECT_EQ(e.RunScriptCommand(nullptr, 0), 0);
  EXPECT_EQ(Inside(e).drift[0], 0);
}

TEST_F(ActorScript, AScriptOfAnotherKindRunsAllItsStepsAtOnce) {
  // A placeholder fills index 0, because AttachScript refuses ids below 1.
  world.AddScript(0, {});  // index 0 is never attached
  // A kind-0 script is run whole by AttachScript and is not kept as the current script. Step 1 is
  // opcode 9, which answers 0, yet steps 2 and 3 still take effect.
  const int32_t now = world.AddScript(0, {{8, {4, 5, 6}}, {9, {}}, {670, {1}}, {673, {12}}});
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  EXPECT_EQ(e.AttachScript(now), 0);
  EXPECT_EQ(Inside(e).drift[1], 5);
  EXPECT_EQ(Inside(e).alwaysAlert, 1);
  EXPECT_EQ(Inside(e).sightEvent, 12);
  EXPECT_EQ(Inside(e).script, nullptr);
  // Ids below 1 and ids the level lacks do nothing.
  CActorHuman& other = *world.AddHuman(0, 0, 0);
  // Ids 0 and -3 are below 1, and 40 is past the level's scripts. None of them runs anything, so
  // the drift stays 0.
  EXPECT_EQ(other.AttachScript(0), 0);
  EXPECT_EQ(other.AttachScript(-3), 0);
  EXPECT_EQ(other.AttachScript(40), 0);
  EXPECT_EQ(Inside(other).drift[1], 0);
}

TEST_F(ActorScript, AStepByStepScriptGoesToThePatrolBrain) {
  world.AddScript(0, {});
  // A kind-2 script is kept as the current script. The enemy gets brain kind 1, and that brain
  // runs step 0 at once, setting drift[1] to 5.
  const int32_t steps = world.AddScript(2, {{8, {4, 5, 6}}});
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  EXPECT_EQ(e.AttachScript(steps), 0);
  EXPECT_EQ(Inside(e).script, world.headers[steps].get());
  EXPECT_EQ(e.BrainKind(), 1);
  EXPECT_EQ(Inside(e).drift[1], 5);  // the patrol starts it at its first step
}

}  // namespace
