// The per-vertex work of the render context (transform with clip flags, then
// projection through the reciprocal table) and the sprite rectangle fillers.
#include <benchmark/benchmark.h>

#include <vector>

#include "render/rasterizer.h"
#include "render/texture.h"

namespace {

// frame is built before the body runs, so its pixels exist when they become the 540 x 320 target.
// The top matrix is moved 300 back along z and turned about z after BeginFrame.
struct Context {
  Context() {
    r.Init();
    r.AllocDepthBuffer(nullptr, nullptr);
    r.SetRenderTarget(frame.data(), 540, 320);
    r.SetFieldOfView(30, 1);
    r.BeginFrame();
    MatTranslate(*r.matrices.top, 0, 0, -300);
    MatRotateZ(*r.matrices.top, 300);
  }
  CRasterizer r;
  std::vector<uint16_t> frame = std::vector<uint16_t>(540 * 320);
};

void BM_TransformAndProject(benchmark::State& state) {
  Context c;
  // Model coordinates fall in -100 to 99; vertex 20, for example, gives (40, -40, -40).
  std::vector<ProjVertex> vertices(192);
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].modelX = static_cast<int32_t>(i * 7 % 200) - 100;
    vertices[i].modelY = static_cast<int32_t>(i * 13 % 200) - 100;
    vertices[i].modelZ = static_cast<int32_t>(i * 3 % 200) - 100;
  }
  for (auto _ : state) {
    for (ProjVertex& v : vertices) {
      c.r.TransformVertex(v);
      // Projection reads the view coordinates that TransformVertex has just written into v, so the
      // two calls must keep this order.
      c.r.ProjectVertex(Vec3{v.viewX, v.viewY, v.viewZ}, v);
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * vertices.size());
}
BENCHMARK(BM_TransformAndProject);

void BM_SpriteRect(benchmark::State& state) {
  Context c;
  // Static, so the arena is made once and outlives every run. The binding is cleared at the end.
  static std::vector<uint8_t> arena(kTextureArenaBytes);
  BindTextureArenas(arena.data());
  CTexture texture;
  (void)texture.MakeDefault();
  texture.texels[0] = 1;
  // A nonzero second argument picks the A3I5 format and the blending filler; zero picks format 0
  // and the plain filler.
  texture.format = static_cast<uint8_t>(state.range(1) ? TEXFMT_A3I5 : 0);
  texture.texels[1] = 0xE1;
  c.r.currentTexture = &texture;
  ScreenCorner a, b;
  a.depth = 100;
  // Corner b sits at (n, n), so one call covers n * n pixels; for n = 64 that is 4096 items.
  b.x = b.y = static_cast<int32_t>(state.range(0));
  b.u = b.v = 1024;
  for (auto _ : state) {
    if (state.range(1)) {
      c.r.BlendSpriteRect(a, b);
    } else {
      c.r.FillSpriteRect(a, b);
    }
    benchmark::DoNotOptimize(c.frame.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
  BindTextureArenas(nullptr);
}
BENCHMARK(BM_SpriteRect)->ArgsProduct({{16, 64}, {0, 1}});

}  // namespace
