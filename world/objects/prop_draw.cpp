/*
 * Draws a range of a prop's mesh parts under one matrix pushed on the renderer's stack and popped
 * at the end. The matrix holds the translation to the prop, its z heading, an optional turn about
 * x or y, and its uniform scale.
 */
#include "world/objects/prop_draw.h"

#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "world/objects/prop.h"

void DrawPropParts(CProp& prop, CRasterizer* renderer, PropTurn turn, int32_t angle, int32_t first,
                   int32_t last) {
  if (renderer == nullptr || prop.MeshParts() == nullptr || prop.MeshPartCount() <= 0) return;
  // Bits 8-12 of the fade level are inverted and moved to bit 12 and up: a fade level of 0 gives
  // 31 * 4096, and 0x1F00 gives 0.
  const uint32_t drawFlags =
      static_cast<uint32_t>(31 - ((prop.FadeLevel() >> 8) & 31)) * 4096 | kDrawCullBack;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, prop.X(), prop.Y(), prop.Z());
  MatRotateZ(*top, prop.Heading());
  if (turn == PROP_TURN_X) MatRotateX(*top, angle);
  if (turn == PROP_TURN_Y) MatRotateY(*top, angle);
  MatScale(*top, prop.propScale, prop.propScale, prop.propScale);
  if (first < 0) first = 0;
  if (last > prop.MeshPartCount() - 1) last = prop.MeshPartCount() - 1;
  for (int32_t i = first; i <= last; ++i) {
    CMeshInstance* part = prop.MeshParts()[i];
    if (part == nullptr) continue;
    part->scale = static_cast<int16_t>(prop.propScale);
    part->Render(renderer, drawFlags, 1, 0);
  }
  renderer->matrices.Pop();
}
