// The built library, loaded as the cabinet installer loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/host.h"

namespace {

// Loads the library from the path in VELMIC_LIBRARY with RTLD_LOCAL and checks that the four hooks
// are exported and internal symbols are not.
TEST(VelmicLibrary, ExportsTheFourHooksAndNothingOfItsInsides) {
  void* library = dlopen(VELMIC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : {"Install_Init", "Install_Exit", "Uninstall_Init", "Uninstall_Exit"}) {
    EXPECT_NE(dlsym(library, name), nullptr) << name;
  }
  // velmic::SelectBuild() and host::MessageBoxW stay inside.
  EXPECT_EQ(dlsym(library, "_ZN6velmic11SelectBuildEv"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN4host11MessageBoxWEPNS_10HostWindowEPKwS3_j"), nullptr);

  using InstallInit = int (*)(host::HWND, host::BOOL, host::BOOL, const wchar_t*);
  using UninstallExit = int (*)(host::HWND);
  auto installInit = reinterpret_cast<InstallInit>(dlsym(library, "Install_Init"));
  auto uninstallExit = reinterpret_cast<UninstallExit>(dlsym(library, "Uninstall_Exit"));
  ASSERT_NE(installInit, nullptr);
  ASSERT_NE(uninstallExit, nullptr);
  // Install_Init returns 0 even for a folder that does not exist.
  EXPECT_EQ(installInit(nullptr, host::TRUE, host::FALSE, L"/nowhere"), 0);
  EXPECT_EQ(uninstallExit(nullptr), 0);
  dlclose(library);
}

}  // namespace
