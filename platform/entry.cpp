// Program entry and the main loop.
#include "platform/entry.h"

#include <cstring>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "host/host.h"
#include "platform/present.h"
#include "platform/window.h"
#include "render/spans/light_tables.h"
#include "sound/sound_manager.h"
#include "ui/boot_screen.h"

namespace {

constexpr host::DWORD kFullScreen =
    host::SHFS_HIDETASKBAR | host::SHFS_HIDESIPBUTTON | host::SHFS_HIDESTARTICON;

uint32_t ReadAutoOrientation() {
  host::HKEY panel = nullptr;
  host::HKEY sensor = nullptr;
  host::DWORD value = 0;
  host::DWORD type = 0;
  host::DWORD size = sizeof value;
  host::RegOpenKeyExW(host::HKEY_CURRENT_USER, L"ControlPanel", 0, 0, &panel);
  host::RegOpenKeyExW(panel, L"MotionSensor", 0, 0, &sensor);
  host::RegQueryValueExW(sensor, L"AutoOrientation", nullptr, &type, reinterpret_cast<host::BYTE*>(&value),
                         &size);
  host::RegCloseKey(sensor);
  host::RegCloseKey(panel);
  return value;
}

// The program's folder with its trailing separator, as UTF-8; empty when the
// path has no separator. A folder too long for the buffer is cut, and the data
// files then simply fail to open.
void TakeDataFolder(host::HINSTANCE instance) {
  wchar_t path[256] = {};
  host::GetModuleFileNameW(instance, path, 256);
  path[255] = 0;
  size_t end = 0;
  for (size_t i = std::wcslen(path); i > 0; --i) {
    if (path[i - 1] == L'\\' || path[i - 1] == L'/') {
      end = i;
      break;
    }
  }
  size_t out = 0;
  for (size_t i = 0; i < end; ++i) {
    const uint32_t c = static_cast<uint32_t>(path[i]);
    char bytes[4];
    size_t n = 0;
    if (c < 0x80) {
      bytes[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
      bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
      bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
      bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes[n++] = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
      bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    if (out + n >= sizeof g_dataFolder) break;
    std::memcpy(g_dataFolder + out, bytes, n);
    out += n;
  }
  g_dataFolder[out] = 0;
}

// A start-up failure after the system settings were changed puts them back
// (and releases what was made) as the shutdown does, so that the phone does
// not stay without automatic rotation and in the game's orientation.
bool FailStartUp() {
  if (g_restoreOrientation == -1) {
    // Not recorded yet: the same choice the start-up would have made.
    QueryDisplayOrientation();
    g_restoreOrientation = g_displayOrientation == 0 ? 4 : 0;
  }
  ShutDown();
  return false;
}

// One pass of the main loop; false when WM_QUIT arrived.
bool RunPass(int* exitCode) {
  if (g_passCount < 5) ++g_passCount;
  CSoundManager* sound = g_game != nullptr ? g_game->soundManager : nullptr;
  if (host::GetAsyncKeyState(host::VK_F7) & 0x8000) {
    if (sound != nullptr) {
      sound->volume = 0;
      sound->SetVolume();
    }
  } else if (host::GetAsyncKeyState(host::VK_F6) & 0x8000) {
    if (sound != nullptr) {
      sound->volume = 200;
      sound->SetVolume();
    }
  }
  host::MSG msg{};
  if (host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE)) {
    if (msg.message == host::WM_QUIT) {
      g_quit = 1;
      *exitCode = static_cast<int>(msg.wParam);
      return false;
    }
    host::TranslateMessage(&msg);
    host::DispatchMessageW(&msg);
    return true;
  }
  CheckOrientation();
  if (!g_active) {
    host::Sleep(100);
  } else {
    g_game->Tick();
    if (g_game->quitRequest) g_quit = 1;
    Present(g_windowDC);
    host::Sleep(1);
  }
  return true;
}

}  // namespace

bool StartUp(host::HINSTANCE instance, int showCommand) {
  ResetShellState();
  g_presentBusy = 0;  // a new run in the same process starts free
  g_savedAutoOrientation = static_cast<uint8_t>(ReadAutoOrientation());
  WriteAutoOrientation(0);
  TakeDataFolder(instance);
  host::LoadStringW(instance, 1, g_windowTitle, 100);
  host::LoadStringW(instance, 3, g_windowClass, 100);

  host::WNDCLASSW windowClass{};
  windowClass.style = host::CS_HREDRAW | host::CS_VREDRAW;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = g_windowClass;
  host::RegisterClassW(&windowClass);

  if (host::HWND running = host::FindWindowW(g_windowClass, g_windowTitle)) {
    // The first instance restores the system settings when it ends.
    host::SetForegroundWindow(running);
    host::ShowWindow(running, host::SW_SHOW);
    host::SHFullScreen(running, kFullScreen);
    return false;
  }

  if (!CreateGameWindow(instance, showCommand)) return FailStartUp();

  QueryDisplayOrientation();
  if (g_displayOrientation == 0) {
    if (g_restoreOrientation == -1) g_restoreOrientation = 4;
  } else {
    SetDisplayOrientation(host::DMDO_270, host::CDS_RESET);
    if (g_restoreOrientation == -1) g_restoreOrientation = 0;
  }

  if (CreateGame() != 0) return FailStartUp();
  if (!g_game->CreateFrameBuffer()) return FailStartUp();
  return true;
}

int RunMainLoop() {
  g_quit = 0;
  int exitCode = 0;
  while (!g_quit && RunPass(&exitCode)) {
  }
  return exitCode;
}

void ShutDown() {
  SetDisplayOrientation(static_cast<uint32_t>(g_restoreOrientation), host::CDS_RESET);
  if (g_game != nullptr && g_game->soundManager != nullptr) g_game->soundManager->StopAll();
  if (g_game != nullptr) {
    DestroyGame(g_game);
    GameFree(g_game);
    g_game = nullptr;
  }
  // No presentation runs after this point: the busy flag stays taken.
  AcquirePresentBusy();
  DeleteBackBuffers();
  if (g_window != nullptr) {
    host::ReleaseDC(g_window, g_windowDC);
    host::DestroyWindow(g_window);
    g_window = nullptr;
  }
  host::InvalidateRect(nullptr, nullptr, host::TRUE);
  WriteAutoOrientation(g_savedAutoOrientation);
}

int WinMain(host::HINSTANCE instance, host::HINSTANCE, const wchar_t*, int showCommand) {
  BuildLightTables();
  // Without its data the game says which file is missing and ends before it
  // changes or writes anything.
  TakeDataFolder(instance);
  if (ReportMissingDataFile()) return kMissingDataExitCode;
  if (!StartUp(instance, showCommand)) return 0;
  const int exitCode = RunMainLoop();
  ShutDown();
  return exitCode;
}
