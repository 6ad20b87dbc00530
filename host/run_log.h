// The run log (--log FILE): one line per event, "MS <text>", MS counted on
// the backend's clock from the start. Written by host::RunLog, by every file
// write ("write FILE BYTES"), by every input as the window procedure is
// handed it ("stylus down|move|up X Y", "key NAME down|up",
// DispatchMessageW) and at the end ("exit CODE").
#pragma once

#include <functional>
#include <string>

namespace host::runlog {

// A write into a pipe whose reader has gone (the log's, the console's) fails
// as any write does rather than ending the program: called at its start.
void IgnoreClosedPipes();
// False when the file cannot be made, or is a pipe that nothing reads; then
// `why` (when given) says why.
bool Open(const std::string& path, std::string* why = nullptr);
void Close();
// The game's own file in `folder` (one whose name `own` accepts) that a log
// opened at `path` would write into, or "" when none: the file at the place
// the path leads to (its links followed, whether a file stands there yet or
// not), or one there that is the path's file by another name (a hard link).
std::string OwnFileAt(const std::string& path, const std::string& folder,
                      const std::function<bool(const std::string&)>& own);
bool IsOpen();
// Files below this folder are logged by their path relative to it.
void SetDataFolder(const std::string& folder);
// Logs "exit CODE" (once) and closes the log.
void Exit(int code);
// False once a line of the log opened last could not be written (a full
// disk, /dev/full, a pipe whose reader has gone) or the log could not be
// closed: the log is not whole. A line that cannot be written closes the
// log, with one line on the console; the program goes on without it.
bool Whole();
// Logs "memory KB ANON": the program's resident memory now and the part of
// it that no file backs (the system may drop file pages), in kilobytes; -1
// where the system does not tell.
void Memory();
// True once the program's end has been logged by Exit.
bool ExitSeen();

}  // namespace host::runlog
