/*
 * Shows a library model as one mesh instance per model node. SetModel fetches or loads the model
 * and creates an animation instance. It wraps each prebuilt library mesh, then either bakes a
 * one-frame model into the meshes and frees the instance, or shares the instance across all
 * meshes. Update fades the node, runs a visibility countdown and advances the animation. Render
 * pushes the node matrix, draws the meshes last to first and pops it.
 */
#include "render/model_node.h"

#include "core/alloc.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/object_library.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"
#include "render/view_camera.h"

namespace {

// Render moves a face-camera node along the line toward the camera until this distance is left.
constexpr int32_t kFaceCameraDistance = 300;

CObjectLibrary* WorldObjects() {
  CRenderScene* scene = CurrentRenderScene();
  return scene != nullptr ? scene->Objects() : nullptr;
}

}  // namespace

CModelNode::CModelNode(int32_t modelId, int32_t listIndex) : CSceneNode(modelId, listIndex) {
  flags |= kNodeCullBack;
}

CModelNode::~CModelNode() {
  FreeParts();
}

// Pointers and count are reset, so a later call (SetModel, then the destructor) frees nothing
// twice.
void CModelNode::FreeParts() {
  FreeAnimInstance(anim);
  anim = nullptr;
  if (meshes != nullptr) {
    for (int i = 0; i < meshCount; ++i) GameDelete(meshes[i]);
    GameFree(meshes);
  }
  meshes = nullptr;
  meshCount = 0;
}

void CModelNode::ClearDirty() {
  CSceneNode::ClearDirty();
  animOn = 0;
}

int CModelNode::SaveState(CMemStream* stream) {
  CSceneNode::SaveState(stream);
  // Only an active, visible node writes its animation fields; LoadState tests the same flags after
  // the base state is restored, so both sides agree on whether the block follows.
  if ((flags & (kNodeActive | kNodeVisible)) != (kNodeActive | kNodeVisible)) return 1;
  stream->WriteU8(static_cast<uint8_t>(animOn));
  if (animOn == 0) return 1;
  stream->WriteU16(static_cast<uint16_t>(plays));
  stream->WriteU16(static_cast<uint16_t>(delay));
  // A baked model has no instance, so its block holds only animOn, plays, delay and alpha;
  // LoadState skips the instance state the same way.
  if (anim != nullptr) anim->SaveState(stream);
  stream->WriteU8(alpha);
  return 1;
}

int CModelNode::LoadState(CMemStream* stream) {
  CSceneNode::LoadState(stream);
  if ((flags & (kNodeActive | kNodeVisible)) != (kNodeActive | kNodeVisible)) return 1;
  animOn = stream->ReadU8();
  if (animOn == 0) return 1;
  plays = static_cast<int16_t>(stream->ReadU16());
  delay = static_cast<int16_t>(stream->ReadU16());
  if (anim != nullptr) anim->LoadState(stream);
  alpha = stream->ReadU8();
  return 1;
}

int CModelNode::SetModel(int32_t modelId) {
  ClearDirty();
  FreeParts();
  if (modelId == 28) {
    flags |= kNodeModel28;
  } else {
    flags &= ~kNodeModel28;
  }

  CObjectLibrary* library = WorldObjects();
  if (library == nullptr) return -101;
  CModel* model = library->GetModelById(modelId);
  if (model == nullptr) {
    if (library->LoadById(modelId) != kObjectEntryOk) return -101;
    model = library->GetModelById(modelId);
    if (model == nullptr) return -101;
  }
  anim = CreateAnimInstance(model);
  if (anim == nullptr) return -105;

  const int32_t nodes = model->nodeCount < 0 ? 0 : model->nodeCount > 255 ? 255 : model->nodeCount;
  CMesh* meshArray = library->GetMeshesById(modelId);
  const uint32_t built = MeshArrayCount(meshArray);
  // At least one slot is allocated, so a model with no nodes still gets a non-null array.
  meshes = static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*) * (nodes > 0 ? nodes : 1)));
  if (meshes == nullptr) return -2;
  meshCount = static_cast<uint8_t>(nodes);
  for (int32_t i = 0; i < nodes; ++i) {
    meshes[i] = GameNew<CMeshInstance>(static_cast<int16_t>(i));
    if (meshes[i] == nullptr) return -4;
    // A model whose meshes were not built has nothing to draw.
    if (meshes[i]->SetMesh(static_cast<uint32_t>(i) < built ? &meshArray[i] : nullptr) != 0) return -5;
  }

  anim->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);
  if (model->animCount == 1 && model->GetFrameCount(0) < 2) {
    // A static model: bake the pose into the meshes and drop the instance.
    anim->BuildPose();
    for (int32_t i = 0; i < nodes; ++i) {
      CMeshInstance* instance = meshes[i];
      const CMesh* mesh = instance->mesh;
      if (model->GetType() == kModelTypeMorph && (mesh->flags & kMeshBoundsDone) != 0) {
        const int16_t* b = mesh->bounds;  // minX, maxX, minY, maxY, minZ, maxZ
        // Mesh bounds are min/max pairs per axis, while the instance box holds all mins and then
        // all maxes: bounds {-10, 10, -5, 5, 0, 20} become {-10, -5, 0, 10, 5, 20}.
        const int16_t box[6] = {b[0], b[2], b[4], b[1], b[3], b[5]};
        for (int k = 0; k < 6; ++k) instance->box[k] = box[k];
      } else {
        int32_t min[3] = {};
        int32_t max[3] = {};
        anim->GetBounds(i, min, max);
        for (int k = 0; k < 3; ++k) {
          instance->box[k] = static_cast<int16_t>(min[k]);
          instance->box[3 + k] = static_cast<int16_t>(max[k]);
        }
      }
      // Writes the time-0 pose into the mesh vertices; once the instance is freed below, they stay
      // fixed.
      anim->ApplyFrame(instance, i, 0);
    }
    FreeAnimInstance(anim);
    anim = nullptr;
  } else {
    // Every mesh instance points at the one node-owned instance, which FreeParts frees once.
    for (int32_t i = 0; i < nodes; ++i) meshes[i]->anim = anim;
  }

  for (int32_t i = nodes - 1; i >= 0; --i) meshes[i]->BindTextures();

  for (int32_t i = 0; i < nodes; ++i) {
    const CMesh* mesh = meshes[i]->mesh;
    const ProjVertex* vertices = mesh->Vertices();
    if (vertices == nullptr) continue;
    // The start values are the int16 extremes. Each node with vertices overwrites the footprint,
    // so the last such node decides it, not a union of all nodes; y from -40 to 60 gives depth
    // 100.
    int32_t x0 = 32767, x1 = -32768, y0 = 32767, y1 = -32768, zTop = -32768;
    const uint32_t count = mesh->vertexCount & 0xFFFF;
    for (uint32_t v = 0; v < count; ++v) {
      x0 = vertices[v].modelX < x0 ? vertices[v].modelX : x0;
      x1 = vertices[v].modelX > x1 ? vertices[v].modelX : x1;
      y0 = vertices[v].modelY < y0 ? vertices[v].modelY : y0;
      y1 = vertices[v].modelY > y1 ? vertices[v].modelY : y1;
      zTop = vertices[v].modelZ > zTop ? vertices[v].modelZ : zTop;
    }
    if (count == 0) continue;
    boxX0 = static_cast<int16_t>(x0);
    boxX1 = static_cast<int16_t>(x1);
    boxY0 = static_cast<int16_t>(y0);
    boxY1 = static_cast<int16_t>(y1);
    depth = static_cast<int16_t>(y1 - y0);
    top = static_cast<int16_t>(zTop);
  }
  return 0;
}

void CModelNode::Update() {
  if ((flags & kNodeActive) == 0) return;
  if (flags & kNodeBit9) flags = (flags & ~(kNodeBit8 | kNodeBit9)) | kNodeBit8;

  // A node between the camera and the point it follows fades.
  CRenderScene* scene = CurrentRenderScene();
  int32_t fx = 0, fy = 0, fz = 0;
  if ((flags & kNodeFade) != 0 && scene != nullptr && scene->FocusPoint(&fx, &fy, &fz)) {
    const int32_t px = GetX(), py = GetY(), pz = GetZ();
    const int32_t x0 = px + boxX0;
    const int32_t x1 = px + boxX1;
    // The focus point must lie in the box's x range widened by depth on both sides, beyond the
    // node in y, and below its top less 100 in z; outside that zone alpha keeps its last value.
    if (x0 - depth < fx && fx < x1 + depth && fy > py && fz < pz + top - 100) {
      // Alpha is 14 inside the box and rises toward 31 at depth away: with depth 100 and the focus
      // 50 left of x0, 31 + (50 - 100) * 17 / 100 = 23. With depth 0 the strict test admits only
      // points inside, so no division runs.
      if (fx >= x0 && fx <= x1) {
        alpha = 14;
      } else if (fx < x0) {
        alpha = static_cast<uint8_t>(31 + (x0 - fx - depth) * 17 / depth);
      } else {
        alpha = static_cast<uint8_t>(31 + (fx - x1 - depth) * 17 / depth);
      }
    }
  }

  // A negative countdown is idle. On the tick it drops below zero, the target visibility is copied
  // into kNodeVisible and that tick's animation advance is skipped.
  if (countdown >= 0) {
    --countdown;
    if (countdown < 0) {
      flags = (flags & ~kNodeVisible) | ((flags & kNodeVisibleTarget) != 0 ? kNodeVisible : 0);
      return;
    }
  }

  if (anim != nullptr && (flags & kNodeAnimating) != 0) {
    if (delay > 0) {
      --delay;
      return;
    }
    anim->Advance(1);
    // A negative plays runs without end; plays 2 advances three times and then clears
    // kNodeAnimating.
    if (plays >= 0) {
      --plays;
      if (plays < 0) flags &= ~kNodeAnimating;
    }
  }
}

void CModelNode::Render(CRasterizer* ctx, uint32_t drawFlags, int32_t windowMinX, int32_t windowMaxX) {
  if ((flags & (kNodeActive | kNodeVisible)) != (kNodeActive | kNodeVisible)) return;
  // Alpha 31 adds level 0 and alpha 14 adds level 17; the bits are ORed into whatever level the
  // caller passed.
  drawFlags |= static_cast<uint32_t>(31 - (alpha & 31)) << kDrawLevelShift;
  const CViewCamera* camera = ctx->camera;
  if ((flags & kNodeFollowCamera) != 0 && camera != nullptr) {
    SetPosition(camera->x.value, camera->y.value, camera->z.value);
  }
  Mat34* top = ctx->matrices.Push();
  // Without a free matrix slot nothing is drawn, and nothing must be popped.
  if (top == nullptr) return;
  MatMul(*top, transform);
  if (camera != nullptr && (flags & (kNodeTurnToCamera | kNodeFaceCamera)) != 0) {
    const int32_t dx = camera->x.value - GetX();
    const int32_t dy = camera->y.value - GetY();
    const int32_t dz = camera->z.value - GetZ();
    if (flags & kNodeTurnToCamera) MatRotateZ(*top, (Atan2(dx, dy) + 1024) & kAngleMask);
    const int32_t len = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(dx * dx + dy * dy + dz * dz)));
    // The look-at needs the camera away from the node.
    if ((flags & kNodeFaceCamera) != 0 && len > 0) {
      // The node slides by (len - 300) / len of the offset: a camera 1000 away along x moves it
      // 700. Closer than 300, it moves away.
      const int32_t k = len - kFaceCameraDistance;
      MatTranslate(*top, dx * k / len, dy * k / len, dz * k / len);
      MatRotateZ(*top, (Atan2(dx, dy) + 1024) & kAngleMask);
      const int32_t flat = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(dx * dx + dy * dy)));
      MatRotateX(*top, -(Atan2(flat, dz) & kAngleMask));
    }
  }
  MatRotateZ(*top, yaw);
  MatScaleUniform(*top, scale);
  // A node without kNodeCullBack turns culling off for all its meshes, whatever the caller passed.
  if ((flags & kNodeCullBack) == 0) drawFlags &= ~kDrawCullBack;
  const uint8_t ignoreColours = ModelId() == kModelIgnoringVertexColours ? 1 : 0;
  for (int i = meshCount - 1; i >= 0; --i) {
    CMeshInstance* instance = meshes[i];
    if (instance == nullptr) continue;
    // The window is set for this draw only and cleared after it, so it does not carry into later
    // draws of the instance.
    instance->windowMinX = windowMinX;
    instance->windowMaxX = windowMaxX;
    instance->Render(ctx, drawFlags, 1, ignoreColours);
    instance->windowMinX = instance->windowMaxX = 0;
  }
  ctx->matrices.Pop();
}

void CModelNode::BindTextures() {
  for (int i = 0; i < meshCount; ++i) {
    if (meshes[i] != nullptr) meshes[i]->BindTextures();
  }
}

void CModelNode::MarkTexturesUsed() {
  for (int i = 0; i < meshCount; ++i) {
    if (meshes[i] != nullptr) meshes[i]->MarkTexturesUsed();
  }
}

int CModelNode::SetAnimation(int32_t animation, int32_t mode, int32_t newPlays, int32_t newDelay) {
  if (anim == nullptr || animation < 0) return -1;
  animOn = 1;
  // kNodeLoopMode loops forward, -1 and -2 run backward, and any other mode runs forward. A
  // negative mode starts one frame before the end in phase 2; a non-negative one starts at 0 in
  // phase 1.
  const int32_t animFlags = mode == kNodeLoopMode        ? (ANIM_FORWARD | ANIM_LOOP)
                            : (mode == -1 || mode == -2) ? ANIM_BACKWARD
                                                         : ANIM_FORWARD;
  anim->SetAnimation(animation, animFlags, static_cast<uint8_t>(-2));
  if (mode >= 0) {
    anim->SetTime(0);
    anim->phase = 1;
  } else {
    anim->SetTime(anim->GetLastFrameTime() - kAnimFrameTime);
    anim->phase = 2;
  }
  plays = static_cast<int16_t>(newPlays);
  delay = static_cast<int16_t>(newDelay);
  flags |= kNodeAnimating;
  return 0;
}

CAnimInstance* CModelNode::GetAnimInstance() {
  return anim;
}

int CModelNode::HasAnimInstance() {
  return anim != nullptr ? 1 : 0;
}

int CModelNode::GetRootBonePosition(int32_t* x, int32_t* y, int32_t* z) {
  int32_t found = 0;
  *x = GetX();
  *y = GetY();
  *z = GetZ();
  // Only a skeletal model answers; any other leaves the node's own position in place and returns
  // 0.
  if (anim != nullptr && anim->model != nullptr && anim->model->GetType() == kModelTypeBone) {
    anim->BuildPose();
    int32_t dx = 0, dy = 0, dz = 0;
    if (anim->GetDummyPosition(&dx, &dy, &dz, 0, 0, 0) >= 0) {
      *x += dx;
      *y += dy;
      *z += dz;
      found = 1;
    }
  }
  return found;
}

int CModelNode::GetBonePosition(Vec3* out) {
  return GetRootBonePosition(&out->x, &out->y, &out->z);
}

void CModelNode::SetMeshFlags(uint32_t v) {
  for (int i = 0; i < meshCount; ++i) {
    // Replaces the low 12 bits of each instance's draw flags; the level bits (12-16) and the cull
    // and tint bits keep their values.
    if (meshes[i] != nullptr) meshes[i]->flags = (meshes[i]->flags & ~0xFFFu) | (v & 0xFFF);
  }
}

void CModelNode::SetBackfaceCull(int on) {
  // The node flag and each instance's kDrawCullBack are set together; Render also clears culling
  // from the passed flags when the node flag is off.
  flags = on ? flags | kNodeCullBack : flags & ~kNodeCullBack;
  for (int i = 0; i < meshCount; ++i) {
    if (meshes[i] == nullptr) continue;
    meshes[i]->flags = on ? meshes[i]->flags | kDrawCullBack : meshes[i]->flags & ~kDrawCullBack;
  }
}

void CModelNode::SetAnimTime(int32_t t) {
  if (anim == nullptr) return;
  const int32_t last = anim->GetLastFrameTime();
  // A negative time wraps to one frame before the end, and a time at or past the end wraps to 0.
  if (t < 0) t = last - kAnimFrameTime;
  if (t >= last) t = 0;
  anim->SetTime(t);
}
