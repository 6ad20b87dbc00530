// Per-build settings. The same game sources are compiled once for each build;
// KARVESSA_BUILD selects the values (1 plain, 2 the landscape "_" build,
// 3 the portrait "T" build).
#pragma once

#include <cstdint>

#ifndef KARVESSA_BUILD
#define KARVESSA_BUILD 1
#endif

namespace build {

constexpr int kBuild = KARVESSA_BUILD;
constexpr bool kPlain = kBuild == 1;
constexpr bool kWide = kBuild == 2;
constexpr bool kPortrait = kBuild == 3;

#if KARVESSA_BUILD < 1 || KARVESSA_BUILD > 3
#error "KARVESSA_BUILD must be 1, 2 or 3"
#endif

// Program name (and window title).
constexpr const char* kProgramName = kBuild == 1 ? "Karvessa" : kBuild == 2 ? "_Karvessa" : "TKarvessa";

// The second and third builds still use the plain build's values below; their
// own frame sizes and pixel format come with their platform layers.

// Logical frame drawn by the game.
constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 320;
// Presentation target (the frame enlarged by one half); the window is created
// kBackHeight wide and kBackWidth tall.
constexpr int kBackWidth = 810;
constexpr int kBackHeight = 480;
constexpr bool kFrameRgb565 = false;
// Vertical field of view of the 3D camera, in degrees.
constexpr int kCameraFov = 30;
// Translucent blending spreads a pixel with this mask (15-bit frame).
constexpr uint32_t kBlendSpreadMask = 0x03E07C1F;

}  // namespace build
