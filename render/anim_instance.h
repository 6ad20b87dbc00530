// CAnimInstance: one object's playback of a shared model: the animation, the
// time in 1/1024 of a key frame, the play mode, the root's movement and the
// saved state. CreateAnimInstance makes the instance class of the model's
// format.
#pragma once

#include <cstdint>

#include "render/matrix.h"

class CMemStream;
class CMeshInstance;
class CModel;

// Play flags.
constexpr int16_t ANIM_FORWARD = 0x0001;
constexpr int16_t ANIM_BACKWARD = 0x0002;
constexpr int16_t ANIM_BOUNCE_BACKWARD = 0x0004;
constexpr int16_t ANIM_BOUNCE_FORWARD = 0x0008;
constexpr int16_t ANIM_LOOP = 0x0010;
constexpr int16_t ANIM_RESTART = 0x0400;
// Bits without an effect, cleared before every step.
constexpr int16_t kAnimIdleBits = 0x03A0;
// The two usual play modes: forward and looping, forward once.
constexpr int32_t kLoopFlags = ANIM_FORWARD | ANIM_LOOP;  // 17
constexpr int32_t kOnceFlags = ANIM_FORWARD;
// A model's first animation: an object starts it as its model is set, and a
// model of one animation (a plain prop, an effect) has no other.
constexpr int32_t kFirstAnimation = 0;

constexpr int32_t kAnimFrameTime = 1024;  // one key frame
constexpr int32_t kAnimStateBytes = 13;   // SaveState record

// The instance has no virtual destructor: derived instances own no memory,
// and FreeAnimInstance returns the block to the game allocator.
class CAnimInstance {
 public:
  explicit CAnimInstance(CModel* model);
  CAnimInstance(const CAnimInstance&) = delete;
  CAnimInstance& operator=(const CAnimInstance&) = delete;

  // Slot 0.
  virtual CModel* GetModel() = 0;
  // Slot 1.
  virtual int SetTime(int32_t time) = 0;
  // Slots 2-8: pose, dummies and markers.
  virtual int BuildPoseAt(int32_t animation, int32_t time) = 0;
  virtual int BuildPose() = 0;
  virtual int GetDummyMatrix(Mat34* out, int32_t node, int32_t dummy, int32_t shift) = 0;
  virtual int GetDummyPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t dummy,
                               int32_t shift) = 0;
  virtual int GetMarkerMatrix(Mat34* out, int32_t node, int32_t marker, int32_t shift) = 0;
  virtual int GetMarkerPose(int32_t* x, int32_t* y, int32_t* z, int32_t* qx, int32_t* qy, int32_t* qz,
                            int32_t* qw, int32_t node, int32_t marker, int32_t shift) = 0;
  virtual int GetMarkerPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t marker,
                                int32_t shift) = 0;
  // Slots 9-13: material tracks; 0 here.
  virtual int32_t GetTrackClock();
  virtual int GetAlphaKey(uint32_t clock, int32_t* value, int32_t node, int32_t texture);
  virtual int GetScrollKey(uint32_t clock, int32_t* u, int32_t* v, int32_t node, int32_t group,
                           int32_t channel);
  virtual int GetColourKey(uint32_t clock, int32_t* r, int32_t* g, int32_t* b, int32_t node, int32_t group,
                           int32_t channel);
  virtual int ApplyAlphaTracks(CMeshInstance* mesh, int32_t node);
  // Slot 14: poses the mesh's vertices for the current time; 1 when the
  // caller is to draw with the node matrix of the pose workspace, which the
  // instance then leaves in the mesh instance's animMatrix.
  virtual int ApplyFrame(CMeshInstance* mesh, int32_t node, int32_t flag) = 0;
  // Slots 15-17: the root track. Positions in the model's stored units; the
  // scaled form divides them for world units.
  virtual int GetRootPosition(int32_t* xyz, int32_t time, int32_t animation) = 0;
  virtual int GetRootPositionScaled(int32_t* xyz, int32_t time, int32_t animation) = 0;
  virtual int GetRootRotation(Quat16* out, int32_t animation, int32_t keyFrame) = 0;

  // Starts (or re-flags) an animation; returns 0.
  int SetAnimation(int32_t animation, int32_t flags, uint8_t applyRootOffset);
  // One step of one game tick; 1 when it stopped at an end, wrapped or
  // bounced. stopAtEnd 0 wraps.
  int Advance(int32_t stopAtEnd);
  // (key frames - 1) * 1024, 0 without key frames.
  int32_t GetLastFrameTime();
  // The node's box in model units, moved by the root's offset.
  void GetBounds(int32_t node, int32_t* min, int32_t* max);
  // Stores the bounds in the mesh instance's box; 1 for node 0 of a model
  // with texture vertex lists.
  int UpdateMeshBounds(CMeshInstance* mesh, int32_t node);
  // The 13-byte record; both return 1.
  int SaveState(CMemStream* stream);
  int LoadState(CMemStream* stream);

  int32_t time = 0;
  int32_t prevTime = 0;
  int16_t animation = -1;
  int16_t prevAnimation = -1;
  uint16_t blend = 0;
  int16_t phase = 0;
  int16_t flags = 0;
  uint8_t applyRootOffset = 0;
  int32_t rootDelta[3] = {};
  CModel* model = nullptr;

 protected:
  ~CAnimInstance() = default;
  friend void FreeAnimInstance(CAnimInstance* instance);

 private:
  int StepForward(int32_t stop);
  int StepBackward(int32_t stop);
};

// The instance class of the model's type, or null (no model, another type,
// no memory).
CAnimInstance* CreateAnimInstance(CModel* model);
// Frees an instance made by CreateAnimInstance; null is allowed.
void FreeAnimInstance(CAnimInstance* instance);

// The global animation step = game speed * scale / 256 (256: normal).
void SetAnimationSpeed(int32_t scale);
int32_t GetAnimationStep();
// The global step set outright (a jump of one Advance); the caller puts the
// old step back after it.
void SetAnimationStep(int32_t step);

// The key of the one decoded skeletal pose kept in the pose workspace.
struct PoseCacheKey {
  CModel* model = nullptr;
  uint16_t animation = 0xFFFF;
  int32_t time = 0;
  uint16_t blend = 0;
};
PoseCacheKey& SharedPoseCache();
// Forgets the last decoded skeletal pose; the world render calls it once
// per frame.
void ResetPoseCache();

// Three-by-four matrices as twelve words (Q12 or Q14 alike).
void MatClear(Mat34& m);
void MatCopy(Mat34& dst, const Mat34& src);
