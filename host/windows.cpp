// Windows, messages, keys, strings and the module path of the phone model.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "host/backend.h"
#include "host/desktop_keys.h"
#include "host/model.h"
#include "host/program.h"
#include "host/window_view.h"

namespace host {

namespace model {

// Recursive, because locked code here calls other locked functions: SetOrientation posts messages
// and SetScreenSize calls FitScreen while already holding it.
std::recursive_mutex& Lock() {
  static std::recursive_mutex lock;
  return lock;
}

namespace {

// The link target is not NUL-terminated by readlink, so one byte is kept free for the terminator;
// a failed or empty read gives an empty path.
std::wstring ExecutablePath() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return L"";
  path[n] = 0;
  return WideFromUtf8(path);
}

// Fills a fresh State: the task bar, desktop and other-instance windows are visible from the
// start, the AutoOrientation value holds the DWORD 1 as its four little-endian bytes, string ids 1
// and 3 are set, and the screen buffer gets one zeroed pixel per screen pixel.
void Initial(State& s) {
  s.taskBar.className = L"HHTaskBar";
  s.taskBar.taskBar = true;
  s.taskBar.visible = true;
  s.desktop.className = L"DesktopExplorerWindow";
  s.desktop.desktop = true;
  s.desktop.visible = true;
  s.otherInstance.otherInstance = true;
  s.otherInstance.visible = true;
  s.registry.keys[L"HKCU\\ControlPanel\\MotionSensor"][L"AutoOrientation"] = {REG_DWORD, {1, 0, 0, 0}};
  s.strings[1] = L"Karvessa";
  s.strings[3] = L"Karvessa";
  s.modulePath = ExecutablePath();
  s.screen.assign(size_t(s.ScreenWidth()) * size_t(s.ScreenHeight()), 0);
}

}  // namespace

// The state is built and initialised on the first call only; later calls return the same object.
State& Get() {
  static State* state = [] {
    auto* s = new State;
    Initial(*s);
    return s;
  }();
  return *state;
}

// The three shell windows live inside State and are not in the created-window list, so they are
// matched by address before the list is searched.
bool IsWindow(HWND window) {
  State& s = Get();
  if (window == nullptr) return false;
  if (window == &s.taskBar || window == &s.desktop || window == &s.otherInstance) return true;
  return std::find(s.windows.begin(), s.windows.end(), window) != s.windows.end();
}

// The buffer is refilled with zeros only when the pixel count changes; a resize to the same count
// keeps the current picture.
void FitScreen() {
  State& s = Get();
  size_t size = size_t(s.ScreenWidth()) * size_t(s.ScreenHeight());
  if (s.screen.size() != size) s.screen.assign(size, 0);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(Lock());
  // Each queued message is stamped with the backend's tick count at the moment it is posted.
  MSG msg{window, message, wParam, lParam, backend::Active().TickCount(), {0, 0}};
  Get().queue.push_back(msg);
}

// The backend is pumped before the lock is taken, so input it produces is already queued when the
// search starts.
bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  backend::Active().Pump();
  std::lock_guard lock(Lock());
  State& s = Get();
  auto& queue = s.queue;
  // Only a call with no window, no filter and PM_REMOVE counts as the program's message loop, and
  // only that call holds lifts back. For example, with [down A, up A, key] queued, the first call
  // returns down and marks A, the second skips up and returns key, the third finds nothing and
  // clears the mark, and the fourth returns up.
  const bool loop = window == nullptr && filterMin == 0 && filterMax == 0 && remove;
  // A lift that comes before a pass has read its press waits for that pass;
  // the stylus's later messages wait behind it, in their order, and every
  // other message goes on at its time.
  bool liftHeld = false;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (window != nullptr && it->hwnd != window) continue;
    if ((filterMin != 0 || filterMax != 0) && (it->message < filterMin || it->message > filterMax)) continue;
    // The range WM_MOUSEMOVE to WM_LBUTTONUP takes in WM_LBUTTONDOWN as well, so presses queued
    // after a held lift also wait.
    const bool stylus = it->message >= WM_MOUSEMOVE && it->message <= WM_LBUTTONUP;
    if (loop && stylus && (liftHeld || (it->message == WM_LBUTTONUP && it->hwnd == s.pressUnread))) {
      liftHeld = true;
      continue;
    }
    *msg = *it;
    // The function returns straight after the erase, so the invalidated iterator is never used
    // again.
    if (remove) queue.erase(it);
    // Only a press handed to the loop marks its window; any other message leaves the mark as it
    // was.
    if (loop) s.pressUnread = msg->message == WM_LBUTTONDOWN ? msg->hwnd : s.pressUnread;
    return true;
  }
  // No message: the loop's pass runs the game, which reads the press.
  if (loop) s.pressUnread = nullptr;
  return false;
}

void SetOrientation(DWORD orientation) {
  std::lock_guard lock(Lock());
  State& s = Get();
  // Posting while the lock is held relies on its being recursive; windows are told of the change
  // only when the turned state actually flips.
  bool wasTurned = s.Turned();
  s.orientation = orientation;
  FitScreen();
  if (wasTurned != s.Turned()) {
    backend::Active().ScreenTurned();
    for (HWND w : s.windows) Post(w, WM_SETTINGCHANGE, 0, 0);
  }
}

// Only created windows are deleted; the shell windows are members of State and are rebuilt
// together with it.
void Reset() {
  std::lock_guard lock(Lock());
  State& s = Get();
  for (HWND w : s.windows) delete w;
  s = State{};
  Initial(s);
}

}  // namespace model

using model::Get;
using model::Lock;

// Names on the disk are bytes, most of them UTF-8. A byte that is not part
// of a well-formed UTF-8 sequence becomes a character of its own in the
// range U+DC80 to U+DCFF (which no UTF-8 text holds: it lies among the
// surrogates) and goes back to that byte, so that every name, a folder
// named with a stray byte among them, comes back from wide text as it was.
constexpr uint32_t kByteEscape = 0xDC00;

std::wstring WideFromUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80                ? 0
                      : b >= 0xC2 && b < 0xE0 ? 1
                      : b >= 0xE0 && b < 0xF0 ? 2
                      : b >= 0xF0 && b < 0xF5 ? 3
                                              : -1;
    // The mask keeps the payload bits of a lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For "é" (C3 A9), 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra <= 0 ? b : b & (0x3F >> extra);
    // The sequence counts only when all of its continuation bytes are present; a truncated tail
    // falls back to escaping its lead byte.
    bool whole = extra >= 0 && text.size() - i > static_cast<size_t>(extra);
    for (int k = 1; whole && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (whole && extra > 0)
      whole = code >= kLeast[extra] && code < 0x110000 && (code < 0xD800 || code >= 0xE000);
    if (!whole) {
      out.push_back(static_cast<wchar_t>(kByteEscape + b));
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(code));
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string Utf8FromWide(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const uint32_t c = static_cast<uint32_t>(wc);
    // The escape range is tested before any encoding, so U+DC80 to U+DCFF go back to the single
    // bytes 0x80 to 0xFF. U+20AC, by contrast, is written as E2 82 AC.
    if (c >= kByteEscape + 0x80 && c <= kByteEscape + 0xFF) {
      out.push_back(static_cast<char>(c - kByteEscape));
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

std::wstring Text(const WCHAR* text) {
  return text == nullptr ? std::wstring() : std::wstring(text);
}

// The procedure is read under the lock but called without it. A window that is no longer known
// answers 0, and a window without a procedure gets the default handling.
LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    std::lock_guard lock(Lock());
    if (!model::IsWindow(window)) return 0;
    proc = window->proc;
  }
  if (proc == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return proc(window, message, wParam, lParam);
}

void LogWindowCall(headless::WindowCall::Kind kind, HWND window, int value) {
  std::lock_guard lock(Lock());
  Get().windowCalls.push_back({kind, window, value});
}

}  // namespace

// A name that is already registered fails with 0; otherwise the number of registered classes is
// returned as the atom, so the first class gets 1.
WORD RegisterClassW(const WNDCLASSW* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr) return 0;
  std::lock_guard lock(Lock());
  auto& classes = Get().classes;
  std::wstring name = windowClass->lpszClassName;
  if (classes.count(name) != 0) return 0;
  classes[name] = {windowClass->lpfnWndProc, windowClass->style};
  return static_cast<WORD>(classes.size());
}

HWND CreateWindowExW(DWORD, const WCHAR* className, const WCHAR* title, DWORD style, int x, int y, int width,
                     int height, HWND parent, void*, HINSTANCE, void*) {
  HWND window = nullptr;
  // The size line is built under the lock and written to the run log only after the lock is
  // released.
  char shownLine[48] = {};
  {
    std::lock_guard lock(Lock());
    model::State& s = Get();
    auto it = s.classes.find(Text(className));
    if (it == s.classes.end()) return nullptr;
    if (!backend::Active().CanCreateWindow()) return nullptr;
    window = new HostWindow;
    window->className = Text(className);
    window->title = Text(title);
    window->proc = it->second.proc;
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    window->visible = (style & WS_VISIBLE) != 0;
    s.windows.push_back(window);
    // The first top-level window becomes the main window. Unless the phone is held upright, a
    // 480x800 screen is logged as "window 800x480".
    if (parent == nullptr && s.mainWindow == nullptr) {
      s.mainWindow = window;
      // The program's window shows the phone's screen as the player holds it.
      const view::Size picture = view::PictureSize({s.ScreenWidth(), s.ScreenHeight()}, !s.heldUpright);
      std::snprintf(shownLine, sizeof shownLine, "window %dx%d", picture.width, picture.height);
    }
    backend::Active().WindowCreated(window);
  }
  if (shownLine[0] != 0) backend::OnRunLog(shownLine);
  // WM_CREATE always comes first; a visible window then becomes the foreground and receives
  // WM_ACTIVATE and WM_SETFOCUS, in that order.
  CallProc(window, WM_CREATE, 0, 0);
  if (window->visible) {
    {
      std::lock_guard lock(Lock());
      Get().foreground = window;
    }
    CallProc(window, WM_ACTIVATE, WA_ACTIVE, 0);
    CallProc(window, WM_SETFOCUS, 0, 0);
  }
  return window;
}

BOOL DestroyWindow(HWND window) {
  {
    std::lock_guard lock(Lock());
    model::State& s = Get();
    auto it = std::find(s.windows.begin(), s.windows.end(), window);
    if (it == s.windows.end()) return FALSE;
  }
  // WM_DESTROY is sent without the lock. The window is looked up again afterwards because its
  // procedure may already have destroyed it, in which case nothing is left to do.
  CallProc(window, WM_DESTROY, 0, 0);
  std::lock_guard lock(Lock());
  model::State& s = Get();
  auto it = std::find(s.windows.begin(), s.windows.end(), window);
  if (it == s.windows.end()) return TRUE;
  backend::Active().WindowDestroyed(window);
  s.windows.erase(it);
  if (s.foreground == window) s.foreground = nullptr;
  if (s.mainWindow == window) s.mainWindow = nullptr;
  // Messages still queued for it go nowhere.
  std::erase_if(s.queue, [window](const MSG& m) { return m.hwnd == window; });
  delete window;
  return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
  // The call is logged before the window is checked, so calls on unknown windows appear in the log
  // too.
  LogWindowCall(headless::WindowCall::Show, window, command);
  std::lock_guard lock(Lock());
  model::State& s = Get();
  if (!model::IsWindow(window)) return FALSE;
  BOOL wasVisible = window->visible ? TRUE : FALSE;
  // Another instance's window is only raised; its visibility is left alone and reported as it was.
  if (window->otherInstance) {
    backend::Active().RaiseOtherInstance();
    return wasVisible;
  }
  window->visible = command != SW_HIDE;
  window->minimized = command == SW_MINIMIZE;
  if (window->taskBar) s.taskBarShown = window->visible && !window->minimized;
  // Only the program's own windows reach the backend; the shell windows just change their flags.
  if (!window->taskBar && !window->desktop) backend::Active().WindowShown(window, command);
  return wasVisible;
}

BOOL UpdateWindow(HWND window) {
  return model::IsWindow(window) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  LogWindowCall(headless::WindowCall::Enable, window, enable);
  std::lock_guard lock(Lock());
  if (!model::IsWindow(window)) return FALSE;
  // TRUE means the window was disabled before this call, whatever the new state is.
  BOOL wasDisabled = window->enabled ? FALSE : TRUE;
  window->enabled = enable != FALSE;
  return wasDisabled;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  // A null window stands for all windows and is accepted.
  return window == nullptr || model::IsWindow(window) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  std::lock_guard lock(Lock());
  if (!model::IsWindow(window)) return FALSE;
  window->x = x;
  window->y = y;
  window->width = width;
  window->height = height;
  return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  std::lock_guard lock(Lock());
  if (rect == nullptr || !model::IsWindow(window)) return FALSE;
  *rect = {0, 0, window->width, window->height};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  std::lock_guard lock(Lock());
  if (point == nullptr || !model::IsWindow(window)) return FALSE;
  point->x += window->x;
  point->y += window->y;
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  std::lock_guard lock(Lock());
  model::State& s = Get();
  s.cursorClipped = rect != nullptr;
  s.cursorClip = rect != nullptr ? *rect : RECT{};
  return TRUE;
}

HWND FindWindowW(const WCHAR* className, const WCHAR* title) {
  std::lock_guard lock(Lock());
  model::State& s = Get();
  std::wstring cls = Text(className);
  // The task bar class always yields the built-in task bar, even when a created window uses the
  // same class name.
  if (cls == L"HHTaskBar") return &s.taskBar;
  for (HWND w : s.windows) {
    // A null class or title matches any window; the first match in creation order wins.
    if ((className == nullptr || w->className == cls) && (title == nullptr || w->title == title)) return w;
  }
  if (className == nullptr) return nullptr;
  HWND other = backend::Active().FindOtherInstance(className);
  if (other != nullptr) {
    // The one shared other-instance window takes the names from the latest successful lookup.
    s.otherInstance.className = cls;
    s.otherInstance.title = Text(title);
    return &s.otherInstance;
  }
  return nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  LogWindowCall(headless::WindowCall::Foreground, window, 0);
  std::lock_guard lock(Lock());
  model::State& s = Get();
  if (!model::IsWindow(window)) return FALSE;
  if (window->otherInstance) {
    backend::Active().RaiseOtherInstance();
    return TRUE;
  }
  s.foreground = window;
  if (!window->taskBar && !window->desktop) backend::Active().WindowShown(window, SW_SHOW);
  return TRUE;
}

HWND GetForegroundWindow() {
  std::lock_guard lock(Lock());
  return Get().foreground;
}

HWND GetDesktopWindow() {
  std::lock_guard lock(Lock());
  return &Get().desktop;
}

// Every message gets 0 here.
LRESULT DefWindowProcW(HWND, UINT message, WPARAM, LPARAM) {
  // The default handling of a phone window: closing destroys it; nothing else
  // needs an answer here.
  return 0;
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  // Only the PM_REMOVE bit decides whether the message leaves the queue.
  return model::TakeMessage(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  return msg != nullptr ? TRUE : FALSE;
}

namespace {

// The run log names each input as the window procedure is handed it, at the
// moment it is: "stylus down|move|up X Y" (the window's point, as the
// procedure reads it) and "key NAME down|up" (the desktop key's name, or the
// window key's number where no desktop key reaches it).
void LogInput(const MSG& msg) {
  char line[64];
  if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_LBUTTONUP) {
    const char* verb = msg.message == WM_LBUTTONDOWN ? "down" : msg.message == WM_LBUTTONUP ? "up" : "move";
    // The low word of lParam is x and the high word is y, so lParam 0x00C80064 logs "stylus down
    // 100 200".
    std::snprintf(line, sizeof line, "stylus %s %u %u", verb,
                  unsigned{LOWORD(static_cast<uintptr_t>(msg.lParam))},
                  unsigned{HIWORD(static_cast<uintptr_t>(msg.lParam))});
  } else if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
    const char* state = msg.message == WM_KEYDOWN ? "down" : "up";
    const std::string_view name = DesktopKeyName(static_cast<int>(msg.wParam));
    if (name.empty()) {
      std::snprintf(line, sizeof line, "key %d %s", static_cast<int>(msg.wParam), state);
    } else {
      std::snprintf(line, sizeof line, "key %.*s %s", static_cast<int>(name.size()), name.data(), state);
    }
  } else {
    return;
  }
  backend::OnRunLog(line);
}

}  // namespace

LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  bool window;
  {
    std::lock_guard lock(Lock());
    window = model::IsWindow(msg->hwnd);
  }
  // Input for a window that is gone is not logged; CallProc then answers 0 for it.
  if (window) LogInput(*msg);
  return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard lock(Lock());
    // A null window posts a message that belongs to no window, as WM_QUIT does.
    if (window != nullptr && !model::IsWindow(window)) return FALSE;
    // Windows of the shell and of another instance take no messages of ours.
    if (window != nullptr && (window->taskBar || window->desktop || window->otherInstance)) return TRUE;
  }
  model::Post(window, message, wParam, lParam);
  return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure runs at once on the caller's thread, skipping the queue.
  return CallProc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  // The exit code travels in wParam of a WM_QUIT that belongs to no window.
  model::Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

SHORT GetAsyncKeyState(int virtualKey) {
  return backend::Active().KeyState(virtualKey);
}

int GetSystemMetrics(int index) {
  // The backend gets an idle turn before each query; any index other than the two screen sizes
  // gives 0.
  backend::Active().Idle();
  std::lock_guard lock(Lock());
  if (index == SM_CXSCREEN) return Get().ScreenWidth();
  if (index == SM_CYSCREEN) return Get().ScreenHeight();
  return 0;
}

int LoadStringW(HINSTANCE, UINT id, WCHAR* buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  std::lock_guard lock(Lock());
  auto it = Get().strings.find(id);
  if (it == Get().strings.end()) {
    buffer[0] = 0;
    return 0;
  }
  // At most bufferMax - 1 characters are copied and a terminator is always written; an 8-character
  // string in a 5-character buffer gives 4 characters and returns 4.
  int n = std::min<int>(static_cast<int>(it->second.size()), bufferMax - 1);
  std::wmemcpy(buffer, it->second.data(), size_t(n));
  buffer[n] = 0;
  return n;
}

DWORD GetModuleFileNameW(HINSTANCE, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  std::lock_guard lock(Lock());
  const std::wstring& path = Get().modulePath;
  // As the phone does: a path too long for the buffer is cut and ended.
  DWORD n = std::min<DWORD>(static_cast<DWORD>(path.size()), size - 1);
  std::wmemcpy(buffer, path.data(), n);
  buffer[n] = 0;
  return n;
}

}  // namespace host

namespace host::program {

void SetScreenSize(int width, int height) {
  std::lock_guard lock(model::Lock());
  model::Get().nativeWidth = width;
  model::Get().nativeHeight = height;
  // The screen buffer is resized to the new dimensions before the lock is released.
  model::FitScreen();
}

void SetHeldUpright(bool upright) {
  std::lock_guard lock(model::Lock());
  model::Get().heldUpright = upright;
}

bool HeldUpright() {
  std::lock_guard lock(model::Lock());
  return model::Get().heldUpright;
}

void SetString(UINT id, const std::wstring& text) {
  std::lock_guard lock(model::Lock());
  model::Get().strings[id] = text;
}

void SetModulePath(const std::wstring& path) {
  std::lock_guard lock(model::Lock());
  model::Get().modulePath = path;
}

std::wstring ModulePath() {
  std::lock_guard lock(model::Lock());
  return model::Get().modulePath;
}

std::string ModuleFolder() {
  std::wstring path = ModulePath();
  size_t slash = path.find_last_of(L'/');
  // The trailing slash is kept, so "/a/b/game" gives "/a/b/"; a path without any slash gives an
  // empty string.
  return slash == std::wstring::npos ? std::string() : Utf8FromWide(path.substr(0, slash + 1));
}

}  // namespace host::program
