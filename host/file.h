// Files, debug output and the run log: the C library's part of the phone's
// interface. Game code reads and writes every file through these calls, never
// through the C library directly, so that the headless backend can log writes
// and inject write failures.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

struct HostFile;

// mode: "rb", "wb" or "ab" (binary always); "wbx" makes the file new, and
// fails where anything at all stands at path. Only a plain file is opened: a
// pipe, a device or a folder is refused at once (never waited on), and a file
// is never written through a link or while it has a second name (a hard
// link). Null when the file cannot be opened (or, under headless, when a
// write failure is injected for this path).
HostFile* FileOpen(const char* path, const char* mode);
// Whole items read or written, as the C library's stream calls.
size_t FileRead(void* buffer, size_t size, size_t count, HostFile* file);
size_t FileWrite(const void* buffer, size_t size, size_t count, HostFile* file);
// origin: 0 start, 1 current, 2 end. 0 on success.
int FileSeek(HostFile* file, long offset, int origin);
long FileTell(HostFile* file);
// 0 on success; empties the program's buffer into the system. A file opened
// for writing is logged as written when it is closed.
int FileFlush(HostFile* file);
// 0 on success: what was written to the file is on the disk (the program's
// buffer and then the system's), so that it outlasts a power cut.
int FileSync(HostFile* file);
// Puts the folder that holds `path` (its names: a file just renamed into it)
// on the disk. True on success, and where the system has no such step for a
// folder.
bool FolderSync(const char* path);
int FileClose(HostFile* file);
// Size in bytes, or -1 when no plain file stands there.
long FileSize(const char* path);
// Whether anything stands at path (FileStateOf's answer is not Missing),
// found without opening it.
bool FileExists(const char* path);
// What stands at path: nothing, a folder, a file that cannot be read (no
// permission, a loop of links, anything but a plain file), or a file that
// can.
enum class FileState { Missing, Folder, Unreadable, Readable };
FileState FileStateOf(const char* path);
// Why a path of FileState::Unreadable cannot be read, in words that end a
// sentence about it: "is a link that leads round in a loop", "is a pipe, not
// a file", "is a device, not a file", or "cannot be read (check its
// permissions)".
const char* WhyUnreadable(const char* path);
// Replaces `to` atomically when it exists, the file from `from` taking the
// permissions of the file it replaces (where a link stands, of the file it
// leads to). True on success.
bool FileRename(const char* from, const char* to);
// Removes the name at path: a file, a link (not what it leads to), a pipe or
// a device, never a folder. True on success.
bool FileRemove(const char* path);
// Copies a whole file, replacing `to` where a plain file with no other name
// stands there (or nothing): a link at `to` is not followed, and a pipe, a
// device, a folder or a file with a second name there refuses the copy, as
// does a plain file that cannot be removed (a folder that may not be
// changed). The copy is made new with the permissions of `from`. True on
// success.
bool FileCopy(const char* from, const char* to);

// The debug output: captured under headless, on stderr only with --verbose
// (the phone's debug output is not seen either).
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A note for the player about a fault the game goes on after (a level that
// could not be loaded, a damaged save set aside): always on stderr, in a
// window too, never in a message box.
void Notice(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A message for the player that the program cannot go on without (a missing
// or broken data file): always on stderr and, in a window, in a message box.
void ReportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One line in the run log (--log FILE): "MS <text>", MS on the game clock.
// Does nothing without a log.
void RunLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the program at once with the exit code (a start-up failure).
[[noreturn]] void ExitProcess(int code);

}  // namespace host
