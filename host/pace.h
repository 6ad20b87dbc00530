// The phone's pace. The game's movement is counted per frame and was made for
// about 16 frames a second (the phone's later builds cap a ticking pass at
// 62 ms), so the host lets a ticking pass of the main loop last that long at
// least: the window waits out the rest of each pass, and a headless run's
// frame step is as long by default.
#pragma once

#include <cstdint>

namespace host {

constexpr uint64_t kPhonePassMs = 62;

// How long the main thread sleeps at the end of a pass that presented a
// frame: what it asked for, or longer, until `pace` has passed since the pass
// began (all four in one unit, the pace's). A pass slower than the pace is not
// made up for, as on the phone.
constexpr uint64_t PaceWait(uint64_t asked, uint64_t passStart, uint64_t now, uint64_t pace = kPhonePassMs) {
  const uint64_t end = passStart + pace;
  return end > now && end - now > asked ? end - now : asked;
}

}  // namespace host
