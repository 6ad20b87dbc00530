#include "core/build_settings.h"

namespace build {

const Settings kPlain = {
    .programName = "Karvessa",
    .frameWidth = 540,
    .frameHeight = 320,
    .backWidth = 810,
    .backHeight = 480,
    .cameraFov = 30,
    .smallMenus = true,
    .mainMenuRows = 5,
    .languageWindowRows = 6,
    .pauseRowsKeypad = 4,
    .pauseRowsTouch = 5,
    .rgb565Fog = false,
};

const Settings kWide = {
    .programName = "_Karvessa",
    .frameWidth = 540,
    .frameHeight = 320,
    .backWidth = 810,
    .backHeight = 480,
    .cameraFov = 30,
    .smallMenus = false,
    .mainMenuRows = 4,
    .languageWindowRows = 5,
    .pauseRowsKeypad = 4,
    .pauseRowsTouch = 4,
    .rgb565Fog = false,
};

const Settings kPortrait = {
    .programName = "TKarvessa",
    .frameWidth = 540,
    .frameHeight = 320,
    .backWidth = 810,
    .backHeight = 480,
    .cameraFov = 30,
    .smallMenus = false,
    .mainMenuRows = 8,
    .languageWindowRows = 5,
    .pauseRowsKeypad = 5,
    .pauseRowsTouch = 5,
    .rgb565Fog = true,
};

namespace {
const Settings* g_current = &kPlain;
}  // namespace

const Settings& Current() {
  return *g_current;
}

bool Select(const Settings& settings) {
  if (settings.frameWidth < 1 || settings.frameWidth > kMaxFrameWidth || settings.frameHeight < 1 ||
      settings.frameHeight > kMaxFrameHeight)
    return false;
  g_current = &settings;
  return true;
}

}  // namespace build
