// The wide build's platform: its own entry and main loop, window procedure
// and presentation; the shutdown is the shell's.
#include "platform/build_platform.h"
#include "platform/entry.h"
#include "platform/wide/wide_shell.h"

const build::Platform build::kWidePlatform = {
    .settings = &kWide,
    .winMain = wide::WinMain,
    .startUp = wide::StartUp,
    .runMainLoop = wide::RunMainLoop,
    .shutDown = ShutDown,
    .wndProc = wide::WndProc,
    .present = wide::Present,
};
