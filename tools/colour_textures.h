// Colour in the textures, brightness in the light.
//
// The demo's faces once took their colour from their corners' light over a
// grey texture. A build that lights with one intensity (the green level of
// the light) shows such faces grey, so while a ColourTextureScope is open the
// model writers move the colour into the texture and keep a grey light of the
// same brightness:
// - a vertex-animated face of the grey texture and of colour C shows a
//   texture of its own hue instead: the grey texture's texels under a palette
//   tinted by C scaled so that its brightest channel is full (the hue, 5 bits a
//   channel), and its corners' light is the grey of C's brightest channel.
//   Texel times light gives back (nearly) the face's old colour, and a grey
//   light gives every build the same picture;
// - a figure's box (tools/character_model_writer.h) keeps its figure's
//   texture, which an appearance selects: the texture becomes an atlas of 4 x 4
//   cells, each the texture tinted by one hue of the figure's boxes, and each
//   box's faces show its hue's cell.
// The texture library then takes the hues' textures and the atlases
// (AddColourTextures).
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/morph_model_writer.h"
#include "tools/texture_writer.h"

namespace tools {

// Hue textures take ids from 1000 up, a level's own range (unloaded with the
// level): 1000 + brightest channel (0 red, 1 green, 2 blue) x 1024 + the
// other two channels' 5-bit values (in red, green, blue order) x 32 and x 1.
constexpr uint16_t kFirstHueTexture = 1000;
constexpr uint16_t kLastHueTexture = kFirstHueTexture + 3 * 1024 - 1;

// A colour's hue (5 bits a channel, the brightest channel 31; black gives
// white) and the brightness its light keeps (the brightest channel, 0..255).
struct Hue {
  std::array<uint8_t, 3> rgb = {31, 31, 31};
};
Hue HueOf(uint32_t colour);  // colour 0xBBGGRR
uint32_t BrightnessOf(uint32_t colour);
// The grey light 0xBBGGRR of a colour's brightness.
uint32_t GreyLightOf(uint32_t colour);
uint16_t HueTextureId(const Hue& hue);
// The hue of a hue texture's id (ids outside the range give white).
Hue HueOfTexture(uint16_t id);

// A texture record under palettes tinted by a hue: each 15-bit palette
// entry's channels times the hue's channel / 31, rounded.
TextureRecord TintTexture(const TextureRecord& base, const Hue& hue);
// The atlas of up to 16 hues: 4 x 4 cells of the base texture (four times
// its width and height), cell k (column k mod 4, row k / 4) tinted by hue k;
// 8-bit texels, palette entries 16 k to 16 k + 15 those of cell k (the base
// has at most 16 colours in its first palette).
TextureRecord HueAtlas(const TextureRecord& base, const std::vector<Hue>& hues);
// A record read back from its bytes (what WriteTextureRecord wrote); false
// for bytes too short for what their header says.
bool ReadTextureRecord(const Bytes& bytes, TextureRecord* out);

// Where a cell lies: a texture coordinate (1024 one texture width) of a face
// that showed the whole texture (0 to 1023), moved into cell `cell` and
// scaled to it, a sixteenth of a texel inside its edges.
uint16_t AtlasPlace(uint16_t place, int cell, bool vertical);

// A texture that an appearance or a script puts in place of a figure's
// (`id`), with the figure's texture whose cells it copies (`source`): the
// figure's boxes show through it as through their own, but those of a colour
// that `recolours` names (0xBBGGRR, first), which show the hue of the other
// colour (second) under their own light.
struct AtlasAlias {
  uint16_t id = 0, source = 0;
  std::vector<std::pair<uint32_t, uint32_t>> recolours;
};

// While one is open, the writers paint as described above. `greyTexture` is
// the texture whose vertex-animated faces take hue textures; every texture
// of a figure's boxes becomes an atlas, and so does each of `aliases`.
class ColourTextureScope {
 public:
  ColourTextureScope(uint16_t greyTexture, std::vector<AtlasAlias> aliases);
  ~ColourTextureScope();
  ColourTextureScope(const ColourTextureScope&) = delete;
  ColourTextureScope& operator=(const ColourTextureScope&) = delete;
};

// The vertex-animated model as the open scope paints it (unchanged without
// one).
MorphModelSpec PaintMorphModel(const MorphModelSpec& spec);
// The atlas cell of a figure box of `texture` and `colour` (0 to 15), or -1
// when no scope is open. A seventeenth hue in one atlas stops the writer (the
// demo data would draw wrong).
int AtlasCell(uint16_t texture, uint32_t colour);

// Adds the open scope's hue textures (tinting `grey`) to the library's ids
// and entries (ids ascending) and turns the entries of the figures' textures
// (and their aliases) into atlases of their hues. An atlas can only be made
// of a texture of 8 x 8 texels and at most 16 colours, none transparent: any
// other stops the writer. A figure texture the library does not hold stays
// out of it.
void AddColourTextures(const TextureRecord& grey, std::vector<uint16_t>& ids, std::vector<Bytes>& textures);

}  // namespace tools
