// The headless backend: the world of the tests.
#include "host/headless.h"

#include <setjmp.h>
#include <sys/mman.h>
#include <ucontext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <vector>

#include "host/backend.h"
#include "host/model.h"
#include "host/program.h"
#include "host/run_log.h"
#include "host/script.h"

namespace host::headless {

namespace {

using model::Get;
using model::Lock;

// A timed event of the outside world.
struct Timed {
  enum Kind { Message, Stylus, Key, Shot, Quit, Turn, Backlight, Memory } kind;
  explicit Timed(Kind k) : kind(k) {}
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int key = 0;
  bool down = false;
  std::string path;
};

std::atomic<uint64_t> g_now{0};
std::atomic<DWORD> g_startTick{0};
std::atomic<DWORD> g_frameMs{0};

// Worker threads run in step with the virtual clock: a worker's Sleep lasts
// until the main thread's clock reaches its end, and the main thread moves
// the clock on only once every worker woken so far is asleep again (or has
// ended). So a worker's pass, and what it logs, happens at a virtual time
// that does not depend on the machine's speed.
//
// Workers taken in turn (RunWorkersInTurn) live on the main thread instead,
// each on a stack of its own: the main thread switches to a worker where a
// thread of its own would have been woken and waited for, and the worker
// switches back where it goes to sleep or ends. The passes come at the same
// clock times and in the same order, without a thread waking another. A
// worker is entered the first time through its context, and afterwards
// both sides jump to the place the other left (which keeps the signal mask
// alone, a call to the system less each way).
struct Turn {
  ucontext_t start;
  jmp_buf place;
  void* stack = nullptr;
  void* checkerStack = nullptr;  // the address checker's own record of the stack, while away
  std::function<void()> life;
  bool started = false;
  bool ended = false;
};
struct Sleeper {
  uint64_t until;
  bool woken = false;
  Turn* turn = nullptr;  // a worker taken in turn
};
std::mutex g_sleepMutex;                  // guards the four below
std::condition_variable g_sleepWake;      // a sleeper was woken
std::condition_variable g_workersAsleep;  // a worker went to sleep or ended
std::list<Sleeper*> g_sleepers;
std::vector<Turn*> g_turnsDue;  // workers taken in turn, started or woken, to run
int g_workersAwake = 0;
// A worker that never sleeps or ends (one waiting for something else) must
// not hang the main thread: it is left to run after this much real time.
constexpr auto kWorkerPassLimit = std::chrono::seconds(5);
// Timed events by their moment and, within it, their place: the order they
// were given in, or the place kept for them (under the model's lock).
using Place = std::pair<uint64_t, uint64_t>;
std::map<Place, Timed> g_timed;
uint64_t g_nextPlace = 0;
bool g_inPlace = false;  // events take kept places from g_keptPlace on
uint64_t g_keptPlace = 0;
bool g_stylusDown = false;
std::atomic<uint64_t> g_hardStop{0};
std::atomic<bool> g_shotFailed{false};
// Where shots may not go: the game's folder and which of its names are its own.
std::string g_ownFolder;
std::function<bool(const std::string&)> g_ownFile;
std::vector<std::string> g_ownNames;

// Workers taken in turn: whether new ones are, the main thread's place while
// one runs, and the one running (main thread only).
bool g_inTurn = false;
jmp_buf g_mainPlace;
Turn* g_turn = nullptr;
constexpr size_t kTurnStack = size_t(8) << 20;  // a thread's usual stack; pages are taken as used

}  // namespace
}  // namespace host::headless

// The address checker's hooks for a change of stacks, where the program has
// the checker (the tests' builds); without it they are null and skipped.
extern "C" {
void __sanitizer_start_switch_fiber(void** fakeStackSave, const void* bottom, size_t size)
    __attribute__((weak));
void __sanitizer_finish_switch_fiber(void* fakeStackSave, const void** bottomOld, size_t* sizeOld)
    __attribute__((weak));
void __asan_unpoison_memory_region(const volatile void* address, size_t size) __attribute__((weak));
}

namespace host::headless {
namespace {

// The main thread's stack as the checker saw it when a worker was entered.
const void* g_mainStackBottom = nullptr;
size_t g_mainStackSize = 0;
void* g_mainCheckerStack = nullptr;

void StartSwitch(void** save, const void* bottom, size_t size) {
  if (__sanitizer_start_switch_fiber != nullptr) __sanitizer_start_switch_fiber(save, bottom, size);
}
void FinishSwitch(void* saved, const void** bottomOld, size_t* sizeOld) {
  if (__sanitizer_finish_switch_fiber != nullptr) __sanitizer_finish_switch_fiber(saved, bottomOld, sizeOld);
}

// From a worker back to the main thread (for good when it has ended).
[[noreturn]] void JumpToMain(Turn* self) {
  StartSwitch(self->ended ? nullptr : &self->checkerStack, g_mainStackBottom, g_mainStackSize);
  _longjmp(g_mainPlace, 1);
}

void TurnEntry(uint32_t low, uint32_t high) {
  Turn* self = reinterpret_cast<Turn*>((uintptr_t(high) << 32) | low);
  FinishSwitch(nullptr, &g_mainStackBottom, &g_mainStackSize);
  self->life();
  self->ended = true;
  JumpToMain(self);
}

// Runs a worker taken in turn until it sleeps or ends (main thread, without
// g_sleepMutex); an ended one is let go.
void RunTurn(Turn* turn) {
  g_turn = turn;
  if (_setjmp(g_mainPlace) == 0) {
    StartSwitch(&g_mainCheckerStack, turn->stack, kTurnStack);
    if (!turn->started) {
      turn->started = true;
      setcontext(&turn->start);
    }
    _longjmp(turn->place, 1);
  }
  FinishSwitch(g_mainCheckerStack, nullptr, nullptr);
  g_turn = nullptr;
  if (!turn->ended) return;
  if (__asan_unpoison_memory_region != nullptr) __asan_unpoison_memory_region(turn->stack, kTurnStack);
  munmap(turn->stack, kTurnStack);
  delete turn;
}

// A worker taken in turn hands the main thread back until it is run again.
void LeaveTurn(Turn* self) {
  if (_setjmp(self->place) == 0) JumpToMain(self);
  FinishSwitch(self->checkerStack, &g_mainStackBottom, &g_mainStackSize);
}

// Runs the workers taken in turn that are due, then waits (for a while at
// most) until no worker is awake (g_sleepMutex held).
void SettleWorkers(std::unique_lock<std::mutex>& lock) {
  while (!g_turnsDue.empty()) {
    Turn* turn = g_turnsDue.front();
    g_turnsDue.erase(g_turnsDue.begin());
    lock.unlock();
    RunTurn(turn);
    lock.lock();
  }
  g_workersAsleep.wait_for(lock, kWorkerPassLimit, [] { return g_workersAwake <= 0; });
}

// The clock time at which the first sleeper wakes, or UINT64_MAX (g_sleepMutex held).
uint64_t NextWake() {
  uint64_t first = UINT64_MAX;
  for (const Sleeper* sleeper : g_sleepers) first = std::min(first, sleeper->until);
  return first;
}

// Wakes the sleepers whose time has come (g_sleepMutex held); they count as
// awake from here, so that the main thread waits for their pass.
void WakeDueSleepers() {
  uint64_t now = g_now.load();
  for (auto it = g_sleepers.begin(); it != g_sleepers.end();) {
    if ((*it)->until > now) {
      ++it;
      continue;
    }
    (*it)->woken = true;
    ++g_workersAwake;
    if ((*it)->turn != nullptr) g_turnsDue.push_back((*it)->turn);
    it = g_sleepers.erase(it);
  }
  g_sleepWake.notify_all();
}

uint64_t DurationMs(const HostWaveOut& device, const WAVEHDR* header) {
  DWORD perSecond = device.format.nAvgBytesPerSec;
  if (perSecond == 0) return 0;
  uint64_t once = (uint64_t(header->dwBufferLength) * 1000 + perSecond - 1) / perSecond;
  return once * model::PassesOf(header);
}

// What of the run's own a shot would replace at `name` in `folder` (as the
// shot holds it), where the plain file `file` stands, if any, in words ("the
// game's own file F", "the run's script", "the run's log"); "" when nothing.
// One of the game's names in its folder is its own whether a file stands
// there yet or not; any other name is judged by the file that stands there.
std::string TakenByShot(const FileId& folder, const std::string& name, const std::optional<FileId>& file) {
  if (g_ownFile && g_ownFile(name) && FileIdOf(g_ownFolder) == folder)
    return "the game's own file " + g_ownFolder + name;
  if (!file) return "";
  if (IsTheScript(*file)) return "the run's script";
  if (runlog::IsTheLog(*file)) return "the run's log";
  const std::string own = g_ownFile ? runlog::OwnFileIs(*file, g_ownFolder, g_ownNames, g_ownFile) : "";
  return own.empty() ? "" : "the game's own file " + g_ownFolder + own;
}

void Fire(const Timed& e) {
  model::State& s = Get();
  HWND target = e.window != nullptr ? e.window : s.mainWindow;
  switch (e.kind) {
    case Timed::Message:
      model::Post(target, e.message, e.wParam, e.lParam);
      break;
    case Timed::Stylus: {
      if (e.message == WM_LBUTTONDOWN) g_stylusDown = true;
      if (e.message == WM_LBUTTONUP) g_stylusDown = false;
      s.heldKeys[VK_LBUTTON] = g_stylusDown;
      WPARAM flags = e.message == WM_LBUTTONUP ? 0 : (g_stylusDown ? MK_LBUTTON : 0);
      if (target != nullptr) model::Post(target, e.message, flags, e.lParam);
      break;
    }
    case Timed::Key: {
      bool repeat = e.down && s.heldKeys[e.key];
      s.heldKeys[e.key] = e.down;
      LPARAM flags = e.down ? (repeat ? KEY_REPEAT_BIT | 1 : 1) : LPARAM(0xC0000001);
      if (target != nullptr) model::Post(target, e.down ? WM_KEYDOWN : WM_KEYUP, WPARAM(e.key), flags);
      break;
    }
    case Timed::Shot: {
      // A shot that cannot be written ends the run: what follows in the
      // script would be checked blind, and no shot after it is written, one
      // of the same moment among them. One of the game's own files, the
      // run's script or its log is never replaced by a picture.
      if (g_shotFailed) break;
      std::string own;
      if (SaveScreen(e.path, TakenByShot, &own)) break;
      if (!own.empty()) {
        std::fprintf(stderr, "the shot %s names %s; the run ends\n", e.path.c_str(), own.c_str());
      } else {
        std::fprintf(stderr, "cannot write the shot %s; the run ends\n", e.path.c_str());
      }
      g_shotFailed = true;
      if (target != nullptr) {
        model::Post(target, WM_CLOSE, 0, 0);
      } else {
        model::Post(nullptr, WM_QUIT, 0, 0);
      }
      break;
    }
    case Timed::Turn:
      model::SetOrientation(static_cast<DWORD>(e.key));
      break;
    case Timed::Backlight:
      s.backlightOn = e.down;
      break;
    case Timed::Memory:
      runlog::Memory();
      break;
    case Timed::Quit:
      if (target != nullptr) {
        model::Post(target, WM_CLOSE, 0, 0);
      } else {
        model::Post(nullptr, WM_QUIT, 0, 0);
      }
      break;
  }
}

class HeadlessDevice final : public backend::Device {
 public:
  uint64_t Now() override { return g_now.load(); }
  DWORD TickCount() override { return static_cast<DWORD>(g_startTick.load() + g_now.load()); }

  void Sleep(DWORD milliseconds, bool worker) override {
    if (g_turn != nullptr) {
      // A worker taken in turn hands the main thread back until its wake.
      Turn* turn = g_turn;
      Sleeper self{g_now.load() + std::max<DWORD>(milliseconds, 1)};
      self.turn = turn;
      {
        std::lock_guard lock(g_sleepMutex);
        g_sleepers.push_back(&self);
        --g_workersAwake;
      }
      LeaveTurn(turn);
      return;
    }
    if (!worker) {
      Advance(milliseconds);
      return;
    }
    // A worker waits for the main thread's clock to get there; a sleep of
    // 0 lasts until the clock moves.
    std::unique_lock lock(g_sleepMutex);
    Sleeper self{g_now.load() + std::max<DWORD>(milliseconds, 1)};
    g_sleepers.push_back(&self);
    --g_workersAwake;
    g_workersAsleep.notify_all();
    g_sleepWake.wait(lock, [&] { return self.woken; });
  }

  void WorkerStarted() override {
    std::lock_guard lock(g_sleepMutex);
    ++g_workersAwake;
  }

  bool StartWorker(std::function<void()>& life) override {
    if (!g_inTurn) return false;
    void* stack = mmap(nullptr, kTurnStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack == MAP_FAILED) return false;
    auto* turn = new Turn;
    turn->stack = stack;
    turn->life = std::move(life);
    getcontext(&turn->start);
    turn->start.uc_stack.ss_sp = stack;
    turn->start.uc_stack.ss_size = kTurnStack;
    turn->start.uc_link = nullptr;
    const uintptr_t address = reinterpret_cast<uintptr_t>(turn);
    makecontext(&turn->start, reinterpret_cast<void (*)()>(&TurnEntry), 2, uint32_t(address),
                uint32_t(address >> 32));
    // Its first pass comes where the main thread next waits for its workers.
    std::lock_guard lock(g_sleepMutex);
    g_turnsDue.push_back(turn);
    return true;
  }

  void WorkerEnded() override {
    std::lock_guard lock(g_sleepMutex);
    --g_workersAwake;
    g_workersAsleep.notify_all();
  }

  bool AwaitWorker(const std::function<bool()>& ended, DWORD milliseconds, bool* endedInTime) override {
    uint64_t end = milliseconds == INFINITE ? UINT64_MAX : g_now.load() + milliseconds;
    for (;;) {
      uint64_t wake;
      {
        std::unique_lock lock(g_sleepMutex);
        SettleWorkers(lock);
        wake = NextWake();
      }
      if (ended()) {
        *endedInTime = true;
        return true;
      }
      uint64_t now = g_now.load();
      if (now >= end) {
        *endedInTime = false;
        return true;
      }
      // No worker waits for the clock: it waits for something else, in real time.
      if (wake == UINT64_MAX) return false;
      Advance(static_cast<DWORD>(std::min<uint64_t>({end, wake, now + 0xFFFFFFFFu}) - now));
    }
  }

  void Pump() override {
    const uint64_t now = g_now.load();
    // A script gives its lines as the run reaches them.
    FeedScriptFile(now);
    FeedScriptPipe(now, [now] {
      std::lock_guard lock(Lock());
      while (!g_timed.empty() && g_timed.begin()->first.first <= now) {
        Timed e = g_timed.begin()->second;
        g_timed.erase(g_timed.begin());
        Fire(e);
      }
    });
  }

  SHORT KeyState(int virtualKey) override {
    std::lock_guard lock(Lock());
    auto& held = Get().heldKeys;
    auto it = held.find(virtualKey);
    return it != held.end() && it->second ? SHORT(0x8000) : SHORT(0);
  }

  bool CanCreateWindow() override { return !Get().failWindows; }
  bool CanCreateDibSection() override { return !Get().failDibSections; }
  bool CanOpenWaveOut() override { return !Get().failWaveOut; }

  void Presented(HWND window, int x, int y, int width, int height, const uint16_t* pixels,
                 int pitch) override {
    model::State& s = Get();
    ++s.presentedCount;
    if (!s.keepPresented) return;
    headless::Presented p{g_now.load(), window, x, y, width, height, {}};
    p.pixels.resize(size_t(width) * size_t(height));
    for (int r = 0; r < height; ++r) {
      std::copy_n(pixels + size_t(r) * size_t(pitch), width, p.pixels.data() + size_t(r) * size_t(width));
    }
    s.presented.push_back(std::move(p));
    while (s.presented.size() > kPresentedKept) s.presented.pop_front();
  }

  void FrameDone() override {
    DWORD cost = g_frameMs.load();
    if (cost > 0) Advance(cost);
  }

  void DebugText(const char* text) override {
    std::lock_guard lock(Lock());
    model::AddDebugText(text);
    if (Get().echoDebug) std::fputs(text, stderr);
  }

  HWND FindOtherInstance(const WCHAR*) override {
    return Get().anotherInstance ? reinterpret_cast<HWND>(uintptr_t(1)) : nullptr;
  }
};

HeadlessDevice& TheDevice() {
  static HeadlessDevice device;
  return device;
}

void Schedule(uint64_t at, Timed e) {
  std::lock_guard lock(Lock());
  const uint64_t place = g_inPlace ? g_keptPlace++ : g_nextPlace++;
  g_timed.emplace(Place{at, place}, std::move(e));
}

}  // namespace

void Reset(DWORD startTick) {
  backend::SetActive(&TheDevice());
  ForgetScriptFile();
  {
    std::lock_guard wave(model::WaveLock());
    for (HWAVEOUT d : model::WaveDevices()) delete d;
    model::WaveDevices().clear();
  }
  std::lock_guard lock(Lock());
  model::Reset();
  model::SetSystemVolume(0xFFFFFFFF);
  model::SetRecording(true);
  g_timed.clear();
  g_nextPlace = 0;
  g_inPlace = false;
  g_stylusDown = false;
  {
    // A worker still asleep keeps what is left of its sleep.
    std::lock_guard sleep(g_sleepMutex);
    for (Sleeper* sleeper : g_sleepers) sleeper->until -= g_now.load();
    g_now = 0;
  }
  g_startTick = startTick;
  g_hardStop = 0;
  g_shotFailed = false;
  g_ownFolder.clear();
  g_ownFile = nullptr;
  g_ownNames.clear();
  g_frameMs = 0;
}

void KeepShotsOffFiles(const std::string& folder, std::function<bool(const std::string&)> own,
                       std::vector<std::string> names) {
  g_ownFolder = folder;
  g_ownFile = std::move(own);
  g_ownNames = std::move(names);
}

bool ShotFailed() {
  return g_shotFailed.load();
}

uint64_t Now() {
  return g_now.load();
}

void Advance(DWORD milliseconds) {
  uint64_t target = g_now.load() + milliseconds;
  for (;;) {
    std::vector<model::Done> done;
    uint64_t next = target;
    {
      // The clock stops at every wake of a worker.
      std::unique_lock sleep(g_sleepMutex);
      SettleWorkers(sleep);
      next = std::min(next, NextWake());
    }
    {
      std::lock_guard wave(model::WaveLock());
      uint64_t now = g_now.load();
      for (HWAVEOUT d : model::WaveDevices()) {
        if (d->paused || d->queue.empty()) continue;
        uint64_t length = DurationMs(*d, d->queue.front());
        uint64_t left = length > d->playedMs ? length - d->playedMs : 0;
        next = std::min(next, now + left);
      }
      uint64_t step = next - now;
      for (HWAVEOUT d : model::WaveDevices()) {
        if (d->paused || d->queue.empty()) continue;
        d->playedMs += step;
        while (!d->queue.empty()) {
          uint64_t length = DurationMs(*d, d->queue.front());
          if (d->playedMs < length) break;
          d->playedMs -= length;
          model::FinishHead(d, &done);
        }
        if (d->queue.empty()) d->playedMs = 0;
      }
      g_now = next;
    }
    model::DeliverDone(done);
    {
      std::unique_lock sleep(g_sleepMutex);
      WakeDueSleepers();
      if (next >= target) {
        // The workers' passes of the last moment are done when Advance returns.
        SettleWorkers(sleep);
        break;
      }
    }
  }
  uint64_t stop = g_hardStop.load();
  if (stop != 0 && g_now.load() >= stop) {
    std::fprintf(stderr, "the run did not end by %llu ms; stopped\n", static_cast<unsigned long long>(stop));
    runlog::Exit(3);
    std::_Exit(3);
  }
}

void RunWorkersInTurn(bool inTurn) {
  g_inTurn = inTurn;
}

void SetFrameMs(DWORD milliseconds) {
  g_frameMs = milliseconds;
}

void SetHardStop(uint64_t at) {
  g_hardStop = at;
}

void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  model::Post(window, message, wParam, lParam);
}

void AtMessage(uint64_t at, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Timed e(Timed::Message);
  e.window = window;
  e.message = message;
  e.wParam = wParam;
  e.lParam = lParam;
  Schedule(at, e);
}

void AtStylus(uint64_t at, UINT message, int x, int y) {
  Timed e(Timed::Stylus);
  e.message = message;
  e.lParam = MAKELPARAM(WORD(x), WORD(y));
  Schedule(at, e);
}

void AtKey(uint64_t at, int virtualKey, bool down) {
  Timed e(Timed::Key);
  e.key = virtualKey;
  e.down = down;
  Schedule(at, e);
}

void AtShot(uint64_t at, const std::string& pngPath) {
  Timed e(Timed::Shot);
  e.path = pngPath;
  Schedule(at, e);
}

void AtTurn(uint64_t at, DWORD orientation) {
  Timed e(Timed::Turn);
  e.key = static_cast<int>(orientation);
  Schedule(at, e);
}

void AtBacklight(uint64_t at, bool on) {
  Timed e(Timed::Backlight);
  e.down = on;
  Schedule(at, e);
}

void AtMemory(uint64_t at) {
  Schedule(at, Timed(Timed::Memory));
}

void AtQuit(uint64_t at) {
  Schedule(at, Timed(Timed::Quit));
}

uint64_t LastScheduled() {
  std::lock_guard lock(Lock());
  const uint64_t given = g_timed.empty() ? 0 : g_timed.rbegin()->first.first;
  return ScriptFileAhead() ? std::max(given, ScriptFileLastMs()) : given;
}

bool HasPendingEvents() {
  std::lock_guard lock(Lock());
  return !g_timed.empty() || ScriptFileAhead();
}

bool QuitScheduled() {
  std::lock_guard lock(Lock());
  for (const auto& [at, e] : g_timed)
    if (e.kind == Timed::Quit) return true;
  return ScriptFileQuitAhead();
}

uint64_t KeepPlaces(uint64_t count) {
  std::lock_guard lock(Lock());
  const uint64_t first = g_nextPlace;
  g_nextPlace += count;
  return first;
}

void GiveInPlace(uint64_t first) {
  std::lock_guard lock(Lock());
  g_inPlace = true;
  g_keptPlace = first;
}

void GiveInTurn() {
  std::lock_guard lock(Lock());
  g_inPlace = false;
}

void SetKeyHeld(int virtualKey, bool held) {
  std::lock_guard lock(Lock());
  Get().heldKeys[virtualKey] = held;
}

void SetScreenSize(int width, int height) {
  program::SetScreenSize(width, height);
}

void SetOrientation(DWORD orientation) {
  model::SetOrientation(orientation);
}

DWORD Orientation() {
  std::lock_guard lock(Lock());
  return Get().orientation;
}

int ScreenWidth() {
  return GetSystemMetrics(SM_CXSCREEN);
}
int ScreenHeight() {
  return GetSystemMetrics(SM_CYSCREEN);
}

void SetOrientationQueryWorks(bool works) {
  std::lock_guard lock(Lock());
  Get().orientationQueryWorks = works;
}

void SetOrientationSetWorks(bool works) {
  std::lock_guard lock(Lock());
  Get().orientationSetWorks = works;
}

namespace {

std::wstring KeyPath(HKEY root, const std::wstring& subKey) {
  std::wstring base = root == HKEY_LOCAL_MACHINE ? L"HKLM" : L"HKCU";
  return subKey.empty() ? base : base + L"\\" + subKey;
}

}  // namespace

void SetRegistryDword(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD value) {
  std::lock_guard lock(Lock());
  std::vector<BYTE> bytes = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
  Get().registry.keys[KeyPath(root, subKey)][name] = {REG_DWORD, bytes};
}

bool GetRegistryDword(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD* value) {
  std::lock_guard lock(Lock());
  auto& keys = Get().registry.keys;
  auto k = keys.find(KeyPath(root, subKey));
  if (k == keys.end()) return false;
  auto v = k->second.find(name);
  if (v == k->second.end() || v->second.data.size() < 4) return false;
  const auto& d = v->second.data;
  *value = DWORD(d[0]) | (DWORD(d[1]) << 8) | (DWORD(d[2]) << 16) | (DWORD(d[3]) << 24);
  return true;
}

void ClearRegistry() {
  std::lock_guard lock(Lock());
  Get().registry.keys.clear();
}

void SetForeground(HWND window) {
  std::lock_guard lock(Lock());
  Get().foreground = window;
}

HWND Foreground() {
  return GetForegroundWindow();
}

void SetBacklight(bool on) {
  std::lock_guard lock(Lock());
  Get().backlightOn = on;
}

void SetPowerQueryWorks(bool works) {
  std::lock_guard lock(Lock());
  Get().powerQueryWorks = works;
}

void SetSystemVolume(DWORD volume) {
  std::lock_guard lock(Lock());
  model::SetSystemVolume(volume);
}

DWORD SystemVolume() {
  std::lock_guard lock(Lock());
  return model::SystemVolume();
}

void SetVolumeQueryWorks(bool works) {
  std::lock_guard lock(Lock());
  Get().volumeQueryWorks = works;
}

void SetAnotherInstanceRunning(bool running) {
  std::lock_guard lock(Lock());
  Get().anotherInstance = running;
}

void SetModulePath(const std::wstring& path) {
  program::SetModulePath(path);
}

void SetString(UINT id, const std::wstring& text) {
  program::SetString(id, text);
}

bool TaskBarShown() {
  std::lock_guard lock(Lock());
  return Get().taskBarShown;
}

HWND MainWindow() {
  std::lock_guard lock(Lock());
  return Get().mainWindow;
}

std::vector<uint16_t> Screen() {
  std::lock_guard lock(Lock());
  return Get().screen;
}

void FailWindowCreation(bool fail) {
  std::lock_guard lock(Lock());
  Get().failWindows = fail;
}

void FailDibSections(bool fail) {
  std::lock_guard lock(Lock());
  Get().failDibSections = fail;
}

void FailWaveOutOpen(bool fail) {
  std::lock_guard lock(Lock());
  Get().failWaveOut = fail;
}

void FailFileWrites(const std::string& path) {
  std::lock_guard lock(Lock());
  Get().failWrites.push_back(path);
}

void FailNextFileWrites(const std::string& path, int count) {
  std::lock_guard lock(Lock());
  Get().failNextWrites.emplace_back(path, count);
}

void FailFileSyncs(const std::string& path) {
  std::lock_guard lock(Lock());
  Get().failSyncs.push_back(path);
}

void FailFileRemovals(const std::string& path) {
  std::lock_guard lock(Lock());
  Get().failRemovals.push_back(path);
}

std::vector<Presented> PresentedImages() {
  std::lock_guard lock(Lock());
  return {Get().presented.begin(), Get().presented.end()};
}

void KeepPresentedImages(bool keep) {
  std::lock_guard lock(Lock());
  Get().keepPresented = keep;
}

uint64_t PresentedCount() {
  std::lock_guard lock(Lock());
  return Get().presentedCount;
}

std::vector<RegistryWrite> RegistryWrites() {
  std::lock_guard lock(Lock());
  return Get().registryWrites;
}

std::vector<OrientationSet> OrientationSets() {
  std::lock_guard lock(Lock());
  return Get().orientationSets;
}

int LiveBrushes() {
  std::lock_guard lock(Lock());
  return Get().liveBrushes;
}

std::vector<ShellCall> ShellCalls() {
  std::lock_guard lock(Lock());
  return Get().shellCalls;
}

std::vector<WindowCall> WindowCalls() {
  std::lock_guard lock(Lock());
  return Get().windowCalls;
}

std::vector<TextDrawn> TextsDrawn() {
  std::lock_guard lock(Lock());
  return Get().textsDrawn;
}

std::vector<DWORD> SipCalls() {
  std::lock_guard lock(Lock());
  return Get().sipCalls;
}

bool CursorClipped(RECT* rect) {
  std::lock_guard lock(Lock());
  if (rect != nullptr) *rect = Get().cursorClip;
  return Get().cursorClipped;
}

std::vector<WaveCall> WaveCalls() {
  std::lock_guard lock(Lock());
  return {Get().waveCalls.begin(), Get().waveCalls.end()};
}

std::vector<WaveCall> WaveCallsOf(HWAVEOUT device) {
  std::vector<WaveCall> calls;
  for (const WaveCall& c : WaveCalls()) {
    if (c.device == device) calls.push_back(c);
  }
  return calls;
}

std::string DebugText() {
  std::lock_guard lock(Lock());
  return Get().debugText;
}

std::vector<FileWritten> FilesWritten() {
  std::lock_guard lock(Lock());
  return {Get().filesWritten.begin(), Get().filesWritten.end()};
}

void EchoDebugText(bool echo) {
  std::lock_guard lock(Lock());
  Get().echoDebug = echo;
}

void ClearLogs() {
  std::lock_guard lock(Lock());
  model::State& s = Get();
  s.presented.clear();
  s.presentedCount = 0;
  s.registryWrites.clear();
  s.orientationSets.clear();
  s.shellCalls.clear();
  s.windowCalls.clear();
  s.textsDrawn.clear();
  s.sipCalls.clear();
  s.waveCalls.clear();
  s.debugText.clear();
  s.filesWritten.clear();
}

}  // namespace host::headless

namespace host::model {

void AddDebugText(const char* text) {
  std::string& kept = Get().debugText;
  kept += text;
  if (kept.size() > headless::kDebugTextKept) kept.erase(0, kept.size() - headless::kDebugTextKept);
}

}  // namespace host::model

namespace host::backend {

namespace {
std::atomic<Device*> g_active{nullptr};
}

Device& Headless() {
  return headless::TheDevice();
}

Device& Active() {
  Device* d = g_active.load();
  return d != nullptr ? *d : Headless();
}

void SetActive(Device* device) {
  g_active = device;
}

}  // namespace host::backend
