// The demo set that the tests over the demo game share between the test
// program's processes is the set the generator builds, file for file.
#include "tests/support/shared_demo_data.h"

#include <gtest/gtest.h>

#include "tools/demo/demo_data.h"

namespace {

TEST(SharedDemoData, IsTheBuiltSetByteForByte) {
  const std::vector<tools::DemoFile>& shared = SharedDemoData();
  const std::vector<tools::DemoFile> built = tools::BuildDemoData();
  ASSERT_EQ(shared.size(), built.size());
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(shared[i].name, built[i].name);
    EXPECT_TRUE(shared[i].bytes == built[i].bytes) << built[i].name;
  }
}

}  // namespace
