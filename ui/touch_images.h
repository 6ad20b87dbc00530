// The images the on-screen touch controls show: which set of buttons (the
// hero's or the companion's), the idle flags of the pad and the three buttons
// and each button's frame. The touch controls (platform) set them as the
// stylus presses; the HUD and the gameplay screen draw them.
#pragma once

#include <cstdint>

extern uint8_t g_heroButtons;  // 1 the hero's button images, 0 the companion's
extern uint8_t g_padIdle;
extern uint8_t g_middleIdle;
extern uint8_t g_topIdle;
extern uint8_t g_bottomIdle;
extern int32_t g_frameMiddleHero;
extern int32_t g_frameTopHero;
extern int32_t g_frameMiddleCompanion;
extern int32_t g_frameBottomCompanion;
extern int32_t g_frameBottomHero;
extern int32_t g_frameTopCompanion;
