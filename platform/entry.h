// The program's entry in its three stages. WinMain runs them in order; the
// tests run them one by one.
#pragma once

#include "host/host.h"

// Start-up up to the main loop; false when the program ends at once (a second
// instance, or a failure: the system settings are then put back).
bool StartUp(host::HINSTANCE instance, int showCommand);
// Runs until WM_QUIT or the game's quit request; the exit code.
int RunMainLoop();
// Undoes what start-up changed, in order.
void ShutDown();

// The exit code of a run that found a data file missing or unusable (a
// folder, unreadable, an archive cut short) or a save that is not a file.
constexpr int kMissingDataExitCode = 3;

int WinMain(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine, int showCommand);
