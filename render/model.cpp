#include "render/model.h"

CModel* LoadModel(CDataStream*, const uint16_t*, int32_t, const int16_t*, int16_t, const int16_t*, int16_t, uint8_t,
                  int32_t) {
  return nullptr;
}

CModel* LoadMorphModel(CDataStream*) { return nullptr; }
