// The plain build's platform: the shell's entry, window procedure and
// presentation.
#include "platform/build_platform.h"
#include "platform/entry.h"
#include "platform/present.h"
#include "platform/window.h"
#include "platform/wnd_proc.h"

const build::Platform build::kPlainPlatform = {
    .settings = &kPlain,
    .winMain = WinMain,
    .startUp = StartUp,
    .runMainLoop = RunMainLoop,
    .shutDown = ShutDown,
    .wndProc = WndProc,
    .present = Present,
};
