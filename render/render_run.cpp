#include "render/render_run.h"

#include "core/build_settings.h"

namespace {
RenderRunSource g_runSource = nullptr;
LevelListSource g_listSource = nullptr;
}  // namespace

void SetRenderRunSource(RenderRunSource source) {
  g_runSource = source;
}

CRenderRun* CurrentRenderRun() {
  return g_runSource != nullptr ? g_runSource() : nullptr;
}

void SetLevelListSource(LevelListSource source) {
  g_listSource = source;
}

const uint16_t* CurrentLevelList(int list, int32_t* countOut) {
  *countOut = 0;
  return g_listSource != nullptr ? g_listSource(list, countOut) : nullptr;
}

int GetCameraFov() {
  return build::Current().cameraFov;
}

void SetCameraFov(int degrees) {
  if (CRenderRun* run = CurrentRenderRun()) run->KeepCameraFov(degrees);
}
