// What the common host code asks of the running backend (headless or SDL2).
#pragma once

namespace host::backend {

// True when the headless backend injects a write failure for this path.
bool FileWriteShouldFail(const char* path);
// A file opened for writing was closed (or copied) with this many bytes.
void OnFileWritten(const char* path, long bytes);
// Debug output: stderr under SDL2, captured under headless.
void OnDebugText(const char* text);
// A line for the run log; the backend prefixes the game clock.
void OnRunLog(const char* text);
// The program ends with this exit code.
void OnExit(int code);

}  // namespace host::backend
