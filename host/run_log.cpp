// The run log and the common hooks of host/file.cpp.
#include "host/run_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "host/backend.h"
#include "host/model.h"

namespace host {

namespace {

std::mutex g_logLock;
FILE* g_log = nullptr;
std::string g_logPath;
std::string g_dataFolder;
bool g_exitLogged = false;
bool g_whole = true;

// The log is not whole: the console says so once, naming the log and why
// (g_logLock held).
void Lost(int error, const char* after) {
  g_whole = false;
  std::fprintf(stderr, "the log %s could not be written whole (%s)%s\n", g_logPath.c_str(),
               std::strerror(error), after);
  std::fflush(stderr);
}

// A line that cannot be written (a full disk, a pipe whose reader has gone)
// closes the log for good: the game plays on without it.
void Line(const char* text) {
  std::lock_guard lock(g_logLock);
  if (g_log == nullptr) return;
  errno = 0;
  if (std::fprintf(g_log, "%llu %s\n", static_cast<unsigned long long>(backend::Active().Now()), text) >= 0 &&
      std::fflush(g_log) == 0)
    return;
  const int error = errno != 0 ? errno : EIO;
  std::fclose(g_log);
  g_log = nullptr;
  Lost(error, "; it is closed and the game plays on");
}

// Closes the log (g_logLock held); a close that fails loses what it held.
void CloseLog() {
  if (g_log != nullptr && std::fclose(g_log) != 0) Lost(errno, "");
  g_log = nullptr;
}

namespace fs = std::filesystem;

// Where a file opened at `path` lands: each link on it followed (one that
// leads to nothing yet makes the file it names), in its folder's own name.
fs::path Destination(const std::string& path) {
  std::error_code failed;
  fs::path at = fs::absolute(path, failed);
  constexpr int kMostLinks = 40;  // as many as the system follows
  for (int link = 0; link < kMostLinks && fs::is_symlink(fs::symlink_status(at, failed)); ++link) {
    const fs::path target = fs::read_symlink(at, failed);
    if (failed) break;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return fs::weakly_canonical(at.parent_path(), failed) / at.filename();
}

}  // namespace

namespace runlog {

std::string OwnFileAt(const std::string& path, const std::string& folder,
                      const std::function<bool(const std::string&)>& own) {
  std::error_code failed;
  const fs::path home = fs::weakly_canonical(folder, failed);
  const fs::path place = Destination(path);
  if (place.parent_path() == home && own(place.filename().string())) return place.filename().string();
  // Another name of one of the folder's files is a file of two links or
  // more; only then are the folder's names looked through.
  if (!fs::exists(path, failed) || fs::hard_link_count(path, failed) < 2 || failed) return "";
  for (fs::directory_iterator it(home, failed), end; !failed && it != end; it.increment(failed)) {
    const std::string name = it->path().filename().string();
    std::error_code differ;
    if (own(name) && fs::equivalent(it->path(), path, differ)) return name;
  }
  return "";
}

void IgnoreClosedPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

bool Open(const std::string& path, std::string* why) {
  std::lock_guard lock(g_logLock);
  CloseLog();
  g_exitLogged = false;
  g_whole = true;
  // Opened without waiting: a pipe that nobody reads is refused at once
  // rather than holding the run before it starts; one with a reader (the
  // log sent on to another program) takes the lines as a file does.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why != nullptr) *why = errno == ENXIO ? "a pipe that nothing reads" : std::strerror(errno);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  g_log = ::fdopen(fd, "w");
  g_logPath = path;
  if (g_log == nullptr) {
    if (why != nullptr) *why = std::strerror(errno);
    ::close(fd);
  }
  return g_log != nullptr;
}

void Close() {
  std::lock_guard lock(g_logLock);
  CloseLog();
}

bool Whole() {
  std::lock_guard lock(g_logLock);
  return g_whole;
}

bool IsOpen() {
  std::lock_guard lock(g_logLock);
  return g_log != nullptr;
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
