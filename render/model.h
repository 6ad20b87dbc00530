// CModel: the shared shape of one object-library entry, and the loaders that
// pick the model's format from the entry's kind word.
//
// Three formats derive from it: the vertex-animated model (type 0,
// render/vertex_anim_model.h), the node-animated model (type 3) and the
// skeletal model (type 4). Every object that shows a model animates it
// through its own CAnimInstance (render/anim_instance.h).
#pragma once

#include <cstdint>

class CDataStream;
class CMesh;

// Model types answered by GetType.
constexpr int kModelTypeMorph = 0;
constexpr int kModelTypeNode = 3;
constexpr int kModelTypeBone = 4;

// An entry whose first byte is this holds no model.
constexpr int kEntryNoModel = 88;
// Kind words of the entry's first two bytes.
constexpr int kEntryKindMorph = 0;
constexpr int kEntryKindAnimated = 102;  // followed by a u16 sub-kind
constexpr int kEntrySubKindBone = 1;
constexpr int kEntrySubKindNode = 2;
// A skeletal body larger than this is read in chunk mode.
constexpr int32_t kChunkedModelSize = 130972;

// A node's box: min x, min y, min z, max x, max y, max z.
constexpr int kBoxWords = 6;

class CModel {
 public:
  CModel() = default;
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;

  // Slot 0. Derived destructors free their own data first.
  virtual ~CModel();
  // Slot 1: reads the format's entry body; 0 on success, negative on failure.
  [[nodiscard]] virtual int Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                                 const int16_t* dropTextures, int32_t dropTextureCount,
                                 const int16_t* dropGroups, int32_t dropGroupCount, uint8_t levelFlag,
                                 int32_t size) = 0;
  // Slot 2: reads only the header of a vertex-animated entry.
  [[nodiscard]] virtual int ReadHeader(CDataStream* stream);
  // Slot 3: fills the entry's meshes, one per node; negative on failure.
  // levelFlag is set for the level geometry (library id 0).
  [[nodiscard]] virtual int BuildRenderBatches(CMesh* meshes, int32_t levelFlag) = 0;
  // Slot 4: key frames of an animation (0 for one that was not loaded).
  virtual int32_t GetFrameCount(int32_t animation) = 0;
  // Slot 5: a skeletal level model's per-texture vertex lists; null otherwise.
  virtual void* GetTextureVertexLists();
  // Slot 6: length of an animation on its track clock.
  virtual int32_t GetAnimDuration(int32_t animation) = 0;
  // Slots 7-9: per node.
  virtual int32_t GetNodeVertexCount(int32_t node) = 0;
  virtual int32_t GetNodeFlags(int32_t node) = 0;
  virtual int HasNodeMesh(int32_t node) = 0;
  // Slot 10: kModelType..., -1 here.
  virtual int GetType();
  // Slots 11-12: skeletal models only.
  virtual int32_t GetBoneParent(int32_t bone, int32_t which);
  virtual int32_t GetSkeletonWord();
  // Slot 13: the node's box in an animation; the base reads nodeBoxes and
  // ignores the time.
  virtual void GetNodeBox(int32_t animation, int32_t time, int32_t node, int32_t* min, int32_t* max);

  int16_t nodeCount = 0;
  int16_t animCount = 0;
  int16_t markerCount = 0;  // per key frame; vertex-animated models only
  // Per animation and node six s16, animation-major (animation * nodeCount + node).
  int16_t* nodeBoxes = nullptr;
  // One byte per animation; bit 0: left out at the caller's request.
  uint8_t* animSkip = nullptr;
};

// Builds the model of one decoded object-library entry; `stream` stands at the
// entry's first byte and `size` is its decoded size. Null when the entry holds
// no model, its kind is unknown, memory runs out or the body fails to load.
CModel* LoadModel(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                  const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                  int32_t dropGroupCount, uint8_t levelFlag, int32_t size);
// Reads only the header of a vertex-animated entry (its meshes exist already).
CModel* LoadMorphModel(CDataStream* stream);
// Ends a model made by the loaders; null is allowed.
void DestroyModel(CModel* model);
