// Posing and skinning one character: 32 bones animated by delta keys, 900
// skinned vertices of two influences each, a new time every iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/data_path.h"
#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "tests/support/animated_mesh_world.h"
#include "tools/skeletal_model_writer.h"

namespace {

constexpr int kBones = 32;
constexpr int kVertices = 900;
constexpr int kFrames = 40;

tools::SkelModelDesc Character() {
  tools::SkelModelDesc m;
  m.boneCount = kBones;
  m.animations = {{0, 4000, 0, kFrames, -1}};
  // One root key per frame, its third rotation part growing by 20 a frame; frame 5, for example,
  // gives 100.
  for (int f = 0; f < kFrames; ++f)
    m.root.push_back({{0, 0, 100}, {0, 0, static_cast<int16_t>(f * 20), 4000}});
  tools::SkelNodeDesc skin;
  skin.skinned = true;
  for (int v = 0; v < kVertices; ++v) {
    // Each vertex is weighted by bone v % 32 and the next one; vertex 31, for example, uses bones
    // 31 and 0.
    int16_t b = static_cast<int16_t>(v % kBones);
    int16_t c = static_cast<int16_t>((v + 1) % kBones);
    skin.influences.push_back(
        {{b, 2500, static_cast<int16_t>(v % 30), 4, 9}, {c, 1596, 3, static_cast<int16_t>(v % 17), -5}});
  }
  // Consecutive triples of vertices make 300 triangles; the last starts at vertex 897.
  for (int p = 0; p + 2 < kVertices; p += 3) {
    skin.polygons.push_back(
        {static_cast<uint16_t>(p), static_cast<uint16_t>(p + 1), static_cast<uint16_t>(p + 2), 1, 0, {}, {}});
  }
  // Bone b hangs from bone (b - 1) / 2, so bones 1 and 2 hang from 0 and bones 3 and 4 from 1.
  for (int b = 1; b < kBones; ++b) {
    skin.hierarchy.push_back(
        {static_cast<uint16_t>((b - 1) / 2), static_cast<uint16_t>((b - 1) / 2), {0, 3, 20}});
  }
  std::vector<std::vector<tools::Quat4>> frames;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<tools::Quat4> bones;
    for (int b = 1; b < kBones; ++b) {
      // A full key every ten frames, small steps between.
      int16_t step = static_cast<int16_t>(f % 10 == 0 ? f * 40 : f * 40 + 1);
      bones.push_back({static_cast<int16_t>(b * 30 + step), static_cast<int16_t>(-b * 7), 50, 4000});
    }
    frames.push_back(bones);
  }
  // All 40 frames of the 31 non-root bones are compressed into the skinned node's keys.
  skin.keys.push_back(tools::CompressBoneKeys(frames));
  m.nodes.push_back(skin);
  return m;
}

// The character is written into a temporary folder of its own, made the data folder, and read back
// through LoadModel. A model whose batches or shared vertices fail is destroyed and left null.
struct Loaded {
  AnimatedMeshWorld world;  // the shared vertex array the skinned mesh draws from
  std::filesystem::path dir;
  CModel* model = nullptr;
  CMesh mesh;
  Loaded() {
    dir = std::filesystem::temp_directory_path() / ("karvessa_bench_skel_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string folder = dir.string() + "/";
    std::memset(g_dataFolder, 0, sizeof g_dataFolder);
    std::memcpy(g_dataFolder, folder.data(), std::min(folder.size(), sizeof g_dataFolder - 1));
    tools::Bytes entry = tools::WriteSkeletalEntry(Character());
    tools::WriteBytes(folder + "character.bar", entry);
    CDataStream* stream = CDataStream::Open("character.bar", 0);
    model = LoadModel(stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(entry.size()));
    CDataStream::Close(&stream);
    // A null model here is what the benchmark reports as a failed load.
    if (model != nullptr && (model->BuildRenderBatches(&mesh, 0) != 0 || world.SizeSharedVertices() != 0)) {
      DestroyModel(model);
      model = nullptr;
    }
  }
  ~Loaded() {
    DestroyModel(model);
    std::filesystem::remove_all(dir);
  }
};

void BM_PoseAndSkinCharacter(benchmark::State& state) {
  // Static, so the model loads once per program and is shared by every run; the folder is removed
  // at exit.
  static Loaded loaded;
  if (loaded.model == nullptr) {
    state.SkipWithError("character did not load");
    return;
  }
  // One animation instance per run, freed after the timed loop.
  CAnimInstance* instance = CreateAnimInstance(loaded.model);
  instance->SetAnimation(0, 0x11, 1);
  CMeshInstance mesh(0);
  mesh.mesh = &loaded.mesh;
  for (auto _ : state) {
    instance->Advance(0);
    instance->BuildPose();
    instance->ApplyFrame(&mesh, 0, 0);
    // Reading the last skinned vertex keeps the pose and skinning work from being optimised away.
    benchmark::DoNotOptimize(loaded.mesh.Vertices()[kVertices - 1].modelZ);
  }
  FreeAnimInstance(instance);
  // Items are skinned vertices: 900 for each iteration.
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_PoseAndSkinCharacter);

}  // namespace
