// One running instance per window class: a lock file in the user's runtime
// folder ($XDG_RUNTIME_DIR, else /tmp) stands in for finding the game's
// window. The first instance holds the lock and listens on a fifo beside it;
// a second start finds the lock taken and asks the first, through the fifo,
// to come to the front.
#pragma once

#include <string>

namespace host {

class InstanceLock {
 public:
  // name: the window class; folder: where the lock and the fifo live.
  explicit InstanceLock(const std::string& name, const std::string& folder = DefaultFolder());
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  static std::string DefaultFolder();

  // Takes the lock for this process; false when another instance holds it.
  bool Acquire();
  bool Held() const { return lockFd_ >= 0; }
  // True when another process (or another lock object) holds the lock.
  bool HeldByAnother() const;
  // Asks the holder to come to the front; false when nobody listens.
  bool AskToFront() const;
  // True when a request to come to the front arrived since the last call.
  bool TakeFrontRequest();

  const std::string& LockPath() const { return lockPath_; }

 private:
  std::string lockPath_;
  std::string fifoPath_;
  int lockFd_ = -1;
  int fifoFd_ = -1;
};

}  // namespace host
