// Golden images of sprite drawing: each expected picture is built from the
// drawing rules or written out as a small literal, and compared pixel for
// pixel with what the blitters put into the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/data_stream.h"
#include "render/surface.h"
#include "tests/support/data_folder.h"
#include "tests/support/sprite_fixture.h"
#include "tools/sprite_bank_writer.h"
#include "ui/module_image.h"
#include "ui/sprite.h"

namespace {

using tools::Bytes;
using tools::SpriteBank;

// The region as text: a digit or letter for palette index 1..35 of the test
// palette, '.' for the background, '?' for anything else.
std::string Picture(const TestFrame& frame, int x0, int y0, int w, int h) {
  static const char kNames[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const uint16_t p = frame.At(x, y);
      char c = p == kBack ? '.' : '?';
      for (int i = 1; i < 36 && c == '?'; ++i)
        if (p == TestColour(i)) c = kNames[i];
      out += c;
    }
    out += '\n';
  }
  return out;
}

// Rows joined by line feeds.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + "\n";
  return out;
}

// Source pixel shown at destination (c, r) of a w x h rectangle drawn with
// orientation o, by the rules.
void OrientedSource(int o, int c, int r, int w, int h, int* sx, int* sy) {
  switch (o) {
    case 0:
      *sx = c;
      *sy = r;
      break;
    case 1:
      *sx = w - 1 - c;
      *sy = r;
      break;
    case 2:
      *sx = c;
      *sy = h - 1 - r;
      break;
    case 3:
      *sx = w - 1 - c;
      *sy = h - 1 - r;
      break;
    case 5:
    case 7:
    case 13:
    case 15:
      *sx = r;
      *sy = c;
      break;
    case 9:
    case 11:
      *sx = w - 1 - r;
      *sy = h - 1 - c;
      break;
    case 8:
    case 10:
      *sx = w - 1 - r;
      *sy = c;
      break;
    default:
      *sx = r;
      *sy = h - 1 - c;
      break;  // 4, 6, 12, 14
  }
}

class SpriteDrawTest : public ::testing::Test {
 protected:
  ~SpriteDrawTest() override {
    SetBlitMode(0);
    CDataStream::FreeSharedBuffers();
  }

  void Load(const SpriteBank& bank, const tools::Bitmap* bitmap = nullptr) {
    sprite.Free();
    ASSERT_EQ(LoadTestBank(folder, sprite, bank, bitmap), 0);
  }

  // Module 0: 3 x 2 with a keyed corner; module 1: 10 x 4 counting 1..z;
  // module 2: 2 x 1 without key; frames and an animation over them.
  static SpriteBank Bank() {
    SpriteBank bank;
    bank.palettes = {tools::TestPalette()};
    bank.modules.push_back({0, 0, 3, 2, Bytes{1, 2, 3, 4, 5, 0}});
    Bytes counting;
    for (int i = 0; i < 40; ++i) counting.push_back(static_cast<uint8_t>(1 + i % 35));
    bank.modules.push_back({0, 0, 10, 4, counting});
    bank.modules.push_back({0, 0, 2, 1, Bytes{7, 8}});
    // Frame 0: module 0 at (0, 0) and module 2 at (4, 1). Frame 1: frame 0
    // nested at (1, 0) mirrored in x, and module 2 at (0, 3).
    bank.frameModules = {{0, 0, 0, 0}, {2, 4, 1, 0}, {0, 1, 0, 0x11}, {2, 0, 3, 0}};
    bank.frames = {{2, 0, -4, -8, 8, 16}, {2, 2, 0, 0, 6, 4}};
    bank.animFrames = {{0, 2, 0, 0, 0}, {1, 2, 0, 0, 0}};
    bank.anims = {{2, 0}};
    return bank;
  }

  TestDataFolder folder;
  TestFrame frame{kBack};
  CSprite sprite;
};

TEST_F(SpriteDrawTest, AllSixteenOrientations) {
  Load(Bank());
  const auto source = OrientedSource;
  const int w = 10, h = 4;
  for (int o = 0; o < 16; ++o) {
    SCOPED_TRACE(o);
    frame.Fill(kBack);
    sprite.DrawModule(1, 20, 30, 32767, 32767, static_cast<uint32_t>(o));
    const bool turned = o >= 4;
    const int dw = turned ? h : w, dh = turned ? w : h;
    TestFrame expected(kBack);
    for (int r = 0; r < dh; ++r)
      for (int c = 0; c < dw; ++c) {
        int sx, sy;
        source(o, c, r, w, h, &sx, &sy);
        expected.pixels[static_cast<size_t>(30 + r) * expected.width + 20 + c] =
            TestColour(1 + (sy * w + sx) % 35);
      }
    EXPECT_EQ(Picture(frame, 18, 28, 14, 14), Picture(expected, 18, 28, 14, 14));
  }
  // Two written out: orientation 5 shows source (r, c) at (c, r).
  frame.Fill(kBack);
  sprite.DrawModule(0, 0, 0, 32767, 32767, 5);
  EXPECT_EQ(Picture(frame, 0, 0, 3, 4), Rows({"14.", "25.", "3..", "..."}));
  frame.Fill(kBack);
  sprite.DrawModule(0, 0, 0, 32767, 32767, 9);
  EXPECT_EQ(Picture(frame, 0, 0, 3, 4), Rows({".3.", "52.", "41.", "..."}));
}

TEST_F(SpriteDrawTest, ModulesCutAtTheEdges) {
  Load(Bank());
  // x = -5, width 10: the right half from column 0; mirrored, the left half reversed.
  sprite.DrawModule(1, -5, 0, 32767, 32767, 0);
  EXPECT_EQ(Picture(frame, 0, 0, 6, 1), "6789a.\n");
  sprite.DrawModule(1, -5, 1, 32767, 32767, 1);
  EXPECT_EQ(Picture(frame, 0, 1, 6, 1), "54321.\n");
  // The right and bottom edges of the frame, and the surface's clip rectangle.
  frame.Fill(kBack);
  sprite.DrawModule(0, frame.width - 2, frame.height - 1, 32767, 32767, 0);
  EXPECT_EQ(Picture(frame, frame.width - 3, frame.height - 2, 3, 2), Rows({"...", ".12"}));
  frame.Fill(kBack);
  frame.surface.SetClip(11, 0, 1, 10);
  sprite.DrawModule(0, 10, 0, 32767, 32767, 0);
  sprite.DrawModule(0, 10, 5, 2, 1, 0);  // at most 2 x 1 of it
  EXPECT_EQ(Picture(frame, 9, 0, 4, 6), Rows({"..2.", "..5.", "....", "....", "....", "..2."}));
  // The bank's clip rectangle, for modules drawn clipped (bit 5).
  frame.surface.SetClip(0, 0, frame.width, frame.height);
  frame.Fill(kBack);
  sprite.clipX0 = 31;
  sprite.clipY0 = 21;
  sprite.clipX1 = 33;
  sprite.DrawModuleClipped(0, 30, 20, 32767, 32767, 0);
  EXPECT_EQ(Picture(frame, 29, 19, 5, 4), Rows({".....", ".....", "..5..", "....."}));
  // Nothing for an index outside the bank.
  frame.Fill(kBack);
  for (int m : {-1, 3, 1023}) sprite.DrawModule(m, 0, 0, 32767, 32767, 0);
  EXPECT_EQ(Picture(frame, 0, 0, 4, 4), Rows({"....", "....", "....", "...."}));
}

// The expected picture of the source rectangle (sx, sy, w, h) of module 1
// (10 x 4, counting 1..z) drawn at (x, y) with orientation o, showing only the
// pixels inside [cx0, cx1) x [cy0, cy1).
void PaintCounting(TestFrame& into, int o, int sx, int sy, int w, int h, int x, int y, int cx0, int cy0,
                   int cx1, int cy1) {
  const bool turned = o >= 4;
  const int dw = turned ? h : w, dh = turned ? w : h;
  for (int r = 0; r < dh; ++r)
    for (int c = 0; c < dw; ++c) {
      const int px = x + c, py = y + r;
      if (px < cx0 || px >= cx1 || py < cy0 || py >= cy1) continue;
      int u, v;
      OrientedSource(o, c, r, w, h, &u, &v);
      into.pixels[static_cast<size_t>(py) * into.width + px] = TestColour(1 + ((sy + v) * 10 + sx + u) % 35);
    }
}

// Turned and mirrored modules cut by each edge of the frame show exactly the
// part of their oriented picture inside it.
TEST_F(SpriteDrawTest, OrientedModulesCutAtEachFrameEdge) {
  Load(Bank());
  const int W = frame.width, H = frame.height;
  struct Place {
    const char* edge;
    int x, y;
  };
  const Place places[] = {
      {"left", -2, 30}, {"top", 20, -3}, {"right", W - 2, 30}, {"bottom", 20, H - 3}, {"corner", -1, -1}};
  for (int o : {1, 2, 3, 4, 5, 6, 8, 9, 10, 13}) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(place.edge) + " " + std::to_string(o));
      frame.Fill(kBack);
      sprite.DrawModule(1, place.x, place.y, 32767, 32767, static_cast<uint32_t>(o));
      TestFrame expected(kBack);
      PaintCounting(expected, o, 0, 0, 10, 4, place.x, place.y, 0, 0, W, H);
      const int x0 = std::max(place.x - 2, 0), y0 = std::max(place.y - 2, 0);
      const int x1 = std::min(place.x + 13, W), y1 = std::min(place.y + 13, H);
      EXPECT_EQ(Picture(frame, x0, y0, x1 - x0, y1 - y0), Picture(expected, x0, y0, x1 - x0, y1 - y0));
    }
  }
}

// Drawn clipped, the module is cut to the bank's clip rectangle in source
// coordinates; the part left is then drawn with the orientation at the cut
// position.
TEST_F(SpriteDrawTest, ClippedModulesWithAnOrientation) {
  Load(Bank());
  sprite.clipX0 = 30;
  sprite.clipY0 = 20;
  sprite.clipX1 = 60;
  sprite.clipY1 = 50;
  struct Place {
    const char* edge;
    int x, y;
  };
  const Place places[] = {{"left", 27, 30}, {"top", 40, 18}, {"right", 55, 30}, {"bottom", 40, 48}};
  for (int o : {0, 1, 2, 5, 9, 4}) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(place.edge) + " " + std::to_string(o));
      frame.Fill(kBack);
      sprite.DrawModuleClipped(1, place.x, place.y, 32767, 32767, static_cast<uint32_t>(o));
      // The cut, worked out on the unturned 10 x 4 rectangle.
      const int sx = std::max(30 - place.x, 0), sy = std::max(20 - place.y, 0);
      const int x = place.x + sx, y = place.y + sy;
      const int w = std::min(place.x + 10, 60) - x, h = std::min(place.y + 4, 50) - y;
      TestFrame expected(kBack);
      PaintCounting(expected, o, sx, sy, w, h, x, y, 0, 0, frame.width, frame.height);
      EXPECT_EQ(Picture(frame, 24, 14, 40, 40), Picture(expected, 24, 14, 40, 40));
    }
  }
  // Written out: cut 3 columns on the left, then turned (5): source (r, c + 3) at (c, r).
  frame.Fill(kBack);
  sprite.DrawModuleClipped(1, 27, 20, 32767, 32767, 5);
  EXPECT_EQ(Picture(frame, 30, 20, 5, 8),
            Rows({"4eoy.", "5fpz.", "6gq1.", "7hr2.", "8is3.", "9jt4.", "aku5.", "....."}));
}

TEST_F(SpriteDrawTest, FrameRectOfAnAsymmetricBox) {
  SpriteBank bank = Bank();
  bank.frames[1].bx = -3;
  bank.frames[1].by = 5;
  bank.frames[1].bw = 8;
  bank.frames[1].bh = 12;
  Load(bank);
  struct Case {
    uint32_t flags;
    std::vector<int32_t> rect;
  };
  for (const Case& c :
       {Case{0, {97, 105, 105, 117}}, Case{kDrawMirrorX, {95, 105, 103, 117}},
        Case{kDrawMirrorY, {97, 83, 105, 95}}, Case{kDrawMirrorX | kDrawMirrorY, {95, 83, 103, 95}}}) {
    SCOPED_TRACE(c.flags);
    int32_t rect[4];
    sprite.GetFrameRect(rect, 1, 100, 100, c.flags);
    EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), c.rect);
  }
  // A frame the bank lacks has an empty box at the point.
  int32_t rect[4];
  sprite.GetFrameRect(rect, 2, 100, 100, 0);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{100, 100, 100, 100}));
}

TEST_F(SpriteDrawTest, FramesAndNestedFrames) {
  Load(Bank());
  sprite.DrawFrame(0, 10, 10, 0);
  EXPECT_EQ(Picture(frame, 10, 10, 7, 3), Rows({"123....", "45..78.", "......."}));
  // Mirrored in x, module offsets and sizes turn around the origin.
  frame.Fill(kBack);
  sprite.DrawFrame(0, 20, 10, kDrawMirrorX);
  EXPECT_EQ(Picture(frame, 14, 10, 7, 3), Rows({"...321.", "87..54.", "......."}));
  // Frame 1 nests frame 0 at (1, 0) with its own mirror bit.
  frame.Fill(kBack);
  sprite.DrawFrame(1, 20, 10, 0);
  EXPECT_EQ(Picture(frame, 14, 10, 8, 4), Rows({"....321.", ".87..54.", "........", "......78"}));
  // The mirror bits combine by XOR: the parent's mirror undoes the nested one.
  frame.Fill(kBack);
  sprite.DrawFrame(1, 20, 10, kDrawMirrorX);
  EXPECT_EQ(Picture(frame, 14, 10, 10, 4), Rows({".....123..", ".....45..7", "..........", "....87...."}));
  int32_t rect[4];
  sprite.GetFrameRect(rect, 0, 100, 100, kDrawMirrorX);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{96, 92, 104, 108}));
  // (A box centred on its origin looks the same every way; the asymmetric
  // box below tells the mirror cases apart.)
}

// What a frame covers as drawn is the box around the pixels DrawFrame puts
// down, whatever the frame's own box says: frame 1 (a nested, mirrored frame
// and a module), each way round; an empty box at the point for a frame the
// bank lacks.
TEST_F(SpriteDrawTest, TheDrawnRectIsWhereTheFramesModulesLand) {
  Load(Bank());
  for (uint32_t flags : {0u, kDrawMirrorX, kDrawMirrorY, kDrawMirrorX | kDrawMirrorY}) {
    SCOPED_TRACE(flags);
    frame.Fill(kBack);
    sprite.DrawFrame(1, 40, 30, flags);
    std::vector<int32_t> drawn = {frame.width, frame.height, -1, -1};
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (frame.At(x, y) != kBack) {
          drawn[0] = std::min(drawn[0], x);
          drawn[1] = std::min(drawn[1], y);
          drawn[2] = std::max(drawn[2], x + 1);
          drawn[3] = std::max(drawn[3], y + 1);
        }
    int32_t rect[4];
    sprite.GetFrameDrawnRect(rect, 1, 40, 30, flags);
    EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), drawn);
  }
  int32_t rect[4];
  sprite.GetFrameDrawnRect(rect, 2, 100, 100, 0);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{100, 100, 100, 100}));
}

TEST_F(SpriteDrawTest, AnimationsPlayOnChannels) {
  Load(Bank());
  // Both frames show a "1" at the origin; only frame 1 has module 2 below.
  auto shown = [&](int loop, int channel) {
    frame.Fill(kBack);
    sprite.PlayAnimation(0, loop, 40, 40, 0, channel);
    return Picture(frame, 40, 40, 1, 1) + Picture(frame, 40, 43, 1, 1);
  };
  const std::string f0 = "1\n.\n", f1 = "1\n7\n";
  std::vector<std::string> once, looping;
  for (int i = 0; i < 7; ++i) once.push_back(shown(0, 0));
  for (int i = 0; i < 7; ++i) looping.push_back(shown(1, 9));
  EXPECT_EQ(once, (std::vector<std::string>{f0, f0, f0, f1, f1, f1, f1}));
  EXPECT_EQ(looping, (std::vector<std::string>{f0, f0, f0, f1, f1, f0, f0}));
  frame.Fill(kBack);
  sprite.PlayAnimation(0, 0, 40, 40, 0, 10);  // no such channel
  sprite.PlayAnimation(1, 0, 40, 40, 0, 0);   // no such animation
  EXPECT_EQ(Picture(frame, 40, 40, 1, 4), Rows({".", ".", ".", "."}));
}

TEST_F(SpriteDrawTest, BlendingAtALevel) {
  SpriteBank bank = Bank();
  bank.palettes[0][1] = 0xFFFF0000;  // full red
  bank.palettes[0][2] = 0xFF00FF00;  // full green
  Load(bank);
  struct Case {
    int level;
    uint16_t red, green;
  };
  // Over black: each field moves level/32 of the way; 32 draws the palette
  // colour unblended (no bit 15).
  for (const Case& c : {Case{16, 0x800F, 0x81E0}, Case{24, 0x8017, 0x82E0}, Case{32, 0x001F, 0x03E0}}) {
    SCOPED_TRACE(c.level);
    frame.Fill(0);
    sprite.DrawModule(0, 0, 0, 32767, 32767, DrawBlendLevel(c.level));
    EXPECT_EQ(frame.At(0, 0), c.red);
    EXPECT_EQ(frame.At(1, 0), c.green);
    EXPECT_EQ(frame.At(2, 1), 0);  // index 0 stays untouched
  }
  // Over a grey pixel, all three channels at once.
  frame.Fill(0x8000 | 10 << 10 | 10 << 5 | 10);
  sprite.DrawModule(0, 0, 0, 32767, 32767, DrawBlendLevel(16));
  EXPECT_EQ(frame.At(0, 0), 0x8000 | 5 << 10 | 5 << 5 | 20);
  // Level 0 draws nothing; the blended routine knows mirrors only.
  frame.Fill(0);
  sprite.DrawModule(0, 0, 0, 32767, 32767, DrawBlendLevel(0));
  EXPECT_EQ(frame.At(0, 0), 0);
  sprite.DrawModule(0, 0, 0, 32767, 32767, DrawBlendLevel(16) | 5);
  EXPECT_EQ(frame.At(2, 0), 0x800F);
  EXPECT_EQ(frame.At(0, 2), 0);
  // It clips to the frame, not to the surface's clip rectangle.
  frame.Fill(0);
  frame.surface.SetClip(100, 100, 10, 10);
  sprite.DrawModule(0, -1, 0, 32767, 32767, DrawBlendLevel(16));
  EXPECT_EQ(frame.At(0, 0), 0x81E0);
  EXPECT_EQ(CModuleImage::Blend(0, 0x7FFF, 31), 0x8000 | 30 << 10 | 30 << 5 | 30);
}

TEST_F(SpriteDrawTest, FastCopiesAndTheMenuBackdropMode) {
  Load(Bank());
  frame.Fill(kBack);
  sprite.DrawModule(0, 0, 0, 32767, 32767, kDrawFast | 1);  // keyed: index 0 skipped
  sprite.DrawModule(2, 0, 3, 32767, 32767, kDrawFast);      // opaque: no index 0 in it
  EXPECT_EQ(Picture(frame, 0, 0, 3, 4), Rows({"321", ".54", "...", "78."}));
  // Blended with the fast bit: a plain copy, no blending.
  frame.Fill(kBack);
  sprite.DrawModule(0, 0, 0, 32767, 32767, kDrawFast | DrawBlendLevel(8));
  EXPECT_EQ(Picture(frame, 0, 0, 3, 2), Rows({"123", "45."}));
  // Mode 2: opaque, orientation ignored, index 0 drawn with colour 0.
  frame.Fill(kBack);
  SetBlitMode(2);
  sprite.DrawModule(0, 0, 0, 32767, 32767, 5 | DrawBlendLevel(8));
  SetBlitMode(0);
  EXPECT_EQ(Picture(frame, 0, 0, 3, 2), Rows({"123", "45?"}));
  EXPECT_EQ(frame.At(2, 1), TestColour(0));
}

TEST_F(SpriteDrawTest, SheetImages) {
  // A positioned bank cut from a 4 x 2 bitmap: module 0 is its right 2 x 2.
  SpriteBank bank = Bank();
  bank.flags = tools::kBankRecords4;
  bank.withImages = false;
  bank.modules = {{2, 0, 2, 2, {}}};
  bank.frameModules = {{0, 0, 0, 0}};
  bank.frames = {{1, 0, 0, 0, 2, 2}};
  bank.animFrames.clear();
  bank.anims.clear();
  tools::Bitmap bitmap;
  bitmap.bitsPerPixel = 32;
  bitmap.w = 4;
  bitmap.h = 2;
  // B, G, R, A: opaque colours, one transparent and one half-covering pixel.
  bitmap.pixels = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0,   255, 255, 255, 0, 0,   255,
                   0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0,   0,   0,   0, 255, 128};
  Load(bank, &bitmap);
  frame.Fill(0x8000 | 31 << 5);  // green
  sprite.DrawFrame(0, 10, 10, 0);
  EXPECT_EQ(frame.At(10, 10), 0x001F);            // red, no bit 15
  EXPECT_EQ(frame.At(11, 10), 0x7C00);            // blue
  EXPECT_EQ(frame.At(10, 11), 0x8000 | 31 << 5);  // alpha 0 leaves the frame
  // Half red over green: each field (d x 127 + s x 128) >> 8, no bit 15.
  EXPECT_EQ(frame.At(11, 11), (31 * 128 >> 8) | (31 * 127 >> 8) << 5);
  // Mirrored: the sheet's columns turn around too.
  sprite.DrawFrame(0, 30, 10, kDrawMirrorX);
  EXPECT_EQ(frame.At(28, 10), 0x7C00);
  EXPECT_EQ(frame.At(29, 10), 0x001F);
  // Blended at 24 needs palette indices, which a sheet has none of; at 32 it
  // goes through the general routine.
  frame.Fill(0);
  sprite.DrawFrame(0, 0, 0, 0x980000);
  EXPECT_EQ(frame.At(0, 0), 0);
  sprite.DrawFrame(0, 0, 0, 0xA00000);
  EXPECT_EQ(frame.At(0, 0), 0x001F);
}

TEST(ModuleImage, MixAndRelease) {
  EXPECT_EQ(CModuleImage::Mix(0x1234, 0x7FFF, 255), 0x7FFF);
  EXPECT_EQ(CModuleImage::Mix(0x1234, 0x7FFF, 0), 0x1234);
  EXPECT_EQ(CModuleImage::Mix(0x8000, 0x7FFF, 128), 15 << 10 | 15 << 5 | 15);
  CModuleImage image;
  image.Init();
  EXPECT_EQ(image.arenaPosition, -1);
  const uint8_t bitmap[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(image.CreateRgba(bitmap, 2, 1, 32), 0);
  EXPECT_NE(image.pixels32, nullptr);
  ResetSpriteArena();
  image.Release();
  EXPECT_EQ(image.pixels32, nullptr);
  EXPECT_EQ(SpriteArenaOffset(), 0);
}

// --- the blit modes of the stylus builds ----------------------------------------

// A 25 x 5 image over a 40 x 12 surface followed by one guard row: every
// pixel of the memory is either the image's (where the image lands inside
// the surface) or untouched.
class BlitModeTest : public ::testing::Test {
 protected:
  static constexpr int kW = 40, kH = 12, kImageW = 25, kImageH = 5;
  static constexpr uint16_t kGuard = 0x5A5A;
  void SetUp() override {
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(0x100 + i);
    for (int i = 0; i < kImageW * kImageH; ++i) pixels[i] = static_cast<uint8_t>(i % 7);  // with index 0
    image.Init();  // (sets the blitters' pitch to the frame's: the target comes after)
    image.SetPixels(pixels, kImageW, kImageH);
    image.SetPalette(palette);
    memory.assign(kW * kH + kW, kGuard);
    surface.Reset();
    surface.SetTarget(memory.data(), kW, kH);
    CModuleImage::SetTarget(&surface);
  }
  void TearDown() override {
    CModuleImage::SetTarget(nullptr);
    SetBlitMode(0);
    build::Select(build::kPlain);
  }
  // The source rectangle (sx, sy, w, h) drawn at (x, y), clipped to
  // [x0, x1) x [y0, y1); keyed skips index 0.
  void ExpectDrawn(int sx, int sy, int w, int h, int x, int y, int x0, int y0, int x1, int y1, bool keyed) {
    for (int py = 0; py <= kH; ++py) {
      for (int px = 0; px < kW; ++px) {
        const int c = px - x, r = py - y;
        uint16_t want = kGuard;
        if (px >= x0 && px < x1 && py >= y0 && py < y1 && c >= 0 && c < w && r >= 0 && r < h) {
          const uint8_t index = pixels[(sy + r) * kImageW + sx + c];
          if (!keyed || index != 0) want = palette[index];
        }
        ASSERT_EQ(memory[py * kW + px], want) << "at " << px << "," << py;
      }
    }
  }

  std::vector<uint16_t> memory;
  CSurface surface;
  uint16_t palette[256];
  uint8_t pixels[kImageW * kImageH];
  CModuleImage image;
};

// Blit mode 1, the level backdrop's copy: opaque (index 0 copied too) and cut
// to the surface at every edge; no write lands past the end of a row or past
// the last row, whatever the width left.
TEST_F(BlitModeTest, ModeOneCopiesOpaqueCutToTheSurface) {
  struct Case {
    int sx, sy, w, h, x, y;
  };
  const Case cases[] = {{0, 0, 25, 5, 0, 0},   {0, 0, 25, 5, 30, 9},   {0, 0, 25, 5, -3, -2},
                        {0, 0, 25, 5, 15, -4}, {0, 0, 25, 5, -24, 11}, {2, 1, 20, 3, 21, 10},
                        {0, 0, 25, 5, 40, 0},  {0, 0, 25, 5, 0, 12},   {0, 0, 25, 5, -25, 0},
                        {0, 0, 25, 5, 0, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    std::fill(memory.begin(), memory.end(), kGuard);
    image.BlitMode1(c.sx, c.sy, c.w, c.h, c.x, c.y, 0);
    ExpectDrawn(c.sx, c.sy, c.w, c.h, c.x, c.y, 0, 0, kW, kH, false);
  }
  // A source reaching past the image draws nothing.
  std::fill(memory.begin(), memory.end(), kGuard);
  image.BlitMode1(20, 0, 10, 5, 0, 0, 0);
  image.BlitMode1(-1, 0, 5, 5, 0, 0, 0);
  EXPECT_EQ(std::count(memory.begin(), memory.end(), kGuard), static_cast<long>(memory.size()));
  // The global blit mode 1 chooses it for every module.
  SetBlitMode(1);
  image.SelectBlit(0x20);
  EXPECT_TRUE(image.blit == &CModuleImage::BlitMode1);
}

// Blit mode 2: the plain build copies every index within the clip rectangle;
// the stylus builds leave index 0 out and are bounded by the frame, not by
// the clip rectangle.
TEST_F(BlitModeTest, ModeTwoIsKeyedAndFrameBoundInTheStylusBuilds) {
  surface.SetClip(10, 2, 10, 4);
  image.BlitMode2(0, 0, 25, 5, 5, 1, 0);
  ExpectDrawn(0, 0, 25, 5, 5, 1, 10, 2, 20, 6, false);
  for (const build::Settings* settings : {&build::kWide, &build::kPortrait}) {
    ASSERT_TRUE(build::Select(*settings));
    std::fill(memory.begin(), memory.end(), kGuard);
    image.BlitMode2(0, 0, 25, 5, 20, 9, 0);
    ExpectDrawn(0, 0, 25, 5, 20, 9, 0, 0, kW, kH, true);
  }
}

}  // namespace
