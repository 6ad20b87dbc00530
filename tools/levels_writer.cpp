/*
 * Writes chapter tables and packs chapters into the levels archive. BuildChapterEntry compresses
 * the serialised table as section 0, adds three caller sections and an archive of level data, then
 * any one-byte filler sections, and archives the whole; BuildLevelsBar archives those chapter
 * entries.
 */
#include "tools/levels_writer.h"

#include "tools/lzma_entry_writer.h"

namespace tools {

std::vector<ChapterValue> DefaultChapterValues(size_t levels) {
  std::vector<ChapterValue> values;
  for (size_t l = 0; l < levels; ++l) {
    // Seven type-3 values per level: 100 + l, then l * 10 + 1 through l * 10 + 6; level 2 gives
    // 102 and 21 to 26.
    values.push_back({3, static_cast<uint32_t>(100 + l), {}});
    for (uint32_t w = 1; w < 7; ++w) values.push_back({3, static_cast<uint32_t>(l * 10 + w), {}});
  }
  return values;
}

Bytes WriteChapterTable(const ChapterTable& table) {
  Bytes out;
  PutU16(out, static_cast<uint32_t>(table.leading.size()));
  for (uint32_t v : table.leading) PutU32(out, v);
  PutU16(out, static_cast<uint32_t>(table.levels.size()));
  for (const ChapterLevel& level : table.levels) {
    for (const std::vector<uint16_t>& list : level.lists) {
      PutU16(out, static_cast<uint32_t>(list.size()));
      for (uint16_t v : list) PutU16(out, v);
    }
  }
  PutU32(out, table.skipped);
  PutU16(out, static_cast<uint32_t>(table.values.size()));
  for (const ChapterValue& value : table.values) {
    PutU8(out, value.type);
    // The type picks the value's width; any type other than 1 to 4 writes only its type byte.
    switch (value.type) {
      case 1:
        PutU8(out, value.value);
        break;
      case 2:
        PutU16(out, value.value);
        break;
      case 3:
        PutU32(out, value.value);
        break;
      case 4:
        PutU16(out, static_cast<uint32_t>(value.text.size()));
        out.insert(out.end(), value.text.begin(), value.text.end());
        break;
      default:
        break;
    }
  }
  return out;
}

Bytes BuildChapterEntry(const ChapterTable& table, std::vector<Bytes> sections1to3, int extraSections,
                        bool dropLast) {
  // Pads with empty sections or drops extras, so exactly three follow the table.
  sections1to3.resize(3);
  std::vector<Bytes> sections = {EncodeLzmaEntry(WriteChapterTable(table))};
  for (Bytes& section : sections1to3) sections.push_back(section);
  std::vector<Bytes> levels;
  for (const ChapterLevel& level : table.levels) {
    // A negative sectionLevels keeps every level; otherwise only the first sectionLevels levels
    // enter the level archive, while the table still lists all of them.
    if (table.sectionLevels >= 0 && levels.size() >= static_cast<size_t>(table.sectionLevels)) break;
    levels.push_back(level.data);
  }
  sections.push_back(BuildBarArchive(levels));
  for (int i = 0; i < extraSections; ++i) sections.push_back({0});
  // Removes the last filler section when extraSections is above 0, and otherwise the level archive
  // itself.
  if (dropLast) sections.pop_back();
  return BuildBarArchive(sections);
}

Bytes BuildLevelsBar(const std::vector<Bytes>& chapters) {
  return BuildBarArchive(chapters);
}

}  // namespace tools
