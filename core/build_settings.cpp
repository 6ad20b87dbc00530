/*
 * Holds the three builds' settings tables and a pointer to the one in force. Current returns
 * whichever table Select last accepted, starting with kPlain. Select checks the frame's size
 * against the header's maxima before switching, so a rejected table leaves the previous one
 * current. Callers read through Current, or through FrameWidth and FrameHeight, so a Select made
 * later changes what every later read sees.
 */
#include "core/build_settings.h"

namespace build {

// Fields not named in these designated initializers are value-initialized to zero, false or null,
// so in all three tables pixelFormat and litFillers take kRgb555 and kLightTables and every touch
// box is zero.
const Settings kPlain = {
    .programName = "Karvessa",
    .frameWidth = 540,
    .frameHeight = 320,
    .frameStride = 540,
    .backWidth = 810,
    .backHeight = 480,
    .screenWidth = 480,
    .screenHeight = 810,
    .cameraFov = 30,
    .smallMenus = true,
    .mainMenuRows = 5,
    .languageWindowRows = 6,
    .pauseRowsKeypad = 4,
    .pauseRowsTouch = 5,
    .switchPlaysLadyLoop = true,
    .hudPauseBank = 22,
    .hudPauseRight = 45,
    .hudIconBank = 23,
    .hudCutSceneBarBottom = 66,
    .hudSkipTextBottom = 76,
    .hudLowPanelBottom = 180,
    .hudPanelBottomMargin = 3,
    .levelSelectRows = 4,
    .levelSelectRaise = 45,
    .collectibleIconBank = 22,
    .recordsRows = 4,
    .recordsWrapInset = 10,
    .resultsPromptLift = 2,
    .resultsPromptInset = 50,
    .halfSizePass = false,
    .geometryWindow = 0,
    .riderDeathStopsMusic = true,
    .ridingScrollSkipsBroken = false,
    .rgb565Fog = false,
    .stepUpFacesBody = false,
    .crusherPlaysSpikes = false,
    .sinkingPlatformPlaysSpikes = true,
    .heroFootsteps = false,
};

// 800 x 480 with stride 800 is 384000 pixels, exactly kMaxFramePixels.
const Settings kWide = {
    .programName = "_Karvessa",
    .frameWidth = 800,
    .frameHeight = 480,
    .frameStride = 800,
    .backWidth = 800,
    .backHeight = 480,
    .screenWidth = 480,
    .screenHeight = 800,
    .cameraFov = 30,
    .smallMenus = false,
    .mainMenuRows = 4,
    .languageWindowRows = 5,
    .pauseRowsKeypad = 4,
    .pauseRowsTouch = 4,
    .switchPlaysLadyLoop = false,
    .hudPauseBank = 23,
    .hudPauseRight = 85,
    .hudIconBank = 24,
    .hudCutSceneBarBottom = 66,
    .hudSkipTextBottom = 76,
    .hudLowPanelBottom = 180,
    .hudPanelBottomMargin = 3,
    .levelSelectRows = 3,
    .levelSelectRaise = 70,
    .collectibleIconBank = 23,
    .recordsRows = 5,
    .recordsWrapInset = 0,
    .resultsPromptLift = 2,
    .resultsPromptInset = 50,
    .halfSizePass = true,
    .geometryWindow = 3500,
    .riderDeathStopsMusic = false,
    .ridingScrollSkipsBroken = true,
    .rgb565Fog = false,
    .stepUpFacesBody = true,
    .crusherPlaysSpikes = true,
    .sinkingPlatformPlaysSpikes = false,
    .heroFootsteps = true,
};

// 480 x 800 is also 384000 pixels, and its height equals kMaxFrameHeight, so it passes Select at
// both limits.
const Settings kPortrait = {
    .programName = "TKarvessa",
    .frameWidth = 480,
    .frameHeight = 800,
    .frameStride = 480,
    .backWidth = 480,
    .backHeight = 800,
    .screenWidth = 480,
    .screenHeight = 800,
    .cameraFov = 38,
    .smallMenus = false,
    .mainMenuRows = 8,
    .languageWindowRows = 5,
    .pauseRowsKeypad = 5,
    .pauseRowsTouch = 5,
    .switchPlaysLadyLoop = false,
    .hudPauseBank = 23,
    .hudPauseRight = 85,
    .hudIconBank = 24,
    .hudCutSceneBarBottom = 266,
    .hudSkipTextBottom = 276,
    .hudLowPanelBottom = 380,
    .hudPanelBottomMargin = 263,
    .levelSelectRows = 8,
    .levelSelectRaise = 70,
    .collectibleIconBank = 23,
    .recordsRows = 5,
    .recordsWrapInset = 0,
    .resultsPromptLift = 40,
    .resultsPromptInset = 200,
    .halfSizePass = true,
    .geometryWindow = 3500,
    .riderDeathStopsMusic = false,
    .ridingScrollSkipsBroken = true,
    .rgb565Fog = true,
    .stepUpFacesBody = true,
    .crusherPlaysSpikes = true,
    .sinkingPlatformPlaysSpikes = false,
    .heroFootsteps = true,
};

namespace {
// Points at a table rather than holding a copy of it.
const Settings* g_current = &kPlain;
}  // namespace

const Settings& Current() {
  return *g_current;
}

bool Select(const Settings& settings) {
  // A stride of 500 under a width of 540 is rejected. The product is taken in 64 bits, so a very
  // large stride cannot wrap around and slip under the pixel limit.
  if (settings.frameWidth < 1 || settings.frameWidth > kMaxFrameWidth || settings.frameHeight < 1 ||
      settings.frameHeight > kMaxFrameHeight || settings.frameStride < settings.frameWidth ||
      int64_t{settings.frameStride} * settings.frameHeight > kMaxFramePixels)
    return false;
  // Only the address is kept, so the table passed in must outlive its time in force; the three
  // tables here are static.
  g_current = &settings;
  return true;
}

}  // namespace build
