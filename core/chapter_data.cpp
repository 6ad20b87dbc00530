#include "core/chapter_data.h"

#include "core/alloc.h"

const uint16_t* CChapterData::GetList(int level, int list, int32_t* countOut) const {
  *countOut = 0;
  if (list < 1 || list > kChapterLists || level < 0 || level >= levelCount) return nullptr;
  if (lists[list - 1] == nullptr || listCounts[list - 1] == nullptr) return nullptr;
  const uint16_t* values = lists[list - 1][level];
  if (values != nullptr) *countOut = listCounts[list - 1][level];
  return values;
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
  texts = nullptr;
  values = nullptr;
  valueTypes = nullptr;
  levelPos = levelSize = levelValue = nullptr;
  levelCount = 0;
  valueCount = 0;
}
