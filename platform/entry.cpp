// Program entry.
#include "host/host.h"

int WinMain(host::HINSTANCE, host::HINSTANCE, const wchar_t*, int) { return 0; }
