// One chapter's tables of "levels.bar".
// Stand-in: nothing is read yet; the tables come with the chapter data.
#pragma once

#include <cstdint>

class CChapterData {
 public:
  // Frees every buffer and sets the counts to 0.
  void Free() {
    levelCount = 0;
    entryCount = 0;
  }

  int32_t levelCount = 0;
  int32_t entryCount = 0;
};
