// The wide build's platform. Until its own entry, window procedure and
// presentation are in place it runs the plain build's (the second build's
// platform layer).
#include "platform/build_platform.h"
#include "platform/entry.h"
#include "platform/present.h"
#include "platform/window.h"
#include "platform/wnd_proc.h"

const build::Platform build::kWidePlatform = {
    .settings = &kWide,
    .winMain = WinMain,
    .startUp = StartUp,
    .runMainLoop = RunMainLoop,
    .shutDown = ShutDown,
    .wndProc = WndProc,
    .present = Present,
};
