// Threads and time. Threads are real threads; the clock and Sleep belong to
// the active backend (a virtual clock under headless).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "host/backend.h"
#include "host/handle.h"

namespace host {

namespace {

// Shared by the handle and the running routine through shared_ptr, so it lives until both the
// handle is closed and the routine has ended.
struct ThreadState {
  std::mutex mutex;
  std::condition_variable finished;
  // Set once, under mutex, after the routine returns.
  bool done = false;
  // Atomic because other threads read and set it without taking mutex.
  std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
};

// Set true only on the std::threads started here; it picks the sleep behaviour and whether waits
// may go through the backend.
thread_local bool t_worker = false;
// Empty on the main thread, whose priority is kept in t_mainPriority instead.
thread_local std::shared_ptr<ThreadState> t_self;
thread_local int t_mainPriority = THREAD_PRIORITY_NORMAL;
// Ids start at 100 and rise by one per created thread; they are never reused.
std::atomic<DWORD> g_nextThreadId{100};

// The one pseudo handle GetCurrentThread gives.
HostHandle* const kCurrentThread = reinterpret_cast<HostHandle*>(uintptr_t(0xFFFFFFFE));

struct ThreadHandle : HostHandle {
  std::thread thread;
  std::shared_ptr<ThreadState> state;

  // The thread is joined only after Ends reports it done, so a timed-out wait leaves it running.
  DWORD Wait(DWORD milliseconds) override {
    if (!Ends(milliseconds)) return WAIT_TIMEOUT;
    if (thread.joinable()) thread.join();
    return WAIT_OBJECT_0;
  }

  // True when the thread's routine returns within the wait.
  bool Ends(DWORD milliseconds) {
    auto ended = [&] {
      std::lock_guard lock(state->mutex);
      return state->done;
    };
    // The main thread waits on the backend's clock where the backend keeps one.
    bool endedInTime = false;
    // On a worker, or when AwaitWorker returns false, the wait falls through to the real condition
    // variable below.
    if (!t_worker && backend::Active().AwaitWorker(ended, milliseconds, &endedInTime)) return endedInTime;
    std::unique_lock lock(state->mutex);
    auto done = [&] { return state->done; };
    if (milliseconds == INFINITE) {
      state->finished.wait(lock, done);
      return true;
    }
    return state->finished.wait_for(lock, std::chrono::milliseconds(milliseconds), done);
  }

  ~ThreadHandle() override {
    // Closing the handle of a running thread leaves the thread running.
    if (thread.joinable()) thread.detach();
  }
};

ThreadHandle* AsThread(HANDLE handle) {
  return dynamic_cast<ThreadHandle*>(handle);
}

}  // namespace

DWORD GetTickCount() {
  return backend::Active().TickCount();
}

void Sleep(DWORD milliseconds) {
  backend::Active().Sleep(milliseconds, t_worker);
}

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD* threadId) {
  if (start == nullptr) return nullptr;
  auto* handle = new ThreadHandle;
  handle->state = std::make_shared<ThreadState>();
  DWORD id = g_nextThreadId.fetch_add(1);
  if (threadId != nullptr) *threadId = id;
  std::shared_ptr<ThreadState> state = handle->state;
  // The backend active at creation is captured, so the routine reports its end to that backend
  // even if another becomes active.
  backend::Device* device = &backend::Active();
  // The worker is announced before it can run and ended only after done is set and waiters are
  // notified.
  device->WorkerStarted();
  std::function<void()> life = [state, start, parameter, device] {
    start(parameter);
    {
      std::lock_guard lock(state->mutex);
      state->done = true;
      state->finished.notify_all();
    }
    device->WorkerEnded();
  };
  // When the backend runs the routine itself no std::thread is made; Wait and the destructor then
  // find it unjoinable and go by state alone.
  if (device->StartWorker(life)) return handle;
  handle->thread = std::thread([state, life = std::move(life)] {
    t_worker = true;
    t_self = state;
    life();
  });
  return handle;
}

HANDLE GetCurrentThread() {
  return kCurrentThread;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (thread == nullptr || thread == INVALID_HANDLE_VALUE) return FALSE;
  // Priorities are kept and reported; the host's scheduler is left alone.
  if (thread == kCurrentThread) {
    if (t_self) {
      t_self->priority = priority;
    } else {
      t_mainPriority = priority;
    }
    return TRUE;
  }
  ThreadHandle* t = AsThread(thread);
  if (t == nullptr) return FALSE;
  t->state->priority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  if (thread == nullptr || thread == INVALID_HANDLE_VALUE) return THREAD_PRIORITY_NORMAL;
  if (thread == kCurrentThread) return t_self ? t_self->priority.load() : t_mainPriority;
  ThreadHandle* t = AsThread(thread);
  return t == nullptr ? THREAD_PRIORITY_NORMAL : t->state->priority.load();
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  // The current-thread pseudo handle never signals, so a wait on it returns WAIT_TIMEOUT at once
  // instead of blocking.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || handle == kCurrentThread) return WAIT_TIMEOUT;
  return handle->Wait(milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return FALSE;
  // Deleting a ThreadHandle detaches a running thread; its state lives on through the routine's
  // shared_ptr.
  if (handle != kCurrentThread) delete handle;
  return TRUE;
}

}  // namespace host
