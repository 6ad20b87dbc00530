// The portrait build's program: its settings.
#include "core/build_settings.h"

const build::Settings& build::ProgramSettings() {
  return kPortrait;
}
