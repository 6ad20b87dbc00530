/*
 * Keeps the handed-down scene in one file-local pointer, null until set.
 */
#include "render/render_scene.h"

namespace {
CRenderScene* g_scene = nullptr;
}  // namespace

void SetRenderScene(CRenderScene* scene) {
  g_scene = scene;
}

CRenderScene* CurrentRenderScene() {
  return g_scene;
}
