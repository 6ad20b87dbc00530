// The camera controller's field of view, which the render context reads at
// start and reports back whenever it accepts a new angle.
#pragma once

#include <cstdint>

// Vertical field of view in degrees (a per-build setting).
int32_t GetCameraFov();
void SetCameraFov(int32_t degrees);
