// The host's one way of opening a file: only where a plain file stands or, to
// be written, nothing (host/file.cpp). The game's files, the run log and the
// headless run's pictures all open through it, and the run tells its own
// files by what they are, whatever names reach them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace host {

// Opens the file at `path` as std::fopen would (mode "rb", "wb", "ab", "wbx",
// with '+' for both ways), only where a plain file stands or, to be written,
// nothing: a pipe (whose opening would wait for its other end), a device, a
// socket or a folder is refused at once. A file to be read may be reached
// through links. One to be written never is, and never has a second name
// (a hard link), through which the writing would change a file elsewhere;
// with 'x' it is made new, where nothing at all stands at `path`. A file made
// takes `permissions` (less what the process's mask takes away). Null when
// refused.
std::FILE* OpenPlainStream(const char* path, const char* mode, unsigned permissions = 0644);

// Opens `path` to be written from its start, as OpenPlainStream's "wb" does,
// or, where `pipeToo`, a pipe that something reads: never through a link,
// never waiting for a reader. A plain file is emptied only once it is known
// to be one of one name. The descriptor stays non-blocking, so that a write
// into a pipe that takes no more returns at once. -1 when refused, and `why`
// (when given) says what stands there: "a link, never written through", "a
// file with a second name (a hard link)", "a folder", "a device, not a
// file", "a file of the system's kernel" (under /proc or /sys), "a pipe that
// nothing reads", ... or the system's words.
int OpenPlainOutput(const char* path, bool pipeToo, std::string* why = nullptr);
// As OpenPlainOutput, but a plain file that stands there is left as it is
// (not emptied), and `made` says whether the open made the file.
int OpenPlainOutputAsItIs(const char* path, bool pipeToo, bool* made, std::string* why = nullptr);

// A file as the system knows it, whatever name reaches it: its device and
// its number there.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};
// The file that `path` leads to, each link on it followed; none where
// nothing stands there (or it cannot be reached).
std::optional<FileId> FileIdOf(const std::string& path);
// Of a file open at `fd`.
std::optional<FileId> FileIdOfOpen(int fd);
// Whether both names lead to one file that stands (a pipe as well).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace host
