#include "host/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/headless.h"
#include "tests/support/temp_path.h"

namespace {

const char kData[] = "karvessa";

// The file at `path` opened for writing, with kData written into it.
host::HostFile* OpenWritten(const std::string& path) {
  host::HostFile* out = host::FileOpen(path.c_str(), "wb");
  if (out != nullptr) EXPECT_EQ(host::FileWrite(kData, 1, sizeof kData, out), sizeof kData);
  return out;
}

TEST(HostFile, WriteThenReadBack) {
  auto dir = PrivateTempPath("karvessa_host_file_test");
  std::filesystem::create_directories(dir);
  std::string path = (dir / "a.bin").string();
  host::HostFile* out = OpenWritten(path);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(host::FileClose(out), 0);
  EXPECT_EQ(host::FileSize(path.c_str()), static_cast<long>(sizeof kData));

  host::HostFile* in = host::FileOpen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char back[sizeof kData] = {};
  EXPECT_EQ(host::FileRead(back, 1, sizeof back, in), sizeof back);
  EXPECT_STREQ(back, kData);
  host::FileClose(in);
  EXPECT_EQ(host::FileOpen((dir / "missing").string().c_str(), "rb"), nullptr);
  std::filesystem::remove_all(dir);
}

// The file's bytes and its folder are put on the disk; a sync the phone
// refuses (injected under headless) reports a failure, as does a folder that
// is not there.
TEST(HostFile, SyncToTheDisk) {
  host::headless::Reset();
  auto dir = PrivateTempPath("karvessa_host_sync_test");
  std::filesystem::create_directories(dir);
  std::string path = (dir / "a.bin").string();
  host::HostFile* out = OpenWritten(path);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(host::FileSync(out), 0);
  // The bytes left the program's buffer: another reader sees them before the close.
  EXPECT_EQ(host::FileSize(path.c_str()), static_cast<long>(sizeof kData));
  EXPECT_TRUE(host::FolderSync(path.c_str()));
  EXPECT_FALSE(host::FolderSync((dir / "missing" / "a.bin").string().c_str()));

  host::headless::FailFileSyncs("a.bin");
  host::headless::FailFileSyncs(dir.filename().string());
  EXPECT_NE(host::FileSync(out), 0);
  EXPECT_FALSE(host::FolderSync(path.c_str()));
  EXPECT_EQ(host::FileSync(nullptr), -1);
  EXPECT_EQ(host::FileClose(out), 0);
  host::headless::Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
