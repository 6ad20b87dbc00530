// The kernel objects behind a HANDLE. CloseHandle deletes one;
// WaitForSingleObject waits for it. Other host services (the installer's
// process start, say) derive their own handles from this.
#pragma once

#include "host/host.h"

namespace host {

struct HostHandle {
  virtual ~HostHandle() = default;
  // WAIT_OBJECT_0 once the object is signalled, WAIT_TIMEOUT after the wait.
  virtual DWORD Wait(DWORD milliseconds) { return WAIT_OBJECT_0; }
};

}  // namespace host
