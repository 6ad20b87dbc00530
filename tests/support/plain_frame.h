// The plain build's frame (540 x 320), which the tests on the headless phone
// draw and read back, and a colour that no drawing gives, to fill it with
// before one.
#pragma once

#include <cstdint>

constexpr int W = 540;
constexpr int H = 320;
constexpr uint16_t kBackground = 0x1234;
