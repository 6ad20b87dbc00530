/*
 * Keeps one instance per name by holding an exclusive flock on a lock file, with a fifo beside it
 * as the way a later start reaches the holder. Acquire takes the lock and makes the fifo, which
 * the holder drains with TakeFrontRequest. A newcomer checks HeldByAnother and then writes one
 * byte with AskToFront. The destructor removes the fifo only when this object held the lock, and
 * closing the descriptor releases the lock.
 */
#include "host/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

// Any character other than a letter, digit, '-' or '_' becomes '_', so a name can never add path
// parts: "a/b" ends in "a_b".
std::string FileName(const std::string& name) {
  std::string out = "karvessa-";
  for (char c : name) {
    bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    out.push_back(plain ? c : '_');
  }
  return out;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name, const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base.push_back('/');
  lockPath_ = base + FileName(name) + ".lock";
  fifoPath_ = base + FileName(name) + ".fifo";
}

InstanceLock::~InstanceLock() {
  if (fifoFd_ >= 0) close(fifoFd_);
  if (lockFd_ >= 0) {
    unlink(fifoPath_.c_str());
    close(lockFd_);
  }
}

std::string InstanceLock::DefaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] != 0 && access(runtime, W_OK) == 0) return runtime;
  return "/tmp";
}

bool InstanceLock::Acquire() {
  if (lockFd_ >= 0) return true;
  int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock can be made: run without one
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  lockFd_ = fd;
  // A fifo left by an earlier holder is removed first. The read end is opened non-blocking, so
  // that open does not wait for a writer.
  unlink(fifoPath_.c_str());
  if (mkfifo(fifoPath_.c_str(), 0600) == 0)
    fifoFd_ = open(fifoPath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return true;
}

bool InstanceLock::HeldByAnother() const {
  if (lockFd_ >= 0) return false;
  int fd = open(lockPath_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // Only EWOULDBLOCK counts as taken; any other flock failure reports the lock as free.
  bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // also drops the probe's own lock
  return taken;
}

bool InstanceLock::AskToFront() const {
  // With O_NONBLOCK the open fails at once when no holder has the fifo open for reading, and that
  // is reported as nobody listening.
  int fd = open(fifoPath_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool sent = write(fd, "F", 1) == 1;
  close(fd);
  return sent;
}

bool InstanceLock::TakeFrontRequest() {
  if (fifoFd_ < 0) return false;
  char buffer[64];
  bool asked = false;
  ssize_t n;
  while ((n = read(fifoFd_, buffer, sizeof buffer)) > 0) asked = true;
  return asked;
}

}  // namespace host
