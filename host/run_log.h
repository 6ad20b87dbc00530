// The run log (--log FILE): one line per event, "MS <text>", MS counted on
// the backend's clock from the start. Written by host::RunLog, by every file
// write ("write FILE BYTES"), by every input as the window procedure is
// handed it ("stylus down|move|up X Y", "key NAME down|up",
// DispatchMessageW) and at the end ("exit CODE").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/plain_file.h"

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
// As Open, but the file is judged once it is open and before anything of it
// changes: `judge` is handed the file opened (whatever names led to it) and
// answers what of the run's own it is, or "" when nothing; a file so named
// is refused with that answer in `why` and left as it was (a file this open
// made is removed again). Only a file that passes is emptied and taken.
bool Open(const std::string& path, const std::function<std::string(const FileId&)>& judge, std::string* why);
// Which of the game's own files in `folder` the file `file` is, whatever
// names reach it, or "" when none: each of `names` there (its links
// followed, so a file kept elsewhere that one of them leads to counts), and,
// where the folder can be listed, each of its names that `own` accepts.
std::string OwnFileIs(const FileId& file, const std::string& folder, const std::vector<std::string>& names,
                      const std::function<bool(const std::string&)>& own);
void Close();
// Whether `path` leads to the log opened last (the file it is, a pipe as
// well), until the log is closed by Close or Exit: a log given up on the way
// still is the run's.
bool NamesTheLog(const std::string& path);
// Whether `file` is the log opened last (until it is closed, as NamesTheLog).
bool IsTheLog(const FileId& file);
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
