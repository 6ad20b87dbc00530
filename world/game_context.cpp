#include "world/game_context.h"

#include <cstring>

#include "core/build_settings.h"

CGameContext::CGameContext() {
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  static constexpr int32_t kView[13] = {30, 300, 2600, 1000, 1200, 100, -100, 100, 150, -400, -400, 200, 0};
  std::memcpy(viewSettings, kView, sizeof(kView));
  timeScale = 930;
  timeScaleTarget = 930;
  animTimeStep = -1;
  // The pose matrices start cleared (all zero), as the rest of the block.
}
