/*
 * Loads the index of the object library, then loads its models one entry at a time, each with its
 * array of meshes. LoadIndex reads the record count and allocates parallel per-entry arrays: the
 * file offsets, ids, usage masks, models and mesh arrays. It then reads the offsets and ids.
 * LoadEntry seeks to an entry's offset, decodes it up to the next record's offset, picks a loader
 * from the id and any kept meshes, and builds the meshes only the first time. UnloadEntry keeps
 * the meshes, while Unload and Destroy free them. Mesh arrays carry their element count in a
 * header in front of the first mesh.
 */
#include "render/object_library.h"

#include <new>

#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/texture_library.h"

namespace {

// The count sits in front of the meshes, padded to keep them aligned.
constexpr size_t kMeshArrayHeader = 16;

// Entries built with the level flag although they are not the level geometry.
bool IsLevelFlagged(int32_t id) {
  switch (id) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 16:
      return true;
    default:
      return false;
  }
}

}  // namespace

CMesh* NewMeshArray(uint32_t count) {
  // One block holds the header and count meshes; a count of 0 still allocates the header, so the
  // returned pointer is not null and reports 0.
  auto* block = static_cast<uint8_t*>(GameAlloc(kMeshArrayHeader + sizeof(CMesh) * count));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<uint32_t*>(block) = count;
  CMesh* meshes = reinterpret_cast<CMesh*>(block + kMeshArrayHeader);
  for (uint32_t i = 0; i < count; ++i) ::new (&meshes[i]) CMesh();
  return meshes;
}

// Valid only for pointers returned by NewMeshArray, whose count sits kMeshArrayHeader bytes before
// the first mesh.
uint32_t MeshArrayCount(const CMesh* meshes) {
  return meshes == nullptr ? 0
                           : *reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(meshes) -
                                                                kMeshArrayHeader);
}

void DeleteMeshArray(CMesh* meshes) {
  if (meshes == nullptr) return;
  // Destroys the meshes in reverse order of construction, then frees the block from its header.
  for (uint32_t i = MeshArrayCount(meshes); i > 0; --i) meshes[i - 1].~CMesh();
  GameFree(reinterpret_cast<uint8_t*>(meshes) - kMeshArrayHeader);
}

int CObjectLibrary::LoadIndex() {
  // A new index replaces the one before, with everything loaded through it.
  Destroy();
  CDataStream* stream = CDataStream::Open(kObjectLibraryFile, 0);
  if (stream == nullptr) return kObjectIndexBad;
  // The last of the n records is an end marker whose offset closes the final entry, so count is n
  // - 1 and positions[index + 1] exists for every valid index.
  const int32_t n = stream->ReadU16() & 0xFFFF;
  int result = kObjectIndexOk;
  if (n < 1) {
    result = kObjectIndexBad;  // an index without records has no end marker either
  } else {
    count = n - 1;
    // When a later allocation fails, the arrays already allocated stay in their members until the
    // next Destroy frees them.
    if ((positions = static_cast<uint32_t*>(GameAlloc(sizeof(uint32_t) * n))) == nullptr) {
      result = kObjectIndexNoPositions;
    } else if ((usage = static_cast<uint8_t*>(GameAlloc(n))) == nullptr) {
      result = kObjectIndexNoUsage;
    } else if ((ids = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * n))) == nullptr) {
      result = kObjectIndexNoIds;
    } else if ((models = static_cast<CModel**>(GameAlloc(sizeof(CModel*) * (count + 1)))) == nullptr) {
      result = kObjectIndexNoModels;
    } else if ((meshArrays = static_cast<CMesh**>(GameAlloc(sizeof(CMesh*) * (count + 1)))) == nullptr) {
      result = kObjectIndexNoMeshArrays;
    } else if (LibraryReadRecords(stream, n, positions, ids) != kLibraryOk) {
      result = kObjectIndexBad;
    }
  }
  // A failed index finds nothing.
  if (result != kObjectIndexOk) count = 0;
  CDataStream::Close(&stream);
  return result;
}

int CObjectLibrary::FindIndex(int32_t id) const {
  return ids == nullptr ? -1 : LibraryFindId(ids, count, id);
}

void CObjectLibrary::MarkUsed(int32_t id, uint8_t mask) {
  const int index = FindIndex(id);
  if (index >= 0) usage[index] |= mask;
}

int CObjectLibrary::LoadEntry(int index) {
  if (index < 0 || index >= count) return kObjectEntryBadIndex;
  // A loaded entry is not decoded again.
  if (models[index] != nullptr) return kObjectEntryOk;
  CDataStream* stream = CDataStream::Open(kObjectLibraryFile, 0);
  if (stream == nullptr) return kObjectEntryNoFile;
  // Skip is relative, so the distance is the entry's offset minus the current position.
  stream->Skip(static_cast<int32_t>(positions[index]) - stream->Tell());
  // A damaged entry decodes short; the model loader then fails on it.
  (void)stream->DecodeEntry(static_cast<int32_t>(positions[index + 1] - positions[index]), index, positions,
                            true);
  const int32_t size = static_cast<int32_t>(stream->decodedSize);

  const int32_t id = ids[index];
  CModel* model = nullptr;
  // Id 0 gets the current level's lists and level flag 1, and its meshes are built with flag 1 as
  // well.
  if (id == 0) {
    int32_t skipCount = 0;
    int32_t dropTextureCount = 0;
    int32_t dropGroupCount = 0;
    const uint16_t* skip = CurrentLevelList(1, &skipCount);
    const uint16_t* dropTextures = CurrentLevelList(3, &dropTextureCount);
    const uint16_t* dropGroups = CurrentLevelList(4, &dropGroupCount);
    model = LoadModel(stream, skip, skipCount, reinterpret_cast<const int16_t*>(dropTextures),
                      static_cast<int16_t>(dropTextureCount), reinterpret_cast<const int16_t*>(dropGroups),
                      static_cast<int16_t>(dropGroupCount), 1, size);
  } else if (meshArrays[index] != nullptr && MeshArrayCount(meshArrays[index]) > 0 &&
             (meshArrays[index][0].flags & 64) != 0) {
    model = LoadMorphModel(stream);
  } else {
    model = LoadModel(stream, nullptr, 0, nullptr, 0, nullptr, 0, IsLevelFlagged(id) ? 1 : 0, size);
  }
  // The entry is ended on both the failure path and the success path before the stream closes.
  stream->EndEntry();
  if (model == nullptr) {
    CDataStream::Close(&stream);
    return kObjectEntryNoModel;
  }
  models[index] = model;

  int result = kObjectEntryOk;
  // A negative nodeCount gives an empty array. On a reload the kept array is reused without
  // rebuilding.
  if (meshArrays[index] == nullptr) {
    const int32_t meshCount = model->nodeCount < 0 ? 0 : model->nodeCount;
    meshArrays[index] = NewMeshArray(static_cast<uint32_t>(meshCount));
    if (meshArrays[index] == nullptr) {
      result = kObjectEntryNoMeshes;
    } else if (model->BuildRenderBatches(meshArrays[index], id == 0 ? 1 : 0) < 0) {
      result = kObjectEntryBuildFailed;
    }
  }
  // (A model loaded again over kept meshes still holds its source geometry;
  // the models have no way yet to give it back early.)
  CDataStream::Close(&stream);
  return result;
}

int CObjectLibrary::LoadById(int32_t id) {
  const int index = FindIndex(id);
  return index < 0 ? kObjectNotInIndex : LoadEntry(index);
}

CModel* CObjectLibrary::GetModelAt(int index) const {
  return index < 0 || index >= count || models == nullptr ? nullptr : models[index];
}

CModel* CObjectLibrary::GetModelById(int32_t id) const {
  return GetModelAt(FindIndex(id));
}

CMesh* CObjectLibrary::GetMeshesById(int32_t id) const {
  const int index = FindIndex(id);
  return index < 0 || meshArrays == nullptr ? nullptr : meshArrays[index];
}

void CObjectLibrary::UnloadEntry(int index) {
  if (index < 0 || index >= count || models == nullptr) return;
  // The meshes stay, so a later LoadEntry reuses them.
  GameDelete(models[index]);
  models[index] = nullptr;
}

void CObjectLibrary::Unload(uint32_t mask) {
  if (models == nullptr || meshArrays == nullptr) return;
  for (int32_t i = count - 1; i >= 0; --i) {
    // LibraryIdInMask decides which entries the mask covers.
    if (!LibraryIdInMask(ids[i], mask, false)) continue;
    GameDelete(models[i]);
    models[i] = nullptr;
    DeleteMeshArray(meshArrays[i]);
    meshArrays[i] = nullptr;
    usage[i] = 0;
  }
}

void CObjectLibrary::Destroy() {
  // Models and meshes are freed before the arrays that point to them.
  Unload(kUnloadAll);
  GameFree(models);
  GameFree(meshArrays);
  GameFree(positions);
  GameFree(ids);
  GameFree(usage);
  models = nullptr;
  meshArrays = nullptr;
  positions = nullptr;
  ids = nullptr;
  usage = nullptr;
  count = 0;
}
