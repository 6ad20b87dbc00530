// The installer-side services of the phone, as this host models them.
//
// There is no cabinet installer and no phone here, so the calls answer from a
// small model that tests script and that the installer driver sets from its
// command line:
// - SystemParametersInfoW(SPI_GETOEMINFO): the OEM string (empty at first).
// - GetSystemDefaultLangID / GetUserDefaultLangID: the language id (0x0409,
//   English, at first).
// - QueryPerformanceFrequency / QueryPerformanceCounter: the frequency, or no
//   counter at all (the first state); readings are given in turn and the last
//   one repeats (0 when none were given).
// - MessageBoxW: every box is logged; a yes/no box takes the next scripted
//   answer, IDNO when none is left; any other box answers IDOK.
// - CreateProcessW: never starts anything. A start succeeds when the program
//   is a regular file and is logged; otherwise it fails.
// - FindFirstFileW / FindNextFileW / FindClose, DeleteFileW, MoveFileW: act on
//   the real file system (paths in '/' form, UTF-8 on the disk). '*' and '?'
//   match within the last part of a pattern, without regard to ASCII case, as
//   on the phone; names come in byte order, "." and ".." are never reported.
//   Only regular files are deleted or moved; a move replaces an existing
//   regular file at its target in one step (unlike the phone, whose move fails
//   when the target exists), so a failed move never loses the file it would
//   have replaced. With the real file system switched off every one of these
//   calls fails and touches nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"

namespace host::installer_headless {

struct Question {
  std::wstring text;
  std::wstring caption;
  UINT type;
};

struct StartedProcess {
  std::wstring application;
  bool hasCommandLine;  // false when no command line was passed at all
  std::wstring commandLine;
};

// Back to the first state described above, logs emptied.
void Reset();

void SetOemInfo(const std::wstring& text);
void SetLanguageId(WORD id);
// No value: the phone has no high-resolution counter.
void SetCounterFrequency(std::optional<int64_t> frequency);
void SetCounterReadings(const std::vector<int64_t>& readings);
// IDYES or IDNO, taken in turn by the yes/no boxes.
void SetAnswers(const std::vector<int>& answers);
void SetRealFileSystem(bool use);
bool RealFileSystem();

std::vector<Question> Questions();
std::vector<StartedProcess> StartedProcesses();

// Text between the phone's wide characters and the disk's (and terminal's)
// UTF-8. False on text that the other side cannot hold.
bool WideToUtf8(const std::wstring& text, std::string* out);
bool Utf8ToWide(const std::string& text, std::wstring* out);

}  // namespace host::installer_headless
