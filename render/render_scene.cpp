#include "render/render_scene.h"

namespace {
RenderSceneSource g_source = nullptr;
}  // namespace

void SetRenderSceneSource(RenderSceneSource source) {
  g_source = source;
}

CRenderScene* CurrentRenderScene() {
  return g_source != nullptr ? g_source() : nullptr;
}
