// The looks of the demo's figures, so that a player tells who is who. A
// figure's appearance draws one texture group of its model (the level's
// figures, models 0, 7 to 10, 12 to 14 and 16, keep one vertex list a
// texture), so each look is a body of boxes of the texture its appearance
// draws, in colours of its own, over a light texture of its own that lets
// the colours show:
// - the soldiers (model 10, appearance 2: texture 2, or the look textures 10
//   and 11 in its place) wear a steel helmet and grey mail over grey hose;
// - the townsfolk drawn from the hero's model 0 (appearance 1: texture 3, the
//   townsman and the woman of the guard post's back yard) a smock and a hat;
// - the duellist of record type 21 (appearance 27: texture 103 of model 0) a
//   white shirt and dark hose;
// - the last duellist (record type 0, the soldiers' figure) a violet coat and
//   hat in place of their grey mail and helmet;
// - the captain (model 9, appearance 6: texture 5) a gold breastplate, a cape
//   and a plumed helmet, a head taller than the hero;
// - the armed boss (model 12, appearance 3: texture 4) olive armour and a
//   horned helmet;
// - the giant (model 16, appearance 8: texture 9) its own body over texture 9;
// - the bowman and the thrower (appearances 26 and 41: texture 1) an ochre
//   jerkin, a blue hood and a quiver: both are made as plain townsmen
//   (variant 1, the Lady's model 7), and their own set-up keeps that model,
//   so they draw texture 1 of model 7, which her figure (texture 3) leaves
//   free.
// The hero (appearance 0: texture 1 of model 0) alone wears a red tunic,
// and a red cloak, with a gold belt and dark hair, broader than the others.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/character_model_writer.h"
#include "tools/texture_writer.h"

namespace tools {

// The texture groups the appearances draw.
constexpr uint16_t kTownsfolkLookTexture = 3;
constexpr uint16_t kArmedBossLookTexture = 4;
constexpr uint16_t kCaptainLookTexture = 5;
constexpr uint16_t kGiantLookTexture = 9;
constexpr uint16_t kDuellistLookTexture = 103;
// The last duellist's look (the soldiers' figure, model 10, which his record
// type draws through texture 2 as theirs): his level's start script puts
// this texture in place of theirs (appearance row 17 names it, and every
// level loads it), an atlas of their hues but for their mail's and
// helmet's grey, which shows his own (LastDuellistRecolours). A plain
// texture in its place, as a look's own, drew his boxes without their
// hues: their colours live in the atlas's cells, and the faces' light is
// grey.
constexpr uint16_t kLastDuellistLookTexture = 15;
constexpr int32_t kLastDuellistLookRow = 17;
// The duellists' blades: a plain texture of their yellow, drawn as it is,
// without the level's light (tools/demo/demo_duel.h).
constexpr uint16_t kDuelBladeTexture = 104;
constexpr uint16_t kHuntsmanLookTexture = 1;

// A light texture of eight by eight texels in sixteen shades of `colour`
// (0xBBGGRR), woven in the given pattern (0 to 3): the faces' colours show
// through it nearly whole.
TextureRecord FigureTexture(uint32_t colour, int pattern);

// The bodies, facing -y as the hero's does, each box of its look's texture
// (the hero's of his model's).
std::vector<BodyBox> HeroBody();
std::vector<BodyBox> SoldierBody();
std::vector<BodyBox> TownsfolkBody();
std::vector<BodyBox> DuellistBody();
// The captain's shoulder, where his left arm turns (level units above his
// feet).
constexpr int16_t kCaptainShoulder = 146;
std::vector<BodyBox> CaptainBody();
std::vector<BodyBox> ArmedBossBody();

std::vector<BodyBox> HuntsmanBody();

// The figures that model 0 carries besides the hero's: the townsfolk's and
// the duellist's.
std::vector<BodyBox> HeroModelOtherFigures();
// The figure that model 7 carries besides the Lady's: the huntsman's, which
// the bowman and the thrower wear.
std::vector<BodyBox> LadyModelOtherFigures();

// The last duellist's colours in place of the soldiers' (0xBBGGRR, theirs
// first): a violet coat and hat over their grey mail and helmet, each under
// the light of the box it covers.
std::vector<std::pair<uint32_t, uint32_t>> LastDuellistRecolours();

// Adds the looks' textures to the texture library's ids and entries (kept in
// ids ascending).
void AddLookTextures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures);

}  // namespace tools
