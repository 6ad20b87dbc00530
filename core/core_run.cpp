#include "core/core_run.h"

namespace {
CoreRunSource g_coreSource = nullptr;
}  // namespace

void SetCoreRunSource(CoreRunSource source) {
  g_coreSource = source;
}

CCoreRun* CurrentCoreRun() {
  return g_coreSource != nullptr ? g_coreSource() : nullptr;
}
