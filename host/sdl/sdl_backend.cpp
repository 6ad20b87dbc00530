// The SDL2 backend. The phone's screen is shown in a desktop window scaled to
// fit (nearest pixels, aspect kept); the registry, the display orientation,
// the shell and the backlight stay in the host's model and change nothing on
// the desktop. A screen taller than wide is shown as the player holds the
// phone, sideways (see window_view.h), or upright.
//
// Keys: see desktop_keys.h; F8 shows the phone sideways or upright, F9 turns
// the device, F10 switches the backlight.
#include "host/sdl/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/backend.h"
#include "host/desktop_keys.h"
#include "host/instance_lock.h"
#include "host/mixer.h"
#include "host/model.h"
#include "host/pace.h"
#include "host/run_log.h"
#include "host/sdl/screen_texture.h"
#include "host/window_view.h"

namespace host::sdl {

namespace {

std::atomic<bool> g_displayOpen{false};
// The window's texture may take 5-6-5 pixels as they are (tests turn it off).
bool g_uploadAsItIs = true;

// Xlib ends the process from its own error handler when the display goes
// away. The game's threads are still running then, so the static destructors
// must not run under them: leave at once.
void LeaveOnLostDisplay() {
  if (!g_displayOpen.load() || runlog::ExitSeen()) return;
  std::fputs("Karvessa: the connection to the display was lost\n", stderr);
  std::fflush(stderr);
  _exit(1);
}

using model::Get;
using model::Lock;

constexpr int kAudioRate = 44100;
// Behind the title while the game is in the background.
constexpr const char* kPausedTitle = " - paused (click the window to go on)";

// While it lives, what the display and sound libraries print on stderr (their
// probing of drivers that are not there) is dropped, unless --verbose asked
// for it; the program says itself what it could not open.
class QuietLibraries {
 public:
  QuietLibraries() {
    if (backend::EchoDebugText()) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || sink < 0 || dup2(sink, STDERR_FILENO) < 0) Restore();
    if (sink >= 0) close(sink);
  }
  ~QuietLibraries() { Restore(); }
  QuietLibraries(const QuietLibraries&) = delete;
  QuietLibraries& operator=(const QuietLibraries&) = delete;

  // stderr as it was (at the end of the scope at the latest).
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

 private:
  int saved_ = -1;
};

// The desktop key that GetAsyncKeyState's virtual key stands for.
SDL_Scancode ScancodeOf(int vk) {
  switch (vk) {
    case VK_ESCAPE:
      return SDL_SCANCODE_PAUSE;
    case VK_ACCEPT:
      return SDL_SCANCODE_RETURN;
    case VK_BROWSER_BACK:
      return SDL_SCANCODE_ESCAPE;
    case VK_LEFT:
      return SDL_SCANCODE_LEFT;
    case VK_UP:
      return SDL_SCANCODE_UP;
    case VK_RIGHT:
      return SDL_SCANCODE_RIGHT;
    case VK_DOWN:
      return SDL_SCANCODE_DOWN;
    case VK_F6:
      return SDL_SCANCODE_F6;
    case VK_F7:
      return SDL_SCANCODE_F7;
    default:
      break;
  }
  if (vk >= 'A' && vk <= 'Z') return SDL_Scancode(SDL_SCANCODE_A + (vk - 'A'));
  if (vk >= '1' && vk <= '9') return SDL_Scancode(SDL_SCANCODE_1 + (vk - '1'));
  if (vk == '0') return SDL_SCANCODE_0;
  return SDL_SCANCODE_UNKNOWN;
}

// The window key of a desktop key, or 0 (F8, F9 and F10 are the host's own).
int VirtualKeyOf(SDL_Scancode code) {
  std::string name = SDL_GetScancodeName(code);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return WindowKeyOf(name);
}

class SdlDevice final : public backend::Device {
 public:
  bool Open(std::string* error) {
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // X wherever there is an X display (also beside Wayland, as SDL itself
    // prefers): its message box is SDL's own, Wayland's is an outside program.
    // SDL_VIDEODRIVER still chooses.
    if (SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") == nullptr)
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    int failed;
    {
      QuietLibraries quiet;
      failed = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    if (failed != 0) {
      *error = SDL_GetError();
      return false;
    }
    // SDL falls back to a display-less driver; that is no display for us
    // unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver != nullptr ? driver : "";
    if ((name == "dummy" || name == "offscreen" || name == "evdev") &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      *error = "only the " + name + " video driver";
      SDL_Quit();
      return false;
    }
    start_ = SDL_GetTicks64();
    thread_ = std::this_thread::get_id();
    static const bool registered = std::atexit(LeaveOnLostDisplay) == 0;
    (void)registered;
    g_displayOpen = true;
    model::SetRecording(false);
    OpenAudio();
    return true;
  }

  void Close() {
    g_displayOpen = false;
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    DestroyView();
    instance_.reset();
    other_.reset();
    SDL_Quit();
  }

  uint64_t Now() override { return SDL_GetTicks64() - start_; }
  DWORD TickCount() override { return static_cast<DWORD>(Now()); }

  // The main thread's wait after a present ends the ticking pass: it lasts
  // until the phone's pace has passed since the pass began (the end of the
  // last such wait), so that the game runs at the speed it was made for and
  // a loop that presents every pass (a static menu too) keeps no core busy.
  // A pass slower than the pace is not made up for, as on the phone.
  void Sleep(DWORD milliseconds, bool worker) override {
    if (worker || !presentedSinceSleep_) {
      SDL_Delay(static_cast<Uint32>(milliseconds));
      return;
    }
    presentedSinceSleep_ = false;
    // In microseconds: a pass is never a millisecond short of the pace.
    const uint64_t wait = PaceWait(uint64_t{milliseconds} * 1000, passStart_, Micros(), kPhonePassMs * 1000);
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    passStart_ = Micros();
  }

  static uint64_t Micros() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }

  void Idle() override { Pump(); }

  void Pump() override {
    // Only the thread that opened the display reads its events.
    if (std::this_thread::get_id() != thread_) return;
    PlaySilently();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (instance_ && instance_->TakeFrontRequest() && window_ != nullptr) {
      SDL_RestoreWindow(window_);
      SDL_RaiseWindow(window_);
    }
  }

  SHORT KeyState(int vk) override {
    if (vk == VK_LBUTTON) return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) ? SHORT(0x8000) : 0;
    SDL_Scancode code = ScancodeOf(vk);
    if (code == SDL_SCANCODE_UNKNOWN) return 0;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // A desktop key pressed and let go between two reads (a quick tap, read
    // once a pass) still reads as held once: the phone's own keys are never
    // that quick.
    const bool tapped = pressedSinceRead_[code];
    pressedSinceRead_[code] = false;
    return keys[code] || tapped ? SHORT(0x8000) : SHORT(0);
  }

  void WindowCreated(HWND window) override {
    if (window != Get().mainWindow || window_ != nullptr) return;
    main_ = window;
    instance_ = std::make_unique<InstanceLock>(Utf8FromWide(window->className));
    instance_->Acquire();
    title_ = Utf8FromWide(window->title);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 64, 64,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
      return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    sideways_ = !Get().heldUpright;  // as the player holds the phone (F8 turns it)
    FitView();
    if (window->visible) SDL_ShowWindow(window_);
  }

  void WindowShown(HWND window, int command) override {
    if (window != main_ || window_ == nullptr) return;
    if (command == SW_MINIMIZE || command == SW_HIDE) {
      // Sent to the background: the game is paused and the next click in the
      // window brings it back. Without a window manager the window stays
      // where it is, its picture still: its title says why.
      background_ = true;
      SDL_SetWindowTitle(window_, (title_ + kPausedTitle).c_str());
      SDL_MinimizeWindow(window_);
    } else {
      background_ = false;
      SDL_SetWindowTitle(window_, title_.c_str());
      if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
      SDL_ShowWindow(window_);
    }
  }

  void WindowDestroyed(HWND window) override {
    if (window != main_) return;
    DestroyView();
    main_ = nullptr;
  }

  void Presented(HWND, int x, int y, int width, int height, const uint16_t* pixels, int pitch) override {
    presentedSinceSleep_ = true;
    Show(SDL_Rect{x, y, width, height}, pixels, pitch);
  }

  void Problem(const char* text) override {
    Device::Problem(text);
    // SDL's own message box, on the display the game opened (without one the
    // console has said it all). Without a parent window SDL first tries an
    // outside program (zenity, under Wayland's rules); a hidden window of the
    // display as the parent keeps it to the box that SDL draws itself.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // The parent is never shown; it centres the box on the game window's
    // display (the first display before there is a window).
    const view::Rect at = view::MessageBoxParent(MessageBoxDisplay());
    SDL_Window* parent = SDL_CreateWindow("Karvessa", at.x, at.y, std::max(1, at.width),
                                          std::max(1, at.height), SDL_WINDOW_HIDDEN);
    if (parent == nullptr) {
      std::fprintf(stderr, "(no message box: %s)\n", SDL_GetError());
      return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Karvessa", text, parent) != 0) {
      std::fprintf(stderr, "(no message box: %s)\n", SDL_GetError());
    }
    SDL_DestroyWindow(parent);
  }

  // The display the game's window stands on, else the first: its bounds.
  view::Rect MessageBoxDisplay() {
    int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_Rect bounds{0, 0, 640, 480};
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) bounds = {0, 0, 640, 480};
    return {bounds.x, bounds.y, bounds.w, bounds.h};
  }

  std::string Title() const { return window_ != nullptr ? SDL_GetWindowTitle(window_) : ""; }

  void ScreenTurned() override { FitView(); }

  HWND FindOtherInstance(const WCHAR* className) override {
    other_ = std::make_unique<InstanceLock>(Utf8FromWide(className));
    if (!other_->HeldByAnother()) {
      other_.reset();
      return nullptr;
    }
    return reinterpret_cast<HWND>(uintptr_t(1));
  }

  void RaiseOtherInstance() override {
    if (other_) other_->AskToFront();
  }

  ScreenTexture::Upload Upload() const { return texture_.How(); }

  bool ReadWindow(std::vector<uint16_t>* pixels, int* width, int* height) {
    int w = 0, h = 0;
    if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
      return false;
    }
    pixels->assign(size_t(w) * size_t(h), 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB565, pixels->data(), w * 2) != 0) {
      return false;
    }
    *width = w;
    *height = h;
    return true;
  }

 private:
  void OpenAudio() {
    QuietLibraries quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{};
      want.freq = kAudioRate;
      want.format = AUDIO_S16SYS;
      want.channels = 2;
      want.samples = 1024;
      want.callback = [](void*, Uint8* stream, int bytes) {
        mixer::Mix(reinterpret_cast<int16_t*>(stream), bytes / 4, kAudioRate);
      };
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (audio_ == 0) {
      quiet.Restore();
      std::fprintf(stderr, "no audio device (%s); the game runs silent\n", SDL_GetError());
      silentSince_ = SDL_GetTicks64();
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }

  // Without an audio device the buffers still play, silently, in real time.
  void PlaySilently() {
    if (audio_ != 0 || silentSince_ == 0) return;
    uint64_t now = SDL_GetTicks64();
    int frames = static_cast<int>((now - silentSince_) * kAudioRate / 1000);
    if (frames <= 0) return;
    silentSince_ += uint64_t(frames) * 1000 / kAudioRate;
    scratch_.resize(size_t(frames) * 2);
    mixer::Mix(scratch_.data(), frames, kAudioRate);
  }

  void DestroyView() {
    texture_.Destroy();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
  }

  view::Size ScreenSize() { return {Get().ScreenWidth(), Get().ScreenHeight()}; }

  // The window and the picture follow the screen's size and the view, scaled
  // to fit the desktop with the aspect kept. The texture holds the screen as
  // it stands (5-6-5 as the game presents it, where the renderer takes it so);
  // a turned view turns it while drawing.
  void FitView() {
    if (window_ == nullptr || renderer_ == nullptr) return;
    std::lock_guard lock(Lock());
    const view::Size screen = ScreenSize();
    picture_ = view::PictureSize(screen, sideways_);
    int w = picture_.width, h = picture_.height;
    texture_.Make(renderer_, screen.width, screen.height, g_uploadAsItIs);
    textureSize_ = screen;
    SDL_RenderSetLogicalSize(renderer_, w, h);
    SDL_Rect usable{0, 0, w, h};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) usable = {0, 0, w, h};
    double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
    SDL_SetWindowSize(window_, std::max(1, int(w * scale)), std::max(1, int(h * scale)));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    Show();
  }

  // Shows the screen. A presented rectangle (pixels with a pitch in pixels,
  // inside the screen image) goes into the texture straight from where it
  // was presented; otherwise the whole screen image does.
  void Show(const SDL_Rect& presented = {0, 0, 0, 0}, const uint16_t* pixels = nullptr, int pitch = 0) {
    if (renderer_ == nullptr || texture_.Texture() == nullptr) return;
    std::lock_guard lock(Lock());
    const model::State& s = Get();
    view::Size screen = ScreenSize();
    // A turn not yet fitted keeps the last picture until FitView comes.
    if (screen.width != textureSize_.width || screen.height != textureSize_.height ||
        view::PictureSize(screen, sideways_).width != picture_.width ||
        s.screen.size() != size_t(screen.width) * size_t(screen.height)) {
      return;
    }
    if (!s.backlightOn) {
      // A dark screen while the backlight is off.
      dark_.resize(s.screen.size());
      for (size_t i = 0; i < dark_.size(); ++i) dark_[i] = uint16_t((s.screen[i] >> 2) & 0x39E7);
      texture_.Put(0, 0, screen.width, screen.height, dark_.data(), screen.width);
    } else if (pixels != nullptr) {
      texture_.Put(presented.x, presented.y, presented.w, presented.h, pixels, pitch);
    } else {
      texture_.Put(0, 0, screen.width, screen.height, s.screen.data(), screen.width);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (view::Turned(screen, sideways_)) {
      // A quarter counter-clockwise about the picture's centre: the screen's
      // top-right corner comes to the window's top-left.
      const SDL_Rect upright{(screen.height - screen.width) / 2, (screen.width - screen.height) / 2,
                             screen.width, screen.height};
      SDL_RenderCopyEx(renderer_, texture_.Texture(), nullptr, &upright, -90.0, nullptr, SDL_FLIP_NONE);
    } else {
      SDL_RenderCopy(renderer_, texture_.Texture(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
  }

  // A game sent to the background comes back as when the player returns to
  // it on the phone: activated and focused. The click itself is not a tap.
  void BringBack() {
    background_ = false;
    inactive_ = false;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    {
      std::lock_guard lock(Lock());
      Get().foreground = main_;
    }
    PostToMain(WM_ACTIVATE, WA_ACTIVE, 0);
    PostToMain(WM_SETFOCUS, 0, 0);
  }

  void PostToMain(UINT message, WPARAM wParam, LPARAM lParam) {
    if (main_ != nullptr) model::Post(main_, message, wParam, lParam);
  }

  // The player closes the window: the game's window is asked to close; while
  // there is none (before it is made, after it is gone) the program's loop is
  // ended at once, so that a close request is never lost.
  void RequestClose() {
    if (main_ != nullptr) {
      model::Post(main_, WM_CLOSE, 0, 0);
    } else {
      model::Post(nullptr, WM_QUIT, 0, 0);
    }
  }

  // A window point (the renderer has undone the window scale) on the screen.
  LPARAM Point(int x, int y) {
    std::lock_guard lock(Lock());
    view::Point p = view::ScreenPoint({x, y}, ScreenSize(), sideways_);
    return MAKELPARAM(WORD(p.x), WORD(p.y));
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        RequestClose();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          RequestClose();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          {
            std::lock_guard lock(Lock());
            Get().foreground = main_;
          }
          inactive_ = false;
          PostToMain(WM_ACTIVATE, WA_ACTIVE, 0);
          PostToMain(WM_SETFOCUS, 0, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          {
            std::lock_guard lock(Lock());
            Get().foreground = &Get().desktop;
          }
          inactive_ = true;
          PostToMain(WM_ACTIVATE, WA_INACTIVE, 0);
          PostToMain(WM_KILLFOCUS, 0, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Show();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A game sent to the background, or left without the focus (which
        // pauses it, on screen or not), comes back at a click, whether or
        // not the window has the keyboard's focus again.
        if ((background_ || inactive_) && e.button.which != SDL_TOUCH_MOUSEID) {
          BringBack();
          break;
        }
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          stylusDown_ = true;
          PostToMain(WM_LBUTTONDOWN, MK_LBUTTON, Point(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && stylusDown_) {
          stylusDown_ = false;
          PostToMain(WM_LBUTTONUP, 0, Point(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // A stylus only moves on the screen: no moves while the button is up.
        if (stylusDown_) PostToMain(WM_MOUSEMOVE, MK_LBUTTON, Point(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        SDL_Scancode code = e.key.keysym.scancode;
        if (down && code >= 0 && code < SDL_NUM_SCANCODES) pressedSinceRead_[code] = true;
        if (code == SDL_SCANCODE_F8 && down && !e.key.repeat) {
          sideways_ = !sideways_;
          FitView();
        } else if (code == SDL_SCANCODE_F9 && down && !e.key.repeat) {
          DWORD now;
          {
            std::lock_guard lock(Lock());
            now = Get().orientation;
          }
          model::SetOrientation(now == DMDO_0 || now == DMDO_180 ? DMDO_90 : DMDO_0);
        } else if (code == SDL_SCANCODE_F10 && down && !e.key.repeat) {
          {
            std::lock_guard lock(Lock());
            Get().backlightOn = !Get().backlightOn;
          }
          Show();
        } else if (int vk = VirtualKeyOf(code); vk != 0) {
          LPARAM flags = !down ? LPARAM(0xC0000001) : e.key.repeat ? KEY_REPEAT_BIT | 1 : 1;
          PostToMain(down ? WM_KEYDOWN : WM_KEYUP, WPARAM(vk), flags);
        }
        break;
      }
      default:
        break;
    }
  }

  uint64_t start_ = 0;
  std::thread::id thread_;
  SDL_AudioDeviceID audio_ = 0;
  uint64_t silentSince_ = 0;
  std::vector<int16_t> scratch_;
  SDL_Window* window_ = nullptr;
  std::string title_;  // the game window's own title
  SDL_Renderer* renderer_ = nullptr;
  ScreenTexture texture_;
  bool sideways_ = true;          // the phone held sideways (F8)
  view::Size picture_{0, 0};      // the window's picture, in screen pixels
  view::Size textureSize_{0, 0};  // the texture's size: the screen's
  std::vector<uint16_t> dark_;    // the screen while the backlight is off
  HWND main_ = nullptr;
  bool stylusDown_ = false;
  // The keys pressed since GetAsyncKeyState last read them.
  std::array<bool, SDL_NUM_SCANCODES> pressedSinceRead_{};
  bool background_ = false;           // minimised by the game: a click brings it back
  bool inactive_ = false;             // the focus went elsewhere: a click brings it back too
  bool presentedSinceSleep_ = false;  // a frame reached the window since the last wait
  uint64_t passStart_ = 0;            // when the pass began (us): the end of the last paced wait
  std::unique_ptr<InstanceLock> instance_;
  std::unique_ptr<InstanceLock> other_;
};

SdlDevice* g_device = nullptr;

}  // namespace

bool Start(std::string* error) {
  if (g_device != nullptr) return true;
  auto* device = new SdlDevice;
  if (!device->Open(error)) {
    delete device;
    return false;
  }
  g_device = device;
  backend::SetActive(device);
  return true;
}

void AllowUploadAsItIs(bool allowed) {
  g_uploadAsItIs = allowed;
}

const char* UploadForm() {
  switch (g_device != nullptr ? g_device->Upload() : ScreenTexture::Upload::kNone) {
    case ScreenTexture::Upload::kAsItIs:
      return "as it is";
    case ScreenTexture::Upload::kWidened:
      return "widened";
    case ScreenTexture::Upload::kBySdl:
      return "by SDL";
    default:
      return "none";
  }
}

bool ReadWindow(std::vector<uint16_t>* pixels, int* width, int* height) {
  return g_device != nullptr && g_device->ReadWindow(pixels, width, height);
}

std::string WindowTitle() {
  return g_device != nullptr ? g_device->Title() : "";
}

void SendFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void SendKey(int virtualKey, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = ScancodeOf(virtualKey);
  SDL_PushEvent(&e);
}

void SendClick(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void Stop() {
  if (g_device == nullptr) return;
  backend::SetActive(nullptr);
  g_device->Close();
  delete g_device;
  g_device = nullptr;
}

}  // namespace host::sdl
