// The light tables of the lit span pipeline: for each light level 0 to 1023
// and channel value 0 to 31, the darkened channel already in its place in a
// 15-bit pixel (red bits 0-4, green 5-9, blue 10-14).
#pragma once

#include <cstdint>

constexpr int kLightLevels = 1024;
constexpr int kLightChannelValues = 32;

extern uint16_t g_lightTableRed[kLightLevels * kLightChannelValues];
extern uint16_t g_lightTableGreen[kLightLevels * kLightChannelValues];
extern uint16_t g_lightTableBlue[kLightLevels * kLightChannelValues];

// Fills the three tables; called once at start-up, before any triangle.
void BuildLightTables();
