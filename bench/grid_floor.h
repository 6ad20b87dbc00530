// What the collision benchmarks share: a floor of side x side one-metre
// quads (two triangles each) whose heights a function gives, a small
// repeatable random sequence for placing boxes on it, and the data folder
// from which the game's loader reads the block.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/data_path.h"
#include "core/data_stream.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace bench {

inline uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A gently rolling floor: up to 0.1 m between neighbouring vertices.
inline int32_t GentleHeight(int x, int y) {
  return ((x * 7 + y * 13) % 5) * 65536 / 40;
}

// Vertex (x, y) at (x m, y m, height(x, y)); vertex numbers start at 1.
template <class Height>
void AddGridFloor(tools::CollisionBlockSpec& spec, int side, Height height) {
  constexpr int32_t kMetre = 65536;
  for (int y = 0; y <= side; ++y) {
    for (int x = 0; x <= side; ++x) spec.vertices.push_back({x * kMetre, y * kMetre, height(x, y)});
  }
  auto at = [side](int x, int y) { return static_cast<uint16_t>(y * (side + 1) + x + 1); };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      tools::CollisionTriangleSpec t;
      t.vertices[0] = at(x, y);
      t.vertices[1] = at(x + 1, y);
      t.vertices[2] = at(x + 1, y + 1);
      spec.triangles.push_back(t);
      t.vertices[1] = at(x + 1, y + 1);
      t.vertices[2] = at(x, y + 1);
      spec.triangles.push_back(t);
    }
  }
}

// A data folder of its own for the run (named after the benchmark), made the
// game's data folder, from which the collision block is loaded through the
// game's loader; the folder goes with the object.
class BenchDataFolder {
 public:
  BenchDataFolder(const char* name, const tools::Bytes& block, CCollisionWorld* collision) {
    dir = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string() + "/";
    std::memset(g_dataFolder, 0, sizeof g_dataFolder);
    std::memcpy(g_dataFolder, folder.data(), std::min(folder.size(), sizeof g_dataFolder - 1));
    tools::WriteBytes(dir.string() + "/collision.bin", block);
    CDataStream* stream = CDataStream::Open("collision.bin", 0);
    if (stream == nullptr || collision->Load(stream) != 0) std::abort();
    CDataStream::Close(&stream);
  }
  ~BenchDataFolder() { std::filesystem::remove_all(dir); }
  // Another file in the folder, for the game's loaders to read.
  void Write(const std::string& name, const tools::Bytes& bytes) const {
    tools::WriteBytes(dir.string() + "/" + name, bytes);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;

 private:
  std::filesystem::path dir;
};

}  // namespace bench
