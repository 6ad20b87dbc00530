// 1.0 in 16.16: a metre to the characters' physics and the collision world,
// for the tests that place things in metres.
#pragma once

#include <cstdint>

constexpr int32_t kOne = 65536;
