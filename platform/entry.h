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

// The first steps of every build's start-up: the shell state reset,
// automatic rotation saved and switched off, the program's folder, the
// window's title and class (with `windowProc`). False when the game already
// runs: that window is brought to the front instead.
bool PrepareStartUp(host::HINSTANCE instance, host::WNDPROC windowProc);

// What the start-up steps that every build shares came to.
enum class ShellStart {
  WindowMade,      // the game window exists
  AlreadyRunning,  // the running instance was brought to the front
  NoWindow,        // the window could not be made
};
// PrepareStartUp, then the game window (shown in full screen a second time
// when `fullScreenWhenShown`).
ShellStart StartShell(host::HINSTANCE instance, int showCommand, host::WNDPROC windowProc,
                      bool fullScreenWhenShown);
// Takes at most one waiting message: WM_QUIT sets the quit flag and gives
// its wParam as the exit code, any other is dispatched. False when none waited.
bool TakeOneMessage(int* exitCode);
// The volume keys: F7 held turns the sound off (volume 0), else F6 held turns
// it back on (volume 200); true when either was held (the volume is applied).
bool PollVolumeKeys();
// The low byte of AutoOrientation is what the start-up keeps.
uint32_t ReadAutoOrientation();
// The program's folder (g_dataFolder) from the module's path.
void TakeDataFolder(host::HINSTANCE instance);
// A data file that is missing or cannot be used, named with its folder and
// the remedy, on the console and in a message box. True when the program
// must end.
bool ReportUnusableDataFile();
// Runs main-loop passes until one answers false or the quit flag is set;
// the exit code.
int RunPasses(bool (*pass)(int* exitCode));
// The end of a ticking pass that began at `start` (GetTickCount): what is
// left of the phone's pace (host::kPhonePassMs, host/pace.h) is slept. The
// landscape and upright builds' main loops end their passes so.
void SleepRestOfPass(host::DWORD start);
// The last steps of every build's shutdown: the sounds stopped, the game
// destroyed, the back buffers deleted by `deleteBackBuffers` (the busy flag
// then stays taken), the window released and automatic rotation put back.
void FinishShutDown(void (*deleteBackBuffers)());
// The program: the data check, `startUp`, `mainLoop` and `shutDown`; the
// exit code.
int RunProgram(host::HINSTANCE instance, int showCommand, bool (*startUp)(host::HINSTANCE, int),
               int (*mainLoop)(), void (*shutDown)());

// The exit code of a run that found a data file missing or unusable (a
// folder, unreadable, an archive cut short) or a save that is not a file.
constexpr int kMissingDataExitCode = 3;
// The exit code of a second copy of a program, which brought the running
// game to the front instead of starting (it says so on the console).
constexpr int kAlreadyRunningExitCode = 6;
// The exit code of a start-up that could not make its window, the game or
// its frame (it says so on the console).
constexpr int kStartFailedExitCode = 7;

int WinMain(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine, int showCommand);
