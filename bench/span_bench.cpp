// Pixel rates of the span routines beside their plain reference forms, and
// triangles through the whole set-up.
//
//   make bench ARGS=...   or   build/run/karvessa_bench --benchmark_filter=Span
//
// Span benchmarks are named Pipeline/Form/Size/Length/Depth: Form is "sized"
// (the game's routine) or "reference"; Depth "pass" draws every pixel (each
// pass is nearer than the last), "fail" draws none (the depth buffer is full).
// Instructions per pixel: bench/instructions_per_pixel.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/rasterizer.h"
#include "render/spans/light_tables.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_reference.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "render/texture.h"

namespace {

// Row pitch and clip width of the span scene, so the longest registered span, 540 pixels, exactly
// fills a row.
constexpr int kPitch = 540;
// Rows each fill call draws; every item or pixel figure is the span length times this, 1024 for a
// 64-pixel span.
constexpr int kRows = 16;

// Each routine out of line under its own name, so that instruction counts can
// be taken per routine.
#define BENCH_SPAN(name, body)                                                                      \
  [[gnu::noinline]] void name(CRasterizer& r, SpanEdge& l, const SpanEdge& s, int32_t y, int32_t n, \
                              int32_t& rx, int32_t rs) {                                            \
    body;                                                                                           \
  }
// SizedTexAlphaA5I3, SizedTexAlphaA3I5 and the like call the same routine as their plain name;
// they differ only by the texel format their kPipelines entry sets on the scene's texture.
BENCH_SPAN(SizedGouraud, SpanGouraud(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedGouraudAlpha, SpanGouraudAlpha(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTex, SpanTex(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexKey, SpanTexKey(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexKeyFast, SpanTexKeyFast(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexLit, SpanTexLit(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexLitMultiplied, wide::SpanTexLit(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlpha, SpanTexAlpha(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaA5I3, SpanTexAlpha(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaA3I5, SpanTexAlpha(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaKey, SpanTexAlphaKey(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaRGB, SpanTexAlphaRGB(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaKeyRGB, SpanTexAlphaKeyRGB(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaKeyA5I3, SpanTexAlphaKey(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaKeyA3I5, SpanTexAlphaKey(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaRGBA5I3, SpanTexAlphaRGB(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaRGBA3I5, SpanTexAlphaRGB(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaKeyRGBA5I3, SpanTexAlphaKeyRGB(r, l, s, y, n, rx, rs))
BENCH_SPAN(SizedTexAlphaKeyRGBA3I5, SpanTexAlphaKeyRGB(r, l, s, y, n, rx, rs))
BENCH_SPAN(ReferenceGouraud, spans::reference::Gouraud(r, l, s, y, n, rx, rs, false))
BENCH_SPAN(ReferenceGouraudAlpha, spans::reference::Gouraud(r, l, s, y, n, rx, rs, true))
BENCH_SPAN(ReferenceTex, spans::reference::Textured(r, l, s, y, n, rx, rs, false))
BENCH_SPAN(ReferenceTexKey, spans::reference::Textured(r, l, s, y, n, rx, rs, true))
BENCH_SPAN(ReferenceTexKeyFast, spans::reference::TexturedKeyPaired(r, l, s, y, n, rx, rs))
BENCH_SPAN(ReferenceTexLit, spans::reference::TexturedLit(r, l, s, y, n, rx, rs))
BENCH_SPAN(ReferenceTexLitMultiplied, spans::reference::TexturedLitMultiplied(r, l, s, y, n, rx, rs))
BENCH_SPAN(ReferenceTexAlpha, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, false, false))
BENCH_SPAN(ReferenceTexAlphaA5I3, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, false, false))
BENCH_SPAN(ReferenceTexAlphaA3I5, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, false, false))
BENCH_SPAN(ReferenceTexAlphaKey, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, true, false))
BENCH_SPAN(ReferenceTexAlphaRGB, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, false, true))
BENCH_SPAN(ReferenceTexAlphaKeyRGB, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, true, true))
BENCH_SPAN(ReferenceTexAlphaKeyA5I3, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, true, false))
BENCH_SPAN(ReferenceTexAlphaKeyA3I5, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, true, false))
BENCH_SPAN(ReferenceTexAlphaRGBA5I3, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, false, true))
BENCH_SPAN(ReferenceTexAlphaRGBA3I5, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, false, true))
BENCH_SPAN(ReferenceTexAlphaKeyRGBA5I3, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, true, true))
BENCH_SPAN(ReferenceTexAlphaKeyRGBA3I5, spans::reference::TexturedAlpha(r, l, s, y, n, rx, rs, true, true))
#undef BENCH_SPAN

struct Pipeline {
  // First part of every benchmark name this entry registers.
  const char* name;
  SpanFiller sized;
  // RegisterAll registers each entry twice, form 0 with sized and form 1 with reference.
  SpanFiller reference;
  // False: only the 8x8 size is registered and the size is left out of the name, so such an entry
  // gives 24 benchmarks (2 forms, 6 lengths, 2 depths) where a textured one gives 72.
  bool textured;
  uint8_t format = 0;  // texel format of the texture (translucent pipelines)
};
// Registration follows the order of this table.
const Pipeline kPipelines[] = {
    {"SpanGouraud", SizedGouraud, ReferenceGouraud, false},
    {"SpanGouraudAlpha", SizedGouraudAlpha, ReferenceGouraudAlpha, false},
    {"SpanTex", SizedTex, ReferenceTex, true},
    {"SpanTexKey", SizedTexKey, ReferenceTexKey, true},
    {"SpanTexKeyFast", SizedTexKeyFast, ReferenceTexKeyFast, true},
    {"SpanTexLit", SizedTexLit, ReferenceTexLit, true},
    // The second build's: three multiplies a pixel.
    {"SpanTexLitMultiplied", SizedTexLitMultiplied, ReferenceTexLitMultiplied, true},
    {"SpanTexAlpha", SizedTexAlpha, ReferenceTexAlpha, true},
    {"SpanTexAlphaA5I3", SizedTexAlphaA5I3, ReferenceTexAlphaA5I3, true, TEXFMT_A5I3},
    {"SpanTexAlphaA3I5", SizedTexAlphaA3I5, ReferenceTexAlphaA3I5, true, TEXFMT_A3I5},
    {"SpanTexAlphaKey", SizedTexAlphaKey, ReferenceTexAlphaKey, true},
    {"SpanTexAlphaRGB", SizedTexAlphaRGB, ReferenceTexAlphaRGB, true},
    {"SpanTexAlphaKeyRGB", SizedTexAlphaKeyRGB, ReferenceTexAlphaKeyRGB, true},
    {"SpanTexAlphaKeyA5I3", SizedTexAlphaKeyA5I3, ReferenceTexAlphaKeyA5I3, true, TEXFMT_A5I3},
    {"SpanTexAlphaKeyA3I5", SizedTexAlphaKeyA3I5, ReferenceTexAlphaKeyA3I5, true, TEXFMT_A3I5},
    {"SpanTexAlphaRGBA5I3", SizedTexAlphaRGBA5I3, ReferenceTexAlphaRGBA5I3, true, TEXFMT_A5I3},
    {"SpanTexAlphaRGBA3I5", SizedTexAlphaRGBA3I5, ReferenceTexAlphaRGBA3I5, true, TEXFMT_A3I5},
    {"SpanTexAlphaKeyRGBA5I3", SizedTexAlphaKeyRGBA5I3, ReferenceTexAlphaKeyRGBA5I3, true, TEXFMT_A5I3},
    {"SpanTexAlphaKeyRGBA3I5", SizedTexAlphaKeyRGBA3I5, ReferenceTexAlphaKeyRGBA3I5, true, TEXFMT_A3I5},
};

// Owns every buffer its rasterizer draws into; r keeps raw pointers to the vectors and to texture,
// so the scene is used where it was built and must outlive every fill call on r.
struct SpanScene {
  // Colour and depth each hold kPitch * kRows entries, zero at start, so the pass case's first
  // depth of 1 lies above every stored depth.
  std::vector<uint16_t> color = std::vector<uint16_t>(kPitch * kRows);
  std::vector<uint32_t> depth = std::vector<uint32_t>(kPitch * kRows);
  // Sized in the constructor to width times height texels, 4096 for 64x64.
  std::vector<uint8_t> texels;
  std::vector<uint16_t> palette = std::vector<uint16_t>(256);
  CTexture texture;
  CRasterizer r;

  // fail fills the depth buffer so that no pixel can pass; format goes straight to the texture and
  // is 0 when the pipeline names none.
  SpanScene(int log2Width, int log2Height, bool fail, uint8_t format = 0)
      : texels(size_t(1) << (log2Width + log2Height)) {
    // Holes (texel 0) in blocks over a quarter of the texture, as in the
    // keyed textures of the game: an eighth of each side a block (8x8 texels
    // on a 64x64 texture), so that every size has holes and texels
    // (KARVESSA_SCATTERED_HOLES=1: one texel in eight instead, the worst case
    // for the blocks of four).
    const bool scattered = std::getenv("KARVESSA_SCATTERED_HOLES") != nullptr;
    // Each block is an eighth of a side: shift 3 on a 64-texel side gives 8-texel blocks, while
    // shift 0 on an 8-texel side makes every texel its own block.
    const int blockShiftX = log2Width - 3, blockShiftY = log2Height - 3;
    for (size_t i = 0; i < texels.size(); ++i) {
      // Textures are row-major with a power-of-two width, so the low log2Width bits of the index
      // give x and the rest give y.
      const size_t x = i & ((size_t(1) << log2Width) - 1), y = i >> log2Width;
      // A block is a hole when its column and row numbers sum to a multiple of four, two of every
      // eight blocks in a row, hence a quarter; texel (8, 24) of a 64x64 texture lies in block (1,
      // 3), whose sum is 4, so it is a hole.
      const bool hole = scattered ? i % 8 == 3 : ((x >> blockShiftX) + (y >> blockShiftY)) % 4 == 0;
      texels[i] = hole ? 0 : uint8_t(i * 29 + 1);
    }
    // Masked to 15 bits, so bit 15 of every palette entry is clear.
    for (int i = 0; i < 256; ++i) palette[i] = uint16_t(i * 97 & 0x7FFF);
    texture.log2Width = uint8_t(log2Width);
    texture.log2Height = uint8_t(log2Height);
    texture.format = format;
    texture.texels = texels.data();
    // Both palette pointers name the same 256 entries.
    texture.palette = texture.paletteBlock = palette.data();
    r.polygonAlpha = 20;
    r.pitch = kPitch;
    r.clipWidth = kPitch;
    // RunSpan draws from row 0, so every fill call writes these same kRows rows.
    r.colorOrigin = color.data();
    r.depthBuffer = depth.data();
    r.currentTexture = &texture;
    // Half a texel a pixel across a 64-texel side (textures are mostly drawn
    // magnified on this screen); KARVESSA_MINIFIED=1: about 1.8 texels.
    const bool minified = std::getenv("KARVESSA_MINIFIED") != nullptr;
    r.dudx = minified ? 0x0731 : 0x0200;
    r.dvdx = minified ? 0x0213 : 0x0090;
    // Red and blue rise and green falls across a span, so no colour channel has a zero gradient.
    r.drdx = 0x3000;
    r.dgdx = -0x2000;
    r.dbdx = 0x1000;
    r.dzdx = 0;  // one depth per row, so that every pass is nearer than the last
    // Every depth is set to its largest value; RunSpan then holds left.z at 1, so no pixel passes.
    if (fail) std::fill(depth.begin(), depth.end(), 0xFFFFFFFFu);
  }
};

// Pixels handed to span routines over the whole run, warm-up runs included;
// printed at exit when KARVESSA_COUNT_PIXELS is set, for the instruction count.
struct PixelCount {
  // g_pixelCount is a namespace-scope object, so its destructor, and with it the print, runs as
  // the program exits, after every benchmark.
  int64_t pixels = 0;
  ~PixelCount() {
    if (std::getenv("KARVESSA_COUNT_PIXELS")) std::fprintf(stderr, "pixels %lld\n", (long long)pixels);
  }
} g_pixelCount;

// Times one span routine over kRows rows at a given texture size, span length and depth case; the
// scene is built once per benchmark run, outside the timed loop.
void RunSpan(benchmark::State& state, SpanFiller fill, int log2Width, int log2Height, int length, bool fail,
             uint8_t format) {
  SpanScene scene(log2Width, log2Height, fail, format);
  // Starts above the zeroed depth buffer and rises each iteration, so in the pass case every
  // iteration is nearer than the one before.
  uint32_t z = 1;
  // Second edge passed to every call; only its u and v are set.
  SpanEdge step;
  step.u = 0x1234;
  step.v = 0x0777;
  for (auto _ : state) {
    // Rebuilt each iteration because the routine takes it by non-const reference, so every call
    // starts from the same x, u, v and colour.
    SpanEdge left;
    left.x = 0;
    left.z = fail ? 1 : z++;
    left.u = 0x4000;
    left.v = 0x1000;
    // Colours and x carry 16 fraction bits: red starts at 40, and a length of 7 puts rightX at
    // 0x70000.
    left.red = 40 << 16;
    left.green = 200 << 16;
    left.blue = 90 << 16;
    // Reset each iteration as well, since it too is passed by reference.
    int32_t rightX = length << 16;
    fill(scene.r, left, step, 0, kRows, rightX, 0);
    g_pixelCount.pixels += int64_t{length} * kRows;
    // Keeps the colour writes from being treated as dead.
    benchmark::DoNotOptimize(scene.color.data());
  }
  // Items are pixels: 64-pixel spans count 1024 an iteration, so the reported rate is pixels per
  // second.
  state.SetItemsProcessed(state.iterations() * int64_t{length} * kRows);
}

// Triangles through DrawMeshTriangle with SpanTex on a 64x64 texture.
enum class TriangleCase { kUnclipped, kNearClipped, kSideClipped, kCulled };

// Times DrawMeshTriangle alone on a full rasterizer with its own 540x320 frame and depth buffer;
// the vertex transforms and the winding probe run once, before the timed loop.
void RunTriangle(benchmark::State& state, TriangleCase which) {
  std::vector<uint16_t> frame(540 * 320);
  CRasterizer r;
  uint32_t* depth = nullptr;
  uint32_t words = 0;
  // A nonzero result from either set-up call marks the benchmark skipped instead of timing a
  // half-built context.
  if (r.Init() != 0 || r.AllocDepthBuffer(&depth, &words) != 0) {
    state.SkipWithError("render context");
    return;
  }
  r.SetRenderTarget(frame.data(), 0, 0, 540, 320);
  r.SetFieldOfView(30, 1);
  r.matrices.Reset();
  // Used only for its 64x64 texture; SetTexture receives the address of the local pointer, so both
  // stay alive through the loop.
  SpanScene textureScene(6, 6, false);
  CTexture* texture = &textureScene.texture;
  r.SetTexture(&texture);

  // Three x, y, z corners; near_clipped moves the third corner's z from -800 to -30 and
  // side_clipped moves the first corner's x from -200 to -700, leaving the rest the same.
  int32_t corners[9] = {-200, -100, -900, 200, -100, -900, 0, 120, -800};
  if (which == TriangleCase::kNearClipped) corners[8] = -30;
  if (which == TriangleCase::kSideClipped) corners[0] = -700;
  ProjVertex v[3];
  RenderPolygon p;
  p.key = kPolygonCullBack;
  p.mode = 7u << 22 | 5u << 18;  // SpanTex, textured rasteriser
  const uint16_t uv[6] = {0, 0, 1024, 0, 512, 1024};
  for (int k = 0; k < 3; ++k) {
    v[k].modelX = corners[3 * k];
    v[k].modelY = corners[3 * k + 1];
    v[k].modelZ = corners[3 * k + 2];
    // Transformed once here; the timed loop redraws the same projected vertices.
    r.TransformVertex(v[k]);
    p.corners[k].vertex = &v[k];
    p.corners[k].u = uv[2 * k];
    p.corners[k].v = uv[2 * k + 1];
  }
  if (which == TriangleCase::kCulled) std::swap(p.corners[1], p.corners[2]);
  // Whichever winding draws, the culled case takes the other one.
  r.DrawMeshTriangle(p);
  // Any nonzero depth after the probe means the triangle drew.
  bool drew = false;
  for (int i = 0; i < 540 * 320; ++i) drew |= r.depthBuffer[i] != 0;
  // In the unclipped case, drawing nothing gives false equals false, so the corners swap to the
  // winding that draws; in the culled case, drawing gives true equals true, so they swap back to
  // the culled winding.
  if (drew == (which == TriangleCase::kCulled)) std::swap(p.corners[1], p.corners[2]);
  for (auto _ : state) {
    state.PauseTiming();
    // Cleared outside the timing, so every draw starts from the same zeroed depth buffer as the
    // probe did.
    std::memset(r.depthBuffer, 0, 540 * 320 * sizeof(uint32_t));
    state.ResumeTiming();
    r.DrawMeshTriangle(p);
    benchmark::DoNotOptimize(frame.data());
  }
}

// Builds the light tables once, then registers every span benchmark and the four triangle cases;
// kRegistered runs it during static initialisation.
int RegisterAll() {
  BuildLightTables();
  // Texture sides given as powers of two: 8x8, 64x64 and 256x256.
  const spans::TextureSize sizes[] = {{3, 3}, {6, 6}, {8, 8}};
  // Short lengths, a 64-pixel span and a whole 540-pixel row.
  const int lengths[] = {1, 3, 4, 7, 64, 540};
  for (const Pipeline& p : kPipelines) {
    for (int form = 0; form < 2; ++form) {
      for (const auto& size : sizes) {
        if (!p.textured && size.log2Width != 3) continue;
        for (int length : lengths) {
          for (bool fail : {false, true}) {
            // Names come out as SpanTexKey/sized/64x64/7/fail, or as
            // SpanGouraud/reference/540/pass for an untextured pipeline.
            std::string name = std::string(p.name) + (form ? "/reference/" : "/sized/");
            if (p.textured)
              name += std::to_string(1 << size.log2Width) + "x" + std::to_string(1 << size.log2Height) + "/";
            name += std::to_string(length) + (fail ? "/fail" : "/pass");
            benchmark::RegisterBenchmark(name.c_str(), RunSpan, form ? p.reference : p.sized, size.log2Width,
                                         size.log2Height, length, fail, p.format);
          }
        }
      }
    }
  }
  const std::pair<const char*, TriangleCase> triangles[] = {
      {"Triangle/unclipped", TriangleCase::kUnclipped},
      {"Triangle/near_clipped", TriangleCase::kNearClipped},
      {"Triangle/side_clipped", TriangleCase::kSideClipped},
      {"Triangle/culled", TriangleCase::kCulled}};
  for (const auto& [name, which] : triangles) benchmark::RegisterBenchmark(name, RunTriangle, which);
  return 0;
}
// Initialising this namespace-scope constant calls RegisterAll during static initialisation, so
// the benchmark list is complete before the benchmark library runs it.
const int kRegistered = RegisterAll();

}  // namespace
