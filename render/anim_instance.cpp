#include "render/anim_instance.h"

#include "core/alloc.h"
#include "core/save_data.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/node_anim_model.h"
#include "render/render_run.h"
#include "render/skeletal_model.h"
#include "render/vertex_anim_model.h"

namespace {

constexpr int32_t kNormalTimeScale = 930;

// The step and speed are the running game's; without a game (tools,
// tests) a local pair stands in.
int32_t g_ownAnimStep = kNormalTimeScale;

// Returns a reference, so the setters below write straight into the run's word when a run exists.
int32_t& AnimStepWord() {
  CRenderRun* run = CurrentRenderRun();
  return run != nullptr ? run->animTimeStep : g_ownAnimStep;
}

int32_t TimeScale() {
  const CRenderRun* run = CurrentRenderRun();
  return run != nullptr ? run->timeScale : kNormalTimeScale;
}

PoseCacheKey g_poseCache;

}  // namespace

// Worked example without a run: scale 256 gives (930 * 256) >> 8 = 930, and scale 128 gives 465. A
// product above 32767 wraps negative in the 16-bit cast.
void SetAnimationSpeed(int32_t scale) {
  // The step is a 16-bit word.
  AnimStepWord() = static_cast<int16_t>((TimeScale() * scale) >> 8);
}

int32_t GetAnimationStep() {
  return AnimStepWord();
}

void SetAnimationStep(int32_t step) {
  // The step is a 16-bit word.
  AnimStepWord() = static_cast<int16_t>(step);
}

PoseCacheKey& SharedPoseCache() {
  return g_poseCache;
}

void ResetPoseCache() {
  g_poseCache = PoseCacheKey{};
}

void MatClear(Mat34& m) {
  for (int32_t& w : m.m) w = 0;
}

void MatCopy(Mat34& dst, const Mat34& src) {
  for (int i = 0; i < 12; ++i) dst.m[i] = src.m[i];
}

// Every construction resets the shared step to normal speed, which affects all instances, not only
// this one.
CAnimInstance::CAnimInstance(CModel* model) : model(model) {
  SetAnimationSpeed(256);
}

int32_t CAnimInstance::GetTrackClock() {
  return 0;
}
int CAnimInstance::GetAlphaKey(uint32_t, int32_t*, int32_t, int32_t) {
  return 0;
}
int CAnimInstance::GetScrollKey(uint32_t, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return 0;
}
int CAnimInstance::GetColourKey(uint32_t, int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return 0;
}
int CAnimInstance::ApplyAlphaTracks(CMeshInstance*, int32_t) {
  return 0;
}

// Asking for the playing animation without ANIM_RESTART only changes the flags and keeps `time`.
// With ANIM_RESTART, the flags passed in are replaced by forward looping. Backward and
// bounce-forward starts begin one key frame before the last: with 5 key frames the end is 4096, so
// `time` starts at 3072.
int CAnimInstance::SetAnimation(int32_t newAnimation, int32_t newFlags, uint8_t rootOffset) {
  if (newAnimation == animation) {
    if ((newFlags & ANIM_RESTART) == 0) {
      flags = static_cast<int16_t>(newFlags & ~kAnimIdleBits);
      return 0;
    }
    newFlags = ANIM_FORWARD | ANIM_LOOP;
  }
  applyRootOffset = rootOffset;
  animation = static_cast<int16_t>(newAnimation);
  prevAnimation = animation;
  flags = static_cast<int16_t>(newFlags);
  prevTime = -1;
  blend = 0;
  rootDelta[0] = rootDelta[1] = rootDelta[2] = 0;
  if (flags & (ANIM_BACKWARD | ANIM_BOUNCE_FORWARD)) {
    time = GetLastFrameTime() - kAnimFrameTime;  // the second-to-last key frame
  } else {
    time = 0;
  }
  return 0;
}

int32_t CAnimInstance::GetLastFrameTime() {
  const int32_t frames = model->GetFrameCount(animation);
  return frames > 0 ? (frames - 1) * kAnimFrameTime : 0;
}

// With end 4096, a step of 930 and `time` 3500, the new time 4430 passes the end. The mask keeps
// 334, and `rootDelta` adds the run to the end (pEnd - p0) to the run from the start (p(334) -
// pStart). When `stop` is set, time clamps one key frame before the end and the delta is zeroed.
int CAnimInstance::StepForward(int32_t stop) {
  const int32_t end = GetLastFrameTime();
  int32_t p0[3], p[3], pEnd[3], pStart[3];
  GetRootPosition(p0, time, animation);
  time += GetAnimationStep();
  if (stop && time >= end - kAnimFrameTime) {
    time = end - kAnimFrameTime;
    rootDelta[0] = rootDelta[1] = rootDelta[2] = 0;
    return 1;
  }
  if (time < end) {
    GetRootPosition(p, time, animation);
    for (int i = 0; i < 3; ++i) rootDelta[i] = p[i] - p0[i];
    return 0;
  }
  time &= kAnimFrameTime - 1;
  GetRootPosition(pEnd, end, animation);
  GetRootPosition(p, time, animation);
  GetRootPosition(pStart, 0, animation);
  for (int i = 0; i < 3; ++i) rootDelta[i] = (pEnd[i] - p0[i]) + (p[i] - pStart[i]);
  return 1;
}

// With end 4096 and `time` 500, a step of 930 gives -430. Adding `end` gives 3666, and the delta
// joins the run back to frame 0 with the run from the end down to 3666. A time of exactly 0 also
// counts as reaching the start.
int CAnimInstance::StepBackward(int32_t stop) {
  const int32_t end = GetLastFrameTime();
  int32_t p0[3], p[3], pEnd[3], pStart[3];
  GetRootPosition(p0, time, animation);
  time -= GetAnimationStep();
  if (time > 0) {
    GetRootPosition(p, time, animation);
    for (int i = 0; i < 3; ++i) rootDelta[i] = p[i] - p0[i];
    return 0;
  }
  if (stop) {
    time = 0;
    rootDelta[0] = rootDelta[1] = rootDelta[2] = 0;
    return 1;
  }
  time += end;
  GetRootPosition(pStart, 0, animation);
  GetRootPosition(p, time, animation);
  GetRootPosition(pEnd, end, animation);
  for (int i = 0; i < 3; ++i) rootDelta[i] = (pStart[i] - p0[i]) + (p[i] - pEnd[i]);
  return 1;
}

// ANIM_LOOP overrides stopAtEnd. In the bounce modes, phase 1 steps forward and phase 2 backward,
// and a wrap flips the phase and returns 1. A non-looping bounce makes one clamped pass in its
// current direction. Flags with no play bit leave `time` unchanged and return 0.
int CAnimInstance::Advance(int32_t stopAtEnd) {
  flags = static_cast<int16_t>(flags & ~kAnimIdleBits);
  blend = 0;
  prevAnimation = animation;
  const bool loop = (flags & ANIM_LOOP) != 0;
  const int32_t stop = loop ? 0 : stopAtEnd;
  if (flags & ANIM_FORWARD) return StepForward(stop);
  if (flags & ANIM_BACKWARD) return StepBackward(stop);
  if (flags & ANIM_BOUNCE_BACKWARD) {
    if (phase == 1) {
      if (!StepForward(0)) return 0;
      phase = 2;
      return 1;
    }
    if (!loop) return StepBackward(1);
    if (!StepBackward(0)) return 0;
    phase = 1;
    return 1;
  }
  if (flags & ANIM_BOUNCE_FORWARD) {
    if (phase == 2) {
      if (!StepBackward(0)) return 0;
      phase = 1;
      return 1;
    }
    if (!loop) return StepForward(1);
    if (!StepForward(0)) return 0;
    phase = 2;
    return 1;
  }
  return 0;
}

void CAnimInstance::GetBounds(int32_t node, int32_t* min, int32_t* max) {
  model->GetNodeBox(animation, time, node, min, max);
  int32_t offset[3];
  GetRootPositionScaled(offset, time, animation);
  // The root offset moves all three axes when applyRootOffset is 1, and otherwise only index 2.
  const int first = applyRootOffset == 1 ? 0 : 2;
  for (int i = first; i < 3; ++i) {
    min[i] += offset[i];
    max[i] += offset[i];
  }
}

int CAnimInstance::UpdateMeshBounds(CMeshInstance* mesh, int32_t node) {
  if (mesh == nullptr) return 0;
  int32_t min[3], max[3];
  GetBounds(node, min, max);
  for (int i = 0; i < 3; ++i) {
    // Bounds are narrowed to 16 bits in the mesh box.
    mesh->box[i] = static_cast<int16_t>(min[i]);
    mesh->box[3 + i] = static_cast<int16_t>(max[i]);
  }
  return node == 0 && model->GetTextureVertexLists() != nullptr ? 1 : 0;
}

int CAnimInstance::SaveState(CMemStream* stream) {
  stream->WriteU16(static_cast<uint16_t>(animation));
  stream->WriteU16(static_cast<uint16_t>(prevAnimation));
  // Only whole key frames are saved: a time of 3500 saves as 3 and loads back as 3072. The phase
  // goes in the top 4 bits and the flags in the low 12, giving six words and one byte, which is 13
  // bytes.
  stream->WriteU16(static_cast<uint16_t>(time >> 10));
  stream->WriteU16(static_cast<uint16_t>(prevTime >> 10));
  stream->WriteU16(blend);
  stream->WriteU16(static_cast<uint16_t>((phase << 12) | flags));
  stream->WriteU8(applyRootOffset);
  return 1;
}

int CAnimInstance::LoadState(CMemStream* stream) {
  animation = static_cast<int16_t>(stream->ReadU16());
  prevAnimation = static_cast<int16_t>(stream->ReadU16());
  time = static_cast<int16_t>(stream->ReadU16()) * kAnimFrameTime;
  prevTime = static_cast<int16_t>(stream->ReadU16()) * kAnimFrameTime;
  blend = stream->ReadU16();
  const uint16_t word = stream->ReadU16();
  phase = static_cast<int16_t>(word >> 12);
  flags = static_cast<int16_t>(word & 0x0FFF);
  applyRootOffset = stream->ReadU8();
  return 1;
}

CAnimInstance* CreateAnimInstance(CModel* model) {
  if (model == nullptr) return nullptr;
  // Any model type other than these three yields null.
  switch (model->GetType()) {
    case kModelTypeMorph:
      return GameNew<CMorphInstance>(model);
    case kModelTypeNode:
      return GameNew<CNodeInstance>(model);
    case kModelTypeBone:
      return GameNew<CBoneInstance>(model);
    default:
      return nullptr;
  }
}

void FreeAnimInstance(CAnimInstance* instance) {
  GameFree(instance);
}
