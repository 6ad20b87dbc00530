// CMesh: the drawable geometry of one model node (vertices and, per texture,
// a group of polygons). CMeshInstance: one drawn copy of a mesh, bound to
// the texture library's slots, with its tint, box, draw flags and the
// animation instance that poses it.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/rasterizer.h"
#include "render/texture_library.h"

class CAnimInstance;
class CModel;
class CTexture;

// Mesh flags.
constexpr uint8_t kMeshOwnsVertices = 1;
constexpr uint8_t kMeshInitialised = 2;
constexpr uint8_t kMeshGroupAlpha = 16;
constexpr uint8_t kMeshBoundsDone = 32;
constexpr uint8_t kMeshStatic = 64;

constexpr int kMaxMeshGroups = 255;
// Slices of a split mesh are about this wide.
constexpr int32_t kMeshSliceWidth = 3500;

// Draw flags.
constexpr uint32_t kDrawLevelShift = 12;  // bits 12-16: translucency level 0..31
constexpr uint32_t kDrawLevelMask = 31u << kDrawLevelShift;
constexpr uint32_t kDrawCullBack = 1u << 25;
constexpr uint32_t kDrawTint = 1u << 26;

// A corner channel at or above this counts as white; a tint channel must be
// below it to colour the polygons.
constexpr int kColourWhite = 230;
constexpr uint8_t kGroupAlphaUnchanged = 128;
constexpr uint8_t kNoGroupSelector = 255;

class CMesh {
 public:
  CMesh() = default;
  CMesh(const CMesh&) = delete;
  CMesh& operator=(const CMesh&) = delete;
  virtual ~CMesh();

  // 1, or 0 when both arrays are null or an allocation fails (what was
  // allocated stays for Free).
  int Init(uint32_t vertexCount, int32_t groupCount, const uint16_t* polygonCounts,
           const uint16_t* textureIds, uint8_t flags);
  // The box of the node's points in key frame 0 of animation 0 (once).
  void ComputeBounds(CModel* model, int32_t node);
  // Polygons of a group with a corner x strictly between lo and hi.
  int32_t CountSlicePolygons(CModel* model, int32_t node, int32_t group, int32_t lo, int32_t hi,
                             RenderPolygon* out, int32_t* outMinX, int32_t* outMaxX);
  // Re-groups the mesh into slices along x; 0, or -1 when the slices would
  // need more than kMaxMeshGroups groups or memory runs out (the mesh then
  // stays as it was).
  int SplitByX(CModel* model, int32_t node);
  void Free();

  // The vertex array the mesh draws from (own or the world's shared one).
  ProjVertex* Vertices() const { return vertexSource != nullptr ? *vertexSource : nullptr; }

  ProjVertex* ownVertices = nullptr;
  ProjVertex** vertexSource = nullptr;
  uint32_t vertexCount = 0;
  RenderPolygon** groups = nullptr;
  uint16_t* polygonCounts = nullptr;
  uint16_t* textureIds = nullptr;
  uint8_t groupCount = 0;
  uint8_t flags = kMeshOwnsVertices;
  int32_t* sliceMin = nullptr;
  int32_t* sliceMax = nullptr;
  int16_t bounds[6] = {};  // minX, maxX, minY, maxY, minZ, maxZ

 private:
  // Frees the groups, their counts, ids and slice ranges.
  void FreeGroups();
};

class CMeshInstance {
 public:
  explicit CMeshInstance(int16_t node);
  CMeshInstance(const CMeshInstance&) = delete;
  CMeshInstance& operator=(const CMeshInstance&) = delete;

  // Slot 0.
  virtual ~CMeshInstance();
  // Slot 1: draws the opaque groups and queues the translucent ones; 0 when
  // the visibility test or the single-group selection left nothing to do.
  virtual int Render(CRasterizer* ctx, uint32_t drawFlags, int32_t sphereTest, uint8_t ignoreVertexColours);
  // Slot 2: the deferred pass, with the matrix saved at queue time current.
  virtual int RenderTranslucent(CRasterizer* ctx);
  // Slots 3-6: texture binding through the world's texture library.
  virtual void BindTextures();
  virtual void SetTexture(TextureRef ref, int32_t groupTextureId);
  virtual void MarkTexturesUsed();
  virtual void SetTextureById(int32_t groupTextureId, int32_t textureId);

  // 0, -1 null mesh, -7, -8, -9 out of memory.
  int SetMesh(CMesh* newMesh);

  CMesh* mesh = nullptr;
  uint8_t groupCount = 0;
  TextureRef* textureRefs = nullptr;
  uint16_t* groupTextureIds = nullptr;
  uint8_t* groupAlpha = nullptr;
  int16_t scale = 256;
  int16_t box[6] = {};  // minX, minY, minZ, maxX, maxY, maxZ
  uint32_t flags = 0;
  uint32_t queuedFlags = 0;
  uint8_t groupSelector = kNoGroupSelector;
  int32_t tintR = 255;
  int32_t tintG = 255;
  int32_t tintB = 255;
  CAnimInstance* anim = nullptr;
  int16_t node = 0;
  Mat34 animMatrix;
  int32_t windowMinX = 0;
  int32_t windowMaxX = 0;

 protected:
  // Whether group g's x range meets the window.
  bool PassesWindow(int32_t g) const;
  // The first group whose texture id is the selector: 1, or 0 for none.
  int SelectedGroupRange(int32_t selector, int32_t* first, int32_t* last) const;
  // Transforms every vertex; null when the mesh has no array to draw from.
  ProjVertex* TransformVertices(CRasterizer* ctx) const;
  void ApplyTint(RenderPolygon& p) const;
  void PushAnimMatrix(CRasterizer* ctx);
  int DrawOpaque(CRasterizer* ctx, uint32_t allFlags, uint8_t ignoreVertexColours, int32_t first,
                 int32_t last, int applied);
};
