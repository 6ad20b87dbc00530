// The span routines the span table names: the Gouraud pair and the
// dispatchers that pick a routine of the textured pipelines by texture size
// (and, for the translucent ones, by texel format).
#include "render/rasterizer.h"
#include "render/spans/span_alpha.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_lit.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "render/texture.h"

void SpanGouraud(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                 int32_t& rightX, int32_t rightXStep) {
  spans::GouraudRows(r, left, step, y, rows, rightX, rightXStep);
}

void SpanGouraudAlpha(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                      int32_t& rightX, int32_t rightXStep) {
  spans::GouraudAlphaRows(r, left, step, y, rows, rightX, rightXStep);
}

// A textured polygon drawn with no texture current draws nothing.
#define KARVESSA_SIZE_DISPATCHER(Name, Family)                                                              \
  void Name(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows, int32_t& rightX, \
            int32_t rightXStep) {                                                                           \
    if (!r.currentTexture) return;                                                                          \
    spans::DispatchBySize<spans::Family>(r, left, step, y, rows, rightX, rightXStep);                       \
  }
KARVESSA_SIZE_DISPATCHER(SpanTexLit, TexLitFamily)
KARVESSA_SIZE_DISPATCHER(SpanTex, TexFamily)
KARVESSA_SIZE_DISPATCHER(SpanTexKey, TexKeyFamily)
KARVESSA_SIZE_DISPATCHER(SpanTexKeyFast, TexKeyFastFamily)
#undef KARVESSA_SIZE_DISPATCHER

// The translucent pipelines pick their routine by texel format and size.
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
