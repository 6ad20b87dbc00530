// What the common host code asks of the running backend (headless or SDL2).
#pragma once

#include <cstdint>
#include <functional>

#include "host/host.h"

namespace host::backend {

// True when the headless backend injects a write failure for this path.
bool FileWriteShouldFail(const char* path);
// True when the headless backend injects a failure of syncing this file or
// folder to the disk.
bool FileSyncShouldFail(const char* path);
// True when the headless backend injects a failure of removing this path.
bool FileRemoveShouldFail(const char* path);
// A file opened for writing was closed (or copied) with this many bytes.
void OnFileWritten(const char* path, long bytes);
// Debug output: captured under headless, on stderr only with --verbose.
void OnDebugText(const char* text);
// Whether the debug output goes to stderr (--verbose).
void SetEchoDebugText(bool echo);
bool EchoDebugText();
// A line for the run log; the backend prefixes the game clock.
void OnRunLog(const char* text);
// The program ends with this exit code.
void OnExit(int code);

// The part of the phone that differs between the backends. The common host
// code (windows, messages, graphics, registry, display, wave-out) keeps the
// phone's model and asks the active device for time, outside events, the
// screen and the sound output.
class Device {
 public:
  virtual ~Device() = default;

  // Milliseconds since the device started (not wrapped).
  virtual uint64_t Now() = 0;
  // The tick count the phone reports (wraps at 2^32).
  virtual DWORD TickCount() = 0;
  // Sleep of the calling thread; `worker` is true on threads made by CreateThread.
  virtual void Sleep(DWORD milliseconds, bool worker) = 0;
  // A thread made by CreateThread is about to start (called on the creating
  // thread) or has returned from its start routine (called on itself).
  virtual void WorkerStarted() {}
  virtual void WorkerEnded() {}
  // A backend that runs its workers' passes itself takes `body` (the whole
  // life of a thread made by CreateThread) and answers true; false leaves it
  // to a thread of its own.
  virtual bool StartWorker(std::function<void()>& body) { return false; }
  // The main thread waits up to `milliseconds` (INFINITE: for ever) for a
  // worker to end. A backend whose clock is its own waits on that clock and
  // answers whether `ended` became true; false leaves the wait to real time.
  virtual bool AwaitWorker(const std::function<bool()>& ended, DWORD milliseconds, bool* endedInTime) {
    return false;
  }
  // Brings the outside world's events into the message queue.
  virtual void Pump() = 0;
  // The program looks at the phone without taking messages (a loop that
  // waits for the screen to turn): the desktop's events may be read here.
  virtual void Idle() {}
  // Bit 0x8000 while the key is held.
  virtual SHORT KeyState(int virtualKey) = 0;

  // Debug output of the program (on stderr with --verbose).
  virtual void DebugText(const char* text);
  // A message for the player that ends the run (a missing or broken data
  // file): on stderr, and in a window also in a message box.
  virtual void Problem(const char* text);

  // A top-level window was created, shown or destroyed.
  virtual bool CanCreateWindow() { return true; }
  virtual void WindowCreated(HWND window) {}
  virtual void WindowShown(HWND window, int command) {}
  virtual void WindowDestroyed(HWND window) {}
  // A DIB section may be made (failure injection under headless).
  virtual bool CanCreateDibSection() { return true; }
  // A picture of width x height RGB565 pixels (pitch in pixels) was copied
  // into the window's DC at (x, y); the screen image holds it already.
  virtual void Presented(HWND window, int x, int y, int width, int height, const uint16_t* pixels,
                         int pitch) {}
  // After Presented, outside the model's lock: a presented frame may cost
  // time on the backend's clock.
  virtual void FrameDone() {}
  // The screen was turned (its size swapped).
  virtual void ScreenTurned() {}

  // Wave-out: may a device be opened; the queues changed (write, reset,
  // pause, restart). Done buffers are reported through waveout.h.
  virtual bool CanOpenWaveOut() { return true; }
  virtual void WaveOutChanged() {}

  // Another running instance whose window has this class, or null.
  virtual HWND FindOtherInstance(const WCHAR* className) { return nullptr; }
  // Asks the other instance to come to the front.
  virtual void RaiseOtherInstance() {}
};

// The active device: headless until a program chooses SDL2.
Device& Active();
void SetActive(Device* device);
Device& Headless();

}  // namespace host::backend
