// Bitmap fonts: UTF-8 decoding and the map from code points to glyphs. The
// text layout itself belongs to CSprite (a font is an ordinary bank whose
// frame 0 lists one frame-module per glyph).
#pragma once

#include <array>
#include <cstdint>

constexpr int kGlyphMapSize = 512;
// What a font shows for a character it lacks.
constexpr int32_t kMissingGlyph = 31;

// Glyph (frame-module) index of code points 0..511.
extern const std::array<uint16_t, kGlyphMapSize> g_glyphMap;

// The code point at p and its byte length (1 to 3). A malformed sequence
// gives '?' with its full length, except that a lead byte never takes the
// string's terminating zero into its sequence.
int32_t DecodeUtf8Char(const char* p, int32_t* length);

// Alignment flags of the text routines.
constexpr uint32_t kAlignCentre = 1;
constexpr uint32_t kAlignRight = 2;
constexpr uint32_t kAlignMiddle = 16;
constexpr uint32_t kAlignBottom = 32;
