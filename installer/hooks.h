// The installer hooks: what the cabinet installer's four calls do.
#pragma once

#include "host/host.h"

namespace velmic {

// Result of every hook: continue (the init hooks) or done (the exit hooks).
constexpr int kHookContinue = 0;
constexpr int kHookDone = 0;

// The box caption of both questions.
extern const wchar_t* const kQuestionCaption;
// The questions, by language index (0 English, 1 French, 2 German, 3 Italian,
// 4 Spanish).
const wchar_t* LaunchQuestion(int language);
const wchar_t* RemovalQuestion(int language);

int InstallInit(host::HWND parent, host::BOOL firstCall, host::BOOL previouslyInstalled,
                const wchar_t* folder);
// Keeps the build that suits the device under the plain names, removes the
// other builds' files and offers to start the game.
int InstallExit(host::HWND parent, const wchar_t* folder, host::WORD failedFolders, host::WORD failedFiles,
                host::WORD failedRegistryKeys, host::WORD failedRegistryValues, host::WORD failedShortcuts);
// Offers to delete the saved games.
int UninstallInit(host::HWND parent, const wchar_t* folder);
int UninstallExit(host::HWND parent);

}  // namespace velmic
