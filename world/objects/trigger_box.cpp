/*
 * Holds one push zone. Init turns the record's centre and sizes into a 16.16 min/max box and
 * stores the push strength, direction and group. SetPush applies script changes, and Save/Load
 * carry only strength and direction through the saved game. DebugRender draws the box's faces as
 * coloured triangles and adds an arrow along the push direction.
 */
#include "world/objects/trigger_box.h"

#include "core/save_data.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "world/objects/prop.h"

namespace {

constexpr uint32_t kArrowNear = 0x0077FF;
constexpr uint32_t kArrowFar = 0x000077;
constexpr int32_t kArrowLength = 100;

// A 16.16 value in level units, rounded to the nearest.
int32_t FixedToLevelRounded(int32_t w) {
  // Adding half of 65536 before the shift rounds to the nearest value: 65536 gives (6553600 +
  // 32768) >> 16 = 100. The 64-bit product keeps large coordinates from overflowing.
  return static_cast<int32_t>((static_cast<int64_t>(w) * 100 + 32768) >> 16);
}

}  // namespace

CTriggerBox::CTriggerBox(CObjectWorld* world) : CGameObject(world) {}

CTriggerBox::~CTriggerBox() = default;

int CTriggerBox::Init(int32_t cx, int32_t cy, int32_t cz, int32_t sizeX, int32_t sizeY, int32_t sizeZ,
                      int32_t push, int32_t pushDirection, int32_t pushGroup) {
  x = cx;
  y = cy;
  z = cz;
  const int32_t centre[3] = {cx, cy, cz};
  const int32_t size[3] = {sizeX, sizeY, sizeZ};
  for (int axis = 0; axis < 3; ++axis) {
    // An odd size puts its extra unit on the high side: centre 0 and size 5 give low -2 and high
    // 3.
    const int32_t low = centre[axis] - size[axis] / 2;
    zone[axis * 2] = LevelToFixed(low);
    zone[axis * 2 + 1] = LevelToFixed(low + size[axis]);
  }
  strength = LevelToFixed(push);
  direction = pushDirection;
  group = pushGroup;
  return 0;
}

void CTriggerBox::SetPush(int32_t levelStrength, int32_t newDirection) {
  if (levelStrength >= 0) strength = LevelToFixed(levelStrength);
  if (newDirection >= 0) direction = newDirection;
}

void CTriggerBox::Save(CMemStream* stream) const {
  // Strength is written in its 16.16 form, not in level units, and Load takes it back unconverted.
  stream->WriteU32(static_cast<uint32_t>(strength));
  stream->WriteU32(static_cast<uint32_t>(direction));
}

int CTriggerBox::Load(CMemStream* stream) {
  const int32_t newStrength = static_cast<int32_t>(stream->ReadU32());
  const int32_t newDirection = static_cast<int32_t>(stream->ReadU32());
  // Both reads happen before the bounds check, so the box changes only when the stream did not run
  // past its capacity.
  if (stream->position > stream->capacity) return 0;
  strength = newStrength;
  direction = newDirection;
  return 1;
}

void CTriggerBox::DebugRender(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  int32_t box[6];
  for (int i = 0; i < 6; ++i) box[i] = FixedToLevelRounded(zone[i]);
  // Corner c takes max x for bit 0, max y for bit 1, max z for bit 2.
  ProjVertex corners[8];
  for (int c = 0; c < 8; ++c)
    corners[c] = TransformPoint(renderer, box[c & 1], box[2 + (c >> 1 & 1)], box[4 + (c >> 2)]);
  // Each face as two triangles: the face's four corners in a ring.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& face : kFaces) {
    // The two triangles of a face share the diagonal from face[0] to face[2].
    ProjVertex a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
    renderer->DrawColoredTriangle(&a, &b, &c, 0, 127, 255, 1);
    a = corners[face[0]];
    b = corners[face[2]];
    c = corners[face[3]];
    renderer->DrawColoredTriangle(&a, &b, &c, 0, 127, 255, 1);
  }

  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, direction);
  // Ahead is the way an object with this heading faces: -y at heading 0.
  const ProjVertex centre = TransformPoint(renderer, 0, 0, 0);
  const ProjVertex ahead = TransformPoint(renderer, 0, -kArrowLength, 0);
  renderer->matrices.Pop();
  // The arrow is drawn only when both of its ends project unclipped, and its near and far halves
  // get different colours.
  if (world == nullptr || centre.clipFlags != 0 || ahead.clipFlags != 0) return;
  const int32_t midX = (centre.screenX + ahead.screenX) / 2;
  const int32_t midY = (centre.screenY + ahead.screenY) / 2;
  world->DrawDebugLine(centre.screenX, centre.screenY, midX, midY, kArrowNear);
  world->DrawDebugLine(midX, midY, ahead.screenX, ahead.screenY, kArrowFar);
}
