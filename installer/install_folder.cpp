// The installation folder and the files in it.
#include "installer/install_folder.h"

#include "host/host.h"
#include "host/installer_services.h"

namespace velmic {
namespace {

// Trailing separators are trimmed and joins are made with '/' only; a trailing backslash stays
// part of the folder.
constexpr wchar_t kSeparator = L'/';

// The search's answer for one exact path (no wildcards), when there is one.
std::optional<host::WIN32_FIND_DATAW> FindExact(const std::wstring& path) {
  host::WIN32_FIND_DATAW data;
  host::HANDLE search = host::FindFirstFileW(path.c_str(), &data);
  if (search == host::INVALID_HANDLE_VALUE) return std::nullopt;
  host::FindClose(search);
  return data;
}

// Anything the search does not flag as a directory counts as regular.
bool IsRegular(const host::WIN32_FIND_DATAW& data) {
  return (data.dwFileAttributes & host::FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// Rejecting both '/' and '\\' keeps a joined path directly inside the folder.
bool IsPlainFileName(std::wstring_view name) {
  return !name.empty() && name != L"." && name != L".." &&
         name.find_first_of(L"/\\") == std::wstring_view::npos;
}

// A null, empty or too-long folder, or one holding wildcards, leaves valid_ false. Trimming stops
// at one character, so "/" stays "/".
CInstallFolder::CInstallFolder(const wchar_t* folder) {
  if (folder == nullptr) return;
  folder_ = folder;
  while (folder_.size() > 1 && folder_.back() == kSeparator) folder_.pop_back();
  // The phone allows no wildcards in a folder name; a search would read them.
  if (folder_.empty() || folder_.size() >= host::MAX_PATH ||
      folder_.find_first_of(L"*?") != std::wstring::npos) {
    return;
  }
  std::optional<host::WIN32_FIND_DATAW> found = FindExact(folder_);
  valid_ = found && (found->dwFileAttributes & host::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::wstring> CInstallFolder::Join(std::wstring_view name) const {
  if (!valid_ || !IsPlainFileName(name)) return std::nullopt;
  std::wstring path = folder_;
  // The separator is added only when missing, so the root "/" with "a" gives "/a", not "//a".
  if (path.back() != kSeparator) path += kSeparator;
  path += name;
  // The path must be shorter than MAX_PATH, leaving room for its terminator.
  if (path.size() >= host::MAX_PATH) return std::nullopt;
  return path;
}

std::optional<std::wstring> CInstallFolder::PathOf(std::wstring_view name) const {
  // Wildcards are refused here. Join alone accepts them, for ListRegularFiles' patterns.
  if (name.find_first_of(L"*?") != std::wstring_view::npos) return std::nullopt;
  return Join(name);
}

bool CInstallFolder::HasRegularFile(std::wstring_view name) const {
  std::optional<std::wstring> path = PathOf(name);
  if (!path) return false;
  std::optional<host::WIN32_FIND_DATAW> found = FindExact(*path);
  return found && IsRegular(*found);
}

std::vector<std::wstring> CInstallFolder::ListRegularFiles(std::wstring_view pattern) const {
  std::vector<std::wstring> names;
  std::optional<std::wstring> path = Join(pattern);
  if (!path) return names;
  host::WIN32_FIND_DATAW data;
  host::HANDLE search = host::FindFirstFileW(path->c_str(), &data);
  if (search == host::INVALID_HANDLE_VALUE) return names;
  do {
    // Forces a terminator before the name is copied.
    data.cFileName[host::MAX_PATH - 1] = 0;
    std::wstring name = data.cFileName;
    if (IsRegular(data) && IsPlainFileName(name)) names.push_back(name);
  } while (host::FindNextFileW(search, &data));
  host::FindClose(search);
  return names;
}

}  // namespace velmic
