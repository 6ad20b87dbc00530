// The translucent span routines the span table names: dispatchers that pick
// a routine by texel format and texture size.
#include "render/rasterizer.h"
#include "render/spans/span_alpha.h"
#include "render/spans/span_sizes.h"
#include "render/texture.h"

// A textured polygon drawn with no texture current draws nothing.
#define KARVESSA_ALPHA_DISPATCHER(Name, kKeyed, kWords)                                                     \
  void Name(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows, int32_t& rightX, \
            int32_t rightXStep) {                                                                           \
    if (!r.currentTexture) return;                                                                          \
    spans::DispatchAlpha<kKeyed, spans::kWords>(r, left, step, y, rows, rightX, rightXStep);                \
  }
KARVESSA_ALPHA_DISPATCHER(SpanTexAlpha, false, kEdgeUV)
KARVESSA_ALPHA_DISPATCHER(SpanTexAlphaKey, true, kEdgeUV)
KARVESSA_ALPHA_DISPATCHER(SpanTexAlphaRGB, false, kEdgeAll)
KARVESSA_ALPHA_DISPATCHER(SpanTexAlphaKeyRGB, true, kEdgeAll)
#undef KARVESSA_ALPHA_DISPATCHER
