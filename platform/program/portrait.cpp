// The portrait build's program: its build.
#include "platform/build_platform.h"

const build::Platform& build::ProgramPlatform() {
  return kPortraitPlatform;
}
