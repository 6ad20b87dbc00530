/*
 * Runs the per-frame stimulus list and the alarm gauge. Post fills entries until the capacity is
 * reached, and Get copies an entry out.
 */
#include "world/stimulus_list.h"

#include <algorithm>

#include "core/alloc.h"

void CStimulusList::BeginFrame() {
  count = 0;
  alarm = std::max(alarm - kAlarmDecay, 0);
}

void CStimulusList::Post(int32_t kind, int32_t x, int32_t y, int32_t z) {
  if (count < 0 || count >= kStimulusCapacity) return;
  entries[count++] = Stimulus{x, y, z, kind};
}

void CStimulusList::Get(int32_t i, int32_t* kind, int32_t* x, int32_t* y, int32_t* z) const {
  if (i < 0 || i >= count) return;
  const Stimulus& s = entries[i];
  if (kind != nullptr) *kind = s.kind;
  if (x != nullptr) *x = s.x;
  if (y != nullptr) *y = s.y;
  if (z != nullptr) *z = s.z;
}

void CStimulusList::SetAlarmPercent(int32_t percent) {
  // Example: 50 % gives 50*240/100 = 120, and 33 % gives 7920/100 = 79.
  alarm = std::clamp(percent, 0, 100) * kAlarmFull / 100;
}

CStimulusList* CreateStimulusList() {
  return GameNew<CStimulusList>();
}
