// The registry, the display orientation, the shell's full-screen call and
// the power state, all kept in the phone model.
#include <cstring>
#include <cwchar>

#include "host/backend.h"
#include "host/model.h"

namespace host {

namespace {

using model::Get;
using model::Lock;

// An open key: its full path.
struct OpenKey {
  // The full path, root prefix included, that names this key in the model's registry map; for
  // example "HKLM\A\B".
  std::wstring path;
};

// Only the two predefined roots have names here; any other handle gives an empty name, and callers
// then treat it as an OpenKey made by MakeKey, or as no key when it is null.
std::wstring RootName(HKEY root) {
  if (root == HKEY_CURRENT_USER) return L"HKCU";
  if (root == HKEY_LOCAL_MACHINE) return L"HKLM";
  return L"";
}

// The path of a key below parent, or empty when parent is not a key.
std::wstring PathBelow(HKEY parent, const WCHAR* subKey) {
  std::wstring base = RootName(parent);
  if (base.empty()) {
    if (parent == nullptr) return L"";
    // For example, a parent opened as "HKLM\A" with subKey "B" gives "HKLM\A\B".
    base = reinterpret_cast<OpenKey*>(parent)->path;
  }
  // A null or empty subKey gives the parent's own path, so it reopens the parent under a new
  // handle.
  if (subKey == nullptr || subKey[0] == 0) return base;
  return base + L"\\" + subKey;
}

bool IsRoot(HKEY key) {
  return !RootName(key).empty();
}

// Each open or create allocates a new OpenKey; the caller owns it until RegCloseKey deletes it.
HKEY MakeKey(const std::wstring& path) {
  return reinterpret_cast<HKEY>(new OpenKey{path});
}

}  // namespace

LONG RegOpenKeyExW(HKEY parent, const WCHAR* subKey, DWORD, DWORD, HKEY* result) {
  if (result == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = nullptr;
  std::wstring path = PathBelow(parent, subKey);
  if (path.empty()) return ERROR_FILE_NOT_FOUND;
  std::lock_guard lock(Lock());
  auto& keys = Get().registry.keys;
  // A key exists when it or a key below it holds values.
  auto it = keys.lower_bound(path);
  // Only the first stored path at or after path in the map's sorted order is checked; it must
  // equal path or begin with path plus a backslash.
  bool exists = it != keys.end() && (it->first == path || it->first.rfind(path + L"\\", 0) == 0);
  // With an empty subKey the parent's path opens even when nothing is stored there, so the roots
  // themselves always open.
  if (!exists && subKey != nullptr && subKey[0] != 0) return ERROR_FILE_NOT_FOUND;
  *result = MakeKey(path);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY parent, const WCHAR* subKey, DWORD, WCHAR*, DWORD, DWORD, void*, HKEY* result,
                     DWORD* disposition) {
  if (result == nullptr) return ERROR_FILE_NOT_FOUND;
  std::wstring path = PathBelow(parent, subKey);
  if (path.empty()) return ERROR_FILE_NOT_FOUND;
  std::lock_guard lock(Lock());
  auto& keys = Get().registry.keys;
  // keys[path] inserts an empty value map only when the path is absent, so values already stored
  // are kept, and later opens of this path succeed even before any value is set.
  bool existed = keys.count(path) != 0;
  keys[path];
  if (disposition != nullptr) *disposition = existed ? 2 : 1;  // opened, created
  *result = MakeKey(path);
  return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, const WCHAR* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  // Roots hold no values here, and only values stored exactly at the key's path are found, not
  // those of keys below it.
  if (key == nullptr || IsRoot(key)) return ERROR_FILE_NOT_FOUND;
  std::lock_guard lock(Lock());
  auto& keys = Get().registry.keys;
  auto k = keys.find(reinterpret_cast<OpenKey*>(key)->path);
  if (k == keys.end()) return ERROR_FILE_NOT_FOUND;
  // A null name selects the default value, stored under the empty name.
  auto v = k->second.find(name == nullptr ? L"" : name);
  if (v == k->second.end()) return ERROR_FILE_NOT_FOUND;
  if (type != nullptr) *type = v->second.type;
  DWORD length = static_cast<DWORD>(v->second.data.size());
  if (data != nullptr) {
    // With a buffer, a missing or too small size fails and reports the needed length; a 12-byte
    // value with *size 8 sets *size to 12 and copies nothing. Without a buffer the call only
    // reports the type and length.
    if (size == nullptr || *size < length) {
      if (size != nullptr) *size = length;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, v->second.data.data(), length);
  }
  if (size != nullptr) *size = length;
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const WCHAR* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (key == nullptr || IsRoot(key)) return ERROR_FILE_NOT_FOUND;
  // Null data with a size of zero stores an empty value.
  if (data == nullptr && size != 0) return ERROR_FILE_NOT_FOUND;
  std::lock_guard lock(Lock());
  model::State& s = Get();
  std::wstring path = reinterpret_cast<OpenKey*>(key)->path;
  std::wstring valueName = name == nullptr ? L"" : name;
  std::vector<BYTE> bytes(data, data + size);
  // The value replaces any earlier one, and every write is also appended, in order, to
  // registryWrites.
  s.registry.keys[path][valueName] = {type, bytes};
  s.registryWrites.push_back({path, valueName, type, bytes});
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == nullptr) return ERROR_FILE_NOT_FOUND;
  // Root handles were never allocated, so only OpenKeys are freed.
  if (!IsRoot(key)) delete reinterpret_cast<OpenKey*>(key);
  return ERROR_SUCCESS;
}

LONG ChangeDisplaySettingsEx(const WCHAR*, DEVMODEW* mode, HWND, DWORD flags, void*) {
  // Only orientation changes are handled; a mode without DM_DISPLAYORIENTATION always fails.
  if (mode == nullptr || (mode->dmFields & DM_DISPLAYORIENTATION) == 0) return DISP_CHANGE_FAILED;
  // CDS_TEST acts as a query: it writes the current orientation into mode rather than checking the
  // requested one, and fails when the model says queries don't work.
  if ((flags & CDS_TEST) != 0) {
    std::lock_guard lock(Lock());
    if (!Get().orientationQueryWorks) return DISP_CHANGE_FAILED;
    mode->dmDisplayOrientation = Get().orientation;
    return DISP_CHANGE_SUCCESSFUL;
  }
  DWORD o = mode->dmDisplayOrientation;
  bool valid = o == DMDO_0 || o == DMDO_90 || o == DMDO_180 || o == DMDO_270;
  bool works;
  {
    std::lock_guard lock(Lock());
    works = valid && Get().orientationSetWorks;
    // Every set is logged with its outcome, the invalid and refused ones included; SetOrientation
    // then runs after this lock is released.
    Get().orientationSets.push_back({o, flags, works});
  }
  if (!works) return DISP_CHANGE_FAILED;
  model::SetOrientation(o);
  return DISP_CHANGE_SUCCESSFUL;
}

BOOL SHFullScreen(HWND window, DWORD flags) {
  std::lock_guard lock(Lock());
  model::State& s = Get();
  // The call is logged before the window is checked, so calls naming no window are recorded too.
  s.shellCalls.push_back({window, flags});
  if (!model::IsWindow(window)) return FALSE;
  if ((flags & SHFS_HIDETASKBAR) != 0) s.taskBarShown = false;
  // When both flags are given, show is applied last and wins.
  if ((flags & SHFS_SHOWTASKBAR) != 0) s.taskBarShown = true;
  return TRUE;
}

BOOL SHSipPreference(HWND window, DWORD preference) {
  std::lock_guard lock(Lock());
  // The preference is only recorded; it changes no other state.
  Get().sipCalls.push_back(preference);
  return model::IsWindow(window) ? TRUE : FALSE;
}

DWORD GetSystemPowerState(WCHAR* name, DWORD nameLength, DWORD* flags) {
  std::lock_guard lock(Lock());
  model::State& s = Get();
  if (!s.powerQueryWorks) return 1;  // ERROR_INVALID_FUNCTION
  const wchar_t* state = s.backlightOn ? L"on" : L"backlightoff";
  if (name != nullptr && nameLength > 0) {
    // At most nameLength - 1 characters are copied and the name is always terminated; with
    // nameLength 4 the backlight-off state comes out as "bac".
    std::wcsncpy(name, state, nameLength - 1);
    name[nameLength - 1] = 0;
  }
  // POWER_STATE_ON is always reported; the backlight bit only while the backlight is on.
  if (flags != nullptr) *flags = POWER_STATE_ON | (s.backlightOn ? POWER_STATE_BACKLIGHTON : 0);
  return ERROR_SUCCESS;
}

}  // namespace host
