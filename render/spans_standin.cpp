// Stand-in for the triangle set-up and the span routines until they land in
// render/polygon.cpp and render/spans/: still lacks all drawing of triangles
// (everything here draws nothing). It disappears by itself once
// render/polygon.cpp exists.
#if !__has_include("render/polygon.cpp")

#include "render/rasterizer.h"

#define KARVESSA_EMPTY_SPAN(name)                                                          \
  void name(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t) {}
KARVESSA_EMPTY_SPAN(SpanGouraud)
KARVESSA_EMPTY_SPAN(SpanGouraudAlpha)
KARVESSA_EMPTY_SPAN(SpanTexLit)
KARVESSA_EMPTY_SPAN(SpanTex)
KARVESSA_EMPTY_SPAN(SpanTexKey)
KARVESSA_EMPTY_SPAN(SpanTexKeyFast)
KARVESSA_EMPTY_SPAN(SpanTexAlphaRGB)
KARVESSA_EMPTY_SPAN(SpanTexAlphaKeyRGB)
KARVESSA_EMPTY_SPAN(SpanTexAlpha)
KARVESSA_EMPTY_SPAN(SpanTexAlphaKey)
#undef KARVESSA_EMPTY_SPAN

void SortDeferred(DeferredTriangle**, int, int) {}
void SkipEdgeRows(SpanEdge&, int32_t, const SpanEdge&) {}
void CRasterizer::DrawMeshTriangle(RenderPolygon&) {}
void CRasterizer::ClipToPlane(RenderPolygon&, const int32_t[3]) {}
void CRasterizer::DrawTriangle(RenderPolygon&, uint32_t) {}
int CRasterizer::SortCorners(RenderPolygon&, ScreenCorner[3]) { return 0; }
void CRasterizer::QueueTriangle(CTexture*, const ScreenCorner[3], uint32_t, uint32_t, uint32_t,
                                uint8_t) {}
void CRasterizer::FlushDeferred() { deferredCount = 0; }
void CRasterizer::RasterizeGouraud(const ScreenCorner&, const ScreenCorner&, const ScreenCorner&) {}
void CRasterizer::RasterizeTexturedGouraud(const ScreenCorner&, const ScreenCorner&,
                                           const ScreenCorner&) {}
void CRasterizer::RasterizeTextured(const ScreenCorner&, const ScreenCorner&,
                                    const ScreenCorner&) {}

#endif
