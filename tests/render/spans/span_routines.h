// The sized span routines that the span tests draw with, compiled once for
// them all (span_routines_*.cpp): every routine is a family's instance for
// each of the 23 sizes (and, translucent, each of 3 texel formats), which
// each test file would otherwise compile again for itself.
#pragma once

#include <cstdint>

#include "render/pixel_format.h"
#include "render/spans/rgb565/span_lit_green.h"
#include "render/spans/span_alpha.h"
#include "render/spans/span_lit.h"
#include "render/spans/span_rows.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "render/spans/wide/span_lit_multiplied.h"
#include "tests/render/spans/span_fixture.h"

namespace span_test {

// The family's routine for the current texture's size.
template <template <int, int> class Family>
void Sized(Target& r, Edge& left, const Edge& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
  spans::DispatchBySize<Family>(r, left, step, y, rows, rx, rxStep);
}

// The translucent routine for the current texture's format and size.
template <bool kKeyed, uint32_t kWords, bool kVector = true, pixel::Format F = pixel::k555>
void Alpha(Target& r, Edge& left, const Edge& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
  spans::DispatchAlpha<kKeyed, kWords, kVector, F>(r, left, step, y, rows, rx, rxStep);
}

}  // namespace span_test

// The instances the tests use, each compiled in one of span_routines_*.cpp.
#define SPAN_TEST_SIZED(EXTERN, FAMILY)                                               \
  EXTERN template void span_test::Sized<FAMILY>(span_test::Target&, span_test::Edge&, \
                                                const span_test::Edge&, int32_t, int32_t, int32_t&, int32_t)
#define SPAN_TEST_ALPHA(EXTERN, KEYED, WORDS, VECTOR, FORMAT)          \
  EXTERN template void span_test::Alpha<KEYED, WORDS, VECTOR, FORMAT>( \
      span_test::Target&, span_test::Edge&, const span_test::Edge&, int32_t, int32_t, int32_t&, int32_t)

// The opaque and lit families (span_routines_opaque.cpp).
#define SPAN_TEST_OPAQUE(EXTERN)                          \
  SPAN_TEST_SIZED(EXTERN, spans::TexFamily);              \
  SPAN_TEST_SIZED(EXTERN, spans::TexKeyFamily);           \
  SPAN_TEST_SIZED(EXTERN, spans::TexKeyFastFamily);       \
  SPAN_TEST_SIZED(EXTERN, spans::TexLitFamily);           \
  SPAN_TEST_SIZED(EXTERN, spans::TexScalarFamily);        \
  SPAN_TEST_SIZED(EXTERN, spans::TexKeyScalarFamily);     \
  SPAN_TEST_SIZED(EXTERN, spans::TexKeyFastScalarFamily); \
  SPAN_TEST_SIZED(EXTERN, spans::TexLitGreenFamily);      \
  SPAN_TEST_SIZED(EXTERN, spans::TexLitMultipliedFamily)
// The translucent ones of the 15-bit frame with the vector unit
// (span_routines_alpha.cpp), without it (span_routines_alpha_scalar.cpp),
// and of the 5-6-5 frame (span_routines_alpha_565.cpp).
#define SPAN_TEST_ALPHA_VECTOR(EXTERN)                                \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeUV, true, pixel::k555);  \
  SPAN_TEST_ALPHA(EXTERN, true, spans::kEdgeUV, true, pixel::k555);   \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeAll, true, pixel::k555); \
  SPAN_TEST_ALPHA(EXTERN, true, spans::kEdgeAll, true, pixel::k555)
#define SPAN_TEST_ALPHA_SCALAR(EXTERN)                                 \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeUV, false, pixel::k555);  \
  SPAN_TEST_ALPHA(EXTERN, true, spans::kEdgeUV, false, pixel::k555);   \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeAll, false, pixel::k555); \
  SPAN_TEST_ALPHA(EXTERN, true, spans::kEdgeAll, false, pixel::k555)
#define SPAN_TEST_ALPHA_565(EXTERN)                                   \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeUV, true, pixel::k565);  \
  SPAN_TEST_ALPHA(EXTERN, true, spans::kEdgeUV, true, pixel::k565);   \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeAll, true, pixel::k565); \
  SPAN_TEST_ALPHA(EXTERN, true, spans::kEdgeAll, true, pixel::k565);  \
  SPAN_TEST_ALPHA(EXTERN, false, spans::kEdgeUV, false, pixel::k565)

SPAN_TEST_OPAQUE(extern);
SPAN_TEST_ALPHA_VECTOR(extern);
SPAN_TEST_ALPHA_SCALAR(extern);
SPAN_TEST_ALPHA_565(extern);
