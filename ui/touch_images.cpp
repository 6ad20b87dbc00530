/*
 * Sets every touch-control image global's starting value: all idle flags on, the hero's buttons
 * shown.
 */
#include "ui/touch_images.h"

uint8_t g_heroButtons = 1;
uint8_t g_padIdle = 1;
uint8_t g_middleIdle = 1;
uint8_t g_topIdle = 1;
uint8_t g_bottomIdle = 1;
int32_t g_frameMiddleHero = 16;
int32_t g_frameTopHero = 12;
int32_t g_frameMiddleCompanion = 10;
int32_t g_frameBottomCompanion = 14;
int32_t g_frameBottomHero = 18;
int32_t g_frameTopCompanion = 1;
