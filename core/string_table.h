// The current language pack.
// Stand-in: the language index and the wanted banks; loading packs and text
// lookup come with the language packs.
#pragma once

#include <cstdint>

class CStringTable {
 public:
  // 0 on success, negative when the pack cannot be read.
  int LoadLanguagePack(int) { return 0; }

  int32_t language = 0;
  uint8_t bankWanted[16] = {};
};
