// What the fighting hero asks of the world.
#include "world/stimulus_list.h"
#include "world/world.h"

namespace {

constexpr uint16_t kMusicRestartFrames = 815;

}  // namespace

void CWorld::CalmAfterDuel() {
  if (stimuli != nullptr) stimuli->SetAlarmPercent(0);
  battleMusic = 0;
  musicCountdown = kMusicRestartFrames;
}
