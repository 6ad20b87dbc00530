#include "render/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "render/texture.h"
#include "render/view_camera.h"
#include "tests/render/memory_stream.h"

namespace {

class RasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(r.Init(), 0);
    ASSERT_EQ(r.AllocDepthBuffer(&depth, &depthWords), 0);
    r.SetRenderTarget(frame.data(), 540, 320);
    r.SetFieldOfView(30, 1);
    r.BeginFrame();  // the camera's view is the identity
  }

  ProjVertex Transformed(int32_t x, int32_t y, int32_t z) {
    ProjVertex v;
    v.modelX = x;
    v.modelY = y;
    v.modelZ = z;
    r.TransformVertex(v);
    return v;
  }

  CRasterizer r;
  std::vector<uint16_t> frame = std::vector<uint16_t>(540 * 320);
  uint32_t* depth = nullptr;
  uint32_t depthWords = 0;
};

}  // namespace

TEST_F(RasterizerTest, InitialState) {
  EXPECT_EQ(r.polygonAlpha, 31u);
  EXPECT_EQ(r.orthographic, 0);
  EXPECT_EQ(r.reciprocals[0], 0x400000u);
  EXPECT_EQ(r.reciprocals[1], 0x400000u);
  EXPECT_EQ(r.reciprocals[3], 0x400000u / 3);
  EXPECT_EQ(r.reciprocals[65567], 63u);
  EXPECT_EQ(r.Reciprocal(-5), r.reciprocals[0]);
  EXPECT_EQ(r.Reciprocal(1 << 20), 63u);
  EXPECT_EQ(depthWords, 692224u / 4);
  EXPECT_EQ(depth, r.depthBuffer);
  EXPECT_EQ(r.polygonPool[5].corners[2].vertex, &r.vertexPool[17]);
  ASSERT_NE(r.camera, nullptr);
  EXPECT_EQ(r.matrices.capacity, 8u);

  EXPECT_EQ(r.spanTable[0].span, &SpanEmpty);
  EXPECT_EQ(r.spanTable[4].span, &SpanGouraud);
  EXPECT_EQ(r.spanTable[2].span, &SpanGouraudAlpha);
  EXPECT_EQ(r.spanTable[9].span, &SpanTex);
  EXPECT_EQ(r.spanTable[13].span, &SpanTexKeyFast);
  EXPECT_EQ(r.spanTable[21].span, &SpanTexAlphaKey);
  EXPECT_TRUE(r.spanTable[22].polygon == &CRasterizer::DrawMeshTriangle);
  EXPECT_TRUE(r.spanTable[23].polygon == &CRasterizer::DrawSpriteQuad);
  EXPECT_TRUE(r.spanTable[24].corners == &CRasterizer::RasterizeGouraud);
  EXPECT_TRUE(r.spanTable[30].corners == &CRasterizer::RasterizeTextured);
  for (int i = 0; i < 22; ++i) EXPECT_NE(r.spanTable[i].span, nullptr) << i;

  r.Free();
  EXPECT_EQ(r.depthBuffer, nullptr);
  EXPECT_EQ(r.camera, nullptr);
}

TEST_F(RasterizerTest, RenderTargetAndFieldOfView) {
  EXPECT_EQ(r.centerX, 270);
  EXPECT_EQ(r.centerY, 160);
  EXPECT_EQ(r.clipWidth, 540);
  EXPECT_EQ(r.clipHeight, 320);
  EXPECT_EQ(r.colorOrigin, frame.data());
  EXPECT_EQ(r.focalLength, 599);
  EXPECT_EQ(r.fieldOfView, 30);

  // The planes: unit normals in Q14, built from the focal length minus 4.
  for (auto [plane, half] : {std::pair{r.planeY, 160}, std::pair{r.planeX, 270}}) {
    double t = 595.0 / half, k = 1.0 / std::sqrt(t * t + 1.0);
    EXPECT_NEAR(plane[0], -(t * 16384 * k), 1.0);
    EXPECT_NEAR(plane[1], k * 16384, 1.0);
  }

  // The same angle without force changes nothing.
  r.focalLength = 1;
  r.SetFieldOfView(30, 0);
  EXPECT_EQ(r.focalLength, 1);
  r.SetFieldOfView(30, 1);
  EXPECT_EQ(r.focalLength, 599);
  r.SetFieldOfView(60, 0);
  EXPECT_LT(r.focalLength, 599);
  // An angle of 0 or less keeps the angle and only recomputes the projection.
  int32_t focal = r.focalLength;
  r.SetFieldOfView(0, 1);
  EXPECT_EQ(r.fieldOfView, 60);
  EXPECT_EQ(r.focalLength, focal);

  r.SetRenderTarget(frame.data(), 2, 3, 100, 50);
  EXPECT_EQ(r.clipWidth, 98);
  EXPECT_EQ(r.clipHeight, 47);
  EXPECT_EQ(r.colorOrigin, frame.data() + 2 + 3 * 100);
  r.SetRenderTarget(frame.data(), 0, 0, -4, 10);
  EXPECT_EQ(r.clipWidth, 0);
  EXPECT_EQ(r.centerX, 0);
}

TEST_F(RasterizerTest, ClipFlags) {
  struct {
    int32_t x, y, z;
    uint32_t flags;
  } cases[] = {{0, 0, -10000, CLIP_DEPTH_RANGE},
               {500, -900, -10000, CLIP_DEPTH_RANGE},
               {0, 0, 4001, CLIP_DEPTH_RANGE},
               {0, 0, -9999, 0},
               {0, 0, -64, 0},
               {0, 0, -63, CLIP_NEAR},
               {0, 0, -100, 0},
               {45, 0, -100, 0},
               {46, 0, -100, CLIP_RIGHT},
               {-46, 0, -100, CLIP_LEFT},
               {0, 26, -100, 0},
               {0, 27, -100, CLIP_TOP},
               {0, -27, -100, CLIP_BOTTOM},
               {-1000, 1000, -100, CLIP_LEFT | CLIP_TOP},
               {0, 0, 10, CLIP_NEAR | CLIP_LEFT | CLIP_RIGHT | CLIP_TOP | CLIP_BOTTOM},
               // Far off to the side: the plane products would wrap in 32 bits.
               {300000, 0, -1000, CLIP_RIGHT},
               {-300000, 0, -1000, CLIP_LEFT}};
  for (auto c : cases) {
    ProjVertex v = Transformed(c.x, c.y, c.z);
    EXPECT_EQ(v.clipFlags, c.flags) << c.x << "," << c.y << "," << c.z;
    EXPECT_EQ(v.depth, 0);
    EXPECT_EQ(v.viewZ, c.z * 16);
  }

  // The transform goes through the top matrix.
  MatTranslate(*r.matrices.top, 0, 0, -200);
  EXPECT_EQ(Transformed(0, 0, 100).clipFlags, 0u);
  EXPECT_EQ(Transformed(0, 0, 100).viewZ, -100 * 16);
  EXPECT_EQ(Transformed(0, 0, 150).clipFlags, CLIP_NEAR);
}

TEST_F(RasterizerTest, Projection) {
  struct {
    int32_t vx, vy, vz;
    int32_t x, y, depth;
  } cases[] = {
      {0, 0, -1600, 270, 160, 100},                                 // centre, 100 units in front
      {1600, 0, -1600, 867, 160, 100},                              // one unit right per unit ahead
      {0, 1600, -1600, 270, -437, 100},                             // up is up on the screen
      {1600, 0, -16000, 329, 160, 1000},                            // the far path
      {0, 0, -80, 270, 160, 8},                                     // 5 units: projected as if 8
      {16, 0, -80, 270 + 74, 160, 8},    {0, 0, 100, 270, 160, 8},  // behind the camera, likewise
      {0, 0, -2000000, 270, 160, 65567},                            // the depth word is limited
      {0, 0, -8192, 270, 160, 512},                                 // the last band before the far path
  };
  for (auto c : cases) {
    ProjVertex out;
    r.ProjectVertex(Vec3{c.vx, c.vy, c.vz}, out);
    EXPECT_EQ(out.screenX, c.x) << c.vx << "," << c.vy << "," << c.vz;
    EXPECT_EQ(out.screenY, c.y) << c.vx << "," << c.vy << "," << c.vz;
    EXPECT_EQ(out.depth, c.depth) << c.vz;
  }
  // Every band agrees with the far path about where a point lands.
  for (int32_t units = 9; units < 600; units += 7) {
    ProjVertex out;
    r.ProjectVertex(Vec3{units * 16, 0, -units * 16}, out);
    EXPECT_NEAR(out.screenX, 270 + 599, 8) << units;
  }

  int32_t sx = 0, sy = 0;
  r.ProjectPoint(0, 0, -100, &sx, &sy);
  EXPECT_EQ(sx, 270);
  EXPECT_EQ(sy, 160);

  r.orthographic = 1;
  ProjVertex out;
  r.ProjectVertex(Vec3{160, -320, -1600}, out);
  EXPECT_EQ(out.screenX, 10);
  EXPECT_EQ(out.screenY, 20);
  EXPECT_EQ(out.depth, 6 + 64);
  r.ProjectVertex(Vec3{0x01000010, 0, 0}, out);  // x taken as a 24-bit value
  EXPECT_EQ(out.screenX, 1);
}

TEST_F(RasterizerTest, SphereVisibility) {
  struct {
    int32_t x, y, z, radius, visible;
  } cases[] = {{0, 0, -100, 10, 1},    {0, 0, -8005, 4, 0},    {0, 0, -8005, 6, 1},   {0, 0, -50, 10, 0},
               {0, 0, -74, 10, 1},     {-200, 0, -100, 10, 0}, {200, 0, -100, 10, 0}, {0, 200, -100, 10, 0},
               {0, -200, -100, 10, 0}, {-200, 0, -100, 300, 1}};
  for (auto c : cases) {
    EXPECT_EQ(r.IsSphereVisible(c.x, c.y, c.z, c.radius), c.visible)
        << c.x << "," << c.y << "," << c.z << " r " << c.radius;
  }
}

TEST_F(RasterizerTest, FrameStartAndTexture) {
  depth[0] = 5;
  depth[540 * 320 - 1] = 7;
  r.deferredCount = 12;
  r.deferMode = 1;
  MatMakeRotateZ(r.camera->view, 100);
  uint32_t frames = r.frameCounter;
  MatTranslate(*r.matrices.Push(), 1, 2, 3);
  r.BeginFrame();
  EXPECT_EQ(r.frameCounter, frames + 1);
  EXPECT_EQ(depth[0], 0u);
  EXPECT_EQ(depth[540 * 320 - 1], 0u);
  EXPECT_EQ(r.deferredCount, 0);
  EXPECT_EQ(r.deferMode, 0);
  EXPECT_EQ(r.matrices.top, r.matrices.base);
  EXPECT_EQ(*r.matrices.top, r.camera->view);

  // A render target larger than the depth buffer clears no further than it.
  std::vector<uint16_t> big(1024 * 1024);
  r.SetRenderTarget(big.data(), 1024, 1024);
  r.BeginFrame();

  CTexture texture;
  CTexture* slot = &texture;
  r.SetTexture(&slot);
  EXPECT_EQ(r.currentTexture, &texture);
  slot = nullptr;
  r.SetTexture(&slot);
  EXPECT_EQ(r.currentTexture, nullptr);
  r.currentTexture = &texture;
  r.SetTexture(nullptr);
  EXPECT_EQ(r.currentTexture, nullptr);
}

// --- sprite rectangles ---

namespace {

// A small target so that whole images can be written out as text.
constexpr int kW = 16, kH = 8;
constexpr uint16_t kBack = 0x1111;

class SpriteRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindTextureArenas(arena.data());
    ASSERT_EQ(r.Init(), 0);
    ASSERT_EQ(r.AllocDepthBuffer(nullptr, nullptr), 0);
    r.SetRenderTarget(frame.data(), kW, kH);
    r.BeginFrame();
    std::fill(frame.begin(), frame.end(), kBack);
  }
  void TearDown() override { BindTextureArenas(nullptr); }

  // An 8x8 texture of format `format` whose texel (x, y) is texel(x, y).
  template <class Fn>
  void MakeTexture(uint8_t format, const std::vector<uint16_t>& palette, Fn texel) {
    std::vector<uint8_t> bytes = {8, 0, 8, 0, format, static_cast<uint8_t>(palette.size()), 1};
    for (uint16_t c : palette) {
      bytes.push_back(static_cast<uint8_t>(c));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) bytes.push_back(texel(x, y));
    }
    MemoryStream s{bytes};
    ASSERT_EQ(texture.Load(&s), 0);
    r.currentTexture = &texture;
  }

  static ScreenCorner Corner(int32_t x, int32_t y, uint16_t u, uint16_t v, int32_t depth = 100) {
    ScreenCorner c;
    c.x = x;
    c.y = y;
    c.u = u;
    c.v = v;
    c.depth = depth;
    return c;
  }

  // The frame as text: '.' for the background, else the letter of the colour.
  std::vector<std::string> Picture(const std::vector<std::pair<uint16_t, char>>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < kH; ++y) {
      std::string row;
      for (int x = 0; x < kW; ++x) {
        uint16_t p = frame[y * kW + x];
        char c = p == kBack ? '.' : '?';
        for (auto [colour, letter] : legend) {
          if (p == colour) c = letter;
        }
        row += c;
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<uint8_t> arena = std::vector<uint8_t>(kTextureArenaBytes);
  CRasterizer r;
  CTexture texture;
  std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH);
};

constexpr uint16_t kRed = 0x001F, kGreen = 0x03E0, kBlue = 0x7C00;

}  // namespace

TEST_F(SpriteRectTest, FilledRectangleGolden) {
  MakeTexture(0, {0, kRed, kGreen, kBlue}, [](int x, int y) { return (x + y) & 3; });
  uint32_t z = r.reciprocals[100] << 10;
  r.depthBuffer[1 * kW + 3] = 0xFFFFFFFF;  // something nearer already drawn there
  r.depthBuffer[2 * kW + 3] = z;           // equal depth still draws
  // The whole texture width over 8 columns, half its height over 4 rows.
  r.FillSpriteRect(Corner(2, 1, 0, 0), Corner(10, 5, 1024, 512));
  std::vector<std::string> expected = {"................", "....GB.RGB......", "..RGB.RGB.......",
                                       "..GB.RGB.R......", "..B.RGB.RG......", "................",
                                       "................", "................"};
  EXPECT_EQ(Picture({{kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}}), expected);
  EXPECT_EQ(r.depthBuffer[1 * kW + 4], z);   // drawn: depth stored
  EXPECT_EQ(r.depthBuffer[1 * kW + 2], 0u);  // transparent texel: untouched
  EXPECT_EQ(r.depthBuffer[1 * kW + 3], 0xFFFFFFFF);

  // Left of and below the screen: starts at column 0 with u advanced, stops
  // at the last row.
  std::fill(frame.begin(), frame.end(), kBack);
  r.BeginFrame();
  r.FillSpriteRect(Corner(-2, 6, 0, 0), Corner(6, 10, 1024, 512));
  expected = {
      "................", "................", "................", "................",
      "................", "................", "GB.RGB..........", "B.RGB...........",
  };
  EXPECT_EQ(Picture({{kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}}), expected);

  // Rejected rectangles draw nothing.
  std::fill(frame.begin(), frame.end(), kBack);
  r.BeginFrame();
  ScreenCorner rejects[][2] = {
      {Corner(-9, 0, 0, 0), Corner(-1, 4, 1024, 1024)}, {Corner(16, 0, 0, 0), Corner(20, 4, 0, 0)},
      {Corner(0, -5, 0, 0), Corner(4, -1, 0, 0)},       {Corner(0, 8, 0, 0), Corner(4, 12, 0, 0)},
      {Corner(4, 0, 0, 0), Corner(4, 4, 0, 0)},         {Corner(0, 3, 0, 0), Corner(4, 3, 0, 0)}};
  for (auto& c : rejects) r.FillSpriteRect(c[0], c[1]);
  EXPECT_EQ(frame, std::vector<uint16_t>(kW * kH, kBack));
}

TEST_F(SpriteRectTest, BlendedRectangleGolden) {
  constexpr uint16_t kWhite = 0x7FFF;
  // Row 0 of an A3I5 texture: alpha 28 white, alpha 4 white, alpha 0, alpha 28 blue.
  MakeTexture(TEXFMT_A3I5, {kBlue, kWhite}, [](int x, int y) {
    const uint8_t row[4] = {0xE1, 0x21, 0x01, 0xE0};
    return row[x & 3];
  });
  std::fill(frame.begin(), frame.end(), kRed);
  r.depthBuffer[0 * kW + 5] = 0xFFFFFFFF;  // hidden pixel
  r.BlendSpriteRect(Corner(0, 0, 0, 0), Corner(8, 1, 1024, 128));
  auto pixel = [](int red, int green, int blue) {
    return static_cast<uint16_t>(red | green << 5 | blue << 10);
  };
  const uint16_t expected[8] = {pixel(31, 26, 26),  // f = 31 x 28 >> 5 = 27 toward white
                                pixel(31, 2, 2),    // alpha 4: f = 3
                                kRed,               // alpha 0: left alone
                                pixel(4, 0, 26),    // toward blue
                                pixel(31, 26, 26),
                                kRed,  // behind what is drawn
                                kRed,
                                pixel(4, 0, 26)};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(frame[x], expected[x]) << x;
  for (int x = 8; x < kW; ++x) EXPECT_EQ(frame[x], kRed) << x;
  for (int x = 0; x < 8; ++x) EXPECT_EQ(r.depthBuffer[x], x == 5 ? 0xFFFFFFFF : 0u);  // never written

  // Half the polygon's opacity; A5I3 texels carry five alpha bits.
  r.polygonAlpha = 16;
  std::fill(frame.begin(), frame.end(), 0);
  r.BlendSpriteRect(Corner(0, 0, 0, 0), Corner(1, 1, 128, 128));
  EXPECT_EQ(frame[0], pixel(13, 13, 13));  // f = 16 x 28 >> 5 = 14: 31 x 14 >> 5
  texture.~CTexture();
  new (&texture) CTexture();
  ResetTextureArenas();
  MakeTexture(TEXFMT_A5I3, {kBlue, kWhite}, [](int, int) { return 0xF9; });
  r.polygonAlpha = 31;
  std::fill(frame.begin(), frame.end(), 0);
  r.BlendSpriteRect(Corner(0, 0, 0, 0), Corner(1, 1, 128, 128));
  EXPECT_EQ(frame[0], pixel(29, 29, 29));  // alpha 31: f = 30
}

TEST_F(SpriteRectTest, SpriteQuadThroughThePolygonTable) {
  std::vector<uint16_t> big(540 * 320, kBack);
  r.SetRenderTarget(big.data(), 540, 320);
  r.SetFieldOfView(30, 1);
  r.BeginFrame();
  MakeTexture(0, {0, kRed}, [](int, int) { return 1; });

  ProjVertex corner, second;
  corner.viewZ = -1600;  // 100 units in front
  RenderPolygon quad;
  quad.mode = (1u << 16) | (3u << 18);  // sprite quad, opaque rectangle
  quad.corners[0].vertex = &corner;
  quad.corners[1].vertex = &second;
  quad.corners[1].u = 1024;
  quad.corners[1].v = 1024;
  quad.corners[2].u = 160;  // 10 units wide and high
  quad.corners[2].v = 160;
  quad.corners[2].alpha = 0x11;  // centred both ways
  r.DrawPolygon(quad);
  EXPECT_EQ(corner.viewX, -80);
  EXPECT_EQ(corner.viewY, 80);
  EXPECT_EQ(corner.screenX, 240);
  EXPECT_EQ(corner.screenY, 131);
  EXPECT_EQ(second.screenX, 299);
  EXPECT_EQ(second.screenY, 190);
  EXPECT_EQ(big[160 * 540 + 270], kRed);
  EXPECT_EQ(big[131 * 540 + 240], kRed);
  EXPECT_EQ(big[190 * 540 + 299], kBack);  // the bottom-right corner is exclusive
  EXPECT_EQ(big[130 * 540 + 240], kBack);

  // Beyond 8000 units nothing is drawn; a rasteriser past the table neither.
  std::fill(big.begin(), big.end(), kBack);
  r.BeginFrame();
  corner = ProjVertex{};
  corner.viewZ = -128001;
  quad.corners[2].alpha = 0;
  r.DrawPolygon(quad);
  corner = ProjVertex{};
  corner.viewZ = -1600;
  quad.mode = (1u << 16) | (15u << 18);
  r.DrawPolygon(quad);
  EXPECT_EQ(big, std::vector<uint16_t>(540 * 320, kBack));
}

// --- fog ---

TEST_F(RasterizerTest, FogFadeAndRange) {
  EXPECT_EQ(r.fogNear, 6000);
  r.fogSwitchB = 1;
  r.UpdateFogRange();
  EXPECT_EQ(r.fogNear, 100);
  EXPECT_EQ(r.fogFar, 5000);

  r.fogColorStart = 0x000000;
  r.fogColorTarget = 0xFF8040;
  r.fogTargetA = 400;
  r.fogStartB = 100;
  r.fogTargetB = -100;
  r.fogSteps = 4;
  r.fogStep = 0;
  r.StepFogFade();
  EXPECT_EQ(r.fogColor, (63 >> 3) | (32 >> 3) << 5 | (16 >> 3) << 10);
  EXPECT_EQ(r.fogCurrentA, 100);
  EXPECT_EQ(r.fogCurrentB, 50);
  r.StepFogFade();
  r.StepFogFade();
  EXPECT_NE(r.fogColorStart, 0xFF8040);
  r.StepFogFade();  // the fourth step reaches the target
  const uint16_t target = 31 | 16 << 5 | 8 << 10;
  EXPECT_EQ(r.fogColor, target);
  EXPECT_EQ(r.fogColorPacked, 31u | 8u << 10 | 16u << 21);
  EXPECT_EQ(r.fogColorStart, 0xFF8040);
  EXPECT_EQ(r.fogStartA, 400);
  EXPECT_EQ(r.fogCurrentB, -100);
  r.StepFogFade();
  EXPECT_EQ(r.fogColor, target);
  EXPECT_EQ(r.fogStep, 4);

  // A long fade with a large red difference does not wrap.
  r.fogColorStart = 0;
  r.fogColorTarget = 0xFF0000;
  r.fogSteps = 1000;
  r.fogStep = 499;
  r.StepFogFade();
  EXPECT_EQ(r.fogColor, 127 >> 3);
  // A fade without steps does nothing.
  r.fogSteps = 0;
  r.fogStep = -3;
  r.StepFogFade();
  EXPECT_EQ(r.fogStep, -3);
}

TEST_F(RasterizerTest, FogRecord) {
  r.fogNear = 100;
  r.fogFar = 5000;
  r.fogStartA = 1;
  r.fogCurrentA = 2;
  r.fogTargetA = 3;
  r.fogSwitchB = 1;
  r.fogColorStart = 0x123456;
  r.fogSteps = 9;
  r.fogColorPacked = 0x03E07C1F;
  r.fogColor = 0x7FFF;
  MemoryStream s;
  EXPECT_EQ(r.SaveFogState(&s), 1);
  ASSERT_EQ(s.bytes.size(), 76u);
  auto word = [&s](size_t i) {
    return static_cast<int32_t>(s.bytes[4 * i] | s.bytes[4 * i + 1] << 8 | s.bytes[4 * i + 2] << 16 |
                                s.bytes[4 * i + 3] << 24);
  };
  EXPECT_EQ(word(0), 100);
  EXPECT_EQ(word(3), 2);
  EXPECT_EQ(word(8), 1);  // fogSwitchB
  EXPECT_EQ(word(13), 0x123456);
  EXPECT_EQ(word(16), 9);
  EXPECT_EQ(word(17), 0x03E07C1F);
  EXPECT_EQ(word(18), 0x7FFF);

  CRasterizer loaded;
  EXPECT_EQ(loaded.LoadFogState(&s), 1);
  EXPECT_EQ(loaded.fogCurrentA, 2);
  EXPECT_EQ(loaded.fogColorStart, 0x123456);
  EXPECT_EQ(loaded.fogColor, 0x7FFF);
  EXPECT_EQ(loaded.fogNear, 100);

  // With both switches off the distances are 6000 whatever was saved.
  r.fogSwitchB = 0;
  MemoryStream off;
  r.SaveFogState(&off);
  loaded.LoadFogState(&off);
  EXPECT_EQ(loaded.fogNear, 6000);
  EXPECT_EQ(loaded.fogFar, 6000);
}

TEST_F(RasterizerTest, ColouredTriangles) {
  ProjVertex a = Transformed(-8, 8, -100), b = Transformed(8, 8, -100), c = Transformed(0, -8, -100);
  const int centre = 160 * 540 + 270;
  r.DrawColoredTriangle(&a, &b, &c, 255, 0, 0, 0);
  EXPECT_EQ(frame[centre], 0x001F);
  EXPECT_NE(depth[centre], 0u);
  EXPECT_EQ(frame[100 * 540 + 270], 0);  // above the top edge

  // Translucent: a quarter of the colour over the frame, depth unchanged.
  std::fill(frame.begin(), frame.end(), 0);
  r.BeginFrame();
  r.DrawColoredTriangle(&a, &b, &c, 0, 255, 0, 1);
  EXPECT_EQ(frame[centre], 7 << 5);
  EXPECT_EQ(depth[centre], 0u);

  // Back faces are culled; so are triangles wholly beyond one plane or with a
  // corner outside the depth range.
  std::fill(frame.begin(), frame.end(), 0);
  r.DrawColoredTriangle(&a, &c, &b, 255, 255, 255, 0);
  ProjVertex l1 = Transformed(-500, 8, -100), l2 = Transformed(-400, 8, -100),
             l3 = Transformed(-450, -8, -100);
  r.DrawColoredTriangle(&l1, &l2, &l3, 255, 255, 255, 0);
  ProjVertex far = Transformed(0, 0, -20000);
  r.DrawColoredTriangle(&a, &b, &far, 255, 255, 255, 0);
  EXPECT_EQ(frame, std::vector<uint16_t>(540 * 320, 0));
}

TEST(RasterizerInit, EveryFailedAllocationFailsInit) {
  // Matrix stack, camera, vertex pool, polygon pool, reciprocals, deferred
  // records and their slots.
  for (int succeed = 0; succeed < 7; ++succeed) {
    CRasterizer r;
    GameAllocFailAfter(succeed);
    EXPECT_EQ(r.Init(), -1) << succeed;
    GameAllocFailAfter(-1);
  }
  CRasterizer r;
  ASSERT_EQ(r.Init(), 0);
  GameAllocFailAfter(0);
  uint32_t* buffer = nullptr;
  EXPECT_EQ(r.AllocDepthBuffer(&buffer, nullptr), -1);
  GameAllocFailAfter(-1);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(r.depthBuffer, nullptr);
}

// The drawing area inside the target: sizes below 0 are 0, the area is cut at
// the target's edges, the projection centre is the middle of the size asked
// for, and the angle (-1: the current one) projects over the area as it is.
TEST_F(RasterizerTest, ViewportClipsToTheTargetAndCentresOnTheSizeAskedFor) {
  struct Case {
    int32_t x, y, w, h;
    int32_t clipWidth, clipHeight, centerX, centerY;
  };
  const Case cases[] = {
      {0, 0, 270, 160, 270, 160, 135, 80},    {0, 0, 540, 320, 540, 320, 270, 160},
      {500, 300, 81, 41, 40, 20, 40, 20},     {0, 0, -5, -1, 0, 0, 0, 0},
      {10, 20, 600, 400, 530, 300, 300, 200},
  };
  for (const Case& c : cases) {
    r.SetViewport(c.x, c.y, c.w, c.h);
    EXPECT_EQ(r.clipWidth, c.clipWidth) << c.x << " " << c.w;
    EXPECT_EQ(r.clipHeight, c.clipHeight) << c.y << " " << c.h;
    EXPECT_EQ(r.centerX, c.centerX) << c.w;
    EXPECT_EQ(r.centerY, c.centerY) << c.h;
    EXPECT_EQ(r.colorOrigin, frame.data() + c.x + c.y * 540);
    EXPECT_EQ(r.pitch, 540);
  }
  // 30 degrees over 160 rows: (cos 170 x 160 >> 1) / sin 170 = (3958 x 80) /
  // 1056 = 299, half of the 599 of 320 rows.
  r.SetViewport(0, 0, 270, 160);
  r.SetFieldOfView(-1, 1);
  EXPECT_EQ(r.fieldOfView, 30);
  EXPECT_EQ(r.focalLength, 299);
  r.SetViewport(0, 0, 540, 320);
  r.SetFieldOfView(-1, 1);
  EXPECT_EQ(r.focalLength, 599);
}

// Doubling a w x h drawing area at the target's corner makes every pixel
// and depth value of it a 2x2 block of the area twice its size, the last
// column and row included; nothing outside that area changes.
TEST_F(RasterizerTest, DoublingMakesEachPixelAndDepthA2x2Block) {
  constexpr int32_t kWidth = 540, kHeight = 320, kW = 270, kH = 150;
  auto source = [](int32_t x, int32_t y) { return uint16_t((x * 7 + y * 131) & 0x7FFF); };
  auto sourceDepth = [](int32_t x, int32_t y) { return uint32_t(0x80000000u + x * 1000 + y); };
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool inside = x < kW && y < kH;
      frame[y * kWidth + x] = inside ? source(x, y) : 0x7C1F;
      depth[y * kWidth + x] = inside ? sourceDepth(x, y) : 77u;
    }
  }
  r.SetViewport(0, 0, kW, kH);
  r.DoubleViewport();
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool block = y < 2 * kH;
      ASSERT_EQ(frame[y * kWidth + x], block ? source(x / 2, y / 2) : 0x7C1F) << x << " " << y;
      ASSERT_EQ(depth[y * kWidth + x], block ? sourceDepth(x / 2, y / 2) : 77u) << x << " " << y;
    }
  }
  // An empty area doubles nothing.
  const std::vector<uint16_t> before = frame;
  r.SetViewport(0, 0, kW, 0);
  r.DoubleViewport();
  EXPECT_EQ(frame, before);
}

// The doubling stays inside the target: an area as large as the target is
// doubled only from its 10 x 4 corner, which fills the target exactly (the
// sanitizers watch the buffer's end).
TEST_F(RasterizerTest, DoublingNeverWritesPastTheTarget) {
  std::vector<uint16_t> small(20 * 8);
  for (size_t i = 0; i < small.size(); ++i) small[i] = uint16_t(i);
  r.SetRenderTarget(small.data(), 20, 8);
  r.SetViewport(0, 0, 20, 8);
  r.DoubleColor();
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(small[y * 20 + x], (y / 2) * 20 + x / 2) << x << " " << y;
  r.SetRenderTarget(frame.data(), 540, 320);
}
