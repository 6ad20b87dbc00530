/*
 * Turns one object-library entry into a model of the matching format. LoadModel reads a first byte
 * (88 means no model), joins it with a second byte into a little-endian kind word, and for the
 * animated kind reads a u16 sub-kind. It then creates the derived model and has LoadBody run its
 * Load, with the bytes already read taken off size. LoadMorphModel reads the same head but then
 * only the header.
 */
#include "render/model.h"

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/node_anim_model.h"
#include "render/skeletal_model.h"
#include "render/vertex_anim_model.h"

CModel::~CModel() {
  GameFree(nodeBoxes);
  nodeBoxes = nullptr;
  GameFree(animSkip);
  animSkip = nullptr;
}

int CModel::ReadHeader(CDataStream*) {
  return 0;
}
void* CModel::GetTextureVertexLists() {
  return nullptr;
}
int CModel::GetType() {
  return -1;
}
int32_t CModel::GetBoneParent(int32_t, int32_t) {
  return 0;
}
int32_t CModel::GetSkeletonWord() {
  return 0;
}

void CModel::GetNodeBox(int32_t animation, int32_t, int32_t node, int32_t* min, int32_t* max) {
  // Outside the table (or without one) the box is empty.
  if (nodeBoxes == nullptr || animation < 0 || animation >= animCount || node < 0 || node >= nodeCount) {
    for (int i = 0; i < 3; ++i) min[i] = max[i] = 0;
    return;
  }
  // Animation-major lookup: with nodeCount 5, animation 2 and node 3 the box starts at word (2 * 5
  // + 3) * 6 = 78, the min in words 78..80 and the max in 81..83.
  const int16_t* box = nodeBoxes + (animation * nodeCount + node) * kBoxWords;
  for (int i = 0; i < 3; ++i) {
    min[i] = box[i];
    max[i] = box[3 + i];
  }
}

void DestroyModel(CModel* model) {
  GameDelete(model);
}

// Loads the body into a new model; a body that fails destroys the model.
template <class Model>
static CModel* LoadBody(Model* model, CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                        const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                        int32_t dropGroupCount, uint8_t levelFlag, int32_t size) {
  if (model == nullptr) return nullptr;
  if (model->Load(stream, skipAnims, skipCount, dropTextures, dropTextureCount, dropGroups, dropGroupCount,
                  levelFlag, size) != 0) {
    // A body that fails is not handed back: the partly loaded model is deleted and the caller gets
    // null.
    DestroyModel(model);
    return nullptr;
  }
  return model;
}

CModel* LoadModel(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                  const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                  int32_t dropGroupCount, uint8_t levelFlag, int32_t size) {
  if (stream == nullptr) return nullptr;
  const int32_t b0 = stream->ReadU8() & 0xFF;
  if (b0 == kEntryNoModel) return nullptr;
  // Bytes 102 and 0 make kind 102, after which a sub-kind follows; bytes 0 and 0 make the
  // vertex-animated kind.
  const int32_t kind = b0 | ((stream->ReadU8() & 0xFF) << 8);
  if (kind == kEntryKindMorph) {
    // The two kind bytes are already read, hence size - 2; this format gets no drop lists and no
    // level flag.
    return LoadBody(GameNew<CMorphModel>(), stream, skipAnims, skipCount, nullptr, 0, nullptr, 0, 0,
                    size - 2);
  }
  if (kind != kEntryKindAnimated) return nullptr;
  const int32_t subKind = stream->ReadU16() & 0xFFFF;
  if (subKind == kEntrySubKindNode) {
    return LoadBody(GameNew<CNodeModel>(), stream, skipAnims, skipCount, nullptr, 0, nullptr, 0, 0, size - 4);
  }
  if (subKind != kEntrySubKindBone) return nullptr;
  CBoneModel* model = GameNew<CBoneModel>();
  if (model == nullptr) return nullptr;
  // A large skeletal body runs across a chunk run of entries.
  CDataStreamBuffers& shared = CDataStream::Shared();
  // The four head bytes are not part of the body, so a body of 130973 bytes or more switches the
  // shared stream buffers to chunk mode.
  const uint8_t chunked = size - 4 > kChunkedModelSize ? 1 : 0;
  if (chunked) {
    model->chunked = 1;
    shared.chunkMode = 1;
  }
  CModel* loaded = LoadBody(model, stream, skipAnims, skipCount, dropTextures, dropTextureCount, dropGroups,
                            dropGroupCount, levelFlag, size - 4);
  // Chunk mode is reset whether the body loaded or not, so later reads use the normal buffers.
  if (chunked) shared.chunkMode = 0;
  return loaded;
}

CModel* LoadMorphModel(CDataStream* stream) {
  if (stream == nullptr) return nullptr;
  const int32_t b0 = stream->ReadU8() & 0xFF;
  if (b0 == kEntryNoModel) return nullptr;
  const int32_t kind = b0 | ((stream->ReadU8() & 0xFF) << 8);
  if (kind == kEntryKindAnimated) stream->ReadU16();
  if (kind != kEntryKindMorph) return nullptr;
  CMorphModel* model = GameNew<CMorphModel>();
  if (model == nullptr) return nullptr;
  if (model->ReadHeader(stream) != 0) {
    DestroyModel(model);
    return nullptr;
  }
  return model;
}
