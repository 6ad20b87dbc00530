// Whole 3D frames: a scene of about 3,100 triangles from models of the object
// library (static opaque, keyed and lit, vertex-animated and lit, and
// translucent), each model shown by several model nodes, drawn as the world
// draws a frame: BeginFrame, the nodes into the deferred list, FlushDeferred,
// the translucent pass, then Present. The libraries are written with the
// data writers into a temporary folder and loaded as a level loads them.
//
// BM_FrameDraw times the drawing alone, BM_FrameWithPresent the whole frame.
// With KARVESSA_COUNT_FRAMES set the program prints the frames drawn at exit,
// for bench/instructions_per_frame.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "core/data_path.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "render/rasterizer.h"
#include "render/render_run.h"
#include "render/render_scene.h"
#include "render/spans/light_tables.h"
#include "render/texture.h"
#include "tests/support/present_stage.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"
#include "world/world.h"

namespace {

// Texture ids.
constexpr uint16_t kStoneTexture = 10;    // 64x64, 8-bit, opaque
constexpr uint16_t kLeafTexture = 11;     // 32x32, 8-bit, texel 0 transparent
constexpr uint16_t kMetalTexture = 12;    // 64x32, 8-bit, opaque
constexpr uint16_t kGlassTexture = 1200;  // 32x32, opacity and colour (A3I5)

// Model ids, how many nodes show each and where: the nodes of a model stand
// in rows of `columns` at one depth, the translucent ones nearest.
struct ModelKind {
  uint16_t id;
  int grid;  // grid x grid quads, two triangles each
  uint16_t texture;
  bool lit;    // corner colours below white: the lit pipelines
  int frames;  // key frames of the one animation (1: static)
  int nodes;
  int columns, spacingX, spacingY, z;
};
const ModelKind kModels[] = {
    {100, 8, kStoneTexture, false, 1, 10, 5, 230, 260, -1600},  // 1,280 triangles, the backdrop
    {102, 6, kMetalTexture, true, 4, 4, 4, 200, 0, -1100},      // 288, vertex-animated
    {101, 8, kLeafTexture, true, 1, 6, 6, 140, 0, -900},        // 768
    {1000, 8, kGlassTexture, false, 1, 6, 3, 200, 200, -650},   // 768, the translucent pass
};

// A wavy square of grid x grid quads in the x-y plane, 160 units across.
tools::MorphModelSpec GridModel(const ModelKind& kind) {
  const int side = kind.grid + 1;
  tools::MorphNodeSpec node;
  node.vertexCount = static_cast<uint16_t>(side * side);
  node.flags = kind.lit ? 3 : 1;
  for (int y = 0; y < kind.grid; ++y) {
    for (int x = 0; x < kind.grid; ++x) {
      const uint16_t a = static_cast<uint16_t>(y * side + x);
      const uint16_t b = static_cast<uint16_t>(a + 1), c = static_cast<uint16_t>(a + side),
                     d = static_cast<uint16_t>(a + side + 1);
      const uint16_t u0 = static_cast<uint16_t>(x * 2048 / kind.grid),
                     u1 = static_cast<uint16_t>((x + 1) * 2048 / kind.grid);
      const uint16_t v0 = static_cast<uint16_t>(y * 2048 / kind.grid),
                     v1 = static_cast<uint16_t>((y + 1) * 2048 / kind.grid);
      tools::MorphPolygonSpec p;
      p.textureId = kind.texture;
      const uint32_t shade =
          kind.lit ? 0x406080u + static_cast<uint32_t>((x * 9 + y * 5) % 40) * 0x010101u : 0xFFFFFFu;
      for (uint32_t& colour : p.colour) colour = shade;
      p.a = a, p.b = b, p.c = d;
      const uint16_t uvFirst[6] = {u0, v0, u1, v0, u1, v1};
      std::memcpy(p.uv, uvFirst, sizeof uvFirst);
      node.polygons.push_back(p);
      p.a = a, p.b = d, p.c = c;
      const uint16_t uvSecond[6] = {u0, v0, u1, v1, u0, v1};
      std::memcpy(p.uv, uvSecond, sizeof uvSecond);
      node.polygons.push_back(p);
    }
  }
  tools::MorphAnimSpec anim;
  for (int f = 0; f < kind.frames; ++f) {
    std::vector<int16_t> frame = {0, 0, 0};  // the root
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        frame.push_back(static_cast<int16_t>(x * 160 / kind.grid - 80));
        frame.push_back(static_cast<int16_t>(y * 160 / kind.grid - 80));
        frame.push_back(static_cast<int16_t>(((x + y + f) % 3) * 12 - 12));
      }
    }
    anim.frames.push_back(frame);
  }
  tools::MorphModelSpec spec;
  spec.nodes.push_back(node);
  spec.anims.push_back(anim);
  return spec;
}

tools::TextureRecord Texture(uint16_t width, uint16_t height, uint8_t formatByte, int seed) {
  tools::TextureRecord record;
  record.width = width;
  record.height = height;
  record.formatByte = formatByte;
  const bool alpha = (formatByte & 63) == TEXFMT_A3I5;
  record.coloursByte = alpha ? 32 : 0;
  const int colours = alpha ? 32 : 256;
  // Soft ramps of one hue per texture.
  for (int i = 0; i < colours; ++i) {
    const int level = i * 31 / (colours - 1);
    const int r = seed & 1 ? level : level / 3, g = seed & 2 ? level : level / 2,
              b = seed & 4 ? level : 31 - level;
    record.palettes.push_back(static_cast<uint16_t>(r | g << 5 | b << 10));
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int value = ((x + y) * colours / (width + height) + seed) & (colours - 1);
      if (alpha) {
        record.texels.push_back(static_cast<uint8_t>((1 + (x / 4 + y / 4) % 7) << 5 | (value & 31)));
      } else {
        // The keyed texture leaves holes where the colour would be 0.
        record.texels.push_back(
            static_cast<uint8_t>((formatByte & 0x80) && (x / 4 + y / 4) % 3 == 0 ? 0 : value | 1));
      }
    }
  }
  return record;
}

// The run's data folder: a fresh temporary folder, removed afterwards.
class BenchDataFolder {
 public:
  BenchDataFolder()
      : path_(std::filesystem::temp_directory_path() / ("karvessa_frame_bench_" + std::to_string(getpid()))) {
    std::error_code failed;
    std::filesystem::create_directories(path_, failed);
    const std::string folder = path_.string() + "/";
    ready_ = !failed && folder.size() < sizeof g_dataFolder;
    std::memset(g_dataFolder, 0, sizeof g_dataFolder);
    if (ready_) std::memcpy(g_dataFolder, folder.data(), folder.size());
  }
  ~BenchDataFolder() {
    std::memset(g_dataFolder, 0, sizeof g_dataFolder);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;

  bool Write(const char* name, const tools::Bytes& bytes) const {
    return ready_ && tools::WriteBytes((path_ / name).string(), bytes);
  }

 private:
  std::filesystem::path path_;
  bool ready_ = false;
};

// The headless phone, a game object with its world, the libraries read and
// loaded, the nodes placed, and the render context over the game's frame.
class FrameScene {
 public:
  FrameScene() { error_ = SetUp(); }
  ~FrameScene() {
    for (CModelNode* node : nodes_) GameDelete(node);
    if (game().World() != nullptr) world().Destroy();
    SetRenderScene(nullptr);
    GameDelete(game().World());
    SetRenderRun(nullptr);
    std::free(game().Context());
    BindTextureArenas(nullptr);
    CDataStream::FreeSharedBuffers();
  }
  FrameScene(const FrameScene&) = delete;
  FrameScene& operator=(const FrameScene&) = delete;

  // Null, or what could not be set up.
  const char* Error() const { return error_; }

  // One frame as the world draws it; the animated nodes step first.
  void Draw() {
    for (CModelNode* node : nodes_) node->Update();
    renderer_.BeginFrame();
    renderer_.deferMode = 1;
    for (CModelNode* node : nodes_) node->Render(&renderer_, 0, 0, 0);
    renderer_.deferMode = 0;
    renderer_.FlushDeferred();
    world().FlushTransparent();
  }
  void Present() { ::Present(nullptr); }

  int Triangles() const { return triangles_; }
  const std::vector<uint16_t>& Frame() const { return stage_.frame; }

 private:
  CGame& game() { return *stage_.game; }
  CWorld& world() { return *game().World(); }

  bool WriteLibraries() {
    std::vector<std::pair<uint16_t, tools::Bytes>> models;
    for (const ModelKind& kind : kModels)
      models.push_back({kind.id, tools::BuildMorphModelEntry(GridModel(kind))});
    std::sort(models.begin(), models.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });  // ids ascending
    const std::vector<std::pair<uint16_t, tools::TextureRecord>> textures = {
        {kStoneTexture, Texture(64, 64, 0, 1)},
        {kLeafTexture, Texture(32, 32, 0x80, 2)},
        {kMetalTexture, Texture(64, 32, 0, 3)},
        {kGlassTexture, Texture(32, 32, TEXFMT_A3I5, 4)},
    };
    return folder_.Write("objectslib.bar", tools::BuildObjectLibrary(models)) &&
           folder_.Write("textureslib.bar", tools::BuildTextureLibrary(textures));
  }

  // As a level: the indexes, the nodes' models (loaded by id as the nodes
  // ask for them), the textures they mark, the shared vertices of animated
  // meshes.
  const char* LoadLevel() {
    CTextureLibrary& textures = *world().Textures();
    if (world().Objects()->LoadIndex() != 0 || textures.OpenIndex() != 0 || textures.ReadIndex() != 0 ||
        textures.ReadSizes() != 0)
      return "cannot read the library indexes";
    int placed = 0;
    for (const ModelKind& kind : kModels) {
      const int rows = (kind.nodes + kind.columns - 1) / kind.columns;
      for (int i = 0; i < kind.nodes; ++i, ++placed) {
        CModelNode* node = GameNew<CModelNode>(kind.id, placed);
        if (node == nullptr) return "no memory for a node";
        nodes_.push_back(node);
        if (node->SetModel(kind.id) != 0) return "cannot load a model";
        const int column = i % kind.columns, row = i / kind.columns;
        node->SetPosition((2 * column - kind.columns + 1) * kind.spacingX / 2,
                          (2 * row - rows + 1) * kind.spacingY / 2 - (kind.spacingY == 0 ? 60 : 0),
                          kind.z - column * 20);
        node->RotateZ(placed * 300);
        if (kind.frames > 1) node->SetAnimation(0, 1, -1, 0);
        triangles_ += 2 * kind.grid * kind.grid;
      }
    }
    if (textures.LoadMarked() != 0 || world().AllocSharedVertices() != 0) return "cannot load the textures";
    return nullptr;
  }

  const char* SetUp() {
    if (!WriteLibraries()) return "cannot write the libraries";
    stage_.Landscape();
    CreateBackBuffers(stage_.window);
    game().UseContext(static_cast<CGameContext*>(std::calloc(1, sizeof(CGameContext))));
    game().UseWorld(GameNew<CWorld>());
    if (game().Context() == nullptr || game().World() == nullptr) return "no memory for the game";
    // What the game hands the renderer when it makes them.
    SetRenderRun(game().Context());
    SetRenderScene(game().World());
    BuildLightTables();
    BindTextureArenas(arena_.data());
    if (renderer_.Init() != 0 || renderer_.AllocDepthBuffer(nullptr, nullptr) != 0)
      return "no render context";
    renderer_.SetRenderTarget(stage_.frame.data(), build::FrameWidth(), build::FrameHeight());
    renderer_.SetFieldOfView(30, 1);
    world().RenderWith(&renderer_);
    return LoadLevel();
  }

  BenchDataFolder folder_;
  present_stage::Stage stage_;
  std::vector<uint8_t> arena_ = std::vector<uint8_t>(kTextureArenaBytes);
  CRasterizer renderer_;
  std::vector<CModelNode*> nodes_;
  int triangles_ = 0;
  const char* error_ = nullptr;
};

// Frames drawn over the whole run, warm-up runs included.
struct FrameCount {
  int64_t frames = 0;
  ~FrameCount() {
    if (std::getenv("KARVESSA_COUNT_FRAMES"))
      std::fprintf(stderr, "frames %lld\n", static_cast<long long>(frames));
  }
} g_frameCount;

// Kept out of line so that callgrind can count it alone.
__attribute__((noinline)) void DrawFrame(FrameScene& scene, bool present) {
  scene.Draw();
  if (present) scene.Present();
  ++g_frameCount.frames;
}

void RunFrames(benchmark::State& state, bool present) {
  FrameScene scene;
  if (scene.Error() != nullptr) {
    state.SkipWithError(scene.Error());
    return;
  }
  for (auto _ : state) {
    DrawFrame(scene, present);
    benchmark::DoNotOptimize(scene.Frame().data());
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = scene.Triangles();
}

void BM_FrameDraw(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_FrameDraw)->Unit(benchmark::kMillisecond);

void BM_FrameWithPresent(benchmark::State& state) {
  RunFrames(state, true);
}
BENCHMARK(BM_FrameWithPresent)->Unit(benchmark::kMillisecond);

}  // namespace
