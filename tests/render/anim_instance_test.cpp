// Animation playback: starting, stepping in the four play modes, root
// movement, bounds and the saved record.
#include "render/anim_instance.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/alloc.h"
#include "core/save_data.h"
#include "render/mesh.h"
#include "render/model.h"

namespace {

// A model with a chosen number of key frames per animation and one node box.
class TestModel : public CModel {
 public:
  // Each entry is the key-frame count of one animation, so the fixture's {10, 0, 5} gives three
  // animations with the middle one empty; the single node is the one the bounds tests index.
  explicit TestModel(std::vector<int32_t> frames) : frames_(std::move(frames)) {
    animCount = static_cast<int16_t>(frames_.size());
    nodeCount = 1;
  }
  int Load(CDataStream*, const uint16_t*, int32_t, const int16_t*, int32_t, const int16_t*, int32_t, uint8_t,
           int32_t) override {
    return 0;
  }
  int BuildRenderBatches(CMesh*, int32_t) override { return 0; }
  // An index outside 0..animCount-1 reports zero key frames, so a test can pick an animation past
  // the table without reading outside the vector.
  int32_t GetFrameCount(int32_t a) override { return a >= 0 && a < animCount ? frames_[a] : 0; }
  int32_t GetAnimDuration(int32_t) override { return 0; }
  int32_t GetNodeVertexCount(int32_t) override { return 0; }
  int32_t GetNodeFlags(int32_t) override { return 0; }
  int HasNodeMesh(int32_t) override { return 1; }
  void* GetTextureVertexLists() override { return lists; }
  // Starts null, so UpdateMeshBounds sees no texture vertex lists; BoundsAddTheRootOffset points
  // it at a local int to move that call's result from 0 to 1.
  void* lists = nullptr;

 private:
  std::vector<int32_t> frames_;
};

// The root moves 3 units per key frame along x, -1 along y and 2 along z.
class TestInstance : public CAnimInstance {
 public:
  explicit TestInstance(CModel* m) : CAnimInstance(m) {}
  CModel* GetModel() override { return model; }
  // Only stores the time and poses nothing, so a test reads back exactly the time that Advance or
  // SetAnimation chose.
  int SetTime(int32_t t) override {
    time = t;
    return 0;
  }
  int BuildPoseAt(int32_t, int32_t) override { return 0; }
  int BuildPose() override { return 0; }
  int GetDummyMatrix(Mat34*, int32_t, int32_t, int32_t) override { return 0; }
  int GetDummyPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) override { return 0; }
  int GetMarkerMatrix(Mat34*, int32_t, int32_t, int32_t) override { return 0; }
  int GetMarkerPose(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t, int32_t,
                    int32_t) override {
    return 0;
  }
  int GetMarkerPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) override { return 0; }
  int ApplyFrame(CMeshInstance*, int32_t, int32_t) override { return 0; }
  // Root motion is linear in time: at t = 930, one normal step, the root is at (2790, -930, 1860),
  // so each expected rootDelta is a plain multiple of the time moved.
  int GetRootPosition(int32_t* xyz, int32_t t, int32_t) override {
    xyz[0] = 3 * t;
    xyz[1] = -t;
    xyz[2] = 2 * t;
    return 0;
  }
  // The scaled position is the plain one shifted right by four, so t = 160 gives (30, -10, 20),
  // the offset the bounds test adds to its box.
  int GetRootPositionScaled(int32_t* xyz, int32_t t, int32_t a) override {
    GetRootPosition(xyz, t, a);
    for (int i = 0; i < 3; ++i) xyz[i] >>= 4;
    return 0;
  }
  // The rotation is fixed, so only the root position varies with time.
  int GetRootRotation(Quat16* out, int32_t, int32_t) override {
    *out = Quat16{0, 0, 0, 4096};
    return 0;
  }
};

class AnimInstanceTest : public ::testing::Test {
 protected:
  // The animation speed is shared by all instances, so it is set to 256 both before and after each
  // test to keep one test's change out of the next.
  AnimInstanceTest() : model({10, 0, 5}), inst(&model) { SetAnimationSpeed(256); }
  ~AnimInstanceTest() override { SetAnimationSpeed(256); }
  TestModel model;
  TestInstance inst;
};

TEST_F(AnimInstanceTest, NewInstanceHasNoAnimationAndNormalStep) {
  EXPECT_EQ(inst.animation, -1);
  EXPECT_EQ(inst.prevAnimation, -1);
  EXPECT_EQ(inst.time, 0);
  EXPECT_EQ(inst.GetModel(), &model);
  // At speed 256 a tick moves 930 time units, where one key frame is 1024; halving the speed to
  // 128 halves the step to 465.
  EXPECT_EQ(GetAnimationStep(), 930);
  SetAnimationSpeed(128);
  EXPECT_EQ(GetAnimationStep(), 465);
  // Constructing an instance puts the shared step back to 930 even though the speed was just set
  // to 128.
  TestInstance another(&model);  // a new instance restores the normal step
  EXPECT_EQ(GetAnimationStep(), 930);
}

TEST_F(AnimInstanceTest, SetAnimationStartsAndRestarts) {
  inst.SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 1);
  EXPECT_EQ(inst.animation, 0);
  EXPECT_EQ(inst.prevAnimation, 0);
  EXPECT_EQ(inst.prevTime, -1);
  EXPECT_EQ(inst.applyRootOffset, 1);
  inst.time = 3000;
  // Same animation without restart: only the flags change, idle bits dropped.
  inst.SetAnimation(0, ANIM_FORWARD | 0x0020 | 0x0100, 0);
  EXPECT_EQ(inst.time, 3000);
  EXPECT_EQ(inst.flags, ANIM_FORWARD);
  EXPECT_EQ(inst.applyRootOffset, 1);
  // With restart: time 0 and flags forward looping.
  inst.SetAnimation(0, ANIM_FORWARD | ANIM_RESTART, 0);
  EXPECT_EQ(inst.time, 0);
  EXPECT_EQ(inst.flags, ANIM_FORWARD | ANIM_LOOP);
  // Backward and two-way forward start on the second-to-last key frame.
  inst.SetAnimation(2, ANIM_BOUNCE_FORWARD, 0);
  // Animation 2 has 5 key frames, so its second-to-last starts at 3 × 1024; animation 0's 10
  // frames put it at 8 × 1024.
  EXPECT_EQ(inst.time, 3 * 1024);
  inst.SetAnimation(0, ANIM_BACKWARD, 0);
  EXPECT_EQ(inst.time, 8 * 1024);
  inst.SetAnimation(1, ANIM_BACKWARD, 0);  // no key frames
  // With no key frames the start time falls below zero; the test only pins the value.
  EXPECT_EQ(inst.time, -1024);
}

// One row of AdvanceCases: the flags, time and phase before Advance(stopAtEnd), then its return
// value and the time and phase after it.
struct StepCase {
  const char* name;
  int16_t flags;
  int32_t startTime;
  int32_t stopAtEnd;
  int16_t phase;
  int32_t result;
  int32_t time;
  int16_t phaseAfter;
};

TEST_F(AnimInstanceTest, AdvanceCases) {
  // Animation 0 has 10 key frames: forward without a loop clamps at 8192, a loop wraps at 9216.
  // Worked: 9000 + 930 = 9930, less 9216 leaves 714; backward, 500 - 930 wraps to 8786. Result 1
  // marks a stop, a wrap or a turn; 0 is an ordinary step.
  const StepCase cases[] = {
      {"forward runs", ANIM_FORWARD, 0, 1, 0, 0, 930, 0},
      {"forward stops on the second-to-last frame", ANIM_FORWARD, 7500, 1, 0, 1, 8192, 0},
      {"forward without stop runs to the end", ANIM_FORWARD, 7500, 0, 0, 0, 8430, 0},
      {"forward loop wraps keeping the fraction", ANIM_FORWARD | ANIM_LOOP, 9000, 1, 0, 1, 714, 0},
      {"backward runs", ANIM_BACKWARD, 2000, 1, 0, 0, 1070, 0},
      {"backward stops at 0", ANIM_BACKWARD, 500, 1, 0, 1, 0, 0},
      {"backward reaching exactly 0 is the end", ANIM_BACKWARD, 930, 1, 0, 1, 0, 0},
      {"backward loop wraps", ANIM_BACKWARD | ANIM_LOOP, 500, 1, 0, 1, 500 - 930 + 9216, 0},
      {"bounce backward turns forward", ANIM_BOUNCE_BACKWARD | ANIM_LOOP, 500, 0, 0, 1, 500 - 930 + 9216, 1},
      {"bounce backward second pass wraps", ANIM_BOUNCE_BACKWARD | ANIM_LOOP, 9000, 0, 1, 1, 714, 2},
      {"bounce backward once stops", ANIM_BOUNCE_BACKWARD, 500, 0, 0, 1, 0, 0},
      {"bounce forward turns", ANIM_BOUNCE_FORWARD | ANIM_LOOP, 9000, 0, 0, 1, 714, 2},
      {"bounce forward back pass", ANIM_BOUNCE_FORWARD | ANIM_LOOP, 2000, 0, 2, 0, 1070, 2},
      {"bounce forward once stops", ANIM_BOUNCE_FORWARD, 7500, 0, 0, 1, 8192, 0},
      {"no direction does nothing", ANIM_LOOP, 1234, 1, 0, 0, 1234, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets animation 0 with its own flags, then overrides time and phase so Advance
    // starts from the row's state.
    inst.SetAnimation(0, c.flags, 0);
    inst.time = c.startTime;
    inst.phase = c.phase;
    EXPECT_EQ(inst.Advance(c.stopAtEnd), c.result);
    EXPECT_EQ(inst.time, c.time);
    EXPECT_EQ(inst.phase, c.phaseAfter);
    EXPECT_EQ(inst.prevAnimation, 0);
  }
}

TEST_F(AnimInstanceTest, ForwardStopsAtFirstStepReaching8192) {
  inst.SetAnimation(0, ANIM_FORWARD, 0);
  int steps = 0;
  while (inst.Advance(1) == 0) ++steps;
  EXPECT_EQ(steps, 8);  // 9 x 930 = 8370 is the first step at or past 8192
  EXPECT_EQ(inst.time, 8192);
}

TEST_F(AnimInstanceTest, RootDeltaFollowsTheStepAndTheWrap) {
  inst.SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);
  inst.time = 1000;
  // From 1000 the step lands at 1930, so the delta is the root's movement over 930 units.
  inst.Advance(0);
  EXPECT_EQ(inst.rootDelta[0], 3 * 930);
  EXPECT_EQ(inst.rootDelta[1], -930);
  // The wrap adds the rest of the run and the start of the next one.
  inst.time = 9000;
  inst.Advance(0);
  // The wrap splits the move into the 216 units up to 9216 and the 714 from the start, each turned
  // into movement by GetRootPosition.
  EXPECT_EQ(inst.rootDelta[0], 3 * (9216 - 9000) + 3 * 714);
  EXPECT_EQ(inst.rootDelta[2], 2 * ((9216 - 9000) + 714));
  // Backward wrap.
  inst.SetAnimation(0, ANIM_BACKWARD | ANIM_LOOP, 0);
  inst.time = 500;
  inst.Advance(0);
  // Backward, the delta first runs down to 0, then from 9216 down to the wrapped time.
  EXPECT_EQ(inst.rootDelta[0], 3 * (0 - 500) + 3 * (inst.time - 9216));
  // A stop leaves no movement.
  inst.SetAnimation(0, ANIM_FORWARD, 0);
  inst.time = 8000;
  EXPECT_EQ(inst.Advance(1), 1);
  EXPECT_EQ(inst.rootDelta[0], 0);
}

TEST_F(AnimInstanceTest, BoundsAddTheRootOffset) {
  // Six values per animation and node, minima then maxima for x, y and z; eighteen cover the three
  // animations of the single node, and only animation 0's box is non-zero.
  int16_t boxes[18] = {-10, -20, -30, 10, 20, 30};  // animation 0, node 0
  model.nodeBoxes = static_cast<int16_t*>(GameAlloc(sizeof(boxes)));
  std::copy(boxes, boxes + 18, model.nodeBoxes);
  inst.SetAnimation(0, ANIM_FORWARD, 0);
  inst.time = 160;  // scaled root: (30, -10, 20)
  int32_t mn[3], mx[3];
  // Before applyRootOffset is set only z gains the scaled root's 20: min z -30 becomes -10 and max
  // z 30 becomes 50, while min x stays -10.
  inst.GetBounds(0, mn, mx);
  EXPECT_EQ(mn[0], -10);
  EXPECT_EQ(mn[2], -10);
  EXPECT_EQ(mx[2], 50);
  inst.applyRootOffset = 1;
  inst.GetBounds(0, mn, mx);
  // With the offset on, x and y move as well: min x is -10 + 30 = 20 and max y is 20 - 10 = 10.
  EXPECT_EQ(mn[0], 20);
  EXPECT_EQ(mx[1], 10);

  CMeshInstance mesh(0);
  EXPECT_EQ(inst.UpdateMeshBounds(nullptr, 0), 0);
  EXPECT_EQ(inst.UpdateMeshBounds(&mesh, 0), 0);
  // The mesh box holds the offset bounds as min x, y, z, then max x, y, z.
  const int16_t want[6] = {20, -30, -10, 40, 10, 50};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.box[i], want[i]) << i;
  int lists = 0;
  model.lists = &lists;
  // The result is 1 only once the model hands out texture vertex lists, and with a second argument
  // of 1 it stays 0.
  EXPECT_EQ(inst.UpdateMeshBounds(&mesh, 0), 1);
  EXPECT_EQ(inst.UpdateMeshBounds(&mesh, 1), 0);
  // Outside the box table the box is empty; only the root offset remains.
  inst.animation = 7;
  // Animation 7 lies past the three animations the box table holds, so the box counts as zero and
  // max y is just the root's -10.
  inst.GetBounds(0, mn, mx);
  EXPECT_EQ(mx[1], -10);
}

TEST_F(AnimInstanceTest, SavedRecordIs13BytesAndDropsTheFraction) {
  uint8_t buffer[32] = {};
  inst.SetAnimation(2, ANIM_BOUNCE_BACKWARD | ANIM_LOOP, 1);
  // The 700 past key frame 3 is a fraction the record does not keep, so it loads back as 3 × 1024.
  inst.time = 3 * 1024 + 700;
  inst.prevTime = -1;
  inst.prevAnimation = 1;
  inst.blend = 300;
  inst.phase = 2;
  CMemStream out(buffer, sizeof(buffer));
  EXPECT_EQ(inst.SaveState(&out), 1);
  EXPECT_EQ(out.Tell(), kAnimStateBytes);
  // Byte 10 holds the play flags as they were set.
  EXPECT_EQ(buffer[10], ANIM_BOUNCE_BACKWARD | ANIM_LOOP);
  EXPECT_EQ(buffer[11], 0x20);  // the phase in the top four bits

  TestInstance back(&model);
  CMemStream in(buffer, sizeof(buffer));
  EXPECT_EQ(back.LoadState(&in), 1);
  EXPECT_EQ(in.Tell(), kAnimStateBytes);
  EXPECT_EQ(back.animation, 2);
  EXPECT_EQ(back.prevAnimation, 1);
  EXPECT_EQ(back.time, 3 * 1024);
  // A prevTime of -1 comes back as -1024, one whole key frame below zero.
  EXPECT_EQ(back.prevTime, -1024);
  EXPECT_EQ(back.blend, 300);
  EXPECT_EQ(back.phase, 2);
  EXPECT_EQ(back.flags, ANIM_BOUNCE_BACKWARD | ANIM_LOOP);
  EXPECT_EQ(back.applyRootOffset, 1);
}

TEST(AnimMatrices, ClearAndCopyAllTwelveWords) {
  Mat34 a, b;
  // Filling the words with 1 to 12 makes a copy that skipped any word fail the comparison.
  for (int i = 0; i < 12; ++i) a.m[i] = i + 1;
  MatCopy(b, a);
  EXPECT_EQ(a, b);
  MatClear(a);
  for (int32_t w : a.m) EXPECT_EQ(w, 0);
}

TEST(AnimPoseCache, ResetForgetsThePose) {
  int dummy = 0;
  // The address only has to be non-null, so the reset has a model to clear.
  SharedPoseCache().model = reinterpret_cast<CModel*>(&dummy);
  SharedPoseCache().animation = 3;
  SharedPoseCache().time = 99;
  ResetPoseCache();
  EXPECT_EQ(SharedPoseCache().model, nullptr);
  // The reset sets model, animation and time to these fixed values, whatever they held before.
  EXPECT_EQ(SharedPoseCache().animation, 0xFFFF);
  EXPECT_EQ(SharedPoseCache().time, 0);
}

}  // namespace
