/*
 * Fills the red, green and blue light tables, one entry per level and channel value, each the
 * value times the level over 1024, shifted to its 15-bit pixel place.
 */
#include "render/spans/light_tables.h"

uint16_t g_lightTableRed[kLightLevels * kLightChannelValues];
uint16_t g_lightTableGreen[kLightLevels * kLightChannelValues];
uint16_t g_lightTableBlue[kLightLevels * kLightChannelValues];

void BuildLightTables() {
  for (int level = 0; level < kLightLevels; ++level) {
    for (int x = 0; x < kLightChannelValues; ++x) {
      // The shift truncates, so x 31 at level 1023 gives 31713 >> 10 = 30, not 31.
      const uint16_t value = uint16_t((x * level) >> 10);
      const int at = level * kLightChannelValues + x;
      g_lightTableRed[at] = value;
      g_lightTableGreen[at] = uint16_t(value << 5);
      g_lightTableBlue[at] = uint16_t(value << 10);
    }
  }
}
