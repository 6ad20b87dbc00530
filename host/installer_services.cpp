// The installer-side services: device string, language, performance counter,
// question boxes, process start and the file search, move and delete.
#include "host/installer_services.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "host/handle.h"
#include "host/installer_headless.h"

namespace host {
namespace {

// The scripted state behind every call below. Reset assigns a fresh InstallerModel, so these
// initialisers are the first state.
struct InstallerModel {
  std::wstring oemInfo;
  WORD languageId = 0x0409;
  std::optional<int64_t> frequency;
  std::deque<int64_t> readings;
  int64_t lastReading = 0;
  std::deque<int> answers;
  bool realFileSystem = true;
  std::vector<installer_headless::Question> questions;
  std::vector<installer_headless::StartedProcess> processes;
  // Process ids from CreateProcessW count up from 1; only Reset starts them over.
  DWORD nextProcessId = 1;
};

// Every exported call takes this lock before touching gModel or gSearches.
std::mutex gLock;
InstallerModel gModel;

// One search in progress: the entries still to report.
struct Search : HostHandle {
  std::vector<WIN32_FIND_DATAW> entries;
  // Index of the entry FindNextFileW returns next. FindFirstFileW hands out entry 0 itself and
  // sets this to 1.
  size_t next = 0;
};
// Handles given out by FindFirstFileW and not yet closed. FindNextFileW and FindClose refuse any
// handle not found here before casting it.
std::set<HANDLE> gSearches;

// Wide text to the disk's UTF-8; false on a character no file name can hold.
bool ToUtf8(const WCHAR* text, std::string* out) {
  // A null pointer fails, so CreateProcessW, DeleteFileW and MoveFileW all reject a missing path
  // through this check.
  if (text == nullptr) return false;
  out->clear();
  // Each WCHAR is encoded on its own, e.g. 0x00E9 gives 0xC3 (0xC0|3) then 0xA9 (0x80|0x29). Any
  // surrogate value fails below, so surrogate pairs are refused rather than joined.
  for (; *text != 0; ++text) {
    uint32_t c = static_cast<uint32_t>(*text);
    if (c < 0x80) {
      out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (c >> 6)));
      out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      if (c >= 0xD800 && c < 0xE000) return false;
      out->push_back(static_cast<char>(0xE0 | (c >> 12)));
      out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
      out->push_back(static_cast<char>(0xF0 | (c >> 18)));
      out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      return false;
    }
  }
  return true;
}

// A name from the disk back to wide text; false when it is not UTF-8.
bool FromUtf8(const std::string& text, std::wstring* out) {
  out->clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes: 110xxxxx gives 1, 1110xxxx gives 2 and
    // 11110xxx gives 3. A stray continuation byte or a lead of 0xF8 or above gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // A sequence cut off by the end of the text fails.
    if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) return false;
    // 0x3F >> extra keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) return false;
      c = (c << 6) | (n & 0x3F);
    }
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms fail: C0 80 decodes to 0 with one extra byte, which is below kLeast[1] =
    // 0x80. Values past 0x10FFFF and surrogates fail too.
    if (c < kLeast[extra] || c >= 0x110000 || (c >= 0xD800 && c < 0xE000)) return false;
    out->push_back(static_cast<WCHAR>(c));
    i += extra + 1;
  }
  return true;
}

wchar_t FoldAscii(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
}

// '*' any run of characters, '?' any one; ASCII case does not count.
bool WildcardMatch(const std::wstring& pattern, const std::wstring& name) {
  // Greedy matching with one backtrack point at the last '*'. Example: "a*c" against "abc": 'a'
  // matches, the star is recorded at name position 1, 'c' misses 'b', the star takes 'b', then 'c'
  // matches.
  size_t p = 0, n = 0, starP = std::wstring::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// Fills in a found entry: folders and regular files only.
bool Describe(const std::string& path, const std::wstring& name, WIN32_FIND_DATAW* data) {
  struct stat st;
  // lstat is used, so a symbolic link is seen as a link and skipped below rather than reported as
  // its target.
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return false;
  // The name must fit cFileName with its terminator; longer names are left out, not cut.
  if (name.empty() || name.size() >= MAX_PATH) return false;
  *data = {};
  data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // A folder's size is 0. A file's 64-bit size is split in two: 0x100000005 gives high 1 and low
  // 5.
  uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  std::copy(name.begin(), name.end(), data->cFileName);
  data->cFileName[name.size()] = 0;
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<WIN32_FIND_DATAW> FindEntries(const std::wstring& pattern) {
  std::vector<WIN32_FIND_DATAW> found;
  size_t cut = pattern.rfind(L'/');
  // Example: "/a/b*.cab" gives folder "/a" and name pattern "b*.cab". "/x" keeps "/" as its
  // folder. A pattern with no slash searches ".". A trailing slash leaves an empty name pattern,
  // and that finds nothing.
  std::wstring folder = cut == std::wstring::npos ? L"." : pattern.substr(0, cut == 0 ? 1 : cut);
  std::wstring namePattern = cut == std::wstring::npos ? pattern : pattern.substr(cut + 1);
  std::string folderBytes;
  if (namePattern.empty() || !ToUtf8(folder.c_str(), &folderBytes)) return found;
  WIN32_FIND_DATAW data;
  // Without wildcards the path is described directly, so at most that one entry comes back, under
  // the name as given.
  if (namePattern.find_first_of(L"*?") == std::wstring::npos) {
    // One exact name: the entry itself, folder or file.
    std::string path;
    if (ToUtf8(pattern.c_str(), &path) && Describe(path, namePattern, &data)) found.push_back(data);
    return found;
  }
  DIR* dir = opendir(folderBytes.c_str());
  if (dir == nullptr) return found;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // The names are collected and sorted as bytes before matching, so the order never depends on
  // readdir.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::wstring wide;
    // A name that is not valid UTF-8 is skipped rather than reported garbled.
    if (!FromUtf8(name, &wide) || !WildcardMatch(namePattern, wide)) continue;
    // For the root folder the name is not joined with a second slash.
    std::string path = folderBytes == "/" ? "/" + name : folderBytes + "/" + name;
    if (Describe(path, wide, &data)) found.push_back(data);
  }
  return found;
}

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni) {
  // param == 0 fails here, which also keeps param - 1 below from wrapping.
  if (action != SPI_GETOEMINFO || data == nullptr || param == 0) return FALSE;
  std::lock_guard<std::mutex> hold(gLock);
  // param: the buffer's size in characters.
  WCHAR* out = static_cast<WCHAR*>(data);
  // The text is cut to fit: with param 4 and "ABCDEF", "ABC" and a terminator are written, and the
  // call still returns TRUE.
  size_t count = std::min<size_t>(gModel.oemInfo.size(), param - 1);
  std::copy_n(gModel.oemInfo.begin(), count, out);
  out[count] = 0;
  return TRUE;
}

WORD GetSystemDefaultLangID() {
  std::lock_guard<std::mutex> hold(gLock);
  return gModel.languageId;
}

WORD GetUserDefaultLangID() {
  std::lock_guard<std::mutex> hold(gLock);
  return gModel.languageId;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  std::lock_guard<std::mutex> hold(gLock);
  frequency->QuadPart = gModel.frequency.value_or(0);
  return gModel.frequency.has_value() ? TRUE : FALSE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  std::lock_guard<std::mutex> hold(gLock);
  // With no frequency set, no scripted reading is used up.
  if (!gModel.frequency.has_value()) {
    count->QuadPart = 0;
    return FALSE;
  }
  if (!gModel.readings.empty()) {
    gModel.lastReading = gModel.readings.front();
    gModel.readings.pop_front();
  }
  count->QuadPart = gModel.lastReading;
  return TRUE;
}

int MessageBoxW(HWND parent, const WCHAR* text, const WCHAR* caption, UINT type) {
  std::lock_guard<std::mutex> hold(gLock);
  // The box is logged before its answer is chosen; a null text or caption is recorded as empty.
  gModel.questions.push_back({text ? text : L"", caption ? caption : L"", type});
  // The low four bits choose the button set, so MB_YESNO | MB_ICONQUESTION still takes a scripted
  // answer.
  if ((type & 0x0F) != MB_YESNO) return IDOK;
  if (gModel.answers.empty()) return IDNO;
  // The answer is returned as scripted; it is not checked to be IDYES or IDNO.
  int answer = gModel.answers.front();
  gModel.answers.pop_front();
  return answer;
}

BOOL CreateProcessW(const WCHAR* application, WCHAR* commandLine, void* processAttributes,
                    void* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
                    const WCHAR* currentFolder, void* startupInfo, PROCESS_INFORMATION* info) {
  std::lock_guard<std::mutex> hold(gLock);
  std::string path;
  // A failed start is not logged and uses up no process id.
  if (!gModel.realFileSystem || !ToUtf8(application, &path) || !IsRegularFile(path)) return FALSE;
  // hasCommandLine tells a null command line apart from an empty one.
  gModel.processes.push_back({application, commandLine != nullptr, commandLine ? commandLine : L""});
  if (info != nullptr) {
    *info = {};
    // Only the process id is filled in; every other field stays zeroed.
    info->dwProcessId = gModel.nextProcessId++;
  }
  return TRUE;
}

HANDLE FindFirstFileW(const WCHAR* pattern, WIN32_FIND_DATAW* data) {
  if (pattern == nullptr || data == nullptr) return INVALID_HANDLE_VALUE;
  std::lock_guard<std::mutex> hold(gLock);
  if (!gModel.realFileSystem) return INVALID_HANDLE_VALUE;
  // All entries are gathered at once, so later changes on disk never show in a search already
  // started.
  std::vector<WIN32_FIND_DATAW> entries = FindEntries(pattern);
  if (entries.empty()) return INVALID_HANDLE_VALUE;
  auto search = new Search;
  search->entries = std::move(entries);
  search->next = 1;
  *data = search->entries[0];
  gSearches.insert(search);
  return search;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
  std::lock_guard<std::mutex> hold(gLock);
  if (data == nullptr || gSearches.count(handle) == 0) return FALSE;
  Search* s = static_cast<Search*>(handle);
  // Once every entry has been handed out, each later call fails, but the handle stays open until
  // FindClose.
  if (s->next >= s->entries.size()) return FALSE;
  *data = s->entries[s->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  std::lock_guard<std::mutex> hold(gLock);
  // Only a handle still in the set is freed, so a second close of the same handle fails.
  if (gSearches.erase(handle) == 0) return FALSE;
  delete handle;
  return TRUE;
}

BOOL DeleteFileW(const WCHAR* path) {
  std::lock_guard<std::mutex> hold(gLock);
  std::string bytes;
  if (!gModel.realFileSystem || !ToUtf8(path, &bytes) || !IsRegularFile(bytes)) return FALSE;
  return unlink(bytes.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileW(const WCHAR* from, const WCHAR* to) {
  std::lock_guard<std::mutex> hold(gLock);
  std::string source, target;
  if (!gModel.realFileSystem || !ToUtf8(from, &source) || !ToUtf8(to, &target)) return FALSE;
  if (!IsRegularFile(source)) return FALSE;
  struct stat st;
  // A target that exists as a folder, link or other kind blocks the move, while a regular file
  // there is replaced by rename.
  if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return FALSE;
  return std::rename(source.c_str(), target.c_str()) == 0 ? TRUE : FALSE;
}

namespace installer_headless {

void Reset() {
  std::lock_guard<std::mutex> hold(gLock);
  // gSearches is left alone, so searches still open stay usable after a reset.
  gModel = InstallerModel{};
}

void SetOemInfo(const std::wstring& text) {
  std::lock_guard<std::mutex> hold(gLock);
  gModel.oemInfo = text;
}

void SetLanguageId(WORD id) {
  std::lock_guard<std::mutex> hold(gLock);
  gModel.languageId = id;
}

void SetCounterFrequency(std::optional<int64_t> frequency) {
  std::lock_guard<std::mutex> hold(gLock);
  gModel.frequency = frequency;
}

void SetCounterReadings(const std::vector<int64_t>& readings) {
  std::lock_guard<std::mutex> hold(gLock);
  gModel.readings.assign(readings.begin(), readings.end());
  // lastReading returns to 0, so a new script never repeats a reading from the old one.
  gModel.lastReading = 0;
}

void SetAnswers(const std::vector<int>& answers) {
  std::lock_guard<std::mutex> hold(gLock);
  gModel.answers.assign(answers.begin(), answers.end());
}

void SetRealFileSystem(bool use) {
  std::lock_guard<std::mutex> hold(gLock);
  gModel.realFileSystem = use;
}

bool RealFileSystem() {
  std::lock_guard<std::mutex> hold(gLock);
  return gModel.realFileSystem;
}

std::vector<Question> Questions() {
  std::lock_guard<std::mutex> hold(gLock);
  // A copy is taken under the lock, so the caller can read it while the program keeps calling.
  return gModel.questions;
}

std::vector<StartedProcess> StartedProcesses() {
  std::lock_guard<std::mutex> hold(gLock);
  return gModel.processes;
}

bool WideToUtf8(const std::wstring& text, std::string* out) {
  // An embedded null would end the c_str() conversion early, so such text is refused instead of
  // cut short.
  return text.find(L'\0') == std::wstring::npos && ToUtf8(text.c_str(), out);
}

bool Utf8ToWide(const std::string& text, std::wstring* out) {
  return FromUtf8(text, out);
}

}  // namespace installer_headless
}  // namespace host
