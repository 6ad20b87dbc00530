#include "host/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/headless.h"
#include "tests/support/odd_names.h"
#include "tests/support/pipe_watch.h"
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

// What stands at a path, found without opening it (a pipe would hold the
// opening): only a name that leads nowhere is missing. A loop of links, a
// pipe and a file without read permission stand there unread, so that the
// player is told to look at them rather than that they are missing.
TEST(HostFile, WhatStandsAtAPath) {
  auto dir = PrivateTempPath("karvessa_host_state_test");
  std::filesystem::create_directories(dir);
  const auto at = [&](const char* name) { return (dir / name).string(); };
  std::FILE* plain = std::fopen(at("plain").c_str(), "wb");
  ASSERT_NE(plain, nullptr);
  std::fclose(plain);
  std::filesystem::create_directory(at("folder"));
  std::filesystem::create_symlink(at("loop"), at("loop"));
  std::filesystem::create_symlink(at("nowhere"), at("dangling"));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  // A probe that wrongly opened the pipe would wait there for a writer, and
  // then for bytes. The test holds both of its ends and keeps bytes in it
  // before each probe (one read of a stream's buffer may take them all), so
  // that such a probe reads at once and the check fails instead of hanging.
  const int pipeEnds = ::open(at("pipe").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(pipeEnds, 0);
  const auto fill = [&] {
    const char bytes[512] = {};
    while (::write(pipeEnds, bytes, sizeof bytes) > 0) {
    }
  };
  struct Case {
    std::string path;
    host::FileState state;
  } cases[] = {
      {at("plain"), host::FileState::Readable},       {at("folder"), host::FileState::Folder},
      {at("loop"), host::FileState::Unreadable},      {at("pipe"), host::FileState::Unreadable},
      {at("missing"), host::FileState::Missing},      {at("dangling"), host::FileState::Missing},
      {at("plain") + "/x", host::FileState::Missing},
  };
  // What stands there is named where it cannot be read.
  EXPECT_STREQ(host::WhyUnreadable(at("loop").c_str()), "is a link that leads round in a loop");
  EXPECT_STREQ(host::WhyUnreadable(at("pipe").c_str()), "is a pipe, not a file");
  EXPECT_STREQ(host::WhyUnreadable("/dev/null"), "is a device, not a file");
  EXPECT_STREQ(host::WhyUnreadable(at("plain").c_str()), "cannot be read (check its permissions)");
  for (const Case& c : cases) {
    fill();
    EXPECT_EQ(host::FileStateOf(c.path.c_str()), c.state) << c.path;
    fill();
    EXPECT_EQ(host::FileExists(c.path.c_str()), c.state != host::FileState::Missing) << c.path;
  }
  ::close(pipeEnds);
  // Read permission means nothing to the superuser.
  if (::geteuid() != 0) {
    std::filesystem::permissions(at("plain"), std::filesystem::perms::none);
    EXPECT_EQ(host::FileStateOf(at("plain").c_str()), host::FileState::Unreadable);
    EXPECT_TRUE(host::FileExists(at("plain").c_str()));
  }
  std::filesystem::remove_all(dir);
}

// A file is opened only where a plain file stands, and at once: a pipe (whose
// opening would wait for its other end), a device or a folder is refused, to
// be read or written. A file may be read through a link, but is never written
// through one, nor while it has a second name (a hard link) through which the
// writing would change a file elsewhere; "wbx" opens only where nothing at
// all stands.
TEST_F(OddNames, OnlyAPlainFileIsOpened) {
  struct Case {
    std::string path;
    const char* mode;
    bool opens;
  } cases[] = {
      {At("plain"), "rb", true},     {At("plain"), "wb", true},   {At("link"), "rb", true},
      {At("second"), "rb", true},    {At("fresh"), "wbx", true},  {At("pipe"), "rb", false},
      {At("pipe"), "wb", false},     {"/dev/null", "rb", false},  {"/dev/null", "wb", false},
      {At("folder"), "rb", false},   {At("folder"), "ab", false}, {At("link"), "wb", false},
      {At("dangling"), "wb", false}, {At("second"), "wb", false}, {At("second"), "ab", false},
      {At("plain"), "wbx", false},   {At("link"), "wbx", false},
  };
  EXPECT_TRUE(EndsWithoutWaitingOn(At("pipe"), [&] {
    for (const Case& c : cases) {
      host::HostFile* file = host::FileOpen(c.path.c_str(), c.mode);
      EXPECT_EQ(file != nullptr, c.opens) << c.path << " " << c.mode;
      host::FileClose(file);
    }
  })) << "waited on the pipe";
  EXPECT_FALSE(PipeTookBytes());
  EXPECT_EQ(Text("elsewhere/target"), "theirs");
  EXPECT_FALSE(std::filesystem::exists(At("elsewhere/none")));
}

// A copy goes only where nothing or a plain file of one name stands: it never
// follows a link out of the folder, nor writes a file that has a second name
// elsewhere; a pipe without a reader (where a plain open would wait for
// ever), a folder or a device refuses it at once.
TEST_F(OddNames, ACopyWritesOnlyAPlainFile) {
  Write("from", "saved");
  for (const std::string& refused :
       {At("link"), At("dangling"), At("second"), At("folder"), At("pipe"), std::string("/dev/null")})
    EXPECT_FALSE(host::FileCopy(At("from").c_str(), refused.c_str())) << refused;
  EXPECT_FALSE(PipeTookBytes());
  EXPECT_EQ(Text("elsewhere/target"), "theirs");
  EXPECT_FALSE(std::filesystem::exists(At("elsewhere/none")));
  // A plain file, or nothing, takes the copy.
  std::filesystem::remove(At("second"));
  EXPECT_TRUE(host::FileCopy(At("from").c_str(), At("elsewhere/target").c_str()));
  EXPECT_EQ(Text("elsewhere/target"), "saved");
  EXPECT_TRUE(host::FileCopy(At("from").c_str(), At("fresh").c_str()));
  EXPECT_EQ(Text("fresh"), "saved");
}

// The copy holds the permissions of the file it copies from its first byte
// on, not only once it is whole: a private save set aside is never readable
// by others, even for a moment, even if the copy is cut short. Seen in a
// child where changing a file's mode afterwards does nothing (and says it
// did) and the creation mask hides nothing: the copy keeps only the mode it
// was made with.
TEST_F(OddNames, ACopyIsMadeWithItsSourcesPermissions) {
  Write("from", "saved");
  ::chmod(At("from").c_str(), 0600);
  const std::string to = At("private");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::umask(0);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmod, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmodat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_chmod, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      ::_exit(2);
    ::_exit(host::FileCopy(At("from").c_str(), to.c_str()) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the child could not stop mode changes; 1: the copy failed";
  struct stat copied {};
  ASSERT_EQ(::stat(to.c_str(), &copied), 0);
  EXPECT_EQ(copied.st_mode & 0777, 0600u);
  EXPECT_EQ(Text("private"), "saved");
}

}  // namespace
