// The installation folder that the cabinet installer hands to the hooks, and
// the files in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmic {

// One name with no folder part: not empty, no separator, not "." or "..".
bool IsPlainFileName(std::wstring_view name);

class CInstallFolder {
 public:
  // folder: as the installer gives it; may be null.
  explicit CInstallFolder(const wchar_t* folder);

  // The folder exists and is a directory; nothing else is touched otherwise.
  bool IsValid() const { return valid_; }
  // The folder, a separator and one plain name; nothing when the name is not
  // plain, the path would not fit the phone's path buffer or the folder is
  // not valid.
  std::optional<std::wstring> PathOf(std::wstring_view name) const;
  // The name is a regular file directly in the folder.
  bool HasRegularFile(std::wstring_view name) const;
  // Plain names of the regular files directly in the folder that match a
  // search pattern such as "*.sav", listed in full before anything is done
  // with them.
  std::vector<std::wstring> ListRegularFiles(std::wstring_view pattern) const;

 private:
  // The folder, a separator and one plain name (a pattern may hold wildcards).
  std::optional<std::wstring> Join(std::wstring_view name) const;

  std::wstring folder_;
  bool valid_ = false;
};

}  // namespace velmic
