// The run log and the headless file hooks.
#include "host/run_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "host/file.h"
#include "host/headless.h"
#include "host/host.h"
#include "tests/support/odd_names.h"
#include "tests/support/temp_path.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RunLog, LinesCarryTheClockAndFilesAreLoggedRelativeToTheDataFolder) {
  host::headless::Reset();
  auto dir = PrivateTempPath("karvessa_runlog_test");
  std::filesystem::create_directories(dir);
  std::string folder = dir.string() + "/";
  std::string log = folder + "run.log";
  ASSERT_TRUE(host::runlog::Open(log));
  host::runlog::SetDataFolder(folder);

  host::Sleep(120);
  host::RunLog("screen %d %s", 3, "CScreenMainMenu");
  // Written under a temporary name, logged under the name it is renamed to.
  host::HostFile* f = host::FileOpen((folder + "data.sav.tmp").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  host::FileWrite("abcd", 1, 4, f);
  host::Sleep(5);
  host::FileClose(f);
  EXPECT_TRUE(host::headless::FilesWritten().empty());
  ASSERT_TRUE(host::FileRename((folder + "data.sav.tmp").c_str(), (folder + "data.sav").c_str()));

  // An injected failure of "data.sav" also stops a rename onto it.
  host::headless::FailFileWrites("data.sav");
  EXPECT_EQ(host::FileOpen((folder + "data.sav").c_str(), "wb"), nullptr);
  f = host::FileOpen((folder + "data.sav.tmp").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  host::FileClose(f);
  EXPECT_FALSE(host::FileRename((folder + "data.sav.tmp").c_str(), (folder + "data.sav").c_str()));
  host::HostFile* in = host::FileOpen((folder + "data.sav").c_str(), "rb");  // reading still works
  EXPECT_NE(in, nullptr);
  host::FileClose(in);
  host::DebugPrint("wince\n");
  host::runlog::Exit(0);
  host::runlog::Exit(1);  // only the first end is logged
  host::RunLog("after the end");

  EXPECT_EQ(ReadAll(log), "120 screen 3 CScreenMainMenu\n125 write data.sav 4\n125 exit 0\n");
  auto files = host::headless::FilesWritten();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path, folder + "data.sav");
  EXPECT_EQ(files[0].bytes, 4);
  EXPECT_EQ(host::headless::DebugText(), "wince\n");
  host::runlog::SetDataFolder("");
  host::headless::Reset();  // no write failure left for the next test
  std::filesystem::remove_all(dir);
}

// A log whose lines cannot be written (a full disk, here a file grown past
// the size the system allows, or a pipe whose reader has gone) is not whole:
// the first line lost closes it with one line on the console, and the
// program goes on (neither the size nor a closed pipe ends it). The next log
// opened starts whole again.
TEST(RunLog, ALogThatCannotBeWrittenIsClosedWithOneLine) {
  host::runlog::IgnoreWriteSignals();
  auto dir = PrivateTempPath("karvessa_runlog_whole_test");
  std::filesystem::create_directories(dir);
  const std::string pipe = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string log;
    const char* why;
  };
  const Case cases[] = {{(dir / "full.log").string(), "File too large"}, {pipe, "Broken pipe"}};
  rlimit unlimited{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    host::headless::Reset();
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(host::runlog::Open(c.log));
    EXPECT_TRUE(host::runlog::Whole());
    ::close(reader);  // the pipe's reader goes
    ::testing::internal::CaptureStderr();
    rlimit small = unlimited;
    small.rlim_cur = 4096;  // more than the console's line takes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int line = 0; line < 1000 && host::runlog::IsOpen(); ++line) {
      host::RunLog("screen %d", line);
      host::Sleep(62);
    }
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    host::runlog::Exit(0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "the log " + c.log + " could not be written whole (" +
                                                            c.why +
                                                            "); it is closed and the game plays on\n");
    EXPECT_FALSE(host::runlog::IsOpen());
    EXPECT_FALSE(host::runlog::Whole());
  }

  ASSERT_TRUE(host::runlog::Open((dir / "run.log").string()));
  host::RunLog("screen %d", 1);
  host::runlog::Exit(0);
  EXPECT_TRUE(host::runlog::Whole());
  std::filesystem::remove_all(dir);
}

// A pipe whose reader holds it open and stops reading: once the pipe is
// full, the next line waits a moment at most, then closes the log with one
// line on the console as a reader that quits does, and the program goes on.
TEST(RunLog, AReaderThatStopsReadingClosesTheLog) {
  host::runlog::IgnoreWriteSignals();
  host::headless::Reset();
  const auto dir = PrivateTempPath("karvessa_runlog_stalled_test");
  std::filesystem::create_directories(dir);
  const std::string pipe = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(host::runlog::Open(pipe));
  // A line that waited for good is let go: after 3 s (the log gives a
  // stalled reader 1 s) the pipe is read empty, on and on, and the test
  // fails.
  std::atomic<bool> done{false}, drained{false};
  std::thread watch([&] {
    const auto start = std::chrono::steady_clock::now();
    char bytes[4096];
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) continue;
      drained = true;
      while (::read(reader, bytes, sizeof bytes) > 0) {
      }
    }
  });
  ::testing::internal::CaptureStderr();
  for (int line = 0; line < 100000 && host::runlog::IsOpen(); ++line) host::RunLog("memory %d", line);
  done = true;
  watch.join();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "the log " + pipe +
                " could not be written whole (its reader takes no more); it is closed and the " +
                "game plays on\n");
  EXPECT_FALSE(drained) << "a line waited for the reader";
  EXPECT_FALSE(host::runlog::Whole());
  ::close(reader);
  std::filesystem::remove_all(dir);
}

// A log sent into a pipe: one that nothing reads is refused at once (a plain
// open would wait for a reader for ever), and says so; one with a reader
// takes the lines.
TEST(RunLog, APipeTakesTheLogOnlyWithAReader) {
  host::headless::Reset();
  auto dir = PrivateTempPath("karvessa_runlog_pipe_test");
  std::filesystem::create_directories(dir);
  const std::string pipe = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string why;
  EXPECT_FALSE(host::runlog::Open(pipe, &why));
  EXPECT_EQ(why, "a pipe that nothing reads");

  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(host::runlog::Open(pipe, &why));
  host::RunLog("screen %d", 1);
  host::runlog::Close();
  char text[64] = {};
  const ssize_t n = ::read(reader, text, sizeof text - 1);
  ::close(reader);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(text).find(" screen 1\n"), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}

// A log never takes one of the game's own files in its folder, however the
// path reaches it: the file is judged once it is open, before anything of it
// changes. Spelt another way, through a linked folder, or as the file kept
// elsewhere that one of the game's names leads to (through one link or
// more, or where a link of the game's that leads to nothing yet made it), it
// is named and left as it was; a file the open made goes again. A link or a
// hard link at the log's own name is refused before that. The game's names
// alone find their files, as in a folder that cannot be listed.
TEST(RunLog, TheLogNeverTakesTheGamesOwnFile) {
  namespace fs = std::filesystem;
  const fs::path dir = PrivateTempPath("karvessa_runlog_own_test");
  fs::remove_all(dir);
  const fs::path game = dir / "game", other = dir / "other", kept = dir / "kept";
  for (const fs::path& folder : {game, other, kept}) fs::create_directories(folder);
  for (const char* name : {"data.sav", "levels.bar", "Karvessa"}) std::ofstream(game / name) << "kept";
  for (const char* name : {"real.bar", "deep.bar", "free.txt"}) std::ofstream(kept / name) << "kept";
  fs::create_symlink(kept / "real.bar", game / "sounds.bar");
  fs::create_symlink(kept / "hop", game / "objectslib.bar");
  fs::create_symlink("deep.bar", kept / "hop");
  fs::create_symlink(kept / "later.sav", game / "data.sav.bad");  // leads to nothing yet
  fs::create_symlink(game / "data.sav", other / "link");
  fs::create_symlink(game, other / "folder");
  fs::create_hard_link(game / "levels.bar", other / "hard");
  std::ofstream(other / "data.sav") << "a file of its own";
  const std::vector<std::string> names = {"Karvessa", "levels.bar",   "sounds.bar",  "objectslib.bar",
                                          "data.sav", "data.sav.tmp", "data.sav.bad"};
  const auto own = [](const std::string& name) {
    return name.ends_with(".bar") || name.starts_with("data.sav");
  };
  const auto none = [](const std::string&) { return false; };
  const std::string folder = game.string() + "/";
  struct Case {
    fs::path log;
    bool listed;      // the folder's other names looked through too
    const char* why;  // "" where the log is taken
  };
  const Case cases[] = {
      {game / "data.sav", true, "data.sav"},
      {game / "." / "data.sav", false, "data.sav"},
      {other / ".." / "game" / "data.sav", true, "data.sav"},
      {game / "levels.bar", true, "a file with a second name (a hard link)"},
      {game / "Karvessa", false, "Karvessa"},
      {game / "data.sav.tmp", true, "data.sav.tmp"},
      {other / "folder" / "data.sav", true, "data.sav"},
      {kept / "real.bar", false, "sounds.bar"},
      {kept / "deep.bar", false, "objectslib.bar"},
      {kept / "later.sav", false, "data.sav.bad"},
      {other / "link", true, "a link, never written through"},
      {other / "hard", true, "a file with a second name (a hard link)"},
      {game / "run.log", true, ""},
      {other / "data.sav", true, ""},
      {kept / "free.txt", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const bool existed = fs::exists(c.log);
    const auto judge = [&](const host::FileId& file) {
      return host::runlog::OwnFileIs(file, folder, names,
                                     c.listed ? std::function(own) : std::function(none));
    };
    std::string why;
    EXPECT_EQ(host::runlog::Open(c.log.string(), judge, &why), *c.why == 0);
    EXPECT_EQ(why, c.why);
    host::runlog::Close();
    if (*c.why != 0) EXPECT_EQ(fs::exists(c.log), existed);
  }
  for (const fs::path& file :
       {game / "data.sav", game / "levels.bar", game / "Karvessa", kept / "real.bar", kept / "deep.bar"}) {
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << file;
  }
  EXPECT_FALSE(fs::exists(kept / "later.sav"));
  EXPECT_FALSE(fs::exists(game / "data.sav.tmp"));
  fs::remove_all(dir);
}

// A folder on the log's path swapped for a link to the game's folder once the
// log is open (here, as the log is judged) changes nothing: the lines go into
// the file opened, and the game's save stays as it was.
TEST(RunLog, AFolderSwappedUnderTheLogHarmsNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = PrivateTempPath("karvessa_runlog_swap_test");
  fs::remove_all(dir);
  const fs::path game = dir / "game", logs = dir / "logs";
  fs::create_directories(game);
  fs::create_directories(logs);
  std::ofstream(game / "run.log") << "the game's own";
  const auto swap = [&](const host::FileId&) {
    fs::rename(logs, dir / "logs.old");
    fs::create_directory_symlink(game, logs);
    return std::string();
  };
  std::string why;
  ASSERT_TRUE(host::runlog::Open((logs / "run.log").string(), swap, &why)) << why;
  host::RunLog("screen 1");
  host::runlog::Close();
  std::ifstream kept(game / "run.log"), taken(dir / "logs.old" / "run.log");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the game's own");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(taken), {}), "0 screen 1\n");
  fs::remove_all(dir);
}

// The debug text of a long session keeps its latest part only.
TEST(RunLog, DebugTextKeepsItsLatestPart) {
  host::headless::Reset();
  const std::string line = "SaveProfile volume 200\n";
  const size_t lines = host::headless::kDebugTextKept / line.size() + 3;
  for (size_t i = 0; i < lines; ++i) host::DebugPrint("%s", line.c_str());
  host::DebugPrint("last\n");
  const std::string text = host::headless::DebugText();
  ASSERT_EQ(text.size(), host::headless::kDebugTextKept);
  EXPECT_EQ(text.substr(text.size() - 5), "last\n");
  EXPECT_EQ(text.substr(text.size() - 5 - line.size(), line.size()), line);
}

// A script's `memory` puts the program's resident memory, and its part that
// no file backs, into the run log at its time.
TEST(RunLog, MemoryAtTheScriptsTime) {
  host::headless::Reset();
  auto dir = PrivateTempPath("karvessa_runlog_memory_test");
  std::filesystem::create_directories(dir);
  std::string log = (dir / "run.log").string();
  ASSERT_TRUE(host::runlog::Open(log));
  std::string error;
  ASSERT_TRUE(host::headless::ParseScriptLine("at 60000 memory", &error)) << error;
  host::Sleep(59999);
  host::MSG msg;
  host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_NOREMOVE);
  host::Sleep(1);
  host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_NOREMOVE);
  host::runlog::Close();
  long resident = 0, anonymous = 0;
  std::string text = ReadAll(log);
  ASSERT_EQ(std::sscanf(text.c_str(), "60000 memory %ld %ld\n", &resident, &anonymous), 2) << text;
  EXPECT_GT(resident, 0);
  EXPECT_GT(anonymous, 0);
  EXPECT_LE(anonymous, resident);
  std::filesystem::remove_all(dir);
}

host::LRESULT Ignore(host::HWND, host::UINT, host::WPARAM, host::LPARAM) {
  return 0;
}

// Each input goes into the log as the window is handed it, at that moment:
// the stylus with its window point, a key by its desktop name (Return and
// Enter reach the window as one key, Escape and Backspace as another; a key
// without a desktop name by its number). A lift that came in the pass of its
// press is named when the pass after hands it over; what is only looked at,
// and messages that are not input, are not named.
TEST(RunLog, NamesEachInputAsTheWindowIsHandedIt) {
  host::headless::Reset();
  auto dir = PrivateTempPath("karvessa_runlog_input_test");
  std::filesystem::create_directories(dir);
  const std::string log = (dir / "run.log").string();
  host::WNDCLASSW c{};
  c.lpfnWndProc = Ignore;
  c.lpszClassName = L"Inputs";
  ASSERT_NE(host::RegisterClassW(&c), 0);
  host::HWND window = host::CreateWindowExW(0, L"Inputs", L"Inputs", host::WS_VISIBLE, 0, 0, 480, 800,
                                            nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(host::runlog::Open(log));
  for (const char* line :
       {"at 100 down 10 20", "at 200 move 12 30", "at 300 up 12 22", "at 400 key RETURN down",
        "at 500 key ENTER up", "at 600 key BACKSPACE down", "at 610 key ESCAPE up", "at 700 key q down",
        "at 1010 down 5 6", "at 1020 up 7 8"}) {
    std::string error;
    ASSERT_TRUE(host::headless::ParseScriptLine(line, &error)) << error;
  }
  host::headless::AtMessage(800, window, host::WM_KEYDOWN, 0x86, 1);
  host::headless::AtMessage(900, window, host::WM_USER + 1, 0, 0);
  // A main loop of 50 ms passes: every message waiting is handed over, one
  // a take, until a take finds none.
  host::MSG msg;
  for (int pass = 0; pass < 24; ++pass) {
    host::Sleep(50);
    host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_NOREMOVE);
    while (host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE)) host::DispatchMessageW(&msg);
  }
  host::runlog::Close();
  EXPECT_EQ(ReadAll(log),
            "100 stylus down 10 20\n200 stylus move 12 30\n300 stylus up 12 22\n400 key RETURN down\n"
            "500 key RETURN up\n600 key ESCAPE down\n650 key ESCAPE up\n700 key Q down\n800 key 134 down\n"
            "1050 stylus down 5 6\n1100 stylus up 7 8\n");
  host::DestroyWindow(window);
  std::filesystem::remove_all(dir);
}

// The log opens only where nothing, a plain file of one name or a pipe with
// a reader stands, and never through a link: a link out of the folder (also
// one to nothing), a second name of an outside file, a folder, a device or a
// file of the kernel's is refused at once, saying what stands there, and what it leads to is left as
// it was. A plain file's old lines go, a longer old log's tail with them.
TEST_F(OddNames, TheLogOpensOnlyAPlainFileOfItsOwnOrAPipe) {
  Write("plain", "an old run's log, longer than this one's\n9000 exit 0\n");
  struct Case {
    std::string log;
    const char* why;  // "" where it opens
  } cases[] = {
      {At("plain"), ""},
      {At("fresh"), ""},
      {At("pipe"), ""},
      {At("link"), "a link, never written through"},
      {At("dangling"), "a link, never written through"},
      {At("second"), "a file with a second name (a hard link)"},
      {At("folder"), "a folder"},
      {"/dev/null", "a device, not a file"},
      {"/proc/self/comm", "a file of the system's kernel"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(host::runlog::Open(c.log, &why), *c.why == 0) << c.log;
    EXPECT_EQ(why, c.why) << c.log;
    host::RunLog("screen 1");
    host::runlog::Close();
  }
  EXPECT_EQ(Text("plain"), "0 screen 1\n");
  EXPECT_EQ(std::filesystem::file_size(At("plain")), 11u);  // nothing of the old log's tail
  // The log is known by its file: its device and its number there, both.
  ASSERT_TRUE(host::runlog::Open(At("plain")));
  const std::optional<host::FileId> file = host::FileIdOf(At("plain"));
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(host::runlog::IsTheLog(*file));
  EXPECT_FALSE(host::runlog::IsTheLog({file->device + 1, file->inode}));
  EXPECT_FALSE(host::runlog::IsTheLog({file->device, file->inode + 1}));
  host::runlog::Close();
  EXPECT_EQ(Text("fresh"), "0 screen 1\n");
  EXPECT_TRUE(PipeTookBytes());
  EXPECT_EQ(Text("elsewhere/target"), "theirs");
  EXPECT_FALSE(std::filesystem::exists(At("elsewhere/none")));
  EXPECT_TRUE(std::filesystem::is_symlink(At("dangling")));
}

}  // namespace
