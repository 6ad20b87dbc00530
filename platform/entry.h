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

// The low byte of AutoOrientation as found (0 when it is not there).
uint32_t ReadAutoOrientation();
// The program's folder with its trailing separator, as UTF-8; empty when the
// path has no separator. A folder too long for the buffer is cut, and the data
// files then simply fail to open.
void TakeDataFolder(host::HINSTANCE instance);
// A data file that is missing or cannot be used, named with its folder and
// the remedy, on the console and in a message box. True when the program
// must end.
bool ReportUnusableDataFile();
// The first steps of every build's start-up: automatic rotation saved and
// switched off, the program's folder, the window's title and class (with
// `windowProc`). False when the game already runs: that window is brought to
// the front instead.
bool PrepareStartUp(host::HINSTANCE instance, host::WNDPROC windowProc);

// The last steps of every build's shutdown: the sounds stopped, the game
// destroyed, the back buffers deleted by `deleteBackBuffers` (the busy flag
// then stays taken), the window released and automatic rotation put back.
void FinishShutDown(void (*deleteBackBuffers)());
// Every build's entry around its three stages: the data files checked, then
// start-up, the main loop and the shutdown; the exit code.
int RunProgram(host::HINSTANCE instance, int showCommand, bool (*startUp)(host::HINSTANCE, int),
               int (*runMainLoop)(), void (*shutDown)());

int WinMain(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine, int showCommand);
