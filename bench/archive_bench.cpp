// Decoding speed of archive entries: one 128 KB entry, then a whole chunk run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/data_path.h"
#include "core/data_stream.h"
#include "tools/bar_writer.h"
#include "tools/lzma_entry_writer.h"

namespace {

// Makes a per-process temporary folder, points g_dataFolder at it, and writes run.bar there; the
// destructor deletes the folder.
struct BenchFolder {
  std::filesystem::path dir;
  BenchFolder() {
    dir = std::filesystem::temp_directory_path() / ("karvessa_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string folder = dir.string() + "/";
    std::memset(g_dataFolder, 0, sizeof g_dataFolder);
    // g_dataFolder was zeroed first, and copying at most one byte less than its size leaves a
    // terminating zero even when the path is cut short.
    std::memcpy(g_dataFolder, folder.data(), std::min(folder.size(), sizeof g_dataFolder - 1));
    tools::Bytes plain(3 * 131072);
    // Each byte is bits of a multiplicative hash of its index, so the 393,216 bytes vary without
    // being random.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>((i * 2654435761u) >> 27);
    tools::WriteBytes(dir.string() + "/run.bar", tools::BuildBarArchive(tools::EncodeLzmaChunks(plain)));
  }
  ~BenchFolder() { std::filesystem::remove_all(dir); }
};

void BM_DecodeEntry(benchmark::State& state) {
  // Static, so the folder is built on the first call and kept until the program exits.
  static BenchFolder folder;
  CDataStream* stream = CDataStream::Open("run.bar", 0);
  BarIndex index;
  if (BarReadIndex(&index, stream, 0) != kBarOk) {
    state.SkipWithError("run.bar could not be read");
    CDataStream::Close(&stream);
    return;
  }
  for (auto _ : state) {
    // Each pass seeks back to the first entry so that every decode starts from the same place.
    stream->Seek(static_cast<int32_t>(index.positions[0]));
    (void)stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0, nullptr,
                              true);
    benchmark::DoNotOptimize(stream->ReadU32());
    // Ends the entry before the next pass seeks again.
    stream->EndEntry();
  }
  state.SetBytesProcessed(state.iterations() * 131072);
  CDataStream::Close(&stream);
}
BENCHMARK(BM_DecodeEntry);

void BM_ReadChunkRun(benchmark::State& state) {
  static BenchFolder folder;
  CDataStream* stream = CDataStream::Open("run.bar", 0);
  BarIndex index;
  if (BarReadIndex(&index, stream, 0) != kBarOk) {
    state.SkipWithError("run.bar could not be read");
    CDataStream::Close(&stream);
    return;
  }
  // Shared state: it is set back to 0 after the loop.
  CDataStream::Shared().chunkMode = 1;
  uint8_t buffer[4096];
  for (auto _ : state) {
    stream->Seek(static_cast<int32_t>(index.positions[0]));
    (void)stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0,
                              index.positions, true);
    // Makes 3 * 131072 / 4096 - 1 = 95 reads of 4,096 bytes each, 389,120 bytes in all.
    for (int i = 0; i < 3 * 131072 / 4096 - 1; ++i) stream->Read(buffer, sizeof buffer);
    benchmark::DoNotOptimize(buffer[0]);
    stream->EndEntry();
  }
  CDataStream::Shared().chunkMode = 0;
  state.SetBytesProcessed(state.iterations() * 3 * 131072);
  CDataStream::Close(&stream);
}
BENCHMARK(BM_ReadChunkRun);

}  // namespace
