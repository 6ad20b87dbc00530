#include "render/camera_fov.h"

#include "platform/build_config.h"

// Stand-in for the camera controller's view settings: keeps the angle here;
// still lacks the field of CGameContext that holds it.
static int32_t g_cameraFov = build::kCameraFov;

int32_t GetCameraFov() { return build::kCameraFov; }

void SetCameraFov(int32_t degrees) { g_cameraFov = degrees; }
