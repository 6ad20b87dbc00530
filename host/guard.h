// Included first in every game source file (by the build). The game reaches
// files, time and the process's end only through host/; these declarations
// turn a direct C library call into a compile error that names the
// replacement.
#pragma once

#ifdef __cplusplus
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#define KARVESSA_USE_HOST(what) __attribute__((deprecated("game code uses " what " from host/")))

extern "C" {
FILE* fopen(const char*, const char*) KARVESSA_USE_HOST("host::FileOpen");
FILE* freopen(const char*, const char*, FILE*) KARVESSA_USE_HOST("host::FileOpen");
size_t fread(void*, size_t, size_t, FILE*) KARVESSA_USE_HOST("host::FileRead");
size_t fwrite(const void*, size_t, size_t, FILE*) KARVESSA_USE_HOST("host::FileWrite");
int fseek(FILE*, long, int) KARVESSA_USE_HOST("host::FileSeek");
long ftell(FILE*) KARVESSA_USE_HOST("host::FileTell");
int fclose(FILE*) KARVESSA_USE_HOST("host::FileClose");
int fflush(FILE*) KARVESSA_USE_HOST("host::FileFlush");
int remove(const char*) noexcept KARVESSA_USE_HOST("host::FileRemove");
int rename(const char*, const char*) noexcept KARVESSA_USE_HOST("host::FileRename");
time_t time(time_t*) noexcept KARVESSA_USE_HOST("host::GetTickCount");
clock_t clock() noexcept KARVESSA_USE_HOST("host::GetTickCount");
unsigned int sleep(unsigned int) KARVESSA_USE_HOST("host::Sleep");
int usleep(useconds_t) KARVESSA_USE_HOST("host::Sleep");
void exit(int) noexcept KARVESSA_USE_HOST("host::ExitProcess");
void _Exit(int) noexcept KARVESSA_USE_HOST("host::ExitProcess");
}

#undef KARVESSA_USE_HOST
#endif
