#include "host/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_path.h"

namespace {

TEST(HostFile, WriteThenReadBack) {
  auto dir = PrivateTempPath("karvessa_host_file_test");
  std::filesystem::create_directories(dir);
  std::string path = (dir / "a.bin").string();
  host::HostFile* out = host::FileOpen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const char data[] = "karvessa";
  EXPECT_EQ(host::FileWrite(data, 1, sizeof data, out), sizeof data);
  EXPECT_EQ(host::FileClose(out), 0);
  EXPECT_EQ(host::FileSize(path.c_str()), static_cast<long>(sizeof data));

  host::HostFile* in = host::FileOpen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char back[sizeof data] = {};
  EXPECT_EQ(host::FileRead(back, 1, sizeof back, in), sizeof back);
  EXPECT_STREQ(back, data);
  host::FileClose(in);
  EXPECT_EQ(host::FileOpen((dir / "missing").string().c_str(), "rb"), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
