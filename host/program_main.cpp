// The program's C entry: picks the backend and calls the game's WinMain.
#include <cstdio>
#include <cstring>

#include "host/host.h"

int WinMain(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine, int showCommand);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: %s [--headless] [--script FILE] [--log FILE] [--until MS]\n", argv[0]);
      return 0;
    }
  }
  return WinMain(nullptr, nullptr, L"", host::SW_SHOW);
}
