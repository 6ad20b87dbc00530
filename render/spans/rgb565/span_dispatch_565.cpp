// The span routines of the 5-6-5 frame that the span table names in its
// place of the 15-bit ones: the Gouraud pair and the lit dispatcher over the
// 23 green-light lit routines (the translucent dispatchers are in
// span_dispatch_alpha_565.cpp, a unit of their own).
#include "render/pixel_format.h"
#include "render/rasterizer.h"
#include "render/spans/rgb565/span_lit_green.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_sizes.h"
#include "render/texture.h"

namespace rgb565 {

void SpanGouraud(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                 int32_t& rightX, int32_t rightXStep) {
  spans::GouraudRows<CRasterizer, SpanEdge, pixel::k565>(r, left, step, y, rows, rightX, rightXStep);
}

void SpanGouraudAlpha(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                      int32_t& rightX, int32_t rightXStep) {
  spans::GouraudAlphaRows<CRasterizer, SpanEdge, pixel::k565>(r, left, step, y, rows, rightX, rightXStep);
}

// A textured polygon drawn with no texture current draws nothing.
void SpanTexLit(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                int32_t& rightX, int32_t rightXStep) {
  if (!r.currentTexture) return;
  spans::DispatchBySize<spans::TexLitGreenFamily>(r, left, step, y, rows, rightX, rightXStep);
}

}  // namespace rgb565
