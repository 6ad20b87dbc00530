/*
 * Holds one chapter's tables from "levels.bar" and reads them out of a decoded section 0.
 * ReadChapterTable walks the table through TableReader, which checks every read against the
 * decoded length. It reads a skipped block, the level count and four u16 lists per level, then a
 * typed value array whose seven values per level fill the main value, the record and the two
 * bytes. GetList and LevelRecord return null for levels or lists the chapter lacks, and Free walks
 * the rows and texts by levelCount and valueCount.
 */
#include "core/chapter_data.h"

#include "core/alloc.h"
#include "core/core_run.h"

// Both the array and the index are checked, so a freed record (levelCount 0, array null) or level
// -1 gives null rather than a row.
const uint32_t* CChapterData::LevelRecord(int level) const {
  return levelRecords != nullptr && level >= 0 && level < levelCount ? levelRecords[level] : nullptr;
}

// list is 1-based and indexes lists[list - 1]; countOut is zeroed first so that every null return
// also reports 0. Example: list 3, level 1 reads lists[2][1] with listCounts[2][1] values.
const uint16_t* CChapterData::GetList(int level, int list, int32_t* countOut) const {
  *countOut = 0;
  if (list < 1 || list > kChapterLists || level < 0 || level >= levelCount) return nullptr;
  if (lists[list - 1] == nullptr || listCounts[list - 1] == nullptr) return nullptr;
  const uint16_t* values = lists[list - 1][level];
  if (values != nullptr) *countOut = listCounts[list - 1][level];
  return values;
}

const uint16_t* CurrentLevelList(int list, int32_t* countOut) {
  *countOut = 0;
  const CCoreRun* run = CurrentCoreRun();
  // ChapterData indexes its array unchecked, so a chapter below 0 (such as -1 before the first
  // level) or at kChapterCount or above is turned away here.
  if (run == nullptr || run->Chapter() < 0 || run->Chapter() >= kChapterCount) return nullptr;
  const CChapterData* data = run->ChapterData(run->Chapter());
  return data == nullptr ? nullptr : data->GetList(run->Level(), list, countOut);
}

void CChapterData::Free() {
  for (int list = 0; list < kChapterLists; ++list) {
    if (lists[list] != nullptr) {
      for (int32_t level = 0; level < levelCount; ++level) GameFree(lists[list][level]);
    }
    GameFree(lists[list]);
    GameFree(listCounts[list]);
    lists[list] = nullptr;
    listCounts[list] = nullptr;
  }
  if (texts != nullptr) {
    for (int32_t i = 0; i < valueCount; ++i) GameFree(texts[i]);
  }
  GameFree(texts);
  GameFree(values);
  GameFree(valueTypes);
  GameFree(levelPos);
  GameFree(levelSize);
  GameFree(levelValue);
  GameFree(levelRecords);
  GameFree(levelBytesA);
  GameFree(levelBytesB);
  levelRecords = nullptr;
  levelBytesA = levelBytesB = nullptr;
  texts = nullptr;
  values = nullptr;
  valueTypes = nullptr;
  levelPos = levelSize = levelValue = nullptr;
  levelCount = 0;
  valueCount = 0;
}

// ---- reading a chapter of "levels.bar" --------------------------------------

#include <algorithm>
#include <cstring>

#include "core/data_stream.h"

namespace {

// Reads of the decoded chapter table that stop at its end.
struct TableReader {
  CDataStream* stream;

  // The 64-bit sum keeps position + bytes from overflowing, and a negative request is refused.
  // Example: position 10 and decodedBytes 12 allow Has(2) but not Has(3).
  bool Has(int64_t bytes) const {
    return bytes >= 0 &&
           static_cast<int64_t>(stream->position) + bytes <= static_cast<int64_t>(stream->decodedBytes);
  }
  bool U8(uint32_t* v) {
    if (!Has(1)) return false;
    *v = static_cast<uint32_t>(stream->ReadU8()) & 0xFF;
    return true;
  }
  bool U16(uint32_t* v) {
    if (!Has(2)) return false;
    *v = static_cast<uint32_t>(stream->ReadU16()) & 0xFFFF;
    return true;
  }
  bool U32(uint32_t* v) {
    if (!Has(4)) return false;
    *v = stream->ReadU32();
    return true;
  }
};

template <class T>
T* AllocArray(int64_t count) {
  // A count of 0 or less still asks for one element, so a null result means only that the
  // allocation failed.
  return static_cast<T*>(GameAlloc(sizeof(T) * static_cast<size_t>(count > 0 ? count : 1)));
}

}  // namespace

int64_t ChapterEntryPosition(const BarIndex& index, int32_t chapter) {
  // Chapters count from 1 and table entries from 0: chapter 1 reads positions[0], while chapter 0
  // or count + 1 gives -1.
  const int32_t entry = chapter - 1;
  if (entry < 0 || entry >= index.count) return -1;
  return index.positions[entry];
}

int ReadChapterTable(CChapterData* data, CDataStream* stream) {
  TableReader in{stream};
  uint32_t k = 0;
  // The leading u16 counts four-byte words that are skipped whole, and all their bytes must be in
  // the table first.
  if (!in.U16(&k) || !in.Has(4 * static_cast<int64_t>(k))) return kChapterBadTable;
  stream->Skip(static_cast<int32_t>(4 * k));
  uint32_t levels = 0;
  // More levels than the record has words for are outside the format.
  if (!in.U16(&levels) || levels > kChapterMaxLevels) return kChapterBadTable;
  const int32_t L = static_cast<int32_t>(levels);

  for (int list = 0; list < kChapterLists; ++list) {
    data->lists[list] = AllocArray<uint16_t*>(L);
    data->listCounts[list] = AllocArray<uint16_t>(L);
    if (data->lists[list] == nullptr || data->listCounts[list] == nullptr) return kChapterNoListArrays;
  }
  // The lists are known from here on, so that a failure frees them.
  data->levelCount = L;
  for (int32_t level = 0; level < L; ++level) {
    for (int list = 0; list < kChapterLists; ++list) {
      const int code = list < 2 ? -6 : -7;
      uint32_t count = 0;
      if (!in.U16(&count)) return code;
      data->listCounts[list][level] = static_cast<uint16_t>(count);
      if (count == 0) continue;
      uint16_t* values = AllocArray<uint16_t>(count);
      // The list is attached before its bytes are checked, so a short table leaves it where Free
      // can release it.
      data->lists[list][level] = values;
      if (values == nullptr || !in.Has(2 * static_cast<int64_t>(count))) return code;
      for (uint32_t i = 0; i < count; ++i) values[i] = static_cast<uint16_t>(stream->ReadU16());
    }
  }

  data->levelValue = AllocArray<uint32_t>(L);
  auto* records = AllocArray<uint32_t[4]>(L);
  auto* bytesA = AllocArray<uint8_t>(L);
  auto* bytesB = AllocArray<uint8_t>(L);
  // Only levelValue is attached yet, so the other three are freed here on failure.
  if (data->levelValue == nullptr || records == nullptr || bytesA == nullptr || bytesB == nullptr) {
    GameFree(records);
    GameFree(bytesA);
    GameFree(bytesB);
    return kChapterBadTable;
  }
  data->levelRecords = records;
  data->levelBytesA = bytesA;
  data->levelBytesB = bytesB;

  uint32_t skipped = 0;
  uint32_t V = 0;
  // A u32 is read and dropped; V must hold seven values per level, e.g. at least 21 for three
  // levels.
  if (!in.U32(&skipped) || !in.U16(&V) || static_cast<int32_t>(V) < kValuesPerLevel * L)
    return kChapterBadTable;
  data->valueTypes = AllocArray<uint8_t>(V);
  data->values = AllocArray<uint32_t>(V);
  data->texts = AllocArray<char*>(V);
  if (data->valueTypes == nullptr || data->values == nullptr || data->texts == nullptr)
    return kChapterBadTable;
  data->valueCount = static_cast<int32_t>(V);
  for (uint32_t i = 0; i < V; ++i) {
    uint32_t type = 0;
    if (!in.U8(&type)) return kChapterBadTable;
    data->valueTypes[i] = static_cast<uint8_t>(type);
    uint32_t value = 0;
    bool ok = true;
    // The type byte chooses the payload: one, two or four bytes, a u16 length plus text, or, for
    // any other type, no bytes and value 0.
    switch (type) {
      case CHAPTER_VALUE_U8:
        ok = in.U8(&value);
        break;
      case CHAPTER_VALUE_U16:
        ok = in.U16(&value);
        break;
      case CHAPTER_VALUE_U32:
        ok = in.U32(&value);
        break;
      case CHAPTER_VALUE_TEXT: {
        uint32_t length = 0;
        if (!in.U16(&length) || !in.Has(length)) return kChapterBadTable;
        char* text = static_cast<char*>(GameAlloc(length + 1));
        if (text == nullptr) return kChapterBadList;
        stream->Read(text, static_cast<int32_t>(length));
        data->texts[i] = text;
        break;
      }
      default:
        break;  // no bytes, value 0
    }
    if (!ok) return kChapterBadTable;
    data->values[i] = value;
  }

  // Level n's values start at 7n: the first must be a U32 main value, the next four form the
  // record and the last two are cut to bytes. Example: level 1 uses values 7..13, with bytesA from
  // value 12 and bytesB from value 13.
  for (int32_t level = 0; level < L; ++level) {
    const int32_t first = kValuesPerLevel * level;
    if (data->valueTypes[first] != CHAPTER_VALUE_U32) return kChapterBadTable;
    data->levelValue[level] = data->values[first];
    for (int w = 0; w < 4; ++w) records[level][w] = data->values[first + 1 + w];
    bytesA[level] = static_cast<uint8_t>(data->values[first + 5]);
    bytesB[level] = static_cast<uint8_t>(data->values[first + 6]);
    for (int w = 0; w < 5; ++w) data->levelWords[level][w] = -1;
  }
  return kChapterOk;
}
