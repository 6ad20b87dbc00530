/*
 * Keeps textured triangle groups for a model node and draws per-instance views of them. A CMesh
 * holds, for each group, a polygon array, its count and a texture id, plus a vertex array that it
 * either owns or takes from the current scene. ComputeBounds and SplitByX read key frame 0 of a
 * vertex-animated model: SplitByX regroups the polygons into X slices and records each slice's
 * range. A CMeshInstance needs SetMesh before it can bind textures. Render culls by bounding
 * sphere, queues deferred or translucent instances with the scene and draws the opaque groups.
 * RenderTranslucent later draws the queued groups with alpha.
 */
#include "render/mesh.h"

#include <new>

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/render_scene.h"
#include "render/texture.h"
#include "render/texture_library.h"
#include "render/vertex_anim_model.h"

namespace {

CTextureLibrary* Library() {
  // Null when there is no current scene; callers then skip texture work.
  CRenderScene* scene = CurrentRenderScene();
  return scene != nullptr ? scene->Textures() : nullptr;
}

// An array of count value-initialised elements (at least one) from the
// game's allocator.
template <class T>
T* AllocConstructed(uint32_t count) {
  // Allocates at least one element, so a zero count still yields a block. Value-initialisation
  // zeroes integers and pointers.
  auto* block = static_cast<T*>(GameAlloc(sizeof(T) * (count > 0 ? count : 1)));
  if (block != nullptr) {
    for (uint32_t i = 0; i < count; ++i) ::new (&block[i]) T();
  }
  return block;
}

// A point of the node in key frame 0 of animation 0 of a vertex-animated
// model; null when the model has no such frame or the index is outside.
const int16_t* FramePoint(CModel* model, int32_t node, int32_t vertex) {
  // Only vertex-animated models carry the key-frame points that bounds and slicing read.
  if (model == nullptr || model->GetType() != kModelTypeMorph) return nullptr;
  auto* morph = static_cast<CMorphModel*>(model);
  const MorphAnimation* anim = morph->GetAnimation(0);
  if (anim == nullptr || anim->frameCount < 1 || node < 0 || node >= morph->nodeCount) return nullptr;
  const MorphNode& n = morph->data->nodes[node];
  if (vertex < 0 || vertex >= n.vertexCount) return nullptr;
  return morph->GetPoint(*anim, 0, n.firstPoint + vertex);
}

bool IsAlphaFormat(const CTexture* texture) {
  return texture != nullptr && (texture->format == TEXFMT_A3I5 || texture->format == TEXFMT_A5I3);
}

// The texture behind a group's reference, or null.
CTexture* GroupTexture(const TextureRef* refs, int32_t g) {
  // refs[g] is itself a pointer to a slot, so both levels are checked.
  if (refs == nullptr || refs[g] == nullptr || *refs[g] == nullptr) return nullptr;
  return (*refs[g])->GetTexture();
}

bool Keyed(const CTexture* texture) {
  return (texture->flags & kTextureKeyed) != 0;
}

constexpr uint32_t ModeWord(uint32_t low, uint32_t rasterizer, uint32_t span, uint32_t second) {
  // Keeps the low 16 bits of the old mode, clears bits 16 and 17 and packs the three fields from
  // bit 18 upward. For example, ModeWord(0x12345, 1, 6, 8) = 0x2345 | 1 << 18 | 6 << 22 | 8 << 27.
  return (low & 0xFFFF) | (rasterizer << 18) | (span << 22) | (second << 27);
}

bool AnyChannelBelowWhite(const RenderPolygon& p) {
  for (const PolygonCorner& c : p.corners) {
    if (c.red < kColourWhite || c.green < kColourWhite || c.blue < kColourWhite) return true;
  }
  return false;
}

}  // namespace

// --- CMesh ---

CMesh::~CMesh() {
  Free();
}

int CMesh::Init(uint32_t count, int32_t groupTotal, const uint16_t* counts, const uint16_t* ids,
                uint8_t meshFlags) {
  // With no group data at all, the mesh is left untouched.
  if (counts == nullptr && ids == nullptr) return 0;
  // More groups than the group byte holds fail the build instead of wrapping.
  if (counts == nullptr || ids == nullptr || groupTotal < 0 || groupTotal > kMaxMeshGroups) return 0;
  Free();
  vertexCount = count;
  // Both per-group arrays are copied from the caller, so the mesh does not keep the input
  // pointers.
  polygonCounts = AllocConstructed<uint16_t>(groupTotal);
  if (polygonCounts == nullptr) return 0;
  textureIds = AllocConstructed<uint16_t>(groupTotal);
  if (textureIds == nullptr) return 0;
  for (int32_t g = 0; g < groupTotal; ++g) {
    polygonCounts[g] = counts[g];
    textureIds[g] = ids[g];
  }
  flags = meshFlags;
  if (meshFlags & kMeshOwnsVertices) {
    ownVertices = AllocConstructed<ProjVertex>(count);
    if (ownVertices == nullptr) return 0;
    for (uint32_t i = 0; i < count; ++i) ClearVertex(ownVertices[i]);
    // vertexSource holds the address of a vertex-array pointer: either the mesh's own, or the
    // scene's shared one.
    vertexSource = &ownVertices;
  } else {
    CRenderScene* scene = CurrentRenderScene();
    vertexSource = scene != nullptr ? scene->SharedVertices() : nullptr;
    flags &= ~kMeshOwnsVertices;
  }
  // Set once the vertex source is chosen. The draw passes skip every group until this flag is set.
  flags |= kMeshInitialised;
  groups = AllocConstructed<RenderPolygon*>(groupTotal);
  if (groups == nullptr) return 0;
  // groupCount is set before the groups are filled, so FreeGroups covers those already allocated
  // if a later allocation fails.
  groupCount = static_cast<uint8_t>(groupTotal);
  for (int32_t g = 0; g < groupTotal; ++g) {
    groups[g] = AllocConstructed<RenderPolygon>(counts[g]);
    if (groups[g] == nullptr) return 0;
  }
  return 1;
}

void CMesh::Free() {
  // A shared vertex array belongs to the scene and is not freed here. Resetting flags clears
  // kMeshBoundsDone as well.
  if (flags & kMeshOwnsVertices) GameFree(ownVertices);
  ownVertices = nullptr;
  vertexSource = nullptr;
  FreeGroups();
  flags = 0;
}

void CMesh::FreeGroups() {
  if (groups != nullptr) {
    for (int g = 0; g < groupCount; ++g) GameFree(groups[g]);
  }
  GameFree(groups);
  groups = nullptr;
  GameFree(polygonCounts);
  polygonCounts = nullptr;
  GameFree(textureIds);
  textureIds = nullptr;
  GameFree(sliceMin);
  sliceMin = nullptr;
  GameFree(sliceMax);
  sliceMax = nullptr;
  groupCount = 0;
}

void CMesh::ComputeBounds(CModel* model, int32_t node) {
  // Computed once per mesh; Free clears the flag.
  if (flags & kMeshBoundsDone) return;
  // Sentinels outside the int16 point range, so the first real point replaces them.
  int32_t mn[3] = {32767, 32767, 32767};
  int32_t mx[3] = {-32767, -32767, -32767};
  for (int g = 0; g < groupCount; ++g) {
    for (int p = 0; p < polygonCounts[g]; ++p) {
      for (uint16_t v : groups[g][p].vertexIndex) {
        const int16_t* point = FramePoint(model, node, v);
        // Indices with no key-frame point are skipped and do not widen the box.
        if (point == nullptr) continue;
        for (int i = 0; i < 3; ++i) {
          if (point[i] < mn[i]) mn[i] = point[i];
          if (point[i] > mx[i]) mx[i] = point[i];
        }
      }
    }
  }
  // Stored as min and max per axis: bounds[0] = minX, bounds[1] = maxX, then Y, then Z.
  if (groupCount > 0) {
    for (int i = 0; i < 3; ++i) {
      bounds[2 * i] = static_cast<int16_t>(mn[i]);
      bounds[2 * i + 1] = static_cast<int16_t>(mx[i]);
    }
  }
  flags |= kMeshBoundsDone;
}

int32_t CMesh::CountSlicePolygons(CModel* model, int32_t node, int32_t group, int32_t lo, int32_t hi,
                                  RenderPolygon* out, int32_t* outMinX, int32_t* outMaxX) {
  if (group < 0 || group >= groupCount) return 0;
  int32_t count = 0;
  int32_t minX = 32767, maxX = -32767;
  for (int p = 0; p < polygonCounts[group]; ++p) {
    const RenderPolygon& polygon = groups[group][p];
    int32_t xs[3];
    bool inside = false;
    for (int c = 0; c < 3; ++c) {
      const int16_t* point = FramePoint(model, node, polygon.vertexIndex[c]);
      // A missing point counts as lo, which never lies strictly inside the slice.
      xs[c] = point != nullptr ? point[0] : lo;
      // A polygon belongs to every slice that holds any corner strictly inside it, so one triangle
      // can land in several slices. Example: with lo = 0 and hi = 100, corners (0, 100, 50) are
      // inside through 50, but corners on the bounds alone count for neither slice.
      if (xs[c] > lo && xs[c] < hi) inside = true;
    }
    if (!inside) continue;
    for (int32_t x : xs) {
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
    }
    // With out given, the caller must have room for the count returned by a prior call with a null
    // out.
    if (out != nullptr) out[count] = polygon;
    ++count;
  }
  if (outMinX != nullptr) *outMinX = minX;
  if (outMaxX != nullptr) *outMaxX = maxX;
  return count;
}

int CMesh::SplitByX(CModel* model, int32_t node) {
  const int32_t minX = bounds[0];
  const int32_t extent = bounds[1] - bounds[0];
  // Example: an extent of 250 split into 3 slices gives a width of 250 / 3 = 83.
  const int32_t slices = extent / kMeshSliceWidth;
  // A mesh narrower than one slice width is left as it is, and 0 is returned.
  if (slices < 1) return 0;
  const int32_t width = extent / slices;
  // Count the new groups first: more than the group byte holds leaves the
  // mesh as it was.
  int32_t total = 0;
  for (int g = 0; g < groupCount; ++g) {
    for (int32_t s = 0; s < slices; ++s) {
      const int32_t lo = minX + s * width;
      if (CountSlicePolygons(model, node, g, lo, lo + width, nullptr, nullptr, nullptr) > 0) ++total;
    }
  }
  if (total > kMaxMeshGroups) return -1;
  // The slices are built in a mesh of their own, which frees them when
  // memory runs out half-way.
  CMesh sliced;
  // With flags at 0, the destructor of sliced frees only group arrays and never a vertex array.
  sliced.flags = 0;
  sliced.groups = AllocConstructed<RenderPolygon*>(total);
  sliced.polygonCounts = AllocConstructed<uint16_t>(total);
  sliced.textureIds = AllocConstructed<uint16_t>(total);
  sliced.sliceMin = AllocConstructed<int32_t>(total);
  sliced.sliceMax = AllocConstructed<int32_t>(total);
  if (!sliced.groups || !sliced.polygonCounts || !sliced.textureIds || !sliced.sliceMin || !sliced.sliceMax) {
    return -1;
  }
  for (int g = 0; g < groupCount; ++g) {
    for (int32_t s = 0; s < slices; ++s) {
      const int32_t lo = minX + s * width;
      // Each slice is counted first to size its array, then filled by a second call with the same
      // bounds.
      const int32_t count = CountSlicePolygons(model, node, g, lo, lo + width, nullptr, nullptr, nullptr);
      if (count == 0) continue;
      const int32_t n = sliced.groupCount;
      sliced.groups[n] = AllocConstructed<RenderPolygon>(count);
      if (sliced.groups[n] == nullptr) return -1;
      // groupCount grows only after a successful allocation, so an early return frees exactly what
      // was built.
      sliced.groupCount = static_cast<uint8_t>(n + 1);
      CountSlicePolygons(model, node, g, lo, lo + width, sliced.groups[n], nullptr, nullptr);
      sliced.polygonCounts[n] = static_cast<uint16_t>(count);
      // Each slice keeps the texture id of the group it came from, so binding works unchanged.
      sliced.textureIds[n] = textureIds[g];
      sliced.sliceMin[n] = lo;
      sliced.sliceMax[n] = lo + width;
    }
  }
  // Hands the new arrays to this mesh and nulls them in sliced, so its destructor frees nothing
  // that is still in use.
  FreeGroups();
  groups = sliced.groups;
  polygonCounts = sliced.polygonCounts;
  textureIds = sliced.textureIds;
  sliceMin = sliced.sliceMin;
  sliceMax = sliced.sliceMax;
  groupCount = sliced.groupCount;
  sliced.groups = nullptr;
  sliced.polygonCounts = sliced.textureIds = nullptr;
  sliced.sliceMin = sliced.sliceMax = nullptr;
  sliced.groupCount = 0;
  return 0;
}

// --- CMeshInstance ---

CMeshInstance::CMeshInstance(int16_t node) : node(node) {}

CMeshInstance::~CMeshInstance() {
  GameFree(textureRefs);
  GameFree(groupTextureIds);
  GameFree(groupAlpha);
}

int CMeshInstance::SetMesh(CMesh* newMesh) {
  // A null mesh leaves the instance unchanged; any other call first drops the previous per-group
  // arrays.
  if (newMesh == nullptr) return -1;
  GameFree(textureRefs);
  GameFree(groupTextureIds);
  GameFree(groupAlpha);
  textureRefs = nullptr;
  groupTextureIds = nullptr;
  groupAlpha = nullptr;
  groupCount = 0;
  mesh = newMesh;
  textureRefs = AllocConstructed<TextureRef>(newMesh->groupCount);
  // Each failed allocation has its own code. groupCount stays 0, so loops over groups do nothing
  // after a failure.
  if (textureRefs == nullptr) return -7;
  groupTextureIds = AllocConstructed<uint16_t>(newMesh->groupCount);
  if (groupTextureIds == nullptr) return -8;
  for (int g = 0; g < newMesh->groupCount; ++g) groupTextureIds[g] = newMesh->textureIds[g];
  if (newMesh->flags & kMeshGroupAlpha) {
    groupAlpha = AllocConstructed<uint8_t>(newMesh->groupCount);
    if (groupAlpha == nullptr) return -9;
    // Per-group alpha exists only for meshes flagged for it, and starts at the unchanged marker.
    for (int g = 0; g < newMesh->groupCount; ++g) groupAlpha[g] = kGroupAlphaUnchanged;
  }
  // Set last, so it only reports groups whose arrays are complete.
  groupCount = newMesh->groupCount;
  return 0;
}

void CMeshInstance::BindTextures() {
  CTextureLibrary* library = Library();
  if (library == nullptr || textureRefs == nullptr) return;
  for (int g = 0; g < groupCount; ++g) {
    // Marks the texture used before fetching its slot.
    library->MarkUsed(groupTextureIds[g], 1);
    textureRefs[g] = library->GetTextureSlot(groupTextureIds[g]);
  }
}

void CMeshInstance::SetTexture(TextureRef ref, int32_t groupTextureId) {
  if (textureRefs == nullptr) return;
  for (int g = 0; g < groupCount; ++g) {
    // A negative id replaces the reference of every group.
    if (groupTextureId < 0 || groupTextureIds[g] == groupTextureId) textureRefs[g] = ref;
  }
}

void CMeshInstance::MarkTexturesUsed() {
  CTextureLibrary* library = Library();
  if (library == nullptr || groupTextureIds == nullptr) return;
  for (int g = 0; g < groupCount; ++g) library->MarkUsed(groupTextureIds[g], 1);
}

void CMeshInstance::SetTextureById(int32_t groupTextureId, int32_t textureId) {
  CTextureLibrary* library = Library();
  SetTexture(library != nullptr ? library->GetTextureSlot(textureId) : nullptr, groupTextureId);
}

bool CMeshInstance::PassesWindow(int32_t g) const {
  // Equal window bounds mean no window, and a mesh without slices always passes.
  if (windowMinX == windowMaxX) return true;
  if (mesh->sliceMin == nullptr || mesh->sliceMax == nullptr) return true;
  if (mesh->sliceMax[g] > windowMaxX && mesh->sliceMin[g] < windowMinX) return true;
  // Inclusive overlap: with a window of 0 to 100, a slice of 100 to 183 passes and one of 101 to
  // 184 does not.
  return mesh->sliceMax[g] >= windowMinX && mesh->sliceMin[g] <= windowMaxX;
}

int CMeshInstance::SelectedGroupRange(int32_t selector, int32_t* first, int32_t* last) const {
  for (int g = 0; g < groupCount; ++g) {
    // The first group whose texture id equals the selector becomes the half-open range [g, g + 1).
    if (groupTextureIds[g] == selector) {
      *first = g;
      *last = g + 1;
      return 1;
    }
  }
  return 0;
}

ProjVertex* CMeshInstance::TransformVertices(CRasterizer* ctx) const {
  ProjVertex* vertices = mesh->Vertices();
  if (vertices == nullptr) return nullptr;
  // Only the low 16 bits of the vertex count are used.
  const uint32_t count = mesh->vertexCount & 0xFFFF;
  // An animated mesh draws from the world's array only when it fits.
  if (!(mesh->flags & kMeshOwnsVertices)) {
    CRenderScene* scene = CurrentRenderScene();
    if (scene == nullptr || count > scene->SharedVertexCapacity()) return nullptr;
  }
  // Transforms every vertex in place through the context, for all groups to share.
  for (uint32_t i = 0; i < count; ++i) ctx->TransformVertex(vertices[i]);
  return vertices;
}

// Points the corners at their vertices and draws the polygon unless all its
// corners lie beyond one side or one lies outside the depth range.
static void DrawMeshPolygon(CRasterizer* ctx, RenderPolygon& p, ProjVertex* vertices, uint32_t count,
                            TextureRef ref) {
  for (int c = 0; c < 3; ++c) {
    // A polygon indexing past the vertex count is skipped whole.
    if (p.vertexIndex[c] >= count) return;
    p.corners[c].vertex = &vertices[p.vertexIndex[c]];
  }
  const uint32_t a = p.corners[0].vertex->clipFlags, b = p.corners[1].vertex->clipFlags,
                 c = p.corners[2].vertex->clipFlags;
  // Clip flags shared by all three corners mean every corner is beyond the same side. Any depth
  // flag on a corner rejects the polygon.
  if ((a & b & c) != 0 || ((a | b | c) & CLIP_DEPTH_RANGE) != 0) return;
  ctx->SetTexture(ref);
  ctx->DrawPolygon(p);
}

void CMeshInstance::ApplyTint(RenderPolygon& p) const {
  for (PolygonCorner& c : p.corners) {
    // Writes into the mesh's polygon, so later draws that share this mesh see the tinted colours.
    c.red = static_cast<uint8_t>(tintR);
    c.green = static_cast<uint8_t>(tintG);
    c.blue = static_cast<uint8_t>(tintB);
  }
}

int CMeshInstance::Render(CRasterizer* ctx, uint32_t drawFlags, int32_t sphereTest,
                          uint8_t ignoreVertexColours) {
  if (mesh == nullptr || ctx == nullptr || ctx->matrices.top == nullptr) return 0;
  // Sliced meshes skip the sphere test and rely on the X window instead.
  if (mesh->sliceMin != nullptr && mesh->sliceMax != nullptr) sphereTest = 0;
  const int32_t selector = groupSelector == kNoGroupSelector ? 1 : groupSelector;
  int singleGroup = 0;
  if (anim != nullptr) {
    // A non-zero result narrows the draw to the single group chosen by the selector, which
    // defaults to 1.
    singleGroup = anim->UpdateMeshBounds(this, node);
    anim->ApplyAlphaTracks(this, node);
  }
  const Mat34 m = *ctx->matrices.top;
  if (sphereTest) {
    const int32_t c[3] = {(box[0] + box[3]) >> 1, (box[1] + box[4]) >> 1, (box[2] + box[5]) >> 1};
    const int32_t h[3] = {(box[3] - box[0]) >> 1, (box[4] - box[1]) >> 1, (box[5] - box[2]) >> 1};
    // Radius from the half-extents, scaled with 256 = 1.0. Example: h = (30, 40, 0) gives
    // IntSqrt(2500) = 50, and scale 256 keeps 50.
    const int32_t radius =
        static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]))) *
            scale >>
        8;
    int32_t v[3];
    for (int r = 0; r < 3; ++r) {
      // Transforms the box centre as MatTransformPoint does, then shifts from sixteenths back to
      // world units.
      v[r] = (m.m[9 + r] + ((m.At(r, 0) * c[0] + m.At(r, 1) * c[1] + m.At(r, 2) * c[2]) >> 8)) >> 4;
    }
    if (!ctx->IsSphereVisible(v[0], v[1], v[2], radius)) return 0;
  }
  int32_t first = 0, last = groupCount;
  if (singleGroup) {
    if (groupCount == 0) return 0;
    if (!SelectedGroupRange(selector, &first, &last)) return 0;
  }
  int32_t translucent = 0;
  for (int32_t g = first; g < last; ++g) {
    // A group counts as translucent when its texture has an alpha format or its alpha has been
    // changed.
    if (IsAlphaFormat(GroupTexture(textureRefs, g)) ||
        (groupAlpha != nullptr && groupAlpha[g] != kGroupAlphaUnchanged)) {
      ++translucent;
    }
  }
  const bool deferred = (drawFlags & kDrawLevelMask) != 0;
  if (deferred || translucent > 0) {
    CRenderScene* scene = CurrentRenderScene();
    // The scene receives the address of this call's matrix copy. queuedFlags keeps the draw flags
    // for RenderTranslucent.
    if (scene != nullptr) scene->QueueTransparent(this, &m);
    queuedFlags = drawFlags;
    // Deferred instances draw nothing now. Fully translucent ones also return here, and their
    // groups are left to the translucent pass.
    if (deferred) return 1;
    if (translucent == groupCount) return 1;
  }
  int applied = 0;
  if (anim != nullptr) {
    anim->BuildPose();
    applied = anim->ApplyFrame(this, node, selector);
  }
  // Mesh flags and draw flags are combined, so either can turn on tint or back-face culling.
  return DrawOpaque(ctx, drawFlags | flags, ignoreVertexColours, first, last, applied);
}

int CMeshInstance::DrawOpaque(CRasterizer* ctx, uint32_t allFlags, uint8_t ignoreVertexColours, int32_t first,
                              int32_t last, int applied) {
  // The animation matrix is pushed before the vertices are transformed so that they pick it up,
  // and it is popped after the loop.
  if (applied) PushAnimMatrix(ctx);
  ProjVertex* vertices = TransformVertices(ctx);
  // A tint applies only when all three channels are below white.
  const bool tinted =
      (allFlags & kDrawTint) && tintR < kColourWhite && tintG < kColourWhite && tintB < kColourWhite;
  const uint32_t cull = (allFlags & kDrawCullBack) ? kPolygonCullBack : 0;
  const uint32_t count = mesh->vertexCount & 0xFFFF;
  for (int32_t g = first; vertices != nullptr && g < last; ++g) {
    if (!PassesWindow(g) || !(mesh->flags & kMeshInitialised)) continue;
    CTexture* texture = GroupTexture(textureRefs, g);
    // Alpha-format groups are left to RenderTranslucent.
    if (texture == nullptr || IsAlphaFormat(texture)) continue;
    for (int i = 0; i < mesh->polygonCounts[g]; ++i) {
      RenderPolygon& p = mesh->groups[g][i];
      // The cull bit is rewritten on every draw, since the polygon is shared.
      p.key = (p.key & ~kPolygonCullBack) | cull;
      bool coloured = !ignoreVertexColours && AnyChannelBelowWhite(p);
      if (tinted) {
        ApplyTint(p);
        coloured = true;
      }
      if (coloured) {
        // Four mode words cover coloured or plain corners, each with a keyed or unkeyed texture.
        p.mode = Keyed(texture) ? ModeWord(p.mode, 1, 10, 12) : ModeWord(p.mode, 1, 6, 8);
      } else {
        p.mode = Keyed(texture) ? ModeWord(p.mode, 5, 11, 13) : ModeWord(p.mode, 5, 7, 9);
      }
      DrawMeshPolygon(ctx, p, vertices, count, textureRefs[g]);
    }
  }
  if (applied) ctx->matrices.Pop();
  return 1;
}

void CMeshInstance::PushAnimMatrix(CRasterizer* ctx) {
  Mat34* top = ctx->matrices.Push();
  // Post-multiplies the animation matrix into the copied top.
  if (top != nullptr) MatMul(*top, animMatrix);
}

int CMeshInstance::RenderTranslucent(CRasterizer* ctx) {
  if (mesh == nullptr || ctx == nullptr || ctx->matrices.top == nullptr) return 0;
  int32_t first = 0, last = groupCount;
  if (groupSelector != kNoGroupSelector && !SelectedGroupRange(groupSelector, &first, &last)) return 0;
  const uint32_t allFlags = flags | queuedFlags;
  const uint32_t cull = (allFlags & kDrawCullBack) ? kPolygonCullBack : 0;
  // Alpha falls as the draw level rises: level 8 gives 31 - 8 = 23. Level 31 gives 0, and nothing
  // is drawn.
  const int32_t baseAlpha = 31 - static_cast<int32_t>((queuedFlags & kDrawLevelMask) >> kDrawLevelShift);
  if (baseAlpha == 0) return 0;
  int applied = 0;
  if (anim != nullptr) {
    anim->BuildPose();
    applied = anim->ApplyFrame(this, node, groupSelector == kNoGroupSelector ? 1 : groupSelector);
    if (applied) PushAnimMatrix(ctx);
  }
  ProjVertex* vertices = TransformVertices(ctx);
  const bool tinted =
      (allFlags & kDrawTint) && tintR < kColourWhite && tintG < kColourWhite && tintB < kColourWhite;
  const uint32_t count = mesh->vertexCount & 0xFFFF;
  for (int32_t g = first; vertices != nullptr && g < last; ++g) {
    if (!PassesWindow(g) || !(mesh->flags & kMeshInitialised) || textureRefs == nullptr ||
        textureRefs[g] == nullptr) {
      continue;
    }
    CTexture* texture = GroupTexture(textureRefs, g);
    if (texture == nullptr) continue;
    const bool alphaTexture = IsAlphaFormat(texture);
    // Group alpha is scaled by 128ths of the base: 64 with base 31 gives (64 x 31) >> 7 = 15.
    int32_t a = groupAlpha != nullptr ? (groupAlpha[g] * baseAlpha) >> 7 : baseAlpha;
    if (a == 31 && !alphaTexture) continue;  // drawn in the opaque pass
    // Group alpha above 128 can exceed 31, so the result is clamped.
    if (a > 31) a = 31;
    ctx->polygonAlpha = static_cast<uint32_t>(a);
    // Alpha-format textures always take the unkeyed mode words.
    const bool keyed = !alphaTexture && Keyed(texture);
    for (int i = 0; i < mesh->polygonCounts[g]; ++i) {
      RenderPolygon& p = mesh->groups[g][i];
      p.key = (p.key & ~kPolygonCullBack) | cull;
      // Vertex colours always count here; this pass has no flag to ignore them.
      bool coloured = AnyChannelBelowWhite(p);
      if (tinted) {
        ApplyTint(p);
        coloured = true;
      }
      if (coloured) {
        p.mode = keyed ? ModeWord(p.mode, 1, 16, 17) : ModeWord(p.mode, 1, 14, 15);
      } else {
        p.mode = keyed ? ModeWord(p.mode, 5, 20, 21) : ModeWord(p.mode, 5, 18, 19);
      }
      DrawMeshPolygon(ctx, p, vertices, count, textureRefs[g]);
    }
  }
  if (applied) ctx->matrices.Pop();
  return 1;
}
