/*
 * Keeps the handed-down run in one file-local pointer; the field of view comes from build
 * settings.
 */
#include "render/render_run.h"

#include "core/build_settings.h"

namespace {
CRenderRun* g_run = nullptr;
}  // namespace

void SetRenderRun(CRenderRun* run) {
  g_run = run;
}

CRenderRun* CurrentRenderRun() {
  return g_run;
}

int GetCameraFov() {
  return build::Current().cameraFov;
}
