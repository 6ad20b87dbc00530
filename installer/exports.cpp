// The four exports the cabinet installer calls.
#include "installer/hooks.h"

// C linkage keeps the export names unmangled, and default visibility exports them even from a
// library built with hidden visibility.
#define VELMIC_EXPORT extern "C" __attribute__((visibility("default")))

// Each export passes its arguments on unchanged and returns the result of the matching installer
// function.
VELMIC_EXPORT int Install_Init(host::HWND parent, host::BOOL firstCall, host::BOOL previouslyInstalled,
                               const wchar_t* folder) {
  return velmic::InstallInit(parent, firstCall, previouslyInstalled, folder);
}

VELMIC_EXPORT int Install_Exit(host::HWND parent, const wchar_t* folder, host::WORD failedFolders,
                               host::WORD failedFiles, host::WORD failedRegistryKeys,
                               host::WORD failedRegistryValues, host::WORD failedShortcuts) {
  return velmic::InstallExit(parent, folder, failedFolders, failedFiles, failedRegistryKeys,
                             failedRegistryValues, failedShortcuts);
}

VELMIC_EXPORT int Uninstall_Init(host::HWND parent, const wchar_t* folder) {
  return velmic::UninstallInit(parent, folder);
}

VELMIC_EXPORT int Uninstall_Exit(host::HWND parent) {
  return velmic::UninstallExit(parent);
}
