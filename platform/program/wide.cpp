// The wide build's program: its build.
#include "platform/build_platform.h"

const build::Platform& build::ProgramPlatform() {
  return kWidePlatform;
}
