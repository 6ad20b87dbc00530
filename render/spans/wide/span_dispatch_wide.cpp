// The lit span routine of the second build that the span table names in
// place of the light-table one: the dispatcher over the 23 routines that
// light with three multiplies a pixel.
#include "render/rasterizer.h"
#include "render/spans/span_sizes.h"
#include "render/spans/wide/span_lit_multiplied.h"
#include "render/texture.h"

namespace wide {

// A textured polygon drawn with no texture current draws nothing.
void SpanTexLit(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                int32_t& rightX, int32_t rightXStep) {
  if (!r.currentTexture) return;
  spans::DispatchBySize<spans::TexLitMultipliedFamily>(r, left, step, y, rows, rightX, rightXStep);
}

}  // namespace wide
