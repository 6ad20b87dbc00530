// The demo set that the tests over the demo game share between the test
// program's processes, and that the generator keeps beside itself, is the
// set the generator builds, file for file, even when the kept copy was
// damaged on the disk.
#include "tests/support/shared_demo_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/demo/demo_data.h"
#include "tools/demo/kept_demo_data.h"

namespace {

namespace fs = std::filesystem;

void ExpectSameSet(const std::vector<tools::DemoFile>& got, const std::vector<tools::DemoFile>& built) {
  ASSERT_EQ(got.size(), built.size());
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(got[i].name, built[i].name);
    EXPECT_TRUE(got[i].bytes == built[i].bytes) << built[i].name;
  }
}

TEST(SharedDemoData, IsTheBuiltSetByteForByte) {
  ExpectSameSet(SharedDemoData(), tools::BuildDemoData());
}

// One byte of the kept copy flipped inside a file's bytes, where the copy's
// lengths still read whole: the set is built again and kept afresh.
TEST(SharedDemoData, ADamagedKeptCopyIsBuiltAgain) {
  const std::vector<tools::DemoFile> built = tools::BuildDemoData();
  ExpectSameSet(tools::KeptDemoData(), built);  // a copy is kept now
  const fs::path program = fs::read_symlink("/proc/self/exe");
  const fs::path folder = program.parent_path() / (program.filename().string() + "_demo_data");
  fs::path copy;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".bin") copy = entry.path();
  ASSERT_FALSE(copy.empty());
  std::vector<char> bytes;
  {
    std::ifstream in(copy, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 1000u);
  bytes[bytes.size() / 2] ^= 0x10;
  {
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ExpectSameSet(tools::KeptDemoData(), built);
  ExpectSameSet(tools::KeptDemoData(), built);  // the copy kept afresh reads back
}

}  // namespace
