// A static prop: a solid, unmoving object whose model follows its kind, with
// a collision box of the model's size. It only stands in the way.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

struct CollisionBox;

// The model of a static prop's kind.
int32_t StaticPropModel(uint32_t kind);

class CStaticProp : public CGameObject {
 public:
  explicit CStaticProp(CObjectWorld* world = nullptr);
  // Takes the box out of the collision world and frees it.
  ~CStaticProp() override;

  // Stands on the floor under (px, py), probed from pz + 100 (level units),
  // with the model of its kind and a box of the model's first part. Always 0:
  // a prop whose model does not load (or has no part) is placed without a box.
  int Init(int32_t px, int32_t py, int32_t pz, int32_t propKind, int32_t secondParameter);
  void Render(CRasterizer* renderer) override;

  CollisionBox* box = nullptr;
  int32_t parameter = 0;  // the record's second parameter
};
