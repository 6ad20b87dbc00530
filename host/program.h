// What a program sets up in the phone model before it calls WinMain.
#pragma once

#include <string>

#include "host/host.h"

namespace host::program {

// The phone's screen at orientation 0.
void SetScreenSize(int width, int height);
// How the player holds the phone for this program: upright (a program that
// runs only so) or on its side (the default). The desktop window shows the
// screen as it is held, and the run log names that picture when the
// program's window is made (`window WIDTHxHEIGHT`).
void SetHeldUpright(bool upright);
bool HeldUpright();
// String resources (1 the title, 3 the window class).
void SetString(UINT id, const std::wstring& text);
// What GetModuleFileNameW reports (the executable's path by default).
void SetModulePath(const std::wstring& path);
std::wstring ModulePath();
// The folder of the module path with its trailing '/', in UTF-8.
std::string ModuleFolder();

}  // namespace host::program
