#include "render/rasterizer.h"

#include <algorithm>

#include "core/alloc.h"
#include "core/game_context.h"
#include "platform/build_config.h"

int CRasterizer::Init() { return 0; }

int CRasterizer::AllocDepthBuffer(uint32_t** buffer, uint32_t* words) {
  const uint32_t bytes = std::max<uint32_t>(build::kFrameWidth * build::kFrameHeight * 4, 0x20400) + 1024;
  depthBuffer = static_cast<uint32_t*>(GameAlloc(bytes));
  if (depthBuffer == nullptr) return -1;
  *buffer = depthBuffer;
  *words = bytes / 4;
  return 0;
}

void CRasterizer::SetRenderTarget(uint16_t* frame, int32_t w, int32_t h) {
  target = frame;
  width = w;
  height = h;
}

void CRasterizer::SetFieldOfView(int32_t degrees, int32_t) {
  fieldOfView = degrees;
  SetCameraFov(degrees);
}

void CRasterizer::Free() {
  GameFree(depthBuffer);
  depthBuffer = nullptr;
}
