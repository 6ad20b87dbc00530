// A render context over a 540x320 frame with an identity model-view matrix
// (model positions are view positions in world units), for triangle tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "render/texture.h"
#include "tests/render/golden_frame.h"

namespace polygon_test {

struct Context {
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 320;
  CRasterizer r;
  std::vector<uint16_t> frame = std::vector<uint16_t>(kWidth * kHeight);
  bool ready = false;

  Context() {
    uint32_t* depth = nullptr;
    uint32_t words = 0;
    ready = r.Init() == 0 && r.AllocDepthBuffer(&depth, &words) == 0;
    r.SetRenderTarget(frame.data(), 0, 0, kWidth, kHeight);
    r.SetFieldOfView(30, 1);
    r.matrices.Reset();
  }
  uint16_t Pixel(int x, int y) const { return frame[size_t(y) * kWidth + x]; }
  uint32_t Depth(int x, int y) const { return r.depthBuffer[size_t(y) * kWidth + x]; }
  int DrawnPixels() const {
    int n = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) n += r.depthBuffer[i] != 0;
    return n;
  }
  void Clear() {
    std::fill(frame.begin(), frame.end(), 0);
    std::fill(r.depthBuffer, r.depthBuffer + kWidth * kHeight, 0);
  }
};

// A vertex at a view position (world units; z negative in front), transformed
// so that its clip flags are set.
inline ProjVertex ViewVertex(CRasterizer& r, int32_t x, int32_t y, int32_t z) {
  ProjVertex v;
  v.modelX = x;
  v.modelY = y;
  v.modelZ = z;
  r.TransformVertex(v);
  return v;
}

inline uint32_t Mode(uint32_t rasterizer, uint32_t span) {
  return span << 22 | rasterizer << 18;
}

// A polygon over three vertices with texture coordinates (1024ths).
inline RenderPolygon Polygon(ProjVertex* a, ProjVertex* b, ProjVertex* c, uint32_t mode,
                             const uint16_t (&uv)[6] = {0, 0, 1024, 0, 0, 1024}) {
  RenderPolygon p;
  p.key = kPolygonCullBack;
  ProjVertex* v[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    p.corners[k].vertex = v[k];
    p.corners[k].u = uv[2 * k];
    p.corners[k].v = uv[2 * k + 1];
    p.corners[k].red = uint8_t(60 + 90 * k);
    p.corners[k].green = uint8_t(200 - 70 * k);
    p.corners[k].blue = uint8_t(30 + 100 * (k == 1));
  }
  p.mode = mode;
  return p;
}

// Draws a model's polygons by hand, the way the model's own drawing should:
// corners b, a, c over the transformed vertices v, each with its own texture
// coordinates, textured through *slot with SpanTex.
template <class Polygons>
void DrawModelPolygons(CRasterizer& r, CTexture** slot, ProjVertex* v, const Polygons& polygons) {
  for (const auto& p : polygons) {
    const uint16_t idx[3] = {p.b, p.a, p.c};
    const int from[3] = {1, 0, 2};
    RenderPolygon poly;
    for (int c = 0; c < 3; ++c) {
      poly.corners[c].vertex = &v[idx[c]];
      poly.corners[c].u = p.uv[2 * from[c]];
      poly.corners[c].v = p.uv[2 * from[c] + 1];
    }
    poly.mode = Mode(5, 7) | 9u << 27;
    r.SetTexture(slot);
    r.DrawPolygon(poly);
  }
}

// A screen corner for calling the rasterisers directly.
inline ScreenCorner Corner(int32_t x, int32_t y, int32_t depth = 100, uint16_t u = 0, uint16_t v = 0) {
  ScreenCorner c;
  c.x = x;
  c.y = y;
  c.depth = depth;
  c.u = u;
  c.v = v;
  c.red = c.green = c.blue = 200;
  return c;
}

// A fresh frame of the sky colour seen from a camera at (0, -distance,
// height) looking along +y (view x = x, view y = z - height, view z =
// -(y + distance)).
inline void BeginSkyFrame(Context& ctx, uint16_t sky, int32_t distance, int32_t height) {
  ctx.r.BeginFrame();
  ctx.Clear();
  std::fill(ctx.frame.begin(), ctx.frame.end(), sky);
  Mat34* top = ctx.r.matrices.Reset();
  MatClear(*top);
  top->At(0, 0) = 4096;
  top->At(1, 2) = 4096;
  top->At(2, 1) = -4096;
  top->m[10] = -height * 16;
  top->m[11] = -distance * 16;
}

// The sky frame with the floor z = 0 from x -3000 to 3000 and y nearY to
// 5000 drawn grey (96).
inline void BeginFloorFrame(Context& ctx, uint16_t sky, int32_t distance, int32_t height, int32_t nearY) {
  BeginSkyFrame(ctx, sky, distance, height);
  ProjVertex v[4];
  const int32_t corners[4][2] = {{-3000, nearY}, {3000, nearY}, {3000, 5000}, {-3000, 5000}};
  for (int k = 0; k < 4; ++k) v[k] = ViewVertex(ctx.r, corners[k][0], corners[k][1], 0);
  // Both windings: the one facing away is culled.
  const int triangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}};
  for (const auto& t : triangles) {
    ProjVertex a = v[t[0]], b = v[t[1]], c = v[t[2]];
    ctx.r.DrawColoredTriangle(&a, &b, &c, 96, 96, 96, 0);
  }
  ctx.r.FlushDeferred();
}

// The checksum of the context's frame and depth buffer.
inline uint64_t Checksum(const Context& c) {
  return golden::FrameChecksum(c.frame.data(), c.r.depthBuffer, c.frame.size());
}

}  // namespace polygon_test
