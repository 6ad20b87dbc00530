/*
 * Turns text into glyphs of a sprite font: a character-to-glyph table built at compile time, a
 * UTF-8 decoder, and CSprite's measuring, wrapping and drawing methods. Every routine walks its
 * text through ScanChar, which reads the bytes at an index as one step with its length, under
 * rules that differ by pass, so the same control bytes are measured, wrapped and drawn
 * differently. WrapText fills a line table that DrawTextLines, DrawParagraph and InsertLineBreaks
 * read back.
 */
#include "ui/font.h"

#include <algorithm>
#include <cstring>

#include "core/alloc.h"
#include "core/string_table.h"
#include "ui/sprite.h"

namespace {

// Entries are frame-module indices of frame 0, looked up by code point, or by 256 plus a byte for
// the upper-half copies; any character not set, space included, maps to 0.
constexpr std::array<uint16_t, kGlyphMapSize> BuildGlyphMap() {
  std::array<uint16_t, kGlyphMapSize> map{};
  for (int c = 33; c <= 126; ++c) map[c] = static_cast<uint16_t>(c - 32);
  map[94] = 95;
  constexpr uint16_t kLatin[][2] = {
      {127, 95},  {141, 3},   {142, 156}, {146, 7},   {161, 99},  {162, 158}, {165, 159}, {169, 95},
      {172, 156}, {174, 154}, {176, 151}, {191, 100}, {192, 101}, {193, 102}, {194, 105}, {195, 103},
      {196, 104}, {197, 106}, {198, 157}, {199, 149}, {200, 108}, {201, 109}, {202, 110}, {203, 111},
      {204, 112}, {205, 113}, {206, 152}, {207, 114}, {209, 115}, {210, 116}, {211, 117}, {212, 145},
      {213, 118}, {214, 119}, {217, 120}, {218, 121}, {219, 146}, {220, 122}, {223, 129}, {224, 123},
      {225, 124}, {226, 125}, {227, 126}, {228, 127}, {229, 128}, {230, 154}, {231, 150}, {232, 130},
      {233, 131}, {234, 132}, {235, 133}, {236, 134}, {237, 135}, {238, 153}, {239, 136}, {241, 137},
      {242, 138}, {243, 139}, {244, 147}, {245, 140}, {246, 141}, {249, 142}, {250, 143}, {251, 148},
      {252, 144}};
  for (const auto& entry : kLatin) map[entry[0]] = entry[1];
  // The upper half repeats these entries of the lower half.
  constexpr uint16_t kRepeated[][2] = {{33, 34},   {38, 39},   {43, 59},   {63, 63},   {65, 90},
                                       {97, 122},  {161, 161}, {191, 193}, {197, 197}, {200, 205},
                                       {207, 207}, {209, 214}, {217, 220}, {223, 229}, {232, 237},
                                       {239, 239}, {241, 246}, {249, 252}};
  // The copies carry the values set above; 450 to 452 lie outside the copied ranges and are set on
  // their own.
  for (const auto& range : kRepeated)
    for (int c = range[0]; c <= range[1]; ++c) map[256 + c] = map[c];
  map[450] = 103;
  map[451] = 104;
  map[452] = 105;
  return map;
}

// How one character of a text acts in each of the four routines.
enum class TextPass { kMeasure, kWrap, kDraw, kRange };

struct TextStep {
  enum Kind { kNothing, kGlyph, kSpace, kNewLine, kPalette } kind;
  int32_t value;      // glyph index or palette number
  int32_t length;     // bytes taken
  int32_t codePoint;  // of a mapped character, else -1
  int32_t second;     // the second glyph of a '$' pair, else -1
};

}  // namespace

const std::array<uint16_t, kGlyphMapSize> g_glyphMap = BuildGlyphMap();

// Decodes sequences of one to three bytes; a four-byte lead, a stray continuation byte or a bad
// follower gives '?'. For example C3 A9 gives (3 << 6) | 41 = 233, length 2.
int32_t DecodeUtf8Char(const char* p, int32_t* length) {
  const auto* s = reinterpret_cast<const uint8_t*>(p);
  const uint8_t b0 = s[0];
  auto continuation = [](uint8_t b) { return (b & 0xC0) == 0x80; };
  int32_t n = 1;
  int32_t code = '?';
  if (b0 < 0x80) {
    code = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = s[1] != 0 ? 2 : 1;
    if (continuation(s[1])) code = (b0 & 31) << 6 | (s[1] & 63);
  } else if ((b0 & 0xF0) == 0xE0) {
    // Only bytes before the terminator are counted, so a cut-off sequence never makes a caller
    // step past the string's end.
    n = s[1] == 0 ? 1 : s[2] == 0 ? 2 : 3;
    if (continuation(s[1]) && continuation(s[2])) code = (b0 & 15) << 12 | (s[1] & 63) << 6 | (s[2] & 63);
  }
  if (length != nullptr) *length = n;
  return code;
}

namespace {

TextStep ScanChar(const CSprite& font, const char* str, int32_t i, TextPass pass) {
  const auto* s = reinterpret_cast<const uint8_t*>(str);
  const uint8_t c = s[i];
  const bool measureOrDraw = pass == TextPass::kMeasure || pass == TextPass::kDraw;
  TextStep step{TextStep::kGlyph, 0, 1, -1, -1};
  if (c == ' ') {
    step.kind = TextStep::kSpace;
  } else if (c == '\n') {
    step.kind = TextStep::kNewLine;
  } else if (c == '\r') {
    step.kind = TextStep::kNothing;
  } else if (c == 1) {
    // Byte 1 and the byte after it select a palette only when drawing a range; every other pass
    // skips both.
    step.length = 2;
    step.kind = pass == TextPass::kRange ? TextStep::kPalette : TextStep::kNothing;
    step.value = s[i + 1];
  } else if (c == 2) {
    // Byte 2 draws the byte after it as a glyph index, bypassing the map but still checked below.
    step.length = 2;
    step.value = s[i + 1];
  } else if ((c == '{' || c == '}') && pass != TextPass::kMeasure) {
    step.kind = pass == TextPass::kWrap ? TextStep::kNothing : TextStep::kPalette;
    step.value = c == '{' ? 1 : 0;
  } else if (c == '$') {
    // The dollar sign and the byte after it go together (at the end of the
    // text that byte is the terminator). Drawn, they are one icon; elsewhere
    // both bytes are glyphs of the map.
    const uint8_t b = s[i + 1];
    step.length = b != 0 ? 2 : 1;
    if (pass != TextPass::kDraw) {
      step.value = g_glyphMap['$'];
      step.second = g_glyphMap[b];
    } else if (b >= '0' && b <= '4') {
      // Drawn, '$2' gives glyph 98, a byte of '5' or above draws nothing, and a lower byte such as
      // a space (32) gives glyph 80.
      step.value = 96 + (b - '0');  // the five icons
    } else if (b >= '5') {
      step.kind = TextStep::kNothing;
    } else {
      step.value = b + 48;
    }
  } else if (c == '\\' && pass != TextPass::kWrap) {
    // Measuring and substring drawing show a backslash as the missing glyph, range drawing skips
    // it, and wrapping falls through to the map.
    step.kind = pass == TextPass::kRange ? TextStep::kNothing : TextStep::kGlyph;
    step.value = kMissingGlyph;
  } else if (c < 32) {
    // Other control bytes take the missing glyph's width when measured or drawn but count for
    // nothing in wrapping and range drawing.
    step.kind = measureOrDraw ? TextStep::kGlyph : TextStep::kNothing;
    step.value = kMissingGlyph;
  } else {
    step.codePoint = DecodeUtf8Char(str + i, &step.length);
    // Code points past the map show the font's missing-character glyph.
    step.value = step.codePoint < kGlyphMapSize ? g_glyphMap[step.codePoint] : kMissingGlyph;
  }
  if (step.kind != TextStep::kGlyph) return step;

  // Glyphs the font does not have.
  const int32_t glyphs =
      pass == TextPass::kWrap ? (font.frameCount > 0 ? font.frameModuleCounts[0] : 0) : font.frameModuleCount;
  auto present = [&](int32_t glyph) {
    if (glyph >= glyphs) glyph = pass == TextPass::kWrap ? 0 : kMissingGlyph;
    // The module id has 10 bits, byte 0 plus the top two bits of byte 5: byte 0 = 5 and byte 5 =
    // 0x40 give 261.
    const int32_t module = glyph < font.frameModuleCount
                               ? (font.frameModules[glyph * kFrameModuleBytes] |
                                  (font.frameModules[glyph * kFrameModuleBytes + 5] & 0xC0) << 2)
                               : -1;
    // A bad module id becomes the missing glyph when measuring or drawing a substring, and glyph 0
    // when wrapping or drawing a range.
    if (module < 0 || module >= font.moduleCount) glyph = measureOrDraw ? kMissingGlyph : 0;
    return glyph;
  };
  step.value = present(step.value);
  if (step.second >= 0) step.second = present(step.second);
  return step;
}

}  // namespace

// ---- metrics ------------------------------------------------------------------

int32_t CSprite::FrameModuleDx(int32_t n) const {
  if (n < 0 || n >= frameModuleCount) return 0;
  const uint8_t* fm = frameModules + n * kFrameModuleBytes;
  return static_cast<int16_t>(fm[1] | fm[2] << 8);
}

int32_t CSprite::FrameModuleModule(int32_t n) const {
  if (n < 0 || n >= frameModuleCount) return -1;
  const uint8_t* fm = frameModules + n * kFrameModuleBytes;
  return fm[0] | (fm[5] & 0xC0) << 2;
}

bool CSprite::IsSheetFont() const {
  return positioned != 0;
}

// Width 6, charSpacing 1, offsets 2 for frame module 0 and 0 for this glyph give 9; a sheet font
// takes 4 less, and a glyph with no frame module advances 0.
int32_t CSprite::GlyphAdvance(int32_t glyph) const {
  const int32_t module = FrameModuleModule(glyph);
  if (module < 0) return 0;
  return GetModuleWidth(module) + charSpacing + FrameModuleDx(0) - FrameModuleDx(glyph) -
         (IsSheetFont() ? 4 : 0);
}

int32_t CSprite::SpaceAdvance() const {
  return GetModuleWidth(0) + charSpacing + FrameModuleDx(0) - (IsSheetFont() ? 4 : 0);
}

void CSprite::SelectPalette(int32_t p) {
  // 255 means palette 0 and negatives are ignored; a number at or past paletteCount changes no
  // colours but is still stored in paletteIndex when there are palettes.
  if (p == 255) p = 0;
  if (p < 0) return;
  if (p < paletteCount) palette = palettes[p];
  if (paletteCount > 0) paletteIndex = p;
}

void CSprite::SetPaletteColor(int32_t p, int32_t index, int32_t r, int32_t g, int32_t b) {
  if (p < 0 || p >= paletteCount || index < 0 || index > 255) return;
  if (pixel::Current() == pixel::k565) {
    // A channel above 255 carries into the next.
    const uint32_t c =
        (static_cast<uint32_t>(r) << 16) + (static_cast<uint32_t>(g) << 8) + static_cast<uint32_t>(b);
    palettes[p][index] = pixel::FromColour<pixel::k565>(c);
    return;
  }
  // Otherwise 5 bits a channel with red lowest, taken from bits 3 to 7: r = g = b = 255 gives
  // 0x7FFF.
  palettes[p][index] = static_cast<uint16_t>((b >> 3 & 31) << 10 | (g >> 3 & 31) << 5 | (r >> 3 & 31));
}

void CSprite::DrawGlyph(int32_t glyph, int32_t x, int32_t y, uint32_t fmFlags) {
  DrawFrameModule(0, glyph, x, y, fmFlags);
}

// ---- measuring ----------------------------------------------------------------

void CSprite::MeasureSubstring(const char* str, int32_t* w, int32_t* h, int32_t first, int32_t last) {
  // Height starts at one line of module 0 and each line feed adds that height plus lineSpacing;
  // the width is the widest line less frame module 0's offset. The walk runs from the smaller
  // clamped index to last, so first > last measures only the character at last; a null or empty
  // text gives width 0 and one line's height.
  const int32_t h0 = GetModuleHeight(0);
  int32_t widest = 0, height = h0, line = 0;
  const int32_t length = str != nullptr ? static_cast<int32_t>(std::strlen(str)) : 0;
  if (length > 0) {
    first = std::clamp(first, 0, length - 1);
    last = std::clamp(last, 0, length - 1);
    for (int32_t i = std::min(first, last); i <= last;) {
      const TextStep step = ScanChar(*this, str, i, TextPass::kMeasure);
      if (step.kind == TextStep::kSpace)
        line += SpaceAdvance();
      else if (step.kind == TextStep::kGlyph)
        line += GlyphAdvance(step.value) + (step.second >= 0 ? GlyphAdvance(step.second) : 0);
      else if (step.kind == TextStep::kNewLine) {
        widest = std::max(widest, line);
        line = 0;
        height += h0 + lineSpacing;
      }
      i += step.length;
    }
    widest = std::max(widest, line);
    if (widest > 0) widest -= FrameModuleDx(0);
  }
  if (w != nullptr) *w = widest;
  if (h != nullptr) *h = height;
}

void CSprite::MeasureString(const char* str, int32_t* w, int32_t* h) {
  MeasureSubstring(str, w, h, 0, str != nullptr ? static_cast<int32_t>(std::strlen(str)) - 1 : 0);
}

// ---- wrapping -----------------------------------------------------------------

void CSprite::WrapText(const char* str, uint16_t* table, int32_t maxWidth, int32_t capacity) {
  // table[0] gets the line count, and line k its exclusive end in table[2k+1] and its width in
  // table[2k+2]; with capacity 9 at most four lines fit. A line feed ends its line at its own
  // index, so the next line begins at that '\n', which readers skip.
  if (table == nullptr || capacity < 1) return;
  int32_t lines = 0;
  // Lines past the table's end are dropped.
  auto record = [&](int32_t end, int32_t width) {
    if (2 * lines + 2 >= capacity) return;
    table[2 * lines + 1] = static_cast<uint16_t>(end);
    table[2 * lines + 2] = static_cast<uint16_t>(width);
    ++lines;
  };
  // Readers keep 12 bits of an end index: longer texts wrap their first 4,095 bytes.
  const int32_t length =
      str != nullptr ? std::min<int32_t>(static_cast<int32_t>(std::strlen(str)), 0xFFF) : 0;
  const int32_t space = SpaceAdvance();
  int32_t width = 0, sinceSpace = 0, lastSpace = 0;
  bool spaceSeen = false;
  for (int32_t i = 0; i < length;) {
    const TextStep step = ScanChar(*this, str, i, TextPass::kWrap);
    if (step.kind == TextStep::kSpace) {
      width += space;
      lastSpace = i;
      spaceSeen = true;
      if (width <= maxWidth) {
        sinceSpace = 0;
        ++i;
        continue;
      }
      // The line ends at this run of spaces, which count in its bytes but not
      // in its width.
      for (int32_t j = i; j >= 0 && str[j] == ' '; --j) width -= space;
      while (lastSpace + 1 < length && str[lastSpace + 1] == ' ') ++lastSpace;
      record(lastSpace + 1, width);
      width = sinceSpace = 0;
      i = lastSpace + 1;
      spaceSeen = false;
      continue;
    }
    if (step.kind == TextStep::kNewLine) {
      record(i, width);
      width = sinceSpace = 0;
      spaceSeen = false;  // a break point never lies on an earlier line
      ++i;
      continue;
    }
    if (step.kind == TextStep::kGlyph) {
      // One glyph, or the two of a '$' pair, each checked against the width.
      bool broken = false;
      for (const int32_t glyph : {step.value, step.second}) {
        if (glyph < 0) continue;
        const int32_t advance = GlyphAdvance(glyph);
        width += advance;
        sinceSpace += advance;
        // Only steps with code points up to 255, or none (-1), break here; a word with no space
        // before it on its line is never broken and may run past maxWidth.
        if (width > maxWidth && step.codePoint <= 255 && spaceSeen) {
          // The word moves to the next line and is measured again there.
          width -= space;
          // width less the space before the word and the word's own width so far is the line up to
          // that space.
          record(lastSpace + 1, width - sinceSpace);
          width = sinceSpace = 0;
          i = lastSpace + 1;
          spaceSeen = false;
          broken = true;
          break;
        }
      }
      if (broken) continue;
    }
    i += step.length;
  }
  // A last line of zero width is not recorded, so an empty text, or one ending in a line feed,
  // adds no final line.
  if (width != 0) record(length, width);
  table[0] = static_cast<uint16_t>(lines);
}

// Copies each wrapped line, dropping the '\n' it starts with, and ends it with a line feed: a
// trailing space becomes the feed, otherwise one byte is added, for which the size length + lines
// + 1 leaves room. Null when GameAlloc fails.
char* CSprite::InsertLineBreaks(const char* str, int32_t maxWidth) {
  uint16_t table[kLineTableEntries];
  WrapText(str, table, maxWidth, kLineTableEntries);
  const int32_t length = str != nullptr ? static_cast<int32_t>(std::strlen(str)) : 0;
  const int32_t lines = table[0];
  const int32_t size = length + lines + 1;
  char* out = static_cast<char*>(GameAlloc(static_cast<size_t>(size)));
  if (out == nullptr) return nullptr;
  int32_t at = 0, previousEnd = 0;
  for (int32_t k = 0; k < lines; ++k) {
    int32_t start = previousEnd;
    if (start < length && str[start] == '\n') ++start;
    const int32_t end = std::min<int32_t>(table[2 * k + 1] & 0xFFF, length);
    previousEnd = end;
    if (end > start) {
      std::memcpy(out + at, str + start, static_cast<size_t>(end - start));
      at += end - start;
    }
    if (end > start && out[at - 1] == ' ')
      out[at - 1] = '\n';
    else if (at < size - 1)
      out[at++] = '\n';
  }
  return out;
}

// ---- drawing ------------------------------------------------------------------

void CSprite::DrawSubstring(const char* str, int32_t x, int32_t y, uint32_t align, int32_t first,
                            int32_t last, uint32_t fmFlags) {
  // Draws from the smaller of first and last to last inclusive, aligning each line by its own
  // measured width. The palette in force before the call is put back at the end, so braces change
  // colours only within this text.
  const int32_t length = str != nullptr ? static_cast<int32_t>(std::strlen(str)) : 0;
  if (length == 0) return;
  first = std::clamp(first, 0, length - 1);
  last = std::clamp(last, 0, length - 1);
  const int32_t start = std::min(first, last);
  const int32_t h0 = GetModuleHeight(0);
  uint16_t* const savedPalette = palette;
  const int32_t savedIndex = paletteIndex;

  // Width and height of the line that starts at `from` (up to a line feed or `last`).
  auto measureLine = [&](int32_t from, int32_t* w, int32_t* h) {
    // A line feed taken into a pair ('$', 1 or 2 and the byte after) does
    // not end the line.
    int32_t end = from;
    while (end <= last) {
      const TextStep step = ScanChar(*this, str, end, TextPass::kDraw);
      if (step.kind == TextStep::kNewLine) break;
      end += step.length;
    }
    end = std::min(end, last + 1);
    if (end == from) {
      *w = 0;
      *h = h0;
    } else {
      MeasureSubstring(str, w, h, from, end - 1);
    }
  };
  auto alignX = [&](int32_t w) {
    return (align & kAlignRight) ? x - w : (align & kAlignCentre) ? x - (w >> 1) : x;
  };
  int32_t w, h;
  measureLine(start, &w, &h);
  int32_t penX = alignX(w);
  // Vertical alignment uses the first line's height only, so further lines hang below it.
  int32_t penY = (align & kAlignBottom) ? y - h : (align & kAlignMiddle) ? y - (h >> 1) : y;
  for (int32_t i = start; i <= last;) {
    const TextStep step = ScanChar(*this, str, i, TextPass::kDraw);
    if (step.kind == TextStep::kSpace) {
      penX += SpaceAdvance();
    } else if (step.kind == TextStep::kGlyph) {
      DrawGlyph(step.value, penX, penY, fmFlags);
      penX += GlyphAdvance(step.value);
    } else if (step.kind == TextStep::kNewLine) {
      penY += h0 + lineSpacing;
      measureLine(i + 1, &w, &h);
      penX = alignX(w);
    } else if (step.kind == TextStep::kPalette) {
      SelectPalette(step.value);
    }
    i += step.length;
  }
  palette = savedPalette;
  paletteIndex = savedIndex;
}

void CSprite::DrawString(const char* str, int32_t x, int32_t y, uint32_t align, uint32_t fmFlags) {
  if (str == nullptr || str[0] == 0) return;
  DrawSubstring(str, x, y, align, 0, static_cast<int32_t>(std::strlen(str)) - 1, fmFlags);
}

void CSprite::DrawTextById(int32_t id, int32_t x, int32_t y, uint32_t align, uint32_t fmFlags) {
  DrawString(GetText(id), x, y, align, fmFlags);
}

// y is shifted by the block's line feeds, then each line is drawn through DrawSubstring with the
// same align, which aligns that line vertically again: two feeds, a step of 12 and kAlignMiddle
// move y up 12 first. Empty lines draw nothing but still move y down.
void CSprite::DrawMultilineString(const char* str, int32_t x, int32_t y, uint32_t align, uint32_t fmFlags) {
  if (str == nullptr || str[0] == 0) return;
  const int32_t step = GetModuleHeight(0) + lineSpacing;
  const int32_t feeds = static_cast<int32_t>(std::count(str, str + std::strlen(str), '\n'));
  if (align & kAlignBottom)
    y -= feeds * step;
  else if (align & kAlignMiddle)
    y -= (feeds * step) >> 1;
  int32_t start = 0;
  for (int32_t i = 0;; ++i) {
    if (str[i] != '\n' && str[i] != 0) continue;
    if (i > start) DrawSubstring(str, x, y, align, start, i - 1, fmFlags);
    if (str[i] == 0) break;
    y += step;
    start = i + 1;
  }
}

// Draws the half-open range [first, end) after clamping; align 0 puts the text's top-left at x, y.
// '$' pairs draw as their two mapped glyphs, and palette changes are not undone here, so they
// outlast the call.
void CSprite::DrawTextRange(const char* str, int32_t x, int32_t y, uint32_t align, int32_t first, int32_t end,
                            uint32_t fmFlags) {
  const int32_t length = str != nullptr ? static_cast<int32_t>(std::strlen(str)) : 0;
  first = std::clamp(first, 0, length);
  end = std::clamp(end, first, length);
  if (first == end) return;
  if (align != 0) {
    int32_t w, h;
    MeasureSubstring(str, &w, &h, first, end - 1);
    x = (align & kAlignRight) ? x - w : (align & kAlignCentre) ? x - (w >> 1) : x;
    y = (align & kAlignBottom) ? y - h : (align & kAlignMiddle) ? y - (h >> 1) : y;
  }
  const int32_t startX = x;
  for (int32_t i = first; i < end;) {
    const TextStep step = ScanChar(*this, str, i, TextPass::kRange);
    if (step.kind == TextStep::kSpace) {
      x += SpaceAdvance();
    } else if (step.kind == TextStep::kGlyph) {
      for (const int32_t glyph : {step.value, step.second}) {
        if (glyph < 0) continue;
        DrawGlyph(glyph, x, y, fmFlags);
        x += GlyphAdvance(glyph);
      }
    } else if (step.kind == TextStep::kNewLine) {
      x = startX;
      y += GetModuleHeight(0) + lineSpacing;
    } else if (step.kind == TextStep::kPalette) {
      SelectPalette(step.value);
    }
    i += step.length;
  }
}

// Draws count lines from firstLine, or all with count -1, and returns the y below the last line
// drawn. The pitch is lineSpacing + module 0 height + 4: three lines of height 10 with lineSpacing
// 1 give pitch 15 and, middle-aligned, an upward shift of (45 - 1) >> 1 = 22.
int32_t CSprite::DrawTextLines(const char* str, const uint16_t* table, int32_t x, int32_t y,
                               int32_t firstLine, int32_t count, uint32_t align) {
  const int32_t lines = table[0];
  const int32_t n = count == -1 ? lines : count;
  if (firstLine >= lines) return y;
  const int32_t step = lineSpacing + GetModuleHeight(0) + 4;
  if (align & kAlignBottom)
    y -= step * n;
  else if (align & kAlignMiddle)
    y -= (step * n - lineSpacing) >> 1;
  if (n <= 0) return step;
  // Lines the table does not hold are not drawn.
  for (int32_t k = std::max(firstLine, 0); k < firstLine + n && k < lines; ++k) {
    // A line starts where the previous one ended; a '\n' there is the break WrapText stopped at
    // and is skipped.
    int32_t start = k == 0 ? 0 : table[2 * k - 1] & 0xFFF;
    if (str[0] != 0 && start < static_cast<int32_t>(std::strlen(str)) && str[start] == '\n') ++start;
    const int32_t end = table[2 * k + 1] & 0xFFF;
    const int32_t width = table[2 * k + 2];
    const int32_t lineX = (align & kAlignRight) ? x - width : (align & kAlignCentre) ? x - (width >> 1) : x;
    DrawTextRange(str, lineX, y, 0, start, end, 0);
    y += step;
  }
  return y;
}

void CSprite::DrawParagraph(const char* str, int32_t x, int32_t y, int32_t maxWidth, uint32_t align) {
  uint16_t table[kLineTableEntries];
  WrapText(str, table, maxWidth, kLineTableEntries);
  DrawTextLines(str, table, x, y, 0, -1, align);
}
