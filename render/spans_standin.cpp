// Stand-in for the triangle set-up and the span routines until they land in
// render/polygon.cpp and render/spans/: still lacks all drawing of triangles
// (everything here draws nothing). It disappears by itself once
// render/polygon.cpp exists; until then its definitions are weak, so that
// span routines defined elsewhere take their place.
#if !__has_include("render/polygon.cpp")

#include "render/rasterizer.h"

#define KARVESSA_STANDIN __attribute__((weak))
#define KARVESSA_EMPTY_SPAN(name) \
  KARVESSA_STANDIN void name(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t) {}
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

KARVESSA_STANDIN void SortDeferred(DeferredTriangle**, int, int) {}
KARVESSA_STANDIN void SkipEdgeRows(SpanEdge&, int32_t, const SpanEdge&) {}
KARVESSA_STANDIN void CRasterizer::DrawMeshTriangle(RenderPolygon&) {}
KARVESSA_STANDIN void CRasterizer::ClipToPlane(RenderPolygon&, const int32_t[3]) {}
KARVESSA_STANDIN void CRasterizer::DrawTriangle(RenderPolygon&, uint32_t) {}
KARVESSA_STANDIN int CRasterizer::SortCorners(RenderPolygon&, ScreenCorner[3]) {
  return 0;
}
KARVESSA_STANDIN void CRasterizer::QueueTriangle(CTexture*, const ScreenCorner[3], uint32_t, uint32_t,
                                                 uint32_t, uint8_t) {}
KARVESSA_STANDIN void CRasterizer::FlushDeferred() {
  deferredCount = 0;
}
KARVESSA_STANDIN void CRasterizer::RasterizeGouraud(const ScreenCorner&, const ScreenCorner&,
                                                    const ScreenCorner&) {}
KARVESSA_STANDIN void CRasterizer::RasterizeTexturedGouraud(const ScreenCorner&, const ScreenCorner&,
                                                            const ScreenCorner&) {}
KARVESSA_STANDIN void CRasterizer::RasterizeTextured(const ScreenCorner&, const ScreenCorner&,
                                                     const ScreenCorner&) {}

#undef KARVESSA_STANDIN

#endif
