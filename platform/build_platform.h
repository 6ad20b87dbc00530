// A build as the platform layer runs it: its settings and the functions of
// the platform layer that differ by build (entry, window procedure,
// presentation). The program chooses one at start; the tests run all three in
// one program.
#pragma once

#include "core/build_settings.h"
#include "host/host.h"

namespace build {

struct Platform {
  const Settings* settings;
  // The program's entry, and its three stages in order (WinMain runs them;
  // the tests run them one by one).
  int (*winMain)(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine,
                 int showCommand);
  bool (*startUp)(host::HINSTANCE instance, int showCommand);
  int (*runMainLoop)();
  void (*shutDown)();
  // The game window's procedure.
  host::WNDPROC wndProc;
  // Puts the game's frame on the screen (one main-loop pass).
  void (*present)(host::HDC windowDC);
};

extern const Platform kPlainPlatform;
extern const Platform kWidePlatform;
extern const Platform kPortraitPlatform;

// Makes `platform` and its settings the ones in force; false, and nothing
// changes, when build::Select refuses the settings.
bool SelectPlatform(const Platform& platform);
// The platform in force: the plain build's until SelectPlatform chooses another.
const Platform& CurrentPlatform();

// The program's build. Defined only in each program's own file, so a program
// without a build selection does not link.
const Platform& ProgramPlatform();

}  // namespace build
