// Models of the object library.
// Stand-in: only what the object library needs; formats, loading and
// animation instances come with the models.
#pragma once

#include <cstdint>

class CDataStream;
class CMesh;

class CModel {
 public:
  virtual ~CModel() = default;
  virtual int BuildRenderBatches(CMesh* meshes, int levelFlag) = 0;

  int16_t nodeCount = 0;
};

// Stand-in: no format is read yet; both give null.
CModel* LoadModel(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount, const int16_t* dropTextures,
                  int16_t dropTextureCount, const int16_t* dropGroups, int16_t dropGroupCount, uint8_t levelFlag,
                  int32_t size);
CModel* LoadMorphModel(CDataStream* stream);
