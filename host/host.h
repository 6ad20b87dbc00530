// The phone's system interface, as the game sees it.
//
// Every call the game makes to the window system, graphics, display settings,
// registry, wave-out audio, threads and time, shell, power state and the
// installer-side services goes through this header. The names follow the
// phone's own interface so that game code reads like phone code; the types are
// our own small stand-ins. Two backends implement it: SDL2 (a real window,
// mouse as stylus, audio) and headless (virtual clock, scripted input, a log of
// what the program did). Game code includes this header and nothing of the OS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// ---------------------------------------------------------------------------
// Basic types
using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using SHORT = int16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using MMRESULT = uint32_t;
using WCHAR = wchar_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct HostWindow;
struct HostDC;
struct HostGdiObject;
struct HostKey;
struct HostWaveOut;
struct HostHandle;
struct HostInstance;

using HWND = HostWindow*;
using HDC = HostDC*;
using HGDIOBJ = HostGdiObject*;
using HBITMAP = HostGdiObject*;
using HKEY = HostKey*;
using HWAVEOUT = HostWaveOut*;
using HANDLE = HostHandle*;
using HINSTANCE = HostInstance*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t(0));

inline WORD LOWORD(uintptr_t v) {
  return static_cast<WORD>(v & 0xFFFF);
}
inline WORD HIWORD(uintptr_t v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
inline LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(uint32_t(lo) | (uint32_t(hi) << 16));
}

struct RECT {
  LONG left, top, right, bottom;
};
struct POINT {
  LONG x, y;
};

// ---------------------------------------------------------------------------
// Windows and messages
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_USER = 0x0400;

constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM MK_LBUTTON = 0x0001;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
constexpr int SW_MAXIMIZE = 12;  // the phone's value

constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Virtual keys the game looks at.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
// The desktop window's confirm and back keys (Return and Escape there).
constexpr int VK_ACCEPT = 0x1E;
constexpr int VK_BROWSER_BACK = 0xA6;
// Set in a key message's lParam when the key was already down (a repeat).
constexpr LPARAM KEY_REPEAT_BIT = 0x40000000;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  void* hIcon;
  void* hCursor;
  void* hbrBackground;
  const WCHAR* lpszMenuName;
  const WCHAR* lpszClassName;
};

// Returns a non-zero atom on success.
WORD RegisterClassW(const WNDCLASSW* windowClass);
// Creates the window and sends WM_CREATE (and, for a visible window, the
// activation and focus messages) to its procedure before returning.
HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
// The window's client area, (0, 0) at its top left.
BOOL GetClientRect(HWND window, RECT* rect);
// A client point to a screen point.
BOOL ClientToScreen(HWND window, POINT* point);
// Keeps the stylus (cursor) inside rect; null frees it.
BOOL ClipCursor(const RECT* rect);
// Finds a window by class and title. The game's own window is found in a
// second instance of the program (single-instance lock); "HHTaskBar" finds the
// phone's task bar.
HWND FindWindowW(const WCHAR* className, const WCHAR* title);
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
HWND GetDesktopWindow();
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes at most one message from the queue.
BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Bit 0x8000 set while the key is held.
SHORT GetAsyncKeyState(int virtualKey);
int GetSystemMetrics(int index);

int LoadStringW(HINSTANCE instance, UINT id, WCHAR* buffer, int bufferMax);
DWORD GetModuleFileNameW(HINSTANCE instance, WCHAR* buffer, DWORD size);

// ---------------------------------------------------------------------------
// Display orientation
constexpr DWORD DM_DISPLAYORIENTATION = 0x00800000;
constexpr DWORD DMDO_0 = 0;
constexpr DWORD DMDO_90 = 1;
constexpr DWORD DMDO_180 = 2;
constexpr DWORD DMDO_270 = 4;
constexpr DWORD CDS_TEST = 0x00000002;
constexpr DWORD CDS_RESET = 0x40000000;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;

struct DEVMODEW {
  WORD dmSize;  // the game sets 192
  DWORD dmFields;
  DWORD dmDisplayOrientation;
};

// With CDS_TEST the current orientation is written into mode; otherwise the
// orientation in mode is set (a turn of 90 or 270 degrees swaps the screen
// metrics and sends WM_SETTINGCHANGE).
LONG ChangeDisplaySettingsEx(const WCHAR* device, DEVMODEW* mode, HWND window, DWORD flags, void* param);

// ---------------------------------------------------------------------------
// Shell
constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;
BOOL SHFullScreen(HWND window, DWORD flags);
// The shell's input-panel call: SIP_FORCEDOWN puts the input panel away.
constexpr DWORD SIP_FORCEDOWN = 2;
BOOL SHSipPreference(HWND window, DWORD preference);

// ---------------------------------------------------------------------------
// Registry
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t(0x80000001));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t(0x80000002));
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

LONG RegOpenKeyExW(HKEY parent, const WCHAR* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegCreateKeyExW(HKEY parent, const WCHAR* subKey, DWORD reserved, WCHAR* className, DWORD options,
                     DWORD access, void* security, HKEY* result, DWORD* disposition);
LONG RegQueryValueExW(HKEY key, const WCHAR* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueExW(HKEY key, const WCHAR* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);

// ---------------------------------------------------------------------------
// Graphics: device contexts and 16-bit DIB sections
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// The header followed by the three colour masks (BI_BITFIELDS).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  DWORD bmiColors[3];
};

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// 16-bit sections with 5-6-5 masks; *bits receives the pixel memory.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// Copies from the bitmap selected into source to dest. A copy into a window's
// DC presents the picture in that window.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);

// Brushes and text on a device context. A colour is 0x00BBGGRR.
using COLORREF = DWORD;
using HBRUSH = HostGdiObject*;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT DT_CENTER = 0x0001;
// Both give the previous value.
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
// Draws count characters of text (-1: up to its end) into rect; the height
// of the text drawn, 0 on failure.
int DrawTextW(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format);
HBRUSH CreateSolidBrush(COLORREF color);
// Fills the rectangle (right and bottom excluded) with the brush's colour.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ---------------------------------------------------------------------------
// Threads and time
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
constexpr int THREAD_PRIORITY_HIGHEST = 1;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
constexpr int THREAD_PRIORITY_NORMAL = 3;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

// Milliseconds since start; wraps at 2^32.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
HANDLE CreateThread(void* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId);
HANDLE GetCurrentThread();
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
// Waiting on a thread handle joins the thread.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  int64_t QuadPart;
};
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// ---------------------------------------------------------------------------
// Wave-out audio
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;
constexpr UINT WOM_OPEN = 0x3BB;
constexpr UINT WOM_CLOSE = 0x3BC;
constexpr UINT WOM_DONE = 0x3BD;
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_FUNCTION = 0x00030000;
constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_BEGINLOOP = 0x04;
constexpr DWORD WHDR_ENDLOOP = 0x08;
constexpr DWORD WHDR_INQUEUE = 0x10;

#pragma pack(push, 1)
// 18 bytes, as in a wave file's format chunk plus the extra-size word.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct WAVEHDR {
  char* lpData;
  DWORD dwBufferLength;
  DWORD dwBytesRecorded;
  uintptr_t dwUser;
  DWORD dwFlags;
  DWORD dwLoops;
  WAVEHDR* lpNext;
  uintptr_t reserved;
};

// Called with WOM_DONE when a written buffer has played (from the audio
// thread under SDL2; from the clock under headless).
using WaveOutCallback = void (*)(HWAVEOUT device, UINT message, uintptr_t instance, uintptr_t param1,
                                 uintptr_t param2);

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, uintptr_t callback,
                     uintptr_t instance, DWORD flags);
MMRESULT waveOutClose(HWAVEOUT device);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutReset(HWAVEOUT device);
MMRESULT waveOutPause(HWAVEOUT device);
MMRESULT waveOutRestart(HWAVEOUT device);
// Low word left, high word right, 0 to 0xFFFF each. A null device (or device
// id 0 cast to a handle) reads or sets the system volume.
MMRESULT waveOutSetVolume(HWAVEOUT device, DWORD volume);
MMRESULT waveOutGetVolume(HWAVEOUT device, DWORD* volume);

// ---------------------------------------------------------------------------
// Power state (backlight)
constexpr DWORD POWER_STATE_ON = 0x00010000;
constexpr DWORD POWER_STATE_OFF = 0x00020000;
constexpr DWORD POWER_STATE_IDLE = 0x00100000;
constexpr DWORD POWER_STATE_BACKLIGHTON = 0x02000000;
// Writes the state name and its flags; ERROR_SUCCESS on success.
DWORD GetSystemPowerState(WCHAR* name, DWORD nameLength, DWORD* flags);

// ---------------------------------------------------------------------------
// Message boxes
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
int MessageBoxW(HWND parent, const WCHAR* text, const WCHAR* caption, UINT type);

// ---------------------------------------------------------------------------
// Installer-side services
constexpr UINT SPI_GETOEMINFO = 258;
BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni);
WORD GetSystemDefaultLangID();
WORD GetUserDefaultLangID();

constexpr size_t MAX_PATH = 260;
struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  WCHAR cFileName[MAX_PATH];
};
// Pattern: a folder, a separator and a name with '*' and '?' wildcards.
HANDLE FindFirstFileW(const WCHAR* pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE search);
BOOL DeleteFileW(const WCHAR* path);
BOOL MoveFileW(const WCHAR* from, const WCHAR* to);

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
BOOL CreateProcessW(const WCHAR* application, WCHAR* commandLine, void* processAttributes,
                    void* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
                    const WCHAR* currentFolder, void* startupInfo, PROCESS_INFORMATION* info);

// A name of the disk as wide text and back: UTF-8, where a byte that is no
// part of a well-formed UTF-8 sequence stands for itself (as U+DC80 to
// U+DCFF), so that any name, whatever its bytes, comes back as it was.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace host
