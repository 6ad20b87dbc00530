// The headless backend: the world of the tests.
#include <cstdio>

#include "host/backend.h"

namespace host::backend {

bool FileWriteShouldFail(const char*) { return false; }
void OnFileWritten(const char*, long) {}
void OnDebugText(const char* text) { std::fputs(text, stderr); }
void OnRunLog(const char*) {}
void OnExit(int) {}

}  // namespace host::backend
