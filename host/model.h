// The phone as the host keeps it: windows, the message queue, device contexts,
// bitmaps, the registry, the display and the shell. Shared by both backends;
// only host/ includes this header.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/headless.h"
#include "host/host.h"

namespace host {

struct HostWindow {
  std::wstring className;
  std::wstring title;
  WNDPROC proc = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  bool visible = false;
  bool enabled = true;
  bool minimized = false;
  bool taskBar = false;        // the shell's task bar
  bool desktop = false;        // the desktop window
  bool otherInstance = false;  // the window of another running instance
};

enum class GdiKind { Bitmap, Brush };

struct HostGdiObject {
  GdiKind kind = GdiKind::Bitmap;
  int width = 0, height = 0;  // height positive
  int stride = 0;             // pixels from one row to the next
  int selections = 0;         // DCs it is selected into
  bool topDown = true;
  std::vector<uint16_t> pixels;  // the section's memory
  DWORD colour = 0;              // a brush's colour
};

struct HostDC {
  HostWindow* window = nullptr;  // a window's DC; null for a memory DC
  HostGdiObject* selected = nullptr;
  int backgroundMode = OPAQUE;
  COLORREF textColor = 0;
};

struct HostWaveOut {
  WAVEFORMATEX format{};
  WaveOutCallback callback = nullptr;
  uintptr_t instance = 0;
  DWORD volume = 0xFFFFFFFF;
  bool paused = false;
  std::deque<WAVEHDR*> queue;
  // Progress of the buffer at the head of the queue.
  size_t position = 0;    // bytes of the current pass (the mixer)
  DWORD passesLeft = 0;   // passes after the current one
  double phase = 0;       // the mixer's resampling position between two frames
  uint64_t playedMs = 0;  // virtual milliseconds played (headless)
};

namespace model {

// Guards everything below except the screen image's readers in the backends,
// which take it too. Recursive: window procedures call back into the host.
std::recursive_mutex& Lock();

struct WindowClass {
  WNDPROC proc;
  UINT style;
};

struct Registry {
  struct Value {
    DWORD type;
    std::vector<BYTE> data;
  };
  // Full key path ("HKCU\\ControlPanel\\MotionSensor") to its values.
  std::map<std::wstring, std::map<std::wstring, Value>> keys;
};

struct State {
  std::map<std::wstring, WindowClass> classes;
  std::vector<HostWindow*> windows;  // our own windows, in creation order
  HostWindow taskBar;
  HostWindow desktop;
  HostWindow otherInstance;
  HWND foreground = nullptr;
  HWND mainWindow = nullptr;  // the first top-level window the program made
  std::deque<MSG> queue;
  // The window whose stylus press a main loop took while no pass has run
  // since: its lift waits for that pass (see TakeMessage).
  HWND pressUnread = nullptr;

  // The phone's screen: its native size, the orientation and the picture.
  int nativeWidth = 480, nativeHeight = 810;
  bool heldUpright = false;  // the player holds the phone upright (program::SetHeldUpright)
  DWORD orientation = DMDO_0;
  bool orientationQueryWorks = true;
  bool orientationSetWorks = true;
  std::vector<uint16_t> screen;  // current width x height, RGB565

  Registry registry;
  bool taskBarShown = true;
  int liveBrushes = 0;
  bool backlightOn = true;
  bool powerQueryWorks = true;
  bool volumeQueryWorks = true;

  std::map<UINT, std::wstring> strings;
  std::wstring modulePath;

  // Scripted for the headless backend.
  bool anotherInstance = false;
  bool failWindows = false;
  bool failDibSections = false;
  bool failWaveOut = false;
  std::vector<std::string> failWrites;
  // Paths (or names) whose next writes fail, with how many are still to fail.
  std::vector<std::pair<std::string, int>> failNextWrites;
  std::vector<std::string> failSyncs;
  std::vector<std::string> failRemovals;
  std::map<int, bool> heldKeys;

  // What the program did.
  std::deque<headless::Presented> presented;
  uint64_t presentedCount = 0;
  bool keepPresented = true;
  std::vector<headless::RegistryWrite> registryWrites;
  std::vector<headless::OrientationSet> orientationSets;
  std::vector<headless::ShellCall> shellCalls;
  std::vector<headless::WindowCall> windowCalls;
  std::vector<headless::TextDrawn> textsDrawn;
  std::vector<DWORD> sipCalls;
  bool cursorClipped = false;
  RECT cursorClip{};
  // The records that grow with play keep only their latest part, so that a
  // long run holds its memory as a long session does.
  std::deque<headless::WaveCall> waveCalls;
  std::string debugText;
  bool echoDebug = false;
  std::deque<headless::FileWritten> filesWritten;

  int ScreenWidth() const { return Turned() ? nativeHeight : nativeWidth; }
  int ScreenHeight() const { return Turned() ? nativeWidth : nativeHeight; }
  bool Turned() const { return orientation == DMDO_90 || orientation == DMDO_270; }
};

State& Get();
// Adds an entry to one of the records above, dropping its oldest beyond `kept`.
template <typename Record, typename Entry>
void KeepLatest(Record& record, Entry&& entry, size_t kept) {
  record.push_back(std::forward<Entry>(entry));
  while (record.size() > kept) record.pop_front();
}
// The debug text, keeping its latest headless::kDebugTextKept characters.
void AddDebugText(const char* text);
// Wave-out devices and their queues; never held while a callback runs.
std::mutex& WaveLock();
// Delivers WOM_DONE for these buffers (outside any lock).
struct Done {
  HWAVEOUT device;
  WaveOutCallback callback;
  uintptr_t instance;
  WAVEHDR* header;
};
void DeliverDone(const std::vector<Done>& done);
// Pops the buffer at the head of the device's queue as done (WaveLock held).
void FinishHead(HWAVEOUT device, std::vector<Done>* done);
// Passes of a buffer: its loop count for a looped buffer, else 1.
DWORD PassesOf(const WAVEHDR* header);
void LogWave(headless::WaveCall::Kind kind, HWAVEOUT device, DWORD value);
// The system volume (the null device's); read by the audio thread without
// the model's lock.
DWORD SystemVolume();
void SetSystemVolume(DWORD volume);
// The wave-out calls are logged (headless) or not (SDL2: the audio thread
// never waits for the model).
void SetRecording(bool recording);
std::vector<HWAVEOUT>& WaveDevices();  // under WaveLock

// Back to a phone that has just started (the windows are forgotten).
void Reset();
bool IsWindow(HWND window);
// The screen image sized to the current screen, cleared when the size changed.
void FitScreen();
// Takes the first message matching the filter; pumps the device first. A
// main loop's take (any window, no filter, removing) that finds a stylus lift
// right after the press it took answers "no message" once: the loop's pass
// then runs the game, which reads the stylus down, and the lift comes on the
// next take. So a press and lift between two passes still reach the game as
// a tap, however short the click.
bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The orientation is set: swaps the screen when it turns by a quarter and
// posts WM_SETTINGCHANGE to our windows.
void SetOrientation(DWORD orientation);

}  // namespace model

}  // namespace host
