// CTrailMesh: a ribbon left behind by a moving point or edge, a ring of
// segments that age every tick and fade out along the texture's v axis.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/mesh.h"

class CTrailMesh : public CMeshInstance {
 public:
  explicit CTrailMesh(int16_t node);
  ~CTrailMesh() override;

  // 1, or 0 without memory. Hold times below 2 ticks and fade times below 1
  // are raised to them (the v mapping divides by both).
  int Setup(int32_t capacity, int32_t width, int32_t textureId, int32_t holdTicks, int32_t fadeTicks,
            int32_t vStart, int32_t vHold);
  void SetDirection(int32_t angle);
  void Reset();
  void AddPoint(int32_t x, int32_t y, int32_t z);
  void AddEdge(const int32_t* tip, const int32_t* base);
  void AddEdgeSmooth(const int32_t* tip, const int32_t* base, const int32_t* pivot);
  void Update();
  // Slot 7: 0 when nothing was drawn.
  virtual int Draw(CRasterizer* ctx);
  // Drawn as a mesh part (renderer, flags, ...), the ribbon draws itself: its
  // polygons take the trail's own texture, not the mesh's groups. 0 when
  // nothing was drawn.
  int Render(CRasterizer* ctx, uint32_t drawFlags, int32_t sphereTest, uint8_t ignoreVertexColours) override;

  // Texture v (0..1023) of a segment of this age.
  int32_t AgeToV(int32_t age) const;

  int16_t scaleX = 256, scaleY = 256, scaleZ = 256;
  Mat34 transform;
  int32_t halfWidth = 0;
  int32_t capacity = 0;
  int32_t head = 0;
  int32_t count = 0;
  int32_t offsetX = 0, offsetY = 0;
  uint8_t active = 0;
  uint8_t newTrail = 1;
  uint8_t edgeMode = 0;
  uint16_t* ages = nullptr;
  int32_t vStart = 0, vHold = 0;
  int32_t holdTicks = 2, fadeTicks = 1;
  TextureRef textureRef = nullptr;
  int32_t colourSet = 0;
  int32_t previousTip[3] = {};
  int32_t previousBase[3] = {};

 private:
  void FreeParts();
  ProjVertex* Vertex(int32_t i) const { return &mesh->Vertices()[i]; }
  RenderPolygon& Polygon(int32_t i) const { return mesh->groups[0][i]; }
  void MakePolygon(int32_t index, int32_t a, int32_t b, int32_t c);
  void SetPosition(int32_t vertex, int32_t x, int32_t y, int32_t z);
  // Takes a ring slot for a new segment (dropping the oldest when full).
  int32_t NextSlot();
};

// Corner colours of the trail colour sets.
extern const uint8_t kTrailColours[5][3];
