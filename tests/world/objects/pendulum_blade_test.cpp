// Pendulum blades: the set-up from a record, the swing (its first frames by
// hand, the turns at exactly +-amplitude), ramps (over frames, at once, to a
// stop and back), the sweep over enemies and the hero, and the saved record
// with its sizes, a round trip and damaged records.
#include "world/objects/pendulum_blade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "actors/enemy_states.h"
#include "actors/hero/hero_states.h"
#include "core/alloc.h"
#include "core/save_data.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/block_test_world.h"
#include "world/objects/trigger_box.h"

namespace {

using block_test::BlockWorld;

// 45 degrees: 45 * 4096 / 360 = 512 angle units, in the upper 16 bits.
constexpr int32_t k45 = 512 << 16;

// Fixture with one BlockWorld per test; Make adds a blade to the world's LIST_BLADES list and Run
// steps only that blade, so each test sees the blade's own Update with nothing else ticking.
class PendulumBladeTest : public ::testing::Test {
 protected:
  // A blade at (100, 200, 1000) of 10 segments swinging in plane 1024.
  CPendulumBlade* Make(int32_t degrees = 45, int32_t lethal = 0, int32_t strength = 10) {
    // Add is handed the unique_ptr and returns a raw pointer, which the fixture uses without ever
    // deleting it.
    auto* blade = world.Add(std::make_unique<CPendulumBlade>(&world), LIST_BLADES);
    // Init takes the pivot in level units, 10 segments, a plane selector of 1 (plane 1024), the
    // strength, 0, the swing in degrees, record index 42 and the lethal variant; it returns 0 on
    // success.
    EXPECT_EQ(blade->Init(100, 200, 1000, 10, 1, strength, 0, degrees, 42, lethal), 0);
    return blade;
  }
  void Run(CPendulumBlade* blade, int frames) {
    for (int i = 0; i < frames; ++i) blade->Update();
  }

  BlockWorld world;
};

TEST_F(PendulumBladeTest, InitFromTheRecord) {
  struct Case {
    int32_t p1, p4, variant;
    int32_t plane, heading, theta, amplitude;
  };
  // Columns are the plane selector, degrees and variant, then the expected plane, heading, theta
  // and amplitude: selector 0 gives plane 0 and each nonzero selector here gives 1024, the heading
  // is plane + 1024, theta keeps the sign of the degrees and amplitude is its magnitude, as -45
  // gives theta -k45 with amplitude k45.
  const Case cases[] = {
      {0, 45, 0, 0, 1024, k45, k45},
      {1, -45, 1, 1024, 2048, -k45, k45},
      {5, 1, 0, 1024, 2048, 11 << 16, 11 << 16},  // 4096 / 360 toward zero
      {0, -1, 0, 0, 1024, -(11 << 16), 11 << 16},
  };
  for (const Case& c : cases) {
    // Built on the stack and never added to the world, so only Init's set-up of the fields is
    // tested.
    CPendulumBlade blade(&world);
    ASSERT_EQ(blade.Init(100, 200, 1000, 10, c.p1, 10, 0, c.p4, 42, c.variant), 0);
    EXPECT_EQ(blade.plane, c.plane) << c.p1 << " " << c.p4;
    EXPECT_EQ(blade.Heading(), c.heading);
    EXPECT_EQ(blade.theta, c.theta);
    EXPECT_EQ(blade.amplitude, c.amplitude);
    EXPECT_EQ(blade.lethal, c.variant);
    // The pivot is stored in 16.16 with 100 level units to 1.0: x 100 becomes 65536, y 200 becomes
    // 131072 and z 1000 becomes 655360.
    EXPECT_EQ(blade.pivot[0], 65536);
    EXPECT_EQ(blade.pivot[1], 131072);
    EXPECT_EQ(blade.pivot[2], 655360);
    EXPECT_EQ(blade.length, 209710);  // 10 segments of 20971
    EXPECT_EQ(blade.strength, 10);
    // A fresh blade has no angular speed and is active.
    EXPECT_EQ(blade.omega, 0);
    EXPECT_EQ(blade.active, 1);
    EXPECT_EQ(blade.RecordIndex(), 42);
  }
}

TEST_F(PendulumBladeTest, FirstFramesOfTheSwing) {
  CPendulumBlade* blade = Make();
  // Frame 1: accel = -S(512) * 16 * 10 = -2896 * 160 = -463360; the angle
  // falls, so the blade turns at +amplitude with no speed.
  blade->Update();
  EXPECT_EQ(blade->theta, k45);
  EXPECT_EQ(blade->omega, 0);
  // swingBack becomes 1 at the turn at +amplitude and is still 1 on the next frame, as theta moves
  // away from it.
  EXPECT_EQ(blade->swingBack, 1);
  // At +amplitude the heading is plane + 1024 = 2048.
  EXPECT_EQ(blade->Heading(), 2048);
  // Frame 2: 33554432 - 231680; speed -463360 * 127 / 128 on the positive side.
  blade->Update();
  EXPECT_EQ(blade->theta, 33322752);
  EXPECT_EQ(blade->omega, -459740);
  EXPECT_EQ(blade->swingBack, 1);
}

TEST_F(PendulumBladeTest, SwingsBetweenMinusAndPlus512AndNeverLosesAmplitude) {
  CPendulumBlade* blade = Make();
  // Start at the opposite extremes so the first frame's theta sets both.
  int32_t highest = INT32_MIN, lowest = INT32_MAX;
  int lateLowTurns = 0, lateHighTurns = 0;
  // Over 3000 frames theta must land exactly on -k45 and +k45 at the turns; counting turns after
  // frame 2000 shows the 127/128 speed factor seen on frame 2 does not wear the swing down.
  for (int frame = 1; frame <= 3000; ++frame) {
    blade->Update();
    highest = std::max(highest, blade->theta);
    lowest = std::min(lowest, blade->theta);
    if (blade->theta == -k45) {
      EXPECT_EQ(blade->Heading(), 0) << frame;  // 1024 + 3072 wraps to plane - 1024
      if (frame > 2000) ++lateLowTurns;
    }
    if (blade->theta == k45) {
      EXPECT_EQ(blade->Heading(), 2048) << frame;
      if (frame > 2000) ++lateHighTurns;
    }
  }
  // Theta never goes past the amplitude in either direction over the whole run.
  EXPECT_EQ(highest, k45);
  EXPECT_EQ(lowest, -k45);
  EXPECT_GT(lateLowTurns, 0);
  EXPECT_GT(lateHighTurns, 0);
  // The stored amplitude is unchanged after the run.
  EXPECT_EQ(blade->amplitude, k45);
}

TEST_F(PendulumBladeTest, RampSetsItsSteps) {
  struct Case {
    int32_t degrees, strength, frames;
    int32_t countdown, strengthStep, angleStep, finalAngle;
  };
  // Each step is the current value minus the target over the frame count, truncated toward zero,
  // so a ramp up to a larger angle has a negative step; the countdown is the frame count itself.
  const Case cases[] = {
      // (10 - 20) / 10; (33554432 - 67108864) / 10 toward zero.
      {90, 20, 10, 10, -1, -3355443, 1024 << 16},
      // (10 - 0) / 4; 33554432 / 4.
      {0, 0, 4, 4, 2, 8388608, 0},
  };
  for (const Case& c : cases) {
    CPendulumBlade* blade = Make();
    blade->StartRamp(c.degrees, c.strength, c.frames);
    // ramp is 1 while a ramp with a positive frame count runs.
    EXPECT_EQ(blade->ramp, 1);
    EXPECT_EQ(blade->countdown, c.countdown);
    EXPECT_EQ(blade->strengthStep, c.strengthStep);
    EXPECT_EQ(blade->angleStep, c.angleStep);
    EXPECT_EQ(blade->finalAngle, c.finalAngle);
    EXPECT_EQ(blade->finalStrength, c.strength);
  }
}

TEST_F(PendulumBladeTest, RampOverNoFramesTakesTheEndValuesAtOnce) {
  struct Case {
    int32_t degrees, strength, frames;
    int32_t theta, amplitude, active;
  };
  // A frame count of zero or below applies the target at once: theta takes the signed angle,
  // amplitude its magnitude, omega is cleared and no ramp is left running; -30 with strength 0
  // stays active, and only the case with both angle and strength 0 leaves the blade inactive.
  const Case cases[] = {
      {30, 5, 0, 341 << 16, 341 << 16, 1},  // 30 * 4096 / 360 = 341
      {-30, 0, -2, -(341 << 16), 341 << 16, 1},
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CPendulumBlade* blade = Make();
    blade->StartRamp(c.degrees, c.strength, c.frames);
    EXPECT_EQ(blade->ramp, 0);
    EXPECT_EQ(blade->theta, c.theta) << c.degrees;
    EXPECT_EQ(blade->amplitude, c.amplitude);
    EXPECT_EQ(blade->strength, c.strength);
    EXPECT_EQ(blade->omega, 0);
    EXPECT_EQ(blade->active, c.active);
  }
}

TEST_F(PendulumBladeTest, RampToNothingStopsTheBladeAndAnotherStartsIt) {
  CPendulumBlade* blade = Make();
  // Strength goes from 10 toward 0 by 2 a frame, and the amplitude toward 0, over four frames.
  blade->StartRamp(0, 0, 4);
  Run(blade, 3);
  EXPECT_EQ(blade->strength, 4);  // 10 - 3 * 2
  EXPECT_EQ(blade->active, 1);
  // The fourth frame ends the ramp on its final values, and with amplitude and strength both 0 the
  // blade stops: inactive and hanging at theta 0.
  blade->Update();
  EXPECT_EQ(blade->ramp, 0);
  EXPECT_EQ(blade->active, 0);
  EXPECT_EQ(blade->theta, 0);
  EXPECT_EQ(blade->amplitude, 0);
  EXPECT_EQ(blade->strength, 0);
  // An inactive blade stays put across further frames.
  Run(blade, 10);
  EXPECT_EQ(blade->theta, 0);
  EXPECT_EQ(blade->active, 0);

  // A one-frame ramp from amplitude 0 reaches its final values on the next Update, which also
  // makes the blade active again.
  blade->StartRamp(45, 10, 1);
  blade->Update();
  EXPECT_EQ(blade->active, 1);
  EXPECT_EQ(blade->amplitude, k45);
  EXPECT_EQ(blade->strength, 10);
}

TEST_F(PendulumBladeTest, SweepKnocksOverOrKillsEnemies) {
  // Hanging straight down: the tip is at (100, 200) and 655360 - 4096 * 51
  // = 446464, 681 level units high. The blade faces 2048, so a struck enemy
  // goes 100 along heading 0, toward -y.
  struct Case {
    int32_t dx, z, aiState, lethal;
    uint32_t clearFlags, setFlags;
    bool hit;
  };
  // Each case places an enemy dx from the tip in x at height z: reach is 60 either side in x, and
  // in height the enemy is hit from z 442 to 740 against a tip at 681, so the tip must lie less
  // than 240 above or 60 below the enemy's z; clearing kObjectActive or setting kObjectBroken
  // keeps the enemy out of the sweep.
  const Case cases[] = {
      {0, 600, +AIState::PLAY_ANIMATION, 0, 0, 0, true},
      {60, 600, +AIState::PLAY_ANIMATION, 0, 0, 0, true},
      {61, 600, +AIState::PLAY_ANIMATION, 0, 0, 0, false},
      {0, 442, +AIState::PLAY_ANIMATION, 0, 0, 0, true},  // 681 < 442 + 240
      {0, 441, +AIState::PLAY_ANIMATION, 0, 0, 0, false},
      {0, 740, +AIState::PLAY_ANIMATION, 0, 0, 0, true},  // 740 - 60 < 681
      {0, 741, +AIState::PLAY_ANIMATION, 0, 0, 0, false},
      {0, 600, +AIState::AIRBORNE, 0, 0, 0, true},        // airborne: not knocked
      {0, 600, +AIState::PLAY_ANIMATION, 1, 0, 0, true},  // lethal: killed where it stands
      {0, 600, +AIState::PLAY_ANIMATION, 0, kObjectActive, 0, false},
      {0, 600, +AIState::PLAY_ANIMATION, 0, 0, kObjectBroken, false},
  };
  for (const Case& c : cases) {
    // A fresh world per case keeps the falls list and earlier enemies from carrying over.
    BlockWorld w;
    CPendulumBlade blade(&w);
    // Zero degrees: the blade hangs straight down with no swing, so the tip stays under the pivot.
    ASSERT_EQ(blade.Init(100, 200, 1000, 10, 1, 10, 0, 0, 42, c.lethal), 0);
    object_test::TestEnemy* enemy = w.AddEnemy(100 + c.dx, 200, c.z);
    enemy->aiState = c.aiState;
    // Flags are rewritten through the test access so that only the case's bits change.
    Inside(*enemy).flags = (enemy->Flags() & ~c.clearFlags) | c.setFlags;
    blade.Update();
    int32_t tip[3];
    blade.TipPosition(tip);
    // The height bounds in the table are measured against this tip height.
    ASSERT_EQ(tip[2], 681);
    // A hit knocks the enemy over unless it is airborne or the blade is lethal; a lethal hit kills
    // without moving it.
    const bool knocked = c.hit && c.lethal == 0 && c.aiState != +AIState::AIRBORNE;
    const bool killed = c.hit && c.lethal != 0;
    // A knocked enemy is moved 100 toward -y; its x never changes.
    EXPECT_EQ(enemy->Y(), knocked ? 100 : 200) << c.dx << " " << c.z;
    EXPECT_EQ(enemy->X(), 100 + c.dx);
    // falls records the heading of each knock-over, here 0.
    EXPECT_EQ(w.falls, knocked ? std::vector<int32_t>{0} : std::vector<int32_t>{}) << c.dx << " " << c.z;
    // A kill is 1000 damage, of type 12.
    EXPECT_EQ(enemy->damage, killed ? 1000 : 0);
    if (killed) EXPECT_EQ(enemy->lastDamageType, 12);
  }
}

TEST_F(PendulumBladeTest, SweepKnocksBackOrKillsTheHero) {
  struct Case {
    int32_t heroX, state, lethal;
    bool knocked;
    int32_t damage;
  };
  // At the tip's x of 100 a standing hero is knocked back, one lowering from a ledge is left
  // alone, and a lethal blade deals 1000 damage without a knock; at x 300, 200 away, neither
  // happens.
  const Case cases[] = {
      {100, +PlayerState::STAND, 0, true, 0},
      {100, +PlayerState::LEDGE_LOWER, 0, false, 0},  // lowering from a ledge: not knocked back
      {100, +PlayerState::STAND, 1, false, 1000},
      {300, +PlayerState::STAND, 0, false, 0},
      {300, +PlayerState::STAND, 1, false, 0},
  };
  for (const Case& c : cases) {
    BlockWorld w;
    CPendulumBlade blade(&w);
    ASSERT_EQ(blade.Init(100, 200, 1000, 10, 1, 10, 0, 0, 42, c.lethal), 0);
    auto* hero = w.AddBlockHero();
    Inside(*hero).x = c.heroX;
    Inside(*hero).y = 200;
    Inside(*hero).z = 600;
    hero->heroState = c.state;
    blade.Update();
    // knock holds the blade that struck the hero, or null when there was no knock-back.
    EXPECT_EQ(hero->knock, c.knocked ? &blade : nullptr) << c.heroX << " " << c.state;
    EXPECT_EQ(hero->damage, c.damage);
    if (c.damage != 0) EXPECT_EQ(hero->damageType, 12);
    // The swing's own sound has a negative id (silent); 22 goes with a knock.
    std::vector<int32_t> sounds = {-179};
    if (c.knocked) sounds.push_back(22);
    EXPECT_EQ(w.sounds, sounds);
  }
}

// A mesh part that records the flags it is drawn with.
class RecordingPart : public CMeshInstance {
 public:
  // Passes 0 to the base constructor.
  RecordingPart() : CMeshInstance(0) {}
  // Records the flags of each draw and reports the part as drawn.
  int Render(CRasterizer*, uint32_t drawFlags, int32_t, uint8_t) override {
    drawn.push_back(drawFlags);
    return 1;
  }
  std::vector<uint32_t> drawn;
};

TEST_F(PendulumBladeTest, DrawsItsModelAtTheRodsEndAndLeavesTheMatrixStack) {
  CRasterizer renderer;
  // A stack of 8 matrices; Reset returns its base, and the test checks that each render leaves top
  // back at it.
  ASSERT_EQ(renderer.matrices.Init(8), 0);
  Mat34* base = renderer.matrices.Reset();
  CPendulumBlade* blade = Make();
  auto* part = GameNew<RecordingPart>();
  // Gives the blade a single mesh part, in an array from the game allocator, whose draws are
  // recorded.
  Inside(*blade).meshParts = static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*)));
  Inside(*blade).meshParts[0] = part;
  Inside(*blade).meshPartCount = 1;
  blade->Render(&renderer);
  // The blade draws its one part once, with these flags.
  EXPECT_EQ(part->drawn, std::vector<uint32_t>{0x2000000u});
  EXPECT_EQ(renderer.matrices.top, base);

  // The trigger box's debug drawing leaves the stack as it found it too.
  CTriggerBox box(&world);
  box.Init(0, 0, 0, 100, 100, 100, 5, 1024, 1);
  box.DebugRender(&renderer);
  EXPECT_EQ(renderer.matrices.top, base);
  // Both draws are called with no renderer; the test only requires that they return.
  blade->Render(nullptr);
  box.DebugRender(nullptr);
}

class PendulumBladeSaveTest : public PendulumBladeTest {
 protected:
  // Saves into a zeroed 64-byte image, larger than the 27-byte maximum record, and returns only
  // the bytes Save wrote, as counted by Tell; Save must return 1.
  std::vector<uint8_t> Bytes(const CPendulumBlade& blade) {
    uint8_t image[64] = {};
    CMemStream out(image, sizeof image);
    EXPECT_EQ(blade.Save(&out), 1);
    return std::vector<uint8_t>(image, image + out.Tell());
  }
  // The copy is padded to 64 bytes so the stream's buffer is always backed, while the stream
  // length is set to length, so a short record reads as cut off without reading past the vector.
  int Load(std::vector<uint8_t> bytes, CPendulumBlade* into, int32_t length) {
    bytes.resize(64);
    CMemStream in(bytes.data(), length);
    return into->Load(&in);
  }
};

TEST_F(PendulumBladeSaveTest, RecordSizes) {
  struct Case {
    bool active, ramp;
    size_t bytes;
  };
  // Flags take 4 bytes, the active word 2 more only when kObjectActive is set, the ramp byte 1,
  // and a running ramp 20 more for five 32-bit values: 4 + 2 + 1 = 7, 4 + 1 = 5, 7 + 20 = 27 and 5
  // + 20 = 25.
  const Case cases[] = {{true, false, 7}, {false, false, 5}, {true, true, 27}, {false, true, 25}};
  for (const Case& c : cases) {
    CPendulumBlade* blade = Make();
    if (!c.active) Inside(*blade).flags &= ~kObjectActive;
    if (c.ramp) blade->StartRamp(30, 5, 8);
    EXPECT_EQ(Bytes(*blade).size(), c.bytes) << c.active << " " << c.ramp;
  }
  // The minimum and maximum constants match the smallest and largest of these records.
  EXPECT_EQ(kBladeRecordMinBytes, 5);
  EXPECT_EQ(kBladeRecordMaxBytes, 27);
}

TEST_F(PendulumBladeSaveTest, RoundTripWithARampTakesItsEndValues) {
  CPendulumBlade* saved = Make();
  saved->StartRamp(30, 5, 8);
  const std::vector<uint8_t> bytes = Bytes(*saved);
  ASSERT_EQ(bytes.size(), 27u);
  uint32_t flags;
  uint16_t activeWord;
  int32_t ramp[5];
  // Fields are copied out with memcpy from offsets 0 (flags), 4 (active word), 6 (ramp byte) and 7
  // (the five ramp values), since the record is unaligned past the flags.
  std::memcpy(&flags, bytes.data(), 4);
  std::memcpy(&activeWord, bytes.data() + 4, 2);
  std::memcpy(ramp, bytes.data() + 7, 20);
  EXPECT_EQ(flags, 0x81000000u);
  EXPECT_EQ(activeWord, 1);
  EXPECT_EQ(bytes[6], 1);
  // Countdown, final strength, final angle (341 << 16), strength step
  // (10 - 5) / 8 = 0, angle step (33554432 - 22347776) / 8.
  const int32_t expected[5] = {8, 5, 22347776, 0, 1400832};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ramp[i], expected[i]) << i;

  // Made at 0 degrees and strength 3, then set inactive, so each loaded value differs from what
  // the blade held.
  CPendulumBlade* loaded = Make(0, 0, 3);
  loaded->active = 0;
  ASSERT_EQ(Load(bytes, loaded, 27), 1);
  EXPECT_EQ(loaded->active, 1);
  EXPECT_EQ(loaded->ramp, 1);
  EXPECT_EQ(loaded->countdown, 8);
  // Loading a ramp sets theta and amplitude to its final angle, and strength to its final
  // strength, rather than to values mid-ramp; the ramp itself carries on with its countdown and
  // steps.
  EXPECT_EQ(loaded->theta, 22347776);
  EXPECT_EQ(loaded->amplitude, 22347776);
  EXPECT_EQ(loaded->strength, 5);
  EXPECT_EQ(loaded->angleStep, 1400832);
  // Saving the loaded blade gives back the same 27 bytes.
  EXPECT_EQ(Bytes(*loaded), bytes);
}

TEST_F(PendulumBladeSaveTest, DamagedRecordsAreRejectedAndChangeNothing) {
  CPendulumBlade* saved = Make();
  saved->StartRamp(30, 5, 8);
  const std::vector<uint8_t> good = Bytes(*saved);
  struct Case {
    int byte;
    uint8_t value;
    int32_t length;
  };
  std::vector<Case> cases;
  // Every length from 0 to 26 cuts the good record short; byte 0 in these cases means that no byte
  // is altered.
  for (int32_t length = 0; length < 27; ++length) cases.push_back({0, 0, length});  // cut short
  cases.push_back({6, 2, 27});  // a ramp flag that cannot be
  cases.push_back({4, 2, 27});  // an active word that cannot be
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    if (c.byte != 0) bytes[c.byte] = c.value;
    CPendulumBlade* blade = Make(0, 0, 3);
    // The fresh blade's own record, to compare against after the failed load.
    const std::vector<uint8_t> before = Bytes(*blade);
    EXPECT_EQ(Load(bytes, blade, c.length), 0) << c.byte << " " << c.length;
    // A rejected record leaves the blade exactly as it was: the same record, theta 0 and strength
    // 3.
    EXPECT_EQ(Bytes(*blade), before);
    EXPECT_EQ(blade->theta, 0);
    EXPECT_EQ(blade->strength, 3);
  }
  // An inactive blade's record has no active word: five bytes without a ramp.
  CPendulumBlade* blade = Make(0, 0, 3);
  const uint8_t inactive[5] = {0, 0, 0, 0x01, 0};
  ASSERT_EQ(Load(std::vector<uint8_t>(inactive, inactive + 5), blade, 5), 1);
  // The flags read back as 0x01000000 from these four bytes, and active keeps the 1 that Make gave
  // it.
  EXPECT_EQ(blade->Flags(), 0x01000000u);
  EXPECT_EQ(blade->active, 1);
}

}  // namespace
