// For tests of code that must never wait on a named pipe: an open that waits
// for the pipe's other end is let go after a while, so that such a test goes
// on and fails rather than hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Runs `body`, which must not wait on the pipe at `pipe`. While it still runs
// after two seconds, the pipe is opened both ways for a moment, every two
// seconds: an open waiting there goes on and then finds the other end gone.
// True when `body` ended without that.
template <typename Body>
bool EndsWithoutWaitingOn(const std::string& pipe, Body body) {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  bool released = false;
  std::thread watch([&] {
    std::unique_lock hold(lock);
    while (!ended.wait_for(hold, std::chrono::seconds(2), [&] { return done; })) {
      released = true;
      const int ends = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
      if (ends >= 0) ::close(ends);
    }
  });
  body();
  {
    std::lock_guard hold(lock);
    done = true;
  }
  ended.notify_one();
  watch.join();
  return !released;
}
