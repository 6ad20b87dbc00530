// CRasterizer: the game's one 3D render context. It owns the matrix stack and
// the view camera, the pools of projected vertices and clip polygons, the
// reciprocal table, the span table, the per-triangle gradients and edge
// walkers, the deferred triangle list and the fog state.
//
// This file holds the context and the records it shares with the triangle
// set-up (render/polygon.cpp) and the span routines (render/spans/).
#pragma once

#include <cstdint>

#include "render/matrix.h"

class CRasterizer;
class CTexture;
class CViewCamera;

// A vertex as the renderer sees it.
struct ProjVertex {
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t depth = 0;  // distance in world units, positive in front
  int32_t viewX = 0;  // view position in sixteenths
  int32_t viewY = 0;
  int32_t viewZ = 0;
  int32_t modelX = 0;  // model position in world units
  int32_t modelY = 0;
  int32_t modelZ = 0;
  uint32_t clipFlags = 0;
};

// Clip flags of a transformed vertex.
enum : uint32_t {
  CLIP_RIGHT = 1,
  CLIP_LEFT = 2,
  CLIP_TOP = 4,
  CLIP_BOTTOM = 8,
  CLIP_NEAR = 16,
  CLIP_DEPTH_RANGE = 32,  // outside the depth range: no view x and y
};

// Clears all but the clip flags.
void ClearVertex(ProjVertex& v);

// One corner of a polygon: its vertex, texture coordinates in 1024ths of the
// texture, and a colour with alpha.
struct PolygonCorner {
  ProjVertex* vertex = nullptr;
  uint16_t u = 0;
  uint16_t v = 0;
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
  uint8_t alpha = 0;
};

// Polygon key bits.
constexpr uint32_t kPolygonCullBack = 1;
constexpr uint32_t kPolygonDropped = 1u << 5;

// The polygon mode word.
constexpr uint32_t ModeType(uint32_t mode) {
  return (mode >> 16) & 3;
}
constexpr uint32_t ModeRasterizer(uint32_t mode) {
  return (mode >> 18) & 15;
}
constexpr uint32_t ModeSpan(uint32_t mode) {
  return (mode >> 22) & 31;
}
constexpr uint32_t ModeSecondSpan(uint32_t mode) {
  return (mode >> 27) & 31;
}

// A triangle to draw (or, for sprite quads, a camera-facing rectangle).
struct RenderPolygon {
  uint32_t key = 0;
  PolygonCorner corners[3];
  uint32_t mode = 0;
  uint16_t vertexIndex[3] = {};
  uint8_t paletteIndex = 0;
};

// A corner in screen space, as the rasterisers and the deferred list hold it.
struct ScreenCorner {
  int32_t x = 0;
  int32_t y = 0;
  int32_t depth = 0;
  uint16_t u = 0;
  uint16_t v = 0;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;
};

// Copies the vertex's screen words and the corner's texture and colour.
ScreenCorner MakeScreenCorner(const PolygonCorner& corner);

// One entry of the deferred list.
struct DeferredTriangle {
  uint32_t key = 0;  // sum of the corners' depth words
  CTexture* texture = nullptr;
  ScreenCorner corners[3];  // top, middle, bottom
  uint16_t rasterizer = 0;
  uint16_t span = 0;
  uint16_t secondSpan = 0;
  uint8_t paletteIndex = 0;
};

// Left-edge walker of a run of rows (and, in a second record, its per-row
// step).
struct SpanEdge {
  int32_t x = 0;    // 16.16
  uint32_t z = 0;   // larger is nearer
  uint32_t u = 0;   // low 16 bits: fraction of the width
  uint32_t v = 0;   // low 16 bits: fraction of the height
  int32_t red = 0;  // 16.16, 0 to 255
  int32_t green = 0;
  int32_t blue = 0;
};

// Every span routine: fills `rows` rows from row y between the left edge and
// rightX, and leaves both moved down by `rows` rows.
using SpanFiller = void (*)(CRasterizer& r, SpanEdge& left, const SpanEdge& leftStep, int32_t y, int32_t rows,
                            int32_t& rightX, int32_t rightXStep);
using PolygonRoutine = void (CRasterizer::*)(RenderPolygon& polygon);
// Rasterisers take the sorted corners; sprite rectangles use the first two.
using CornerRoutine = void (CRasterizer::*)(const ScreenCorner& a, const ScreenCorner& b,
                                            const ScreenCorner& c);

// One entry of the span table: 0-21 are span routines, 22-23 polygon
// routines, 24-30 rasterisers; an entry holds the one routine of its kind.
struct SpanTableEntry {
  SpanFiller span = nullptr;
  PolygonRoutine polygon = nullptr;
  CornerRoutine corners = nullptr;
};

constexpr int kSpanTableSize = 31;
constexpr int kSpanEntryPolygon = 22;     // + polygon type
constexpr int kSpanEntryRasterizer = 24;  // + rasteriser field
constexpr int kVertexPoolSize = 192;
constexpr int kPolygonPoolSize = 64;
constexpr int kDeferredCapacity = 3000;
constexpr int kReciprocalCount = 65568;
constexpr int kMinDepthBufferBytes = 0x20400;

// Span routines of the span fillers (render/spans/).
void SpanEmpty(CRasterizer& r, SpanEdge& left, const SpanEdge& leftStep, int32_t y, int32_t rows,
               int32_t& rightX, int32_t rightXStep);
void SpanGouraud(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanGouraudAlpha(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexLit(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTex(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexKey(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexKeyFast(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlphaRGB(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlphaKeyRGB(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlpha(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlphaKey(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);

// The routines of the 5-6-5 frame that differ from the 15-bit ones: the
// Gouraud pair packs and blends 5-6-5 pixels, the lit spans light with the
// green light alone, the translucent ones blend with the 5-6-5 spread.
namespace rgb565 {
void SpanGouraud(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanGouraudAlpha(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexLit(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlphaRGB(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlphaKeyRGB(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlpha(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
void SpanTexAlphaKey(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
}  // namespace rgb565

// The second build's lit spans: three multiplies a pixel in place of the
// light tables.
namespace wide {
void SpanTexLit(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t);
}  // namespace wide

// Sorts deferred entries by key, ascending (triangle set-up).
void SortDeferred(DeferredTriangle** entries, int first, int last);
// Moves an edge by `rows` rows against its step (rows is the negative row).
void SkipEdgeRows(SpanEdge& edge, int32_t rows, const SpanEdge& step);

class CRasterizer {
 public:
  uint32_t fogColorPacked = 0;                  // fogColor spread for blending
  uint16_t fogColor = 0;                        // frame pixel
  DeferredTriangle** deferredSlots = nullptr;   // kDeferredCapacity pointers
  DeferredTriangle* deferredRecords = nullptr;  // the records they point at
  int32_t deferredCount = 0;
  uint8_t deferMode = 0;
  int32_t orthographic = 0;
  uint32_t depthBytes = 0;
  uint32_t* depthAlloc = nullptr;
  uint16_t* colorTarget = nullptr;
  int32_t pitch = 0;
  int32_t targetHeight = 0;
  uint32_t* depthBuffer = nullptr;
  int32_t centerX = 0;
  int32_t centerY = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t clipWidth = 0;
  int32_t clipHeight = 0;
  uint16_t* colorOrigin = nullptr;
  CMatrixStack matrices;
  CViewCamera* camera = nullptr;
  int32_t fieldOfView = 0;
  int32_t focalLength = 0;
  int32_t planeY[2] = {};  // Q14 normal of the top and bottom planes
  int32_t planeX[2] = {};  // Q14 normal of the left and right planes
  ProjVertex* vertexPool = nullptr;
  RenderPolygon* polygonPool = nullptr;
  int32_t polygonCount = 0;
  CTexture* currentTexture = nullptr;
  uint32_t dzdx = 0;
  uint32_t dudx = 0;
  uint32_t dvdx = 0;
  int32_t drdx = 0;
  int32_t dgdx = 0;
  int32_t dbdx = 0;
  SpanEdge longEdge, longStep;    // top to bottom
  SpanEdge upperEdge, upperStep;  // top to middle
  SpanEdge lowerEdge, lowerStep;  // middle to bottom
  SpanFiller spanRoutine = nullptr;
  SpanFiller secondSpanRoutine = nullptr;
  SpanTableEntry spanTable[kSpanTableSize];
  uint32_t frameCounter = 0;
  uint32_t* reciprocals = nullptr;  // kReciprocalCount entries
  uint32_t polygonAlpha = 0;        // 0 to 31
  int32_t fogNear = 6000;
  int32_t fogFar = 6000;
  int32_t fogStartA = 0, fogCurrentA = 0, fogTargetA = 0;
  int32_t fogStartB = 0, fogCurrentB = 0, fogTargetB = 0, fogSwitchB = 0;
  int32_t fogStartC = 0, fogCurrentC = 0, fogTargetC = 0, fogSwitchC = 0;
  int32_t fogColorStart = 0;   // 0xRRGGBB
  int32_t fogColorTarget = 0;  // 0xRRGGBB
  int32_t fogStep = 0;
  int32_t fogSteps = 0;

  CRasterizer() = default;
  CRasterizer(const CRasterizer&) = delete;
  CRasterizer& operator=(const CRasterizer&) = delete;
  ~CRasterizer() { Free(); }

  // Set-up and teardown.
  int Init();
  void Free();
  // 0, or -1; the buffer's address and its size in 32-bit words go out.
  int AllocDepthBuffer(uint32_t** buffer, uint32_t* words);
  void SetRenderTarget(uint16_t* buffer, int32_t ox, int32_t oy, int32_t width, int32_t height);
  // The whole buffer, origin (0, 0).
  void SetRenderTarget(uint16_t* buffer, int32_t width, int32_t height);
  // An angle of 0 or less keeps the current one and only recomputes the
  // projection for the drawing area as it is now.
  void SetFieldOfView(int32_t degrees, int32_t force);
  // The drawing area inside the render target: its top-left corner and size,
  // sizes below 0 taken as 0 and clipped to the target. The projection centre
  // is the middle of the size asked for.
  void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
  // The half-size pass: every pixel (and depth value) of the drawing area
  // becomes a 2x2 block of the area twice its size, in place, from the last
  // row and column back. The area must lie at the target's corner with twice
  // its width equal to the target's row.
  void DoubleColor();
  void DoubleDepth();
  void DoubleViewport();

  // Projection.
  void TransformVertex(ProjVertex& vertex);
  // view: a view position in sixteenths; out gets screen x, y and depth.
  void ProjectVertex(const Vec3& view, ProjVertex& out);
  void ProjectPoint(int32_t x, int32_t y, int32_t z, int32_t* sx, int32_t* sy);
  int IsSphereVisible(int32_t x, int32_t y, int32_t z, int32_t radius);
  // Reciprocal entry, the index clamped to the table.
  uint32_t Reciprocal(int64_t n) const;

  void BeginFrame();
  void SetTexture(CTexture** reference);
  void DrawPolygon(RenderPolygon& polygon);
  void DrawColoredTriangle(ProjVertex* a, ProjVertex* b, ProjVertex* c, uint8_t red, uint8_t green,
                           uint8_t blue, int translucent);
  void DrawSpriteQuad(RenderPolygon& polygon);
  void FillSpriteRect(const ScreenCorner& a, const ScreenCorner& b);
  void BlendSpriteRect(const ScreenCorner& a, const ScreenCorner& b);

  // Fog.
  void UpdateFogRange();
  // The fog colour 0x00RRGGBB as it is drawn now: its pixel and spread forms.
  void SetFogColor(uint32_t rgb);
  void StepFogFade();
  static constexpr int kFogRecordBytes = 76;
  void WriteFogRecord(uint8_t (&out)[kFogRecordBytes]) const;
  void ReadFogRecord(const uint8_t (&in)[kFogRecordBytes]);
  template <class Stream>
  int SaveFogState(Stream* stream) {
    uint8_t record[kFogRecordBytes];
    WriteFogRecord(record);
    stream->Write(record, kFogRecordBytes);
    return 1;
  }
  template <class Stream>
  int LoadFogState(Stream* stream) {
    uint8_t record[kFogRecordBytes] = {};
    stream->Read(record, kFogRecordBytes);
    ReadFogRecord(record);
    return 1;
  }

  // The span routines of the frame's pixel format (the build's, as it is at
  // the call).
  void InstallSpanTable();

  // Triangle set-up, clipping and the deferred list (render/polygon.cpp).
  void DrawMeshTriangle(RenderPolygon& polygon);
  void ClipToPlane(RenderPolygon& polygon, const int32_t distances[3]);
  void DrawTriangle(RenderPolygon& polygon, uint32_t cull);
  // 1 to draw (sorted top, middle, bottom in out), 0 to skip.
  int SortCorners(RenderPolygon& polygon, ScreenCorner out[3]);
  void QueueTriangle(CTexture* texture, const ScreenCorner sorted[3], uint32_t rasterizer, uint32_t span,
                     uint32_t secondSpan, uint8_t paletteIndex);
  void FlushDeferred();
  void RasterizeGouraud(const ScreenCorner& top, const ScreenCorner& middle, const ScreenCorner& bottom);
  void RasterizeTexturedGouraud(const ScreenCorner& top, const ScreenCorner& middle,
                                const ScreenCorner& bottom);
  void RasterizeTextured(const ScreenCorner& top, const ScreenCorner& middle, const ScreenCorner& bottom);

 private:
  bool DoubledArea(int32_t* w, int32_t* h) const;
  void FillSpriteRectEntry(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner&);
  void BlendSpriteRectEntry(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner&);
};
