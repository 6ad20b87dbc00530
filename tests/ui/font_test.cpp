#include "ui/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_stream.h"
#include "tests/support/data_folder.h"
#include "tests/support/sprite_fixture.h"
#include "tools/sprite_bank_writer.h"
#include "ui/sprite.h"

namespace {

constexpr int kHeight = 10;

// Colour i of the test font's second palette (blue 8 instead of 16).
uint16_t SecondPaletteColour(int i) {
  return static_cast<uint16_t>((TestColour(i) & ~(16 << 10)) | 8 << 10);
}

TEST(Utf8, DecodesAndNeverTakesTheTerminator) {
  struct Case {
    const char* bytes;
    int32_t code, length;
  };
  const Case cases[] = {
      {"A", 'A', 1},
      {"\xC3\xA9", 233, 2},
      {"\xC3x", '?', 2},
      {"\xC3", '?', 1},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xE2\x82", '?', 2},
      {"\xE2", '?', 1},
      {"\xE2x\x82", '?', 3},
      {"\x80", '?', 1},
      {"\xF0\x9F\x98\x80", '?', 1},
      {"\xC4\x80", 256, 2},
      {"", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    int32_t length = 0;
    EXPECT_EQ(DecodeUtf8Char(c.bytes, &length), c.code);
    EXPECT_EQ(length, c.length);
  }
}

TEST(GlyphMap, Entries) {
  struct Case {
    int code, glyph;
  };
  for (Case c :
       {Case{32, 0}, Case{33, 1}, Case{'A', 33}, Case{92, 60}, Case{94, 95}, Case{126, 94}, Case{127, 95},
        Case{233, 131}, Case{194, 105}, Case{0, 0}, Case{128, 0}, Case{256 + 'A', 33}, Case{256 + 233, 131},
        Case{450, 103}, Case{451, 104}, Case{452, 105}, Case{256 + 36, 0}, Case{511, 0}}) {
    EXPECT_EQ(g_glyphMap[c.code], c.glyph) << c.code;
  }
}

// Glyph g of the test font is module g: 8 wide for glyph 0 (the space),
// else 4 + g % 3, all kHeight tall, drawn in palette index 1 + g.
std::vector<uint8_t> Widths(int glyphs) {
  std::vector<uint8_t> widths(static_cast<size_t>(glyphs));
  for (int g = 0; g < glyphs; ++g) widths[g] = static_cast<uint8_t>(g == 0 ? 8 : 4 + g % 3);
  return widths;
}

class FontTest : public ::testing::Test {
 protected:
  FontTest() { Load(160, false); }
  ~FontTest() override { CDataStream::FreeSharedBuffers(); }

  void Load(int glyphs, bool sheet) {
    font.Free();
    const tools::SpriteBank bank = tools::MakeFontBank(Widths(glyphs), kHeight, sheet);
    const tools::Bitmap bitmap = tools::SheetFontBitmap(Widths(glyphs), kHeight);
    ASSERT_EQ(LoadTestBank(folder, font, bank, sheet ? &bitmap : nullptr), 0);
  }

  void LoadBank(const tools::SpriteBank& bank) {
    font.Free();
    ASSERT_EQ(LoadTestBank(folder, font, bank), 0);
  }

  static int Advance(int glyph) { return glyph == 0 ? 8 : 4 + glyph % 3; }
  static int AdvanceOf(const char* text) {
    int sum = 0;
    for (const char* p = text; *p; ++p) sum += *p == ' ' ? 8 : Advance(g_glyphMap[static_cast<uint8_t>(*p)]);
    return sum;
  }

  int32_t Width(const char* text) {
    int32_t w = -1, h = -1;
    font.MeasureString(text, &w, &h);
    return w;
  }

  // The glyph drawn at (x, y): -1 for the background, -2 for anything else.
  int GlyphAt(int x, int y) const {
    const uint16_t p = frame.At(x, y);
    if (p == kBack) return -1;
    for (int g = 0; g < 255; ++g)
      if (p == TestColour(1 + g)) return g;
    return -2;
  }

  std::vector<uint16_t> Lines(const char* text, int32_t maxWidth,
                              int32_t capacity = CSprite::kLineTableEntries) {
    std::vector<uint16_t> table(static_cast<size_t>(capacity) + 1, 0xBEEF);
    font.WrapText(text, table.data(), maxWidth, capacity);
    EXPECT_EQ(table[static_cast<size_t>(capacity)], 0xBEEF);  // never past the end
    return std::vector<uint16_t>(table.begin(), table.begin() + 1 + 2 * table[0]);
  }

  TestDataFolder folder;
  TestFrame frame{kBack};
  CSprite font;
};

TEST_F(FontTest, Measuring) {
  EXPECT_EQ(Width("abc"), AdvanceOf("abc"));
  EXPECT_EQ(Width(""), 0);
  int32_t w, h;
  font.lineSpacing = 3;
  font.MeasureString("ab\nabcd\n", &w, &h);
  EXPECT_EQ(w, AdvanceOf("abcd"));
  EXPECT_EQ(h, kHeight + 2 * (kHeight + 3));
  font.MeasureSubstring("abcd", &w, &h, 3, 1);  // from the smaller index through the last
  EXPECT_EQ(w, AdvanceOf("b"));
  font.MeasureSubstring("abcd", &w, nullptr, -5, 99);
  EXPECT_EQ(w, AdvanceOf("abcd"));
  // Markup is measured as the glyphs of its characters; code 1 pairs are
  // skipped, code 2 names a glyph, other control codes show glyph 31.
  EXPECT_EQ(Width("{a}"), AdvanceOf("{a}"));
  EXPECT_EQ(Width("$2"), AdvanceOf("$2"));
  EXPECT_EQ(Width("\x01\x05"
                  "a\r"),
            AdvanceOf("a"));
  EXPECT_EQ(Width("\x02\x07\x03\\"), Advance(7) + 2 * Advance(31));
  EXPECT_EQ(Width("\xC3\xA9"), Advance(131));
}

TEST_F(FontTest, SpaceAdvanceAndSheetFonts) {
  font.charSpacing = 1;
  EXPECT_EQ(Width(" "), 9);
  EXPECT_EQ(Width("a"), Advance(65) + 1);
  Load(160, true);
  font.charSpacing = 1;
  EXPECT_EQ(Width(" "), 5);
  EXPECT_EQ(Width("a"), Advance(65) + 1 - 4);
}

TEST_F(FontTest, DrawingGlyphsIconsAndMarkup) {
  font.DrawString("ab", 10, 20, 0, 0);
  EXPECT_EQ(GlyphAt(10, 20), 65);
  EXPECT_EQ(GlyphAt(10 + Advance(65), 20 + kHeight - 1), 66);
  EXPECT_EQ(GlyphAt(9, 20), -1);
  // Centred on a point (17).
  frame.Fill(kBack);
  font.DrawString("abc", 100, 50, kAlignCentre | kAlignMiddle, 0);
  const int left = 100 - AdvanceOf("abc") / 2;
  EXPECT_EQ(GlyphAt(left, 50 - kHeight / 2), 65);
  EXPECT_EQ(GlyphAt(left - 1, 50 - kHeight / 2), -1);
  // Icons: $0..$4 are glyphs 96..100, $5 and above nothing, a control byte + 48.
  struct Case {
    const char* text;
    int glyph;
  };
  for (Case c :
       {Case{"$2", 98}, Case{"$0", 96}, Case{"$4", 100}, Case{"$7", -1}, Case{"$", 48}, Case{"$\x05", 53},
        Case{"\\", 31}, Case{"\x03", 31}, Case{"\x02\x07", 7}, Case{"\xC3\xA9", 131}}) {
    SCOPED_TRACE(c.text);
    frame.Fill(kBack);
    font.DrawString(c.text, 0, 0, 0, 0);
    EXPECT_EQ(GlyphAt(0, 0), c.glyph);
  }
  // Braces draw nothing but switch the palette; the palette comes back after.
  frame.Fill(kBack);
  font.DrawString("{a}b", 0, 0, 0, 0);
  const uint16_t second = SecondPaletteColour(66);
  EXPECT_EQ(frame.At(0, 0), second);
  EXPECT_EQ(GlyphAt(Advance(65), 0), 66);
  EXPECT_EQ(font.paletteIndex, 0);
  // A line feed starts the next line, aligned again.
  frame.Fill(kBack);
  font.lineSpacing = 2;
  font.DrawString("abc\nb", 50, 0, kAlignRight, 0);
  EXPECT_EQ(GlyphAt(50 - AdvanceOf("abc"), 0), 65);
  EXPECT_EQ(GlyphAt(50 - Advance(66), kHeight + 2), 66);
}

TEST_F(FontTest, GlyphsTheFontLacks) {
  Load(40, false);  // glyphs 0..39 only
  font.DrawString("z", 0, 0, 0, 0);
  EXPECT_EQ(GlyphAt(0, 0), 31);
  EXPECT_EQ(Width("z"), Advance(31));
  EXPECT_EQ(Lines("z", 100), (std::vector<uint16_t>{1, 1, static_cast<uint16_t>(Advance(0))}));
  // A code point past the map shows glyph 31 as well.
  frame.Fill(kBack);
  font.DrawString("\xE2\x82\xAC", 0, 0, 0, 0);
  EXPECT_EQ(GlyphAt(0, 0), 31);
}

TEST_F(FontTest, Wrapping) {
  const uint16_t abc = static_cast<uint16_t>(AdvanceOf("abc")), def = static_cast<uint16_t>(AdvanceOf("def"));
  // Two words at a width that holds the first only: broken at the space or
  // at the second word's overflow, the lines are the same.
  for (int32_t maxWidth : {abc + 5, abc + 8 + 2}) {
    SCOPED_TRACE(maxWidth);
    EXPECT_EQ(Lines("abc def", maxWidth), (std::vector<uint16_t>{2, 4, abc, 7, def}));
  }
  EXPECT_EQ(Lines("abc def", 200), (std::vector<uint16_t>{1, 7, static_cast<uint16_t>(abc + 8 + def)}));
  // A word wider than the line stays whole.
  EXPECT_EQ(Lines("abcdef", 5), (std::vector<uint16_t>{1, 6, static_cast<uint16_t>(abc + def)}));
  // A run of spaces ends the line it overflows and is not part of its width.
  EXPECT_EQ(Lines("abc   def", abc + 3), (std::vector<uint16_t>{2, 6, abc, 9, def}));
  // Line feeds end lines; a last line feed adds no empty line.
  EXPECT_EQ(Lines("abc\n", 200), (std::vector<uint16_t>{1, 3, abc}));
  EXPECT_EQ(Lines("abc\n\ndef", 200), (std::vector<uint16_t>{3, 3, abc, 4, 0, 8, def}));
  // A break point never reaches back over a line feed.
  EXPECT_EQ(Lines("a b\ncdefgh", 20),
            (std::vector<uint16_t>{2, 3, static_cast<uint16_t>(AdvanceOf("a b")), 10,
                                   static_cast<uint16_t>(AdvanceOf("cdefgh"))}));
  // Braces take no width.
  EXPECT_EQ(Lines("{abc}", 200), (std::vector<uint16_t>{1, 5, abc}));
  // A small table keeps the lines that fit.
  EXPECT_EQ(Lines("abc def abc def", abc + 5, 5), (std::vector<uint16_t>{2, 4, abc, 8, def}));

  char* broken = font.InsertLineBreaks("abc def", abc + 5);
  ASSERT_NE(broken, nullptr);
  EXPECT_STREQ(broken, "abc\ndef\n");
  GameFree(broken);
  broken = font.InsertLineBreaks("abc\n\ndef", 200);
  EXPECT_STREQ(broken, "abc\n\ndef\n");
  GameFree(broken);
}

TEST_F(FontTest, LinesParagraphsAndMultilineText) {
  uint16_t table[CSprite::kLineTableEntries];
  font.WrapText("abc def", table, AdvanceOf("abc") + 5, CSprite::kLineTableEntries);
  const int32_t step = kHeight + 4;
  EXPECT_EQ(font.DrawTextLines("abc def", table, 0, 100, 0, 0, 0), step);  // count 0: the step
  EXPECT_EQ(font.DrawTextLines("abc def", table, 0, 100, 2, -1, 0), 100);  // no such line
  EXPECT_EQ(GlyphAt(0, 100), -1);
  EXPECT_EQ(font.DrawTextLines("abc def", table, 0, 100, 0, -1, 0), 100 + 2 * step);
  EXPECT_EQ(GlyphAt(0, 100), 65);
  EXPECT_EQ(GlyphAt(0, 100 + step), 68);

  // A paragraph centred in x: each line by its own width.
  frame.Fill(kBack);
  font.DrawParagraph("abc def", 200, 10, AdvanceOf("abc") + 5, kAlignCentre);
  EXPECT_EQ(GlyphAt(200 - AdvanceOf("abc") / 2, 10), 65);
  EXPECT_EQ(GlyphAt(200 - AdvanceOf("def") / 2, 10 + step), 68);

  // Three lines aligned to the bottom: the last line's bottom row is y - 1.
  frame.Fill(kBack);
  font.DrawMultilineString("a\nb\nc", 20, 100, kAlignBottom, 0);
  EXPECT_EQ(GlyphAt(20, 99), 67);
  EXPECT_EQ(GlyphAt(20, 100), -1);
  EXPECT_EQ(GlyphAt(20, 100 - 3 * kHeight), 65);
  frame.Fill(kBack);
  font.DrawMultilineString("a\n\nc", 20, 100, kAlignMiddle, 0);
  EXPECT_EQ(GlyphAt(20, 100 - kHeight - kHeight / 2), 65);
  EXPECT_EQ(GlyphAt(20, 100 + kHeight / 2), 67);
}

TEST_F(FontTest, TextRangesSelectPalettesAndStay) {
  font.DrawTextRange(
      "x\x01\x01"
      "a\\b",
      0, 0, 0, 1, 7, 0);
  const uint16_t second = SecondPaletteColour(66);
  EXPECT_EQ(frame.At(0, 0), second);       // "a" in palette 1
  EXPECT_EQ(GlyphAt(Advance(65), 0), -2);  // "\" is skipped: "b" follows in palette 1
  EXPECT_EQ(font.paletteIndex, 1);         // the selection stays
  font.DrawTextRange(
      "\x01\xFF"
      "a",
      0, 20, 0, 0, 3, 0);
  EXPECT_EQ(GlyphAt(0, 20), 65);
  EXPECT_EQ(font.paletteIndex, 0);
  font.DrawTextRange(
      "\x01\x09"
      "a",
      0, 40, 0, 0, 3, 0);  // no palette 9: the colours stay
  EXPECT_EQ(GlyphAt(0, 40), 65);
  EXPECT_EQ(font.paletteIndex, 9);
  font.SetPaletteColor(0, 66, 255, 0, 0);
  font.SetPaletteColor(7, 66, 255, 0, 0);  // no such palette: ignored
  font.DrawString("a", 0, 60, 0, 0);
  EXPECT_EQ(frame.At(0, 60), 0x001F);
}

// In the 5-6-5 frame a palette colour is the pixel of (r << 16) + (g << 8) + b:
// a channel above 255 carries into the next.
TEST_F(FontTest, FiveSixFivePaletteColoursCarry) {
  ASSERT_TRUE(build::Select(build::kPortrait));
  font.SetPaletteColor(0, 66, 255, 0, 0);
  const uint16_t red = font.palettes[0][66];
  font.SetPaletteColor(0, 66, 0, 2048, 0);  // green 2048 carries into red 8
  const uint16_t carried = font.palettes[0][66];
  build::Select(build::kPlain);
  EXPECT_EQ(red, 0xF800);
  EXPECT_EQ(carried, 1 << 11);  // red 8 of 255 is 1 of 31
}

// A font whose glyphs sit off their pen point: every glyph 6 x kHeight, glyph
// 0 (the space) at dx 2, dy 1; glyph g at dx g % 3 - 1, dy g % 4. So a glyph
// advances 6 + 2 - dx(g) (8 for the space), and a measured width loses dx(0).
class OffsetFontTest : public FontTest {
 protected:
  OffsetFontTest() {
    tools::SpriteBank bank = tools::MakeFontBank(std::vector<uint8_t>(160, 6), kHeight, false);
    for (size_t g = 0; g < bank.frameModules.size(); ++g) {
      bank.frameModules[g].dx = static_cast<int16_t>(g == 0 ? 2 : static_cast<int>(g % 3) - 1);
      bank.frameModules[g].dy = static_cast<int16_t>(g == 0 ? 1 : g % 4);
    }
    LoadBank(bank);
  }
  static int Dx(int g) { return g == 0 ? 2 : g % 3 - 1; }
  static int Dy(int g) { return g == 0 ? 1 : g % 4; }
  static int Adv(int g) { return 8 - Dx(g); }
};

constexpr int kDollar = 4;  // '$' in the map
constexpr int kA = 33;      // 'A'
constexpr int kB = 34;

TEST_F(OffsetFontTest, GlyphsAreDrawnAtTheirOffsetAndAdvanceByThem) {
  EXPECT_EQ(Adv(kA), 9);
  EXPECT_EQ(Adv(kB), 8);
  EXPECT_EQ(Width("AB"), 9 + 8 - 2);
  EXPECT_EQ(Width("A B"), 9 + 8 + 8 - 2);
  font.DrawString("AB", 10, 20, 0, 0);
  EXPECT_EQ(GlyphAt(9, 21), kA);  // dx -1, dy 1
  EXPECT_EQ(GlyphAt(9, 20), -1);
  EXPECT_EQ(GlyphAt(8, 21), -1);
  EXPECT_EQ(GlyphAt(19, 22), kB);  // pen 10 + 9, dx 0, dy 2
  EXPECT_EQ(GlyphAt(19, 21), -1);
  // Right-aligned, the measured width (less dx(0)) moves the pen.
  frame.Fill(kBack);
  font.DrawString("AB", 100, 20, kAlignRight, 0);
  EXPECT_EQ(GlyphAt(100 - 15 - 1, 21), kA);
  EXPECT_EQ(GlyphAt(100 - 15 - 2, 21), -1);
  // Wrapped lines carry the sum of the advances.
  EXPECT_EQ(Lines("AB AB", 20), (std::vector<uint16_t>{2, 3, 17, 5, 17}));
  // Lines of a table are drawn through the range routine at the same offsets.
  frame.Fill(kBack);
  font.DrawParagraph("AB AB", 10, 50, 20, 0);
  EXPECT_EQ(GlyphAt(9, 51), kA);
  EXPECT_EQ(GlyphAt(9, 51 + kHeight + 4), kA);
  EXPECT_EQ(GlyphAt(19, 52 + kHeight + 4), kB);
}

// '$' and the byte after it are one pair in every routine: measured, wrapped
// and drawn as a range as the two glyphs of the map, drawn as a string as one
// icon. A line feed taken into the pair ends no line.
TEST_F(OffsetFontTest, DollarPairsInEveryRoutine) {
  int32_t w = -1, h = -1;
  font.MeasureString("$\nA", &w, &h);
  EXPECT_EQ(w, Adv(kDollar) + Adv(0) + Adv(kA) - 2);  // one line: '$', glyph 0 (line feed), 'A'
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(Width("$1"), Adv(kDollar) + Adv(17) - 2);  // not the icon
  EXPECT_EQ(Width("$ A"), Adv(kDollar) + Adv(0) + Adv(kA) - 2);

  // Wrapping: no line ends inside a pair, and the space of a pair is no break.
  EXPECT_EQ(Lines("$\nA", 200), (std::vector<uint16_t>{1, 3, 23}));
  EXPECT_EQ(Lines("B A", 12), (std::vector<uint16_t>{2, 2, 8, 3, 9}));
  EXPECT_EQ(Lines("$ A", 12), (std::vector<uint16_t>{1, 3, 23}));

  // A range: both glyphs, on one line.
  font.DrawTextRange("$\nA", 50, 60, 0, 0, 3, 0);
  EXPECT_EQ(GlyphAt(50 + Dx(kDollar), 60 + Dy(kDollar)), kDollar);
  EXPECT_EQ(GlyphAt(58 + Dx(0), 60 + Dy(0)), 0);
  EXPECT_EQ(GlyphAt(64 + Dx(kA) + 1, 60 + Dy(kA)), kA);
  for (int x = 40; x < 80; ++x) EXPECT_EQ(GlyphAt(x, 60 + kHeight + 1), -1) << x;  // no second line
  frame.Fill(kBack);
  font.DrawTextRange("$1", 50, 60, 0, 0, 2, 0);
  EXPECT_EQ(GlyphAt(50, 60), kDollar);
  EXPECT_EQ(GlyphAt(58 + Dx(17), 60 + Dy(17)), 17);  // '1' (glyph 17), not an icon

  // A string: the pair is one icon glyph (line feed + 48 = 58), then 'A' on
  // the same line; right alignment takes the whole line's measure.
  frame.Fill(kBack);
  font.DrawString("$\nA", 100, 20, kAlignRight, 0);
  const int pen = 100 - 21;
  EXPECT_EQ(GlyphAt(pen + Dx(58), 20 + Dy(58)), 58);
  EXPECT_EQ(GlyphAt(pen + Adv(58) + Dx(kA) + 1, 20 + Dy(kA)), kA);
  for (int x = 60; x < 110; ++x) EXPECT_EQ(GlyphAt(x, 20 + kHeight + 3), -1) << x;
}

// In a plain font of 6-pixel glyphs (no offsets) a dollar sign and a line
// feed measure as two glyphs of one line.
TEST_F(FontTest, DollarAndLineFeedMeasureAsOneLine) {
  LoadBank(tools::MakeFontBank(std::vector<uint8_t>(160, 6), kHeight, false));
  int32_t w = -1, h = -1;
  font.MeasureString("$\nA", &w, &h);
  EXPECT_EQ(w, 18);
  EXPECT_EQ(h, kHeight);
}

// A font bank written byte by byte from the file's layout: glyph 0 (the
// space) is module 0, 4 x 2 at dx 1; '!' (glyph 1) and '"' (glyph 2) share
// module 1, 3 x 2, at dx 2, dy 1 and dx -1, dy 0.
TEST_F(FontTest, HandWrittenFontBank) {
  const tools::Bytes entry = {
      0x01, 0x00,                                      // version
      0x00, 0x00, 0x00, 0x01,                          // flags: modules with their own images, 2-byte records
      0x02, 0x00,                                      // 2 modules
      0x04, 0x02,                                      // module 0: 4 x 2
      0x03, 0x02,                                      // module 1: 3 x 2
      0x03, 0x00,                                      // 3 frame-modules
      0x00, 0x01, 0x00, 0x00, 0x00, 0x00,              // glyph 0: module 0, dx 1, dy 0
      0x01, 0x02, 0x00, 0x01, 0x00, 0x00,              // glyph 1: module 1, dx 2, dy 1
      0x01, 0xFF, 0xFF, 0x00, 0x00, 0x00,              // glyph 2: module 1, dx -1, dy 0
      0x01, 0x00,                                      // 1 frame
      0x03, 0x00, 0x00, 0x00,                          // frame 0: 3 frame-modules from 0
      0x00, 0x00, 0x04, 0x02,                          // its box
      0x00, 0x00,                                      // no anim frames
      0x00, 0x00,                                      // no animations
      0x88, 0x88,                                      // ARGB8888 colours
      0x01,                                            // 1 palette
      0x02,                                            // of 2 colours
      0x00, 0x00, 0x00, 0x00,                          // colour 0: clear
      0x00, 0x00, 0xFF, 0xFF,                          // colour 1: 0xFFFF0000, opaque red
      0x00, 0x00,                                      // image format
      0x08, 0x00, 1,    1,    1,    1,    1, 1, 1, 1,  // module 0
      0x06, 0x00, 1,    1,    1,    1,    1, 1,        // module 1
  };
  font.Free();
  ASSERT_EQ(LoadTestBankEntry(folder, font, entry), 0);
  // Advances: space 4 + dx(0) = 5; '!' 3 + 1 - 2 = 2; '"' 3 + 1 + 1 = 5.
  EXPECT_EQ(Width(" "), 5 - 1);
  EXPECT_EQ(Width("!\""), 2 + 5 - 1);
  EXPECT_EQ(Width("! \""), 2 + 5 + 5 - 1);
  int32_t w, h;
  font.MeasureString("!\n\"", &w, &h);
  EXPECT_EQ(h, 2 + 2);
  EXPECT_EQ(Lines("! \"", 6), (std::vector<uint16_t>{2, 2, 2, 3, 5}));
  // '!' at (50 + 2, 50 + 1), '"' at (50 + 2 - 1, 50).
  font.DrawString("!\"", 50, 50, 0, 0);
  EXPECT_EQ(frame.At(51, 50), 0x001F);
  EXPECT_EQ(frame.At(54, 52), 0x001F);
  EXPECT_EQ(frame.At(50, 50), kBack);
  EXPECT_EQ(frame.At(51, 52), kBack);
  EXPECT_EQ(frame.At(55, 51), kBack);
}

}  // namespace
