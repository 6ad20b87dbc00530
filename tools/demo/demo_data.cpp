#include "tools/demo/demo_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <tuple>

#include "tools/colour_textures.h"
#include "tools/demo/demo_boss29.h"
#include "tools/demo/demo_boss35.h"
#include "tools/demo/demo_boss37.h"
#include "tools/demo/demo_boss38.h"
#include "tools/demo/demo_combat.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_duel.h"
#include "tools/demo/demo_duelist.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_help.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_lady.h"
#include "tools/demo/demo_levels.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_riding.h"
#include "tools/demo/demo_riding_foes.h"
#include "tools/demo/demo_texts.h"
#include "tools/language_pack_writer.h"
#include "tools/levels_writer.h"
#include "tools/lzma_entry_writer.h"
#include "tools/save_file_writer.h"
#include "tools/sounds_bar_writer.h"
#include "tools/sprite_bank_writer.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

namespace {

constexpr int kW = 540;
constexpr int kH = 320;
// The largest frame of any build (800 x 480 on its side, 480 x 800 upright).
constexpr int kMaxW = 800;
constexpr int kMaxH = 800;
constexpr int kBankCount = 86;

// A 5 x 7 dot-matrix font for the printable ASCII characters: five column
// bytes a character, bit 0 the top row.
constexpr uint8_t kDots[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x08, 0x14, 0x54, 0x54, 0x3C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x00, 0x7F, 0x10, 0x28, 0x44}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x08, 0x08, 0x2A, 0x1C, 0x08},
};

bool Dot(char c, int col, int row) {
  if (c < 32 || c > 126 || col < 0 || col > 4 || row < 0 || row > 6) return false;
  return (kDots[c - 32][col] >> row) & 1;
}

// The font's glyphs past the ASCII ones (95 to 159): the accented letters of
// the five languages and a few signs, each a base letter with an accent or a
// pattern of its own. The font's character map puts them at these places.
// The glyphs of every font of the set: the ASCII characters and the letters
// of the five languages.
constexpr int kFontGlyphs = 160;

enum Accent { kPlain, kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla, kPattern };
struct ExtraGlyph {
  int glyph;
  char base;
  Accent accent;
};
constexpr ExtraGlyph kExtraGlyphs[] = {
    {95, '^', kPlain},       {99, '!', kPattern},     {100, '?', kPattern},    {101, 'A', kGrave},
    {102, 'A', kAcute},      {103, 'A', kTilde},      {104, 'A', kDiaeresis},  {105, 'A', kCircumflex},
    {106, 'A', kRing},       {108, 'E', kGrave},      {109, 'E', kAcute},      {110, 'E', kCircumflex},
    {111, 'E', kDiaeresis},  {112, 'I', kGrave},      {113, 'I', kAcute},      {114, 'I', kDiaeresis},
    {115, 'N', kTilde},      {116, 'O', kGrave},      {117, 'O', kAcute},      {118, 'O', kTilde},
    {119, 'O', kDiaeresis},  {120, 'U', kGrave},      {121, 'U', kAcute},      {122, 'U', kDiaeresis},
    {123, 'a', kGrave},      {124, 'a', kAcute},      {125, 'a', kCircumflex}, {126, 'a', kTilde},
    {127, 'a', kDiaeresis},  {128, 'a', kRing},       {129, 's', kPattern},    {130, 'e', kGrave},
    {131, 'e', kAcute},      {132, 'e', kCircumflex}, {133, 'e', kDiaeresis},  {134, 'i', kGrave},
    {135, 'i', kAcute},      {136, 'i', kDiaeresis},  {137, 'n', kTilde},      {138, 'o', kGrave},
    {139, 'o', kAcute},      {140, 'o', kTilde},      {141, 'o', kDiaeresis},  {142, 'u', kGrave},
    {143, 'u', kAcute},      {144, 'u', kDiaeresis},  {145, 'O', kCircumflex}, {146, 'U', kCircumflex},
    {147, 'o', kCircumflex}, {148, 'u', kCircumflex}, {149, 'C', kCedilla},    {150, 'c', kCedilla},
    {151, 'o', kPattern},    {152, 'I', kCircumflex}, {153, 'i', kCircumflex}, {154, 'a', kPattern},
    {156, '-', kPattern},    {157, 'A', kPattern},    {158, 'c', kPattern},    {159, 'Y', kPattern},
};

// Patterns of the glyphs drawn whole, 8 rows of 5 columns ('X' a dot).
const char* const* PatternOf(int glyph) {
  static const char* const kSharpS[] = {".XX..", "X..X.", "X.X..", "X..X.",
                                        "X...X", "X..X.", "X.X..", "....."};
  static const char* const kLowerAe[] = {".....", ".....", "XX.X.", "..X.X",
                                         ".XXXX", "X.X..", ".X.XX", "....."};
  static const char* const kUpperAe[] = {".XXXX", "X.X..", "X.X..", "XXXXX",
                                         "X.X..", "X.X..", "X.XXX", "....."};
  static const char* const kDegree[] = {".X...", "X.X..", ".X...", ".....",
                                        ".....", ".....", ".....", "....."};
  static const char* const kNot[] = {".....", ".....", ".....", "XXXXX", "....X", ".....", ".....", "....."};
  static const char* const kCent[] = {"..X..", ".XXX.", "X.X..", "X.X..", "X.X..", ".XXX.", "..X..", "....."};
  static const char* const kYen[] = {"X...X", ".X.X.", "XXXXX", "..X..", "XXXXX", "..X..", "..X..", "....."};
  switch (glyph) {
    case 129:
      return kSharpS;
    case 154:
      return kLowerAe;
    case 157:
      return kUpperAe;
    case 151:
      return kDegree;
    case 156:
      return kNot;
    case 158:
      return kCent;
    case 159:
      return kYen;
    default:
      return nullptr;
  }
}

// Two rows of an accent over a small letter (rows 0 and 1), or one row over a
// capital (row 0, the capital moved one row down).
bool AccentDot(Accent accent, bool capital, int col, int row) {
  static const char* const kTwoRows[][2] = {
      {".....", "....."}, {".X...", "..X.."}, {"...X.", "..X.."}, {"..X..", ".X.X."},
      {".XX.X", "X..X."}, {".X.X.", "....."}, {"..X..", ".X.X."},
  };
  static const char* const kOneRow[] = {".....", ".XX..", "..XX.", ".XXX.", "XX.XX", ".X.X.", "..X.."};
  if (accent >= kCedilla) return false;
  if (capital) return row == 0 && kOneRow[accent][col] == 'X';
  return row <= 1 && kTwoRows[accent][row][col] == 'X';
}

// A dot of glyph g (glyph 0 is the space, glyphs below 95 the ASCII
// characters from 32) in its 5 x 8 cell; glyphs the font leaves unused draw a
// box.
bool GlyphDot(int g, int col, int row) {
  if (col < 0 || col > 4 || row < 0 || row > 7) return false;
  if (g < 95) return Dot(char(g + 32), col, row);
  for (const ExtraGlyph& e : kExtraGlyphs) {
    if (e.glyph != g) continue;
    if (e.accent == kPattern) {
      if (const char* const* rows = PatternOf(g)) return rows[row][col] == 'X';
      // The inverted marks: the mark turned upside down (and "?" also mirrored).
      return e.base == '?' ? Dot(e.base, 4 - col, 6 - row) : Dot(e.base, col, 6 - row);
    }
    const bool capital = e.base >= 'A' && e.base <= 'Z';
    if (e.accent == kCedilla) return row == 7 ? col == 2 || col == 3 : Dot(e.base, col, row);
    if (e.accent == kPlain) return Dot(e.base, col, row);
    if (AccentDot(e.accent, capital, col, row)) return true;
    // A capital sits one row lower under its accent; a small letter keeps its
    // rows 2 to 6 (the dot of an i gives way to the accent), and under the
    // tilde, which takes both rows above, its top row too.
    if (capital) return Dot(e.base, col, row - 1);
    return row >= (e.accent == kTilde ? 3 : 2) && Dot(e.base, col, row);
  }
  return col >= 1 && row >= 1 && row <= 6 && col <= 4;
}

// An 8-bit picture (palette indices).
struct Picture {
  int w, h;
  Bytes px;
  Picture(int w, int h, uint8_t fill = 0) : w(w), h(h), px(size_t(w) * h, fill) {}
  void Set(int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = v;
  }
  void Fill(int x, int y, int fw, int fh, uint8_t v) {
    for (int j = y; j < y + fh; ++j)
      for (int i = x; i < x + fw; ++i) Set(i, j, v);
  }
  void Text(const std::string& s, int x, int y, int scale, uint8_t v) {
    for (size_t k = 0; k < s.size(); ++k)
      for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 7; ++row)
          if (Dot(s[k], col, row))
            Fill(x + int(k) * 6 * scale + col * scale, y + row * scale, scale, scale, v);
  }
  static int TextWidth(const std::string& s, int scale) { return int(s.size()) * 6 * scale - scale; }
  Bytes Crop(int x, int y, int cw, int ch) const {
    Bytes out;
    for (int j = y; j < y + ch; ++j)
      for (int i = x; i < x + cw; ++i) out.push_back(px[size_t(j) * w + i]);
    return out;
  }
};

// Palette colours, ARGB8888.
constexpr uint32_t kClear = 0x00000000;

SpriteBank OneModuleBank() {
  SpriteBank bank;
  bank.palettes = {{kClear, 0xFFFFFFFF}};
  bank.coloursPerPalette = 2;
  SpriteModule m;
  m.w = 1;
  m.h = 1;
  m.pixels = {0};
  bank.modules.push_back(m);
  bank.frameModules.push_back({0, 0, 0, 0});
  bank.frames.push_back({1, 0, 0, 0, 1, 1});
  return bank;
}

// A picture cut into modules of at most 255 x 255, placed as one frame with
// its top left corner at (dx, dy) from the drawing point.
void AddPictureFrame(SpriteBank& bank, const Picture& pic, int dx, int dy) {
  const uint16_t first = static_cast<uint16_t>(bank.frameModules.size());
  uint8_t count = 0;
  for (int y = 0; y < pic.h; y += 255)
    for (int x = 0; x < pic.w; x += 255) {
      SpriteModule m;
      m.w = static_cast<uint8_t>(std::min(255, pic.w - x));
      m.h = static_cast<uint8_t>(std::min(255, pic.h - y));
      m.pixels = pic.Crop(x, y, m.w, m.h);
      bank.frameModules.push_back({static_cast<uint16_t>(bank.modules.size()), static_cast<int16_t>(dx + x),
                                   static_cast<int16_t>(dy + y), 0});
      bank.modules.push_back(m);
      ++count;
    }
  bank.frames.push_back({count, first, 0, 0, static_cast<uint8_t>(std::min(pic.w, 255)),
                         static_cast<uint8_t>(std::min(pic.h, 255))});
}

SpriteBank PictureBank(const std::vector<uint32_t>& palette) {
  SpriteBank bank;
  bank.palettes = {palette};
  bank.coloursPerPalette = static_cast<int>(palette.size());
  return bank;
}

// A font of the dot-matrix glyphs drawn at `scale`, glyph g being character
// g + 32 (glyph 0 is the space); palette 1 is the second colour. Every glyph
// has a dark outline one pixel wide all round, which keeps its text legible
// on any picture, the pale sky too. The space (module 0) gives the font its
// metrics: its width every glyph's advance, its height the line's. The other
// glyphs are one pixel wider on each side: their modules are two rows
// taller than the space, drawn a row higher, the dots one column in, so the
// outline fills the advance's two spare columns and runs a row above and
// below the line.
SpriteBank FontBank(int scale, uint32_t colour, uint32_t second) {
  SpriteBank bank;
  bank.palettes = {{kClear, colour, 0xFF000000}, {kClear, second, 0xFF000000}};
  bank.coloursPerPalette = 3;
  const int gw = 6 * scale, gh = 8 * scale;
  for (int g = 0; g < kFontGlyphs; ++g) {
    const bool space = g == 0;
    Picture pic(gw, space ? gh : gh + 2);
    // Each dot's square, one pixel in from the module's corner, grown by
    // `grow` pixels all round.
    const auto dots = [&](int grow, uint8_t index) {
      for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 8; ++row)
          if (GlyphDot(g, col, row))
            pic.Fill(col * scale + 1 - grow, row * scale + 1 - grow, scale + 2 * grow, scale + 2 * grow,
                     index);
    };
    if (!space) {
      dots(1, 2);  // the outline
      dots(0, 1);  // the dots over it
    }
    SpriteModule m;
    m.w = static_cast<uint8_t>(pic.w);
    m.h = static_cast<uint8_t>(pic.h);
    m.pixels = pic.px;
    bank.modules.push_back(m);
    bank.frameModules.push_back({static_cast<uint16_t>(g), 0, static_cast<int16_t>(space ? 0 : -1), 0});
  }
  bank.frames.push_back(
      {static_cast<uint8_t>(kFontGlyphs), 0, 0, -1, static_cast<uint8_t>(gw), static_cast<uint8_t>(gh + 2)});
  return bank;
}

// A 32-bit sheet (B, G, R, A) and the positioned modules cut from it.
struct Sheet {
  int w, h;
  Bytes px;
  Sheet(int w, int h) : w(w), h(h), px(size_t(w) * h * 4, 0) {}
  void Fill(int x, int y, int fw, int fh, uint32_t argb) {
    for (int j = std::max(0, y); j < std::min(h, y + fh); ++j)
      for (int i = std::max(0, x); i < std::min(w, x + fw); ++i) {
        uint8_t* p = &px[(size_t(j) * w + i) * 4];
        p[0] = argb & 255;
        p[1] = (argb >> 8) & 255;
        p[2] = (argb >> 16) & 255;
        p[3] = argb >> 24;
      }
  }
  void Text(const std::string& s, int x, int y, int scale, uint32_t argb) {
    for (size_t k = 0; k < s.size(); ++k)
      for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 7; ++row)
          if (Dot(s[k], col, row))
            Fill(x + int(k) * 6 * scale + col * scale, y + row * scale, scale, scale, argb);
  }
  Bitmap ToBitmap() const {
    Bitmap b;
    b.bitsPerPixel = 32;
    b.w = static_cast<uint16_t>(w);
    b.h = static_cast<uint16_t>(h);
    b.pixels = px;
    return b;
  }
};

// A bank whose frames are rectangles of a sheet; each frame one module placed
// with (dx, dy).
struct SheetFrame {
  int x, y, w, h, dx, dy;
};
SpriteBank SheetBank(const std::vector<SheetFrame>& frames) {
  SpriteBank bank;
  bank.flags = kBankRecords4 | kBankWidePositions;
  bank.withImages = false;
  bank.palettes = {{kClear, 0xFFFFFFFF}};
  bank.coloursPerPalette = 2;
  for (const SheetFrame& f : frames) {
    SpriteModule m;
    m.x = static_cast<uint16_t>(f.x);
    m.y = static_cast<uint16_t>(f.y);
    m.w = static_cast<uint8_t>(f.w);
    m.h = static_cast<uint8_t>(f.h);
    bank.frames.push_back({1, static_cast<uint16_t>(bank.frameModules.size()), 0, 0, m.w, m.h});
    bank.frameModules.push_back({static_cast<uint16_t>(bank.modules.size()), static_cast<int16_t>(f.dx),
                                 static_cast<int16_t>(f.dy), 0});
    bank.modules.push_back(m);
  }
  return bank;
}

// The same glyphs as a sheet font: modules side by side in one bitmap, each
// with 4 blank columns that the sheet fonts' advance leaves out.
void SheetFont(int scale, uint32_t colour, SpriteBank* bank, Bitmap* bitmap) {
  const int glyphs = kFontGlyphs, gw = 6 * scale + 4, gh = 8 * scale;
  Sheet sheet(glyphs * gw, gh);
  std::vector<SheetFrame> cuts;
  for (int g = 0; g < glyphs; ++g) {
    for (int col = 0; col < 5; ++col)
      for (int row = 0; row < 8; ++row)
        if (GlyphDot(g, col, row)) sheet.Fill(g * gw + col * scale, row * scale, scale, scale, colour);
    cuts.push_back({g * gw, 0, gw, gh, 0, 0});
  }
  *bank = SheetBank({});
  for (const SheetFrame& c : cuts) {
    SpriteModule m;
    m.x = static_cast<uint16_t>(c.x);
    m.w = static_cast<uint8_t>(c.w);
    m.h = static_cast<uint8_t>(c.h);
    bank->frameModules.push_back({static_cast<uint16_t>(bank->modules.size()), 0, 0, 0});
    bank->modules.push_back(m);
  }
  bank->frames.push_back(
      {static_cast<uint8_t>(glyphs), 0, 0, 0, static_cast<uint8_t>(gw), static_cast<uint8_t>(gh)});
  *bitmap = sheet.ToBitmap();
}

// --- the pictures --------------------------------------------------------------

// The first logo, shown on white.
SpriteBank FirstLogo() {
  SpriteBank bank = PictureBank({kClear, 0xFF1A4C8C, 0xFFE8A020, 0xFF2A2A2A});
  Picture pic(220, 120);
  pic.Fill(60, 0, 100, 70, 1);
  pic.Fill(75, 15, 70, 40, 2);
  const std::string name = "DEMO WORKS";
  pic.Text(name, (220 - Picture::TextWidth(name, 3)) / 2, 86, 3, 3);
  AddPictureFrame(bank, pic, -110, -60);
  return bank;
}

// The second logo, drawn opaque on black.
SpriteBank SecondLogo() {
  SpriteBank bank = PictureBank({0xFF000000, 0xFF30B0C0, 0xFFFFFFFF});
  Picture pic(240, 90);
  for (int k = 0; k < 6; ++k) pic.Fill(20 + k * 34, 10 + (k % 2) * 8, 26, 26, 1);
  const std::string name = "STAND-IN DATA";
  pic.Text(name, (240 - Picture::TextWidth(name, 2)) / 2, 60, 2, 2);
  AddPictureFrame(bank, pic, -120, -60);
  return bank;
}

// One quarter of the menu backdrop: a band of colour steps.
SpriteBank BackdropQuarter(int quarter) {
  // Index 0 stays unused: the larger builds draw the quarters under a blit
  // mode that skips it, and every square must show.
  std::vector<uint32_t> palette = {kClear};
  for (int i = 0; i < 16; ++i)
    palette.push_back(0xFF000000u | uint32_t(10 + i * 3) << 16 | uint32_t(20 + i * 4) << 8 |
                      uint32_t(60 + i * 8));
  SpriteBank bank = PictureBank(palette);
  // Big enough for the largest frame's quarter; the steps run over the plain
  // build's quarter and hold their end colour beyond it.
  constexpr int kStepRows = kH / 2;
  Picture pic(kMaxW / 2 + 3, kMaxH / 2);
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      const int gy = std::clamp(quarter < 2 ? y : kStepRows - 1 - y, 0, kStepRows - 1);
      pic.Set(x, y, static_cast<uint8_t>(1 + (gy * 14) / kStepRows + (x / 24 + y / 24) % 2));
    }
  AddPictureFrame(bank, pic, 0, 0);
  return bank;
}

// The HUD's bank: the status panel (frames 7: hero, 12: companion), the
// collectible icon of the level select (frame 19) and the pause corner's
// icon (frame 44); the other frames are empty.
constexpr int kCollectibleIconFrame = 19;
constexpr int kPauseIconFrame = 44;
// The play screen takes a tap at frame x > 495 and 15 < y < 55 as the pause
// key; the icon is drawn at (495, 40) and fills that corner.
constexpr int kPauseIconW = 36, kPauseIconH = 34, kPauseIconDx = 2, kPauseIconDy = -19;

// Two white bars on a dark tile with a white edge (colours 1 dark, 4 white).
void AddPauseIcon(SpriteBank& bank) {
  Picture pic(kPauseIconW, kPauseIconH, 4);
  pic.Fill(2, 2, kPauseIconW - 4, kPauseIconH - 4, 1);
  pic.Fill(10, 8, 6, kPauseIconH - 16, 4);
  pic.Fill(kPauseIconW - 16, 8, 6, kPauseIconH - 16, 4);
  AddPictureFrame(bank, pic, kPauseIconDx, kPauseIconDy);
}

SpriteBank PanelBank() {
  SpriteBank bank = PictureBank({kClear, 0xC0202830, 0xFFE0C060, 0xFF60C0E0, 0xFFFFFFFF, 0xFFFFF0B0});
  for (int f = 0; f <= kPauseIconFrame; ++f) {
    if (f == 7 || f == 12) {
      Picture pic(200, 56);
      pic.Fill(0, 0, 200, 56, 1);
      pic.Fill(6, 6, 60, 44, f == 7 ? 2 : 3);
      pic.Text(f == 7 ? "HERO" : "LADY", 12, 22, 2, 1);
      AddPictureFrame(bank, pic, 0, 0);
    } else if (f == kCollectibleIconFrame) {
      // An orb, centred on its point, with a light spot.
      Picture pic(20, 20);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
          const int dx = 2 * x - 19, dy = 2 * y - 19;
          if (dx * dx + dy * dy <= 19 * 19) pic.Set(x, y, dx * dx + dy * dy >= 15 * 15 ? 1 : 2);
        }
      pic.Fill(6, 5, 4, 4, 5);
      AddPictureFrame(bank, pic, -10, -10);
    } else if (f == kPauseIconFrame) {
      AddPauseIcon(bank);
    } else {
      AddPictureFrame(bank, Picture(1, 1), 0, 0);
    }
  }
  return bank;
}

// The hint icons' and action prompts' bank: bank 23 in the plain build, 24
// in the larger builds (800 x 480 and 480 x 800), which take their pause
// icon from bank 23 instead (frame 44, drawn at (W - 85, 40), where their
// play screen takes a tap at W - 105 < x < W - 20 and 0 < y < 70 as the
// pause key). Its 50 animations are the hint icons, played looping, and the
// prompts' icons:
//   2  an arrow up: jump or climb (and up to a stunned foe's grab point);
//   4  an arrow left and 6 an arrow right: the sides of the sway gauge;
//   5  a finger tapping the sword button: tap it (quickly to break free of
//      a hold, or on the shoulders of a stunned giant to wrestle it);
// every other icon a plain "!" sign. Each is a 40 x 40 tile centred on its
// point, its two frames a rest and a beat (the sign moved 3 pixels its way,
// the edge lit). Frames 165 and 166 are the sway gauge's bar, 200 x 10 from
// its point, and its marker, 8 x 14 centred over its point 2 pixels above
// the bar's top. The other frames are empty.
constexpr int kHintIconCount = 50;
constexpr int kHintTile = 40;
constexpr int kGaugeBarFrame = 165, kGaugeMarkerFrame = 166;
static_assert(kGaugeMarkerFrame == kGaugeBarFrame + 1, "the marker is the frame after the bar");
constexpr int kGaugeBarW = 200, kGaugeBarH = 10, kGaugeMarkerW = 8, kGaugeMarkerH = 14;
enum HintSign { kSignUp, kSignLeft, kSignRight, kSignTap, kSignNotice, kSignCount };

HintSign SignOfIcon(int icon) {
  switch (icon) {
    case 2:
      return kSignUp;
    case 4:
      return kSignLeft;
    case 6:
      return kSignRight;
    case 5:
      return kSignTap;
    default:
      return kSignNotice;
  }
}

// One sign on its tile (colours 1 dark, 2 gold, 4 white); `beat` moves it
// 3 pixels its way and lights the edge.
Picture HintSignPicture(HintSign sign, bool beat) {
  constexpr int T = kHintTile;
  Picture pic(T, T, beat ? 2 : 4);
  pic.Fill(2, 2, T - 4, T - 4, 1);
  const int m = beat ? 3 : 0;
  switch (sign) {
    case kSignUp:  // head rows 6..17, shaft below
      for (int r = 0; r < 12; ++r) pic.Fill(T / 2 - 1 - r, 6 + r - m, 2 * r + 2, 1, 4);
      pic.Fill(T / 2 - 5, 18 - m, 10, 15, 4);
      break;
    case kSignLeft:
      for (int r = 0; r < 12; ++r) pic.Fill(6 + r - m, T / 2 - 1 - r, 1, 2 * r + 2, 4);
      pic.Fill(18 - m, T / 2 - 5, 15, 10, 4);
      break;
    case kSignRight:
      for (int r = 0; r < 12; ++r) pic.Fill(T - 7 - r + m, T / 2 - 1 - r, 1, 2 * r + 2, 4);
      pic.Fill(T - 33 + m, T / 2 - 5, 15, 10, 4);
      break;
    case kSignTap:
      // A finger coming down on the sword button (a gold disc with the
      // sword on it), which it strikes on the beat.
      pic.Fill(17, 3 + m, 6, 9, 4);
      pic.Fill(14, 3 + m, 12, 4, 4);
      for (int y = -9; y <= 9; ++y)
        for (int x = -9; x <= 9; ++x)
          if (x * x + y * y <= 81) pic.Set(20 + x, 28 + y, 2);
      pic.Fill(19, 21, 2, 8, 1);  // blade
      pic.Fill(16, 29, 8, 2, 1);  // guard
      pic.Fill(19, 31, 2, 3, 1);  // grip
      pic.Fill(18, 34, 4, 1, 1);  // pommel
      if (beat) {
        pic.Fill(5, 27, 4, 2, 2);
        pic.Fill(31, 27, 4, 2, 2);
      }
      break;
    default:  // "!"
      pic.Fill(17, 7 - m, 6, 18, 4);
      pic.Fill(17, 28 - m, 6, 5, 4);
      break;
  }
  return pic;
}

SpriteBank HintBank(bool pauseIcon) {
  SpriteBank bank = PictureBank({kClear, 0xC0202830, 0xFFE0C060, 0xFF60C0E0, 0xFFFFFFFF});
  for (int f = 0; f < kPauseIconFrame; ++f) AddPictureFrame(bank, Picture(1, 1), 0, 0);
  if (pauseIcon)
    AddPauseIcon(bank);
  else
    AddPictureFrame(bank, Picture(1, 1), 0, 0);
  // The signs' frames: 2 x sign + beat past the pause icon.
  const int firstSign = kPauseIconFrame + 1;
  for (int s = 0; s < kSignCount; ++s)
    for (bool beat : {false, true})
      AddPictureFrame(bank, HintSignPicture(static_cast<HintSign>(s), beat), -kHintTile / 2, -kHintTile / 2);
  while (static_cast<int>(bank.frames.size()) < kGaugeBarFrame) AddPictureFrame(bank, Picture(1, 1), 0, 0);
  Picture bar(kGaugeBarW, kGaugeBarH, 4);
  bar.Fill(1, 1, kGaugeBarW - 2, kGaugeBarH - 2, 1);
  bar.Fill(kGaugeBarW / 2 - 1, 2, 2, kGaugeBarH - 4, 3);
  AddPictureFrame(bank, bar, 0, 0);
  Picture marker(kGaugeMarkerW, kGaugeMarkerH, 2);
  marker.Fill(2, 2, kGaugeMarkerW - 4, kGaugeMarkerH - 4, 4);
  AddPictureFrame(bank, marker, -kGaugeMarkerW / 2, 0);
  for (int icon = 0; icon < kHintIconCount; ++icon) {
    const int frame = firstSign + 2 * SignOfIcon(icon);
    bank.anims.push_back({2, static_cast<uint16_t>(bank.animFrames.size())});
    bank.animFrames.push_back({static_cast<uint16_t>(frame), 5, 0, 0, 0});
    bank.animFrames.push_back({static_cast<uint16_t>(frame + 1), 3, 0, 0, 0});
  }
  return bank;
}

// The chest progress display (bank 37): what a chest gives, a piece of the
// heart whose three pieces raise the hero's health. The heart stands under
// the middle of the screen, below the close-up of the piece turning; its
// pieces found are red, the others grey. Animation phase x 3 + pieces: phase
// 0 shows the pieces found before the chest, phase 2 the new piece flashing
// white in its place, phase 1 the pieces found now, or, once the third has
// completed the heart, the whole heart flashing with a gold plus. Each
// animation's last frame lasts one tick: the display moves on as it comes.
constexpr int kHeartCell = 4;
constexpr int kHeartCols = 13, kHeartRows = 11;
constexpr int kHeartW = kHeartCols * kHeartCell + 4, kHeartH = kHeartRows * kHeartCell + 4;
constexpr int kHeartDx = -kHeartW / 2, kHeartDy = 48;
constexpr int kPlusW = 20;

// The heart's cells: the piece each belongs to (the left lobe 0, the right
// lobe 1, the point 2), or -1 outside it.
int HeartPiece(int col, int row) {
  static const char* const kRows[kHeartRows] = {
      "..XXX...XXX..", ".XXXXX.XXXXX.", "XXXXXXXXXXXXX", "XXXXXXXXXXXXX", "XXXXXXXXXXXXX", ".XXXXXXXXXXX.",
      "..XXXXXXXXX..", "...XXXXXXX...", "....XXXXX....", ".....XXX.....", "......X......"};
  if (col < 0 || row < 0 || col >= kHeartCols || row >= kHeartRows || kRows[row][col] != 'X') return -1;
  if (row < 5 && col < 6) return 0;
  if (row < 5 && col > 6) return 1;
  return 2;
}

// The heart with the first `found` pieces red, piece `flash` white (none
// when -1) and the rest grey, a dark edge round it and between its pieces;
// with `plus`, a gold plus at its right.
Picture HeartPicture(int found, int flash, bool plus) {
  Picture pic(kHeartW + (plus ? kPlusW : 0), kHeartH);
  // The edge: every cell's square grown by a pixel all round, in dark.
  for (int row = 0; row < kHeartRows; ++row)
    for (int col = 0; col < kHeartCols; ++col)
      if (HeartPiece(col, row) >= 0)
        pic.Fill(1 + col * kHeartCell, 1 + row * kHeartCell, kHeartCell + 2, kHeartCell + 2, 1);
  for (int row = 0; row < kHeartRows; ++row)
    for (int col = 0; col < kHeartCols; ++col) {
      const int piece = HeartPiece(col, row);
      if (piece < 0) continue;
      const uint8_t colour = piece == flash ? 4 : piece < found ? 3 : 2;
      const int x = 2 + col * kHeartCell, y = 2 + row * kHeartCell;
      // A seam on the sides where another piece begins.
      const int right = HeartPiece(col + 1, row) >= 0 && HeartPiece(col + 1, row) != piece ? 1 : 0;
      const int below = HeartPiece(col, row + 1) >= 0 && HeartPiece(col, row + 1) != piece ? 1 : 0;
      pic.Fill(x, y, kHeartCell - right, kHeartCell - below, colour);
    }
  if (plus) {
    const int x = kHeartW + 2, mid = kHeartH / 2;
    pic.Fill(x, mid - 3, kPlusW - 4, 6, 5);
    pic.Fill(x + (kPlusW - 4) / 2 - 3, mid - 3 - 5, 6, 16, 5);
  }
  return pic;
}

SpriteBank ChestProgressBank() {
  SpriteBank bank = PictureBank({kClear, 0xFF281010, 0xFF585868, 0xFFE02828, 0xFFFFF0F0, 0xFFF0D040});
  // Frames 0-3: the heart with 0 to 3 pieces found; 4-6: piece 0, 1 or 2
  // flashing among those found before it; 7: the whole heart with the plus.
  for (int found = 0; found <= 3; ++found)
    AddPictureFrame(bank, HeartPicture(found, -1, false), kHeartDx, kHeartDy);
  for (int flash = 0; flash < 3; ++flash)
    AddPictureFrame(bank, HeartPicture(flash, flash, false), kHeartDx, kHeartDy);
  AddPictureFrame(bank, HeartPicture(3, -1, true), kHeartDx, kHeartDy);
  constexpr uint16_t kWhole = 3, kWithPlus = 7;
  const auto anim = [&bank](std::initializer_list<std::pair<uint16_t, uint8_t>> frames) {
    bank.anims.push_back(
        {static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(bank.animFrames.size())});
    for (const auto& [frame, ticks] : frames) bank.animFrames.push_back({frame, ticks, 0, 0, 0});
  };
  const auto found = [](int p) { return static_cast<uint16_t>(p); };
  const auto flashing = [](int p) { return static_cast<uint16_t>(4 + p); };
  for (int p = 0; p < 3; ++p) anim({{found(p), 6}, {found(p), 1}});  // phase 0
  anim({{kWithPlus, 3}, {kWhole, 2}, {kWithPlus, 3}, {kWhole, 2}, {kWithPlus, 5}, {kWithPlus, 1}});  // phase
                                                                                                     // 1, 0
  for (int p = 1; p < 3; ++p) anim({{found(p), 8}, {found(p), 1}});  // phase 1
  for (int p = 0; p < 3; ++p)                                        // phase 2
    anim({{flashing(p), 3}, {found(p), 2}, {flashing(p), 3}, {found(p), 2}, {flashing(p), 1}});
  return bank;
}

// The menus' scroll arrows (frames 0 up and 1 down) and the page arrows of
// the help pages (frames 2 left and 3 right).
SpriteBank ArrowBank() {
  SpriteBank bank = PictureBank({kClear, 0xFFF0D040});
  // Frames 0 and 1: the menus' scroll arrows, up and down, centred on their
  // point.
  for (int f = 0; f < 2; ++f) {
    Picture pic(24, 24);
    for (int r = 0; r < 12; ++r) {
      if (f == 0) pic.Fill(11 - r, 6 + r, 2 * r + 2, 1, 1);
      if (f == 1) pic.Fill(11 - r, 17 - r, 2 * r + 2, 1, 1);
    }
    AddPictureFrame(bank, pic, -12, -12);
  }
  // Frames 2 and 3: the page arrows, 16 wide, drawn outward from their point
  // (left of it, right of it) so that they keep clear of the page counter
  // between them.
  for (int f = 2; f < 4; ++f) {
    Picture pic(16, 20);
    for (int y = 0; y < 20; ++y) {
      const int half = y < 10 ? y : 19 - y;
      const int w = (half * 16 + 9) / 10 + 1;
      if (f == 2) pic.Fill(16 - w, y, w, 1, 1);
      if (f == 3) pic.Fill(0, y, w, 1, 1);
    }
    AddPictureFrame(bank, pic, f == 2 ? -18 : 2, -10);
  }
  return bank;
}

// bbms entry 7 with bank 12: soft-key icons and the lit row (frame 0): the
// title screen's tap line, the level card's line, and in the larger builds
// the menus' focus marker and the dialogs' lit button.
constexpr int kDividerFrame = 16, kDividerY = 180, kDividerW = 240;
constexpr int kIconInset = 4;
constexpr int kLeftKeyHintFrame = 14, kRightKeyHintFrame = 15;
void IconsAndTitle(SpriteBank* bank, Bitmap* bitmap) {
  Sheet sheet(256, 252);
  std::vector<SheetFrame> frames;
  // Frame 0: the lit row of frame 24 below (drawn mirrored, centred on its
  // point as that one is).
  frames.push_back({0, 226, 255, 24, -126, -12});
  // Frames 1..20: icons 24 x 24 in a row under it, drawn above and right of
  // their point, 4 pixels clear of it, so that the soft keys drawn at the
  // frame's bottom corners stand whole inside it, off its edges; frame 16 is
  // instead the divider line that the level select and the level card draw
  // centred on their point, above and below the level's details.
  for (int f = 1; f <= 20; ++f) {
    if (f == kDividerFrame) {
      sheet.Fill(0, kDividerY, kDividerW, 2, 0xFF05DCF6);
      frames.push_back({0, kDividerY, kDividerW, 2, -kDividerW / 2, -1});
      continue;
    }
    const int x = ((f - 1) % 10) * 25, y = 125 + ((f - 1) / 10) * 25;
    if (f == kLeftKeyHintFrame || f == kRightKeyHintFrame) {
      // The hints drawn with the soft keys are no buttons: beside the X
      // stands the desktop key that does its work; the left one lies under
      // its key's icon and shows nothing.
      if (f == kRightKeyHintFrame) sheet.Text("Esc", x + 3, y + 9, 1, 0xFFFFFFFF);
      frames.push_back({x, y, 24, 24, kIconInset, -24 - kIconInset});
      continue;
    }
    const bool lit = f == 5 || f == 7 || f == 9 || f == 20;
    sheet.Fill(x, y, 24, 24, lit ? 0xFFF0F0F0 : 0xFF8090A0);
    sheet.Fill(x + 3, y + 3, 18, 18, 0xFF203040);
    const char* mark = f == 4 || f == 5 || f == 19 || f == 20 ? "X"
                       : f == 6 || f == 7 || f == 8 || f == 9 ? "="
                                                              : "?";
    sheet.Text(mark, x + 7, y + 5, 2, 0xFFFFFFFF);
    frames.push_back({x, y, 24, 24, kIconInset, -24 - kIconInset});
  }
  // Frames 21 and 22: nothing. Frames 23 and 24: the menus' rows and the
  // dialogs' buttons, plain and lit. Both are drawn mirrored, the rows 4
  // pixels right of the centre and the buttons on it: placed so that each
  // lies within 2 pixels of centred under its label.
  frames.push_back({255, 0, 1, 1, 0, 0});
  frames.push_back({255, 0, 1, 1, 0, 0});
  const uint32_t rowEdge[2] = {0xFF5070A0, 0xFFF0C040}, rowFill[2] = {0xFF182848, 0xFF603010};
  for (int k = 0; k < 2; ++k) {
    const int y = 200 + k * 26;
    sheet.Fill(0, y, 255, 24, rowEdge[k]);
    sheet.Fill(2, y + 2, 251, 20, rowFill[k]);
    frames.push_back({0, y, 255, 24, -126, -12});
  }
  *bank = SheetBank(frames);
  *bitmap = sheet.ToBitmap();
}

// bbms entry 0 with bank 17 (and bank 2): the menu frame (frame 0) and the
// game's name (frame 4).
constexpr int kHeaderHeight = 20;
void FrameAndName(SpriteBank* bank, Bitmap* bitmap) {
  Sheet sheet(kW, 200);
  std::vector<SheetFrame> frames;
  // Frames 0 and 3 draw nothing (a clear pixel): the menus draw frame 0 over
  // every backdrop. Frames 1 and 2 are strips whose height the menus take for
  // the header's; frame 1's 20 pixels (6 of colour over clear ones) put the
  // results' first row clear of the title above it.
  sheet.Fill(0, 0, 255, 6, 0xFF05DCF6);
  frames.push_back({0, 10, 1, 1, 0, 0});
  frames.push_back({0, 0, 255, kHeaderHeight, 0, kH - kHeaderHeight});
  frames.push_back({0, 0, 255, 6, 0, 0});
  frames.push_back({0, 10, 1, 1, 0, 0});
  const std::string name = "KARVESSA";
  sheet.Fill(0, 20, 255, 70, 0x00000000);
  sheet.Text(name, 8, 30, 5, 0xFFF0C040);
  sheet.Text("DEMO DATA", 8, 74, 2, 0xFFFFFFFF);
  frames.push_back({0, 20, 255, 100, 0, 0});
  *bank = SheetBank(frames);
  *bitmap = sheet.ToBitmap();
}

// --- texts -----------------------------------------------------------------------

// The texts of the main menu, the language, help and pause menus, the yes/no
// dialogs and the loading screen. kTextLevelWord and kTextLevels (also the
// main menu's level select item) and the levels' names are the play
// screens'.
void AddFrontEndTexts(DemoTexts& t) {
  // The question at the start of the landscape and portrait builds.
  t.Set(kTextPlayWithSound, {"Play with sound?", "Mit Ton spielen?", "Jouer avec le son ?",
                             "Giocare con l'audio?", "¿Jugar con sonido?"});
  t.Set(kTextPausedTitle, {"Paused", "Pause", "Pause", "Pausa", "Pausa"});
  t.Set(kTextNewGameQuestion,
        {"Start a new game? The saved game is lost.", "Neues Spiel? Der Spielstand geht verloren.",
         "Nouvelle partie ? La sauvegarde sera perdue.", "Nuova partita? Il salvataggio andrà perso.",
         "¿Nueva partida? Se perderá la partida guardada."});
  t.Set(kTextNewGameTitle, {"New game", "Neues Spiel", "Nouvelle partie", "Nuova partita", "Nueva partida"});
  t.Set(kTextDifficulties.At(0), {"Easy", "Leicht", "Facile", "Facile", "Fácil"});
  t.Set(kTextDifficulties.At(1), {"Normal", "Normal", "Normal", "Normale", "Normal"});
  t.Set(kTextDifficulties.At(2), {"Hard", "Schwer", "Difficile", "Difficile", "Difícil"});
  // The records screen names the difficulty whose scores it lists.
  t.Set(kTextRecordsDifficulties.At(0), {"Easy", "Leicht", "Facile", "Facile", "Fácil"});
  t.Set(kTextRecordsDifficulties.At(1), {"Normal", "Normal", "Normal", "Normale", "Normal"});
  t.Set(kTextRecordsDifficulties.At(2), {"Hard", "Schwer", "Difficile", "Difficile", "Difícil"});
  // The difficulty menu's title and why a difficulty is still locked (80 for
  // the first, which never is).
  t.Set(kTextDifficultyTitle, {"Difficulty", "Schwierigkeit", "Difficulté", "Difficoltà", "Dificultad"});
  t.Set(kTextDifficultyLocks.At(0),
        {"Always open.", "Immer offen.", "Toujours ouvert.", "Sempre aperto.", "Siempre abierto."});
  t.Set(kTextDifficultyLocks.At(1),
        {"Finish the game on Easy to open Normal.", "Beende das Spiel auf Leicht, um Normal zu öffnen.",
         "Finissez le jeu en Facile pour ouvrir Normal.", "Finisci il gioco su Facile per aprire Normale.",
         "Termina el juego en Fácil para abrir Normal."});
  t.Set(kTextDifficultyLocks.At(2),
        {"Finish the game on Normal to open Hard.", "Beende das Spiel auf Normal, um Schwer zu öffnen.",
         "Finissez le jeu en Normal pour ouvrir Difficile.",
         "Finisci il gioco su Normale per aprire Difficile.",
         "Termina el juego en Normal para abrir Difícil."});
  t.Set(kTextDemoLevel, {"Demo level", "Demolevel", "Niveau de démo", "Livello demo", "Nivel demo"});
  t.Set(kTextRestartQuestion, {"Restart the level?", "Level neu starten?", "Recommencer le niveau ?",
                               "Ricominciare il livello?", "¿Reiniciar el nivel?"});
  t.Set(kTextRetryQuestion, {"Try again from the last checkpoint?", "Vom letzten Kontrollpunkt weiter?",
                             "Reprendre au dernier point de contrôle ?", "Riprovare dall'ultimo checkpoint?",
                             "¿Reintentar desde el último punto de control?"});
  t.Set(kTextEraseQuestion, {"Erase all saved data?", "Alle Daten löschen?", "Effacer toutes les données ?",
                             "Cancellare tutti i dati?", "¿Borrar todos los datos?"});
  t.Set(kTextLanguageNames.At(0), {"English", "English", "English", "English", "English"});
  t.Set(kTextLanguageNames.At(1), {"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"});
  t.Set(kTextLanguageNames.At(2), {"Français", "Français", "Français", "Français", "Français"});
  t.Set(kTextLanguageNames.At(3), {"Italiano", "Italiano", "Italiano", "Italiano", "Italiano"});
  t.Set(kTextLanguageNames.At(4), {"Español", "Español", "Español", "Español", "Español"});
  t.Set(kTextQuitQuestion,
        {"Quit the game?", "Spiel beenden?", "Quitter le jeu ?", "Uscire dal gioco?", "¿Salir del juego?"});
  t.Set(kTextNewGame, {"New game", "Neues Spiel", "Nouvelle partie", "Nuova partita", "Nueva partida"});
  t.Set(kTextContinue, {"Continue", "Weiterspielen", "Continuer", "Continua", "Continuar"});
  t.Set(kTextRecords, {"Records", "Rekorde", "Records", "Record", "Records"});
  t.Set(kTextOptions, {"Options", "Optionen", "Options", "Opzioni", "Opciones"});
  t.Set(kTextCreditsRow, {"Credits", "Mitwirkende", "Credits", "Riconoscimenti", "Créditos"});
  t.Set(kTextSound, {"Sound", "Ton", "Son", "Audio", "Sonido"});
  t.Set(kTextOn, {"on", "an", "oui", "sì", "sí"});
  t.Set(kTextOff, {"off", "aus", "non", "no", "no"});
  t.Set(kTextOptionsTitle, {"Options", "Optionen", "Options", "Opzioni", "Opciones"});
  t.Set(kTextLanguage, {"Language", "Sprache", "Langue", "Lingua", "Idioma"});
  t.Set(kTextEraseAll,
        {"Erase all data", "Alle Daten löschen", "Tout effacer", "Cancella i dati", "Borrar los datos"});
  t.Set(kTextLeaveQuestion, {"Leave the level for the main menu?", "Level verlassen und zum Hauptmenü?",
                             "Quitter le niveau pour le menu ?", "Lasciare il livello per il menu?",
                             "¿Salir del nivel al menú principal?"});
  t.Set(kTextYes, {"Yes", "Ja", "Oui", "Sì", "Sí"});
  t.Set(kTextNo, {"No", "Nein", "Non", "No", "No"});
  t.Set(kTextHelp, {"Help", "Hilfe", "Aide", "Aiuto", "Ayuda"});
  t.Set(kTextResume, {"Resume", "Weiter", "Reprendre", "Riprendi", "Seguir"});
  t.Set(kTextRestartLevel,
        {"Restart level", "Level neu starten", "Recommencer", "Ricomincia", "Reiniciar nivel"});
  t.Set(kTextMainMenu, {"Main menu", "Hauptmenü", "Menu principal", "Menu principale", "Menú principal"});
  t.Set(kTextQuit, {"Quit", "Beenden", "Quitter", "Esci", "Salir"});
  // The levels' descriptions (their names: AddPlayTexts).
  t.Set(kTextLevelDescriptions.At(0),
        {"Leap onto the high block; past the blade, soldiers hold the corner: fight them or run on out.",
         "Spring auf den hohen Block; hinter der Klinge halten Soldaten die Ecke: kämpfe oder lauf "
         "hinaus.",
         "Bondissez sur le haut bloc ; après la lame, des soldats tiennent le coin : battez-vous ou "
         "filez.",
         "Salta sul blocco alto; oltre la lama, soldati tengono l'angolo: combatti o corri all'uscita.",
         "Salta al bloque alto; tras la cuchilla, soldados guardan la esquina: lucha o sigue a la "
         "salida."});
  t.Set(kTextLevelDescriptions.At(1),
        {"Never stop on the crusher's yellow patch: run off the edge onto the rope, up off it; then the high "
         "step "
         "and the platform.",
         "Nie auf dem gelben Feld des Stampfers stehen: von der Kante aufs Seil, oben ab; dann die hohe "
         "Stufe und "
         "die Plattform.",
         "Pas d'arrêt sur la dalle jaune du pilon : du bord, courez à la corde, haut pour la quitter ; puis "
         "marche "
         "et plateforme.",
         "Non fermarti sulla lastra gialla del maglio: corri dal bordo alla fune, su per lasciarla; poi il "
         "gradino e la piattaforma.",
         "No te pares en la losa amarilla del mazo: corre del borde a la cuerda, arriba para dejarla; luego "
         "escalón y plataforma."});
  t.Set(
      kTextLevelDescriptions.At(4),
      {"The riding track: fly through each gate's opening. The pad steers him across, up and down; he stays "
       "where you leave him.",
       "Die Reitstrecke: Flieg durch die Öffnung jedes Tors. Das Kreuz lenkt ihn quer, hoch und runter; er "
       "bleibt, wo du ihn lässt.",
       "La piste : passez par l'ouverture de chaque porte. Le pavé le mène de côté, en haut, en bas ; il "
       "reste où vous le laissez.",
       "La pista: passa per l'apertura di ogni porta. Il pad lo guida di lato, su e giù; resta dove lo "
       "lasci.",
       "La pista: pasa por la abertura de cada puerta. El pad lo lleva de lado, arriba y abajo; se queda "
       "donde lo dejes."});
  // The loading screen's words for the rest of the demo road, each level's own.
  t.Set(kTextLevelDescriptions.At(2),
        {"The guard post: three guards fall on you. Strike with the sword button, guard between blows, then "
         "run on through the back yard.",
         "Der Wachposten: Drei Wachen greifen an. Schlag mit der Schwerttaste, dazwischen Deckung, dann lauf "
         "durch den Hinterhof.",
         "Le poste de garde : trois gardes attaquent. Frappez avec le bouton épée, en garde entre les coups, "
         "puis traversez l'arrière-cour.",
         "Il posto di guardia: tre guardie attaccano. Colpisci col tasto spada, in guardia tra i colpi, poi "
         "attraversa il cortile.",
         "El puesto de guardia: tres guardias atacan. Golpea con el botón de espada, guárdate entre golpes y "
         "cruza el patio."});
  t.Set(kTextLevelDescriptions.At(3),
        {"The captain: run from his stone to him; strike as he bends to you for breath, or he parries. "
         "Leaning away: shield up.",
         "Der Hauptmann: Lauf vom Stein zu ihm; schlag, wenn er zu dir gebeugt Luft holt, sonst pariert er. "
         "Lehnt er weg: Schild.",
         "Le capitaine : fuyez sa pierre vers lui ; frappez s'il souffle penché vers vous, sinon il pare. "
         "Penché en arrière : bouclier.",
         "Il capitano: dalla pietra corri da lui; colpisci se riprende fiato chino verso di te, o para. "
         "Piegato indietro: scudo.",
         "El capitán: de su piedra corre hacia él; golpea si toma aliento inclinado hacia ti, o para. "
         "Echado atrás: escudo."});
  t.Set(
      kTextLevelDescriptions.At(5),
      {"The keeper throws bombs where you are and sweeps a beam: weave left and right with the pad, never "
       "still; your orbs strike him.",
       "Der Hüter wirft Bomben, wo du bist, schwenkt einen Strahl: Weiche links und rechts aus; deine "
       "Kugeln treffen.",
       "Le gardien lance des bombes où vous êtes, un rayon : esquivez à gauche et à droite ; vos orbes "
       "frappent.",
       "Il custode lancia bombe dove sei e spazza con un raggio: schiva a sinistra e a destra, senza "
       "fermarti; le sfere lo colpiscono.",
       "El guardián lanza bombas donde estás y barre con un rayo: esquiva a izquierda y derecha, sin parar; "
       "tus orbes lo golpean."});
  t.Set(kTextLevelDescriptions.At(6),
        {"The duelling ground: he draws his yellow blade back; once it points at you, tap the sword. Win "
         "three exchanges.",
         "Der Duellplatz: Er zieht seine gelbe Klinge zurück; zeigt sie auf dich: Tippe das Schwert. Gewinne "
         "drei Gänge.",
         "Le terrain du duel : il ramène sa lame jaune ; quand elle vous vise, touchez l'épée. Gagnez trois "
         "passes.",
         "Il campo del duello: tira indietro la lama gialla; quando ti punta, tocca la spada. Vinci tre "
         "scambi.",
         "El campo del duelo: echa atrás su hoja amarilla; cuando te apunte, toca la espada. Gana tres "
         "lances."});
  t.Set(
      kTextLevelDescriptions.At(7),
      {"The champion parries. As he rears back, wait a beat, then up on the pad holds him; too soon, he "
       "throws "
       "you. Twice.",
       "Der Meister pariert. Holt er weit aus, warte kurz, dann packt ihn oben auf das Kreuz; zu früh, wirft "
       "er "
       "dich. Zweimal.",
       "Le champion pare. Qu'il arme, comptez un temps : le pavé vers le haut le saisit ; trop tôt, il vous "
       "jette. Deux fois.",
       "Il campione para. Quando carica, aspetta un attimo, poi su sul pad lo afferra; troppo presto, ti "
       "getta. "
       "Due volte.",
       "El campeón para. Cuando se echa atrás, espera un poco: arriba en el pad lo agarra; antes, te lanza. "
       "Dos "
       "veces."});
  t.Set(
      kTextLevelDescriptions.At(8),
      {"The wild track: when a beast rises beside you, slash it at once with the sword button. Then fly "
       "through the gates.",
       "Die wilde Strecke: Taucht ein Tier neben dir auf, schlag es sofort mit der Schwerttaste. Dann flieg "
       "durch die Tore.",
       "La piste sauvage : si une bête surgit à côté, frappez-la aussitôt avec l'épée. Puis passez les "
       "portes.",
       "La pista selvaggia: se una bestia sbuca accanto, colpiscila subito con la spada. Poi passa le porte.",
       "La pista salvaje: si una bestia surge a tu lado, golpéala enseguida con la espada. Luego pasa las "
       "puertas."});
  t.Set(kTextLevelDescriptions.At(9),
        {"The narrow pass: fly through each gate's opening; a beast rises where a gate leaves you: slash it "
         "with the sword button.",
         "Der enge Pass: Flieg durch jedes Tor; wo es dich hinführt, taucht ein Tier auf: Schlag es mit der "
         "Schwerttaste.",
         "Le col étroit : passez chaque porte ; une bête surgit où elle vous mène : frappez-la avec l'épée.",
         "Il passo stretto: passa ogni porta; una bestia sbuca dove ti porta: colpiscila con la spada.",
         "El paso estrecho: pasa cada puerta; una bestia surge donde te lleva: golpéala con la espada."});
  t.Set(kTextLevelDescriptions.At(10),
        {"The giant's hall: up climbs the table. As the giant reels, face it: up leaps onto it; tap the "
         "sword. Hit it only when stunned.",
         "Riesenhalle: Oben auf den Tisch. Taumelt der Riese, blick ihn an: Oben springt auf ihn, dann "
         "Schwert. Schlag ihn nur benommen.",
         "Salle du géant : haut sur la table. S'il chancelle, face à lui, haut saute dessus ; puis l'épée. "
         "Ne le frappez qu'étourdi.",
         "Sala del gigante: su sul tavolo. Se barcolla, guardalo: su gli salta in spalla, poi la spada. "
         "Colpiscilo solo stordito.",
         "Sala del gigante: arriba a la mesa. Si se tambalea, míralo: arriba salta sobre él, luego la "
         "espada. Golpéalo solo aturdido."});
  t.Set(
      kTextLevelDescriptions.At(11),
      {"Blade back: shield up. Blade low after its cut hit your shield: strike once, or up on the pad fells "
       "him. Else: parried.",
       "Klinge hinten: Schild. Klinge unten nach geblocktem Hieb: ein Schlag, oder oben auf das Kreuz "
       "fällt ihn. Sonst Parade.",
       "Lame en arrière : bouclier. Lame basse après son coup paré : frappez une fois, ou le pavé vers le "
       "haut "
       "l'abat. Sinon il pare.",
       "Lama indietro: scudo. Lama bassa dopo il colpo parato: colpisci una volta, o su sul pad lo abbatte. "
       "Altrimenti para.",
       "Hoja atrás: escudo. Hoja baja tras su tajo parado: golpea una vez, o arriba en el pad lo derriba. "
       "Si no, para."});
}

// The level results' title and row labels (the first row counts the bosses
// felled and the riding beasts: each of them counts its own fall), and the
// line at the game's end.
void AddResultsTexts(DemoTexts& t) {
  t.Set(kTextLevelComplete,
        {"Level complete", "Level geschafft", "Niveau terminé", "Livello completato", "Nivel completado"});
  t.Set(kTextBossesAndBeasts,
        {"Bosses and beasts", "Bosse und Bestien", "Boss et bêtes", "Boss e belve", "Jefes y bestias"});
  t.Set(kTextRetries, {"Retries", "Versuche", "Essais", "Tentativi", "Reintentos"});
  t.Set(kTextItemsFound, {"Items found", "Gefunden", "Objets trouvés", "Oggetti trovati", "Objetos"});
  t.Set(kTextTime, {"Time", "Zeit", "Temps", "Tempo", "Tiempo"});
  t.Set(kTextScore, {"Score", "Punkte", "Score", "Punteggio", "Puntos"});
  t.Set(kTextDemoFinished, {"You have finished the demo. Tap to return to the main menu.",
                            "Du hast die Demo beendet. Tippe, um zum Hauptmenü zurückzukehren.",
                            "Vous avez terminé la démo. Touchez pour revenir au menu principal.",
                            "Hai finito la demo. Tocca per tornare al menu principale.",
                            "Has terminado la demo. Toca para volver al menú principal."});
}

// The line the second level's cut-scene speaker says, and the Lady's errand
// there, in short lines ('^' breaks a message's line): the box wraps a line
// only at its text width, which reaches to 5 pixels from the frame's edge,
// so a line that filled it would touch the edge; these stay well inside it
// in every build.
void AddCutsceneTexts(DemoTexts& t) {
  t.Set(kCutsceneText,
        {"Only the Lady's lever^moves this door.", "Nur der Hebel der Dame^bewegt diese Tür.",
         "Seul le levier de la Dame^ouvre cette porte.", "Solo la leva della Dama^muove questa porta.",
         "Solo la palanca de la Dama^mueve esta puerta."});
  // Her errand: how she floats and lands, the ledge her lever stands on
  // (the second she meets), what pulls it (the sword, once she stands by
  // it: in the air it does nothing) and the way back to the hero.
  t.Set(kLadyErrandText,
        {"Hold up to float, down^to land. On the second^ledge the sword pulls^the lever. Then right.",
         "Oben: schweben, unten:^landen. Auf dem 2. Sims^zieht das Schwert den^Hebel. Dann rechts.",
         "Haut : flotter ; bas :^se poser. Sur le 2e^rebord, l'épée tire le^levier. Puis à droite.",
         "Su: fluttua; giù: si^posa. Sul secondo bordo^la spada tira la leva.^Poi a destra.",
         "Arriba: flota; abajo:^se posa. En el segundo^borde, espada: palanca.^Luego, a la derecha."});
  // What her lever did, as the scene watches the door sink, and where she
  // goes next.
  t.Set(kDoorSinkingText, {"Her lever sinks the^door by the road. Now^right, to the hero.",
                           "Ihr Hebel senkt die^Tür am Weg. Jetzt^rechts, zum Helden.",
                           "Son levier abaisse^la porte du chemin.^À droite, le héros.",
                           "La sua leva abbassa^la porta sulla strada.^Ora a destra: l'eroe.",
                           "Su palanca baja la^puerta del camino.^Ahora a la derecha,^al héroe."});
}

// English, German, French, Italian, Spanish.
DemoTexts MenuTexts() {
  DemoTexts t;
  t.Set(
      kTextDemoNotice,
      {"This is the demo data set: stand-in pictures, texts and sounds. Put the game's real data files "
       "beside "
       "the program.",
       "Dies sind Demodaten: Platzhalter für Bilder, Texte und Klänge. Die echten Spieldaten gehören neben "
       "das Programm.",
       "Ceci est le jeu de données de démo : images, textes et sons provisoires. Placez les vraies données à "
       "côté du programme.",
       "Questi sono dati dimostrativi: immagini, testi e suoni provvisori. Metti i veri dati del gioco "
       "accanto al programma.",
       "Estos son datos de demostración: imágenes, textos y sonidos provisionales. Pon los datos reales "
       "junto "
       "al programa."});
  t.Set(kTextAbout, {"Karvessa - guide the hero and the Lady through six chapters.",
                     "Karvessa - führe den Helden und die Dame durch sechs Kapitel.",
                     "Karvessa - guidez le héros et la Dame à travers six chapitres.",
                     "Karvessa - guida l'eroe e la Dama attraverso sei capitoli.",
                     "Karvessa - guía al héroe y a la Dama por seis capítulos."});
  t.Set(kTextDemoDataLine, {"Demo data - not the game's own", "Demodaten - nicht die des Spiels",
                            "Données de démo - pas celles du jeu", "Dati demo - non quelli del gioco",
                            "Datos demo - no son los del juego"});
  t.Set(kTextSavingFailed, {"Saving failed.", "Speichern fehlgeschlagen.", "Échec de la sauvegarde.",
                            "Salvataggio non riuscito.", "Error al guardar."});
  t.Set(kTextNoMemory, {"Not enough memory.", "Nicht genug Speicher.", "Mémoire insuffisante.",
                        "Memoria insufficiente.", "Memoria insuficiente."});
  t.Set(kTextWarning, {"Warning", "Achtung", "Attention", "Attenzione", "Aviso"});
  t.Set(kTextSecondLogoLine,
        {"Stand-in data for testing", "Platzhalterdaten zum Testen", "Données provisoires de test",
         "Dati provvisori di prova", "Datos provisionales de prueba"});
  t.Set(kTextControls, {"Controls", "Steuerung", "Commandes", "Comandi", "Controles"});
  t.Set(kTextHints, {"Hints", "Tipps", "Astuces", "Consigli", "Consejos"});
  t.Set(kTextTapToGoOn,
        {"Tap to go on", "Tippen zum Weiter", "Touchez pour suivre", "Tocca e prosegui", "Toca para seguir"});
  t.Set(kTextTheLady, {"The Lady", "Die Dame", "La Dame", "La Dama", "La Dama"});
  t.Set(kTextTheHero, {"The hero", "Der Held", "Le héros", "L'eroe", "El héroe"});
  // The prompt of the title, the loading screen and the results.
  t.Set(kTextTapToContinue, {"Tap to continue", "Tippen zum Fortfahren", "Touchez pour continuer",
                             "Tocca per continuare", "Toca para continuar"});
  AddFrontEndTexts(t);
  AddResultsTexts(t);
  AddCutsceneTexts(t);
  for (const auto& [id, text] : HelpPageTexts()) t.Set(id, text);
  t.Set(kFirstLevelMessageText, FirstLevelMessage());
  t.Set(kBoss38LadyTurnText, Boss38LadyTurnMessage());
  t.Set(kBoss35GateOpenText, Boss35GateOpenMessage());
  t.Set(kDuelGoBackText, DuelGoBackMessage());
  t.Set(kBoss29FallText, Boss29FallMessage());
  t.Set(kBoss38FallText, Boss38FallMessage());
  // The credits: the title, what the demo set is in four lines (each once),
  // the version's word and the thanks.
  t.Set(kTextCreditLines.At(0), {"KARVESSA", "KARVESSA", "KARVESSA", "KARVESSA", "KARVESSA"});
  t.Set(kTextCreditLines.At(7), {"Version ", "Version ", "Version ", "Versione ", "Version "});
  t.Set(kTextCreditLines.At(1), {"^A 3D action game^for touch phones, rebuilt for Linux",
                                 "^Ein 3D-Actionspiel^für Touch-Telefone, neu gebaut für Linux",
                                 "^Un jeu d'action en 3D^pour téléphones tactiles, refait pour Linux",
                                 "^Un gioco d'azione 3D^per telefoni touch, rifatto per Linux",
                                 "^Un juego de acción en 3D^para móviles táctiles, rehecho para Linux"});
  t.Set(kTextCreditLines.At(2),
        {"^Demo data^A dot-matrix font, plain logos and backdrops, beeps and a small tune",
         "^Demodaten^Eine Punktschrift, schlichte Logos und Hintergründe, Pieptöne und eine kleine Melodie",
         "^Données de démo^Une police à points, des logos et des fonds simples, des bips et un petit air",
         "^Dati demo^Un font a punti, loghi e sfondi semplici, bip e una piccola melodia",
         "^Datos demo^Una fuente de puntos, logotipos y fondos sencillos, pitidos y una pequeña melodía"});
  t.Set(kTextCreditLines.At(3),
        {"^The demo road^Six chapters from the first crates to the duellist's ground",
         "^Der Demoweg^Sechs Kapitel von den ersten Kisten bis zum Grund des Fechters",
         "^La route de démo^Six chapitres, des premières caisses au terrain du bretteur",
         "^La strada demo^Sei capitoli, dalle prime casse al campo dello spadaccino",
         "^El camino demo^Seis capítulos, de las primeras cajas al campo del espadachín"});
  t.Set(kTextCreditLines.At(4), {"^The game's own data files replace all of these.",
                                 "^Die echten Datendateien des Spiels ersetzen all dies.",
                                 "^Les vrais fichiers de données du jeu remplacent tout ceci.",
                                 "^I veri file di dati del gioco sostituiscono tutto questo.",
                                 "^Los archivos de datos reales del juego sustituyen todo esto."});
  t.Set(kTextCreditLines.At(8), {"Thanks for playing!", "Danke fürs Spielen!", "Merci d'avoir joué !",
                                 "Grazie per aver giocato!", "¡Gracias por jugar!"});
  // The rest of the list stays empty (an empty text takes no room on the
  // scroll).
  t.SetRest(kTextCreditLines, {"", "", "", "", ""});
  return t;
}

Bytes LanguagePack(const DemoTexts& texts, int language) {
  LanguageBanks banks;
  for (const auto& [id, words] : texts.ById()) {
    std::vector<std::string>& bank = banks[id / 1024];
    const size_t index = id % 1024;
    if (bank.size() <= index) bank.resize(index + 1);
    bank[index] = words[language];
  }
  return BuildLanguagePack(banks);
}

// --- sounds ----------------------------------------------------------------------

Bytes Tone(double seconds, std::initializer_list<double> notes, double volume) {
  WaveSpec wave;
  const int per = int(wave.rate * seconds / notes.size());
  for (double f : notes)
    for (int i = 0; i < per; ++i) {
      const double fade = std::min(1.0, std::min(i, per - i) / 200.0);
      const double v = std::sin(2 * M_PI * f * i / wave.rate) * volume * fade;
      wave.samples.push_back(static_cast<uint8_t>(128 + std::lround(v * 100)));
    }
  return BuildWaveImage(wave);
}

std::vector<Bytes> Sounds() {
  std::vector<Bytes> sounds;
  for (int id = 0; id < 40; ++id) {
    if (id == 2) {
      // The title tune.
      sounds.push_back(
          Tone(4.0, {392, 440, 494, 523, 494, 440, 392, 330, 349, 392, 440, 392, 349, 330, 294, 262}, 0.5));
    } else {
      sounds.push_back(Tone(0.08, {330.0 + id * 20}, 0.6));
    }
  }
  return sounds;
}

// --- the play screens ------------------------------------------------------------

// The words and names that number and name the levels: the loading screen,
// Levels and Records (and the level title card).
void AddPlayTexts(DemoTexts& t) {
  // The game numbers its twelve levels in its own order, which the loading
  // screen ("Level 4" over the level's name), Levels and Records show, and
  // the demo road plays them in that order (tools/demo/demo_flow.h): the
  // riding track, 3, between the demo chapter and the guard post, 4 and 5.
  // So text 1024 is the word before that number, and each level's name,
  // text 1094 + its number, is its name alone: the chapters' numbers, taken
  // in that order, would run 1, 1, 3, 2, 2, ... (The level title card, which
  // reads 1024 before the chapter's number and 1094 + the chapter as the
  // chapter's name, is never shown.)
  // The loading card draws a name on one line in its heading font, 14
  // pixels a letter: each stays within 32 letters (448 pixels), so that it
  // fits the narrowest frame (480 pixels) with a margin.
  t.Set(kTextLevelWord, {"Level", "Level", "Niveau", "Livello", "Nivel"});
  t.Set(kTextLevelPrefix, {"Level ", "Level ", "Niveau ", "Livello ", "Nivel "});
  t.Set(kTextLevels, {"Levels", "Level", "Niveaux", "Livelli", "Niveles"});
  struct LevelName {
    int number;  // in the game's order
    const char* names[5];
  };
  const LevelName names[] = {
      {1,
       {"The road of crates", "Der Weg der Kisten", "Route des caisses", "Strada delle casse",
        "El camino de cajas"}},
      {2,
       {"The rope over the pit", "Seil über der Grube", "La corde du gouffre", "La fune sul pozzo",
        "Cuerda sobre el foso"}},
      {3, {"The riding track", "Die Reitstrecke", "La piste", "La pista", "La pista"}},
      {4,
       {"The guard post", "Der Wachposten", "Le poste de garde", "Il posto di guardia",
        "El puesto de guardia"}},
      {5,
       {"The captain's yard", "Hof des Hauptmanns", "Cour du capitaine", "Cortile del capitano",
        "El patio del capitán"}},
      {6,
       {"The track's keeper", "Der Hüter der Strecke", "Gardien de la piste", "Custode della pista",
        "Guardián de la pista"}},
      {7,
       {"The duelling ground", "Der Duellplatz", "Le terrain du duel", "Il campo del duello",
        "El campo del duelo"}},
      {8,
       {"The wild track", "Die wilde Strecke", "La piste sauvage", "La pista selvaggia", "La pista salvaje"}},
      {9,
       {"The armed champion", "Der Waffenmeister", "Le champion armé", "Il campione armato",
        "El campeón armado"}},
      {10, {"The narrow pass", "Der enge Pass", "Le col étroit", "Il passo stretto", "El paso estrecho"}},
      {11,
       {"The giant's hall", "Die Halle des Riesen", "La salle du géant", "La sala del gigante",
        "La sala del gigante"}},
      {12,
       {"The duellist's ground", "Der Fechterplatz", "Le pré du bretteur", "Lo spadaccino",
        "Campo del espadachín"}},
  };
  for (const LevelName& n : names)
    t.Set(kTextLevelNames.At(n.number - 1), {n.names[0], n.names[1], n.names[2], n.names[3], n.names[4]});
  // Short, so that the collectible icon beside it stays clear.
  t.Set(kTextNotYet, {"Not yet", "Noch offen", "Pas encore", "Non ancora", "Aún no"});
  t.Set(kTextFinished, {"Finished", "Geschafft", "Fini", "Finito", "Terminado"});
}

// What a touch button's picture shows: the arrow of the up key (jumping, the
// Lady floating up), the sword of the attack key (0x20: striking, chests,
// levers), the shield of the guard key (1: the hero's guard, the special
// action) and the star of the Lady's magic (her guard key aims it).
enum class ButtonIcon { kNone, kArrow, kSword, kShield };

// A round touch button `size` pixels wide showing its icon; palette: 1 ring,
// 2 face, 3 pressed face, 4 icon.
Picture ButtonPicture(int size, bool pressed, ButtonIcon icon) {
  Picture pic(size, size);
  const int r = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int dx = x - r, dy = y - r, d2 = dx * dx + dy * dy;
      if (d2 <= r * r) pic.Set(x, y, d2 >= (r - 3) * (r - 3) ? 1 : pressed ? 3 : 2);
    }
  switch (icon) {
    case ButtonIcon::kArrow:  // a head over a stem
      for (int k = 0; k < 10; ++k) pic.Fill(r - k, r - 12 + k, 2 * k + 1, 1, 4);
      pic.Fill(r - 3, r - 2, 7, 14, 4);
      break;
    case ButtonIcon::kSword:  // blade, guard, grip and pommel, point up
      pic.Fill(r, r - 15, 1, 2, 4);
      pic.Fill(r - 2, r - 13, 5, 17, 4);
      pic.Fill(r - 8, r + 4, 17, 3, 4);
      pic.Fill(r - 1, r + 7, 3, 6, 4);
      pic.Fill(r - 2, r + 13, 5, 3, 4);
      break;
    case ButtonIcon::kShield:  // square shoulders, a point below
      pic.Fill(r - 10, r - 12, 21, 12, 4);
      for (int k = 0; k < 11; ++k) pic.Fill(r - 10 + k, r + k, 21 - 2 * k, 1, 4);
      pic.Fill(r - 1, r - 9, 3, 15, pressed ? 3 : 2);
      break;
    case ButtonIcon::kNone:
      break;
  }
  return pic;
}

// The button images of banks 26 to 29 by what a press of each does where it
// is drawn (the odd frames from 9 on are pressed images). The plain build:
// bank 26 is the hero's top (11, 12: up) and middle (15, 16: the sword)
// button; bank 27 the Lady's middle (9, 10: the sword) and bottom (13, 14:
// the shield, which aims her magic, as in the larger builds) buttons and the riding chapters' bottom one (17,
// 18); bank 28 the hero's bottom button (17, 18: guard). In the riding chapters the middle button keeps its
// sword, and its key is the rider's slash; the bottom one shows the shield, which has no use in the saddle. A
// bottom button is 56 pixels wide, the others 46. The larger builds draw, from the same banks, their jump
// button (bank 27, 11 and 12: up), their upper right-hand button (bank 27, 15 and 16 with the companion side
// set, bank 28, 9 and 10 without: the sword, the rider's slash too) and their lower one (bank 29, 17 and 18
// with the side set, bank 28, 13 and 14 without: guard, the Lady's aim, the riding chapters' idle shield),
// each as large as its touch box.
struct ButtonFrame {
  int bank, pressed;  // the pair's pressed frame; the idle one follows it
  ButtonIcon icon;
  int size;
};
constexpr ButtonFrame kButtonFrames[] = {
    {26, 11, ButtonIcon::kArrow, 46},  {26, 15, ButtonIcon::kSword, 46},  {27, 9, ButtonIcon::kSword, 46},
    {27, 11, ButtonIcon::kArrow, 70},  {27, 13, ButtonIcon::kShield, 56}, {27, 15, ButtonIcon::kSword, 56},
    {27, 17, ButtonIcon::kShield, 56}, {28, 9, ButtonIcon::kSword, 56},   {28, 13, ButtonIcon::kShield, 80},
    {28, 17, ButtonIcon::kShield, 56}, {29, 17, ButtonIcon::kShield, 80},
};
ButtonFrame ButtonFrameOf(int bank, int frame) {
  for (const ButtonFrame& b : kButtonFrames)
    if (b.bank == bank && (frame == b.pressed || frame == b.pressed + 1)) return b;
  return {bank, frame, ButtonIcon::kNone, 46};
}

void AddButtonFrames(SpriteBank& bank, int bankNumber, int first) {
  for (int f = first; f <= 18; ++f) {
    const ButtonFrame b = ButtonFrameOf(bankNumber, f);
    AddPictureFrame(bank, ButtonPicture(b.size, f >= 9 && f % 2 == 1, b.icon), 0, 0);
  }
}

SpriteBank ButtonBank(int bankNumber, uint32_t face) {
  SpriteBank bank = PictureBank({kClear, 0xFFE8E8E8, face, 0xFFFFFFFF, 0xFF101010});
  AddButtonFrames(bank, bankNumber, 0);
  return bank;
}

// The larger builds' direction pad, drawn from bank 26 at its touch circle
// (the second build's frames 0 idle, 5 up, 6 left, 7 down and 8 right pressed,
// at (20, 285); the third build's frames 1 idle, 2 left, 3 right, 4 up and 7
// down pressed, at (0, 600), over its bottom panel, frame 0). Every frame
// means one thing to both builds: frame 0 is the second build's idle pad on
// its plate, which the third build draws as its panel under the pad. The
// cross stands between the two builds' circle centres.
Picture LargePadPicture(bool up, bool down, bool left, bool right) {
  constexpr int kCx = 110, kCy = 88, kReach = 85, kHalf = 30;
  Picture pic(220, 195);
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x)
      if ((x - kCx) * (x - kCx) + (y - kCy) * (y - kCy) <= 87 * 87) pic.Set(x, y, 4);
  pic.Fill(kCx - kHalf, kCy - kReach, 2 * kHalf, 2 * kReach, 1);
  pic.Fill(kCx - kReach, kCy - kHalf, 2 * kReach, 2 * kHalf, 1);
  pic.Fill(kCx - kHalf + 3, kCy - kReach + 3, 2 * kHalf - 6, 2 * kReach - 6, 2);
  pic.Fill(kCx - kReach + 3, kCy - kHalf + 3, 2 * kReach - 6, 2 * kHalf - 6, 2);
  const int arm = kReach - kHalf - 3;
  if (up) pic.Fill(kCx - kHalf + 3, kCy - kReach + 3, 2 * kHalf - 6, arm, 3);
  if (down) pic.Fill(kCx - kHalf + 3, kCy + kHalf, 2 * kHalf - 6, arm, 3);
  if (left) pic.Fill(kCx - kReach + 3, kCy - kHalf + 3, arm, 2 * kHalf - 6, 3);
  if (right) pic.Fill(kCx + kHalf, kCy - kHalf + 3, arm, 2 * kHalf - 6, 3);
  return pic;
}

// Bank 26: the larger builds' pad (frames 0 to 8) and the plain build's
// buttons (frames 9 to 18).
SpriteBank PadAndButtonBank() {
  SpriteBank bank = PictureBank(
      {kClear, 0xFFE8E8E8, 0xFFC08830, 0xFFFFFFFF, 0xFF101010, 0xFF405060, 0xFFF0C040, 0xFF283038});
  // The pad's own colours: ring 1, face 5, lit 6, plate 7.
  const auto pad = [](bool up, bool down, bool left, bool right) {
    Picture pic = LargePadPicture(up, down, left, right);
    static constexpr uint8_t kColour[5] = {0, 1, 5, 6, 7};
    for (uint8_t& v : pic.px) v = kColour[v];
    return pic;
  };
  AddPictureFrame(bank, pad(false, false, false, false), 0, 0);  // 0
  AddPictureFrame(bank, pad(false, false, false, false), 0, 0);  // 1
  AddPictureFrame(bank, pad(false, false, true, false), 0, 0);   // 2
  AddPictureFrame(bank, pad(false, false, false, true), 0, 0);   // 3
  AddPictureFrame(bank, pad(true, false, false, false), 0, 0);   // 4
  AddPictureFrame(bank, pad(true, false, false, false), 0, 0);   // 5
  AddPictureFrame(bank, pad(false, false, true, false), 0, 0);   // 6
  AddPictureFrame(bank, pad(false, true, false, false), 0, 0);   // 7
  AddPictureFrame(bank, pad(false, false, false, true), 0, 0);   // 8
  AddButtonFrames(bank, 26, 9);
  return bank;
}

// The direction pad (frames 0 idle, 5 up, 6 left, 7 down, 8 right pressed).
SpriteBank PadBank() {
  SpriteBank bank = PictureBank({kClear, 0xFFE8E8E8, 0xFF405060, 0xFFF0C040});
  for (int f = 0; f <= 8; ++f) {
    Picture pic(100, 80);
    pic.Fill(35, 0, 30, 80, 1);
    pic.Fill(0, 25, 100, 30, 1);
    pic.Fill(37, 2, 26, 76, 2);
    pic.Fill(2, 27, 96, 26, 2);
    if (f == 5) pic.Fill(37, 2, 26, 24, 3);
    if (f == 6) pic.Fill(2, 27, 34, 26, 3);
    if (f == 7) pic.Fill(37, 54, 26, 24, 3);
    if (f == 8) pic.Fill(64, 27, 34, 26, 3);
    AddPictureFrame(bank, pic, 0, 0);
  }
  return bank;
}

// A sky behind a chapter's levels (frame 0 fills the frame): the levels' fog
// colour, lighter in a haze above the horizon.
SpriteBank SkyBank(uint32_t sky, uint32_t haze) {
  SpriteBank bank = PictureBank({kClear, sky, haze});
  Picture pic(kMaxW, kMaxH);  // covers every build's frame
  pic.Fill(0, 0, kMaxW, kMaxH, 1);
  pic.Fill(0, 150, kMaxW, 60, 2);
  AddPictureFrame(bank, pic, 0, 0);
  return bank;
}

// The chapters' skies (banks 30 and 32), the touch controls (banks 25 to 29) and the level card's fonts
// (banks 7 and 8, sheet fonts over bitmaps 5 and 6).
void AddPlayBanks(std::vector<Bytes>& banks, std::vector<Bytes>& bitmaps) {
  banks[25] = BuildSpriteBankEntry(PadBank());
  banks[30] = BuildSpriteBankEntry(SkyBank(0xFF90B8E0, 0xFFB0CCE8));
  // The second and third chapters' (the riding level's): a night sky. The
  // riding levels' skies are dark, so that a gate fading in on the track
  // stands out bright against them from its first frames, and its opening
  // shows as a dark hole in it (tools/demo/demo_riding.h).
  banks[32] = BuildSpriteBankEntry(SkyBank(0xFF202848, 0xFF303C60));
  // Chapter 5's first level (the riding foes') and chapter 4's second: a
  // cloudy night.
  banks[35] = BuildSpriteBankEntry(SkyBank(0xFF303448, 0xFF444A60));
  // The duelling ground's (chapter 4's first level): a clear noon; chapter
  // 6's (the giant's hall and the duellist's ground) and chapter 5's second
  // level's (the narrow pass): a storm's dark. Every level has its sky, so
  // nothing drawn over it earlier stays on the screen.
  banks[34] = BuildSpriteBankEntry(SkyBank(0xFF98C0E8, 0xFFC0D8F0));
  banks[36] = BuildSpriteBankEntry(SkyBank(0xFF282C34, 0xFF3C4250));
  banks[26] = BuildSpriteBankEntry(PadAndButtonBank());
  banks[27] = BuildSpriteBankEntry(ButtonBank(27, 0xFF3090A0));
  banks[28] = BuildSpriteBankEntry(ButtonBank(28, 0xFFC08830));
  // The companion's top button: modules 1 (lit) and 5 (the blink's dim image).
  SpriteBank top = PictureBank({kClear, 0xFFE8E8E8, 0xFF3090A0, 0xFF80E0F0, 0xFF101010});
  for (int m = 0; m <= 5; ++m) AddPictureFrame(top, ButtonPicture(46, m == 1, ButtonIcon::kArrow), 0, 0);
  // Frames 6 to 18 after them: the larger builds' lower right-hand button.
  AddButtonFrames(top, 29, 6);
  banks[29] = BuildSpriteBankEntry(top);
  const uint32_t colours[2] = {0xFFFFFFFF, 0xFFF0C040};
  for (int k = 0; k < 2; ++k) {
    SpriteBank font;
    Bitmap sheet;
    SheetFont(2, colours[k], &font, &sheet);
    banks[7 + k] = BuildSpriteBankEntry(font);
    bitmaps[5 + k] = BuildBitmapEntry(sheet);
  }
}

// The riding chapter: its level 0 is the riding level (tools/demo/demo_riding.cpp),
// and the texture library gains the textures its characters' appearances
// choose.
void AddRidingChapter(std::vector<DemoFile>& files, std::vector<Bytes>& chapters, const ChapterTable& plain) {
  ChapterTable riding = plain;
  riding.levels[0].data = BuildRidingLevel();
  riding.values[0].value = 0x202848;  // the first level's fog: its night sky
  // The second: the riding boss's track, under the same sky.
  riding.levels[1].data = BuildRidingBossLevel();
  riding.values[7].value = 0x202848;
  chapters[kRidingChapter - 1] =
      BuildChapterEntry(riding, {Bytes{}, BuildBarArchive({Bytes{'r', 'i', 'd', 'e'}}), Bytes{}});
  // The demo's texture, the soldiers' three, the riding ones, in ids
  // ascending, as the library stores them.
  const Bytes plainTexture = WriteTextureRecord(DemoTexture());
  std::vector<std::pair<uint16_t, Bytes>> byId = RidingTextures();
  for (uint16_t id : {kDemoTexture, kSoldierTextureId, kSoldierLookTextures[0], kSoldierLookTextures[1]})
    byId.push_back({id, plainTexture});
  byId.push_back({kRidingFoeTexture, WriteTextureRecord(RidingFoeLook())});  // the riding foe's (chapter 5)
  std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<uint16_t> ids;
  std::vector<Bytes> textures;
  for (const auto& [id, texture] : byId) {
    ids.push_back(id);
    textures.push_back(texture);
  }
  AddCombatTextures(ids, textures);  // and the hero's weapon trail's
  AddBoss37Textures(ids, textures);
  AddLookTextures(ids, textures);  // and the figures' looks
  AddColourTextures(DemoTexture(), ids, textures);
  for (DemoFile& file : files) {
    if (file.name == "textureslib.bar") file.bytes = BuildLibrary(ids, textures);
  }
}

// The cut-scene speaker's portrait (bank 50, speaker 1): a face on a purple
// ground, its bottom edge on the drawing point.
void AddCutsceneBanks(std::vector<Bytes>& banks) {
  SpriteBank bank = PictureBank({kClear, 0xFF8040C0, 0xFFE8B890, 0xFF302018, 0xFF602818});
  Picture pic(70, 96, 1);
  pic.Fill(15, 10, 40, 14, 4);  // hair
  pic.Fill(15, 24, 40, 44, 2);  // face
  pic.Fill(24, 36, 6, 6, 3);    // eyes
  pic.Fill(40, 36, 6, 6, 3);
  pic.Fill(28, 54, 14, 4, 3);   // mouth
  pic.Fill(10, 68, 50, 28, 4);  // shoulders
  AddPictureFrame(bank, pic, 0, -96);
  banks[50] = BuildSpriteBankEntry(bank);
}

}  // namespace

Bytes BuildLibrary(const std::vector<uint16_t>& ids, const std::vector<Bytes>& decodedEntries) {
  std::vector<Bytes> entries;
  for (const Bytes& e : decodedEntries) entries.push_back(EncodeLzmaEntry(e));
  Bytes out;
  const size_t n = entries.size() + 1;
  PutU16(out, static_cast<uint32_t>(n));
  uint32_t offset = 0;
  for (size_t i = 0; i < n; ++i) {
    PutU32(out, offset);
    PutU16(out, i < ids.size() ? ids[i] : 0xFFFF);
    if (i < entries.size()) offset += static_cast<uint32_t>(entries[i].size());
  }
  for (const Bytes& e : entries) PutBytes(out, e);
  return out;
}

Bytes BuildDemoSave(int language) {
  return BuildSaveAt(language, 1, 0);
}

Bytes BuildSaveAt(int language, int chapter, int level, int difficulty) {
  Bytes data;
  PutU32(data, 0x11223345);  // the saved-game mark
  // A saved position counts only with its checkpoint flag set: level,
  // chapter, checkpoint flag and a spare byte.
  PutBytes(data, {static_cast<uint8_t>(level), static_cast<uint8_t>(chapter), 1, 0});
  Bytes record(45, 0);
  // A game saved on a difficulty has it open (the highest open, byte 22),
  // as once Easy is finished: the difficulty menu offers it again.
  record[22] = static_cast<uint8_t>(difficulty);
  record[41] = static_cast<uint8_t>(difficulty);
  record[42] = 1;  // control scheme
  record[43] = static_cast<uint8_t>(language);
  record[44] = 1;  // sound on
  PutBytes(data, record);
  return BuildSaveFile(BuildSavePayload(data));
}

std::vector<DemoFile> BuildDemoData() {
  // The models carry their colours in their textures under a grey light: the
  // faces of the demo's texture take textures of their hues, and the figures'
  // textures (with the soldiers' other looks) become atlases.
  const ColourTextureScope colours(kDemoTexture,
                                   {{kSoldierLookTextures[0], kSoldierTextureId, {}},
                                    {kSoldierLookTextures[1], kSoldierTextureId, {}},
                                    {kLastDuellistLookTexture, kSoldierTextureId, LastDuellistRecolours()}});
  std::vector<DemoFile> files;
  DemoTexts texts = MenuTexts();
  AddPlayTexts(texts);
  const char* packs[5] = {"UK.bar", "DE.bar", "FR.bar", "IT.bar", "SP.bar"};
  for (int l = 0; l < 5; ++l) files.push_back({packs[l], LanguagePack(texts, l)});

  std::vector<Bytes> banks(kBankCount);
  std::vector<Bytes> bitmaps(8);
  for (int k = 0; k < kBankCount; ++k) banks[k] = BuildSpriteBankEntry(OneModuleBank());
  // Bitmap banks 2..8 read bitmaps 0..6: a one-module sheet over any bitmap.
  SpriteBank tiny = SheetBank({{0, 0, 1, 1, 0, 0}});
  for (int k = 2; k <= 8; ++k) banks[k] = BuildSpriteBankEntry(tiny);
  Bitmap dot;
  dot.w = dot.h = 1;
  dot.pixels = {0, 0, 0, 0};
  for (int b = 1; b <= 6; ++b) bitmaps[b] = BuildBitmapEntry(dot);
  banks[0] = BuildSpriteBankEntry(FontBank(2, 0xFFFFFFFF, 0xFFF0C040));
  banks[1] = BuildSpriteBankEntry(FontBank(2, 0xFFFFFFFF, 0xFFF0C040));
  // Bank 5 (the counter's digits) is a sheet font over bitmap 3.
  {
    SpriteBank digits;
    Bitmap sheet;
    SheetFont(2, 0xFFF0F0F0, &digits, &sheet);
    banks[5] = BuildSpriteBankEntry(digits);
    bitmaps[3] = BuildBitmapEntry(sheet);
  }
  // Banks 6 (a locked item, greyed), 7 (the focused item) and 8 (menu
  // titles): sheet fonts over bitmaps 4, 5 and 6.
  for (const auto& [k, scale, colour] :
       {std::tuple{6, 2, 0xFF8C9098u}, std::tuple{7, 2, 0xFFFFE070u}, std::tuple{8, 3, 0xFFF0C040u}}) {
    SpriteBank font;
    Bitmap sheet;
    SheetFont(scale, colour, &font, &sheet);
    banks[k] = BuildSpriteBankEntry(font);
    bitmaps[k - 2] = BuildBitmapEntry(sheet);
  }
  banks[9] = BuildSpriteBankEntry(FontBank(2, 0xFFF0E0A0, 0xFF60D0F0));
  banks[11] = BuildSpriteBankEntry(ArrowBank());
  for (int q = 0; q < 4; ++q) banks[13 + q] = BuildSpriteBankEntry(BackdropQuarter(q));
  banks[19] = BuildSpriteBankEntry(SecondLogo());
  banks[20] = BuildSpriteBankEntry(FirstLogo());
  banks[22] = BuildSpriteBankEntry(PanelBank());
  banks[23] = BuildSpriteBankEntry(HintBank(true));
  banks[24] = BuildSpriteBankEntry(HintBank(false));
  banks[37] = BuildSpriteBankEntry(ChestProgressBank());
  AddPlayBanks(banks, bitmaps);
  AddCutsceneBanks(banks);
  SpriteBank bank;
  Bitmap bitmap;
  IconsAndTitle(&bank, &bitmap);
  banks[12] = BuildSpriteBankEntry(bank);
  bitmaps[7] = BuildBitmapEntry(bitmap);
  FrameAndName(&bank, &bitmap);
  banks[17] = BuildSpriteBankEntry(bank);
  bitmaps[0] = BuildBitmapEntry(bitmap);
  files.push_back({"sprites.bar", BuildCompressedArchive(banks)});
  files.push_back({"bbms.bar", BuildCompressedArchive(bitmaps)});

  files.push_back({"sounds.bar", BuildSoundsBar(Sounds())});

  // The libraries: the demo texture (its hues and the figures' atlases) and the
  // models of the demo levels.
  const TextureRecord texture = DemoTexture();
  const DemoLevels demoLevels = BuildDemoLevels();
  std::vector<uint16_t> modelIds;
  std::vector<Bytes> models;
  for (const auto& [id, entry] : demoLevels.models) {
    modelIds.push_back(id);
    models.push_back(entry);
  }
  files.push_back({"objectslib.bar", BuildLibrary(modelIds, models)});
  const Bytes textureEntry = WriteTextureRecord(texture);
  std::vector<uint16_t> textureIds = {kDemoTexture, kSoldierTextureId, kSoldierLookTextures[0],
                                      kSoldierLookTextures[1]};
  std::vector<Bytes> textures = {textureEntry, textureEntry, textureEntry, textureEntry};
  AddColourTextures(texture, textureIds, textures);
  files.push_back({"textureslib.bar", BuildLibrary(textureIds, textures)});

  // Six chapters of two levels each: chapter 1 the demo chapter, chapter 2
  // the guard post, chapters 3 and 5 the riding chapters, chapter 4 the
  // duelling ground and the armed boss's ground, chapter 6 the giant's hall
  // and the duellist's ground.
  ChapterTable chapter;
  ChapterLevel level;
  level.data = Bytes(16, 0);
  chapter.levels = {level, level};
  chapter.values = DefaultChapterValues(2);
  std::vector<Bytes> chapters(6, BuildChapterEntry(chapter));
  ChapterTable first = chapter;
  for (size_t l = 0; l < first.levels.size(); ++l) first.levels[l].data = demoLevels.levelEntries[l];
  // The levels' fog colours (0xRRGGBB), which their skies show: day and dusk.
  first.values[0].value = 0x90B8E0;
  first.values[7].value = 0xD0A080;  // seven values per level
  chapters[0] = BuildChapterEntry(first, {Bytes{}, demoLevels.dataBlocks, Bytes{}});
  // The guard post, under the night sky of its bank (the riding track's).
  ChapterTable guardPost = chapter;
  for (size_t l = 0; l < guardPost.levels.size(); ++l)
    guardPost.levels[l].data = demoLevels.guardPostEntries[l];
  guardPost.values[0].value = 0x8098C8;
  guardPost.values[7].value = 0x8098C8;
  chapters[1] = BuildChapterEntry(guardPost, {Bytes{}, demoLevels.dataBlocks, Bytes{}});
  AddRidingChapter(files, chapters, chapter);
  AddRidingFoesChapter(chapters, chapter);
  // The duelling ground, under the guard post's evening sky.
  ChapterTable duelGround = chapter;
  duelGround.levels[0].data = demoLevels.duelGroundEntry;
  duelGround.levels[1].data = demoLevels.boss29Entry;
  duelGround.values[7].value = 0x8098C8;
  duelGround.values[0].value = 0x8098C8;
  chapters[kDuelGroundChapter - 1] = BuildChapterEntry(duelGround, {Bytes{}, demoLevels.dataBlocks, Bytes{}});
  // The giant's hall (chapter 6, level 0), under a violet dusk, and after it
  // the duellist's ground under the same sky.
  ChapterTable giantsHall = chapter;
  giantsHall.levels[0].data = demoLevels.giantsHallEntry;
  giantsHall.levels[kDuelistLevel].data = demoLevels.duelistEntry;
  giantsHall.values[0].value = 0x70608C;
  giantsHall.values[7 * kDuelistLevel].value = 0x70608C;
  chapters[kBoss38Chapter - 1] = BuildChapterEntry(giantsHall, {Bytes{}, demoLevels.dataBlocks, Bytes{}});
  files.push_back({"levels.bar", BuildLevelsBar(chapters)});
  return files;
}

uint64_t DemoHash(const Bytes& bytes) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001B3ull;
  }
  return h;
}

namespace {

struct Recorded {
  size_t size;
  uint64_t hash;
};

std::string WithSeparator(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

// The whole file, or false when it cannot be read (missing, a folder).
bool ReadWhole(const std::string& path, Bytes* out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::map<std::string, Recorded> ReadManifest(const std::string& path) {
  std::map<std::string, Recorded> entries;
  std::ifstream in(path);
  std::string name;
  size_t size = 0;
  std::string hash;
  while (in >> name >> size >> hash) entries[name] = {size, std::strtoull(hash.c_str(), nullptr, 16)};
  return entries;
}

}  // namespace

bool WriteDemoData(const std::string& folder, bool force, DemoDataReport* report) {
  return WriteDemoData(folder, BuildDemoData(), force, report);
}

bool WriteDemoData(const std::string& folder, const std::vector<DemoFile>& files, bool force,
                   DemoDataReport* report) {
  const std::string base = WithSeparator(folder);
  std::map<std::string, Recorded> recorded = ReadManifest(base + kDemoManifestName);
  std::map<std::string, Recorded> ours;
  bool ok = true;
  for (const DemoFile& file : files) {
    const std::string path = base + file.name;
    const Recorded now{file.bytes.size(), DemoHash(file.bytes)};
    Bytes present;
    if (Exists(path) && !force) {
      const bool readable = ReadWhole(path, &present);
      auto it = recorded.find(file.name);
      const bool asWritten = readable && it != recorded.end() && it->second.size == present.size() &&
                             it->second.hash == DemoHash(present);
      if (readable && present == file.bytes) {
        ours[file.name] = now;  // already the demo file
        continue;
      }
      if (!asWritten) {
        // Not ours, or changed since: the user's file.
        report->leftAlone.push_back(file.name);
        if (it != recorded.end()) ours[file.name] = it->second;
        continue;
      }
    }
    if (!WriteBytes(path, file.bytes)) {
      if (report->failed.empty()) report->failed = file.name;
      ok = false;
      continue;
    }
    ours[file.name] = now;
    report->written.push_back(file.name);
  }
  std::ofstream manifest(base + kDemoManifestName, std::ios::trunc);
  for (const auto& [name, r] : ours) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
    manifest << name << ' ' << r.size << ' ' << hash << '\n';
  }
  manifest.close();
  if (!manifest) {
    if (report->failed.empty()) report->failed = kDemoManifestName;
    ok = false;
  }
  return ok;
}

bool WriteDemoSave(const std::string& folder, int language, bool force, bool* leftAlone) {
  const std::string path = WithSeparator(folder) + "data.sav";
  *leftAlone = !force && Exists(path);
  if (*leftAlone) return true;
  return WriteBytes(path, BuildDemoSave(language));
}

}  // namespace tools
