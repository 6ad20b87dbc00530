/*
 * Holds the running game handed down by SetCoreRun; GameTime's unsigned subtraction stays correct
 * when the tick count wraps.
 */
#include "core/core_run.h"

#include "host/host.h"

namespace {
CCoreRun* g_coreRun = nullptr;
}  // namespace

void SetCoreRun(CCoreRun* run) {
  g_coreRun = run;
}

CCoreRun* CurrentCoreRun() {
  return g_coreRun;
}

uint32_t CCoreRun::GameTime() const {
  return host::GetTickCount() - static_cast<uint32_t>(clockBase);
}
