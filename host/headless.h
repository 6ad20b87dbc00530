// The headless backend: the world of the tests. A virtual millisecond clock,
// scripted input and phone state, failure injection and a log of what the
// program did. Tests call Reset() first; everything here is on the model's
// lock and may be used from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/pace.h"
#include "host/plain_file.h"

namespace host::headless {

// Makes headless the active backend and puts the phone back to its start:
// clock at `startTick`, empty queue, no windows, default screen (480 x 810,
// orientation 0), registry with HKCU\ControlPanel\MotionSensor AutoOrientation
// = 1, backlight on, system volume 0xFFFFFFFF, no failures, empty logs.
void Reset(DWORD startTick = 0);

// --- clock ---------------------------------------------------------------
// Milliseconds since Reset (not wrapped).
uint64_t Now();
// Moves the clock as Sleep on the main thread does (delivers due WOM_DONE).
// Threads made by CreateThread sleep on this clock: the clock stops at each
// of their wakes until they sleep again, and when Advance returns every wake
// that was due has run its pass.
void Advance(DWORD milliseconds);
// What presenting a frame to a window costs on the clock: 0 after Reset
// (tests move the clock themselves); a program run takes a frame step, by
// default the phone's pace, so that a run's seconds are the player's.
void SetFrameMs(DWORD milliseconds);
constexpr DWORD kDefaultFrameMs = kPhonePassMs;
// Threads made by CreateThread from now on run on the main thread, each on a
// stack of its own, switched to at their wakes as above: the same passes at
// the same clock times, without threads handing the clock to one another.
// Only for workers that wait for nothing but the clock and their own end
// (one that waits for the main thread would wait for ever); off after start.
void RunWorkersInTurn(bool inTurn);

// --- input ---------------------------------------------------------------
// Queues a message now (as the outside world would).
void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Timed input: injected into the queue when the clock reaches `at` (ms since
// Reset). Stylus points are window pixels; a null window means the main window.
void AtMessage(uint64_t at, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void AtStylus(uint64_t at, UINT message, int x, int y);  // WM_LBUTTONDOWN/MOUSEMOVE/LBUTTONUP
void AtKey(uint64_t at, int virtualKey, bool down);      // held state + WM_KEYDOWN/UP
void AtShot(uint64_t at, const std::string& pngPath);    // the screen as a PNG
void AtQuit(uint64_t at);                                // WM_CLOSE to the main window
void AtTurn(uint64_t at, DWORD orientation);             // the phone turned (DMDO_0 ... DMDO_270)
void AtBacklight(uint64_t at, bool on);                  // the backlight switched
void AtMemory(uint64_t at);                              // "memory KB ANON" in the run log
// A script's `tap` holds the stylus down this long: over two of the phone's
// passes, so that a tick sees it down however the tap falls between them.
constexpr DWORD kTapMs = 150;
// The latest time a script or a run's end may name: the phone's tick count
// runs 2^32 ms (49 days) before it wraps.
constexpr uint64_t kLatestMs = 0xFFFFFFFFu;
// The longest line a script may have; reading stops there (a longer one is
// refused, whatever follows).
constexpr size_t kScriptLineLimit = 8192;
// Takes a script file (one event a line, `at MS VERB ...`, in any order):
// checks it whole now, and reads its lines again as the clock reaches them
// (a long script takes no more memory than a short one). Any change to the
// file while the run goes (its bytes changed in place, another file renamed
// over it, or its removal) ends the run at the clock's next step once the
// system has told of it, with one line naming it (ScriptFailed); what leaves
// the file and its bytes as they were (its times touched, its permissions
// changed, a second name made for it) is no change. It is opened without
// waiting: false with a message naming the file (and the line) when it is a
// folder or anything else that is not a regular file (a pipe, a device),
// cannot be read, has a line longer than kScriptLineLimit or a line that is
// not an event.
bool LoadScript(const std::string& path, std::string* error);
// Whether `file` is the run's script: the file taken, or the script's pipe.
bool IsTheScript(const FileId& file);
bool ParseScriptLine(const std::string& line, std::string* error);
// A script fed through a named pipe as the run goes, by a program that
// watches the run (its shots) and answers it: the clock does not pass a
// moment until the pipe has given a line for a later one, or closed. The
// lines come in time order (a line for a moment the run has already passed
// takes effect at once); one that is not an event ends the run. False with a
// message when the path is not a named pipe or cannot be opened.
bool OpenScriptPipe(const std::string& path, std::string* error);
// Reads the pipe's lines until one lies beyond `now` (or the pipe closes):
// one line at a time, each read only once every event due by `now` has
// fired, so that a shot asked for at `now` is there before the run waits.
// `fireDue` fires the events due by `now`.
void FeedScriptPipe(uint64_t now, const std::function<void()>& fireDue);
// True when a piped line was not an event, or the script file changed under
// the run: the run then ends, exit code 2.
bool ScriptFailed();
// Virtual time of the last timed event still pending, or 0.
uint64_t LastScheduled();
bool HasPendingEvents();
// Whether a quit (a script's, or a run's end) is still to come.
bool QuitScheduled();
// A program run that is still going when the clock reaches `at` is ended:
// a message on stderr, "exit 3" in the run log, exit code 3.
void SetHardStop(uint64_t at);

void SetKeyHeld(int virtualKey, bool held);

// --- phone state -----------------------------------------------------------
// Screen size at orientation 0 (a quarter turn swaps the two).
void SetScreenSize(int width, int height);
void SetOrientation(DWORD orientation);
DWORD Orientation();
int ScreenWidth();
int ScreenHeight();
void SetOrientationQueryWorks(bool works);
void SetOrientationSetWorks(bool works);
void SetRegistryDword(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD value);
// False when the value is not there.
bool GetRegistryDword(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD* value);
void ClearRegistry();
void SetForeground(HWND window);
HWND Foreground();
void SetBacklight(bool on);
void SetPowerQueryWorks(bool works);
void SetSystemVolume(DWORD volume);
DWORD SystemVolume();
void SetVolumeQueryWorks(bool works);
void SetAnotherInstanceRunning(bool running);
void SetModulePath(const std::wstring& path);
void SetString(UINT id, const std::wstring& text);
bool TaskBarShown();
HWND MainWindow();
// The current screen picture, width x height RGB565.
std::vector<uint16_t> Screen();

// --- failure injection -----------------------------------------------------
void FailWindowCreation(bool fail);
void FailDibSections(bool fail);
void FailWaveOutOpen(bool fail);
// Opening this path for writing fails (the whole path, or a file name that
// matches the path's last part).
void FailFileWrites(const std::string& path);
// Only the next `count` writes to this path (named as above) fail; the ones
// after them work again.
void FailNextFileWrites(const std::string& path, int count);
// Syncing this file or folder to the disk fails (the whole path, or a name
// that matches its last part).
void FailFileSyncs(const std::string& path);
// Removing what stands at this path (named as above) fails, as in a folder
// that may not be changed.
void FailFileRemovals(const std::string& path);

// --- logs ------------------------------------------------------------------
struct Presented {
  uint64_t time;
  HWND window;
  int x, y, width, height;
  std::vector<uint16_t> pixels;  // width x height, RGB565
};
struct RegistryWrite {
  std::wstring key;  // "HKCU\\ControlPanel\\MotionSensor"
  std::wstring name;
  DWORD type;
  std::vector<BYTE> data;
};
struct OrientationSet {
  DWORD orientation;
  DWORD flags;
  bool succeeded;
};
struct ShellCall {
  HWND window;
  DWORD flags;
};
struct WindowCall {
  enum Kind { Show, Enable, Foreground } kind;
  HWND window;
  int value;  // ShowWindow's command, EnableWindow's flag, 0 for SetForegroundWindow
};
struct TextDrawn {
  HWND window;  // the window of the DC drawn on, null for a memory DC
  std::wstring text;
  RECT rect;
  UINT format;
  int backgroundMode;
  COLORREF color;
};
struct WaveCall {
  enum Kind { Open, Write, Reset, Pause, Restart, Volume, Done, Close } kind;
  HWAVEOUT device;
  uint64_t time;
  DWORD value;  // Write/Done: bytes of the buffer; Volume: the volume
};
struct FileWritten {
  std::string path;
  long bytes;
};

// The last presentations (at most `PresentedKept`) and how many there were.
std::vector<Presented> PresentedImages();
constexpr size_t kPresentedKept = 8;
uint64_t PresentedCount();
// Whether copies of the presented images are kept (on after Reset; a whole
// program run turns it off, as its shots read the screen).
void KeepPresentedImages(bool keep);
std::vector<RegistryWrite> RegistryWrites();
std::vector<OrientationSet> OrientationSets();
std::vector<ShellCall> ShellCalls();
std::vector<WindowCall> WindowCalls();
std::vector<TextDrawn> TextsDrawn();
// The preferences given to the input-panel call, in order.
std::vector<DWORD> SipCalls();
// Whether the cursor is clipped, and to which screen rectangle.
bool CursorClipped(RECT* rect);
// The latest wave-out calls (at most kWaveCallsKept), oldest first.
std::vector<WaveCall> WaveCalls();
constexpr size_t kWaveCallsKept = 4096;
std::vector<WaveCall> WaveCallsOf(HWAVEOUT device);
// The latest debug text (at most kDebugTextKept characters).
std::string DebugText();
constexpr size_t kDebugTextKept = 64 * 1024;
// Brushes made and not deleted yet.
int LiveBrushes();
// Debug text also goes to stderr (headless program runs).
void EchoDebugText(bool echo);
// The latest files written (at most kFilesWrittenKept), oldest first.
std::vector<FileWritten> FilesWritten();
constexpr size_t kFilesWrittenKept = 1024;
void ClearLogs();

// --- pictures ----------------------------------------------------------------
// A picture is written only where nothing or a plain file (which it replaces)
// stands: a link, a pipe, a device or a folder at its name is refused, so
// that a write neither goes through it nor waits.
bool WritePng(const std::string& path, const uint16_t* pixels, int width, int height);
bool ReadPng(const std::string& path, std::vector<uint16_t>* pixels, int* width, int* height);
// A binary PPM (P6, 8 bits a channel): quick to write and to read, for a
// program that looks at every frame of a run.
bool WritePpm(const std::string& path, const uint16_t* pixels, int width, int height);
// The screen as a picture: a PPM when the path ends in ".ppm", else a PNG.
// It is written beside the path (the path and kPictureDraft) and then
// renamed to it, so that whoever waits for the file never reads half a
// picture, both within the path's folder held open from the first look to
// the rename. Where `judge` is given, it is asked of each name the picture
// takes (its folder as it is held, the name there and the plain file that
// stands at it, if any) and answers what of the run's own it is, or ""; a
// name so taken is left as it was, the answer in `taken`, and false.
using ShotJudge = std::function<std::string(const FileId& folder, const std::string& name,
                                            const std::optional<FileId>& file)>;
bool SaveScreen(const std::string& path, const ShotJudge& judge = {}, std::string* taken = nullptr);
constexpr const char* kPictureDraft = ".part";
// True when a scripted `shot` could not be written (the run then ends).
bool ShotFailed();
// The game's own files in `folder` (those whose names `own` accepts, and
// `names`, which are found also where the folder cannot be listed), which a
// scripted `shot` never replaces, nor the run's script or log: a shot that
// names one of them, by any name (runlog::OwnFileIs), or whose picture would
// first be written over one, fails as a shot that could not be written.
// Reset forgets them.
void KeepShotsOffFiles(const std::string& folder, std::function<bool(const std::string&)> own,
                       std::vector<std::string> names = {});

}  // namespace host::headless
