// The demo data set stays small: every file of it together, with the save
// the generator writes beside them, under 5 MB (its time to make is a
// benchmark, bench/demo_data_bench.cpp).
#include <gtest/gtest.h>

#include <cstddef>

#include "tools/demo/demo_data.h"

namespace {

TEST(DemoDataSize, TheWholeSetStaysUnderFiveMegabytes) {
  const std::vector<tools::DemoFile> files = tools::BuildDemoData();
  ASSERT_FALSE(files.empty());
  size_t total = tools::BuildDemoSave(0).size();
  for (const tools::DemoFile& file : files) {
    EXPECT_FALSE(file.bytes.empty()) << file.name;
    total += file.bytes.size();
  }
  EXPECT_LT(total, size_t{5} * 1024 * 1024);
}

}  // namespace
