// The player profile.
// Stand-in: the fields the level start reads and writes; the saved record,
// unlocks and records come with the profile.
#pragma once

#include <cstdint>

constexpr int kProfileLevelSlots = 42;  // (difficulty x 7 + chapter) x 2 + level

class CProfile {
 public:
  virtual ~CProfile() = default;
  void RestoreLevelEntry() {}

  int32_t bonusHealth = 0;
  int32_t bonusSteps = 0;
  uint16_t levelCounter = 0;
  uint8_t levelBits[kProfileLevelSlots] = {};
  uint32_t levelKills = 0;
  uint32_t levelSpare = 0;
  uint8_t difficulty = 0;
  uint8_t language = 127;
  uint8_t sound = 200;
};
