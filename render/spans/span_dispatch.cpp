// The span routines the span table names: the Gouraud pair and the
// dispatchers that pick a routine of the opaque textured pipelines by texture
// size (the translucent ones are in span_dispatch_alpha.cpp, a unit of their
// own so that the two compile side by side).
#include "render/rasterizer.h"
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
