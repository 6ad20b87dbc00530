// CQuadMesh: a set of camera-facing textured rectangles (sprite quads) with a
// translucency each, drawn at once when opaque or deferred to the world's
// translucent pass.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/mesh.h"

// Rasterisers of the quads.
constexpr uint32_t kQuadOpaque = 3;       // FillSpriteRect
constexpr uint32_t kQuadTranslucent = 4;  // BlendSpriteRect

class CQuadMesh : public CMeshInstance {
 public:
  explicit CQuadMesh(int16_t node = 0);
  ~CQuadMesh() override;
  // Slot 2: the deferred pass.
  int RenderTranslucent(CRasterizer* ctx) override;
  // Slots 7-9.
  virtual int Draw(CRasterizer* ctx, uint32_t flags);
  virtual int DrawEx(CRasterizer* ctx, uint32_t flags, int32_t skip);
  virtual void Idle() {}

  // 0, or -1 no mesh, -6 no texture arrays, -2 no quad arrays.
  int Allocate(int32_t count);
  void SetQuad(int32_t i, int32_t x, int32_t y, int32_t z, int32_t w, int32_t h, uint8_t anchor,
               TextureRef ref, int32_t texU0, int32_t texV0, int32_t texU1, int32_t texV1, uint32_t fillMode);
  void SetAlpha(int32_t a);
  void SetQuadPosition(int32_t i, int32_t x, int32_t y, int32_t z);
  // One quad at the origin; kind 1 is translucent. 0, or -1.
  int SetupSingle(int32_t kind, int32_t w, int32_t h, uint8_t anchor, TextureRef ref, int32_t texU0,
                  int32_t texV0, int32_t texU1, int32_t texV1);

  int32_t count = 0;
  uint32_t fillMode = kQuadOpaque;
  uint16_t* widths = nullptr;
  uint16_t* heights = nullptr;
  uint8_t* alphas = nullptr;
  Mat34 savedMatrix;

 private:
  void FreeParts();
  void LinkQuad(int32_t i);
  void DrawQuad(CRasterizer* ctx, int32_t i);
};
