#include "render/mesh.h"

CMesh::~CMesh() { Free(); }
void CMesh::Free() {}

CMeshInstance::CMeshInstance(int16_t node) : node(node) {}
CMeshInstance::~CMeshInstance() {}
int CMeshInstance::Render(CRasterizer*, uint32_t, int32_t, uint8_t) { return 0; }
int CMeshInstance::RenderTranslucent(CRasterizer*) { return 0; }
void CMeshInstance::BindTextures() {}
void CMeshInstance::SetTexture(TextureRef, int32_t) {}
void CMeshInstance::MarkTexturesUsed() {}
void CMeshInstance::SetTextureById(int32_t, int32_t) {}
