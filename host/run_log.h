// The run log (--log FILE): one line per event, "MS <text>", MS counted on
// the backend's clock from the start. Written by host::RunLog, by every file
// write ("write FILE BYTES"), by every input as the window procedure is
// handed it ("stylus down|move|up X Y", "key NAME down|up",
// DispatchMessageW) and at the end ("exit CODE").
#pragma once

#include <functional>
#include <string>

namespace host::runlog {

// A write into a pipe whose reader has gone (the log's, the console's), or
// past the file size the system allows, fails as any write does rather than
// ending the program: called at its start.
void IgnoreWriteSignals();
// Opens the log where nothing, a plain file of one name (whose lines it
// replaces) or a pipe that something reads stands, never through a link
// (host::OpenPlainOutput). False when refused; then `why` (when given) says
// what stands there or why it cannot be made.
bool Open(const std::string& path, std::string* why = nullptr);
void Close();
// The game's own file in `folder` (one whose name `own` accepts) that a file
// written at `path` would take, or "" when none: the file at the place the
// path leads to (its links followed, whether a file stands there yet or
// not), or the file that one of the folder's own names leads to, whatever
// names reach it (a second name, a file kept elsewhere that a name of the
// folder's links to, or the place where such a link that leads to nothing
// yet would make it).
std::string OwnFileAt(const std::string& path, const std::string& folder,
                      const std::function<bool(const std::string&)>& own);
// Whether `path` leads to the log opened last (the file it is, a pipe as
// well), until the log is closed by Close or Exit: a log given up on the way
// still is the run's.
bool NamesTheLog(const std::string& path);
bool IsOpen();
// Files below this folder are logged by their path relative to it.
void SetDataFolder(const std::string& folder);
// Logs "exit CODE" (once) and closes the log.
void Exit(int code);
// False once a line of the log opened last could not be written (a full
// disk, a pipe whose reader has gone or has stopped reading for a second)
// or the log could not be closed: the log is not whole. A line that cannot
// be written closes the log, with one line on the console; the program goes
// on without it.
bool Whole();
// Logs "memory KB ANON": the program's resident memory now and the part of
// it that no file backs (the system may drop file pages), in kilobytes; -1
// where the system does not tell.
void Memory();
// True once the program's end has been logged by Exit.
bool ExitSeen();

}  // namespace host::runlog
