// A small level for tests, assembled from parts: a square floor with a few
// boxes standing on it, geometry nodes for them, and level records of the
// common types, written into a level entry and into "levels.bar".
//
// The floor and boxes are described below; BuildSyntheticCollision gives the
// collision block that matches them, and the model builders give models that
// draw them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "tools/level_entry_writer.h"
#include "tools/level_script_writer.h"
#include "tools/levels_writer.h"
#include "tools/texture_writer.h"
#include "world/objects/level_record.h"

namespace tools {

// An axis-aligned box in level units (z is height).
struct SyntheticBox {
  int32_t minX = 0, minY = 0, minZ = 0;
  int32_t maxX = 0, maxY = 0, maxZ = 0;
};

struct SyntheticLevel {
  // The floor: the square from -floorHalfSize to +floorHalfSize in x and y
  // at height floorZ, reaching floorMoreMinusY farther along -y.
  int32_t floorHalfSize = 2000;
  int32_t floorMoreMinusY = 0;
  int32_t floorZ = 0;
  // A floor of several pieces instead of the square, each a rectangle at
  // floorZ (z ignored): where none lies there is no floor, and whoever steps
  // there falls.
  std::vector<SyntheticBox> floorPieces;
  std::vector<SyntheticBox> boxes;
  std::vector<GeometryNode> nodes;
  LevelScriptBlob script;

  // Appends a record with the next free id (1, 2, ...) and returns it.
  BlobRecord& AddRecord(uint16_t type, int32_t x, int32_t y, int32_t z, std::vector<uint16_t> params = {});
  // Appends a box on the floor and a geometry node of modelId at its centre.
  void AddBox(const SyntheticBox& box, uint16_t modelId);
};

// The default level: a 40 m floor (geometry node of model 16), three boxes
// of 2 m, 1 m and 50 cm height, the hero's and the Lady's start records, a
// script zone that runs script 0 at level start (parameters 3 and 100), an
// enemy with two slots (the first occupied) and a hint; one script of kind 0.
SyntheticLevel MakeSyntheticLevel();

// The collision block of the level's floor (two triangles) and boxes, in
// 16.16 metres.
CollisionBlockSpec SyntheticCollision(const SyntheticLevel& level);

// Models of the object library for level geometry: one node, one pose, every
// face textured with `texture` (repeated every metre) and tinted with a
// colour 0xBBGGRR, darker on the sides than on top. Coordinates in level
// units from the model's origin.
// A box standing on its base, centred on the origin.
Bytes BuildBoxModel(int32_t halfX, int32_t halfY, int32_t height, uint32_t colour, uint16_t texture);
// Boxes anywhere about the origin (their corners in level units), every face
// drawn, the undersides too.
Bytes BuildBoxesModel(const std::vector<SyntheticBox>& boxes, uint32_t colour, uint16_t texture);
// A square floor at height 0 from -half to +half in x and y.
Bytes BuildFloorModel(int32_t half, uint32_t colour, uint16_t texture);
// A rectangular floor at height 0 from -halfX to +halfX in x and -halfY to
// +halfY in y.
Bytes BuildFloorModel(int32_t halfX, int32_t halfY, uint32_t colour, uint16_t texture);
// The two models the level set-up places itself: the found item turning
// before the camera and the characters' shadow.
constexpr uint16_t kCloseUpModelId = 208;
constexpr uint16_t kHeroModelId = 0;
// The hero's figure (model 0) and the models the level set-up attaches to
// him, their faces showing the texture; `lengths` gives animations other key
// frame counts (id, count).
// `otherFigures` are boxes of further figures on the same skeleton, each of a
// texture of its own: the figures that characters of other appearances draw
// from model 0. `ownBody`, when given, is his body in place of the figure's
// boxes.
std::vector<std::pair<uint16_t, Bytes>> BuildHeroModels(
    uint16_t texture, int animations = 4, const std::vector<std::pair<uint16_t, uint16_t>>& lengths = {},
    const std::vector<BodyBox>& otherFigures = {}, const std::vector<BodyBox>& ownBody = {});
// The same from a figure of model 0 already made (HeroFigure with its bodies,
// swings and leans); what he carries shows the figure's texture.
std::vector<std::pair<uint16_t, Bytes>> BuildHeroModels(const CharacterModelSpec& figure);
// The hero's figure alone (his body, markers, animations and swings), for
// figures of his build that carry another body.
CharacterModelSpec HeroFigure(uint16_t texture, int animations = 4,
                              const std::vector<std::pair<uint16_t, uint16_t>>& lengths = {});
constexpr uint16_t kShadowModelId = 22;

// The level's entry of "levels.bar" around the given collision block.
Bytes BuildSyntheticLevelEntry(const SyntheticLevel& level, const Bytes& collisionBlock);

// A chapter entry of the table's levels with a data-block section of one
// small block.
Bytes BuildSyntheticChapter(const ChapterTable& table);

// "levels.bar" whose chapter `chapter` holds the given level entries (the
// chapters before it hold the same entries).
Bytes BuildSyntheticLevelsBar(const std::vector<Bytes>& levelEntries, int chapter = 1);

// Texture 1 of the synthetic levels (and of the demo set): 8 x 8 texels of
// sixteen greys in diagonal stripes.
TextureRecord SyntheticTexture();

// The libraries the synthetic levels draw from: models 16 (a 1 m box, which
// the floor and the boxes show), 22 and 208 (the shared nodes), each textured
// with texture 1; and texture 1.
Bytes BuildSyntheticObjectLibrary();
Bytes BuildSyntheticTextureLibrary();

}  // namespace tools
