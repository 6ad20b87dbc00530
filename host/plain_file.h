// The host's one way of opening a file: only where a plain file stands or, to
// be written, nothing (host/file.cpp). The game's files and the headless
// run's pictures both open through it.
#pragma once

#include <cstdio>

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

}  // namespace host
