/*
 * Keeps one flag for whether the spans use the widest vector units. It is set at start-up from a
 * processor check, and later changed only through UseWidestUnits, which repeats that check.
 */
#include "render/spans/span_units.h"

namespace spans {

namespace {

bool g_widest = MachineHasWidestUnits();

}  // namespace

bool MachineHasWidestUnits() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw");
#else
  return false;
#endif
}

bool WidestUnitsInUse() {
  return g_widest;
}

bool UseWidestUnits(bool wanted) {
  // Asking for the wide form on a machine without it leaves the narrow form in use.
  g_widest = wanted && MachineHasWidestUnits();
  return g_widest;
}

}  // namespace spans
