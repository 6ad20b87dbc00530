/*
 * Keeps a set of sprite quads in one CMesh. Each quad owns one projected vertex and one polygon in
 * group 0, and all quads share one extra vertex at index count, which DrawSpriteQuad overwrites
 * with each quad's opposite corner. Allocate builds the mesh and the width, height and alpha
 * arrays, and SetQuad or SetQuadPosition then fills a slot. DrawEx transforms every vertex and
 * draws at once when the fill mode is opaque and the first alpha is 31. Otherwise it queues the
 * instance with the world, whose later call to RenderTranslucent draws each quad with its own
 * alpha.
 */
#include "render/quad_mesh.h"

#include "core/alloc.h"
#include "core/game.h"
#include "render/rasterizer.h"
#include "world/world.h"

namespace {

constexpr uint32_t kQuadPolygonKey = 8;
constexpr uint32_t kSpriteQuadType = 1u << 16;
constexpr uint32_t kOrthographicPass = 1u << 30;

}  // namespace

CQuadMesh::CQuadMesh(int16_t node) : CMeshInstance(node) {
  // The matrix stays the identity until DrawEx copies the stack top into it for a deferred draw.
  MatIdentity(savedMatrix);
}

CQuadMesh::~CQuadMesh() {
  FreeParts();
}

// Nulls each pointer and zeroes count, so the index checks in SetQuad and the count test in DrawEx
// reject everything until the next successful Allocate.
void CQuadMesh::FreeParts() {
  GameFree(widths);
  GameFree(heights);
  GameFree(alphas);
  widths = heights = nullptr;
  alphas = nullptr;
  // The texture arrays are replaced by the next SetMesh and freed with the
  // instance.
  GameDelete(mesh);
  mesh = nullptr;
  count = 0;
}

int CQuadMesh::Allocate(int32_t newCount) {
  FreeParts();
  // A count over 0xFFFF does not fit the 16-bit polygon count and vertex indices. The old parts
  // are already freed when this fails.
  if (newCount < 0 || newCount > 0xFFFF) return -1;
  mesh = GameNew<CMesh>();
  const uint16_t polygons = static_cast<uint16_t>(newCount);
  const uint16_t textureIds[1] = {0};
  // The vertex count is newCount + 1, because LinkQuad points every polygon's second corner at the
  // extra vertex at index count.
  if (mesh == nullptr || mesh->Init(static_cast<uint32_t>(newCount + 1), 1, &polygons, textureIds, 1) == 0)
    return -1;
  if (SetMesh(mesh) != 0) return -6;
  // Each array also has count + 1 entries, matching the vertices.
  widths = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * (newCount + 1)));
  heights = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * (newCount + 1)));
  alphas = static_cast<uint8_t*>(GameAlloc(newCount + 1));
  if (widths == nullptr || heights == nullptr || alphas == nullptr) return -2;
  // count is set last, so after any failure above it stays 0 and no quad is reachable.
  count = newCount;
  return 0;
}

// Corners 0 and 2 both name the quad's own vertex and corner 1 names the shared one. Corner 2 only
// carries the size and anchor that DrawSpriteQuad reads.
void CQuadMesh::LinkQuad(int32_t i) {
  RenderPolygon& p = mesh->groups[0][i];
  ProjVertex* vertices = mesh->Vertices();
  p.corners[0].vertex = &vertices[i];
  p.corners[1].vertex = &vertices[count];
  p.corners[2].vertex = &vertices[i];
  p.vertexIndex[0] = p.vertexIndex[2] = static_cast<uint16_t>(i);
  p.vertexIndex[1] = static_cast<uint16_t>(count);
}

void CQuadMesh::SetQuad(int32_t i, int32_t x, int32_t y, int32_t z, int32_t w, int32_t h, uint8_t anchor,
                        TextureRef ref, int32_t texU0, int32_t texV0, int32_t texU1, int32_t texV1,
                        uint32_t newFillMode) {
  if (i < 0 || i >= count) return;
  // The fill mode belongs to the instance, so the last SetQuad decides how every quad is drawn and
  // whether DrawEx defers.
  fillMode = newFillMode;
  alphas[i] = 31;
  ProjVertex& v = mesh->Vertices()[i];
  v.modelX = x;
  v.modelY = y;
  v.modelZ = z;
  // There is a single texture slot, so every quad draws with the texture of the last SetQuad.
  textureRefs[0] = ref;
  RenderPolygon& p = mesh->groups[0][i];
  p.key = kQuadPolygonKey;
  // The low four bits of the fill mode go in at bit 18 beside the sprite quad type, and
  // DrawSpriteQuad later picks the rectangle rasteriser from the mode.
  p.mode = kSpriteQuadType | (fillMode & 15) << 18;
  LinkQuad(i);
  p.corners[0].u = static_cast<uint16_t>(texU0);
  p.corners[0].v = static_cast<uint16_t>(texV0);
  p.corners[1].u = static_cast<uint16_t>(texU1);
  p.corners[1].v = static_cast<uint16_t>(texV1);
  // The size is scaled by 16 like the view coordinates it is added to, so w = 10 stores 160.
  // Widths over 4095 do not fit the 16-bit field.
  p.corners[2].u = static_cast<uint16_t>(w * 16);
  p.corners[2].v = static_cast<uint16_t>(h * 16);
  // The anchor rides in the third corner's alpha. Bits 2 and 1 offset the first corner by the
  // whole or half width, and bits 32 and 16 by the whole or half height.
  p.corners[2].alpha = anchor;
  widths[i] = static_cast<uint16_t>(w);
  heights[i] = static_cast<uint16_t>(h);
}

void CQuadMesh::SetAlpha(int32_t a) {
  // The value is clamped to 0..31 and given to every quad, so -5 gives 0 and 40 gives 31.
  const uint8_t clamped = static_cast<uint8_t>(a < 0 ? 0 : a > 31 ? 31 : a);
  for (int32_t i = 0; i < count; ++i) alphas[i] = clamped;
}

void CQuadMesh::SetQuadPosition(int32_t i, int32_t x, int32_t y, int32_t z) {
  if (i < 0 || i >= count) return;
  ProjVertex& v = mesh->Vertices()[i];
  v.modelX = x;
  v.modelY = y;
  v.modelZ = z;
  LinkQuad(i);
}

int CQuadMesh::SetupSingle(int32_t kind, int32_t w, int32_t h, uint8_t anchor, TextureRef ref, int32_t texU0,
                           int32_t texV0, int32_t texU1, int32_t texV1) {
  // Allocate(1) replaces any previous quads, and any kind other than 1 gives the opaque fill.
  if (Allocate(1) != 0) return -1;
  SetQuad(0, 0, 0, 0, w, h, anchor, ref, texU0, texV0, texU1, texV1,
          kind == 1 ? kQuadTranslucent : kQuadOpaque);
  return 0;
}

int CQuadMesh::Draw(CRasterizer* ctx, uint32_t flags) {
  return DrawEx(ctx, flags, 0);
}

void CQuadMesh::DrawQuad(CRasterizer* ctx, int32_t i) {
  // Each quad is drawn with its own record.
  ctx->SetTexture(textureRefs[0]);
  ctx->DrawPolygon(mesh->groups[0][i]);
}

int CQuadMesh::DrawEx(CRasterizer* ctx, uint32_t flags, int32_t skip) {
  if (count <= 0 || mesh == nullptr) return 0;
  // Deferral is judged for the whole set from the fill mode and the first quad's alpha only.
  if (fillMode != kQuadOpaque || alphas[0] != 31) {
    // The world receives the address of this copy held in the instance, not the stack entry, which
    // later draws may change.
    savedMatrix = *ctx->matrices.top;
    queuedFlags = flags;
    if (g_game != nullptr && g_game->world != nullptr) g_game->world->QueueTransparent(this, &savedMatrix);
    return 1;
  }
  ProjVertex* vertices = mesh->Vertices();
  // Every vertex is transformed before any quad is drawn, because DrawSpriteQuad offsets and
  // projects from the view coordinates set here.
  for (int32_t i = 0; i < count; ++i) ctx->TransformVertex(vertices[i]);
  // With skip, every other quad counting from the last.
  for (int32_t i = count - 1; i >= 0; i -= skip ? 2 : 1) DrawQuad(ctx, i);
  return 1;
}

int CQuadMesh::RenderTranslucent(CRasterizer* ctx) {
  if (count <= 0 || mesh == nullptr) return 0;
  // Of the queued flags only the orthographic bit is used. The mode is reset at the end so later
  // draws project normally.
  if (queuedFlags & kOrthographicPass) ctx->orthographic = 1;
  ProjVertex* vertices = mesh->Vertices();
  for (int32_t i = 0; i < count; ++i) ctx->TransformVertex(vertices[i]);
  for (int32_t i = 0; i < count; ++i) {
    // An alpha of 0 skips the quad, and values over 31 are clamped before they reach polygonAlpha,
    // which BlendSpriteRect multiplies texel alpha by.
    if (alphas[i] == 0) continue;
    ctx->polygonAlpha = alphas[i] > 31 ? 31 : alphas[i];
    DrawQuad(ctx, i);
  }
  ctx->orthographic = 0;
  return 1;
}
