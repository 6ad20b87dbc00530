#include "tools/synthetic_level.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tools/character_model_writer.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"

namespace tools {

namespace {

constexpr uint16_t kFloorModel = 16;
constexpr uint16_t kBoxModel = 16;

// Level units to 16.16 metres.
int32_t Metres(int32_t v) {
  return static_cast<int32_t>(int64_t{v} * kCollisionOne / 100);
}

// Texture repeats every metre: 1024 is one texture width.
uint16_t TexturePlace(int32_t v) {
  return static_cast<uint16_t>(v * 1024 / 100);
}

// A colour 0xBBGGRR at brightness percent.
// One-node, one-frame model of quads given as corner indices into vertices
// (corners counter-clockwise seen from outside); each quad has its uv corners
// and brightness.
struct Quad {
  int corners[4];
  int32_t uv[4][2];
  uint32_t percent;
};

Bytes BuildQuadModel(const std::vector<std::array<int16_t, 3>>& vertices, const std::vector<Quad>& quads,
                     uint32_t colour, uint16_t texture) {
  MorphModelSpec spec;
  MorphNodeSpec node;
  node.vertexCount = static_cast<uint16_t>(vertices.size());
  node.flags = 3;  // textured, vertex colours
  for (const Quad& quad : quads) {
    for (const std::array<int, 3>& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      MorphPolygonSpec polygon;
      const int c[3] = {quad.corners[tri[0]], quad.corners[tri[1]], quad.corners[tri[2]]};
      polygon.a = static_cast<uint16_t>(c[0]);
      polygon.b = static_cast<uint16_t>(c[1]);
      polygon.c = static_cast<uint16_t>(c[2]);
      polygon.textureId = texture;
      for (int k = 0; k < 3; ++k) {
        polygon.uv[2 * k] = TexturePlace(quad.uv[tri[k]][0]);
        polygon.uv[2 * k + 1] = TexturePlace(quad.uv[tri[k]][1]);
        polygon.colour[k] = ShadeColour(colour, quad.percent);
      }
      node.polygons.push_back(polygon);
    }
  }
  spec.nodes.push_back(node);
  MorphAnimSpec pose;
  std::vector<int16_t> frame = {0, 0, 0};
  for (const auto& v : vertices) frame.insert(frame.end(), v.begin(), v.end());
  pose.frames.push_back(frame);
  spec.anims.push_back(pose);
  return BuildMorphModelEntry(spec);
}

}  // namespace

CollisionBlockSpec SyntheticCollision(const SyntheticLevel& level) {
  CollisionBlockSpec block;
  const int32_t h = level.floorHalfSize;
  if (level.floorPieces.empty())
    block.AddFloor(Metres(-h), Metres(-h - level.floorMoreMinusY), Metres(h), Metres(h),
                   Metres(level.floorZ));
  for (const SyntheticBox& p : level.floorPieces)
    block.AddFloor(Metres(p.minX), Metres(p.minY), Metres(p.maxX), Metres(p.maxY), Metres(level.floorZ));
  for (const SyntheticBox& b : level.boxes)
    block.AddBox(Metres(b.minX), Metres(b.minY), Metres(b.minZ), Metres(b.maxX), Metres(b.maxY),
                 Metres(b.maxZ));
  block.SortAsStored();
  return block;
}

Bytes BuildBoxModel(int32_t halfX, int32_t halfY, int32_t height, uint32_t colour, uint16_t texture) {
  const auto x = static_cast<int16_t>(halfX), y = static_cast<int16_t>(halfY),
             z = static_cast<int16_t>(height);
  // 0-3 the base, 4-7 the top, each counter-clockwise from (-x, -y).
  const std::vector<std::array<int16_t, 3>> v = {{static_cast<int16_t>(-x), static_cast<int16_t>(-y), 0},
                                                 {x, static_cast<int16_t>(-y), 0},
                                                 {x, y, 0},
                                                 {static_cast<int16_t>(-x), y, 0},
                                                 {static_cast<int16_t>(-x), static_cast<int16_t>(-y), z},
                                                 {x, static_cast<int16_t>(-y), z},
                                                 {x, y, z},
                                                 {static_cast<int16_t>(-x), y, z}};
  const int32_t w = 2 * halfX, d = 2 * halfY;
  const std::vector<Quad> quads = {
      {{4, 5, 6, 7}, {{0, 0}, {w, 0}, {w, d}, {0, d}}, 100},           // top
      {{0, 1, 5, 4}, {{0, 0}, {w, 0}, {w, height}, {0, height}}, 70},  // -y side
      {{1, 2, 6, 5}, {{0, 0}, {d, 0}, {d, height}, {0, height}}, 55},  // +x side
      {{2, 3, 7, 6}, {{0, 0}, {w, 0}, {w, height}, {0, height}}, 45},  // +y side
      {{3, 0, 4, 7}, {{0, 0}, {d, 0}, {d, height}, {0, height}}, 85},  // -x side
  };
  return BuildQuadModel(v, quads, colour, texture);
}

Bytes BuildBoxesModel(const std::vector<SyntheticBox>& boxes, uint32_t colour, uint16_t texture) {
  std::vector<std::array<int16_t, 3>> v;
  std::vector<Quad> quads;
  for (const SyntheticBox& b : boxes) {
    const int n = static_cast<int>(v.size());
    const auto x0 = static_cast<int16_t>(b.minX), y0 = static_cast<int16_t>(b.minY),
               z0 = static_cast<int16_t>(b.minZ), x1 = static_cast<int16_t>(b.maxX),
               y1 = static_cast<int16_t>(b.maxY), z1 = static_cast<int16_t>(b.maxZ);
    // n+0..3 the base, n+4..7 the top, each counter-clockwise from (min x, min y).
    for (const int16_t z : {z0, z1}) {
      v.push_back({x0, y0, z});
      v.push_back({x1, y0, z});
      v.push_back({x1, y1, z});
      v.push_back({x0, y1, z});
    }
    const int32_t w = b.maxX - b.minX, d = b.maxY - b.minY, h = b.maxZ - b.minZ;
    quads.push_back({{n + 4, n + 5, n + 6, n + 7}, {{0, 0}, {w, 0}, {w, d}, {0, d}}, 100});  // top
    quads.push_back({{n + 3, n + 2, n + 1, n + 0}, {{0, 0}, {w, 0}, {w, d}, {0, d}}, 40});   // underside
    quads.push_back({{n + 0, n + 1, n + 5, n + 4}, {{0, 0}, {w, 0}, {w, h}, {0, h}}, 70});   // -y side
    quads.push_back({{n + 1, n + 2, n + 6, n + 5}, {{0, 0}, {d, 0}, {d, h}, {0, h}}, 55});   // +x side
    quads.push_back({{n + 2, n + 3, n + 7, n + 6}, {{0, 0}, {w, 0}, {w, h}, {0, h}}, 45});   // +y side
    quads.push_back({{n + 3, n + 0, n + 4, n + 7}, {{0, 0}, {d, 0}, {d, h}, {0, h}}, 85});   // -x side
  }
  return BuildQuadModel(v, quads, colour, texture);
}

Bytes BuildFloorModel(int32_t half, uint32_t colour, uint16_t texture) {
  return BuildFloorModel(half, half, colour, texture);
}

Bytes BuildFloorModel(int32_t halfX, int32_t halfY, uint32_t colour, uint16_t texture) {
  const auto x = static_cast<int16_t>(halfX), mx = static_cast<int16_t>(-halfX);
  const auto y = static_cast<int16_t>(halfY), my = static_cast<int16_t>(-halfY);
  const std::vector<std::array<int16_t, 3>> v = {{mx, my, 0}, {x, my, 0}, {x, y, 0}, {mx, y, 0}};
  const int32_t w = 2 * halfX, d = 2 * halfY;
  return BuildQuadModel(v, {{{0, 1, 2, 3}, {{0, 0}, {w, 0}, {w, d}, {0, d}}, 100}}, colour, texture);
}

BlobRecord& SyntheticLevel::AddRecord(uint16_t type, int32_t x, int32_t y, int32_t z,
                                      std::vector<uint16_t> params) {
  BlobRecord record;
  record.id = static_cast<uint16_t>(script.records.size() + 1);
  record.type = type;
  record.x = x;
  record.y = y;
  record.z = z;
  record.params = std::move(params);
  script.records.push_back(std::move(record));
  return script.records.back();
}

void SyntheticLevel::AddBox(const SyntheticBox& box, uint16_t modelId) {
  boxes.push_back(box);
  GeometryNode node;
  node.modelId = modelId;
  node.x = static_cast<int16_t>((box.minX + box.maxX) / 2);
  node.y = static_cast<int16_t>((box.minY + box.maxY) / 2);
  node.z = static_cast<int16_t>(box.minZ);
  nodes.push_back(node);
}

SyntheticLevel MakeSyntheticLevel() {
  SyntheticLevel level;
  GeometryNode floor;
  floor.modelId = kFloorModel;
  level.nodes.push_back(floor);
  level.AddBox({300, -100, 0, 500, 100, 200}, kBoxModel);
  level.AddBox({-600, 200, 0, -400, 400, 100}, kBoxModel);
  level.AddBox({-100, -700, 0, 100, -500, 50}, kBoxModel);

  level.AddRecord(REC_HERO_START, 0, 0, 0);
  level.AddRecord(REC_LADY_START, 100, 0, 0);
  BlobRecord& zone = level.AddRecord(REC_SCRIPT_ZONE, 0, 1000, 0, {3, 100});
  zone.script = 0;
  zone.flags = 2;  // runs its script at level start
  zone.shape = 2;
  zone.extent1 = 200;
  zone.extent2 = 200;
  BlobRecord& enemy = level.AddRecord(REC_ENEMY, -1000, 0, 0, {0});
  enemy.slots = {{2, 50, 0, 0}, {0, -50, 0, 0}};
  level.AddRecord(REC_HINT, 0, -1000, 0, {1});

  BlobScript start;
  start.weight = 1;
  start.steps = {{0, {}}};
  level.script.scripts.push_back(start);
  return level;
}

Bytes BuildSyntheticLevelEntry(const SyntheticLevel& level, const Bytes& collisionBlock) {
  return BuildLevelEntry(collisionBlock, WriteGeometryNodeList(level.nodes),
                         WriteLevelScriptBlob(level.script));
}

Bytes BuildSyntheticChapter(const ChapterTable& table) {
  return BuildChapterEntry(table, {Bytes{}, BuildBarArchive({Bytes{1, 2, 3}}), Bytes{}});
}

Bytes BuildSyntheticLevelsBar(const std::vector<Bytes>& levelEntries, int chapter) {
  ChapterTable table;
  for (const Bytes& entry : levelEntries) {
    ChapterLevel level;
    level.data = entry;
    table.levels.push_back(level);
  }
  table.values = DefaultChapterValues(levelEntries.size());
  const Bytes entry = BuildSyntheticChapter(table);
  return BuildLevelsBar(std::vector<Bytes>(static_cast<size_t>(chapter < 1 ? 1 : chapter), entry));
}

CharacterModelSpec HeroFigure(uint16_t texture, int animations,
                              const std::vector<std::pair<uint16_t, uint16_t>>& lengths) {
  constexpr uint16_t kBlowFrames = 12;
  // The hero's figure: two key frames in each of the animations he plays
  // from the start of a level (0 to 3), eight in each further one asked for
  // (the moves that animations carry take that long).
  CharacterModelSpec spec;
  spec.frameCounts.assign(static_cast<size_t>(animations < 4 ? 4 : animations), 8);
  for (int a = 0; a < 4; ++a) spec.frameCounts[static_cast<size_t>(a)] = 2;
  spec.texture = texture;
  // A body of boxes, 1.75 m tall, facing -y: legs, trunk, arms and head.
  spec.body = {
      {{-18, -8, 0}, {-3, 8, 85}, 0x603818},     {{3, -8, 0}, {18, 8, 85}, 0x603818},
      {{-20, -10, 85}, {20, 10, 145}, 0x2030C0}, {{-30, -7, 85}, {-21, 7, 142}, 0x2030C0},
      {{21, -7, 85}, {30, 7, 142}, 0x2030C0},    {{-10, -10, 146}, {10, 10, 175}, 0x70A0E0},
  };
  // His right hand (at -x, he faces -y) just in front of the arm's foot holds
  // the drawn weapon (bone 2), whose tip (bone 6) lies its 60 above; both ride
  // the second bone, which the blows (animations 90, 91, 92 and 177) swing
  // about his side to side axis from 20 degrees back to 45 degrees forward.
  constexpr Point3 kHand = {-27, -14, 90}, kTip = {-27, -14, 150};
  spec.markers[2] = kHand;
  spec.markers[6] = kTip;
  spec.markerBones[2] = spec.markerBones[6] = 1;
  // A blow strikes at its eighth or ninth whole frame: those four last
  // twelve key frames, so that the strike comes before the blow ends.
  for (uint16_t blow : {90, 91, 92, 177}) {
    if (blow >= spec.frameCounts.size()) continue;
    spec.frameCounts[blow] = kBlowFrames;
    spec.swings.push_back({blow, 228, -512});
  }
  for (const auto& [animation, frames] : lengths) {
    if (animation < spec.frameCounts.size()) spec.frameCounts[animation] = frames;
  }
  return spec;
}

std::vector<std::pair<uint16_t, Bytes>> BuildHeroModels(
    uint16_t texture, int animations, const std::vector<std::pair<uint16_t, uint16_t>>& lengths,
    const std::vector<BodyBox>& otherFigures, const std::vector<BodyBox>& ownBody) {
  CharacterModelSpec spec = HeroFigure(texture, animations, lengths);
  if (!ownBody.empty()) spec.body = ownBody;
  spec.body.insert(spec.body.end(), otherFigures.begin(), otherFigures.end());
  return BuildHeroModels(spec);
}

std::vector<std::pair<uint16_t, Bytes>> BuildHeroModels(const CharacterModelSpec& figure) {
  const uint16_t texture = figure.texture;
  std::vector<std::pair<uint16_t, Bytes>> models = {{kHeroModelId, WriteCharacterModel(figure)}};
  // What he carries, each a small block: the sheathed sword (17), the sword
  // in his hand (21), the bow (42) and the three charms (146 to 148).
  struct Carried {
    uint16_t model;
    int32_t halfX, halfY, height;
    uint32_t colour;
  };
  static constexpr Carried kCarried[] = {
      {17, 4, 4, 60, 0x808080}, {21, 3, 3, 80, 0xC0C0C0}, {42, 3, 20, 60, 0x305080},
      {146, 4, 4, 8, 0x20A0E0}, {147, 4, 4, 8, 0x20E0A0}, {148, 4, 4, 8, 0xE0A020},
  };
  for (const Carried& c : kCarried)
    models.push_back({c.model, BuildBoxModel(c.halfX, c.halfY, c.height, c.colour, texture)});
  return models;
}

Bytes BuildSyntheticObjectLibrary() {
  std::vector<std::pair<uint16_t, Bytes>> models = BuildHeroModels(1);
  models.push_back({kShadowModelId, BuildBoxModel(20, 20, 2, 0x202020, 1)});
  models.push_back({kCloseUpModelId, BuildBoxModel(10, 10, 20, 0x40C0F0, 1)});
  models.push_back({kBoxModel, BuildBoxModel(50, 50, 100, 0x2060B0, 1)});
  std::sort(models.begin(), models.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return BuildObjectLibrary(models);
}

TextureRecord SyntheticTexture() {
  TextureRecord texture;
  texture.formatByte = 3;
  texture.coloursByte = 16;
  for (int i = 0; i < 16; ++i)
    texture.palettes.push_back(static_cast<uint16_t>(0x8000 | i << 10 | i << 5 | i));
  for (int i = 0; i < 64; ++i) texture.texels.push_back(static_cast<uint8_t>((i + i / 8) % 16));
  return texture;
}

Bytes BuildSyntheticTextureLibrary() {
  return BuildTextureLibrary({{1, SyntheticTexture()}});
}

}  // namespace tools
