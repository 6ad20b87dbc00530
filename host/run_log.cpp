// The run log and the common hooks of host/file.cpp.
#include "host/run_log.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include "host/backend.h"
#include "host/model.h"
#include "host/plain_file.h"

namespace host {

namespace {

std::mutex g_logLock;
int g_log = -1;
std::string g_logPath;
// The file of the log opened last, while it is the run's (a log lost on the
// way still is).
std::optional<FileId> g_logFile;
std::string g_dataFolder;
bool g_exitLogged = false;
bool g_whole = true;

// How long a line waits for a pipe that takes no more (its reader has
// stopped reading) before the log is given up: a reader that is only slow
// catches up within it.
constexpr auto kStalledPipe = std::chrono::seconds(1);
constexpr const char* kStalled = "its reader takes no more";

// The log is not whole: the console says so once, naming the log and why
// (g_logLock held).
void Lost(const char* why, const char* after) {
  g_whole = false;
  std::fprintf(stderr, "the log %s could not be written whole (%s)%s\n", g_logPath.c_str(), why, after);
  std::fflush(stderr);
}

// Writes all of `bytes` into the log; null, or why it could not. A pipe
// that takes nothing for kStalledPipe is given up.
const char* WriteWhole(const char* bytes, size_t size) {
  const auto giveUp = std::chrono::steady_clock::now() + kStalledPipe;
  while (size > 0) {
    const ssize_t written = ::write(g_log, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      return std::strerror(written == 0 ? EIO : errno);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    if (left.count() <= 0) return kStalled;
    pollfd room{g_log, POLLOUT, 0};
    ::poll(&room, 1, static_cast<int>(left.count()) + 1);
  }
  return nullptr;
}

// A line that cannot be written (a full disk, a pipe whose reader has gone
// or stopped reading) closes the log for good: the game plays on without
// it.
void Line(const char* text) {
  std::lock_guard lock(g_logLock);
  if (g_log < 0) return;
  char line[1400];
  const int n = std::snprintf(line, sizeof line, "%llu %s\n",
                              static_cast<unsigned long long>(backend::Active().Now()), text);
  if (n < 0) return;
  size_t size = static_cast<size_t>(n);
  if (size >= sizeof line) {  // cut short, still a line
    size = sizeof line - 1;
    line[size - 1] = '\n';
  }
  const char* fault = WriteWhole(line, size);
  if (fault == nullptr) return;
  ::close(g_log);
  g_log = -1;
  Lost(fault, "; it is closed and the game plays on");
}

// Closes the log (g_logLock held); a close that fails loses what it held.
void CloseLog() {
  if (g_log >= 0 && ::close(g_log) != 0) Lost(std::strerror(errno), "");
  g_log = -1;
}

namespace fs = std::filesystem;

}  // namespace

namespace runlog {

bool NamesTheLog(const std::string& path) {
  std::lock_guard lock(g_logLock);
  return g_logFile.has_value() && FileIdOf(path) == g_logFile;
}

bool IsTheLog(const FileId& file) {
  std::lock_guard lock(g_logLock);
  return g_logFile == file;
}

void IgnoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool Open(const std::string& path, std::string* why) {
  return Open(path, {}, why);
}

bool Open(const std::string& path, const std::function<std::string(const FileId&)>& judge, std::string* why) {
  std::lock_guard lock(g_logLock);
  CloseLog();
  g_logFile.reset();
  g_exitLogged = false;
  g_whole = true;
  // Opened without waiting and left so: a pipe that nobody reads is refused
  // at once rather than holding the run before it starts, and one whose
  // reader stops reading cannot hold it later; one with a reader (the log
  // sent on to another program) takes the lines as a file does. The file is
  // judged as it is open, never by a name that may lead elsewhere by then,
  // and emptied only once it is known to be the log's own.
  bool made = false;
  const int fd = OpenPlainOutputAsItIs(path.c_str(), true, &made, why);
  if (fd < 0) return false;
  const std::optional<FileId> file = FileIdOfOpen(fd);
  std::string taken = file ? "" : "cannot be looked at";
  if (file && judge) taken = judge(*file);
  struct stat at {};
  if (taken.empty() && (::fstat(fd, &at) != 0 || (S_ISREG(at.st_mode) && ::ftruncate(fd, 0) != 0)))
    taken = std::strerror(errno);
  if (!taken.empty()) {
    // A file this open made goes again, unless another has taken its name.
    struct stat there {};
    if (made && file && ::lstat(path.c_str(), &there) == 0 && there.st_dev == file->device &&
        there.st_ino == file->inode)
      ::unlink(path.c_str());
    ::close(fd);
    if (why != nullptr) *why = taken;
    return false;
  }
  g_log = fd;
  g_logPath = path;
  g_logFile = file;
  return true;
}

std::string OwnFileIs(const FileId& file, const std::string& folder, const std::vector<std::string>& names,
                      const std::function<bool(const std::string&)>& own) {
  for (const std::string& name : names) {
    if (FileIdOf(folder + name) == file) return name;
  }
  std::error_code failed;
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    const std::string name = it->path().filename().string();
    if (own(name) && FileIdOf(it->path().string()) == file) return name;
  }
  return "";
}

void Close() {
  std::lock_guard lock(g_logLock);
  CloseLog();
  g_logFile.reset();
}

bool Whole() {
  std::lock_guard lock(g_logLock);
  return g_whole;
}

bool IsOpen() {
  std::lock_guard lock(g_logLock);
  return g_log >= 0;
}

void SetDataFolder(const std::string& folder) {
  std::lock_guard lock(g_logLock);
  g_dataFolder = folder;
}

bool ExitSeen() {
  std::lock_guard lock(g_logLock);
  return g_exitLogged;
}

void Memory() {
  long resident = -1;
  long anonymous = -1;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      std::sscanf(line, "VmRSS: %ld kB", &resident);
      std::sscanf(line, "RssAnon: %ld kB", &anonymous);
    }
    std::fclose(status);
  }
  char text[64];
  std::snprintf(text, sizeof text, "memory %ld %ld", resident, anonymous);
  Line(text);
}

void Exit(int code) {
  {
    std::lock_guard lock(g_logLock);
    if (g_exitLogged) return;
    g_exitLogged = true;
  }
  char text[32];
  std::snprintf(text, sizeof text, "exit %d", code);
  Line(text);
  Close();
}

}  // namespace runlog

namespace backend {

std::atomic<bool> g_echoDebug{false};

void SetEchoDebugText(bool echo) {
  g_echoDebug = echo;
}

bool EchoDebugText() {
  return g_echoDebug.load();
}

void Device::DebugText(const char* text) {
  if (g_echoDebug.load()) std::fputs(text, stderr);
}

void Device::Problem(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}

namespace {

// Whether an injected failure names this path: the whole path, or its last part.
bool Names(const std::string& failure, const std::string& path) {
  return failure == path || failure == path.substr(path.find_last_of('/') + 1);
}

bool Named(const std::vector<std::string>& failures, const char* path) {
  std::lock_guard lock(model::Lock());
  for (const std::string& f : failures) {
    if (Names(f, path)) return true;
  }
  return false;
}

// Whether one of the writes still to fail names this path: that one is used up.
bool NextNamed(std::vector<std::pair<std::string, int>>& failures, const char* path) {
  std::lock_guard lock(model::Lock());
  for (auto& [f, left] : failures) {
    if (left > 0 && Names(f, path)) {
      --left;
      return true;
    }
  }
  return false;
}

}  // namespace

bool FileWriteShouldFail(const char* path) {
  return Named(model::Get().failWrites, path) || NextNamed(model::Get().failNextWrites, path);
}

bool FileSyncShouldFail(const char* path) {
  return Named(model::Get().failSyncs, path);
}

bool FileRemoveShouldFail(const char* path) {
  return Named(model::Get().failRemovals, path);
}

void OnFileWritten(const char* path, long bytes) {
  std::string shown = path;
  {
    std::lock_guard lock(g_logLock);
    if (!g_dataFolder.empty() && shown.rfind(g_dataFolder, 0) == 0) shown = shown.substr(g_dataFolder.size());
  }
  {
    std::lock_guard lock(model::Lock());
    model::KeepLatest(model::Get().filesWritten, headless::FileWritten{path, bytes},
                      headless::kFilesWrittenKept);
  }
  char text[1200];
  std::snprintf(text, sizeof text, "write %s %ld", shown.c_str(), bytes);
  Line(text);
}

void OnDebugText(const char* text) {
  Active().DebugText(text);
}

void OnRunLog(const char* text) {
  Line(text);
}

void OnExit(int code) {
  runlog::Exit(code);
}

}  // namespace backend

}  // namespace host
