// The measures of a human body that the hero, the Lady and the human enemies
// share, in 16.16 metres: its box, and how it meets a ledge (the band above
// the feet where a ledge is looked for, and where a body hanging from an edge
// is held).
#pragma once

#include <cstdint>

// The half width of the body's box (0.45 m) and its height (1.8 m), which is
// also the room a body hanging from an edge needs under it.
constexpr int32_t kBodyHalf = 29491;
constexpr int32_t kBodyHeight = 117964;
// A ledge is looked for from 0.7 m to 2.35 m above the feet.
constexpr int32_t kLedgeLow = 45875;
constexpr int32_t kLedgeHigh = 154008;
// A body hanging from an edge is 0.53 m back from it, its feet 2.84 m below
// its top: climbing up onto the ledge lifts them as far.
constexpr int32_t kHangBack = 34733;
constexpr int32_t kHangDrop = 186122;
