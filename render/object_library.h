// The object library: the index of "objectslib.bar" and every model a level
// has loaded from it, each with the meshes built from it. The meshes of an
// entry stay when its model is unloaded, so that a reload need not rebuild
// them.
#pragma once

#include <cstdint>

class CModel;
class CMesh;

// A model's meshes are allocated as one array preceded by its element count.
CMesh* NewMeshArray(uint32_t count);
void DeleteMeshArray(CMesh* meshes);
uint32_t MeshArrayCount(const CMesh* meshes);

// The library's file beside the program.
constexpr const char* kObjectLibraryFile = "objectslib.bar";

// Results of reading the index.
constexpr int kObjectIndexOk = 0;
constexpr int kObjectIndexBad = -1;  // no file, an empty index or offsets that do not increase
constexpr int kObjectIndexNoPositions = -2;
constexpr int kObjectIndexNoUsage = -3;
constexpr int kObjectIndexNoIds = -4;
constexpr int kObjectIndexNoModels = -5;
constexpr int kObjectIndexNoMeshArrays = -6;

// Results of loading an entry.
constexpr int kObjectEntryOk = 0;
constexpr int kObjectEntryBadIndex = -1;
constexpr int kObjectEntryNoFile = -2;
constexpr int kObjectEntryNoModel = -3;
constexpr int kObjectEntryNoMeshes = -4;     // no memory for the meshes
constexpr int kObjectEntryBuildFailed = -5;  // the meshes could not be built
constexpr int kObjectNotInIndex = -100;

class CObjectLibrary {
 public:
  CObjectLibrary() = default;
  CObjectLibrary(const CObjectLibrary&) = delete;
  CObjectLibrary& operator=(const CObjectLibrary&) = delete;

  // Reads the index of "objectslib.bar": kObjectIndexOk or a kObjectIndex...
  // failure. An index read before is destroyed first.
  [[nodiscard]] int LoadIndex();
  int FindIndex(int32_t id) const;
  void MarkUsed(int32_t id, uint8_t mask);
  // kObjectEntryOk or a kObjectEntry... failure.
  [[nodiscard]] int LoadEntry(int index);
  // As LoadEntry, or kObjectNotInIndex.
  [[nodiscard]] int LoadById(int32_t id);
  CModel* GetModelAt(int index) const;
  CModel* GetModelById(int32_t id) const;
  CMesh* GetMeshesById(int32_t id) const;
  // Deletes the entry's model; its meshes stay.
  void UnloadEntry(int index);
  // Deletes the models and meshes of the mask's id ranges (bit 0 ids below
  // 1000, bit 1 ids 1000-65534, 15 every entry) and clears their usage.
  void Unload(uint32_t mask);
  void Destroy();

  int32_t count = 0;  // entries (records - 1)
  CModel** models = nullptr;
  CMesh** meshArrays = nullptr;
  uint32_t* positions = nullptr;
  uint16_t* ids = nullptr;
  uint8_t* usage = nullptr;
};
