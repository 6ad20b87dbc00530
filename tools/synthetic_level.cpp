#include "tools/synthetic_level.h"

#include <utility>

#include "tools/levels_writer.h"

namespace tools {

namespace {

constexpr uint16_t kFloorModel = 16;
constexpr uint16_t kBoxModel = 16;

}  // namespace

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

  level.AddRecord(SYNTH_HERO_START, 0, 0, 0);
  level.AddRecord(SYNTH_LADY_START, 100, 0, 0);
  BlobRecord& zone = level.AddRecord(SYNTH_SCRIPT_ZONE, 0, 1000, 0, {3, 100});
  zone.script = 0;
  zone.flags = 2;  // runs its script at level start
  zone.shape = 2;
  zone.extent1 = 200;
  zone.extent2 = 200;
  BlobRecord& enemy = level.AddRecord(SYNTH_ENEMY, -1000, 0, 0, {0});
  enemy.slots = {{2, 50, 0, 0}, {0, -50, 0, 0}};
  level.AddRecord(SYNTH_HINT, 0, -1000, 0, {1});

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

Bytes BuildSyntheticLevelsBar(const std::vector<Bytes>& levelEntries, int chapter) {
  ChapterTable table;
  for (const Bytes& entry : levelEntries) {
    ChapterLevel level;
    level.data = entry;
    table.levels.push_back(level);
  }
  table.values = DefaultChapterValues(levelEntries.size());
  const Bytes entry = BuildChapterEntry(table);
  return BuildLevelsBar(std::vector<Bytes>(static_cast<size_t>(chapter < 1 ? 1 : chapter), entry));
}

}  // namespace tools
