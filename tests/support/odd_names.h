// A folder with what may stand at a name the game or a run writes: a plain
// file, a link out of the folder to a file of someone else's and one to
// nothing, a second name (a hard link) of that outside file, a folder and a
// pipe, with a reader held on the pipe so that an opening that wrongly takes
// it goes on here rather than waiting.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/headless.h"
#include "tests/support/temp_path.h"

class OddNames : public ::testing::Test {
 protected:
  void SetUp() override {
    host::headless::Reset();
    std::filesystem::create_directories(dir_ / "elsewhere");
    Write("plain", "theirs");
    Write("elsewhere/target", "theirs");
    std::filesystem::create_symlink(At("elsewhere/target"), At("link"));
    std::filesystem::create_symlink(At("elsewhere/none"), At("dangling"));
    std::filesystem::create_hard_link(At("elsewhere/target"), At("second"));
    std::filesystem::create_directory(At("folder"));
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    reader_ = ::open(At("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
    host::headless::Reset();
    std::filesystem::remove_all(dir_);
  }

  std::string At(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const char* text) const {
    std::FILE* made = std::fopen(At(name).c_str(), "wb");
    ASSERT_NE(made, nullptr);
    std::fputs(text, made);
    std::fclose(made);
  }
  // What the file at `name` holds (its first 15 bytes), "" when it cannot be read.
  std::string Text(const char* name) const {
    std::FILE* in = std::fopen(At(name).c_str(), "rb");
    char buffer[16] = {};
    if (in != nullptr) {
      std::fread(buffer, 1, sizeof buffer - 1, in);
      std::fclose(in);
    }
    return buffer;
  }
  // Whether something was written into the pipe.
  bool PipeTookBytes() const {
    char got[8];
    return ::read(reader_, got, sizeof got) > 0;
  }

  const std::filesystem::path dir_ = PrivateTempPath("karvessa_host_odd_names");
  int reader_ = -1;
};
