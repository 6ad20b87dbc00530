// Triangle set-up: clipping against the near and side planes, screen
// positions, culling and sorting, the deferred list, and the three triangle
// rasterisers that walk the edges and hand runs of rows to the span routines.
#include <cstdint>
#include <utility>

#include "render/rasterizer.h"
#include "render/texture.h"

namespace {

// Everything of a corner that clipping interpolates.
struct ClipCorner {
  int32_t viewX, viewY, viewZ;
  uint16_t u, v;
  uint8_t red, green, blue, alpha;
};

ClipCorner ReadCorner(const PolygonCorner& c) {
  return {c.vertex->viewX, c.vertex->viewY, c.vertex->viewZ, c.u, c.v, c.red, c.green, c.blue, c.alpha};
}

// Writes a corner into a pool polygon's own vertex slot.
void WriteCorner(PolygonCorner& c, const ClipCorner& from) {
  c.vertex->viewX = from.viewX;
  c.vertex->viewY = from.viewY;
  c.vertex->viewZ = from.viewZ;
  c.u = from.u;
  c.v = from.v;
  c.red = from.red;
  c.green = from.green;
  c.blue = from.blue;
  c.alpha = from.alpha;
}

// The point where an edge crosses the plane; t is the fraction (Q14) from the
// inside end. View positions can lie thousands of units apart, so their
// products are formed in 64 bits.
ClipCorner Interpolate(const ClipCorner& in, const ClipCorner& out, int32_t t) {
  auto lerp = [t](int32_t a, int32_t b) { return a + static_cast<int32_t>((int64_t{b - a} * t) >> 14); };
  ClipCorner c = in;
  c.viewX = lerp(in.viewX, out.viewX);
  c.viewY = lerp(in.viewY, out.viewY);
  c.viewZ = lerp(in.viewZ, out.viewZ);
  c.u = static_cast<uint16_t>(lerp(in.u, out.u));
  c.v = static_cast<uint16_t>(lerp(in.v, out.v));
  c.red = static_cast<uint8_t>(lerp(in.red, out.red));
  c.green = static_cast<uint8_t>(lerp(in.green, out.green));
  c.blue = static_cast<uint8_t>(lerp(in.blue, out.blue));
  return c;
}

// The clip planes in the order they are applied.
enum class Plane { kNear, kLeft, kRight, kBottom, kTop };
struct PlaneFlag {
  uint32_t flag;
  Plane plane;
};
constexpr PlaneFlag kPlanes[] = {{CLIP_NEAR, Plane::kNear},
                                 {CLIP_LEFT, Plane::kLeft},
                                 {CLIP_RIGHT, Plane::kRight},
                                 {CLIP_BOTTOM, Plane::kBottom},
                                 {CLIP_TOP, Plane::kTop}};

// Signed distance of a view position outside a plane (above 0 is outside).
int32_t PlaneDistance(const CRasterizer& r, Plane plane, const ProjVertex& v) {
  switch (plane) {
    case Plane::kNear:
      return (v.viewZ >> 4) + 64;
    case Plane::kLeft:
      return ((r.planeX[0] >> 4) * v.viewX + (r.planeX[1] >> 4) * v.viewZ) >> 14;
    case Plane::kRight:
      return ((-r.planeX[0] >> 4) * v.viewX + (r.planeX[1] >> 4) * v.viewZ) >> 14;
    case Plane::kBottom:
      return ((r.planeY[0] >> 4) * v.viewY + (r.planeY[1] >> 4) * v.viewZ) >> 14;
    case Plane::kTop:
      return ((-r.planeY[0] >> 4) * v.viewY + (r.planeY[1] >> 4) * v.viewZ) >> 14;
  }
  return 0;
}

// Sets up the span routines, the texture and its palette for one sorted
// triangle and calls its rasteriser. A mode word naming a routine outside the
// table, or an entry of the other kind, draws nothing.
void DrawSortedTriangle(CRasterizer& r, CTexture* texture, const ScreenCorner sorted[3], uint32_t rasterizer,
                        uint32_t span, uint32_t secondSpan, uint8_t paletteIndex) {
  auto spanAt = [&r](uint32_t index) -> SpanFiller {
    if (index >= uint32_t(kSpanTableSize) || !r.spanTable[index].span) return SpanEmpty;
    return r.spanTable[index].span;
  };
  r.spanRoutine = spanAt(span);
  r.secondSpanRoutine = spanAt(secondSpan);
  r.currentTexture = texture;
  if (texture) texture->SelectPalette(paletteIndex);
  const uint32_t entry = kSpanEntryRasterizer + rasterizer;
  if (entry >= uint32_t(kSpanTableSize) || !r.spanTable[entry].corners) return;
  (r.*(r.spanTable[entry].corners))(sorted[0], sorted[1], sorted[2]);
}

// --- the triangle rasterisers ---

// Products are formed in 64 bits: near triangles have depth values of up to
// 2^20, and their gradients would not fit 32 bits on the way.
inline int32_t MulShift(int64_t a, int64_t b, int shift) {
  return static_cast<int32_t>((a * b) >> shift);
}

struct CornerWords {
  int32_t x, z, u, v, red, green, blue;
};

template <bool kTextured, bool kColoured>
CornerWords WordsOf(const CRasterizer& r, const ScreenCorner& c) {
  CornerWords w{c.x, int32_t(r.Reciprocal(c.depth) >> 2), 0, 0, 0, 0, 0};
  if constexpr (kTextured) {
    w.u = c.u;
    w.v = c.v;
  }
  if constexpr (kColoured) {
    w.red = c.red;
    w.green = c.green;
    w.blue = c.blue;
  }
  return w;
}

// An edge's start at corner a.
SpanEdge EdgeStart(const CornerWords& a) {
  SpanEdge e;
  e.x = a.x << 16;
  e.z = uint32_t(a.z) << 12;
  e.u = uint32_t(a.u) << 6;
  e.v = uint32_t(a.v) << 6;
  e.red = a.red << 16;
  e.green = a.green << 16;
  e.blue = a.blue << 16;
  return e;
}

// The per-row step of an edge from a to b over h rows, through the table of
// reciprocals (one and two rows come out exactly: r(1) = 2^22, r(2) = 2^21).
SpanEdge EdgeStep(const CRasterizer& r, const CornerWords& a, const CornerWords& b, int32_t h) {
  const int64_t q = r.Reciprocal(h);
  SpanEdge e;
  e.x = MulShift(q, b.x - a.x, 6);
  e.z = uint32_t(MulShift(q, b.z - a.z, 10));
  e.u = uint32_t(MulShift(q, b.u - a.u, 16));
  e.v = uint32_t(MulShift(q, b.v - a.v, 16));
  e.red = MulShift(q, 4 * (b.red - a.red), 8);
  e.green = MulShift(q, 4 * (b.green - a.green), 8);
  e.blue = MulShift(q, 4 * (b.blue - a.blue), 8);
  return e;
}

template <bool kTextured, bool kColoured>
void RasterizeTriangle(CRasterizer& r, const ScreenCorner& top, const ScreenCorner& middle,
                       const ScreenCorner& bottom) {
  const CornerWords T = WordsOf<kTextured, kColoured>(r, top);
  const CornerWords M = WordsOf<kTextured, kColoured>(r, middle);
  const CornerWords B = WordsOf<kTextured, kColoured>(r, bottom);
  const int32_t yT = top.y, yM = middle.y, yB = bottom.y;
  const int32_t H = yB - yT, h1 = yM - yT, h2 = yB - yM;

  // The middle row's fraction of the long edge (16.16), and the triangle's
  // width on that row.
  const int64_t s = (int64_t{r.Reciprocal(H)} * h1) >> 6;
  const int32_t w = (M.x - MulShift(B.x - T.x, s, 16)) - T.x;
  if (w == 0) return;

  // Gradients across the row, from the differences at the middle row.
  auto across = [s](int32_t t, int32_t m, int32_t b) { return (m - t) - MulShift(b - t, s, 16); };
  auto acrossColour = [s](int32_t t, int32_t m, int32_t b) {
    return 4 * (m - t) - ((4 * (b - t) * int32_t(s) + 32767) >> 16);
  };
  const int64_t q = w > 0 ? int64_t{r.Reciprocal(w)} : -int64_t{r.Reciprocal(-w)};
  r.dzdx = uint32_t(MulShift(q, across(T.z, M.z, B.z), 10));
  if constexpr (kTextured) {
    r.dudx = uint32_t(MulShift(q, across(T.u, M.u, B.u), 16));
    r.dvdx = uint32_t(MulShift(q, across(T.v, M.v, B.v), 16));
  }
  if constexpr (kColoured) {
    r.drdx = MulShift(q, acrossColour(T.red, M.red, B.red), 8);
    r.dgdx = MulShift(q, acrossColour(T.green, M.green, B.green), 8);
    r.dbdx = MulShift(q, acrossColour(T.blue, M.blue, B.blue), 8);
  }

  SpanEdge& longEdge = r.longEdge;
  SpanEdge& longStep = r.longStep;
  longEdge = EdgeStart(T);
  longStep = EdgeStep(r, T, B, H);
  bool longIsLeft = true;

  // Lower short edge, middle to bottom.
  if (yM < r.clipHeight && h2 != 0) {
    r.lowerEdge = EdgeStart(M);
    r.lowerStep = EdgeStep(r, M, B, h2);
    if (r.lowerStep.x == longStep.x) return;
    longIsLeft = r.lowerStep.x < longStep.x;
    if (yM < 0) SkipEdgeRows(r.lowerEdge, yM, r.lowerStep);
  }
  // Upper short edge, top to middle; when both exist, this one decides.
  if (yM >= 0 && h1 != 0) {
    r.upperEdge = EdgeStart(T);
    r.upperStep = EdgeStep(r, T, M, h1);
    if (r.upperStep.x == longStep.x) return;
    longIsLeft = longStep.x < r.upperStep.x;
    if (yT < 0) SkipEdgeRows(r.upperEdge, yT, r.upperStep);
  }

  int32_t y = yT;
  const int32_t end1 = yM < r.clipHeight ? yM : r.clipHeight;
  const int32_t end2 = yB < r.clipHeight ? yB : r.clipHeight;
  if (yT < 0) {
    SkipEdgeRows(longEdge, yT, longStep);
    y = 0;
  }
  const SpanFiller span = r.spanRoutine;
  if (longIsLeft) {
    if (y < end1) {
      span(r, longEdge, longStep, y, end1 - y, r.upperEdge.x, r.upperStep.x);
      y = end1;
    }
    if (y < end2) span(r, longEdge, longStep, y, end2 - y, r.lowerEdge.x, r.lowerStep.x);
  } else {
    if (y < end1) {
      span(r, r.upperEdge, r.upperStep, y, end1 - y, longEdge.x, longStep.x);
      y = end1;
    }
    if (y < end2) span(r, r.lowerEdge, r.lowerStep, y, end2 - y, longEdge.x, longStep.x);
  }
}

}  // namespace

void SkipEdgeRows(SpanEdge& edge, int32_t rows, const SpanEdge& step) {
  edge.x -= rows * step.x;
  edge.z -= rows * step.z;
  edge.u -= uint32_t(rows) * step.u;
  edge.v -= uint32_t(rows) * step.v;
  edge.red -= rows * step.red;
  edge.green -= rows * step.green;
  edge.blue -= rows * step.blue;
}

void SortDeferred(DeferredTriangle** entries, int first, int last) {
  for (;;) {
    const uint32_t pivot = entries[(first + last) / 2]->key;
    int i = first, j = last;
    do {
      while (i < last && entries[i]->key < pivot) ++i;
      while (j > first && pivot < entries[j]->key) --j;
      if (i <= j) {
        std::swap(entries[i], entries[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (first < j) SortDeferred(entries, first, j);
    if (i >= last) return;
    first = i;
  }
}

// --- clipping ---

void CRasterizer::DrawMeshTriangle(RenderPolygon& polygon) {
  const uint32_t flags = polygon.corners[0].vertex->clipFlags | polygon.corners[1].vertex->clipFlags |
                         polygon.corners[2].vertex->clipFlags;
  if (flags == 0) {
    DrawTriangle(polygon, polygon.key);
    return;
  }
  RenderPolygon& first = polygonPool[0];
  for (int k = 0; k < 3; ++k) WriteCorner(first.corners[k], ReadCorner(polygon.corners[k]));
  first.key = polygon.key & ~kPolygonDropped;
  first.mode = polygon.mode;
  polygonCount = 1;

  for (const PlaneFlag& p : kPlanes) {
    if ((flags & p.flag) == 0) continue;
    // Pieces added by this plane are not clipped against it again.
    const int count = polygonCount;
    for (int i = 0; i < count; ++i) {
      RenderPolygon& piece = polygonPool[i];
      if (piece.key & kPolygonDropped) continue;
      const int32_t distances[3] = {PlaneDistance(*this, p.plane, *piece.corners[0].vertex),
                                    PlaneDistance(*this, p.plane, *piece.corners[1].vertex),
                                    PlaneDistance(*this, p.plane, *piece.corners[2].vertex)};
      ClipToPlane(piece, distances);
    }
  }
  for (int i = 0; i < polygonCount; ++i) {
    RenderPolygon& piece = polygonPool[i];
    piece.paletteIndex = polygon.paletteIndex;
    if ((piece.key & kPolygonDropped) == 0) DrawTriangle(piece, polygon.key);
  }
}

void CRasterizer::ClipToPlane(RenderPolygon& polygon, const int32_t distances[3]) {
  const ClipCorner c[3] = {ReadCorner(polygon.corners[0]), ReadCorner(polygon.corners[1]),
                           ReadCorner(polygon.corners[2])};
  const bool out[3] = {distances[0] > 0, distances[1] > 0, distances[2] > 0};
  // The crossing points on edges c0-c1, c1-c2 and c2-c0.
  ClipCorner cross[3];
  for (int e = 0; e < 3; ++e) {
    const int a = e, b = (e + 1) % 3;
    if (out[a] == out[b]) continue;
    const int in = out[a] ? b : a, outside = out[a] ? a : b;
    int32_t lo = distances[in], hi = distances[outside];
    if (hi - lo >= kReciprocalCount) {
      lo >>= 2;
      hi >>= 2;
    }
    const int32_t t = static_cast<int32_t>(-(int64_t{Reciprocal(hi - lo)} * lo) >> 8);
    cross[e] = Interpolate(c[in], c[outside], t);
  }

  // The polygon becomes `now`; `added`, when there is one, is a new piece.
  auto set = [](RenderPolygon& p, const ClipCorner& a, const ClipCorner& b, const ClipCorner& d) {
    WriteCorner(p.corners[0], a);
    WriteCorner(p.corners[1], b);
    WriteCorner(p.corners[2], d);
  };
  auto add = [&](const ClipCorner& a, const ClipCorner& b, const ClipCorner& d) {
    if (polygonCount >= kPolygonPoolSize) return;  // five planes need at most 32
    RenderPolygon& p = polygonPool[polygonCount++];
    p.key = polygon.key;
    p.mode = polygon.mode;
    set(p, a, b, d);
  };
  const int pattern = (out[0] ? 1 : 0) | (out[1] ? 2 : 0) | (out[2] ? 4 : 0);
  switch (pattern) {
    case 0:  // all inside
      break;
    case 7:  // all outside
      polygon.key |= kPolygonDropped;
      break;
    case 1:  // c0 outside
      set(polygon, cross[0], c[1], c[2]);
      add(cross[0], c[2], cross[2]);
      break;
    case 5:  // c0 and c2 outside
      set(polygon, cross[0], c[1], cross[1]);
      break;
    case 6:  // c1 and c2 outside
      set(polygon, c[0], cross[0], cross[2]);
      break;
    case 2:  // c1 outside
      set(polygon, c[0], cross[0], cross[1]);
      add(c[0], cross[1], c[2]);
      break;
    case 4:  // c2 outside
      set(polygon, c[0], c[1], cross[1]);
      add(c[0], cross[1], cross[2]);
      break;
    case 3:  // c0 and c1 outside
      set(polygon, cross[1], c[2], cross[2]);
      break;
  }
}

// --- screen positions, culling, sorting ---

void CRasterizer::DrawTriangle(RenderPolygon& polygon, uint32_t cull) {
  for (PolygonCorner& c : polygon.corners) {
    ProjVertex& v = *c.vertex;
    ProjectVertex(Vec3{v.viewX, v.viewY, v.viewZ}, v);
  }
  if (cull & kPolygonCullBack) {
    const ProjVertex& a = *polygon.corners[0].vertex;
    const ProjVertex& b = *polygon.corners[1].vertex;
    const ProjVertex& c = *polygon.corners[2].vertex;
    if ((a.screenX - b.screenX) * (a.screenY - c.screenY) < (a.screenY - b.screenY) * (a.screenX - c.screenX))
      return;
  }
  ScreenCorner sorted[3];
  if (!SortCorners(polygon, sorted)) return;
  const uint32_t mode = polygon.mode;
  // When the deferred list is full, further triangles are drawn at once.
  if (deferMode && deferredCount < kDeferredCapacity) {
    QueueTriangle(currentTexture, sorted, ModeRasterizer(mode), ModeSpan(mode), ModeSecondSpan(mode),
                  polygon.paletteIndex);
    return;
  }
  DrawSortedTriangle(*this, currentTexture, sorted, ModeRasterizer(mode), ModeSpan(mode),
                     ModeSecondSpan(mode), polygon.paletteIndex);
}

int CRasterizer::SortCorners(RenderPolygon& polygon, ScreenCorner out[3]) {
  ProjVertex* v[3] = {polygon.corners[0].vertex, polygon.corners[1].vertex, polygon.corners[2].vertex};
  if (v[0]->screenX < 0 && v[1]->screenX < 0 && v[2]->screenX < 0) return 0;
  if (v[0]->screenX >= clipWidth && v[1]->screenX >= clipWidth && v[2]->screenX >= clipWidth) return 0;
  for (ProjVertex* p : v) {
    if (p->screenX < 0) p->screenX = 0;
    if (p->screenX > clipWidth) p->screenX = clipWidth;
  }
  const int32_t y0 = v[0]->screenY, y1 = v[1]->screenY, y2 = v[2]->screenY;
  int order[3];
  auto setOrder = [&order](int a, int b, int c) {
    order[0] = a;
    order[1] = b;
    order[2] = c;
  };
  if (y0 > y1) {
    if (y2 <= y1)
      setOrder(2, 1, 0);
    else if (y2 < y0)
      setOrder(1, 2, 0);
    else
      setOrder(1, 0, 2);
  } else {
    if (y1 <= y2)
      setOrder(0, 1, 2);
    else if (y2 < y0)
      setOrder(2, 0, 1);
    else
      setOrder(0, 2, 1);
  }
  for (int k = 0; k < 3; ++k) out[k] = MakeScreenCorner(polygon.corners[order[k]]);
  if (out[0].y >= clipHeight || out[2].y < 0 || out[0].y == out[2].y) return 0;
  return 1;
}

void CRasterizer::QueueTriangle(CTexture* texture, const ScreenCorner sorted[3], uint32_t rasterizer,
                                uint32_t span, uint32_t secondSpan, uint8_t paletteIndex) {
  if (deferredCount >= kDeferredCapacity) return;  // the list holds no more
  DeferredTriangle& entry = *deferredSlots[deferredCount];
  entry.key = 0;
  entry.texture = texture;
  for (int k = 0; k < 3; ++k) {
    entry.corners[k] = sorted[k];
    entry.key += uint32_t(sorted[k].depth);
  }
  entry.rasterizer = uint16_t(rasterizer);
  entry.span = uint16_t(span);
  entry.secondSpan = uint16_t(secondSpan);
  entry.paletteIndex = paletteIndex;
  ++deferredCount;
}

void CRasterizer::FlushDeferred() {
  if (deferredCount != 0) SortDeferred(deferredSlots, 0, deferredCount - 1);
  for (int i = 0; i < deferredCount; ++i) {
    const DeferredTriangle& entry = *deferredSlots[i];
    DrawSortedTriangle(*this, entry.texture, entry.corners, entry.rasterizer, entry.span, entry.secondSpan,
                       entry.paletteIndex);
  }
  deferredCount = 0;
}

void CRasterizer::RasterizeGouraud(const ScreenCorner& top, const ScreenCorner& middle,
                                   const ScreenCorner& bottom) {
  RasterizeTriangle<false, true>(*this, top, middle, bottom);
}

void CRasterizer::RasterizeTexturedGouraud(const ScreenCorner& top, const ScreenCorner& middle,
                                           const ScreenCorner& bottom) {
  RasterizeTriangle<true, true>(*this, top, middle, bottom);
}

void CRasterizer::RasterizeTextured(const ScreenCorner& top, const ScreenCorner& middle,
                                    const ScreenCorner& bottom) {
  RasterizeTriangle<true, false>(*this, top, middle, bottom);
}
