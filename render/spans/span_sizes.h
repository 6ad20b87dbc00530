// The 23 texture sizes that have a specialised span routine, and the pick of
// a routine by texture size (and, for the translucent pipelines, by format).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace spans {

struct TextureSize {
  int log2Width;
  int log2Height;
};

// In the order of the routines within every pipeline.
inline constexpr TextureSize kSpanSizes[] = {
    {3, 3}, {3, 5}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {6, 3},
    {6, 4}, {6, 5}, {6, 6}, {6, 7}, {7, 4}, {7, 5}, {7, 6}, {7, 7}, {7, 8}, {8, 7}, {8, 8},
};
inline constexpr int kSpanSizeCount = int(sizeof(kSpanSizes) / sizeof(kSpanSizes[0]));
static_assert(kSpanSizeCount == 23);

// The routine number of a size, or -1 when no routine serves it.
constexpr int SpanSizeIndex(int log2Width, int log2Height) {
  for (int i = 0; i < kSpanSizeCount; ++i)
    if (kSpanSizes[i].log2Width == log2Width && kSpanSizes[i].log2Height == log2Height) return i;
  return -1;
}

// A table of one routine per size: Family<A, B>::template Fill<R, E> is the
// routine of size 2^A x 2^B.
template <class R, class E>
using SpanRoutine = void (*)(R&, E&, const E&, int32_t, int32_t, int32_t&, int32_t);

template <template <int, int> class Family, class R, class E, size_t... I>
constexpr auto MakeSizeTable(std::index_sequence<I...>) {
  struct Table {
    SpanRoutine<R, E> routines[sizeof...(I)];
  };
  return Table{{&Family<kSpanSizes[I].log2Width, kSpanSizes[I].log2Height>::template Fill<R, E>...}};
}

// Looks up a routine by (log2 width, log2 height) without searching: a grid of
// routine numbers over every pair of byte values up to 15.
struct SizeGrid {
  int8_t index[16][16];
};
constexpr SizeGrid MakeSizeGrid() {
  SizeGrid grid{};
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) grid.index[a][b] = int8_t(SpanSizeIndex(a, b));
  return grid;
}
inline constexpr SizeGrid kSizeGrid = MakeSizeGrid();

inline int LookUpSize(uint32_t log2Width, uint32_t log2Height) {
  if (log2Width >= 16 || log2Height >= 16) return -1;
  return kSizeGrid.index[log2Width][log2Height];
}

// Calls the family's routine for the current texture's size; sizes without a
// routine draw nothing (the rows, and the edges, are left as they are).
template <template <int, int> class Family, class R, class E>
inline void DispatchBySize(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                           int32_t rightXStep) {
  static constexpr auto kTable = MakeSizeTable<Family, R, E>(std::make_index_sequence<kSpanSizeCount>{});
  const int index = LookUpSize(r.currentTexture->log2Width, r.currentTexture->log2Height);
  if (index < 0) return;
  kTable.routines[index](r, left, step, y, rows, rightX, rightXStep);
}

}  // namespace spans
