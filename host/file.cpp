// Files, debug output and the run log over the C library.
#include "host/file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "host/backend.h"
#include "host/plain_file.h"

namespace host {

namespace {

// A file written under a temporary name counts as written under the name it
// is renamed to, so the run log and injected failures speak of the real file.
bool IsTemporaryName(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".tmp") == 0;
}

std::mutex g_pendingLock;
std::map<std::string, long> g_pendingWrites;

}  // namespace

namespace {

// Why what stands at `at` may not be written, or null when it may: a plain
// file of one name or, where `pipeToo`, a pipe.
const char* Unwritable(const struct stat& at, bool pipeToo) {
  if (S_ISREG(at.st_mode)) return at.st_nlink == 1 ? nullptr : "a file with a second name (a hard link)";
  if (S_ISFIFO(at.st_mode)) return pipeToo ? nullptr : "a pipe, not a file";
  if (S_ISLNK(at.st_mode)) return "a link, never written through";
  if (S_ISDIR(at.st_mode)) return "a folder";
  if (S_ISCHR(at.st_mode) || S_ISBLK(at.st_mode)) return "a device, not a file";
  return "a socket, not a file";
}

// Whether the file open at `fd` is one of the kernel's own (its process
// and system tables, its tracing and its settings): a plain file to look
// at, but no place for the game's bytes.
bool KernelFile(int fd) {
  struct statfs on {};
  if (::fstatfs(fd, &on) != 0) return false;
  switch (static_cast<unsigned long>(on.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// Opens `path` to be written (`flags`: O_WRONLY or O_RDWR, with O_CREAT,
// O_APPEND, O_EXCL as asked) where nothing, a plain file of one name or,
// where `pipeToo`, a pipe stands, emptying a plain file when `empty`; the
// descriptor non-blocking, or -1 with the reason in `why`.
int OpenWritable(const char* path, int flags, unsigned permissions, bool pipeToo, bool empty,
                 std::string* why) {
  const auto refuse = [why](const char* what) {
    if (why != nullptr) *why = what;
    return -1;
  };
  struct stat at {};
  if (::lstat(path, &at) == 0) {
    if (const char* what = Unwritable(at, pipeToo)) return refuse(what);
  }
  const int fd = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, permissions);
  if (fd < 0) {
    return refuse(errno == ELOOP   ? "a link, never written through"
                  : errno == ENXIO ? "a pipe that nothing reads"
                                   : std::strerror(errno));
  }
  // Whatever was put there since the look above must be one too; a file to
  // be written afresh is emptied only once it is known to be one.
  const char* what = ::fstat(fd, &at) != 0 ? std::strerror(errno) : Unwritable(at, pipeToo);
  if (what == nullptr && S_ISREG(at.st_mode) && KernelFile(fd)) what = "a file of the system's kernel";
  if (what == nullptr && empty && S_ISREG(at.st_mode) && ::ftruncate(fd, 0) != 0) what = std::strerror(errno);
  if (what == nullptr) return fd;
  ::close(fd);
  return refuse(what);
}

}  // namespace

std::FILE* OpenPlainStream(const char* path, const char* mode, unsigned permissions) {
  if (path == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return nullptr;
  const bool both = std::strchr(mode, '+') != nullptr;
  const bool writing = mode[0] != 'r' || both;
  int flags = both ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
  if (mode[0] == 'w' || mode[0] == 'a') flags |= O_CREAT;
  if (mode[0] == 'a') flags |= O_APPEND;
  if (mode[0] == 'w' && std::strchr(mode, 'x') != nullptr) flags |= O_EXCL;
  int fd = -1;
  struct stat at {};
  if (writing) {
    fd = OpenWritable(path, flags, permissions, false, mode[0] == 'w' && (flags & O_EXCL) == 0, nullptr);
  } else if (::stat(path, &at) != 0 || S_ISREG(at.st_mode)) {
    fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Whatever was put there since the look above must be a plain file too.
    if (fd >= 0 && (::fstat(fd, &at) != 0 || !S_ISREG(at.st_mode))) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return nullptr;
  const char streamMode[4] = {mode[0], both ? '+' : 'b', both ? 'b' : '\0', '\0'};
  std::FILE* stream =
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? ::fdopen(fd, streamMode) : nullptr;
  if (stream == nullptr) ::close(fd);
  return stream;
}

int OpenPlainOutput(const char* path, bool pipeToo, std::string* why) {
  if (path == nullptr) return -1;
  return OpenWritable(path, O_WRONLY | O_CREAT, 0644, pipeToo, true, why);
}

int OpenPlainOutputAsItIs(const char* path, bool pipeToo, bool* made, std::string* why) {
  *made = false;
  if (path == nullptr) return -1;
  struct stat at {};
  if (::lstat(path, &at) != 0 && errno == ENOENT) {
    // Made new where nothing stands; what was put there since the look
    // above is opened as it is.
    const int fd = OpenWritable(path, O_WRONLY | O_CREAT | O_EXCL, 0644, pipeToo, false, why);
    if (fd >= 0) {
      *made = true;
      return fd;
    }
    if (::lstat(path, &at) != 0) return -1;
  }
  return OpenWritable(path, O_WRONLY, 0644, pipeToo, false, why);
}

std::optional<FileId> FileIdOf(const std::string& path) {
  struct stat at {};
  if (::stat(path.c_str(), &at) != 0) return std::nullopt;
  return FileId{static_cast<uint64_t>(at.st_dev), static_cast<uint64_t>(at.st_ino)};
}

std::optional<FileId> FileIdOfOpen(int fd) {
  struct stat at {};
  if (fd < 0 || ::fstat(fd, &at) != 0) return std::nullopt;
  return FileId{static_cast<uint64_t>(at.st_dev), static_cast<uint64_t>(at.st_ino)};
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileId> first = FileIdOf(a);
  return first.has_value() && first == FileIdOf(b);
}

struct HostFile {
  FILE* stream;
  std::string path;
  bool writing;
  long written;
};

HostFile* FileOpen(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  bool writing = mode[0] == 'w' || mode[0] == 'a';
  if (writing && backend::FileWriteShouldFail(path)) return nullptr;
  FILE* stream = OpenPlainStream(path, mode);
  if (stream == nullptr) return nullptr;
  return new HostFile{stream, path, writing, 0};
}

size_t FileRead(void* buffer, size_t size, size_t count, HostFile* file) {
  if (file == nullptr) return 0;
  return std::fread(buffer, size, count, file->stream);
}

size_t FileWrite(const void* buffer, size_t size, size_t count, HostFile* file) {
  if (file == nullptr) return 0;
  size_t done = std::fwrite(buffer, size, count, file->stream);
  file->written += static_cast<long>(done * size);
  return done;
}

int FileSeek(HostFile* file, long offset, int origin) {
  if (file == nullptr) return -1;
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  return std::fseek(file->stream, offset, whence);
}

long FileTell(HostFile* file) {
  return file == nullptr ? -1 : std::ftell(file->stream);
}

int FileFlush(HostFile* file) {
  return file == nullptr ? -1 : std::fflush(file->stream);
}

int FileSync(HostFile* file) {
  if (file == nullptr || std::fflush(file->stream) != 0) return -1;
  if (backend::FileSyncShouldFail(file->path.c_str())) return -1;
  return ::fsync(::fileno(file->stream)) == 0 ? 0 : -1;
}

bool FolderSync(const char* path) {
  if (path == nullptr) return false;
  std::string folder = path;
  size_t slash = folder.find_last_of('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  if (backend::FileSyncShouldFail(folder.c_str())) return false;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems keep no folder on the disk of its own: nothing to sync.
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  ::close(fd);
  return ok;
}

int FileClose(HostFile* file) {
  if (file == nullptr) return -1;
  int result = std::fclose(file->stream);
  if (file->writing) {
    if (IsTemporaryName(file->path)) {
      std::lock_guard lock(g_pendingLock);
      g_pendingWrites[file->path] = file->written;
    } else {
      backend::OnFileWritten(file->path.c_str(), file->written);
    }
  }
  delete file;
  return result;
}

long FileSize(const char* path) {
  FILE* stream = OpenPlainStream(path, "rb");
  if (stream == nullptr) return -1;
  std::fseek(stream, 0, SEEK_END);
  long size = std::ftell(stream);
  std::fclose(stream);
  return size;
}

bool FileExists(const char* path) {
  return FileStateOf(path) != FileState::Missing;
}

FileState FileStateOf(const char* path) {
  struct stat info {};
  if (path == nullptr) return FileState::Missing;
  // Only a name that leads nowhere is missing; one that cannot be followed
  // (a loop of links, a folder on the way that may not be searched) stands
  // there unread.
  if (::stat(path, &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  if (S_ISDIR(info.st_mode)) return FileState::Folder;
  FILE* stream = S_ISREG(info.st_mode) ? OpenPlainStream(path, "rb") : nullptr;
  if (stream == nullptr) return FileState::Unreadable;
  unsigned char probe;
  bool readable = std::fread(&probe, 1, 1, stream) == 1 || std::feof(stream);
  std::fclose(stream);
  return readable ? FileState::Readable : FileState::Unreadable;
}

const char* WhyUnreadable(const char* path) {
  constexpr const char* kNoPermission = "cannot be read (check its permissions)";
  struct stat info {};
  if (path == nullptr) return kNoPermission;
  if (::stat(path, &info) != 0)
    return errno == ELOOP ? "is a link that leads round in a loop" : kNoPermission;
  if (S_ISFIFO(info.st_mode)) return "is a pipe, not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a file";
  if (S_ISSOCK(info.st_mode)) return "is a socket, not a file";
  return kNoPermission;
}

bool FileRename(const char* from, const char* to) {
  if (from == nullptr || to == nullptr) return false;
  if (backend::FileWriteShouldFail(to)) return false;
  // A file that takes the place of another keeps that one's permissions (of
  // the file a link there leads to): a private save stays private.
  struct stat old {};
  if (::stat(to, &old) == 0 && S_ISREG(old.st_mode)) {
    const int fd = ::open(from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat made {};
    const bool kept =
        fd >= 0 && ::fstat(fd, &made) == 0 && S_ISREG(made.st_mode) && ::fchmod(fd, old.st_mode & 07777) == 0;
    if (fd >= 0) ::close(fd);
    if (!kept) return false;
  }
  if (std::rename(from, to) != 0) return false;
  long bytes = -1;
  {
    std::lock_guard lock(g_pendingLock);
    auto it = g_pendingWrites.find(from);
    if (it != g_pendingWrites.end()) {
      bytes = it->second;
      g_pendingWrites.erase(it);
    }
  }
  if (bytes >= 0) backend::OnFileWritten(to, bytes);
  return true;
}

bool FileRemove(const char* path) {
  if (path == nullptr || backend::FileRemoveShouldFail(path)) return false;
  return ::unlink(path) == 0;
}

bool FileCopy(const char* from, const char* to) {
  FILE* in = OpenPlainStream(from, "rb");
  if (in == nullptr) return false;
  struct stat source {};
  if (::fstat(::fileno(in), &source) != 0 || backend::FileWriteShouldFail(to)) {
    std::fclose(in);
    return false;
  }
  // The copy is a file made new with the permissions of `from`, from its
  // first byte on: whoever could read an older file at `to` (or holds it
  // open) cannot read this one unless he could read `from`. A plain file of
  // one name there goes first; anything else there refuses the copy.
  const unsigned permissions = source.st_mode & 0777;
  struct stat standing {};
  if (::lstat(to, &standing) == 0 && S_ISREG(standing.st_mode) && standing.st_nlink == 1) FileRemove(to);
  FILE* out = OpenPlainStream(to, "wbx", permissions);
  if (out == nullptr || ::fchmod(::fileno(out), permissions) != 0) {
    if (out != nullptr) {
      std::fclose(out);
      FileRemove(to);
    }
    std::fclose(in);
    return false;
  }
  char buffer[8192];
  size_t n;
  long total = 0;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (std::fwrite(buffer, 1, n, out) != n) {
      ok = false;
      break;
    }
    total += static_cast<long>(n);
  }
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  if (ok) backend::OnFileWritten(to, total);
  return ok;
}

void DebugPrint(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  backend::OnDebugText(text);
}

void Notice(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fflush(stderr);
}

void ReportProblem(const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  backend::Active().Problem(text);
}

void RunLog(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  backend::OnRunLog(text);
}

void ExitProcess(int code) {
  backend::OnExit(code);
  std::exit(code);
}

}  // namespace host
