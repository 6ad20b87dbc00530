// The portrait build's platform: its own entry with the landscape wait, its
// window procedure and the presentation of its screen bitmap.
#include "platform/build_platform.h"
#include "platform/portrait/portrait_shell.h"

const build::Platform build::kPortraitPlatform = {
    .settings = &kPortrait,
    .winMain = portrait::WinMain,
    .startUp = portrait::StartUp,
    .runMainLoop = portrait::RunMainLoop,
    .shutDown = portrait::ShutDown,
    .wndProc = portrait::WndProc,
    .present = portrait::Present,
};
