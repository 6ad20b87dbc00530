// The 3D render context.
// Stand-in: the start-up calls the game object makes and the depth buffer;
// projection, clipping and drawing come with the renderer.
#pragma once

#include <cstdint>

class CRasterizer {
 public:
  // 0 or a negative code.
  int Init();
  // Zero-filled depth buffer; 0, or -1 without memory.
  int AllocDepthBuffer(uint32_t** buffer, uint32_t* words);
  void SetRenderTarget(uint16_t* frame, int32_t width, int32_t height);
  void SetFieldOfView(int32_t degrees, int32_t force);
  void Free();

  uint32_t* depthBuffer = nullptr;
  uint16_t* target = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t fieldOfView = 0;
};
