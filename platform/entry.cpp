// Program entry and the main loop.
#include "platform/entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/data_path.h"
#include "core/game/game.h"
#include "core/save_data.h"
#include "host/file.h"
#include "host/host.h"
#include "host/pace.h"
#include "platform/present.h"
#include "platform/touch_controls.h"
#include "platform/window.h"
#include "render/spans/light_tables.h"
#include "sound/sound_manager.h"
#include "ui/boot_screen.h"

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

namespace {

// The module's path as far as the buffer of `size` characters holds it: its
// folder, up to and with its last separator, as the disk names it, and
// whether the buffer cut the path.
std::string ModuleFolderIn(host::HINSTANCE instance, size_t size, bool* cut) {
  std::vector<wchar_t> path(size, 0);
  const host::DWORD length = host::GetModuleFileNameW(instance, path.data(), static_cast<host::DWORD>(size));
  path[size - 1] = 0;
  *cut = length >= size - 1;
  size_t end = 0;
  for (size_t i = std::wcslen(path.data()); i > 0; --i) {
    if (path[i - 1] == L'\\' || path[i - 1] == L'/') {
      end = i;
      break;
    }
  }
  // The folder's own bytes, whatever they are (host::Utf8FromWide).
  return host::Utf8FromWide(std::wstring(path.data(), end));
}

// The longest name of a data file that must be reached from the folder.
size_t LongestDataFileName() {
  size_t longest = std::strlen(kLevelsFile);
  for (const char* name : kBootDataFiles) longest = std::max(longest, std::strlen(name));
  return longest;
}

// The longest folder path from which every data file's path fits the game's
// buffers (g_dataFolder's size, the longest name and the end).
size_t LongestDataFolder() {
  return sizeof g_dataFolder - 1 - LongestDataFileName();
}

// The program's folder was too long for its data files' paths.
bool g_dataFolderTooLong = false;

}  // namespace

void TakeDataFolder(host::HINSTANCE instance) {
  // The module's name in the phone's buffer of 256 characters: a path cut
  // there would name another folder.
  bool cut = false;
  const std::string folder = ModuleFolderIn(instance, 256, &cut);
  g_dataFolderTooLong = cut || folder.size() > LongestDataFolder();
  // A folder too long for its files' paths is not taken: nothing is read
  // from another, and the start-up says why (ReportUnusableDataFile).
  std::snprintf(g_dataFolder, sizeof g_dataFolder, "%s", g_dataFolderTooLong ? "" : folder.c_str());
}

namespace {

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

// ---- the data files before start-up ----

// The demo data generator is built beside the program.
constexpr const char* kDemoDataTool = "make_demo_data";

const char* ShownFolder() {
  return g_dataFolder[0] != 0 ? g_dataFolder : "./";
}

uint32_t ReadLittle(const uint8_t* b, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[i];
  return v;
}

// True when an archive's table lies in the file and its last position, where
// the data end, is not past the file's end: a file cut short fails here.
// Archives (a u16 count, then u32 positions counted from the table's end) and
// the libraries' indexes (a u16 count of records, u32 position and u16 id) are
// checked; a language pack is one compressed entry behind a 13-byte header.
bool ArchiveWhole(const char* path, const char* name) {
  host::HostFile* file = host::FileOpen(path, "rb");
  if (file == nullptr) return false;
  long size = -1;
  if (host::FileSeek(file, 0, 2) == 0) size = host::FileTell(file);
  bool library = std::strcmp(name, "objectslib.bar") == 0 || std::strcmp(name, "textureslib.bar") == 0;
  bool pack = std::strlen(name) == 6;  // "UK.bar" and the other languages
  bool whole = false;
  uint8_t head[2] = {};
  if (pack) {
    whole = size >= 13;
  } else if (size >= 2 && host::FileSeek(file, 0, 0) == 0 && host::FileRead(head, 1, 2, file) == 2) {
    const long count = static_cast<long>(ReadLittle(head, 2));
    const long record = library ? 6 : 4;
    const long tableEnd = 2 + count * record;
    whole = count >= 1 && tableEnd <= size;
    uint32_t previous = 0;
    for (long i = 0; whole && i < count; ++i) {
      uint8_t b[6] = {};
      if (host::FileRead(b, 1, static_cast<size_t>(record), file) != static_cast<size_t>(record)) {
        whole = false;
        break;
      }
      const uint32_t position = ReadLittle(b, 4);
      whole = position >= previous && tableEnd + static_cast<long>(position) <= size;
      previous = position;
    }
  }
  host::FileClose(file);
  return whole;
}

// The data files checked before start-up: those the boot road reads, in its
// order, then the level archive that every level is read from.
constexpr int kStartUpFileCount = 11;
const char* StartUpFile(int i) {
  return i < 10 ? kBootDataFiles[i] : kLevelsFile;
}

const char* FindMissingStartUpFile() {
  if (const char* missing = FindMissingDataFile()) return missing;
  char path[512];
  if (!BuildDataPath(path, sizeof path, kLevelsFile) || !host::FileExists(path)) return kLevelsFile;
  return nullptr;
}

// How to make the demo data set, as the player types it: `make run` in the
// project's folder when the program runs where that command builds it
// (build/run); elsewhere the generator by its full path when it stands beside
// the program, else `make run` and a copy of what it writes.
void DemoDataRemedy(char* out, size_t size) {
  const char* folder = ShownFolder();
  constexpr const char* kRunFolder = "build/run/";
  const size_t length = std::strlen(folder), tail = std::strlen(kRunFolder);
  char tool[512];
  if (length > tail && std::strcmp(folder + length - tail, kRunFolder) == 0) {
    std::snprintf(out, size,
                  "run `make run` in the project folder\n  %.*s\n(it writes the set beside the program and "
                  "starts the game).\n",
                  static_cast<int>(length - tail), folder);
  } else if (BuildDataPath(tool, sizeof tool, kDemoDataTool) && host::FileExists(tool)) {
    std::snprintf(out, size,
                  "run\n  %s%s %s\n(or `make run` in the project folder, which writes it into build/run).\n",
                  folder, kDemoDataTool, folder);
  } else {
    std::snprintf(out, size,
                  "run `make run` in the project folder, which writes it into build/run, and copy the\n"
                  "files from there into this folder (or start the game from there).\n");
  }
}

}  // namespace

bool ReportUnusableDataFile() {
  if (g_dataFolderTooLong) {
    // Named whole, as far as the system gives it.
    bool cut = false;
    const std::string whole = ModuleFolderIn(nullptr, 32768, &cut);
    host::ReportProblem(
        "%s: the path of the program's folder \"%s\" is %zu bytes long; the game reaches its data files only "
        "from a folder of at most %zu bytes.\nMove the program and its data files to a folder with a shorter "
        "path.\n",
        build::Current().programName, whole.c_str(), whole.size(), LongestDataFolder());
    return true;
  }
  const char* folder = ShownFolder();
  char remedy[600];
  DemoDataRemedy(remedy, sizeof remedy);
  if (const char* missing = FindMissingStartUpFile()) {
    host::ReportProblem(
        "%s: the data file \"%s\" is missing from the folder \"%s\".\n"
        "The game's data files go beside the program. To try the game without them, make the demo\n"
        "data set: %s",
        build::Current().programName, missing, folder, remedy);
    return true;
  }
  char path[512];
  for (int i = 0; i < kStartUpFileCount; ++i) {
    const char* name = StartUpFile(i);
    if (!BuildDataPath(path, sizeof path, name)) continue;
    host::FileState state = host::FileStateOf(path);
    const char* fault = state == host::FileState::Folder       ? "is a folder, not a data file"
                        : state == host::FileState::Unreadable ? host::WhyUnreadable(path)
                        : !ArchiveWhole(path, name)            ? "is cut short or damaged"
                                                               : nullptr;
    if (fault == nullptr) continue;
    host::ReportProblem(
        "%s: the data file \"%s\" in the folder \"%s\" %s.\n"
        "Put a whole copy of it in its place. For the demo data set, move the file away, then %s",
        build::Current().programName, name, folder, fault, remedy);
    return true;
  }
  // A save that is not a readable file cannot be set aside or replaced.
  if (BuildDataPath(path, sizeof path, kSaveFileName)) {
    host::FileState state = host::FileStateOf(path);
    const char* fault = state == host::FileState::Folder       ? "is a folder, not the save file"
                        : state == host::FileState::Unreadable ? host::WhyUnreadable(path)
                                                               : nullptr;
    if (fault != nullptr) {
      host::ReportProblem(
          "%s: \"%s\" in the folder \"%s\" %s.\n"
          "Move it away (or make it readable and writable) and start the game again; without it the\n"
          "game starts afresh and writes a new save.\n",
          build::Current().programName, kSaveFileName, folder, fault);
      return true;
    }
  }
  return false;
}

namespace {

// One pass of the main loop; false when WM_QUIT arrived.
bool RunPass(int* exitCode) {
  if (g_passCount < 5) ++g_passCount;
  PollVolumeKeys();
  if (TakeOneMessage(exitCode)) return g_quit == 0;
  CheckOrientation();
  if (!g_active) {
    host::Sleep(100);
  } else {
    HoldPadUnderStylus();
    g_game->Tick();
    if (g_game->QuitRequested()) g_quit = 1;
    Present(g_windowDC);
    host::Sleep(1);
  }
  return true;
}

}  // namespace

bool TakeOneMessage(int* exitCode) {
  host::MSG msg{};
  if (!host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE)) return false;
  if (msg.message == host::WM_QUIT) {
    g_quit = 1;
    *exitCode = static_cast<int>(msg.wParam);
    return true;
  }
  host::TranslateMessage(&msg);
  host::DispatchMessageW(&msg);
  return true;
}

bool PollVolumeKeys() {
  CSoundManager* sound = g_game != nullptr ? g_game->SoundManager() : nullptr;
  int32_t volume;
  if (host::GetAsyncKeyState(host::VK_F7) & 0x8000) {
    volume = 0;
  } else if (host::GetAsyncKeyState(host::VK_F6) & 0x8000) {
    volume = 200;
  } else {
    return false;
  }
  if (sound != nullptr) {
    sound->volume = volume;
    sound->SetVolume();
    // The keys switch the sound as the options' and the pause menu's Sound
    // item does, so that the item shows what the keys set.
    sound->soundOn = volume != 0 ? 1 : 0;
    if (volume == 0) sound->StopAll();
  }
  return true;
}

namespace {
// The last start-up found the game running already.
bool g_foundRunning = false;
}  // namespace

bool PrepareStartUp(host::HINSTANCE instance, host::WNDPROC windowProc) {
  ResetShellState();
  g_foundRunning = false;
  g_presentBusy = 0;  // a new run in the same process starts free
  g_savedAutoOrientation = static_cast<uint8_t>(ReadAutoOrientation());
  WriteAutoOrientation(0);
  TakeDataFolder(instance);
  host::LoadStringW(instance, 1, g_windowTitle, 100);
  host::LoadStringW(instance, 3, g_windowClass, 100);

  host::WNDCLASSW windowClass{};
  windowClass.style = host::CS_HREDRAW | host::CS_VREDRAW;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = g_windowClass;
  host::RegisterClassW(&windowClass);

  if (host::HWND running = host::FindWindowW(g_windowClass, g_windowTitle)) {
    host::SetForegroundWindow(running);
    host::ShowWindow(running, host::SW_SHOW);
    host::SHFullScreen(running, kFullScreen);
    g_foundRunning = true;
    return false;
  }
  return true;
}

ShellStart StartShell(host::HINSTANCE instance, int showCommand, host::WNDPROC windowProc,
                      bool fullScreenWhenShown) {
  if (!PrepareStartUp(instance, windowProc)) return ShellStart::AlreadyRunning;
  return CreateGameWindow(instance, showCommand, fullScreenWhenShown) ? ShellStart::WindowMade
                                                                      : ShellStart::NoWindow;
}

bool StartUp(host::HINSTANCE instance, int showCommand) {
  switch (StartShell(instance, showCommand, WndProc, true)) {
    case ShellStart::AlreadyRunning:
      // The first instance restores the system settings when it ends.
      return false;
    case ShellStart::NoWindow:
      return FailStartUp();
    case ShellStart::WindowMade:
      break;
  }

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

int RunPasses(bool (*pass)(int* exitCode)) {
  g_quit = 0;
  int exitCode = 0;
  while (!g_quit && pass(&exitCode)) {
  }
  return exitCode;
}

void SleepRestOfPass(host::DWORD start) {
  const auto elapsed = static_cast<int32_t>(host::GetTickCount() - start);
  constexpr auto kPace = static_cast<int32_t>(host::kPhonePassMs);
  if (elapsed < kPace) host::Sleep(static_cast<host::DWORD>(kPace) - static_cast<host::DWORD>(elapsed));
}

int RunMainLoop() {
  return RunPasses(RunPass);
}

void FinishShutDown(void (*deleteBackBuffers)()) {
  if (g_game != nullptr && g_game->SoundManager() != nullptr) g_game->SoundManager()->StopAll();
  if (g_game != nullptr) {
    DestroyGame(g_game);
    GameFree(g_game);
    SetRunningGame(nullptr);
  }
  // No presentation runs after this point: the busy flag stays taken.
  AcquirePresentBusy();
  deleteBackBuffers();
  if (g_window != nullptr) {
    host::ReleaseDC(g_window, g_windowDC);
    host::DestroyWindow(g_window);
    g_window = nullptr;
  }
  host::InvalidateRect(nullptr, nullptr, host::TRUE);
  WriteAutoOrientation(g_savedAutoOrientation);
}

void ShutDown() {
  SetDisplayOrientation(static_cast<uint32_t>(g_restoreOrientation), host::CDS_RESET);
  FinishShutDown(DeleteBackBuffers);
}

int RunProgram(host::HINSTANCE instance, int showCommand, bool (*startUp)(host::HINSTANCE, int),
               int (*mainLoop)(), void (*shutDown)()) {
  // The lit span fillers read the lighting tables.
  BuildLightTables();
  // Without its data the game says which file is missing or unusable and
  // ends before it changes or writes anything.
  TakeDataFolder(instance);
  if (ReportUnusableDataFile()) return kMissingDataExitCode;
  if (!startUp(instance, showCommand)) {
    if (!g_foundRunning) {
      // Nothing was changed for good: the settings are back as they were.
      host::Notice("%s: the game could not start: its window, the game or its frame could not be made.\n",
                   build::Current().programName);
      return kStartFailedExitCode;
    }
    // The player started it again: say why nothing more opens.
    host::Notice("%s: the game is already running; its window was brought to the front.\n",
                 build::Current().programName);
    return kAlreadyRunningExitCode;
  }
  const int exitCode = mainLoop();
  shutDown();
  return exitCode;
}

int WinMain(host::HINSTANCE instance, host::HINSTANCE, const wchar_t*, int showCommand) {
  return RunProgram(instance, showCommand, StartUp, RunMainLoop, ShutDown);
}
