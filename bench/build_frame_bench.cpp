// A whole frame of each build on the first demo level, as each program's main
// loop runs it: the game's tick (the play screen's world step, the 3D scene,
// the HUD and the touch buttons) and the build's presentation to the screen.
// Each build starts as its program does, on the headless phone held upright,
// over a demo data set in a temporary folder.
//
// BM_BuildFrame/0 is the plain build (540 x 320), /1 the landscape build
// (800 x 480, half-size 3D), /2 the portrait build (480 x 800 in 5-6-5).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/build_settings.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "platform/build_platform.h"
#include "platform/window.h"
#include "render/spans/light_tables.h"
#include "tools/bar_writer.h"
#include "tools/demo/demo_data.h"
#include "ui/gameplay_screen.h"
#include "world/world.h"

namespace {

const build::Platform* const kPlatforms[3] = {&build::kPlainPlatform, &build::kWidePlatform,
                                              &build::kPortraitPlatform};

class BuildScene {
 public:
  explicit BuildScene(const build::Platform& platform) : platform_(platform) { error_ = SetUp(); }
  ~BuildScene() {
    if (started_) platform_.shutDown();
    build::SelectPlatform(build::kPlainPlatform);
    CDataStream::FreeSharedBuffers();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  BuildScene(const BuildScene&) = delete;
  BuildScene& operator=(const BuildScene&) = delete;

  const char* Error() const { return error_; }

  void Frame() {
    g_game->Tick();
    platform_.present(g_windowDC);
  }

 private:
  const char* SetUp() {
    std::error_code failed;
    std::filesystem::create_directories(dir_, failed);
    if (failed) return "no temporary folder";
    for (const tools::DemoFile& file : tools::BuildDemoData())
      if (!tools::WriteBytes((dir_ / file.name).string(), file.bytes)) return "cannot write the demo data";
    if (!build::SelectPlatform(platform_)) return "the build's settings are refused";
    const build::Settings& settings = *platform_.settings;
    host::headless::Reset();
    host::headless::SetModulePath((dir_ / "Karvessa").wstring());
    host::headless::SetScreenSize(settings.screenWidth, settings.screenHeight);
    BuildLightTables();
    if (!platform_.startUp(nullptr, host::SW_SHOW)) return "the program does not start";
    started_ = true;
    for (host::MSG msg{}; host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE);)
      host::DispatchMessageW(&msg);

    CWorld* world = g_game->World();
    if (world->Objects()->LoadIndex() != 0 || world->Textures()->OpenIndex() != 0 ||
        world->Textures()->ReadIndex() != 0 || world->Textures()->ReadSizes() != 0)
      return "cannot read the library indexes";
    g_game->SetChapter(1);
    g_game->SetLevel(0);
    if (g_game->LoadChapterData(1) != 0) return "cannot read the chapter";
    world->Unload(0);
    for (int stage = 0; stage < 5; ++stage)
      if (world->LoadLevelData(0, stage) < 0) return "cannot read the level";
    for (int stage = 0; stage < 5; ++stage)
      if (world->LoadLevel(stage) < 0) return "cannot set the level up";
    g_game->PopAllScreens();
    g_game->PushScreen(new CGameplayScreen(0));
    return nullptr;
  }

  const build::Platform& platform_;
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("karvessa_build_frame_bench_" + std::to_string(getpid()));
  bool started_ = false;
  const char* error_ = nullptr;
};

void BM_BuildFrame(benchmark::State& state) {
  BuildScene scene(*kPlatforms[state.range(0)]);
  if (scene.Error() != nullptr) {
    state.SkipWithError(scene.Error());
    return;
  }
  for (auto _ : state) {
    scene.Frame();
    benchmark::ClobberMemory();
  }
  state.SetLabel(build::Current().programName);
  // The share of the frame that the level's picture covers (not black).
  const build::Settings& frame = build::Current();
  int64_t drawn = 0;
  for (int32_t y = 0; y < frame.frameHeight; ++y)
    for (int32_t x = 0; x < frame.frameWidth; ++x)
      drawn += (g_game->FrameBuffer()[y * frame.frameStride + x] & 0x7FFF) != 0;
  state.counters["drawn"] = static_cast<double>(drawn) / (frame.frameWidth * frame.frameHeight);
}
BENCHMARK(BM_BuildFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
