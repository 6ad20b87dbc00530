/*
 * Holds the platform in force, the plain build's until one is chosen, and switches it only after
 * build::Select accepts that platform's settings.
 */
#include "platform/build_platform.h"

namespace build {

namespace {
const Platform* g_platform = &kPlainPlatform;
}  // namespace

bool SelectPlatform(const Platform& platform) {
  if (!Select(*platform.settings)) return false;
  g_platform = &platform;
  return true;
}

const Platform& CurrentPlatform() {
  return *g_platform;
}

}  // namespace build
