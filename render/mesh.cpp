#include "render/mesh.h"

#include "core/alloc.h"

CMesh::~CMesh() { Free(); }

// Stand-in until the mesh lands: the groups and an own vertex array, no
// shared buffer, bounds or slices.
int CMesh::Init(uint32_t count, int32_t groupTotal, const uint16_t* counts, const uint16_t* ids, uint8_t meshFlags) {
  Free();
  vertexCount = count;
  groupCount = static_cast<uint8_t>(groupTotal);
  flags = meshFlags;
  ownVertices = static_cast<ProjVertex*>(GameAlloc(sizeof(ProjVertex) * (count + 1)));
  groups = static_cast<RenderPolygon**>(GameAlloc(sizeof(RenderPolygon*) * (groupTotal + 1)));
  polygonCounts = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * (groupTotal + 1)));
  textureIds = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * (groupTotal + 1)));
  if (!ownVertices || !groups || !polygonCounts || !textureIds) return 0;
  vertexSource = &ownVertices;
  for (int32_t g = 0; g < groupTotal; ++g) {
    polygonCounts[g] = counts[g];
    textureIds[g] = ids[g];
    groups[g] = static_cast<RenderPolygon*>(GameAlloc(sizeof(RenderPolygon) * (counts[g] + 1u)));
    if (groups[g] == nullptr) return 0;
  }
  return 1;
}

void CMesh::Free() {
  for (int32_t g = 0; groups != nullptr && g < groupCount; ++g) GameFree(groups[g]);
  GameFree(groups);
  GameFree(polygonCounts);
  GameFree(textureIds);
  GameFree(ownVertices);
  groups = nullptr;
  polygonCounts = textureIds = nullptr;
  ownVertices = nullptr;
  vertexSource = nullptr;
  groupCount = 0;
}

CMeshInstance::CMeshInstance(int16_t node) : node(node) {}
CMeshInstance::~CMeshInstance() {}
int CMeshInstance::Render(CRasterizer*, uint32_t, int32_t, uint8_t) { return 0; }
int CMeshInstance::RenderTranslucent(CRasterizer*) { return 0; }
void CMeshInstance::BindTextures() {}
void CMeshInstance::SetTexture(TextureRef, int32_t) {}
void CMeshInstance::MarkTexturesUsed() {}
void CMeshInstance::SetTextureById(int32_t, int32_t) {}
